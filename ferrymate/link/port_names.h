#pragma once

// The mapping of the port names "COM1" to "COM5" onto device paths. The
// defaults put the likeliest cable first; the window replaces entries from
// its settings or for one run.

#include <string>
#include <string_view>

namespace pf {

inline constexpr int kCommPortCount = 5;

// The device path of "COM1" .. "COM5" as shipped:
// /dev/ttyUSB0, /dev/ttyUSB1, /dev/ttyACM0, /dev/ttyS0, /dev/ttyS1.
std::string DefaultPortDevice(int number);

// Where the device of a port name came from, so that a message can tell the
// user where to change it.
enum class PortDeviceOrigin {
    Shipped,     // the shipped default
    Settings,    // the settings file (or the settings dialog, which stores there)
    CommandLine, // the command line, for this run only
};

// Maps "COMn" (n = 1..5, as written, upper case) to `device`, noting where
// the mapping came from. Returns false and changes nothing for any other name.
bool SetPortDevice(std::string_view portName, std::string device,
                   PortDeviceOrigin origin = PortDeviceOrigin::Settings);

// True for "COM1" .. "COM5" (as written, upper case).
bool IsComPortName(std::string_view portName);

// Where the current device of `portName` came from; Shipped for names other
// than "COM1" .. "COM5".
PortDeviceOrigin PortDeviceOriginOf(std::string_view portName);

// Restores the shipped mapping.
void ResetPortDevices();

// The device path for `portName`: the mapped path for "COM1" .. "COM5",
// the name itself for anything else (a device path given directly).
std::string ResolvePortName(std::string_view portName);

} // namespace pf
