/*
 * Runs "df": connects, reads each area's free bytes and prints either a JSON "areas" array or an
 * AREA/FREE table. When the connection or the read fails, areas stays empty: the JSON document is
 * still written with an empty array, while the text output prints nothing.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/table_text.h"
#include "ferrymate/operations/free_space_operation.h"
#include "ferrymate/platform/text_codec.h"

namespace pf::ferry {

void RunFreeSpace(CommandContext& context) {
    std::optional<std::vector<AreaSpace>> areas;
    if (context.session.connect()) {
        context.host.setSubject("df");
        areas = ReadFreeSpace(context.session.connection(), context.host);
    }
    // Each area's line arrives in CP932 and is converted to UTF-8 for the JSON string.
    if (context.json()) {
        std::vector<std::string> shown;
        for (const AreaSpace& space : areas.value_or(std::vector<AreaSpace>{}))
            shown.push_back(JsonObject({{"area", JsonString(space.area)},
                                        {"free", std::to_string(space.free)},
                                        {"line", JsonString(cp932ToUtf8(space.line))}}));
        WriteJsonResult(context, {{"areas", JsonArray(shown)}});
    } else if (areas) {
        std::vector<std::vector<std::string>> rows{{"AREA", "FREE"}};
        for (const AreaSpace& space : *areas)
            rows.push_back({space.area, std::to_string(space.free)});
        WriteOutput(FormatTable(rows, {false, true}));
    }
}

} // namespace pf::ferry
