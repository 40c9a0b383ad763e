/*
 * Checks, formats and counts ClockValue fields. The validity checks bound each field before
 * std::chrono is asked, the labels and the setting text are printed with snprintf, and
 * ClockSeconds counts seconds from 1970-01-01 so two clocks can be subtracted.
 */
#include "ferrymate/operations/clock_value.h"

#include <chrono>
#include <cstdio>

namespace pf {
namespace {

std::chrono::year_month_day dateOf(const ClockValue& value) {
    return {std::chrono::year(value.year), std::chrono::month(value.month), std::chrono::day(value.day)};
}

template <std::size_t Size, typename... Args> std::string formatted(const char* format, Args... args) {
    char text[Size];
    // Each argument is cast to unsigned to match %u. 32 bytes hold even five-digit values in all
    // six fields of the setting text: 30 digits, the dot and the terminator.
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(args)...);
    return text;
}

} // namespace

bool IsCalendarDate(const ClockValue& value) {
    // std::chrono keeps month and day in a byte: 264 would pass as 8, so the
    // ranges are checked before the calendar is asked.
    return value.year >= 1 && value.year <= 9999 && value.month <= 12 && value.day <= 31 && dateOf(value).ok();
}

bool IsTimeOfDay(const ClockValue& value) {
    return value.hour <= 23 && value.minute <= 59 && value.second <= 59;
}

std::string DateLabel(const ClockValue& value) {
    return formatted<32>("%04u年%02u月%02u日", value.year, value.month, value.day);
}

std::string TimeLabel(const ClockValue& value) {
    return formatted<32>("%02u:%02u:%02u", value.hour, value.minute, value.second);
}

std::string ClockSettingText(const ClockValue& value) {
    return formatted<32>("%04u%02u%02u%02u%02u.%02u", value.year, value.month, value.day, value.hour,
                         value.minute, value.second);
}

std::int64_t ClockSeconds(const ClockValue& value) {
    // sys_days counts days from 1970-01-01, so 1970-01-02 00:01:05 gives 86400 + 65 = 86465.
    // Earlier dates give negative counts, and differences stay correct.
    const std::chrono::sys_days days(dateOf(value));
    return std::int64_t{days.time_since_epoch().count()} * 86400 + value.hour * 3600 + value.minute * 60 +
           value.second;
}

} // namespace pf
