#pragma once
// A cartridge file as typed on the command line: "/rom0/NAME", "/ram0/NAME",
// or a bare NAME in the area of --area. Names are typed in the terminal's
// encoding (UTF-8) and sent in Shift-JIS.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf::ferry {

struct CartridgeName {
    std::string area; // "/rom0" or "/ram0"
    std::string name; // Shift-JIS bytes

    std::string path() const { return area + "/" + name; }
    friend bool operator==(const CartridgeName&, const CartridgeName&) = default;
};

// Raises UsageError for an empty name, a path in another folder than an
// area, or a name without a Shift-JIS spelling.
CartridgeName ParseCartridgeName(std::string_view typed, std::string_view defaultArea);

// The cartridge files named by a command's operands, each once, in the order
// first typed. Raises UsageError with `missing` when none is named, and as
// ParseCartridgeName for a name it refuses.
std::vector<CartridgeName> ParseCartridgeNames(const std::vector<std::string>& typed,
                                               std::string_view defaultArea, const std::string& missing);

// "path" (/rom0/NAME) and "name" of a cartridge file for --json, in UTF-8.
std::vector<std::pair<std::string, std::string>> PathMembers(const CartridgeName& name);
// The same members with `prefix` before their keys, capitalised
// ("newPath", "newName").
std::vector<std::pair<std::string, std::string>> PathMembers(const CartridgeName& name,
                                                             std::string_view prefix);

// A name without any area, for a new name (mv): its Shift-JIS bytes. Raises
// UsageError for an empty name, one holding "/", or one without a Shift-JIS
// spelling.
std::string ParseBareName(std::string_view typed);

} // namespace pf::ferry
