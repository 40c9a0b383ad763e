/*
 * Keeps at most one TCommPort in the slot: open fills it, close empties it, and Hold pairs the two
 * for one command. The idle hook is installed separately, after the opening.
 */
#include "ferrymate/operations/connection.h"

namespace pf {

TCommPort& Connection::open(const CommPortSettings& settings, WaitingInput waiting) {
    m_settings = settings;
    // If the port constructor throws, m_port is never assigned, so the slot keeps its previous
    // state while m_settings already holds the new settings.
    m_port = std::make_unique<TCommPort>(m_settings, waiting);
    return *m_port;
}

void Connection::installIdle() {
    if (m_port)
        m_port->SetIdle(m_idle);
}

bool Connection::close() noexcept {
    if (!m_port)
        return false;
    m_port.reset();
    return true;
}

void Connection::requestAbort() noexcept {
    if (m_port)
        m_port->RequestAbort();
}

Connection::Hold::Hold(Connection& connection, const CommPortSettings& settings, WaitingInput waiting)
    : m_connection(connection) {
    // If open throws, the constructor does not finish, so ~Hold never runs and close() is not
    // called.
    m_connection.open(settings, waiting);
    m_connection.installIdle();
}

Connection::Hold::~Hold() {
    m_connection.close();
}

} // namespace pf
