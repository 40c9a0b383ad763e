#pragma once

// Waiting for the line to fall quiet: what the link does before trusting the
// line again after a command whose reply was not read to its end.

#include "ferrymate/link/command_line.h"

#include <chrono>

namespace pf {

class TCommPort;

// Quiet that makes the line count as settled, and the longest wait for it.
// After a reply that fell silent for the 10 s of a time-out, a final line up
// to 5 s later still ends up discarded, not read as the next reply.
inline constexpr std::chrono::milliseconds kSettleQuiet{5000};
inline constexpr std::chrono::milliseconds kSettleLimit{30000};

// A line just opened may still carry the rest of a reply to a command of an
// earlier run that ended while reading it (a run ended by a signal): it is
// waited for kOpenProbe, and when something comes, read and discarded until
// the line has been quiet for kOpenQuiet (longer than the cartridge's pause
// before a final line). Nothing is waited for beyond the probe on a quiet line.
inline constexpr std::chrono::milliseconds kOpenProbe{30};
inline constexpr std::chrono::milliseconds kOpenQuiet{250};

// Settles a line just opened as above; raises CommOutOfStepException when it
// does not fall quiet within kSettleLimit, CommAbortException on the abort
// flag.
void SettleOpenedLine(TCommPort& port);

// Reads and discards everything that arrives until nothing has come for
// `quiet`; true then, false when `limit` passed first. The port's abort flag
// raises CommAbortException; `watch`, when given, sees every byte and every
// turn of the wait and may raise as well.
bool DrainUntilQuiet(TCommPort& port, std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                     const ReadWatch& watch = {});

} // namespace pf
