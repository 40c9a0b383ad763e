/*
 * Turns on a serial driver's low-latency flag by reading, changing and writing back its
 * serial_struct, and remembers whether it did, so that Restore clears the flag only when Request
 * set it.
 */
#include "ferrymate/link/low_latency.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace pf {

LowLatencyMode::Outcome LowLatencyMode::Request(int fd) noexcept {
    // Cleared first, so a Request that fails or finds the mode on leaves Restore nothing to undo.
    m_turnedOn = false;
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return Outcome::NotOffered;
    if (serial.flags & ASYNC_LOW_LATENCY)
        return Outcome::AlreadyOn;
    serial.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(fd, TIOCSSERIAL, &serial) != 0)
        return Outcome::Refused;
    m_turnedOn = true;
    return Outcome::TurnedOn;
}

void LowLatencyMode::Restore(int fd) noexcept {
    if (!m_turnedOn)
        return;
    m_turnedOn = false;
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return;
    serial.flags &= ~ASYNC_LOW_LATENCY;
    (void)::ioctl(fd, TIOCSSERIAL, &serial);
}

} // namespace pf
