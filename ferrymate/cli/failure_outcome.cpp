#include "ferrymate/cli/failure_outcome.h"

#include "ferrymate/link/exceptions.h"

#include <array>
#include <utility>

namespace pf::ferry {
namespace {

template <typename Class> bool is(const std::exception& error) {
    return dynamic_cast<const Class*>(&error) != nullptr;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMeanings{{
    {"504 NOT IMPLEMENTED", "the cartridge does not know this command"},
    {"450 NOT AVAILABLE", "no such file or area, or the name is taken"},
    {"451 LOCAL ERR", "the cartridge cannot do it: a file that is no entry, or a name it cannot take"},
    {"452 FS FULL", "the area is full"},
}};

} // namespace

ExitCode ExitCodeFor(const std::exception& error) {
    if (is<CommOpenException>(error))
        return ExitCode::PortOpen;
    if (is<CommTimeoutException>(error) || is<CommOutOfStepException>(error) ||
        is<CommLineLostException>(error))
        return ExitCode::Silent;
    if (is<CmdArgumentException>(error))
        return ExitCode::Usage;
    if (is<CmdException>(error))
        return ExitCode::Refused;
    if (is<CommAbortException>(error))
        return ExitCode::Interrupted;
    return ExitCode::TransferFailed;
}

std::string_view ReplyMeaning(std::string_view replyLine) {
    for (const auto& [line, meaning] : kMeanings)
        if (line == replyLine)
            return meaning;
    return {};
}

} // namespace pf::ferry
