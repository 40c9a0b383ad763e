#pragma once
// Pieces of JSON text for --json: strings quoted and escaped, objects and
// arrays joined from their members.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf::ferry {

// `text` (UTF-8) as a JSON string; control characters escaped.
std::string JsonString(std::string_view text);

// {"key":value,...} from members whose values are JSON text already.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members);

// [value,...] from values that are JSON text already.
std::string JsonArray(const std::vector<std::string>& values);

} // namespace pf::ferry
