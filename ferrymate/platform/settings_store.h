#pragma once
// The per-user settings of Ferrymate: one small text file under
// $XDG_CONFIG_HOME (default ~/.config), "Orvane/Ferrymate.conf". Every value
// keeps its type, text or 32-bit integer, so a value of the wrong type reads
// as missing. Each access opens the file anew (creating it when missing) and
// a write replaces the file as a whole, so a failed write never leaves half a
// file behind. The file's format is in settings_text.h.
//
// Only a regular file (or a link to one) of at most kSettingsFileLimit bytes
// is read. Anything else (a FIFO, a device, a link to /dev/zero, a huge
// file, one that cannot be read) is ignored: the reads give their defaults,
// problem() says why, and writes leave the file alone (SettingsWriteError).

#include "ferrymate/platform/settings_text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

// A settings file that could not be written; the message names the file and
// gives the system's reason.
class SettingsWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kSettingsFileLimit = 1u << 20;

class SettingsStore {
  public:
    explicit SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

    // $XDG_CONFIG_HOME/Orvane/Ferrymate.conf, or ~/.config/... when the
    // variable is unset or not absolute.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return m_file; }

    // The stored text; nullopt when missing, unreadable or not text.
    std::optional<std::string> readString(std::string_view name) const;
    // The stored integer; nullopt when missing, unreadable or not an integer.
    std::optional<std::int32_t> readInteger(std::string_view name) const;

    // Writes several values in one access, in the order given. Raises
    // SettingsWriteError when the file cannot be written.
    using Value = SettingsValue;
    void write(const std::vector<std::pair<std::string, Value>>& values) const;

    void writeString(std::string_view name, std::string_view text) const;
    void writeInteger(std::string_view name, std::int32_t value) const;

    // Why the file was ignored at its last reading (naming the file and the
    // reason); nullopt when it was read or missing.
    const std::optional<std::string>& problem() const { return m_problem; }

  private:
    std::vector<SettingsEntry> load() const;
    void save(const std::vector<SettingsEntry>& entries) const;

    std::filesystem::path m_file;
    mutable std::optional<std::string> m_problem;
};

} // namespace pf
