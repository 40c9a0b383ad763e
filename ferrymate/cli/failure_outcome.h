#pragma once
// What a failure of a cartridge command means for ferry: its exit code, and
// for an error reply what the code means.

#include "ferrymate/cli/exit_code.h"

#include <exception>
#include <string>
#include <string_view>

namespace pf::ferry {

// The exit code of a failure by its class: a port that cannot be opened 2,
// silence or a lost line 3, an error reply 4, a wrong argument 1, anything else 5 (a
// transfer, a reply out of form, a PC file, hdrgen).
ExitCode ExitCodeFor(const std::exception& error);

// What an error reply means ("452 FS FULL" -> "the area is full"); empty for
// a line that is no error reply.
std::string_view ReplyMeaning(std::string_view replyLine);

} // namespace pf::ferry
