#pragma once
// Renaming an entry of the file system without ever replacing another: a
// target name that exists, file or folder, makes the rename fail with
// EEXIST and leaves both entries as they were.

#include <string>
#include <system_error>

namespace pf {

// Renames `from` to `to` (both whole paths). Empty error code on success;
// otherwise the system's error and nothing changed. On a file system that
// cannot refuse an existing target by itself, the target is looked for
// first (another program creating it in that moment could still lose it).
std::error_code RenameNoReplace(const std::string& from, const std::string& to);

} // namespace pf
