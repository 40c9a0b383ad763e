#pragma once
// Which programs hold a device open, found through /proc/<pid>/fd. The scan
// is bounded and skips what it may not read (another user's processes), so
// the answer can be incomplete but never wrong.

#include <filesystem>
#include <string>
#include <vector>

namespace pf {

struct DeviceHolder {
    int pid = 0;
    std::string program; // the process name (/proc/<pid>/comm)
};

// The processes with an open descriptor on `device` (compared by the path
// the kernel reports for the descriptor, so give the device's real path, not
// a link to it), ordered by process id.
std::vector<DeviceHolder> FindDeviceHolders(const std::filesystem::path& device,
                                            const std::filesystem::path& procRoot = "/proc");

// "ModemManager (pid 812), minicom (pid 4410)"; empty for no holders.
std::string DescribeHolders(const std::vector<DeviceHolder>& holders);

// True for programs known to take USB serial adapters as soon as they
// appear (ModemManager probes them as modems, brltty as braille displays).
bool IsKnownPortGrabber(const std::string& program);

} // namespace pf
