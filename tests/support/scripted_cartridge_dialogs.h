#pragma once
// The description, clock and information dialogs in tests: each records
// what it was shown and answers from the script (no answer: Cancel).

#include "ferrymate/operations/cartridge_dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace pf::test {

class ScriptedCartridgeDialogs final : public CartridgeDialogs {
  public:
    bool askDescription(std::string& description) override {
        descriptionsShown.push_back(description);
        if (!newDescription)
            return false;
        description = *newDescription;
        return true;
    }
    bool askClock(const ClockShown& cartridge, ClockValue& chosen) override {
        clocksShown.push_back(cartridge);
        if (!clockToSet)
            return false;
        chosen = *clockToSet;
        return true;
    }
    void showInformation(const std::vector<std::string>& lines) override {
        informationShown.push_back(lines);
    }

    std::optional<std::string> newDescription; // typed and confirmed (CP932); nullopt: Cancel
    std::optional<ClockValue> clockToSet;      // picked and confirmed; nullopt: Cancel
    std::vector<std::string> descriptionsShown;
    std::vector<ClockShown> clocksShown;
    std::vector<std::vector<std::string>> informationShown;
};

} // namespace pf::test
