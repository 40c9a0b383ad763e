/*
 * Tests packing a calendar time into a 32-bit stamp and back, and the two sources a stamp time
 * comes from. SOURCE_DATE_EPOCH is read as UTC, and a clock value is read as local time. Both
 * sources throw TimeSourceError with a fixed message when the year falls outside 2000 to 2127, the
 * range the 7-bit year field holds.
 */
#include "entry/time_stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

namespace {

// Builds a std::tm from calendar values, converting to tm's 1900-based year and 0-based month.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(TimeStamp, PacksFieldsAndHalvesSeconds) {
    const std::uint32_t s = pf::encodeTimeStamp(at(2026, 12, 10, 12, 34, 59));
    // The expected layout puts years since 2000 at bit 25, month at 21, day at 16, hour at 11 and
    // minute at 5, with halved seconds in the low bits. So 59 s is stored as 29 and decodes as 58.
    EXPECT_EQ(s, (26u << 25) | (12u << 21) | (10u << 16) | (12u << 11) | (34u << 5) | 29u);
    const auto d = pf::decodeTimeStamp(s);
    EXPECT_EQ(d.year, 26);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 10);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, 34);
    EXPECT_EQ(d.second, 58);
}

TEST(TimeStamp, YearFieldWrapsEvery128Years) {
    // The year is kept modulo 128: 2128 decodes as 0, and 1999 (year -1) decodes as 127.
    EXPECT_EQ(pf::decodeTimeStamp(pf::encodeTimeStamp(at(2000, 1, 1, 0, 0, 0))).year, 0);
    EXPECT_EQ(pf::decodeTimeStamp(pf::encodeTimeStamp(at(2127, 1, 1, 0, 0, 0))).year, 127);
    EXPECT_EQ(pf::decodeTimeStamp(pf::encodeTimeStamp(at(2128, 1, 1, 0, 0, 0))).year, 0);
    EXPECT_EQ(pf::decodeTimeStamp(pf::encodeTimeStamp(at(1999, 1, 1, 0, 0, 0))).year, 127);
}

class SourceDateEpoch : public ::testing::Test {
  protected:
    // Removes the variable after each test so that it cannot reach later tests.
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_F(SourceDateEpoch, IsUsedAsUtc) {
    setenv("SOURCE_DATE_EPOCH", "1000000000", 1); // 2001-09-09 01:46:40 UTC
    const std::tm t = pf::entryStampTime();
    EXPECT_EQ(t.tm_year, 101);
    EXPECT_EQ(t.tm_mon, 8);
    EXPECT_EQ(t.tm_mday, 9);
    EXPECT_EQ(t.tm_hour, 1);
    EXPECT_EQ(t.tm_min, 46);
    EXPECT_EQ(t.tm_sec, 40);
}

// The year field holds 2000 to 2127: an instant outside would be stamped
// with a wrapped year (1970 as 2098, 2128 as 2000).
TEST_F(SourceDateEpoch, RejectsAnInstantOutsideTheYearsTheDateHolds) {
    // Each pair is a seconds value and the tm_year expected from it, or -1 where it must be
    // refused. 946684800 is the first second of 2000 (tm_year 100) and 4985971199 the last of 2127
    // (tm_year 227), so one second either side is refused.
    const std::pair<const char*, int> cases[] = {
        {"0", -1},           {"946684799", -1},  {"946684800", 100},
        {"4985971199", 227}, {"4985971200", -1}, {"99999999999999999", -1},
    };
    for (const auto& [seconds, year] : cases) {
        setenv("SOURCE_DATE_EPOCH", seconds, 1);
        if (year < 0) {
            try {
                pf::entryStampTime();
                ADD_FAILURE() << seconds << " was taken";
            } catch (const pf::TimeSourceError& error) {
                EXPECT_EQ(
                    std::string(error.what()),
                    std::string("SOURCE_DATE_EPOCH lies outside the years an entry's date holds (2000 to "
                                "2127): '") +
                        seconds + "'");
            }
        } else {
            EXPECT_EQ(pf::entryStampTime().tm_year, year) << seconds;
        }
    }
}

TEST(LocalStampTime, RejectsAClockOutsideTheYearsTheDateHolds) {
    // With TZ set to UTC, local time equals UTC, so the clock values map to known years.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(pf::localStampTime(946684800).tm_year, 100);
    try {
        pf::localStampTime(0);
        ADD_FAILURE() << "1970 was taken";
    } catch (const pf::TimeSourceError& error) {
        EXPECT_STREQ(error.what(),
                     "the clock lies outside the years an entry's date holds (2000 to 2127): the year 1970");
    }
    EXPECT_THROW(pf::localStampTime(4985971200), pf::TimeSourceError);
    unsetenv("TZ");
    tzset();
}

TEST_F(SourceDateEpoch, RejectsWhatIsNotAWholeNumber) {
    // An empty value, trailing text, a sign, a fraction and a value beyond the integer range must
    // each throw.
    for (const char* bad : {"", "12x", "-5", "1.5", "99999999999999999999999"}) {
        setenv("SOURCE_DATE_EPOCH", bad, 1);
        EXPECT_THROW(pf::entryStampTime(), pf::TimeSourceError) << bad;
    }
}

} // namespace
