/*
 * Reads the listing's "yy-mm-dd hh:mm" date into a ListedDate with a full year. It also builds the
 * same form from an entry's decoded time stamp so the two can be compared, and prints it as ISO
 * 8601 without seconds.
 */
#include "ferrymate/cli/listed_date.h"

#include <cctype>
#include <cstdio>

namespace pf::ferry {
namespace {

// The two digits at `at`, or -1.
int twoDigits(std::string_view text, std::size_t at) {
    // Reads text[at] and text[at+1] unchecked; ParseListedDate's length test guarantees both
    // exist.
    if (!std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

std::optional<ListedDate> ParseListedDate(std::string_view text) {
    // yy-mm-dd hh:mm
    if (text.size() != 14 || text[2] != '-' || text[5] != '-' || text[8] != ' ' || text[11] != ':')
        return std::nullopt;
    int fields[5];
    for (std::size_t i = 0; i < 5; ++i)
        if ((fields[i] = twoDigits(text, i * 3)) < 0)
            return std::nullopt;
    return ListedDate{2000 + fields[0], fields[1], fields[2], fields[3], fields[4]};
}

ListedDate ListedDateOf(const DecodedTime& stamp) {
    // The decoded year counts from 2000, just like the listing's two-digit year, so equal minutes
    // compare equal.
    return {2000 + stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute};
}

std::string IsoText(const ListedDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", date.year, date.month, date.day, date.hour,
                  date.minute);
    return text;
}

} // namespace pf::ferry
