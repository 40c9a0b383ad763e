#pragma once
// Reading and setting the cartridge's clock: "date" is read and its clock
// checked (a reply that is no date and time fails the run before any dialog
// shows), the clock dialog shows it with its distance from the PC's clock,
// and after OK "date yyyymmddhhnn.ss" sets the chosen date and time. No
// listing is read and nothing is shown on success.

#include "ferrymate/operations/clock_value.h"
#include "ferrymate/operations/failure_table.h"

#include <functional>
#include <optional>

namespace pf {

class CartridgeDialogs;
class Connection;
class OperationHost;

// The PC's local date and time now.
ClockValue LocalClockNow();

struct ClockRequest {
    // The PC's clock, read when the cartridge's has been.
    std::function<ClockValue()> pcNow = LocalClockNow;
};

struct ClockResult {
    std::optional<ClockValue> reading; // the cartridge's clock as read
    std::optional<ClockValue> set;     // what was sent after OK
    bool failed = false;               // a failure ended the run
};

extern const FailureTable& kClockFailures;

// Reads the cartridge's clock, shows it in `dialogs` and after OK sets the
// chosen time, in one command frame. Not connected: says so and sends
// nothing; a failure is shown by kClockFailures.
ClockResult SetCartridgeClock(const ClockRequest& request, Connection& connection, OperationHost& host,
                              CartridgeDialogs& dialogs);

} // namespace pf
