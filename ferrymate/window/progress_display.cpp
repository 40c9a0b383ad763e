/*
 * Shows a transfer in the TProgressFrm dialog. progressDetailsText builds the bytes, speed and
 * time-left text from a TransferProgress. ProgressDisplay is the sink that drives the dialog:
 * startFile resets the bar, label, text and pace for a new file, and update passes through m_pace
 * before it touches the widgets. close empties the bar and hides the form.
 */
#include "ferrymate/window/progress_display.h"

#include "ferrymate/link/dialogs/progress_frm.h"
#include "ferrymate/listing/byte_size_text.h"
#include "ferrymate/platform/qt_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

// Whole minutes, then the seconds padded to two digits: 67 seconds gives "1:07".
QString minutesAndSeconds(std::chrono::seconds time) {
    const long long total = time.count();
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString progressDetailsText(const TransferProgress& progress) {
    // Bytes done are capped at the file's size, so 26,000 done of 25,600 shows as 25,600.
    const std::uint64_t done = std::min(progress.bytesDone(), progress.totalBytes);
    QString line = qtText(formatGroupedNumber(static_cast<std::int64_t>(done))) + QStringLiteral(" / ") +
                   qtText(formatGroupedNumber(static_cast<std::int64_t>(progress.totalBytes))) +
                   QStringLiteral(" バイト");
    const double speed = progress.bytesPerSecond();
    const std::optional<std::chrono::seconds> left = progress.timeLeft();
    // Without a measured speed or a time left, only the bytes line is shown.
    if (speed <= 0 || !left)
        return line;
    // The speed is rounded and capped at the largest 32-bit value before the cast, so the cast
    // cannot overflow.
    const auto perSecond = static_cast<std::uint32_t>(std::min(std::round(speed), 4294967295.0));
    return line + QLatin1Char('\n') + qtText(FormatByteSize(perSecond)) + QStringLiteral("/秒　残り ") +
           minutesAndSeconds(*left);
}

ProgressDisplay::ProgressDisplay(TProgressFrm& form) : m_form(form) {
    // The form is the connection's context, so the link ends when the form is destroyed.
    QObject::connect(&form, &TProgressFrm::cancelClicked, &form, [this] { cancel(); });
}

void ProgressDisplay::show() {
    m_form.show();
}

void ProgressDisplay::startFile(std::string_view label, int maximum) {
    m_form.FileName->setText(qtText(label));
    m_form.ProgressBar->setMaximum(maximum);
    m_form.ProgressBar->setValue(0);
    m_form.Details->clear();
    // The pace is reset so the new file's updates are judged from its own start.
    m_pace.reset();
}

void ProgressDisplay::update(const TransferProgress& progress) {
    if (!m_pace.due(progress))
        return;
    // A wrapped file sends its header block too: the bar stops at its end.
    m_form.ProgressBar->setValue(std::min(progress.blocks, m_form.ProgressBar->maximum()));
    m_form.Details->setText(progressDetailsText(progress));
}

void ProgressDisplay::close() {
    // The bar is emptied before hiding, so the next show does not start at the last file's end.
    m_form.ProgressBar->setValue(0);
    m_form.hide();
}

} // namespace pf
