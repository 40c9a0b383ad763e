#pragma once
// The symbol of a C header (-c), made from the picture's name. A name such
// as "my-title" or "2nd" is no C identifier, and a header naming it would
// not compile.

#include <string>
#include <string_view>

namespace imgpak {

// `name` when it is a C identifier; otherwise the nearest one: every byte
// that is not a letter, digit or "_" becomes "_", a leading digit (and an
// empty name) gets "_" before it, and a C keyword gets "_" after it.
std::string cSymbol(std::string_view name);

} // namespace imgpak
