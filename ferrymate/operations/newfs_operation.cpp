/*
 * Clears a cartridge area after a Yes/No question, sending newfs on the frame's port through the
 * shared area-command path with the common cartridge command failure table.
 */
#include "ferrymate/operations/newfs_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/operations/area_command.h"
#include "ferrymate/operations/cartridge_command_failures.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/prompt_interface.h"

namespace pf {

const FailureTable& kNewfsFailures = kCartridgeCommandFailures;

std::string ClearAreaQuestion(std::string_view area) {
    return std::string(area) + "を全クリアします。エリア内のファイルは全て消去されます。\r\nよろしいですか？";
}

bool ClearArea(std::string_view area, Connection& connection, OperationHost& host) {
    // A declined question returns false before the connection is checked or the port is touched.
    if (!host.prompt().askYesNo("Ferrymate", ClearAreaQuestion(area)))
        return false;
    return RunAreaCommand(connection, host, kNewfsFailures, [&](TCommPort& port) { CmdNewfs(port, area); });
}

} // namespace pf
