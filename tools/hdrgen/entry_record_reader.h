#pragma once
// Reading an entry's header for -i and -r, with the messages for a file
// that cannot be read as an entry.

#include "entry/byte_source.h"
#include "entry/entry_header.h"

#include <optional>
#include <ostream>
#include <string>

namespace hdrgen {

// The record of the entry in `source`. Throws pf::ToolError with "header not
// found" (fewer than 128 bytes, another magic) or a message naming `path`
// when the resource offset lies outside the data.
pf::EntryRecord readEntryRecord(const pf::ByteSource& source, const std::string& path);

// Prints the note for a file shorter than its header says; true if it is.
bool reportTruncation(const pf::ByteSource& source, const pf::EntryRecord& record, const std::string& path,
                      std::ostream& out);

} // namespace hdrgen
