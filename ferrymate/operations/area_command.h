#pragma once
// The frame of a command on a whole area (tidy, clear): connection check,
// the command, then the area listed again when it went well.

#include "ferrymate/operations/failure_table.h"

#include <functional>

namespace pf {

class Connection;
class OperationHost;
class TCommPort;

// Runs `command` inside a CommandFrame with `failures`; true when it ended
// normally (the remote pane is then refreshed).
bool RunAreaCommand(Connection& connection, OperationHost& host, FailureTable failures,
                    const std::function<void(TCommPort&)>& command);

} // namespace pf
