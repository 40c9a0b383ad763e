#include "ferrymate/cli/output_check.h"

#include "ferrymate/cli/exit_code.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace pf::ferry {
namespace {

std::vector<std::pair<std::string, int>>& failures() {
    static std::vector<std::pair<std::string, int>> noted;
    return noted;
}

void closeStandardOutput() {
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int flushError = errno;
    if (std::fclose(stdout) != 0 || !flushed)
        NoteOutputFailure("standard output", flushed ? errno : flushError);
}

} // namespace

void NoteOutputFailure(const std::string& what, int error) {
    auto& noted = failures();
    if (std::none_of(noted.begin(), noted.end(), [&](const auto& failure) { return failure.first == what; }))
        noted.emplace_back(what, error);
}

int FinishOutput(int code) {
    closeStandardOutput();
    for (const auto& [what, error] : failures())
        std::fprintf(stderr, "ferry: cannot write %s: %s\n", what.c_str(), std::strerror(error));
    if (failures().empty() || code == toInt(ExitCode::Interrupted))
        return code;
    return toInt(ExitCode::TransferFailed);
}

} // namespace pf::ferry
