/*
 * Builds the single --json document for a run: "command" (null when absent), "exitCode" and
 * "errors" first, then the command's own members in the order given, ending with a newline.
 */
#include "ferrymate/cli/json_document.h"

#include "ferrymate/cli/json_text.h"

namespace pf::ferry {

std::string JsonDocument(const std::optional<std::string>& command, int exitCode,
                         const std::vector<ErrorReport>& errors, const JsonMembers& members) {
    std::vector<std::string> shown;
    for (const ErrorReport& error : errors) {
        JsonMembers fields{{"kind", JsonString(ErrorKindName(error.kind))},
                           {"message", JsonString(error.message)}};
        // replyCode appears only for errors that carry one, so consumers must treat it as
        // optional.
        if (error.replyCode)
            fields.emplace_back("replyCode", std::to_string(*error.replyCode));
        shown.push_back(JsonObject(fields));
    }
    JsonMembers all{{"command", command ? JsonString(*command) : "null"},
                    {"exitCode", std::to_string(exitCode)},
                    {"errors", JsonArray(shown)}};
    // The command's members come after the fixed three; their values are inserted as JSON text
    // unchanged.
    all.insert(all.end(), members.begin(), members.end());
    return JsonObject(all) + "\n";
}

} // namespace pf::ferry
