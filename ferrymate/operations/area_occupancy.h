#pragma once
// What a run of sends knows of its cartridge area from the area's listing:
// the names it holds and its free bytes, kept up to date as the run stores,
// deletes and renames files, so that a taken name is asked about before
// anything is sent and a replacement knows whether the new file fits beside
// the old one.

#include "ferrymate/listing/remote_file_list_vector.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace pf {

class AreaOccupancy {
  public:
    // The names and free space of `listing` (names as the cartridge lists
    // them, Shift-JIS).
    explicit AreaOccupancy(const RemoteFileListVector& listing);

    bool holds(std::string_view name) const { return m_names.contains(std::string(name)); }
    std::uint64_t freeBytes() const { return m_free; }
    // Whether a file of `bytes` bytes fits (the area stores whole 128-byte
    // blocks).
    bool hasRoomFor(std::uint64_t bytes) const { return StoredBytes(bytes) <= m_free; }

    void stored(const std::string& name, std::uint64_t bytes);
    // Deleting a file frees nothing that can be counted on (the program
    // area's blocks stay used until it is tidied).
    void removed(const std::string& name) { m_names.erase(name); }
    void renamed(const std::string& name, const std::string& newName);

    // A name for a file on its way in beside `name`: "~" and as much of
    // `name` as fits in 16 bytes (no character split), or with a number
    // when that is taken too. Never one the area holds.
    std::string temporaryNameFor(std::string_view name) const;

    // The bytes a file of `bytes` bytes takes in an area.
    static std::uint64_t StoredBytes(std::uint64_t bytes) { return (bytes + 127) / 128 * 128; }

  private:
    std::set<std::string> m_names;
    std::uint64_t m_free = 0;
};

} // namespace pf
