#pragma once
// Looks at a PC file's first bytes: is it already a file entry, is it a
// resource, and which name does its entry header carry.

#include <string>

namespace pf {

// The file opens and starts with "#!ws". A file that cannot be opened or is
// shorter is no entry.
bool IsFileEntry(const std::string& path);

// The file opens and starts with "VR", the magic of a resource.
bool IsResourceFile(const std::string& path);

// The name field of the entry header (16 bytes at offset 64, up to its first
// zero byte) into `name`; false when the file cannot be opened or is too
// short to hold the field.
bool ReadEntryName(const std::string& path, std::string& name);

} // namespace pf
