#pragma once
// Builds a file entry from a config: header, code part, resources.

#include "tools/hdrgen/entry_config.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace hdrgen {

// The most data an entry can hold: its block count is a 16-bit field.
inline constexpr std::uint64_t kMaxEntryDataBytes = 65535ull * 128;

// The config of -f: the file is the code part, the entry is the file's
// path plus ".vx", the name and description are the path as typed, mode "wr".
EntryConfig plainFileConfig(const std::string& file);

// Builds the entry the config describes and reports on `out`; `configPath`
// names the config file it came from (empty for -f). Throws pf::ToolError,
// leaving nothing at the output path, when the output is the config, the
// code file or a resource (the same file under any name), when an input
// cannot be opened (the message gives the system's reason), when a resource
// file is listed twice, when there would be no data (with an empty message),
// when the output cannot be written, or when an input changed while it was
// copied. A name ending in blanks (spaces, tabs) within its 16 bytes is
// stored without them, with a warning before the report.
void buildEntry(const EntryConfig& config, const std::string& configPath, std::ostream& out);

} // namespace hdrgen
