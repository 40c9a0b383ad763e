#pragma once
// Renaming a cartridge file after its name was edited in place: one
// "rename" line with the old full path and the new name alone. On success
// the first listing record of the old name takes the new one (the area is
// not listed again); on any failure the record keeps its name and nothing is
// shown, the protocol log telling what the cartridge replied. A new name
// that cannot go into a command line, or has no Shift-JIS spelling, is the
// exception: nothing is sent and the user is told why.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/operations/failure_table.h"

#include <string>
#include <vector>

namespace pf {

class Connection;
class OperationHost;

struct RenameRequest {
    std::string area;    // "/rom0" or "/ram0"
    std::string oldName; // the entry's caption before the edit (CP932)
    std::string newName; // the edited text as typed (UTF-8)
};

struct RenameResult {
    // The cartridge took the new name; otherwise the entry shows the old
    // name again.
    bool renamed = false;
};

extern const FailureTable kRenameFailures;

// Renames `request.oldName` in a command frame; `listing` is the cartridge
// listing shown, whose record takes the new name on success. Not connected:
// says so and sends nothing.
RenameResult RenameRemoteFile(const RenameRequest& request, std::vector<FileInfo>& listing,
                              Connection& connection, OperationHost& host);

} // namespace pf
