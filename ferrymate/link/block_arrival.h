#pragma once
// When the next XMODEM block will be whole at the receiver: the wire time of
// the reply that asked for it and of the block itself, plus the sender's
// turnaround (the time it takes to see the reply and start the block, and
// how late its driver hands the last bytes over), learnt from the blocks
// before. A receiver that sleeps until then reads most blocks with one
// wake-up instead of one for every few bytes.
//
// Sleeping too long loses line time; too short, one wake-up more for the
// rest of the block. So the estimate follows a low share of the turnarounds
// seen, by steps: up by an eighth (at least kLeastStep) for a block that was
// not whole at the expected time, down by a thirty-second for one that was;
// about one block in five is then waited for twice. A late block, however
// late (a sender busy once, a machine under load), moves it by one step.

#include "ferrymate/link/link_clock.h"

namespace pf {

class BlockArrival {
  public:
    static constexpr LinkClock::Duration kLeastStep{20};

    // `longestTurnaround`: the most the estimate may grow to.
    explicit BlockArrival(LinkClock::Duration longestTurnaround) : m_limit(longestTurnaround) {}

    // The next block was asked for at `asked` and takes `wire` on the line,
    // the request included: when it should be whole.
    LinkClock::TimePoint Expect(LinkClock::TimePoint asked, LinkClock::Duration wire) const {
        return asked + wire + m_turnaround;
    }

    // The block expected last was (or was not: `late`) whole at the time
    // Expect gave.
    void Arrived(bool late);

    LinkClock::Duration Turnaround() const noexcept { return m_turnaround; }

  private:
    LinkClock::Duration m_limit;
    LinkClock::Duration m_turnaround{0};
};

} // namespace pf
