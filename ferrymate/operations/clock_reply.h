#pragma once
// The reply to "date": the line after the first "125 STARTING" holds the
// cartridge's clock as two words, "year-month-day hour:minute:second", for
// example "2000-08-22 15:30:45".

#include "ferrymate/operations/clock_value.h"

#include <span>
#include <string>

namespace pf {

// Reads the cartridge's clock from the reply lines of "date", date first,
// then time. Words are separated by blanks, the date's numbers by "-", the
// time's by ":"; runs of a separator count as one. A number is decimal
// digits with optional leading zeros and must fit 16 bits unsigned.
// Words after the second are ignored.
//
// Raises ReplyFormatError, with a message for the user, when no line is
// "125 STARTING" or none follows it; when the date word is missing, does not
// hold exactly three numbers or is no calendar date; then, in the same way,
// for the time word and the time of day.
ClockValue ParseClockReply(std::span<const std::string> lines);

} // namespace pf
