#pragma once
// The serial devices of this machine, as the kernel lists them under
// /sys/class/tty: USB adapters (ttyUSB*, ttyACM*) and built-in ports with
// hardware behind them. Virtual terminals, pseudo-terminals and the
// placeholder ttyS ports of an absent UART are left out.

#include "ferrymate/link/device_holders.h"
#include "ferrymate/platform/system_roots.h"

#include <string>
#include <vector>

namespace pf {

struct SerialDevice {
    std::string path;         // the device node, e.g. /dev/ttyUSB0
    std::string byIdLink;     // its stable link in /dev/serial/by-id, or empty
    std::string vendorId;     // USB vendor and product, four hex digits each;
    std::string productId;    // empty for a device that is not on USB
    std::string manufacturer; // the USB strings, where the device gives them
    std::string product;
    std::string serial;
    std::string driver;                // the kernel driver, e.g. ftdi_sio, cdc_acm
    std::vector<DeviceHolder> holders; // programs that have it open

    // What the device is: "FT232R USB UART (0403:6001, ftdi_sio)".
    std::string Identity() const;
    // One line for a person: "/dev/ttyUSB0  FT232R USB UART (0403:6001, ftdi_sio)".
    std::string Description() const;
};

// Every serial device, ordered by name (ttyACM0, ttyS0, ttyUSB0, ttyUSB2,
// ttyUSB10). Unreadable parts of the tree leave fields empty; an unreadable
// /sys gives an empty list.
std::vector<SerialDevice> DiscoverSerialPorts(const SystemRoots& roots = {});

// The device among `devices` that `path` names, directly or through a link
// such as its /dev/serial/by-id entry; null when none.
const SerialDevice* FindSerialDevice(const std::vector<SerialDevice>& devices, const std::string& path);

} // namespace pf
