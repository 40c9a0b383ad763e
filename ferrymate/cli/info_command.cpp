/*
 * Lists the cartridge's information lines as text or JSON. After a successful connect,
 * ShowCartridgeInformation supplies the lines, which are converted from CP932 to UTF-8, then
 * quoted into a "lines" array or printed one per line through VisibleName.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/console_dialogs.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/info_operation.h"
#include "ferrymate/platform/text_codec.h"

namespace pf::ferry {

void RunInformation(CommandContext& context) {
    if (!context.invocation.operands.empty())
        throw UsageError("info: too many arguments");
    ConsoleDialogs dialogs;
    // Stays nullopt when the connect fails, so --json can give "lines": null rather than an empty
    // array.
    std::optional<std::vector<std::string>> lines;
    if (context.session.connect()) {
        context.host.setSubject("info");
        lines = ShowCartridgeInformation(context.session.connection(), context.host, dialogs);
    }
    std::vector<std::string> shown;
    // A failed connect gives an empty vector here, so the text output then prints nothing at all.
    for (const std::string& line : lines.value_or(std::vector<std::string>{}))
        shown.push_back(cp932ToUtf8(line));
    if (context.json()) {
        std::vector<std::string> quoted;
        for (const std::string& line : shown)
            quoted.push_back(JsonString(line));
        // The JSON result keeps null apart from [] by testing lines, not shown.
        WriteJsonResult(context, {{"lines", lines ? JsonArray(quoted) : "null"}});
        return;
    }
    // The cartridge's text never reaches the terminal raw.
    for (const std::string& line : shown)
        WriteOutput(VisibleName(line) + "\n");
}

} // namespace pf::ferry
