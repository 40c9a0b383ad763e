/*
 * Patches a listing in place after a rename or removal, changing only the first matching record.
 */
#include "ferrymate/listing/listing_edits.h"

#include <algorithm>

namespace pf {

void RenameRecord(std::vector<FileInfo>& listing, std::string_view oldName, std::string_view newName) {
    const auto record =
        std::find_if(listing.begin(), listing.end(), [&](const FileInfo& r) { return r.name == oldName; });
    if (record != listing.end())
        record->name = newName;
}

void RemoveRecord(std::vector<FileInfo>& listing, const FileInfo& record) {
    // Uses FileInfo's defaulted equality, so every field, date and size included, must match.
    const auto found = std::find(listing.begin(), listing.end(), record);
    if (found != listing.end())
        listing.erase(found);
}

} // namespace pf
