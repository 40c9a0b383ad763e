#pragma once
// Changes to a listing after an operation changed its place, made without
// reading the place again. Row i of a view shows record i, so the view is
// filled anew (or its row changed alike) afterwards.

#include "ferrymate/listing/file_info.h"

#include <string_view>
#include <vector>

namespace pf {

// The first record named `oldName` takes `newName`; none: nothing changes.
void RenameRecord(std::vector<FileInfo>& listing, std::string_view oldName, std::string_view newName);

// Removes the first record equal to `record` in every field; none: nothing
// changes.
void RemoveRecord(std::vector<FileInfo>& listing, const FileInfo& record);

} // namespace pf
