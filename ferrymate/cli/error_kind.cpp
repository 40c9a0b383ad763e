/*
 * Names the error kinds for --json, maps a bare exit code to a kind, and reads the reply code at
 * the start of a cartridge reply line.
 */
#include "ferrymate/cli/error_kind.h"

#include <array>
#include <cctype>

namespace pf::ferry {
namespace {

// Indexed by the enum's value, so this order must match the order in which ErrorKind declares its
// kinds.
constexpr std::array<std::string_view, 8> kNames{"usage",    "port", "timeout",     "refused",
                                                 "transfer", "file", "interrupted", "output"};

} // namespace

std::string_view ErrorKindName(ErrorKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

ErrorKind ErrorKindForCode(ExitCode code) {
    switch (code) {
    case ExitCode::Usage:
        return ErrorKind::Usage;
    case ExitCode::PortOpen:
        return ErrorKind::Port;
    case ExitCode::Silent:
        return ErrorKind::Timeout;
    case ExitCode::Refused:
        return ErrorKind::Refused;
    case ExitCode::Interrupted:
        return ErrorKind::Interrupted;
    // Done and TransferFailed, and any value outside the cases, fall through to file.
    case ExitCode::Done:
    case ExitCode::TransferFailed:
        break;
    }
    return ErrorKind::File;
}

std::optional<int> ReplyCodeOf(std::string_view replyLine) {
    // Accepts only three digits standing alone or followed by a space: "452 FS FULL" gives 452,
    // while "4521" and "45" give none.
    if (replyLine.size() < 3)
        return std::nullopt;
    int code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(replyLine[i])))
            return std::nullopt;
        code = code * 10 + (replyLine[i] - '0');
    }
    if (replyLine.size() > 3 && replyLine[3] != ' ')
        return std::nullopt;
    return code;
}

} // namespace pf::ferry
