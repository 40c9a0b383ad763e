#pragma once

// Ends a wait of the link early. Every wait of the link (for a byte, for the
// rest of a block, a pause) also watches one event descriptor; WakeLink makes
// it readable, so the wait returns at once and runs the message pump, which
// acts on whatever woke it (a signal handler's count, a Cancel). Without it a
// wait would only notice such a request at its deadline.

namespace pf {

// Creates the event descriptor (once; call before installing a signal
// handler that wakes the link). Its descriptor, or -1 when none could be
// made (the waits then only end at their deadlines).
int LinkWakeDescriptor() noexcept;

// Wakes the current wait of the link, or the next one. Safe in a signal
// handler; does nothing before LinkWakeDescriptor has made the descriptor.
void WakeLink() noexcept;

// Whether the link was woken since the last call; clears the wake.
bool TakeLinkWake() noexcept;

} // namespace pf
