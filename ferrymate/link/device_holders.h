#pragma once
// Which programs hold a device: the processes that have it locked (from
// /proc/locks) or, failing that, open (from /proc/<pid>/fd). Used to tell
// the user who is using a serial port that could not be opened. The search
// is bounded and skips what it may not read; it finds nothing where /proc is
// missing or hidden.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pf {

struct DeviceHolder {
    pid_t pid = 0;
    std::string name; // the process's command name, empty when unknown
};

// Up to `limit` processes other than this one that hold `devicePath`: lock
// holders first; when none is found, processes with the device open. A test
// points `procRoot` at a tree of its own.
std::vector<DeviceHolder> FindDeviceHolders(const std::string& devicePath, std::size_t limit = 3,
                                            const std::filesystem::path& procRoot = "/proc");

// Whether a program still has `devicePath` open, other than through this
// process's descriptor `ownFd`: a program still using the line. A process
// that holds the master of the pseudo-terminal `devicePath` is the line's far
// end (a simulator keeping its own side open), not a user of it. Processes
// whose descriptors may not be read are not seen.
bool DeviceOpenElsewhere(const std::string& devicePath, int ownFd,
                         const std::filesystem::path& procRoot = "/proc");

} // namespace pf
