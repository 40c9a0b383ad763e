#pragma once
// File-name helpers shared by the console tools. An extension is a "." and
// what follows it in the last component of a path (after the last "/" or
// "\\"), so that "./song" and "../snd.d/song" have none and "v1.2/logo.bmp"
// has ".bmp".

#include <string>
#include <string_view>

namespace pf {

// `name` with `extension` (".mml", say) appended when its last component
// contains no ".".
std::string withDefaultExtension(std::string_view name, std::string_view extension);

// `name` up to (not including) the last "." of its last component;
// unchanged when that component has no ".".
std::string cutAtLastDot(std::string_view name);

// The part after the last "/" or "\\"; the whole text without either.
std::string lastPathComponent(std::string_view path);

// The folder part of `path`, up to and including its last "/" or "\\";
// empty for a bare name.
std::string folderOf(std::string_view path);

// `path` with the extension of its last component replaced by `suffix`; a
// last component without "." gets `suffix` appended.
std::string replaceExtension(std::string_view path, std::string_view suffix);

} // namespace pf
