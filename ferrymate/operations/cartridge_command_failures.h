#pragma once
// The failure table that the cartridge's own commands share (delete, change
// description, tidy and clear area, clock, cartridge information): an error
// reply shows its code line, a time-out the time-out advice, and anything
// else (a line refused before sending, a port that failed, a reply that
// could not be read) its own message with "(ABORTED)" in the log.

#include "ferrymate/operations/failure_table.h"

namespace pf {

extern const FailureTable kCartridgeCommandFailures;

} // namespace pf
