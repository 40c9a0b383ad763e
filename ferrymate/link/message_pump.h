#pragma once

// The message-pump seam. Every wait of the link runs the window's event
// queue through this one function so that dialogs repaint and their Cancel
// buttons work: the window installs QCoreApplication::processEvents, a test
// its own function (which is also where a test presses Cancel at an exact
// moment).
//
// The pump runs at a human pace, not once per byte: a wait runs it when
// `interval` has passed since its last run (by the link clock), and at once
// when the link is woken (link_wake.h). A pump with nothing to do between
// wakes (the command line's signal watch) is installed with a zero interval
// and runs only when woken, so that a wait sleeps until its deadline.

#include "ferrymate/link/link_clock.h"

#include <chrono>
#include <functional>

namespace pf {

using MessagePump = std::function<void()>;

// The window's pace: often enough that a Cancel acts within 50 ms, seldom
// enough that pumping costs next to nothing.
inline constexpr std::chrono::milliseconds kPumpInterval{40};
// The pace of a pump that only answers wakes.
inline constexpr std::chrono::milliseconds kPumpOnWake{0};

// Installs `pump`, run at most every `interval` by the waits of the link
// (kPumpOnWake: only when woken); an empty function makes PumpMessages do
// nothing.
void SetMessagePump(MessagePump pump, std::chrono::milliseconds interval = kPumpInterval);

// Runs the installed pump once.
void PumpMessages();

// Runs the pump when it is due: the link was woken, or its interval has
// passed since it last ran. True when it ran.
bool PumpMessagesIfDue();

// The same for a wait about to sleep until `sleepEnd`: a pump that would
// fall due within the sleep runs now instead, if at least half its interval
// has passed since it last ran, so that the sleep is not broken for it (a
// block's wait at 38400 baud is a little shorter than the interval).
bool PumpMessagesIfDueBefore(LinkClock::TimePoint sleepEnd);

// The rule for that, for anything kept at the pump's pace: a turn due at
// `due` runs `now` instead of breaking a sleep until `sleepEnd`.
inline bool RunsBeforeTheSleep(LinkClock::TimePoint due, LinkClock::TimePoint now,
                               LinkClock::TimePoint sleepEnd, std::chrono::milliseconds interval) {
    return due <= sleepEnd && now >= due - interval / 2;
}

// When the pump falls due next (TimePoint::max() when it only answers
// wakes or none is installed): the longest a wait may sleep.
LinkClock::TimePoint NextPumpDue();

} // namespace pf
