/*
 * Keeps the settings file through whole-file reads and writes. load() reads the file under
 * kSettingsFileLimit and parses it, and save() writes the full list through ReplacementFile. Every
 * read or write call runs load() again, so no value is held between calls. Only load() sets
 * m_problem, and write() checks it before it replaces anything.
 */
#include "ferrymate/platform/settings_store.h"

#include "entry/replacement_file.h"
#include "ferrymate/platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace pf {
namespace {

[[noreturn]] void failWrite(const std::filesystem::path& what, const std::string& reason) {
    throw SettingsWriteError("設定を保存できません: " + what.string() + " (" + reason + ")");
}

} // namespace

std::filesystem::path SettingsStore::defaultPath() {
    std::filesystem::path base;
    // XDG_CONFIG_HOME counts only when it starts with '/'. Otherwise a non-empty HOME gives
    // HOME/.config, and with neither the file goes under /tmp.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = std::filesystem::path(home) / ".config";
    else
        base = "/tmp";
    return base / "Orvane" / "Ferrymate.conf";
}

std::vector<SettingsEntry> SettingsStore::load() const {
    const BoundedRead read = ReadRegularFile(m_file, kSettingsFileLimit);
    switch (read.outcome) {
    case BoundedRead::Outcome::Read:
        // A successful read clears any problem left by an earlier load.
        m_problem.reset();
        return parseSettingsText(read.bytes);
    case BoundedRead::Outcome::Missing:
        m_problem.reset();
        // Opening creates a missing store; a failure here only means defaults.
        try {
            // Saving an empty list writes a file that holds only the header comment line.
            save({});
        } catch (const SettingsWriteError&) {
        }
        return {};
    case BoundedRead::Outcome::Unreadable:
    case BoundedRead::Outcome::TooLarge:
        break;
    }
    // Unreadable and TooLarge both end here. The message keeps ReadRegularFile's reason, for
    // example the byte bound of a file that is too large.
    m_problem =
        "設定ファイルを読めないため、既定の設定を使います: " + m_file.string() + " (" + read.reason + ")";
    return {};
}

void SettingsStore::save(const std::vector<SettingsEntry>& entries) const {
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    if (error)
        failWrite(m_file.parent_path(), error.message());
    ReplacementFile file(m_file.string());
    // The chain stops at the first step that fails, so commit() runs only after the whole text has
    // been written.
    if (!file.open() || !file.write(settingsText(entries)) || !file.commit())
        failWrite(m_file, std::strerror(errno));
}

std::optional<std::string> SettingsStore::readString(std::string_view name) const {
    // The whole file is reloaded on each call. A name stored with the other type gives nullopt,
    // not a conversion.
    for (const SettingsEntry& entry : load())
        if (entry.name == name)
            if (const auto* s = std::get_if<std::string>(&entry.value))
                return *s;
    return std::nullopt;
}

std::optional<std::int32_t> SettingsStore::readInteger(std::string_view name) const {
    for (const SettingsEntry& entry : load())
        if (entry.name == name)
            if (const auto* n = std::get_if<std::int32_t>(&entry.value))
                return *n;
    return std::nullopt;
}

void SettingsStore::write(const std::vector<std::pair<std::string, Value>>& values) const {
    std::vector<SettingsEntry> entries = load();
    // A file that could not be read is left as it is, not replaced by one
    // holding only these values.
    if (m_problem)
        throw SettingsWriteError(*m_problem);
    for (const auto& item : values) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        const std::string& name = item.first;
        // Example: with entries A=1 and B=x, the values B=y and C=2 give A=1, B=y, C=2. A known
        // name keeps its place and a new name goes at the end.
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const SettingsEntry& e) { return e.name == name; });
        if (found != entries.end())
            found->value = item.second;
        else
            entries.push_back({name, item.second});
    }
    save(entries);
}

void SettingsStore::writeString(std::string_view name, std::string_view text) const {
    write({{std::string(name), std::string(text)}});
}

void SettingsStore::writeInteger(std::string_view name, std::int32_t value) const {
    write({{std::string(name), value}});
}

} // namespace pf
