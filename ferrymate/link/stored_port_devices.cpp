/*
 * Applies the stored COMn devices and collects the ones not yet set.
 */
#include "ferrymate/link/stored_port_devices.h"

#include "ferrymate/link/port_names.h"

namespace pf {

std::vector<std::pair<std::string, SettingsStore::Value>>
ApplyStoredPortDevices(const SettingsStore& settings) {
    std::vector<std::pair<std::string, SettingsStore::Value>> missing;
    for (int number = 1; number <= kCommPortCount; ++number) {
        const std::string name = "COM" + std::to_string(number);
        // A stored COMn is mapped at once; an absent one is not mapped here but is returned, e.g.
        // {"COM3", DefaultPortDevice(3)}.
        if (auto device = settings.readString(name))
            SetPortDevice(name, *device);
        else
            missing.emplace_back(name, DefaultPortDevice(number));
    }
    return missing;
}

} // namespace pf
