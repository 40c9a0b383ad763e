#pragma once
// Sending PC files to a cartridge area. A file that already is a file entry
// goes as it is; any other is wrapped by hdrgen after the user confirmed its
// header fields in the send dialog. Each goes by "put" and an XMODEM send;
// when the area already holds an entry of that name ("450 NOT AVAILABLE")
// the user may replace it. The cartridge area is read again in every case.

#include "ferrymate/listing/file_info.h"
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
};

struct SendResult {
    int sent = 0;        // files the cartridge took
    bool failed = false; // a failure ended the run
};

// Caught in this order; the channel logs its own lines for error replies.
extern const FailureTable kSendFailures;

// SendButtonClick's work.
SendResult SendFiles(const SendRequest& request, Connection& connection, OperationHost& host,
                     const EntryBuilderSetup& setup = DefaultEntryBuilderSetup());

} // namespace pf
