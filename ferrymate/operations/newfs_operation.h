#pragma once
// Clearing a cartridge area ("エリア全クリア"): a Yes/No question first (No is
// the default, and anything but Yes ends it), then the connection check,
// "newfs" with the area's bare name, and the area listed again.

#include "ferrymate/operations/failure_table.h"

#include <string>
#include <string_view>

namespace pf {

class Connection;
class OperationHost;

extern const FailureTable& kNewfsFailures;

// "%sを全クリアします。エリア内のファイルは全て消去されます。\r\nよろしいですか？"
// for `area`.
std::string ClearAreaQuestion(std::string_view area);

// Asks ClearAreaQuestion first (anything but Yes ends it), then sends
// "newfs" for `area` ("/rom0" or "/ram0") in a command frame and lists the
// area again; true when the cartridge confirmed. Not connected: says so and
// sends nothing; a failure is shown by kNewfsFailures.
bool ClearArea(std::string_view area, Connection& connection, OperationHost& host);

} // namespace pf
