#pragma once
// Ferrymate's version, as its greeting to the cartridge, its About box and
// its --version say it.

#include <string_view>

namespace pf {

inline constexpr std::string_view kFerrymateVersion = "1.03 beta";

} // namespace pf
