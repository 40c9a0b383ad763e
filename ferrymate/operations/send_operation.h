#pragma once
// Sending PC files to a cartridge area. A file that already is a file entry
// goes as it is; any other is wrapped by hdrgen after the user confirmed its
// header fields in the send dialog (a PC name or a field holding a line
// break or other control byte cannot be wrapped and is refused). Each goes
// by "put" and an XMODEM send.
//
// A name the area's listing holds is asked about before anything is sent
// (so is one the cartridge answers "450 NOT AVAILABLE" for, when the
// listing was out of date). A replacement never leaves the cartridge
// without the file: the new one is sent under a temporary name ("~NAME"),
// then the old one deleted and the new one renamed; when a step after the
// send fails, the user is told the temporary name the new file kept. When
// the area has no room for both, the user is asked whether to delete the
// old one first (a failed send then leaves neither). The cartridge area is
// read again in every case.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/operations/area_occupancy.h"
#include "ferrymate/operations/failure_table.h"
#include "ferrymate/operations/file_entry_builder.h"

#include <string>
#include <vector>

namespace pf {

class Connection;
class OperationHost;

struct SendRequest {
    std::vector<FileInfo> records; // the selected PC rows, top to bottom
    std::string pcFolder;          // the folder of the last PC refresh
    std::string area;              // "/rom0" or "/ram0"
    // What the run knows of the area from its listing, kept up to date as
    // files go in; none: nothing is known (every name is tried).
    AreaOccupancy* occupancy = nullptr;
};

// A file the cartridge took: its cartridge name (Shift-JIS) and the bytes
// of its entry.
struct SentEntry {
    std::string name;
    std::uint64_t bytes = 0;
};

struct SendResult {
    int sent = 0;                        // files the cartridge took
    bool failed = false;                 // a failure ended the run
    std::vector<SentEntry> entries = {}; // the files taken, in order
};

// Caught in this order; the channel logs its own lines for error replies.
extern const FailureTable kSendFailures;

// Sends the request's records from its PC folder in one command frame, one
// progress run, wrapping plain files with `setup`'s hdrgen; needs a
// selection and the connection (else says which is missing). The first
// failure, shown by kSendFailures, ends the run; the files sent before it
// stay, and the area is listed again.
SendResult SendFiles(const SendRequest& request, Connection& connection, OperationHost& host,
                     const EntryBuilderSetup& setup = DefaultEntryBuilderSetup());

} // namespace pf
