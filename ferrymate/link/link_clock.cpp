#include "ferrymate/link/link_clock.h"

#include "ferrymate/link/link_wake.h"

#include <poll.h>

#include <algorithm>
#include <ctime>

namespace pf {
namespace {

timespec timeout(LinkClock::Duration limit) {
    const auto micros = std::max<LinkClock::Duration::rep>(limit.count(), 0);
    return {static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000};
}

} // namespace

LinkClock::TimePoint SteadyLinkClock::now() {
    return std::chrono::steady_clock::now();
}

void SteadyLinkClock::sleepFor(Duration duration) {
    pollfd wake{LinkWakeDescriptor(), POLLIN, 0};
    const timespec limit = timeout(duration);
    (void)::ppoll(&wake, wake.fd >= 0 ? 1 : 0, &limit, nullptr);
}

// A signal (EINTR) ends the wait like a wake: its handler has woken the link
// or has nothing for the link to do, and the caller waits again for what is
// left.
short SteadyLinkClock::waitReadable(int fd, Duration limit) {
    pollfd entries[2] = {{fd, POLLIN, 0}, {LinkWakeDescriptor(), POLLIN, 0}};
    const timespec wait = timeout(limit);
    const int ready = ::ppoll(entries, entries[1].fd >= 0 ? 2 : 1, &wait, nullptr);
    return ready > 0 ? entries[0].revents : 0;
}

namespace {

SteadyLinkClock& steadyClock() {
    static SteadyLinkClock clock;
    return clock;
}

LinkClock*& installedClock() {
    static LinkClock* clock = nullptr;
    return clock;
}

} // namespace

LinkClock& CurrentLinkClock() {
    LinkClock* clock = installedClock();
    return clock ? *clock : steadyClock();
}

void SetLinkClock(LinkClock* clock) {
    installedClock() = clock;
}

LinkClock::Duration TimeLeft(LinkClock::TimePoint deadline) {
    const auto left = deadline - CurrentLinkClock().now();
    if (left <= LinkClock::TimePoint::duration::zero())
        return LinkClock::Duration::zero();
    return std::chrono::ceil<LinkClock::Duration>(left);
}

} // namespace pf
