#pragma once
// Switching the area that the cartridge list shows: the connection check,
// then the host's refresh of the cartridge list, which reads the newly
// chosen area in its own frame and reports its own errors.

namespace pf {

class Connection;
class OperationHost;

// Lists the newly chosen area, run after the area selection has changed;
// true when the listing ran. Not connected: says so, and lists nothing.
// What the refresh raises goes on to the caller.
bool SwitchArea(Connection& connection, OperationHost& host);

} // namespace pf
