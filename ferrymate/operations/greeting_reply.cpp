/*
 * Picks out the cartridge-information lines that lie between the starting line and the reply's
 * last two lines.
 */
#include "ferrymate/operations/greeting_reply.h"

#include "ferrymate/operations/starting_line.h"

namespace pf {

std::vector<std::string> CartridgeInformationLines(std::span<const std::string> lines) {
    const std::size_t first = IndexAfterStarting(lines, "カートリッジ情報を読み取れませんでした。");
    const std::size_t end = lines.size() >= 2 ? lines.size() - 2 : 0;
    if (first >= end)
        return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(first),
            lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

} // namespace pf
