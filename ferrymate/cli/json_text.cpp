/*
 * Minimal JSON builders. JsonString quotes and escapes a UTF-8 string. JsonObject and JsonArray
 * only join pieces that are already JSON text, so callers must quote values themselves.
 */
#include "ferrymate/cli/json_text.h"

#include <cstdio>

namespace pf::ferry {

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string text = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        text += (i ? "," : "") + JsonString(members[i].first) + ":" + members[i].second;
    return text + "}";
}

std::string JsonArray(const std::vector<std::string>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + values[i];
    return text + "]";
}

} // namespace pf::ferry
