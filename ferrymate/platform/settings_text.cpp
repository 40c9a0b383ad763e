/*
 * Converts between the settings file's text and a list of typed entries, each value tagged sz: for
 * text or dword: for an integer. parseSettingsText splits the text into lines and keeps only those
 * whose value parses, and a later line for a name replaces an earlier one. settingsText writes
 * entries back with text escaped, so each entry stays on one line.
 */
#include "ferrymate/platform/settings_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace pf {
namespace {

constexpr std::string_view kTextTag = "sz:";
constexpr std::string_view kIntegerTag = "dword:";

std::string escapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescapeText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. After any other
        // backslash, a letter other than n or r stands for itself, so \q reads back as q.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::int32_t value = 0;
    // from_chars must use every character. "12a", an empty text, "+5" or 2147483648 give nullopt,
    // and the line is then skipped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<SettingsValue> parseValue(std::string_view text) {
    if (text.starts_with(kTextTag))
        return unescapeText(text.substr(kTextTag.size()));
    if (text.starts_with(kIntegerTag))
        if (const auto number = parseInteger(text.substr(kIntegerTag.size())))
            return *number;
    return std::nullopt;
}

} // namespace

// Linear in the text: a name given again is found through an index and its
// older entry only marked, the marks swept once at the end.
std::vector<SettingsEntry> parseSettingsText(std::string_view text) {
    std::vector<std::optional<SettingsEntry>> entries;
    std::unordered_map<std::string, std::size_t> latest;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line with no newline is taken whole.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // The line is split at its first '=', so a name cannot hold '=' but a text value can.
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string_view::npos)
            continue;
        std::optional<SettingsValue> value = parseValue(line.substr(equals + 1));
        if (!value)
            continue;
        std::string name(line.substr(0, equals));
        // Example: the lines A=sz:x, B=dword:1 and A=sz:y fill slots 0, 1 and 2. The second A
        // clears slot 0 and points the index at 2, so the result is B=1 and then A=y.
        const auto [found, fresh] = latest.try_emplace(name, entries.size());
        if (!fresh) {
            entries[found->second].reset();
            found->second = entries.size();
        }
        entries.push_back(SettingsEntry{std::move(name), std::move(*value)});
    }
    std::vector<SettingsEntry> kept;
    // latest holds one index for each distinct name, which is exactly the number of slots still
    // set.
    kept.reserve(latest.size());
    for (std::optional<SettingsEntry>& entry : entries)
        if (entry)
            kept.push_back(std::move(*entry));
    return kept;
}

std::string settingsText(const std::vector<SettingsEntry>& entries) {
    std::string text = "# Ferrymate settings: Name=sz:text or Name=dword:number\n";
    for (const SettingsEntry& entry : entries) {
        text += entry.name + '=';
        if (const auto* s = std::get_if<std::string>(&entry.value))
            text += std::string(kTextTag) + escapeText(*s) + '\n';
        else
            text += std::string(kIntegerTag) + std::to_string(std::get<std::int32_t>(entry.value)) + '\n';
    }
    return text;
}

} // namespace pf
