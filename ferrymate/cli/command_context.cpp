#include "ferrymate/cli/command_context.h"

#include "ferrymate/cli/json_text.h"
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

void WriteJsonResult(const CommandContext& context,
                     std::vector<std::pair<std::string, std::string>> members) {
    std::vector<std::string> errors;
    for (const std::string& line : context.host.reports())
        errors.push_back(JsonString(line));
    members.insert(members.begin(), {{"command", JsonString(context.invocation.command)},
                                     {"exitCode", std::to_string(toInt(context.host.exitCode()))},
                                     {"errors", JsonArray(errors)}});
    WriteOutput(JsonObject(members) + "\n");
}

} // namespace pf::ferry
