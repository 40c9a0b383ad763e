/*
 * Answers the cartridge operations' questions with modal dialogs held by reference. Each ask
 * method loads the current value into its dialog, runs exec(), and hands a value back only when
 * the dialog is accepted.
 */
#include "ferrymate/window/cartridge_dialog_windows.h"

#include "ferrymate/operations/dialogs/date_time_setting_frm.h"
#include "ferrymate/operations/dialogs/set_info_frm.h"
#include "ferrymate/platform/text_codec.h"
#include "ferrymate/window/pf_about_frm.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace pf {

bool CartridgeDialogWindows::askDescription(std::string& description) {
    m_setInfo.setDescription(description);
    if (m_setInfo.exec() != QDialog::Accepted)
        return false;
    // The description is changed only on acceptance. A cancel leaves the caller's text as it was
    // and returns false.
    description = m_setInfo.description();
    return true;
}

bool CartridgeDialogWindows::askClock(const ClockShown& cartridge, ClockValue& chosen) {
    m_dateTime.showCartridgeClock(cartridge);
    if (m_dateTime.exec() != QDialog::Accepted)
        return false;
    chosen = m_dateTime.chosen();
    return true;
}

void CartridgeDialogWindows::showInformation(const std::vector<std::string>& lines) {
    QStringList note;
    for (const std::string& line : lines)
        note << QString::fromStdString(cp932ToUtf8(line));
    m_about.Note->setPlainText(note.join(QLatin1Char('\n')));
    m_about.exec();
}

} // namespace pf
