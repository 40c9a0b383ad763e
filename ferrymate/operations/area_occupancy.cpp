/*
 * Keeps the names and free bytes of an area, starting from its listing. stored adds a name and
 * takes the block-rounded size off the free space, and renamed moves a name. temporaryNameFor
 * tries the prefixes "~", "~1~", "~2~" and so on until the candidate name is free.
 */
#include "ferrymate/operations/area_occupancy.h"

#include "entry/entry_header.h"
#include "ferrymate/platform/cp932_cut.h"

namespace pf {

AreaOccupancy::AreaOccupancy(const RemoteFileListVector& listing) : m_free(listing.FreeSpace()) {
    for (const FileInfo& record : listing)
        m_names.insert(record.name);
}

void AreaOccupancy::stored(const std::string& name, std::uint64_t bytes) {
    m_names.insert(name);
    const std::uint64_t used = StoredBytes(bytes);
    // Subtracts without wrapping: storing 200 bytes uses 256, so 100 free bytes become 0 rather
    // than a huge number.
    m_free = used < m_free ? m_free - used : 0;
}

void AreaOccupancy::renamed(const std::string& name, const std::string& newName) {
    m_names.erase(name);
    m_names.insert(newName);
}

std::string AreaOccupancy::temporaryNameFor(std::string_view name) const {
    for (int number = 0;; ++number) {
        const std::string mark = number == 0 ? "~" : "~" + std::to_string(number) + "~";
        // The name is cut to what fits beside the mark: "~1~" takes 3 bytes, leaving
        // kEntryNameSize - 3 bytes. The set of names is finite, so some number always gives a free
        // candidate.
        const std::string candidate = mark + std::string(cutCp932(name, kEntryNameSize - mark.size()));
        if (!holds(candidate))
            return candidate;
    }
}

} // namespace pf
