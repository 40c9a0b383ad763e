#pragma once
// Tidying a cartridge area ("エリア整頓"): "defrag" with the area's bare name,
// no question first, then the area listed again.

#include "ferrymate/operations/failure_table.h"

#include <string_view>

namespace pf {

class Connection;
class OperationHost;

extern const FailureTable& kDefragFailures;

// Sends "defrag" for `area` ("/rom0" or "/ram0") in a command frame, then
// lists the area again; true when the cartridge confirmed. Not connected:
// says so and sends nothing; a failure is shown by kDefragFailures.
bool TidyArea(std::string_view area, Connection& connection, OperationHost& host);

} // namespace pf
