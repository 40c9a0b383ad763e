#pragma once
// A helper program (hdrgen) that could not be started. It is no reply code
// and no line fault, so handlers treat it as "any other error": its message
// is shown and "(ABORTED)" logged.

#include "ferrymate/link/exceptions.h"

#include <string>

namespace pf {

// program + "コマンドが実行できませんでした。"
class CreateProcException : public Exception {
  public:
    explicit CreateProcException(const std::string& program);
};

} // namespace pf
