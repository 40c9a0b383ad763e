/*
 * Maps link time to real time by one factor, timeoutSeconds / 10. now() reports link time running
 * faster or slower than the steady clock, and sleeps and read waits are converted to real time
 * before the steady clock performs them. Wire time is left unscaled.
 */
#include "ferrymate/cli/scaled_link_clock.h"

#include <cmath>

namespace pf::ferry {

ScaledLinkClock::ScaledLinkClock(double timeoutSeconds)
    : m_realPerLink(timeoutSeconds / 10.0), m_start(std::chrono::steady_clock::now()) {}

LinkClock::TimePoint ScaledLinkClock::now() {
    const auto real = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start);
    // For example, with a timeout of 20 the factor is 2, so 4 real seconds after start, now()
    // reads start plus 2 s.
    return m_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(real / m_realPerLink);
}

LinkClock::Duration ScaledLinkClock::real(Duration linkTime) const {
    // Rounds up to whole ticks of Duration, so a nonzero link span never becomes a zero real wait.
    return Duration(
        static_cast<Duration::rep>(std::ceil(static_cast<double>(linkTime.count()) * m_realPerLink)));
}

void ScaledLinkClock::sleepFor(Duration duration) {
    m_steady.sleepFor(real(duration));
}

LinkClock::TimePoint ScaledLinkClock::wireNow() {
    return std::chrono::steady_clock::now();
}

void ScaledLinkClock::sleepForWireTime(Duration duration) {
    m_steady.sleepFor(duration);
}

short ScaledLinkClock::waitReadable(int fd, Duration limit) {
    return m_steady.waitReadable(fd, real(limit));
}

} // namespace pf::ferry
