#pragma once
// A link clock that runs `factor` times faster than the real one, so that
// the link's 10-second and 110-second limits pass in a fraction of that
// against a peer that keeps real time (the cartridge simulator): to the link
// the peer looks slow, never fast. Installed while it lives.

#include "ferrymate/link/link_clock.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <thread>

namespace pf::test {

class FastLinkClock final : public LinkClock {
  public:
    explicit FastLinkClock(int factor) : m_factor(factor) { SetLinkClock(this); }
    ~FastLinkClock() override { SetLinkClock(nullptr); }
    FastLinkClock(const FastLinkClock&) = delete;
    FastLinkClock& operator=(const FastLinkClock&) = delete;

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

} // namespace pf::test
