/*
 * Runs the description change for the first selected cartridge record inside a command frame,
 * using the shared cartridge command failure table.
 */
#include "ferrymate/operations/setinfo_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/operations/cartridge_command_failures.h"
#include "ferrymate/operations/cartridge_dialogs.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/operation_host.h"

namespace pf {

const FailureTable& kSetInfoFailures = kCartridgeCommandFailures;

SetInfoResult SetRemoteInfo(const SetInfoRequest& request, Connection& connection, OperationHost& host,
                            CartridgeDialogs& dialogs) {
    SetInfoResult result;
    CommandFrame frame(host, connection, kSetInfoFailures, {.selected = request.records.size()});
    if (!frame.ready())
        return result;
    const FileInfo& record = request.records.front();
    // Cancel returns from the lambda without sending; the run still counts as succeeded, so the
    // area is listed again.
    result.failed = !frame.run([&] {
        // A copy, so the dialog edits a working text and never the record itself.
        std::string description = record.description;
        if (!dialogs.askDescription(description))
            return;
        CmdSetInfo(frame.port(), request.area + "/" + record.name, description);
        result.sent = true;
    });
    if (!result.failed)
        host.refreshPane(Pane::Remote);
    return result;
}

} // namespace pf
