#pragma once
// The one document that --json prints for a run: {"command", "exitCode",
// "errors": [{"kind", "message", "replyCode"?}], then the command's own
// members}. Written once, at the end of the run, also for wrong usage and
// failures, so that it holds every error of the run.

#include "ferrymate/cli/error_kind.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pf::ferry {

// Members whose values are JSON text already.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;

// `command` null when none was given (wrong usage).
std::string JsonDocument(const std::optional<std::string>& command, int exitCode,
                         const std::vector<ErrorReport>& errors, const JsonMembers& members);

} // namespace pf::ferry
