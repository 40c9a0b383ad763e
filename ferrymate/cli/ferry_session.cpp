/*
 * FerrySession holds the settings from the command line, the Connection and an InterruptWatch over
 * that connection and the host's two progress objects. connect opens the connection once; later
 * calls return at once. With a positive --wait it retries, muted, until it succeeds, is
 * interrupted or reaches the deadline.
 */
#include "ferrymate/cli/ferry_session.h"

#include "ferrymate/operations/connect_operation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace pf::ferry {

// m_interrupts receives m_connection, which is constructed first only because it is declared
// earlier in the class. Reordering those members would hand the watch an unconstructed connection.
FerrySession::FerrySession(const GlobalOptions& options, ConsoleHost& host,
                           std::filesystem::path settingsFile)
    : m_host(host), m_settings{options.baud, options.port}, m_settingsFile(std::move(settingsFile)),
      m_waitSeconds(options.waitSeconds),
      m_interrupts(m_connection, {&host.fileProgress(), &host.osProgress()}) {}

bool FerrySession::connect() {
    if (m_connection.connected())
        return true;
    m_host.setSubject(m_settings.portName);
    if (m_waitSeconds > 0)
        return connectWaiting();
    return ConnectToCartridge(m_connection, m_settings, m_host, m_settingsFile);
}

// Each try is muted so failed attempts print nothing, and only the outcome is reported, quoting
// the last muted report. Example with --wait 0.25: tries start at about 0, 100, 200 and 250 ms,
// and then the deadline ends the loop. The sleep counts from the start of each try, so a try
// longer than 100 ms is followed at once by the next.
bool FerrySession::connectWaiting() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPoll = std::chrono::milliseconds(100);
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(m_waitSeconds));
    while (!Interrupted()) {
        const auto tried = Clock::now();
        m_host.setMuted(true);
        const bool connected = ConnectToCartridge(m_connection, m_settings, m_host, m_settingsFile);
        m_host.setMuted(false);
        if (connected)
            return true;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_until(std::min(tried + kPoll, deadline));
    }
    // Both an interrupt and the deadline leave the loop, so the interrupt is checked again to
    // choose the message and exit code.
    if (Interrupted()) {
        m_host.report("interrupted while waiting for the cartridge", ExitCode::Interrupted);
        return false;
    }
    char waited[32];
    std::snprintf(waited, sizeof waited, "%g", m_waitSeconds);
    m_host.report(std::string("no cartridge answered within ") + waited +
                      " s (--wait); the last try: " + m_host.lastMutedReport(),
                  ExitCode::Silent, ErrorKind::Timeout);
    return false;
}

} // namespace pf::ferry
