/*
 * Turns a baud rate into wire time at 10 bits per byte; a rate of 0 makes every byte due at once.
 */
#include "tools/cartsim/line_pacer.h"

#include <algorithm>

#include <sys/prctl.h>

namespace cartsim {

Clock::duration LinePacer::wireTime(std::size_t count) const {
    if (m_baud == 0) {
        return Clock::duration::zero();
    }
    // At 9600 baud one byte takes 10·10⁹/9600 ≈ 1,041,666 ns.
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(count * 10ULL * 1'000'000'000ULL / m_baud));
}

Clock::time_point LinePacer::book(Clock::time_point ready, std::size_t count) {
    if (m_baud == 0) {
        return ready;
    }
    // Bytes ready while the line is still busy queue behind the earlier ones.
    m_free = std::max(m_free, ready) + wireTime(count);
    return m_free;
}

std::size_t LinePacer::bytesPer(std::chrono::microseconds span) const {
    if (m_baud == 0) {
        return 4096;
    }
    // The result is truncated: 2000 µs at 38400 baud gives 7 bytes, and at 300 baud it gives 0,
    // which is raised to 1.
    const auto bytes = static_cast<std::size_t>(span.count()) * m_baud / 10 / 1'000'000;
    return std::max<std::size_t>(1, bytes);
}

void keepTimersClose() {
    // One nanosecond, the least the kernel takes (0 would mean its default).
    (void)::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

} // namespace cartsim
