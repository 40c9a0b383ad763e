/*
 * Runs the defrag and newfs commands on one area. Each command takes exactly one area operand,
 * connects, names the job to the host and calls the area operation. It then writes a JSON result
 * only when --json is given.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/usage_error.h"
#include "ferrymate/operations/defrag_operation.h"
#include "ferrymate/operations/newfs_operation.h"

namespace pf::ferry {
namespace {

std::string areaOperand(const CommandContext& context) {
    const auto& operands = context.invocation.operands;
    if (operands.size() != 1)
        throw UsageError(context.invocation.command + ": give the AREA, rom0 or ram0");
    const auto area = AreaPath(operands.front());
    // An operand that AreaPath does not accept, such as "rom1", is refused before any connection
    // is tried.
    if (!area)
        throw UsageError(context.invocation.command + ": \"" + operands.front() + "\" is not rom0 or ram0");
    return *area;
}

void writeAreaResult(CommandContext& context, const std::string& area, bool done) {
    if (context.json())
        WriteJsonResult(context, {{"area", JsonString(area)}, {"done", done ? "true" : "false"}});
}

} // namespace

void RunTidy(CommandContext& context) {
    const std::string area = areaOperand(context);
    // done stays false when connecting fails, and the result is still written.
    bool done = false;
    if (context.session.connect()) {
        context.host.setSubject("defrag " + area);
        done = TidyArea(area, context.session.connection(), context.host);
    }
    writeAreaResult(context, area, done);
}

void RunClear(CommandContext& context) {
    const std::string area = areaOperand(context);
    if (!context.hasOption("--yes"))
        throw UsageError("newfs deletes every file of " + area + ": add --yes");
    bool done = false;
    if (context.session.connect()) {
        context.host.setSubject("newfs " + area);
        // The --yes check above stands in for the operation's own confirmation, which is answered
        // yes here.
        context.host.setAnswerYes(true);
        done = ClearArea(area, context.session.connection(), context.host);
    }
    writeAreaResult(context, area, done);
}

} // namespace pf::ferry
