#include "ferrymate/operations/command_frame.h"

#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/prompt.h"

namespace pf {

CommandFrame::CommandFrame(OperationHost& host, Connection& connection, FailureTable failures,
                           FramePreconditions preconditions)
    : m_host(host), m_connection(connection), m_failures(failures) {
    if (preconditions.selected && *preconditions.selected == 0) {
        m_host.prompt().message(messages::kSelectFile);
        return;
    }
    if (!m_connection.connected()) {
        m_host.prompt().message(messages::kNotConnected);
        return;
    }
    if (CommandActivity* activity = m_host.commandActivity())
        m_running.emplace(*activity);
    m_host.setWindowEnabled(false);
    try {
        m_connection.port().Purge();
        m_host.designateLog();
    } catch (...) {
        m_host.setWindowEnabled(true);
        throw;
    }
    m_ready = true;
}

CommandFrame::~CommandFrame() {
    if (!m_ready)
        return;
    m_host.setWindowEnabled(true);
    m_host.afterCommand();
}

TCommPort& CommandFrame::port() const {
    return m_connection.port();
}

void CommandFrame::fail(const std::exception_ptr& failure) {
    m_host.noteFailure(failure);
    applyFailureTable(m_failures, failure, m_host.prompt(), m_beforeMarkers);
}

} // namespace pf
