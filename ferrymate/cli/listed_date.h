#pragma once
// The date and time a cartridge listing gives a file ("yy-mm-dd hh:mm",
// local time, years from 2000, to the minute): read, compared with an
// entry's own time stamp, and written as ISO 8601 for --json.

#include "entry/time_stamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace pf::ferry {

struct ListedDate {
    int year = 0; // full year (2000 + yy)
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    friend bool operator==(const ListedDate&, const ListedDate&) = default;
};

// "26-12-13 07:53" -> 2026-12-13 07:53; nullopt for any other form.
std::optional<ListedDate> ParseListedDate(std::string_view text);

// An entry's time stamp to the minute, as the listing would give it.
ListedDate ListedDateOf(const DecodedTime& stamp);

// "2026-12-13T07:53".
std::string IsoText(const ListedDate& date);

} // namespace pf::ferry
