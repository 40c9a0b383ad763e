/*
 * Writes the distance between the cartridge's clock and the PC's in Japanese. The signed
 * difference in seconds picks the wording, and spanText writes its size in days, hours, minutes
 * and seconds, skipping units that are zero.
 */
#include "ferrymate/operations/clock_difference.h"

#include <array>

namespace pf {
namespace {

struct Unit {
    std::int64_t seconds;
    const char* name;
};

constexpr std::array kUnits{
    Unit{86400, "日"},
    Unit{3600, "時間"},
    Unit{60, "分"},
    Unit{1, "秒"},
};

std::string spanText(std::int64_t seconds) {
    std::string text;
    for (const Unit& unit : kUnits) {
        // Largest unit first, each taking its share: 3732 seconds give 0 days, 1 hour, 2 minutes
        // and 12 seconds, so the text is "1時間2分12秒".
        const std::int64_t count = seconds / unit.seconds;
        seconds %= unit.seconds;
        if (count != 0)
            text += std::to_string(count) + unit.name;
    }
    return text;
}

} // namespace

std::string ClockDifferenceText(const ClockValue& cartridge, const ClockValue& pc) {
    const std::int64_t ahead = ClockSeconds(cartridge) - ClockSeconds(pc);
    if (ahead == 0)
        return "PCと同じ時刻です";
    if (ahead > 0)
        return "PCより " + spanText(ahead) + " 進んでいます";
    // The sign is flipped so spanText always gets a positive count.
    return "PCより " + spanText(-ahead) + " 遅れています";
}

} // namespace pf
