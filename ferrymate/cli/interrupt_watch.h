#pragma once
// Ctrl-C (SIGINT), and SIGTERM, SIGHUP and SIGPIPE alike (`timeout`, a closed
// terminal, a reader of the output that has gone), while ferry talks to the
// cartridge. The signal handler only counts and wakes the link's wait
// (link_wake.h); the wait then runs the message pump, which acts on the
// count at once: the first signal cancels a bound transfer the XMODEM way
// (CAN CAN, the reply read to its end, the blocks kept as .partial) or,
// outside a transfer, stops the wait at once; a second one stops any wait.
// The port is then released as on every way out, and ferry exits 128 + the
// number of the first signal (130 for Ctrl-C), without a word after SIGPIPE.

#include <csignal>
#include <vector>

namespace pf {
class Connection;
class ProgressSink;
} // namespace pf

namespace pf::ferry {

// Installs the counting handler for SIGINT, SIGTERM, SIGHUP and SIGPIPE (no
// restart of interrupted calls).
void InstallInterruptHandler();

// Whether one of those signals came since the start.
bool Interrupted();

// The first of them that came (0 when none did).
int InterruptSignal();

// The exit status of a run that a signal ended: 128 + its number.
int InterruptExitStatus();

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
