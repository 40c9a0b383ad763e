#pragma once
// A PC folder that cannot be listed: missing, not a folder, not readable, or
// failing while it is read. Raised by the PC folder listing; its caller
// decides how to report it.

#include "ferrymate/link/exceptions.h"

namespace pf {

// "指定されたディレクトリが見つかりません"
class EDirNotFound : public Exception {
  public:
    EDirNotFound();
};

} // namespace pf
