/*
 * Guards the cartridge pane's refresh with a connection check; when not connected it shows the
 * message and skips the refresh entirely.
 */
#include "ferrymate/operations/switch_area_operation.h"

#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/prompt_interface.h"

namespace pf {
bool SwitchArea(Connection& connection, OperationHost& host) {
    if (!connection.connected()) {
        host.prompt().message(messages::kNotConnected);
        return false;
    }
    host.refreshPane(Pane::Remote);
    return true;
}

} // namespace pf
