/*
 * Turns typed cartridge names into an area and Shift-JIS name pair, and back into UTF-8 JSON
 * members. A typed path is split at its second slash, and the name part then goes through
 * ParseBareName's checks. ParseCartridgeNames drops repeats.
 */
#include "ferrymate/cli/cartridge_name.h"

#include "ferrymate/cli/json_text.h"

#include "ferrymate/cli/distinct.h"
#include "ferrymate/cli/ferry_options.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/platform/text_codec.h"

namespace pf::ferry {

std::string ParseBareName(std::string_view typed) {
    // The checks run in order: empty, then a slash, then conversion to CP932, so the first problem
    // found is the one reported.
    if (typed.empty())
        throw UsageError("an empty cartridge name");
    if (typed.find('/') != std::string_view::npos)
        throw UsageError("\"" + std::string(typed) + "\" is no cartridge name (a name holds no \"/\")");
    auto bytes = utf8ToCp932(typed);
    if (!bytes)
        throw UsageError("\"" + std::string(typed) + "\" has no Shift-JIS spelling");
    return *bytes;
}

CartridgeName ParseCartridgeName(std::string_view typed, std::string_view defaultArea) {
    if (!typed.starts_with('/'))
        return {std::string(defaultArea), ParseBareName(typed)};
    // For example, "/rom0/SONG" gives slash 5, area text "/rom0" and name "SONG". "/rom0" alone
    // has no second slash and is refused, and "/rom0/a/b" fails in ParseBareName on its slash.
    const std::size_t slash = typed.find('/', 1);
    const auto area = AreaPath(typed.substr(0, slash));
    if (slash == std::string_view::npos || !area)
        throw UsageError("\"" + std::string(typed) + "\" is not /rom0/NAME or /ram0/NAME");
    return {*area, ParseBareName(typed.substr(slash + 1))};
}

std::vector<CartridgeName> ParseCartridgeNames(const std::vector<std::string>& typed,
                                               std::string_view defaultArea, const std::string& missing) {
    if (typed.empty())
        throw UsageError(missing);
    std::vector<CartridgeName> names;
    for (const std::string& name : typed)
        names.push_back(ParseCartridgeName(name, defaultArea));
    // Both spellings parse to equal values, so "/rom0/A" and a bare "A" with default area /rom0
    // are one file here.
    return Distinct(names);
}

std::vector<std::pair<std::string, std::string>> PathMembers(const CartridgeName& name) {
    return PathMembers(name, "");
}

std::vector<std::pair<std::string, std::string>> PathMembers(const CartridgeName& name,
                                                             std::string_view prefix) {
    const std::string start(prefix);
    return {{start + (start.empty() ? "path" : "Path"), JsonString(cp932ToUtf8(name.path()))},
            {start + (start.empty() ? "name" : "Name"), JsonString(cp932ToUtf8(name.name))}};
}

} // namespace pf::ferry
