#include "ferrymate/cli/ferry_session.h"

#include "ferrymate/operations/connect_operation.h"

namespace pf::ferry {

FerrySession::FerrySession(const GlobalOptions& options, ConsoleHost& host,
                           std::filesystem::path settingsFile)
    : m_host(host), m_settings{options.baud, options.port}, m_settingsFile(std::move(settingsFile)),
      m_interrupts(m_connection, {&host.fileProgress(), &host.osProgress()}) {}

bool FerrySession::connect() {
    if (m_connection.connected())
        return true;
    m_host.setSubject(m_settings.portName);
    return ConnectToCartridge(m_connection, m_settings, m_host, m_settingsFile);
}

} // namespace pf::ferry
