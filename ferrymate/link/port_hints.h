#pragma once
// What the machine's serial devices add to the message of a port that could
// not be opened: the devices that are there when the port's device is
// missing, and what to do about the programs known to take USB serial
// adapters as soon as they appear (ModemManager probes them as modems,
// brltty takes some as braille displays and may remove their device).

#include "ferrymate/link/device_holders.h"
#include "ferrymate/platform/system_roots.h"

#include <string>
#include <vector>

namespace pf {

// For a missing device: the serial devices there are now (or that there are
// none), and a word on brltty when it runs. UTF-8, one paragraph.
// `afterList` ends the list of devices (by default: where to choose one).
std::string MissingDeviceHint(const SystemRoots& roots = {}, std::string_view afterList = {});

// For a busy device: what to do when one of `holders` is ModemManager or
// brltty; empty for other programs.
std::string PortGrabberHint(const std::vector<DeviceHolder>& holders);

// For a busy device whose holder could not be seen (another user's process,
// such as ModemManager or brltty running as root): what to do when one of
// those runs; empty otherwise.
std::string UnseenHolderHint(const std::filesystem::path& procRoot = "/proc");

// True when a process named `program` (its /proc/<pid>/comm) runs.
bool ProgramRuns(const std::string& program, const std::filesystem::path& procRoot = "/proc");

} // namespace pf
