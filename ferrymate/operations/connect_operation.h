#pragma once
// Connecting to the cartridge: open the port, purge it, point the log,
// "stty -echo" and the greeting. A failure is shown by the connection's
// table and leaves nothing open; a port that cannot be opened is told with
// the device, the system's reason and what to do about it.

#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/link/execute_command.h"
#include "ferrymate/operations/failure_table.h"

#include <filesystem>

namespace pf {

class Connection;
class OperationHost;

// Caught in this order once the port is open.
extern const FailureTable kConnectFailures;

// What follows the greeting, before the connection is complete.
enum class FirstListing {
    None,       // nothing (the command line lists when a command asks)
    RemotePane, // the host's cartridge list is refreshed (its own errors shown)
};

// Opens `settings`' port in `connection` and greets the cartridge; the
// greeting's reply lines go to `greeting` when given; then `first`. True
// when connected (the idle hook installed). `settingsFile` is where the user
// changes the device a COMn stands for, named in the advice. A failed
// greeting closes the port between its message and its log markers.
bool ConnectToCartridge(Connection& connection, const CommPortSettings& settings, OperationHost& host,
                        const std::filesystem::path& settingsFile, ReplyList* greeting = nullptr,
                        FirstListing first = FirstListing::None);

// Closes the connection's port, if one is held, and tells the host
// (OperationHost::connectionClosed); false when none was held. Sends
// nothing: the cartridge learns nothing of it.
bool Disconnect(Connection& connection, OperationHost& host);

} // namespace pf
