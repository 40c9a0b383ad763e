#pragma once
// The commands of ferry, one function each. Each checks its operands first
// (UsageError), then connects and runs the operations; failures are reported
// through the host, which keeps the exit code.

#include "ferrymate/cli/command_context.h"
#include "ferrymate/operations/clock_value.h"

#include <optional>
#include <string>

namespace pf::ferry {

void RunList(CommandContext& context);        // ls [AREA]
void RunFreeSpace(CommandContext& context);   // df
void RunGet(CommandContext& context);         // get NAME... [-o DIR]
void RunPut(CommandContext& context);         // put FILE... [--replace] [header fields]
void RunSync(CommandContext& context);        // sync DIR [--delete] [--dry-run]
void RunPorts(CommandContext& context);       // ports
void RunInformation(CommandContext& context); // info
void RunClock(CommandContext& context);       // date [--set now|yyyymmddhhnn.ss]
void RunRemove(CommandContext& context);      // rm NAME...
void RunRename(CommandContext& context);      // mv NAME NEWNAME
void RunSetInfo(CommandContext& context);     // setinfo NAME TEXT
void RunTidy(CommandContext& context);        // defrag AREA
void RunClear(CommandContext& context);       // newfs AREA --yes
void RunOsBackup(CommandContext& context);    // os-backup FILE
void RunOsUpgrade(CommandContext& context);   // os-upgrade FILE --yes

// date --set: "now" (the PC's clock) or "yyyymmddhhnn.ss", a calendar date
// and a time of day; nullopt for anything else.
std::optional<ClockValue> ParseClockSetting(const std::string& text);

} // namespace pf::ferry
