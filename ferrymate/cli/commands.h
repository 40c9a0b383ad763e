#pragma once
// The commands of ferry, one function each. Each checks its operands first
// (UsageError), then connects and runs the operations; failures are reported
// through the host, which keeps the exit code.

#include "ferrymate/cli/command_context.h"

namespace pf::ferry {

void RunList(CommandContext& context);      // ls [AREA]
void RunFreeSpace(CommandContext& context); // df
void RunGet(CommandContext& context);       // get NAME... [-o DIR]
void RunPut(CommandContext& context);       // put FILE... [--replace] [header fields]
void RunPorts(CommandContext& context);     // ports

} // namespace pf::ferry
