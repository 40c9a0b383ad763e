#pragma once

// The clock of the link. Every timeout (the 10 s of a reply line, the 60 s
// and 110 s of XMODEM) and every wait (for a byte, for the rest of a block)
// goes through the installed LinkClock, so that a test can run those
// timeouts in virtual time instead of waiting for them.
//
// A wait asks for what it really needs (up to its deadline, or up to the
// message pump's next turn); waking the link (link_wake.h) ends it early.

#include <chrono>

namespace pf {

class LinkClock {
  public:
    // Fine enough for the wire time of a few bytes (87 us at 115200 baud).
    using Duration = std::chrono::microseconds;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~LinkClock() = default;

    virtual TimePoint now() = 0;

    // The time the wire keeps, against which sleepForWireTime is measured;
    // by default the same as now.
    virtual TimePoint wireNow() { return now(); }

    // Pauses for `duration`, or less when the link is woken.
    virtual void sleepFor(Duration duration) = 0;

    // Pauses for the time `duration` that bytes take on the wire, or less
    // when the link is woken. The wire keeps real time whatever pace the
    // clock's limits keep; by default the same as sleepFor.
    virtual void sleepForWireTime(Duration duration) { sleepFor(duration); }

    // Waits until `fd` is readable, has failed or hung up, `limit` has
    // passed, or the link is woken. Returns the poll(2) revents of `fd` (0
    // when the time ran out or the link was woken).
    virtual short waitReadable(int fd, Duration limit) = 0;
};

// The real clock: std::chrono::steady_clock, and poll(2) on the descriptor
// and the link's wake descriptor.
class SteadyLinkClock final : public LinkClock {
  public:
    TimePoint now() override;
    void sleepFor(Duration duration) override;
    short waitReadable(int fd, Duration limit) override;
};

// The clock in use; the real one unless a test installed another.
LinkClock& CurrentLinkClock();

// Installs `clock` (not owned; it must outlive its use); null restores the
// real clock.
void SetLinkClock(LinkClock* clock);

// The time from now until `deadline` on the current clock, rounded up to
// whole microseconds; zero when it has passed.
LinkClock::Duration TimeLeft(LinkClock::TimePoint deadline);

} // namespace pf
