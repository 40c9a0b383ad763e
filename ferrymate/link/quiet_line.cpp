/*
 * Discards bytes on a serial line until it stays silent, and uses that to clear leftovers from a
 * port that has just been opened.
 */
#include "ferrymate/link/quiet_line.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_clock.h"

#include <algorithm>

namespace pf {

bool DrainUntilQuiet(TCommPort& port, std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                     const ReadWatch& watch) {
    LinkClock& clock = CurrentLinkClock();
    const LinkClock::TimePoint started = clock.now();
    LinkClock::TimePoint lastByte = started;
    const TCommPort::WaitCheck waiting = WaitingWatch(watch);
    for (;;) {
        // Each read waits until quiet after the last byte or limit after the start, whichever is
        // earlier; with quiet 250 ms and limit 30 s, a byte at 29.9 s still ends the wait at 30 s.
        const int value = port.ReadByte(std::min(lastByte + quiet, started + limit), waiting);
        if (watch && value >= 0)
            watch(value);
        const LinkClock::TimePoint now = clock.now();
        if (value >= 0)
            lastByte = now;
        else if (now - lastByte >= quiet)
            return true;
        if (now - started >= limit)
            return false;
    }
}

void SettleOpenedLine(TCommPort& port) {
    if (port.WaitForInput(CurrentLinkClock().now() + kOpenProbe) &&
        !DrainUntilQuiet(port, kOpenQuiet, kSettleLimit))
        throw CommOutOfStepException();
}

} // namespace pf
