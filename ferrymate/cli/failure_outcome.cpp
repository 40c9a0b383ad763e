/*
 * Classifies a failure by testing it against failure kinds in table order, so its exit code and
 * --json kind always come from the same row. It also explains four known error replies by exact
 * text. Both lookups are linear scans that stop at the first match.
 */
#include "ferrymate/cli/failure_outcome.h"

#include "ferrymate/operations/failure_table.h"

#include <array>
#include <utility>

namespace pf::ferry {
namespace {

// One row ties a failure kind to the exit code and the kind it produces.
struct OutcomeRow {
    FailureKind failure;
    ExitCode code;
    ErrorKind kind;
};

// Tried in order, as a failure table is; the first kind that matches wins.
constexpr std::array kOutcomes{
    OutcomeRow{FailureKind::CommOpen, ExitCode::PortOpen, ErrorKind::Port},
    OutcomeRow{FailureKind::CommTimeout, ExitCode::Silent, ErrorKind::Timeout},
    OutcomeRow{FailureKind::CommOutOfStep, ExitCode::Silent, ErrorKind::Timeout},
    OutcomeRow{FailureKind::CommLineLost, ExitCode::Silent, ErrorKind::Timeout},
    OutcomeRow{FailureKind::CmdArgument, ExitCode::Usage, ErrorKind::Usage},
    OutcomeRow{FailureKind::Cmd, ExitCode::Refused, ErrorKind::Refused},
    OutcomeRow{FailureKind::CommAbort, ExitCode::Interrupted, ErrorKind::Interrupted},
    OutcomeRow{FailureKind::XFileOpenError, ExitCode::TransferFailed, ErrorKind::File},
    OutcomeRow{FailureKind::CreateProc, ExitCode::TransferFailed, ErrorKind::File},
    OutcomeRow{FailureKind::DirNotFound, ExitCode::TransferFailed, ErrorKind::File},
    OutcomeRow{FailureKind::Any, ExitCode::TransferFailed, ErrorKind::Transfer},
};

// The Any row comes last, so anything that matches no earlier kind ends there; back() returns that
// same row if even Any does not match.
const OutcomeRow& outcomeFor(const std::exception& error) {
    for (const OutcomeRow& row : kOutcomes)
        if (failureKindMatches(row.failure, error))
            return row;
    return kOutcomes.back();
}

// Matched against the whole reply line exactly: "452 FS FULL" with a trailing blank, or any other
// wording, finds nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMeanings{{
    {"504 NOT IMPLEMENTED", "the cartridge does not know this command"},
    {"450 NOT AVAILABLE", "no such file or area, or the name is taken"},
    {"451 LOCAL ERR", "the cartridge cannot do it: a file that is no entry, or a name it cannot take"},
    {"452 FS FULL", "the area is full"},
}};

} // namespace

ExitCode ExitCodeFor(const std::exception& error) {
    return outcomeFor(error).code;
}

ErrorKind ErrorKindFor(const std::exception& error) {
    return outcomeFor(error).kind;
}

// The empty view for any other line tells message to add no meaning.
std::string_view ReplyMeaning(std::string_view replyLine) {
    for (const auto& [line, meaning] : kMeanings)
        if (line == replyLine)
            return meaning;
    return {};
}

} // namespace pf::ferry
