#pragma once
// Whether ferry's output reached its place. Every write to standard output
// and to the --log file is checked, and both again when they are closed; the
// first failure of each is remembered, reported at the end of the run as
// "ferry: cannot write WHAT: REASON", and ends the run with exit code 5 (a
// table that never arrived is no success).

#include <string>
#include <vector>

namespace pf::ferry {

// Remembers that writing `what` ("standard output", a log file's path)
// failed with `error` (an errno value); a later failure of the same `what`
// adds nothing.
void NoteOutputFailure(const std::string& what, int error);

// The failures noted so far, each as "cannot write WHAT: REASON".
std::vector<std::string> OutputFailureLines();

// Flushes and closes standard output, noting a failure, then reports every
// failure noted on standard error. Returns `code`, or 5 when there was a
// failure and `code` is not an interruption (130).
int FinishOutput(int code);

} // namespace pf::ferry
