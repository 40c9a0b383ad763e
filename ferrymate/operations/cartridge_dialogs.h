#pragma once
// The dialogs of the cartridge's own commands, as an operation sees them:
// plain values in, the user's choice out. The window answers with
// TSetInfoFrm, TDateTimeSettingFrm and TPFAboutFrm; a test with a script.

#include "ferrymate/operations/clock_value.h"

#include <string>
#include <vector>

namespace pf {

// What the clock dialog shows of the cartridge's clock (UTF-8).
struct ClockShown {
    std::string dateLabel;  // "2000年08月02日"
    std::string timeLabel;  // "07:05:09"
    std::string difference; // "PCより 3分12秒 遅れています"
};

class CartridgeDialogs {
  public:
    virtual ~CartridgeDialogs() = default;

    // Shows the description dialog with `description` (CP932, shown whole
    // however long); true for OK, and `description` then holds the text to
    // send (CP932).
    virtual bool askDescription(std::string& description) = 0;

    // Shows the clock dialog with the cartridge's clock; its pickers start
    // at the PC's clock. True for OK, and `chosen` then holds the date and
    // time to set (a calendar date and a time of day).
    virtual bool askClock(const ClockShown& cartridge, ClockValue& chosen) = 0;

    // Shows the cartridge information dialog with `lines` (CP932), one per
    // line of its note.
    virtual void showInformation(const std::vector<std::string>& lines) = 0;
};

} // namespace pf
