#pragma once

// CommandActivity: whether a cartridge command is running, and a close of
// the window that waits until it has unwound.
//
// Every wait of the link pumps the window's message queue, so the window's
// close (its close box, Alt+F4, the session ending) can be handled while a
// command's stack frames still use the port, a listing or a dialog. Closing
// there would destroy what those frames hold. The rule, for the connection
// and for every operation that talks to the cartridge:
//
//   - Run the command inside a CommandActivity::Scope (RAII; scopes nest, so
//     the refresh that the opening of a connection runs may open its own).
//   - The window's close handler calls RequestClose(). With no scope open it
//     returns true and the close goes ahead at once (disconnect, store the
//     settings). With a scope open it returns false: the handler ignores the
//     close, and the abort action runs (it sets the port's abort flag and
//     the transfers' cancel flags, so the next read raises and the command
//     unwinds through its own handlers).
//   - While the close is pending, ClosePending() is true: handlers show no
//     message boxes and questions answer No, since the user has left; a
//     Scope opened meanwhile (the refresh that follows a failed transfer)
//     runs the abort action again at once, as the flags are cleared when
//     they raise.
//   - When the outermost scope ends, the close action runs once. It should
//     only queue the close (a queued call, not a direct one), so that the
//     rest of the handler that held the scope finishes first; the queued
//     close then finds no scope open and closes for real.
//
// One thread: the window's. Nothing here blocks.

#include <functional>

namespace pf {

class CommandActivity {
  public:
    using Action = std::function<void()>;

    // `abort` stops the waiting command; `closeLater` queues the close.
    CommandActivity(Action abort, Action closeLater);

    CommandActivity(const CommandActivity&) = delete;
    CommandActivity& operator=(const CommandActivity&) = delete;

    class Scope {
      public:
        explicit Scope(CommandActivity& activity);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        CommandActivity& m_activity;
    };

    bool Running() const noexcept { return m_depth > 0; }
    bool ClosePending() const noexcept { return m_closePending; }

    // True: nothing runs, close now (a pending close is then settled).
    // False: the close waits for the running command (see above).
    bool RequestClose();

  private:
    void leave() noexcept;

    Action m_abort;
    Action m_closeLater;
    int m_depth = 0;
    bool m_closePending = false;
};

} // namespace pf
