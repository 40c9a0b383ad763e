#pragma once
// One run of ferry against the cartridge: the connection, opened on first
// use with the port and speed of the command line (COMn through Ferrymate's
// settings file), greeted as Ferrymate greets it, and closed at the end.
// Ctrl-C is watched while it lives.

#include "ferrymate/cli/console_host.h"
#include "ferrymate/cli/ferry_options.h"
#include "ferrymate/cli/interrupt_watch.h"
#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/operations/connection.h"

#include <filesystem>

namespace pf::ferry {

class FerrySession {
  public:
    FerrySession(const GlobalOptions& options, ConsoleHost& host, std::filesystem::path settingsFile);

    // Connects when not connected yet; false when that failed (reported).
    // With --wait, tries again every 100 ms until the port opens and the
    // cartridge answers the greeting, or the time is up (exit code 3).
    bool connect();
    Connection& connection() { return m_connection; }
    const CommPortSettings& settings() const { return m_settings; }
    const std::filesystem::path& settingsFile() const { return m_settingsFile; }

  private:
    bool connectWaiting();

    ConsoleHost& m_host;
    CommPortSettings m_settings;
    std::filesystem::path m_settingsFile;
    double m_waitSeconds = 0;
    Connection m_connection;
    InterruptWatch m_interrupts;
};

} // namespace pf::ferry
