/*
 * Builds the serial settings' view of COM1..COM5. CurrentPortDevices reads the current mapping
 * into device paths, and that same list is what DescribePortChoices and UnmappedDevices take as
 * `devices`. The first pairs each path with whether it exists and what discovered device it names;
 * the second sets aside the discovered devices that no COMn reaches.
 */
#include "ferrymate/link/port_choices.h"

#include "ferrymate/link/port_names.h"

#include <algorithm>
#include <filesystem>

namespace pf {

std::vector<std::string> CurrentPortDevices() {
    std::vector<std::string> devices;
    for (int number = 1; number <= kCommPortCount; ++number)
        devices.push_back(ResolvePortName("COM" + std::to_string(number)));
    return devices;
}

std::vector<PortChoice> DescribePortChoices(const std::vector<SerialDevice>& found,
                                            const std::vector<std::string>& devices) {
    std::vector<PortChoice> choices;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        PortChoice choice;
        choice.portName = "COM" + std::to_string(i + 1);
        choice.device = devices[i];
        std::error_code error;
        // An empty path counts as absent without touching the file system; with the error_code
        // overload, an unreadable path reads as absent instead of throwing.
        choice.present = !choice.device.empty() && std::filesystem::exists(choice.device, error);
        if (const SerialDevice* device = FindSerialDevice(found, choice.device))
            choice.identity = device->Identity();
        choices.push_back(std::move(choice));
    }
    return choices;
}

std::vector<SerialDevice> UnmappedDevices(const std::vector<SerialDevice>& found,
                                          const std::vector<std::string>& devices) {
    // Holds the pointers FindSerialDevice returns into `found` (null where a path names nothing),
    // so the test below compares addresses, not path strings.
    std::vector<const SerialDevice*> mapped;
    for (const std::string& device : devices)
        mapped.push_back(FindSerialDevice(found, device));
    std::vector<SerialDevice> unmapped;
    for (const SerialDevice& device : found)
        if (std::find(mapped.begin(), mapped.end(), &device) == mapped.end())
            unmapped.push_back(device);
    return unmapped;
}

std::string StablePathOf(const SerialDevice& device) {
    return device.byIdLink.empty() ? device.path : device.byIdLink;
}

} // namespace pf
