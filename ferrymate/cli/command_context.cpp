/*
 * Writes command output: text to standard output with any failed write or flush noted, success
 * lines unless --quiet, and --json members stored in the context for the end of the run.
 */
#include "ferrymate/cli/command_context.h"

#include "ferrymate/cli/output_check.h"

#include <cerrno>

#include <cstdio>

namespace pf::ferry {

void WriteOutput(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        NoteOutputFailure("standard output", errno);
}

void WriteSuccessLine(const CommandContext& context, const std::string& line) {
    if (!context.invocation.global.quiet)
        WriteOutput(line + "\n");
}

void WriteJsonResult(CommandContext& context, JsonMembers members) {
    context.document = std::move(members);
}

} // namespace pf::ferry
