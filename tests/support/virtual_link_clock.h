#pragma once
// A link clock for tests, so that the link's limits (10 s of silence in a
// reply, 60 s and 110 s in XMODEM) pass in a moment. It installs itself as
// the link clock for as long as it lives.
//
// Two paces:
// - `VirtualLinkClock clock;` time moves only when the link waits, by
//   exactly the wait it asked for, and a wait that no byte ends takes no
//   real time. For a peer that the test plays itself (bytes written from
//   the test's thread, or scheduled to arrive at given times on this clock),
//   where waits are counted and measured exactly.
// - `VirtualLinkClock clock(speedUp);` time runs `speedUp` times faster than
//   the real clock, waits and pauses included. For a peer that runs on its
//   own (a thread or a process, such as the cartridge simulator): it keeps
//   real time, so to the link it looks `speedUp` times slower, never faster.

#include "ferrymate/link/link_clock.h"

#include <string>
#include <vector>

namespace pf::test {

class VirtualLinkClock final : public LinkClock {
  public:
    // Time that moves only by the link's waits.
    VirtualLinkClock();
    // Real time run `speedUp` times faster; `speedUp` is at least 1.
    explicit VirtualLinkClock(int speedUp);
    ~VirtualLinkClock() override;
    VirtualLinkClock(const VirtualLinkClock&) = delete;
    VirtualLinkClock& operator=(const VirtualLinkClock&) = delete;

    TimePoint now() override;
    void sleepFor(Duration duration) override;
    short waitReadable(int fd, Duration limit) override;

    // Time on this clock since construction.
    Duration elapsed();
    // Number of waitReadable calls (read attempts of the port).
    int readAttempts() const { return m_attempts; }

    // Writes `bytes` to `fd` (the peer's end) when this clock reaches `at`
    // after its construction.
    void schedule(Duration at, int fd, std::string bytes);

  private:
    struct Arrival {
        TimePoint at;
        int fd;
        std::string bytes;
    };
    void skip(Duration duration);
    Duration untilNextArrival(Duration limit);
    void deliverDue();

    int m_speedUp = 0; // 0: virtual time
    std::chrono::steady_clock::time_point m_realStart;
    TimePoint m_start;
    Duration m_skipped{0};
    int m_attempts = 0;
    bool m_expectInput = false;
    std::vector<Arrival> m_arrivals;
};

} // namespace pf::test
