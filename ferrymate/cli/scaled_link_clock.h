#pragma once
// The link's clock for --timeout: the link's own limits (10 s of silence in a
// reply, the waits of XMODEM, the settling of the line) are kept as they
// are, and the clock runs so much faster or slower than real time that 10 s
// on it last the given number of real seconds. Every limit of the link so
// changes in the same proportion.

#include "ferrymate/link/link_clock.h"

namespace pf::ferry {

class ScaledLinkClock final : public LinkClock {
  public:
    // `timeoutSeconds` of real time stand for the link's 10 s.
    explicit ScaledLinkClock(double timeoutSeconds);

    TimePoint now() override;
    void sleepFor(Duration duration) override;
    // The wire keeps real time.
    TimePoint wireNow() override;
    void sleepForWireTime(Duration duration) override;
    short waitReadable(int fd, Duration limit) override;

  private:
    // A span of link time in real time, rounded up to whole microseconds.
    Duration real(Duration linkTime) const;

    double m_realPerLink = 1;
    TimePoint m_start;
    SteadyLinkClock m_steady;
};

} // namespace pf::ferry
