#pragma once
// The frame of every cartridge command: check the preconditions (a selection
// where one is needed, the connection), mark the command running in the
// host's CommandActivity, disable the window, purge the port,
// point the log; run the body and map its exception through the operation's
// failure table; enable the window again -- on every way out, an exception
// that no row expects included (it goes on to the general error report).
//
//     CommandFrame frame(host, connection, kMyFailures, {.selected = rows.size()});
//     if (!frame.ready())
//         return result;                   // the user was told why
//     const bool ok = frame.run([&] { CmdSomething(frame.port(), ...); });
//     host.refreshPane(Pane::Remote);      // when the command changed the area
//
// A command that runs while disconnected (the operating-system transfer)
// holds a port of its own instead (FramePort::HeldForCommand): opened with
// the host's serial settings when the body first asks for it, closed before
// a failure is shown and when the frame ends; no purge, nothing in the
// protocol log. When the frame ends, the host hears of it
// (OperationHost::afterCommand). See operation_host.h for how a new
// operation is written.

#include "ferrymate/link/command_activity.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/failure_table.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>

namespace pf {

class OperationHost;
class TCommPort;

// Whose port a command uses.
enum class FramePort {
    Connection,     // the connection's: the command needs the connection
    HeldForCommand, // one opened for this command alone, while disconnected
};

struct FramePreconditions {
    // The number of selected rows, for an operation that needs a selection
    // ("転送するファイルを選択してください。" when it is 0); nullopt when none
    // is needed.
    std::optional<std::size_t> selected;
    FramePort port = FramePort::Connection;
};

class CommandFrame {
  public:
    CommandFrame(OperationHost& host, Connection& connection, FailureTable failures,
                 FramePreconditions preconditions = {});
    ~CommandFrame();
    CommandFrame(const CommandFrame&) = delete;
    CommandFrame& operator=(const CommandFrame&) = delete;

    // The preconditions held and the window is disabled.
    bool ready() const noexcept { return m_ready; }
    // The command's port. A held port is opened at the first call, keeping
    // the bytes already waiting on the line when `waiting` says so (raises
    // CommOpenException, which run() reports with the device and what to do
    // about it).
    TCommPort& port(WaitingInput waiting = WaitingInput::Discard);

    // A step taken when `body` failed, after the failure's message and
    // before its log markers (the connection closes there, so that its
    // "(DISCONNECTED)" comes first).
    void beforeFailureMarkers(std::function<void()> step) { m_beforeMarkers = std::move(step); }

    // Runs `body`; true when it ended normally. An exception is shown by the
    // failure table (false); one that no row matches is passed on.
    template <typename Body> bool run(Body&& body) {
        try {
            body();
            return true;
        } catch (...) {
            fail(std::current_exception());
            return false;
        }
    }

  private:
    void fail(const std::exception_ptr& failure);
    // Purges the connection's port and points the log.
    void prepareConnectionPort();

    OperationHost& m_host;
    Connection& m_connection;
    FailureTable m_failures;
    FramePort m_portKind = FramePort::Connection;
    std::function<void()> m_beforeMarkers;
    std::optional<CommandActivity::Scope> m_running;
    std::optional<Connection::Hold> m_held;
    bool m_disabled = false;
    bool m_ready = false;
};

} // namespace pf
