#include "ferrymate/cli/error_kind.h"

#include "ferrymate/link/exceptions.h"
#include "ferrymate/listing/dir_not_found.h"
#include "ferrymate/operations/create_proc_exception.h"

#include <array>
#include <cctype>

namespace pf::ferry {
namespace {

template <typename Class> bool is(const std::exception& error) {
    return dynamic_cast<const Class*>(&error) != nullptr;
}

constexpr std::array<std::string_view, 8> kNames{"usage",    "port", "timeout",     "refused",
                                                 "transfer", "file", "interrupted", "output"};

} // namespace

std::string_view ErrorKindName(ErrorKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

ErrorKind ErrorKindFor(const std::exception& error) {
    if (is<CommOpenException>(error))
        return ErrorKind::Port;
    if (is<CommTimeoutException>(error) || is<CommOutOfStepException>(error))
        return ErrorKind::Timeout;
    if (is<CmdArgumentException>(error))
        return ErrorKind::Usage;
    if (is<CmdException>(error))
        return ErrorKind::Refused;
    if (is<CommAbortException>(error) || is<XUserBreak>(error))
        return ErrorKind::Interrupted;
    if (is<XFileOpenError>(error) || is<CreateProcException>(error) || is<EDirNotFound>(error))
        return ErrorKind::File;
    return ErrorKind::Transfer;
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
    case ExitCode::Done:
    case ExitCode::TransferFailed:
        break;
    }
    return ErrorKind::File;
}

std::optional<int> ReplyCodeOf(std::string_view replyLine) {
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
