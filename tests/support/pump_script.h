#pragma once
// Makes the link's message pump run a test's function while it lives, so
// that a test can press Cancel or abort at an exact moment of a transfer.

#include "ferrymate/link/message_pump.h"

#include <utility>

namespace pf::test {

class PumpScript {
  public:
    explicit PumpScript(MessagePump pump) { SetMessagePump(std::move(pump)); }
    ~PumpScript() { SetMessagePump({}); }
    PumpScript(const PumpScript&) = delete;
    PumpScript& operator=(const PumpScript&) = delete;
};

} // namespace pf::test
