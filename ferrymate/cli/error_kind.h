#pragma once
// What kind of failure an error line of ferry tells of, for the "errors" of
// --json: a stable word a script can branch on, beside the exit code.

#include "ferrymate/cli/exit_code.h"

#include <optional>
#include <string>
#include <string_view>

namespace pf::ferry {

enum class ErrorKind {
    Usage,       // the command line: an unknown option, a bad value, a missing file
    Port,        // the port cannot be opened
    Timeout,     // the cartridge fell silent
    Refused,     // the cartridge (or ferry, from its listing) refused
    Transfer,    // a transfer failed, or a reply was out of form
    File,        // a PC file: cannot be read or written, left out
    Interrupted, // Ctrl-C or a signal
    Output,      // standard output or the log cannot be written
};

// "usage", "port", "timeout", "refused", "transfer", "file", "interrupted",
// "output".
std::string_view ErrorKindName(ErrorKind kind);

// The kind of an error told with `code` and no failure behind it.
ErrorKind ErrorKindForCode(ExitCode code);

// The cartridge's reply code at the start of `replyLine` ("450 NOT
// AVAILABLE" -> 450); none for a line that starts with no three digits.
std::optional<int> ReplyCodeOf(std::string_view replyLine);

// One error line as --json gives it.
struct ErrorReport {
    std::string message; // the line without "ferry: "
    ErrorKind kind = ErrorKind::Transfer;
    std::optional<int> replyCode;
};

} // namespace pf::ferry
