/*
 * Runs one area command inside a CommandFrame. It gives up when the frame is not ready, runs the
 * command on the frame's port, and lists the remote pane again only after success.
 */
#include "ferrymate/operations/area_command.h"

#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/operation_host.h"

namespace pf {

bool RunAreaCommand(Connection& connection, OperationHost& host, FailureTable failures,
                    const std::function<void(TCommPort&)>& command) {
    CommandFrame frame(host, connection, failures);
    if (!frame.ready())
        return false;
    const bool done = frame.run([&] { command(frame.port()); });
    if (done)
        host.refreshPane(Pane::Remote);
    return done;
}

} // namespace pf
