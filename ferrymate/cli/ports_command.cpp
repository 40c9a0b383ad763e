/*
 * Shows the ports ferry knows and the devices behind them, as a table or JSON. It combines
 * discovered serial devices, the port-to-device choices, devices no port maps to, and
 * pseudo-terminals named by --port or the port mappings. Each device's holding processes come with
 * it. The table lists choices, then unmapped devices, then pseudo-terminals, with holders shown by
 * name and pid.
 */
#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/table_text.h"
#include "ferrymate/link/device_holders.h"
#include "ferrymate/link/port_choices.h"
#include "ferrymate/link/serial_port_discovery.h"

#include <algorithm>
#include <filesystem>

namespace pf::ferry {
namespace {

namespace fs = std::filesystem;

// A device as "ports" shows it: a serial device of the machine, or a
// pseudo-terminal that a port names through a link (a simulator's).
struct ShownDevice {
    // For a simulator this is the link a port names, while target is what it resolves to.
    std::string path;   // as named: the device node, or the link a port names
    std::string target; // the device node behind a link, else the path
    SerialDevice device;
    // True only for entries from namedPseudoTerminals, which the table lists in their own rows.
    bool pseudoTerminal = false;
};

// The pseudo-terminals that the given ports and COM1..COM5 name, through a
// link or directly: no serial device of the machine, but what ferry would
// open.
std::vector<ShownDevice> namedPseudoTerminals(const std::vector<std::string>& named,
                                              const std::vector<SerialDevice>& found) {
    std::vector<ShownDevice> shown;
    for (const std::string& path : named) {
        std::error_code error;
        const fs::path target = fs::canonical(path, error);
        // canonical follows links; only paths ending under /dev/pts/ that are not already a
        // discovered serial device are kept, and any error skips the path.
        if (error || !target.string().starts_with("/dev/pts/") || FindSerialDevice(found, path))
            continue;
        // The same path named twice, for example by --port and a mapping, is shown once.
        if (std::any_of(shown.begin(), shown.end(), [&](const ShownDevice& d) { return d.path == path; }))
            continue;
        ShownDevice device{path, target.string(), {}, true};
        device.device.path = target.string();
        // Device fields other than path, driver and holders stay empty, so their JSON values come
        // out null.
        device.device.driver = "pty";
        device.device.holders = FindDeviceHolders(target.string());
        shown.push_back(std::move(device));
    }
    return shown;
}

std::string holdersText(const std::vector<DeviceHolder>& holders) {
    std::string text;
    for (const DeviceHolder& holder : holders)
        text += (text.empty() ? "" : ", ") + (holder.name.empty() ? std::string("?") : holder.name) + " (" +
                std::to_string(holder.pid) + ")";
    return text;
}

std::string deviceJson(const ShownDevice& shown) {
    const SerialDevice& device = shown.device;
    std::vector<std::string> holders;
    for (const DeviceHolder& holder : device.holders)
        holders.push_back(JsonObject({{"pid", std::to_string(holder.pid)},
                                      {"name", holder.name.empty() ? "null" : JsonString(holder.name)}}));
    const auto text = [](const std::string& value) {
        // Empty device fields become JSON null rather than "".
        return value.empty() ? std::string("null") : JsonString(value);
    };
    return JsonObject({{"path", JsonString(shown.path)},
                       {"device", JsonString(shown.target)},
                       {"byId", text(device.byIdLink)},
                       {"driver", text(device.driver)},
                       {"vendorId", text(device.vendorId)},
                       {"productId", text(device.productId)},
                       {"manufacturer", text(device.manufacturer)},
                       {"product", text(device.product)},
                       {"serial", text(device.serial)},
                       {"pseudoTerminal", shown.pseudoTerminal ? "true" : "false"},
                       {"holders", JsonArray(holders)}});
}

} // namespace

void RunPorts(CommandContext& context) {
    const std::vector<SerialDevice> found = DiscoverSerialPorts();
    const std::vector<std::string> mapped = CurrentPortDevices();
    const std::vector<PortChoice> choices = DescribePortChoices(found, mapped);
    const std::vector<SerialDevice> others = UnmappedDevices(found, mapped);
    // Named paths are the --port values followed by the mapped devices, so both can yield
    // pseudo-terminals.
    std::vector<std::string> named = context.invocation.global.ports;
    named.insert(named.end(), mapped.begin(), mapped.end());
    std::vector<ShownDevice> devices;
    for (const SerialDevice& device : found)
        devices.push_back({device.path, device.path, device, false});
    for (ShownDevice& pty : namedPseudoTerminals(named, found))
        devices.push_back(std::move(pty));

    if (context.json()) {
        std::vector<std::string> ports;
        for (const PortChoice& choice : choices)
            ports.push_back(JsonObject({{"port", JsonString(choice.portName)},
                                        {"device", JsonString(choice.device)},
                                        {"present", choice.present ? "true" : "false"},
                                        {"identity", JsonString(choice.identity)}}));
        std::vector<std::string> unmapped;
        for (const SerialDevice& device : others)
            unmapped.push_back(JsonObject({{"device", JsonString(device.path)},
                                           {"stablePath", JsonString(StablePathOf(device))},
                                           {"identity", JsonString(device.Identity())}}));
        std::vector<std::string> all;
        for (const ShownDevice& device : devices)
            all.push_back(deviceJson(device));
        WriteJsonResult(
            context,
            {{"ports", JsonArray(ports)}, {"unmapped", JsonArray(unmapped)}, {"devices", JsonArray(all)}});
        return;
    }
    std::vector<std::vector<std::string>> rows{{"PORT", "DEVICE", "STATE", "IDENTITY", "HELD BY"}};
    // A choice's device is matched against the shown path or its resolved target, so a port naming
    // a link still shows its holders; with no match the cell is empty.
    const auto holdersOf = [&](const std::string& path) {
        const auto at = std::find_if(devices.begin(), devices.end(), [&](const ShownDevice& d) {
            return d.path == path || d.target == path;
        });
        return at == devices.end() ? std::string() : holdersText(at->device.holders);
    };
    for (const PortChoice& choice : choices)
        rows.push_back({choice.portName, choice.device, choice.present ? "present" : "missing",
                        choice.identity, holdersOf(choice.device)});
    // Unmapped devices are listed by their stable path, with "-" for the port.
    for (const SerialDevice& device : others)
        rows.push_back(
            {"-", StablePathOf(device), "present", device.Identity(), holdersText(device.holders)});
    for (const ShownDevice& device : devices)
        if (device.pseudoTerminal)
            rows.push_back({"-", device.path + " -> " + device.target, "present", "pseudo-terminal",
                            holdersText(device.device.holders)});
    WriteOutput(FormatTable(rows, {}));
}

} // namespace pf::ferry
