#pragma once
// A command run on several ports at once (--port given several times, or
// FERRY_PORT holding several): one ferry process per port, all at the same
// time. Each line a run writes is passed on prefixed with its port ("PORT:
// "), standard output to standard output and standard error to standard
// error; with --json the runs' documents are gathered into one,
// {"ports": [{"port": PORT, ...the run's document...}, ...]}. The exit code
// is the highest of the runs'. An interruption (Ctrl-C reaches every run by
// itself; SIGTERM and SIGHUP are passed on) ends every run.

#include <string>
#include <vector>

namespace pf::ferry {

// `args` is the whole command line (its --port options are replaced by
// each run's one port).
int RunOnEveryPort(const std::vector<std::string>& args, const std::vector<std::string>& ports, bool json);

} // namespace pf::ferry
