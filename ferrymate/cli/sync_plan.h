#pragma once
// What "ferry sync DIR" does to an area: the entries DIR/*.vx against the
// area's listing. An entry is kept when the area lists its name with the
// same length, time stamp (to the minute, as the listing gives it), mode
// and description; else it is sent. With --delete, what the area lists and
// DIR lacks is deleted.

#include "ferrymate/listing/file_info.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pf::ferry {

// An entry file of the folder and its header's fields.
struct LocalEntry {
    std::filesystem::path file;
    std::string name;         // Shift-JIS
    std::string description;  // Shift-JIS
    std::uint64_t length = 0; // header and data
    std::uint16_t mode = 0;
    std::uint32_t stamp = 0;
};

struct SyncPlan {
    std::vector<LocalEntry> send;
    std::vector<LocalEntry> keep;
    std::vector<FileInfo> remove;                  // listed records DIR lacks (with --delete)
    std::vector<std::filesystem::path> notEntries; // *.vx files that hold no entry
};

// The entry files "*.vx" of `folder` (regular files, or links to them),
// sorted by file name; those without an entry header go to `notEntries`.
std::vector<LocalEntry> ReadLocalEntries(const std::filesystem::path& folder,
                                         std::vector<std::filesystem::path>& notEntries);

// Whether `listed` describes `entry` as the cartridge would list it.
bool ListedAsItIs(const FileInfo& listed, const LocalEntry& entry);

SyncPlan PlanSync(std::vector<LocalEntry> entries, const std::vector<FileInfo>& listing, bool deleteOthers);

} // namespace pf::ferry
