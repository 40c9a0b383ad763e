/*
 * Packs and unpacks the 32-bit entry time stamp, and picks the time a new entry is stamped with.
 * entryStampTime uses SOURCE_DATE_EPOCH when it is set, reading it as seconds and converting it in
 * UTC. Otherwise it uses the local clock through localStampTime. Both refuse years outside 2000 to
 * 2127 by throwing TimeSourceError, since the seven-bit year field would wrap.
 */
#include "entry/time_stamp.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace pf {

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2127;
constexpr const char* kYearRange = "outside the years an entry's date holds (2000 to 2127)";

// 2000-01-01 and 2128-01-01, 00:00:00 UTC.
constexpr long long kFirstSecond = 946684800;
constexpr long long kPastLastSecond = 4985971200;

} // namespace

std::uint32_t encodeTimeStamp(const std::tm& t) {
    const auto field = [](int value, int bits) {
        return static_cast<std::uint32_t>(value) & ((1u << bits) - 1);
    };
    // The year counts from 2000 for 2000-2127: (years since 1900 + 28) mod 128.
    const int year = ((t.tm_year + 28) % 128 + 128) % 128;
    // For example, 2024-03-15 10:30:45 packs year 24, month 3, day 15, hour 10, minute 30 and 45/2
    // = 22, so decoding gives second 44: odd seconds are lost.
    return field(year, 7) << 25 | field(t.tm_mon + 1, 4) << 21 | field(t.tm_mday, 5) << 16 |
           field(t.tm_hour, 5) << 11 | field(t.tm_min, 6) << 5 | field(t.tm_sec / 2, 5);
}

DecodedTime decodeTimeStamp(std::uint32_t s) {
    DecodedTime d;
    d.year = static_cast<int>(s >> 25);
    d.month = static_cast<int>((s >> 21) & 0x0F);
    d.day = static_cast<int>((s >> 16) & 0x1F);
    d.hour = static_cast<int>((s >> 11) & 0x1F);
    d.minute = static_cast<int>((s >> 5) & 0x3F);
    d.second = static_cast<int>(s & 0x1F) * 2;
    return d;
}

std::tm localStampTime(std::time_t now) {
    std::tm result{};
    // When localtime_r returns null, result stays zeroed, so `known` rather than the year decides
    // which message is given.
    const bool known = localtime_r(&now, &result) != nullptr;
    const int year = result.tm_year + 1900;
    if (!known || year < kFirstYear || year > kLastYear) {
        throw TimeSourceError(std::string("the clock lies ") + kYearRange + ": the year " +
                              (known ? std::to_string(year) : std::string("cannot be told")));
    }
    return result;
}

std::tm entryStampTime() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr) {
        return localStampTime(std::time(nullptr));
    }
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // The empty check catches a value that strtoll reads as 0 with nothing consumed; `end` rejects
    // trailing text, errno rejects out-of-range values, and the sign test rejects negative ones.
    if (*epoch == '\0' || *end != '\0' || errno != 0 || seconds < 0) {
        throw TimeSourceError(std::string("SOURCE_DATE_EPOCH is not a whole number of seconds: '") + epoch +
                              "'");
    }
    // Checked before the conversion: the year field would wrap, and an
    // instant far enough away has no broken-down time at all.
    if (seconds < kFirstSecond || seconds >= kPastLastSecond) {
        throw TimeSourceError(std::string("SOURCE_DATE_EPOCH lies ") + kYearRange + ": '" + epoch + "'");
    }
    std::tm result{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    gmtime_r(&t, &result);
    return result;
}

} // namespace pf
