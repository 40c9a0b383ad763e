#pragma once
// The connection to the cartridge: the slot for the one open TCommPort
// ("connected" means the slot holds a port), the settings it was opened
// with, and the idle hook installed on it once the opening is complete.
//
// The window (or the command-line front end) drives the opening and closing
// and shows their state; operations only ask for the port. The
// operating-system transfer, which runs while disconnected, holds the slot
// for the length of one command through Connection::Hold.

#include "ferrymate/link/comm_idle.h"
#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/comm_port_settings.h"

#include <memory>

namespace pf {

class Connection {
  public:
    // `idle` (not owned) is installed on every port once it is connected.
    explicit Connection(CommIdle* idle = nullptr) : m_idle(idle) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const noexcept { return m_port != nullptr; }
    // The held port; only while connected.
    TCommPort& port() const { return *m_port; }
    TCommPort* portOrNull() const noexcept { return m_port.get(); }
    const CommPortSettings& settings() const noexcept { return m_settings; }

    // Opens a port with `settings` and holds it, without the idle hook yet.
    // Raises CommOpenException (nothing held then). The slot must be empty.
    TCommPort& open(const CommPortSettings& settings, WaitingInput waiting = WaitingInput::Discard);
    // Installs the idle hook: the opening is complete.
    void installIdle();
    // Closes and drops the held port; false when none was held.
    bool close() noexcept;

    // Sets the held port's abort flag (the connecting dialog's Cancel).
    void requestAbort() noexcept;

    // Holds a port of its own in the slot for one command, with the idle
    // hook installed, and closes it again on every way out. Only while
    // disconnected (the caller checks); raises CommOpenException.
    class Hold {
      public:
        Hold(Connection& connection, const CommPortSettings& settings,
             WaitingInput waiting = WaitingInput::Discard);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        TCommPort& port() const { return m_connection.port(); }

      private:
        Connection& m_connection;
    };

  private:
    CommIdle* m_idle = nullptr;
    std::unique_ptr<TCommPort> m_port;
    CommPortSettings m_settings;
};

} // namespace pf
