#include "ferrymate/link/message_pump.h"

#include "ferrymate/link/link_wake.h"

#include <utility>

namespace pf {
namespace {

struct InstalledPump {
    MessagePump pump;
    std::chrono::milliseconds interval = kPumpOnWake;
    LinkClock::TimePoint lastRun{};
};

InstalledPump& installed() {
    static InstalledPump current;
    return current;
}

} // namespace

void SetMessagePump(MessagePump pump, std::chrono::milliseconds interval) {
    installed() = {std::move(pump), interval, {}};
}

void PumpMessages() {
    InstalledPump& current = installed();
    current.lastRun = CurrentLinkClock().now();
    if (current.pump)
        current.pump();
}

bool PumpMessagesIfDue() {
    return PumpMessagesIfDueBefore(LinkClock::TimePoint::min());
}

bool PumpMessagesIfDueBefore(LinkClock::TimePoint sleepEnd) {
    const bool woken = TakeLinkWake();
    const LinkClock::TimePoint now = CurrentLinkClock().now();
    const LinkClock::TimePoint due = NextPumpDue();
    const bool early = RunsBeforeTheSleep(due, now, sleepEnd, installed().interval);
    if (!woken && now < due && !early)
        return false;
    PumpMessages();
    return true;
}

// A last run "in the future" is one on another clock (a test's virtual clock
// that ran ahead, then left): the pump is due at once.
LinkClock::TimePoint NextPumpDue() {
    const InstalledPump& current = installed();
    if (!current.pump || current.interval <= kPumpOnWake)
        return LinkClock::TimePoint::max();
    const LinkClock::TimePoint now = CurrentLinkClock().now();
    return current.lastRun > now ? now : current.lastRun + current.interval;
}

} // namespace pf
