#pragma once
// Ctrl-C (SIGINT) while ferry talks to the cartridge. The signal handler only
// counts and wakes the link's wait (link_wake.h); the wait then runs the
// message pump, which acts on the count at once: the first Ctrl-C cancels a
// bound transfer the XMODEM way (CAN CAN, the reply read to its end) or,
// outside a transfer, stops the wait at once; a second one stops any wait.

#include <csignal>
#include <vector>

namespace pf {
class Connection;
class ProgressSink;
} // namespace pf

namespace pf::ferry {

// Installs the counting handler for SIGINT (no restart of interrupted calls).
void InstallInterruptHandler();

// Whether Ctrl-C was pressed since the start.
bool Interrupted();

// Acts on Ctrl-C for `connection` and the transfers bound to the progress
// displays `progress` while it lives (it is the link's message pump then).
class InterruptWatch {
  public:
    InterruptWatch(Connection& connection, std::vector<ProgressSink*> progress);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

  private:
    void check();

    Connection& m_connection;
    std::vector<ProgressSink*> m_progress;
    int m_handled = 0;
};

} // namespace pf::ferry
