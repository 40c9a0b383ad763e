/*
 * Records output failures by name, at most one per target, so the end of the run can report them.
 * FinishOutput flushes and closes stdout, noting any failure. It then either exits quietly with
 * the signal status after SIGPIPE, or prints each noted failure and turns a successful code into
 * TransferFailed.
 */
#include "ferrymate/cli/output_check.h"

#include "ferrymate/cli/exit_code.h"
#include "ferrymate/cli/interrupt_watch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace pf::ferry {
namespace {

std::vector<std::pair<std::string, int>>& failures() {
    // A function-local static, so it is initialised on first use by any caller.
    static std::vector<std::pair<std::string, int>> noted;
    return noted;
}

void closeStandardOutput() {
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    // errno is saved right after the flush because fclose may overwrite it. The flush's error is
    // reported when the flush failed, and fclose's otherwise.
    const int flushError = errno;
    if (std::fclose(stdout) != 0 || !flushed)
        NoteOutputFailure("standard output", flushed ? errno : flushError);
}

} // namespace

void NoteOutputFailure(const std::string& what, int error) {
    auto& noted = failures();
    // The first error for each target wins; later failures of the same target are dropped.
    if (std::none_of(noted.begin(), noted.end(), [&](const auto& failure) { return failure.first == what; }))
        noted.emplace_back(what, error);
}

std::vector<std::string> OutputFailureLines() {
    std::vector<std::string> lines;
    for (const auto& [what, error] : failures())
        lines.push_back("cannot write " + what + ": " + std::strerror(error));
    return lines;
}

// A reader that has gone (SIGPIPE) ends the run without a word: the broken
// pipe is how it went, not a failure to report.
int FinishOutput(int code) {
    closeStandardOutput();
    if (InterruptSignal() == SIGPIPE)
        return InterruptExitStatus();
    for (const std::string& line : OutputFailureLines())
        std::fprintf(stderr, "ferry: %s\n", line.c_str());
    // When a signal ended the run, its code stands even if output failed.
    if (failures().empty() || Interrupted())
        return code;
    return toInt(ExitCode::TransferFailed);
}

} // namespace pf::ferry
