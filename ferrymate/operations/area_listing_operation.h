#pragma once
// Reading one cartridge area, as the cartridge list's refresh does: "ls -l"
// of the area and "df", into records and the area's free space.

#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/operations/failure_table.h"

#include <string_view>

namespace pf {

class Connection;
class OperationHost;

// Caught in this order, as the refresh of the cartridge list catches.
extern const FailureTable kAreaListingFailures;

// What a reading of an area asks the cartridge for.
enum class AreaParts {
    FilesAndFreeSpace, // "ls -l" and "df", as the refresh reads
    FilesOnly,         // "ls -l" alone (the free space keeps its value)
};

// Reads `area` ("/rom0" or "/ram0") into `listing` (its port set for the
// read). False when a failure was shown; the listing then holds what the
// read left in it.
bool ReadCartridgeArea(std::string_view area, RemoteFileListVector& listing, Connection& connection,
                       OperationHost& host, AreaParts parts = AreaParts::FilesAndFreeSpace);

} // namespace pf
