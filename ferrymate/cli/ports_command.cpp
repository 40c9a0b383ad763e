#include "ferrymate/cli/commands.h"
#include "ferrymate/cli/json_text.h"
#include "ferrymate/cli/table_text.h"
#include "ferrymate/link/port_choices.h"
#include "ferrymate/link/serial_port_discovery.h"

namespace pf::ferry {

void RunPorts(CommandContext& context) {
    const std::vector<SerialDevice> found = DiscoverSerialPorts();
    const std::vector<std::string> mapped = CurrentPortDevices();
    const std::vector<PortChoice> choices = DescribePortChoices(found, mapped);
    const std::vector<SerialDevice> others = UnmappedDevices(found, mapped);
    if (context.json()) {
        std::vector<std::string> ports;
        for (const PortChoice& choice : choices)
            ports.push_back(JsonObject({{"port", JsonString(choice.portName)},
                                        {"device", JsonString(choice.device)},
                                        {"present", choice.present ? "true" : "false"},
                                        {"identity", JsonString(choice.identity)}}));
        std::vector<std::string> devices;
        for (const SerialDevice& device : others)
            devices.push_back(JsonObject({{"device", JsonString(device.path)},
                                          {"stablePath", JsonString(StablePathOf(device))},
                                          {"identity", JsonString(device.Identity())}}));
        WriteJsonResult(context, {{"ports", JsonArray(ports)}, {"unmapped", JsonArray(devices)}});
        return;
    }
    std::vector<std::vector<std::string>> rows{{"PORT", "DEVICE", "STATE", "IDENTITY"}};
    for (const PortChoice& choice : choices)
        rows.push_back(
            {choice.portName, choice.device, choice.present ? "present" : "missing", choice.identity});
    for (const SerialDevice& device : others)
        rows.push_back({"-", StablePathOf(device), "present", device.Identity()});
    WriteOutput(FormatTable(rows, {}));
}

} // namespace pf::ferry
