#pragma once
// A link clock that runs `factor` times faster than the real one, so that
// the link's 10-second and 110-second limits pass in a fraction of that.
// The simulator keeps real time: to the link it looks slow, never fast.

#include "ferrymate/link/link_clock.h"

#include <poll.h>

#include <algorithm>
#include <thread>

namespace cartsim::test {

class FastLinkClock final : public pf::LinkClock {
  public:
    explicit FastLinkClock(int factor) : m_factor(factor) { pf::SetLinkClock(this); }
    ~FastLinkClock() override { pf::SetLinkClock(nullptr); }

    TimePoint now() override { return m_start + (std::chrono::steady_clock::now() - m_start) * m_factor; }
    void sleepFor(Duration duration) override { std::this_thread::sleep_for(duration / m_factor); }
    short waitReadable(int fd, Duration limit) override {
        pollfd p{fd, POLLIN, 0};
        const auto real = std::max<long>(1, static_cast<long>(limit.count() / m_factor));
        return ::poll(&p, 1, static_cast<int>(real)) > 0 ? p.revents : 0;
    }

  private:
    int m_factor = 1;
    TimePoint m_start = std::chrono::steady_clock::now();
};

} // namespace cartsim::test
