#include "ferrymate/cli/failure_outcome.h"

#include "ferrymate/operations/failure_table.h"

#include <array>
#include <utility>

namespace pf::ferry {
namespace {

struct ExitCodeRow {
    FailureKind kind;
    ExitCode code;
};

// Tried in order, as a failure table is; the first kind that matches wins.
constexpr std::array kExitCodes{
    ExitCodeRow{FailureKind::CommOpen, ExitCode::PortOpen},
    ExitCodeRow{FailureKind::CommTimeout, ExitCode::Silent},
    ExitCodeRow{FailureKind::CommOutOfStep, ExitCode::Silent},
    ExitCodeRow{FailureKind::CommLineLost, ExitCode::Silent},
    ExitCodeRow{FailureKind::CmdArgument, ExitCode::Usage},
    ExitCodeRow{FailureKind::Cmd, ExitCode::Refused},
    ExitCodeRow{FailureKind::CommAbort, ExitCode::Interrupted},
    ExitCodeRow{FailureKind::Any, ExitCode::TransferFailed},
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMeanings{{
    {"504 NOT IMPLEMENTED", "the cartridge does not know this command"},
    {"450 NOT AVAILABLE", "no such file or area, or the name is taken"},
    {"451 LOCAL ERR", "the cartridge cannot do it: a file that is no entry, or a name it cannot take"},
    {"452 FS FULL", "the area is full"},
}};

} // namespace

ExitCode ExitCodeFor(const std::exception& error) {
    for (const auto& [kind, code] : kExitCodes)
        if (failureKindMatches(kind, error))
            return code;
    return ExitCode::TransferFailed;
}

std::string_view ReplyMeaning(std::string_view replyLine) {
    for (const auto& [line, meaning] : kMeanings)
        if (line == replyLine)
            return meaning;
    return {};
}

} // namespace pf::ferry
