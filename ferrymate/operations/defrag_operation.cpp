/*
 * Tidies a cartridge area by sending defrag through RunAreaCommand, reusing the general
 * cartridge-command failure table under its own name.
 */
#include "ferrymate/operations/defrag_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/operations/area_command.h"
#include "ferrymate/operations/cartridge_command_failures.h"

namespace pf {

const FailureTable& kDefragFailures = kCartridgeCommandFailures;

bool TidyArea(std::string_view area, Connection& connection, OperationHost& host) {
    return RunAreaCommand(connection, host, kDefragFailures, [&](TCommPort& port) { CmdDefrag(port, area); });
}

} // namespace pf
