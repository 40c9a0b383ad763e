#include "ferrymate/cli/command_context.h"

#include "ferrymate/cli/json_text.h"

#include <cstdio>

namespace pf::ferry {

void WriteOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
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
