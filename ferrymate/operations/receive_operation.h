#pragma once
// Receiving cartridge files into the current PC folder, each by "get" and an
// XMODEM receive, under the cartridge name plus ".vx".
//
// A file is received into "<name>.vx.partial" beside its PC name and put in
// place only when its transfer ended well: a failed or cancelled receive
// leaves an existing PC file as it was, and keeps the blocks that did arrive
// as "<name>.vx.partial". What arrives must be the whole entry its header
// describes (and as long as the listing said, where it said), with nothing
// after it but the last block's filler; anything else is a failed transfer.
// When the cartridge's final line never comes after a whole entry arrived,
// the file counts as received and the user is warned. On request the file
// keeps only the entry, without the last block's filler. A cartridge name that
// cannot be a PC file name is refused with a message. The PC folder is read
// again after every run that started, also after a failure, so that a
// ".partial" shows.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/operations/failure_table.h"
#include "ferrymate/operations/partial_keeping_target.h"

#include <string>
#include <vector>

namespace pf {

class Connection;
class OperationHost;

struct ReceiveRequest {
    std::vector<FileInfo> records; // the selected cartridge rows, top to bottom
    std::string pcFolder;          // the folder of the last PC refresh
    std::string area;              // "/rom0" or "/ram0"
    // Whether the records' sizes come from the area's listing (so that what
    // arrives must agree with them).
    bool sizesListed = true;
    // Whether a file keeps only the entry (its header plus the size it
    // gives), without the filler of the last block.
    bool trimToEntry = false;
    // The PC file of the one record, instead of "<name>.vx" in pcFolder.
    std::string pcFile = {};
};

struct ReceiveResult {
    int received = 0;    // files put in place
    bool failed = false; // a failure ended the run
};

// Caught in this order; the channel logs its own lines for error replies.
extern const FailureTable kReceiveFailures;

// Receives the request's records into its PC folder in one command frame,
// one progress run; needs a selection and the connection (else says which
// is missing). The first failure, shown by kReceiveFailures, ends the run;
// the files received before it stay.
ReceiveResult ReceiveFiles(const ReceiveRequest& request, Connection& connection, OperationHost& host);

} // namespace pf
