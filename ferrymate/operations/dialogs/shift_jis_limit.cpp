#include "ferrymate/operations/dialogs/shift_jis_limit.h"

#include "ferrymate/operations/send_info.h"

#include <QLineEdit>

namespace pf {
namespace {

std::size_t lengthOf(const QString& text) {
    return ShiftJisLength(text.toStdString()).value_or(0);
}

} // namespace

ShiftJisLimit::ShiftJisLimit(std::size_t bytes, QLineEdit* edit)
    : QValidator(edit), m_edit(edit), m_bytes(bytes), m_current(lengthOf(edit->text())) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_current = lengthOf(text); });
}

QValidator::State ShiftJisLimit::validate(QString& input, int&) const {
    if (m_puttingWhole)
        return Acceptable;
    const std::optional<std::size_t> length = ShiftJisLength(input.toStdString());
    if (!length)
        return Invalid;
    return *length <= m_bytes || *length < m_current ? Acceptable : Invalid;
}

void ShiftJisLimit::putWhole(const QString& text) {
    // The edit refuses a change only after a text it took, so the text it
    // holds must count as taken.
    m_puttingWhole = true;
    m_edit->setText(text);
    m_puttingWhole = false;
}

} // namespace pf
