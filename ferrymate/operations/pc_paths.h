#pragma once
// PC paths of the transfers: a file in the current PC folder, and the PC
// name a cartridge file is received under.

#include <optional>
#include <string>
#include <string_view>

namespace pf {

// `folder` with one trailing "/" removed, "/", then `name`.
std::string PcPathIn(std::string_view folder, std::string_view name);

// The PC name of a received cartridge file: its name (Shift-JIS) decoded to
// UTF-8, plus ".vx". nullopt for a name that cannot be a file name here
// (empty, ".", "..", holding "/" or a NUL byte), which must never reach the
// file system as a path.
std::optional<std::string> PcNameForCartridgeFile(std::string_view cartridgeName);

} // namespace pf
