#pragma once
// A reading or setting of the cartridge's clock: date and time of day, each
// part an unsigned 16-bit number as the cartridge reports it; the texts the
// clock dialog shows and the argument of "date" that sets the clock.

#include <cstdint>
#include <string>

namespace pf {

struct ClockValue {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;

    friend bool operator==(const ClockValue&, const ClockValue&) = default;
};

// Year 1-9999, month 1-12, day within the month (leap years counted).
bool IsCalendarDate(const ClockValue& value);
// Hour 0-23, minute 0-59, second 0-59.
bool IsTimeOfDay(const ClockValue& value);

// "2000年08月02日" (UTF-8).
std::string DateLabel(const ClockValue& value);
// "07:05:09".
std::string TimeLabel(const ClockValue& value);

// The argument of "date" that sets the clock, "yyyymmddhhnn.ss":
// "200008221530.45" for 22 August 2000, 15:30:45. For a calendar date and a
// time of day only (15 characters then).
std::string ClockSettingText(const ClockValue& value);

// Seconds from 1 January 1970, 00:00:00 to `value` on the same clock (no
// time zone), for a calendar date and a time of day.
std::int64_t ClockSeconds(const ClockValue& value);

} // namespace pf
