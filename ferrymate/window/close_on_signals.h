#pragma once
// Closes a window as its close box does when the process gets SIGTERM,
// SIGHUP or SIGINT (a logout, a closed terminal, Ctrl-C in the terminal that
// started it, `kill`): a running command is stopped the way the close stops
// it (a transfer cancelled with CAN CAN, the port released), the connection
// closed and the settings stored; the program then ends as it does when its
// last window closes.
//
// The handler only writes to a pipe and wakes the link's wait
// (link_wake.h); the close itself runs on the window's thread when the event
// loop reads the pipe, which the link's waits pump at their pace.

#include <QObject>

#include <csignal>

class QSocketNotifier;
class QWidget;

namespace pf {

class CloseOnSignals final : public QObject {
  public:
    // One at a time; the handlers are the previous ones again when it goes.
    explicit CloseOnSignals(QWidget& window);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  private:
    void closeWindow();

    QWidget& m_window;
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3]{};
};

} // namespace pf
