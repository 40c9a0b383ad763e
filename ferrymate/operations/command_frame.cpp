/*
 * Wraps one cartridge command in its setup and teardown. The constructor checks the selection and
 * connection state, marks the command running, disables the window and, for connection commands,
 * purges the port and points the log. port() opens a held port lazily. fail() releases that port
 * and sends the exception either to a port-open message or to the failure table. The destructor
 * re-enables the window only when the constructor got that far, and ready() is true only after
 * every constructor step succeeded, so callers check it before run().
 */
#include "ferrymate/operations/command_frame.h"

#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/port_open_advice.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/prompt_interface.h"

namespace pf {

CommandFrame::CommandFrame(OperationHost& host, Connection& connection, FailureTable failures,
                           FramePreconditions preconditions)
    : m_host(host), m_connection(connection), m_failures(failures), m_portKind(preconditions.port) {
    // An empty selection stops here with a message, before the window is touched, so m_disabled
    // stays false and the destructor only drops m_held.
    if (preconditions.selected && *preconditions.selected == 0) {
        m_host.prompt().message(messages::kSelectFile);
        return;
    }
    const bool needsConnection = m_portKind == FramePort::Connection;
    // A connection command needs an open connection, and a held-port command needs none; either
    // mismatch is told to the user and leaves the frame not ready.
    if (m_connection.connected() != needsConnection) {
        m_host.prompt().message(needsConnection ? messages::kNotConnected : messages::kNoOsWhileConnected);
        return;
    }
    if (CommandActivity* activity = m_host.commandActivity())
        m_running.emplace(*activity);
    m_host.setWindowEnabled(false);
    m_disabled = true;
    if (needsConnection)
        prepareConnectionPort();
    m_ready = true;
}

void CommandFrame::prepareConnectionPort() {
    try {
        m_connection.port().Purge();
        m_host.designateLog();
    } catch (...) {
        m_disabled = false;
        m_host.setWindowEnabled(true);
        throw;
    }
}

CommandFrame::~CommandFrame() {
    m_held.reset();
    if (!m_disabled)
        return;
    m_host.setWindowEnabled(true);
    m_host.afterCommand();
}

TCommPort& CommandFrame::port(WaitingInput waiting) {
    // Opened once, at the first call; later calls reuse it. Both port kinds return the
    // connection's port, because a Hold puts its port in the connection's slot.
    if (m_portKind == FramePort::HeldForCommand && !m_held)
        m_held.emplace(m_connection, m_host.serialSettings(), waiting);
    return m_connection.port();
}

void CommandFrame::fail(const std::exception_ptr& failure) {
    m_held.reset(); // the port is free again while the user reads why
    m_host.noteFailure(failure);
    // For a held port, a CommOpenException raised by port() is told with the device and advice
    // instead of going through the table; any other exception falls through.
    if (m_portKind == FramePort::HeldForCommand) {
        try {
            std::rethrow_exception(failure);
        } catch (const CommOpenException& error) {
            // Its message, then the device, why and what to do about it.
            m_host.prompt().message(portOpenMessage(error.what(), m_host.serialSettings().portName, error,
                                                    m_host.portSettingsFile()));
            return;
        } catch (...) {
        }
    }
    applyFailureTable(m_failures, failure, m_host.prompt(), m_beforeMarkers);
}

} // namespace pf
