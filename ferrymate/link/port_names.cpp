/*
 * Keeps a process-wide table of COM1..COM5 device paths beside a table of where each entry came
 * from; both start at the shipped defaults, and ResetPortDevices puts them back. Every lookup goes
 * through comNumber, which turns only the exact names "COM1".."COM5" into a table index and lets
 * any other name pass through as a path.
 */
#include "ferrymate/link/port_names.h"

#include <array>
#include <utility>

namespace pf {
namespace {

using DeviceTable = std::array<std::string, kCommPortCount>;
using OriginTable = std::array<PortDeviceOrigin, kCommPortCount>;

DeviceTable shippedDevices() {
    return {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1"};
}

DeviceTable& devices() {
    static DeviceTable table = shippedDevices();
    return table;
}

OriginTable& origins() {
    // Value-initialised, so every origin starts as the first enumerator, Shipped.
    static OriginTable table{};
    return table;
}

// 1..5 for "COM1".."COM5", 0 for every other name.
int comNumber(std::string_view portName) {
    if (portName.size() != 4 || !portName.starts_with("COM"))
        return 0;
    const char digit = portName[3];
    // The digit must lie from '1' to '0' + kCommPortCount ('5'); "COM0", "COM6" and "com1" all
    // give 0.
    return digit >= '1' && digit <= '0' + kCommPortCount ? digit - '0' : 0;
}

} // namespace

std::string DefaultPortDevice(int number) {
    if (number < 1 || number > kCommPortCount)
        return {};
    return shippedDevices()[static_cast<std::size_t>(number - 1)];
}

bool SetPortDevice(std::string_view portName, std::string device, PortDeviceOrigin origin) {
    const int number = comNumber(portName);
    if (number == 0)
        return false;
    devices()[static_cast<std::size_t>(number - 1)] = std::move(device);
    origins()[static_cast<std::size_t>(number - 1)] = origin;
    return true;
}

bool IsComPortName(std::string_view portName) {
    return comNumber(portName) != 0;
}

PortDeviceOrigin PortDeviceOriginOf(std::string_view portName) {
    const int number = comNumber(portName);
    return number == 0 ? PortDeviceOrigin::Shipped : origins()[static_cast<std::size_t>(number - 1)];
}

void ResetPortDevices() {
    devices() = shippedDevices();
    origins() = OriginTable{};
}

std::string ResolvePortName(std::string_view portName) {
    const int number = comNumber(portName);
    return number == 0 ? std::string(portName) : devices()[static_cast<std::size_t>(number - 1)];
}

} // namespace pf
