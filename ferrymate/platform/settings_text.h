#pragma once
// The text of Ferrymate's settings file: one value a line, in the order first
// written.
//   Name=sz:text        text with "\\", "\n" and "\r" escaped
//   Name=dword:-12      a signed 32-bit decimal
// Lines starting with '#', lines without '=' and values that do not parse
// are skipped; a name given twice keeps its last value.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf {

using SettingsValue = std::variant<std::string, std::int32_t>;

struct SettingsEntry {
    std::string name;
    SettingsValue value;
    friend bool operator==(const SettingsEntry&, const SettingsEntry&) = default;
};

std::vector<SettingsEntry> parseSettingsText(std::string_view text);

// The file's text for `entries`, a comment line first. Names are written as
// given: a name holding '=' or a line break does not read back.
std::string settingsText(const std::vector<SettingsEntry>& entries);

} // namespace pf
