/*
 * Sends a single df through a command frame and reads the free space of /rom0 and /ram0 from its
 * reply lines. The frame reports failures using the area listing's table, and a nullopt result
 * tells the caller the failure has already been shown.
 */
#include "ferrymate/operations/free_space_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/listing/listing_reply.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/command_frame.h"

namespace pf {
namespace {

// The first reply line that begins with the area's bare name.
std::string areaLine(const ReplyList& replies, std::string_view area) {
    const std::string_view bare = BareAreaName(area);
    for (const std::string& line : replies)
        if (line.starts_with(bare))
            return line;
    return {};
}

} // namespace

std::optional<std::vector<AreaSpace>> ReadFreeSpace(Connection& connection, OperationHost& host) {
    CommandFrame frame(host, connection, kAreaListingFailures);
    // Nothing is sent when the frame is not ready, for instance when no link is open.
    if (!frame.ready())
        return std::nullopt;
    ReplyList replies;
    if (!frame.run([&] { CmdDf(frame.port(), &replies); }))
        return std::nullopt;
    std::vector<AreaSpace> areas;
    for (const std::string_view area : {"/rom0", "/ram0"})
        areas.push_back({std::string(area), parseFreeSpace(replies, area), areaLine(replies, area)});
    return areas;
}

} // namespace pf
