#pragma once
// Switching the area that the cartridge list shows: the connection check,
// then the frame around the listing of the newly chosen area, which reports
// its own errors. An error outside the listing (the frame's own steps) goes
// on to the program's general error report, and the window is enabled again
// all the same, so that the user is never left with a dead window.

#include "ferrymate/operations/failure_table.h"

namespace pf {

class Connection;
class OperationHost;

// A reply error or a time-out has its message; nothing else is caught.
extern const FailureTable kSwitchAreaFailures;

// RemoteDirComboChange's work, run after the area selection has changed;
// true when the listing ran. Raises what kSwitchAreaFailures does not catch,
// with the window enabled again.
bool SwitchArea(Connection& connection, OperationHost& host);

} // namespace pf
