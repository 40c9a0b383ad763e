#pragma once
// put's header fields from the command line (--name, --info, --mode,
// --resource, --appid), checked as the send dialog limits them.

#include "ferrymate/cli/command_context.h"
#include "ferrymate/cli/console_host.h"

#include <optional>
#include <string_view>

namespace pf::ferry {

// The mode: a number 0..63, or letters of "xwrmsi" (executable, writable,
// readable, mmap forbidden, stream device, indirect library; "-" is
// ignored, so "xwr---" as ls shows it is taken too). nullopt when neither.
std::optional<int> ParseMode(std::string_view text);

// The fields given; raises UsageError for a name over 16 or a description
// over 24 Shift-JIS bytes, text without a Shift-JIS spelling, or a bad mode.
SendOverrides ParseSendOverrides(const CommandContext& context);

} // namespace pf::ferry
