#pragma once
// PC paths of the transfers and of the PC pane: a file in the current PC
// folder, the folder above it, the names an entry may take, and the PC name
// a cartridge file is received under.

#include <optional>
#include <string>
#include <string_view>

namespace pf {

// `folder` with one trailing "/" removed, "/", then `name`.
std::string PcPathIn(std::string_view folder, std::string_view name);

// The folder that ".." of the listed `folder` leads to, ending in "/": the
// text cut just after its last "/" once one trailing "/" is removed
// ("/work/sub" and "/work/sub/" give "/work/", "/work" gives "/"). The root
// stays the root. Where cutting the text would not name the folder above
// (a relative name without "/", or a last part "." or ".."), ".." is
// appended and the path tidied instead ("work" gives "./", "/a/b/.." gives
// "/").
std::string PcParentFolder(std::string_view folder);

// The folder that opening the folder entry `name` of the listed `folder`
// leads to: the folder above for "..", else the entry's path.
std::string PcFolderEntered(std::string_view folder, std::string_view name);

// Why `name` cannot be the name of an entry in a PC folder (empty, "." or
// "..", or holding "/" or a NUL byte), as a text to show after the failure;
// nullopt for a name the file system may take.
std::optional<std::string> PcNameProblem(std::string_view name);

// The PC name of a received cartridge file: its name (Shift-JIS) decoded to
// UTF-8, plus ".vx". nullopt for a name that cannot be a file name here
// (empty, ".", "..", holding "/" or a NUL byte), which must never reach the
// file system as a path.
std::optional<std::string> PcNameForCartridgeFile(std::string_view cartridgeName);

} // namespace pf
