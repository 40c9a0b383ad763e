/*
 * Finds where a reply's data begins by searching for an exact match of the starting reply line.
 */
#include "ferrymate/operations/starting_line.h"

#include "ferrymate/link/reply_codes.h"
#include "ferrymate/operations/reply_format_error.h"

#include <algorithm>

namespace pf {

std::size_t IndexAfterStarting(std::span<const std::string> lines, std::string_view failure) {
    const auto starting = std::find(lines.begin(), lines.end(), kReplyStarting);
    if (starting == lines.end())
        throw ReplyFormatError(std::string(failure) + "(応答に \"125 STARTING\" がありません)");
    // One past the match; this equals lines.size() when the match is the last line.
    return static_cast<std::size_t>(starting - lines.begin()) + 1;
}

} // namespace pf
