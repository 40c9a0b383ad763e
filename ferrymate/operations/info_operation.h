#pragma once
// The cartridge's information: the greeting is sent with a reply list and
// the lines of its information text are shown in the cartridge information
// dialog. A reply without "125 STARTING" fails the run.

#include "ferrymate/operations/failure_table.h"

#include <optional>
#include <string>
#include <vector>

namespace pf {

class CartridgeDialogs;
class Connection;
class OperationHost;

extern const FailureTable& kInfoFailures;

// Greets the cartridge in a command frame and shows its information text in
// `dialogs`; the lines shown (CP932), or nullopt when the dialog was not
// shown (not connected, or a failure shown by kInfoFailures).
std::optional<std::vector<std::string>> ShowCartridgeInformation(Connection& connection, OperationHost& host,
                                                                 CartridgeDialogs& dialogs);

} // namespace pf
