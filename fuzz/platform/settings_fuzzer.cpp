// Reads arbitrary bytes as a settings file. Whatever was read must be
// written back to a text that reads as the same values, in the same order.

#include "ferrymate/platform/settings_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<pf::SettingsEntry> entries = pf::parseSettingsText(text);
    if (pf::parseSettingsText(pf::settingsText(entries)) != entries)
        std::abort();
    return 0;
}
