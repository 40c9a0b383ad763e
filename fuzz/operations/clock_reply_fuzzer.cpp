// Feeds arbitrary bytes as the reply lines of "date" to the clock reader. A
// reading it takes must be a calendar date and a time of day, whose texts
// have their fixed lengths and whose distance from any other clock can be
// put in words.

#include "fuzz/reply_lines.h"

#include "ferrymate/operations/clock_difference.h"
#include "ferrymate/operations/clock_reply.h"
#include "ferrymate/operations/reply_format_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pf::ClockValue value;
    try {
        value = pf::ParseClockReply(replyLines(data, size));
    } catch (const pf::ReplyFormatError&) {
        return 0;
    }
    if (!pf::IsCalendarDate(value) || !pf::IsTimeOfDay(value) || pf::ClockSettingText(value).size() != 15 ||
        pf::TimeLabel(value).size() != 8)
        __builtin_trap();
    pf::ClockDifferenceText(value, {1, 1, 1, 0, 0, 0});
    pf::ClockDifferenceText(value, {9999, 12, 31, 23, 59, 59});
    return 0;
}
