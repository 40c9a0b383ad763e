#pragma once
// Changing the description of the first selected cartridge file: the
// description dialog shows the record's description whole, OK sends one
// "setinfo" line with the full path and the text, Cancel sends nothing; the
// area is listed again either way, unless a failure ended the run.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/operations/failure_table.h"

#include <string>
#include <vector>

namespace pf {

class CartridgeDialogs;
class Connection;
class OperationHost;

struct SetInfoRequest {
    std::vector<FileInfo> records; // the selected cartridge rows; the first is used
    std::string area;              // "/rom0" or "/ram0"
};

struct SetInfoResult {
    bool sent = false;   // the user pressed OK and the cartridge took the text
    bool failed = false; // a failure ended the run
};

extern const FailureTable& kSetInfoFailures;

// Asks for the first record's new description through `dialogs` and sends
// it in a command frame; needs a selection and the connection (else says
// which is missing). A failure is shown by kSetInfoFailures.
SetInfoResult SetRemoteInfo(const SetInfoRequest& request, Connection& connection, OperationHost& host,
                            CartridgeDialogs& dialogs);

} // namespace pf
