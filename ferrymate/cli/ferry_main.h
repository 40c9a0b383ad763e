#pragma once
// ferry as a whole: parse the command line, set up the run (settings, log,
// clock, Ctrl-C), run one command, and return the exit code.

#include <string>
#include <vector>

namespace pf::ferry {

// `args` without the program name.
int RunFerry(const std::vector<std::string>& args);

} // namespace pf::ferry
