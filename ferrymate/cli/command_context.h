#pragma once
// What a command of ferry works with: the parsed command line, the host, the
// session (connected on demand) and standard output.

#include "ferrymate/cli/console_host.h"
#include "ferrymate/cli/ferry_options.h"
#include "ferrymate/cli/ferry_session.h"
#include "ferrymate/cli/json_document.h"

#include <optional>
#include <string>

namespace pf::ferry {

struct CommandContext {
    const Invocation& invocation;
    ConsoleHost& host;
    FerrySession& session;
    // The command's members of the --json document, printed at the end of
    // the run.
    std::optional<JsonMembers>& document;

    bool json() const { return invocation.global.json; }
    bool hasOption(const std::string& name) const { return invocation.options.contains(name); }
    const std::string* option(const std::string& name) const {
        const auto found = invocation.options.find(name);
        return found == invocation.options.end() ? nullptr : &found->second;
    }
};

// Writes `text` to standard output; a failure is noted (output_check.h).
void WriteOutput(const std::string& text);

// Writes a line that tells of a success (what was sent, received, set) to
// standard output, unless --quiet was given.
void WriteSuccessLine(const CommandContext& context, const std::string& line);

// The command's members of the --json document (json_document.h), printed
// when the run ends.
void WriteJsonResult(CommandContext& context, JsonMembers members);

} // namespace pf::ferry
