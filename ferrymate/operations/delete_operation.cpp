/*
 * Deletes the selected cartridge files in one CommandFrame, counting each delete the cartridge
 * confirms, and refreshes the remote pane only when none failed.
 */
#include "ferrymate/operations/delete_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/operations/cartridge_command_failures.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/operation_host.h"

namespace pf {

const FailureTable& kDeleteFailures = kCartridgeCommandFailures;

DeleteResult DeleteRemoteFiles(const DeleteRequest& request, Connection& connection, OperationHost& host) {
    DeleteResult result;
    CommandFrame frame(host, connection, kDeleteFailures, {.selected = request.records.size()});
    if (!frame.ready())
        return result;
    std::vector<std::string> paths;
    // A path joins area and name with a slash, so "/ram0" and "a.bin" give "/ram0/a.bin".
    for (const FileInfo& record : request.records)
        paths.push_back(request.area + "/" + record.name);
    result.failed = !frame.run([&] {
        // Every path is checked before any delete is sent, so one bad name stops the run with
        // nothing deleted.
        for (const std::string& path : paths)
            CheckCommandArgument(path);
        for (const std::string& path : paths) {
            CmdDelete(frame.port(), path);
            // Counted only after CmdDelete returns, so a delete that throws is not counted.
            ++result.deleted;
        }
    });
    if (!result.failed)
        host.refreshPane(Pane::Remote);
    return result;
}

} // namespace pf
