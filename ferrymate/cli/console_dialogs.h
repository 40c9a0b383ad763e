#pragma once
// The cartridge commands' dialogs answered from ferry's command line: the
// description of setinfo, the clock of date (read only, or --set), and the
// information text of info, kept for printing.

#include "ferrymate/operations/cartridge_dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace pf::ferry {

class ConsoleDialogs final : public CartridgeDialogs {
  public:
    // setinfo: the description to send (Shift-JIS).
    void setDescription(std::string description) { m_description = std::move(description); }
    // date --set: the clock to set; without it the clock is only read.
    void setClock(std::optional<ClockValue> clock) { m_clock = clock; }

    bool askDescription(std::string& description) override;
    bool askClock(const ClockShown& cartridge, ClockValue& chosen) override;
    void showInformation(const std::vector<std::string>& lines) override { m_information = lines; }

    // What the clock dialog would have shown.
    const std::optional<ClockShown>& shownClock() const { return m_shownClock; }
    // The information lines (Shift-JIS) the dialog would have shown.
    const std::vector<std::string>& information() const { return m_information; }

  private:
    std::optional<std::string> m_description;
    std::optional<ClockValue> m_clock;
    std::optional<ClockShown> m_shownClock;
    std::vector<std::string> m_information;
};

} // namespace pf::ferry
