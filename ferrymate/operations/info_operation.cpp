/*
 * Greets the cartridge inside a command frame that shows failures through the shared cartridge
 * command table, turns the greeting's replies into information lines and shows them in the
 * information dialog.
 */
#include "ferrymate/operations/info_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/operations/cartridge_command_failures.h"
#include "ferrymate/operations/cartridge_dialogs.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/greeting_reply.h"

namespace pf {

const FailureTable& kInfoFailures = kCartridgeCommandFailures;

std::optional<std::vector<std::string>> ShowCartridgeInformation(Connection& connection, OperationHost& host,
                                                                 CartridgeDialogs& dialogs) {
    CommandFrame frame(host, connection, kInfoFailures);
    if (!frame.ready())
        return std::nullopt;
    // Stays nullopt unless the frame's body gets as far as building the lines, which is how the
    // caller tells the dialog was not shown.
    std::optional<std::vector<std::string>> shown;
    frame.run([&] {
        ReplyList replies;
        CmdHelo(frame.port(), &replies);
        shown = CartridgeInformationLines(replies);
        dialogs.showInformation(*shown);
    });
    return shown;
}

} // namespace pf
