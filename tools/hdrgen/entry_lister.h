#pragma once
// -i: the listing of an entry's header and resources.

#include "entry/byte_source.h"

#include <ostream>
#include <string>

namespace hdrgen {

// Lists the entry in `source`; `path` names it in messages. Throws
// pf::ToolError when it is no entry.
void listEntry(const pf::ByteSource& source, const std::string& path, std::ostream& out);

// Opens the file and lists it; throws pf::ToolError also when it cannot be
// opened.
void listEntryFile(const std::string& path, std::ostream& out);

} // namespace hdrgen
