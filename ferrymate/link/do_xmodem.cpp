/*
 * Runs get's receive and put's send through DM.FileXModem after a log marker, with Execute
 * recording completion or failure.
 */
#include "ferrymate/link/do_xmodem.h"

#include "ferrymate/link/data_module.h"
#include "ferrymate/link/log_sink.h"

namespace pf {

void TransferCallback::Execute() {
    // Reset first, so a transfer that throws leaves Completed() false.
    m_completed = false;
    try {
        transfer();
    } catch (...) {
        // Stored, then rethrown, so the caller still sees it.
        m_failure = std::current_exception();
        throw;
    }
    m_completed = true;
}

void cmd_get::DoXModem::transfer() {
    AppendLog("(XMODEM RECEIVE)", clLogMarker);
    DM.FileXModem.recv(m_port, m_target);
}

void cmd_put::DoXModem::transfer() {
    AppendLog("(XMODEM SEND)", clLogMarker);
    DM.FileXModem.send(m_port, m_file);
}

} // namespace pf
