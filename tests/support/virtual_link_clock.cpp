#include "tests/support/virtual_link_clock.h"

#include "tests/support/pty_pair.h"

#include "ferrymate/link/link_wake.h"

#include <poll.h>

#include <algorithm>
#include <thread>

namespace pf::test {

VirtualLinkClock::VirtualLinkClock() : m_realStart(std::chrono::steady_clock::now()), m_start(m_realStart) {
    SetLinkClock(this);
}

VirtualLinkClock::VirtualLinkClock(int speedUp) : VirtualLinkClock() {
    m_speedUp = std::max(speedUp, 1);
}

VirtualLinkClock::~VirtualLinkClock() {
    SetLinkClock(nullptr);
}

LinkClock::TimePoint VirtualLinkClock::now() {
    const auto real = std::chrono::steady_clock::now() - m_realStart;
    return m_start + m_skipped + real * m_speedUp;
}

LinkClock::Duration VirtualLinkClock::elapsed() {
    return std::chrono::duration_cast<Duration>(now() - m_start);
}

void VirtualLinkClock::schedule(Duration at, int fd, std::string bytes) {
    m_arrivals.push_back({m_start + at, fd, std::move(bytes)});
}

void VirtualLinkClock::skip(Duration duration) {
    m_skipped += duration;
    deliverDue();
}

void VirtualLinkClock::deliverDue() {
    // In order of arrival time.
    std::stable_sort(m_arrivals.begin(), m_arrivals.end(),
                     [](const Arrival& a, const Arrival& b) { return a.at < b.at; });
    const TimePoint current = now();
    while (!m_arrivals.empty() && m_arrivals.front().at <= current) {
        writeAll(m_arrivals.front().fd, m_arrivals.front().bytes);
        m_arrivals.erase(m_arrivals.begin());
        m_expectInput = true;
    }
}

void VirtualLinkClock::sleepFor(Duration duration) {
    if (m_speedUp == 0) {
        skip(duration);
        return;
    }
    std::this_thread::sleep_for(duration / m_speedUp);
    deliverDue();
}

LinkClock::Duration VirtualLinkClock::untilNextArrival(Duration limit) {
    const TimePoint current = now();
    for (const Arrival& arrival : m_arrivals)
        if (arrival.at - current < limit)
            limit = std::max(Duration::zero(), std::chrono::ceil<Duration>(arrival.at - current));
    return limit;
}

short VirtualLinkClock::waitReadable(int fd, Duration limit) {
    ++m_attempts;
    if (m_speedUp > 0) {
        deliverDue(); // in virtual time nothing falls due between waits
    }
    // A wait ends at the next scheduled arrival at the latest, so that the
    // bytes come when they are due, not at the end of a long wait.
    limit = untilNextArrival(limit);
    // Bytes just delivered take a moment to cross the pseudo-terminal: wait
    // for them in real time (returning as soon as they are there).
    int realWait = 0;
    if (m_expectInput) {
        realWait = 2000;
    } else if (m_speedUp > 0) {
        realWait = std::max(
            1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(limit / m_speedUp).count()));
    }
    pollfd entries[2] = {{fd, POLLIN, 0}, {LinkWakeDescriptor(), POLLIN, 0}};
    const bool ready = ::poll(entries, entries[1].fd >= 0 ? 2 : 1, realWait) > 0;
    m_expectInput = false;
    if (ready) {
        return entries[0].revents; // 0 when the link was woken
    }
    if (m_speedUp == 0) {
        skip(limit);
    }
    return 0;
}

} // namespace pf::test
