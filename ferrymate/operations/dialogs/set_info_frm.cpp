/*
 * Converts between the cartridge's Shift-JIS description bytes and the Unicode text of the
 * dialog's single edit line. setDescription keeps the bytes it was given along with the text they
 * show as. If that text is still unchanged when description is called, the original bytes are
 * handed back, so bytes that would not survive a round trip through Unicode are not lost.
 */
#include "ferrymate/operations/dialogs/set_info_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/operations/dialogs/shift_jis_limit.h"
#include "ferrymate/platform/text_codec.h"

#include <QLineEdit>
#include <QPushButton>

namespace pf {

TSetInfoFrm::TSetInfoFrm(QWidget* parent) : CentredDialog(parent, kDialogFrame) {
    setObjectName(QStringLiteral("SetInfoFrm"));
    setWindowTitle(QStringLiteral("情報の変更"));
    setFixedSize(322, 75);
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setGeometry(20, 12, 289, 20);
    // The limit is parented to Edit and tracks its length through textChanged, so it must exist
    // before setDescription calls putWhole.
    m_limit = new ShiftJisLimit(kDescriptionLimit, Edit);
    Edit->setValidator(m_limit);
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(152, 44, 75, 22);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(236, 44, 75, 22);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetInfoFrm::setDescription(const std::string& cp932) {
    m_given = cp932;
    m_givenShown = QString::fromStdString(cp932ToUtf8(cp932));
    // This bypasses the 24-byte check, so a longer description is shown whole, and afterwards
    // edits may only make it shorter.
    m_limit->putWhole(m_givenShown);
    Edit->selectAll();
}

std::string TSetInfoFrm::description() const {
    const QString typed = Edit->text();
    if (typed == m_givenShown)
        return m_given;
    // The limit takes only text with a Shift-JIS spelling.
    return utf8ToCp932(typed.toStdString()).value_or(std::string());
}

} // namespace pf
