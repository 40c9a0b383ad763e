#pragma once
// Moving PC entries to the desktop's trash (the freedesktop trash in the
// user's data folder, or the trash of the entry's own volume), after asking
// the user: the question names the entry, or counts them when there are
// several. No moves nothing. The entries go one by one in their order; the
// first that cannot go ends the operation with its name and the system's
// reason, the entries before it staying in the trash. The entry ".." (the
// folder above) is never moved.
//
// Every entry moved to the trash leaves the listing (its first record
// equal in every field); the folder is not listed again.

#include "ferrymate/listing/file_info.h"

#include <string>
#include <vector>

namespace pf {

class Prompt;

struct PcDeleteRequest {
    std::string folder;            // the listed folder
    std::vector<FileInfo> records; // the selected entries, in their order
};

struct PcDeleteResult {
    std::vector<FileInfo> trashed; // the entries now in the trash, in order
};

// Asks, then moves the request's entries to the trash one by one; `listing`
// is the PC listing shown, which loses the records moved. The first entry
// that cannot go is shown through `prompt` with its name and the reason,
// and ends the run.
PcDeleteResult TrashPcEntries(const PcDeleteRequest& request, std::vector<FileInfo>& listing, Prompt& prompt);

} // namespace pf
