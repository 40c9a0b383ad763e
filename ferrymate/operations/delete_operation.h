#pragma once
// Deleting the selected cartridge files: one "delete" line per file, top to
// bottom, without a question; the first failure ends the run (files deleted
// before it stay deleted) and the area is listed again only when all went
// well. Every path is checked before the first line is sent, so a name that
// cannot go into a command line deletes nothing.

#include "ferrymate/listing/file_info.h"
#include "ferrymate/operations/failure_table.h"

#include <string>
#include <vector>

namespace pf {

class Connection;
class OperationHost;

struct DeleteRequest {
    std::vector<FileInfo> records; // the selected cartridge rows, top to bottom
    std::string area;              // "/rom0" or "/ram0"
};

struct DeleteResult {
    int deleted = 0;     // files the cartridge confirmed
    bool failed = false; // a failure ended the run
};

extern const FailureTable& kDeleteFailures;

// Deletes the request's records in one command frame; needs a selection and
// the connection (else says which is missing). The first failure, shown by
// kDeleteFailures, ends the run.
DeleteResult DeleteRemoteFiles(const DeleteRequest& request, Connection& connection, OperationHost& host);

} // namespace pf
