#pragma once
// The cartridge's information text in the reply to the greeting.

#include <span>
#include <string>
#include <vector>

namespace pf {

// The lines after the first line that is exactly "125 STARTING", up to and
// without the last two lines of the reply (a closing line and the final
// reply line), in order, as the cartridge sent them (CP932). Empty when no
// line lies between. Raises ReplyFormatError when no line is "125 STARTING".
std::vector<std::string> CartridgeInformationLines(std::span<const std::string> lines);

} // namespace pf
