#include "ferrymate/window/close_on_signals.h"

#include "ferrymate/link/link_wake.h"

#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace pf {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, read by the handler.
std::atomic<int> g_writeEnd{-1};

extern "C" void noteSignal(int signal) {
    const int saved = errno;
    const int writeEnd = g_writeEnd;
    if (writeEnd >= 0) {
        const char byte = static_cast<char>(signal);
        (void)!::write(writeEnd, &byte, 1);
    }
    WakeLink();
    errno = saved;
}

} // namespace

CloseOnSignals::CloseOnSignals(QWidget& window) : m_window(window) {
    (void)LinkWakeDescriptor(); // made before the handler can use it
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CloseOnSignals::closeWindow);
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
}

CloseOnSignals::~CloseOnSignals() {
    if (m_pipe[0] < 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    g_writeEnd = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

// Each signal is a close request; a close already waiting for a command to
// unwind simply waits on.
void CloseOnSignals::closeWindow() {
    char bytes[64];
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    m_window.close();
}

} // namespace pf
