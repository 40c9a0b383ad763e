/*
 * Turns SIGINT, SIGTERM, SIGHUP and SIGPIPE into a counter the link can act on. The handler only
 * records the first signal, bumps g_interrupts and wakes the link. InterruptWatch, while it lives,
 * is the link's message pump, so each wake runs check(). check() compares the count with what it
 * has handled: it cancels the bound progress sinks on the first signal and aborts the connection
 * when nothing was cancellable or on a later signal. The free functions read the same counters for
 * the exit path.
 */
#include "ferrymate/cli/interrupt_watch.h"

#include "ferrymate/link/link_wake.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/progress_sink.h"

namespace pf::ferry {
namespace {

// Count of handled signals since start, written only by the handler; volatile sig_atomic_t so the
// handler and normal code can share it.
volatile std::sig_atomic_t g_interrupts = 0;
// Signal number of the first signal, kept for the exit status; later signals never overwrite it.
volatile std::sig_atomic_t g_firstSignal = 0;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void countInterrupt(int signal) {
    if (g_firstSignal == 0)
        g_firstSignal = signal;
    // The cap keeps the counter from overflowing however many signals arrive; only its change and
    // being nonzero matter.
    if (g_interrupts < 1000)
        g_interrupts = g_interrupts + 1;
    WakeLink();
}

} // namespace

void InstallInterruptHandler() {
    (void)LinkWakeDescriptor(); // made before the handler can use it
    struct sigaction action {};
    action.sa_handler = countInterrupt;
    // Blocking all four signals during the handler keeps one of them from re-entering it halfway
    // through an update.
    sigemptyset(&action.sa_mask);
    for (const int signal : kHandledSignals)
        sigaddset(&action.sa_mask, signal);
    // No SA_RESTART, so a blocking call that a signal interrupts returns with EINTR instead of
    // resuming.
    action.sa_flags = 0;
    for (const int signal : kHandledSignals)
        sigaction(signal, &action, nullptr);
}

bool Interrupted() {
    return g_interrupts > 0;
}

int InterruptSignal() {
    return g_firstSignal;
}

int InterruptExitStatus() {
    // Ctrl-C gives 128 + 2 = 130; with no signal recorded, SIGINT's value is used.
    return 128 + (g_firstSignal != 0 ? static_cast<int>(g_firstSignal) : SIGINT);
}

InterruptWatch::InterruptWatch(Connection& connection, std::vector<ProgressSink*> progress)
    : m_connection(connection), m_progress(std::move(progress)) {
    // Nothing to do between signals: the link's waits sleep until a signal
    // wakes them.
    SetMessagePump([this] { check(); }, kPumpOnWake);
}

InterruptWatch::~InterruptWatch() {
    SetMessagePump({});
}

// A single check can see a count that jumped by two. Because m_handled is still 0, that burst
// counts as one first signal, and it aborts only if no sink was cancellable.
void InterruptWatch::check() {
    const int count = g_interrupts;
    if (count == m_handled)
        return;
    const bool first = m_handled == 0;
    m_handled = count;
    bool cancelled = false;
    for (ProgressSink* progress : m_progress) {
        // Every sink is cancelled, but the connection abort is skipped only if at least one sink
        // reported it could be cancelled.
        cancelled = cancelled || progress->cancellable();
        progress->cancel();
    }
    // On a later signal, or when no transfer could be cancelled, the whole connection wait is
    // stopped.
    if (!first || !cancelled)
        m_connection.requestAbort();
}

} // namespace pf::ferry
