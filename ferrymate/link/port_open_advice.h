#pragma once
// What to tell the user when a serial port cannot be opened: which device
// the port name stands for, why it failed (in Japanese, followed by the
// system's own words), and what to do about it.

#include "ferrymate/link/exceptions.h"
#include "ferrymate/platform/system_roots.h"

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace pf {

// Who reads the advice: a window's user, who chooses the port in its
// settings dialog, or a terminal's (ferry), who chooses it with --port and
// finds the devices with "ferry ports". One for the whole process.
enum class PortAdviceAudience { Window, Terminal };
void SetPortAdviceAudience(PortAdviceAudience audience);

// What to tell a user the device's permissions keep out.
enum class PermissionRemedy {
    JoinGroup,        // the device's group may read and write it: join it
    RootOnly,         // only root may use it (its group is root's): change its permissions
    GroupMayNotUseIt, // its group lacks read or write permission: change its permissions
    BitsAllowIt,      // the user has the group, or anyone may use it: look further
};

// The remedy for a device of permission bits `mode` and group `group`, for
// a user whose groups (effective and supplementary) are `userGroups`.
// Joining the group is advised only where that helps: the group is not
// root's, may read and write the device, and the user lacks it.
PermissionRemedy choosePermissionRemedy(mode_t mode, gid_t group, std::span<const gid_t> userGroups);

// Two or more lines (UTF-8). The first: "<port> = <device>: <reason>
// (<system's words>)". Then the advice: for a busy port the programs
// holding it (from `roots.proc`) and what to do about ModemManager or
// brltty; for a permission failure the group to join or the device
// permissions to change; for a missing device that it vanished and the
// serial devices there are (from `roots`); for a missing or unusable
// device where the port's device is changed: the settings file
// `settingsFile`, or this run's command line when the mapping came from
// there.
std::string portOpenAdvice(const std::string& portName, const CommOpenException& error,
                           const std::filesystem::path& settingsFile, const SystemRoots& roots = {});

// The whole message: `headline` (the text the failing command shows for
// any port that does not open), an empty line, then portOpenAdvice.
std::string portOpenMessage(std::string_view headline, const std::string& portName,
                            const CommOpenException& error, const std::filesystem::path& settingsFile,
                            const SystemRoots& roots = {});

} // namespace pf
