#pragma once
// A copy of a file entry under another name: the cartridge takes a put
// file's name from its header, so a file sent under a temporary name is a
// copy whose header carries that name (the rest byte for byte).

#include <filesystem>
#include <string>

namespace pf {

// Writes the entry at `source` to `copy` with the header's name field set
// to `name` (Shift-JIS, at most 16 bytes). Raises pf::Exception naming the
// file and the system's reason when `source` cannot be read as an entry or
// `copy` cannot be written.
void WriteRenamedEntryCopy(const std::filesystem::path& source, const std::string& name,
                           const std::filesystem::path& copy);

} // namespace pf
