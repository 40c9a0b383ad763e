/*
 * Answers the dialogs from values set beforehand: an ask returns false when no value was set, and
 * the clock shown is recorded either way.
 */
#include "ferrymate/cli/console_dialogs.h"

namespace pf::ferry {

bool ConsoleDialogs::askDescription(std::string& description) {
    if (!m_description)
        return false;
    description = *m_description;
    return true;
}

bool ConsoleDialogs::askClock(const ClockShown& cartridge, ClockValue& chosen) {
    m_shownClock = cartridge;
    if (!m_clock)
        return false;
    chosen = *m_clock;
    return true;
}

} // namespace pf::ferry
