#pragma once
// A reply of the cartridge that does not hold what the command's reader
// needs (no "125 STARTING" line, a clock that is no date or time). It is no
// reply code and no line fault, so handlers treat it as "any other error":
// its message is shown and "(ABORTED)" logged.

#include "ferrymate/link/exceptions.h"

namespace pf {

class ReplyFormatError : public Exception {
  public:
    using Exception::Exception;
};

} // namespace pf
