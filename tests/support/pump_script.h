#pragma once
// Makes the link's message pump run a test's function while it lives, so
// that a test can press Cancel or abort at an exact moment of a transfer. It
// runs at the window's pace unless another interval is given (kPumpOnWake:
// only when the link is woken, as the command line's pump does).

#include "ferrymate/link/message_pump.h"

#include <utility>

namespace pf::test {

class PumpScript {
  public:
    explicit PumpScript(MessagePump pump, std::chrono::milliseconds interval = kPumpInterval) {
        SetMessagePump(std::move(pump), interval);
    }
    ~PumpScript() { SetMessagePump({}); }
    PumpScript(const PumpScript&) = delete;
    PumpScript& operator=(const PumpScript&) = delete;
};

} // namespace pf::test
