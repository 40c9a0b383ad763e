// The texts of the clock: the dialog's labels, the argument that sets the
// cartridge's clock, and the distance between the two clocks in words.

#include "ferrymate/operations/clock_difference.h"
#include "ferrymate/operations/clock_value.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(ClockTexts, LabelsAndSettingArgumentHaveLeadingZeros) {
    const struct {
        ClockValue value;
        const char* date;
        const char* time;
        const char* setting;
    } cases[] = {
        {{2000, 8, 22, 15, 30, 45}, "2000年08月22日", "15:30:45", "200008221530.45"},
        {{2000, 8, 2, 7, 5, 9}, "2000年08月02日", "07:05:09", "200008020705.09"},
        {{1, 1, 1, 0, 0, 0}, "0001年01月01日", "00:00:00", "000101010000.00"},
        {{9999, 12, 31, 23, 59, 59}, "9999年12月31日", "23:59:59", "999912312359.59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateLabel(c.value), c.date);
        EXPECT_EQ(TimeLabel(c.value), c.time);
        EXPECT_EQ(ClockSettingText(c.value), c.setting);
    }
}

TEST(ClockTexts, DifferenceFromThePcInWords) {
    const struct {
        ClockValue cartridge;
        ClockValue pc;
        const char* text;
    } cases[] = {
        {{2000, 8, 22, 15, 30, 45}, {2000, 8, 22, 15, 30, 45}, "PCと同じ時刻です"},
        {{2000, 8, 22, 15, 27, 33}, {2000, 8, 22, 15, 30, 45}, "PCより 3分12秒 遅れています"},
        {{2000, 8, 22, 15, 30, 46}, {2000, 8, 22, 15, 30, 45}, "PCより 1秒 進んでいます"},
        {{2000, 8, 23, 17, 30, 45}, {2000, 8, 22, 15, 30, 45}, "PCより 1日2時間 進んでいます"},
        {{2000, 8, 22, 16, 30, 45}, {2000, 8, 22, 15, 30, 45}, "PCより 1時間 進んでいます"},
        // across a year's end, a leap day and whole years
        {{1999, 12, 31, 23, 59, 59}, {2000, 1, 1, 0, 0, 1}, "PCより 2秒 遅れています"},
        {{2000, 2, 28, 12, 0, 0}, {2000, 3, 1, 12, 0, 0}, "PCより 2日 遅れています"},
        {{2000, 1, 1, 0, 0, 0}, {2001, 1, 1, 0, 0, 0}, "PCより 366日 遅れています"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClockDifferenceText(c.cartridge, c.pc), c.text) << c.text;
}

} // namespace
} // namespace pf
