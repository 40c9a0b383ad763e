#pragma once
// What a failure of a cartridge command means for ferry: its exit code and
// the kind its --json error line gives, both read from one row of one table,
// and for an error reply what the code means.

#include "ferrymate/cli/error_kind.h"
#include "ferrymate/cli/exit_code.h"

#include <exception>
#include <string>
#include <string_view>

namespace pf::ferry {

// The exit code of a failure by its class: a port that cannot be opened 2,
// silence or a lost line 3, an error reply 4, a wrong argument 1, the port's
// abort 130, anything else 5 (a transfer, a reply out of form, a PC file,
// hdrgen).
ExitCode ExitCodeFor(const std::exception& error);

// The kind of a failure by its class, from the same row as its exit code:
// port (2), timeout (3: silence or a lost line), usage (1), refused (4),
// interrupted (130), file (5: a PC file or folder, hdrgen), transfer (5:
// anything else).
ErrorKind ErrorKindFor(const std::exception& error);

// What an error reply means ("452 FS FULL" -> "the area is full"); empty for
// a line that is no error reply.
std::string_view ReplyMeaning(std::string_view replyLine);

} // namespace pf::ferry
