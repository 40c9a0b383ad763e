#pragma once
// What the serial settings offer: which device each of COM1..COM5 stands for
// and whether it is there, and the serial devices of the machine that no
// COMn names yet.

#include "ferrymate/link/serial_port_discovery.h"

#include <string>
#include <vector>

namespace pf {

struct PortChoice {
    std::string portName; // "COM1" .. "COM5"
    std::string device;   // the device path it stands for
    bool present = false; // the path exists
    std::string identity; // what the discovered device it names is, or empty
};

// The device paths of COM1..COM5 by the current mapping (see port_names.h).
std::vector<std::string> CurrentPortDevices();

// COM1..COM5 in order, standing for `devices` (COM1's first).
std::vector<PortChoice> DescribePortChoices(const std::vector<SerialDevice>& found,
                                            const std::vector<std::string>& devices);

// The devices among `found` that none of `devices` names, directly or
// through a link.
std::vector<SerialDevice> UnmappedDevices(const std::vector<SerialDevice>& found,
                                          const std::vector<std::string>& devices);

// The path to store for a device: its /dev/serial/by-id link when it has one
// (the same adapter keeps it whatever order adapters are plugged in), else
// its node.
std::string StablePathOf(const SerialDevice& device);

} // namespace pf
