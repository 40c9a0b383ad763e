#pragma once
// How far the cartridge's clock is from the PC's, in words for the clock
// dialog, so that the user sees at a glance whether setting it is needed.

#include "ferrymate/operations/clock_value.h"

#include <string>

namespace pf {

// "PCより 3分12秒 遅れています" when the cartridge is behind the PC,
// "PCより 1日2時間 進んでいます" when it is ahead, "PCと同じ時刻です" when
// both read the same second. Units that are zero are left out; the largest
// unit is the day. Both values must be calendar dates and times of day.
std::string ClockDifferenceText(const ClockValue& cartridge, const ClockValue& pc);

} // namespace pf
