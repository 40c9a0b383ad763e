/*
 * Lists serial devices by walking the tty class folder under roots.sys. Each entry is resolved to
 * its hardware folder, and entries without hardware, or placeholders, are dropped; the driver and
 * USB strings are found by climbing a few parent folders. Each kept device also gets its by-id
 * link from roots.dev and its holders from roots.proc. The list is sorted by name with numbers
 * compared as numbers, and FindSerialDevice matches a path by its text, its by-id link or its
 * resolved target.
 */
#include "ferrymate/link/serial_port_discovery.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>
#include <tuple>

namespace pf {
namespace {

namespace fs = std::filesystem;

// How far above a tty's device folder its driver and its USB device are
// looked for (port, interface, USB device).
constexpr int kMaxClimb = 4;
// Holders named per device; more than a few would not help anyone.
constexpr std::size_t kMaxHolders = 4;

// Reads the first line and strips trailing whitespace such as the newline; only an unopenable file
// gives nullopt, while an empty file gives an empty string.
std::optional<std::string> readAttribute(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::string value;
    std::getline(in, value);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    return value;
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path canonicalOrEmpty(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? fs::path() : resolved;
}

// A serial-core port whose UART type is 0 ("unknown") is a placeholder the
// 8250 driver registers whether or not the hardware exists.
bool isPlaceholderPort(const fs::path& ttyFolder) {
    // An unreadable type file compares as nullopt, which is not "0", so such a port is kept.
    return readAttribute(ttyFolder / "type") == "0";
}

// The first driver bound at or above `folder`, skipping the generic
// serial-base layer that newer kernels put between a UART and its driver.
std::string driverAbove(fs::path folder, const fs::path& sysRoot) {
    // The climb stops after kMaxClimb folders, at the resolved sys root, or at the filesystem
    // root, where has_relative_path turns false.
    for (int step = 0; step < kMaxClimb && folder != sysRoot && folder.has_relative_path(); ++step) {
        std::error_code error;
        const fs::path driver = fs::read_symlink(folder / "driver", error);
        // A link into serial-base is skipped and the parent is tried, so the driver above that
        // layer is the one named.
        if (!error && driver.string().find("/serial-base/") == std::string::npos)
            return driver.filename().string();
        folder = folder.parent_path();
    }
    return {};
}

void readUsbDevice(fs::path folder, const fs::path& sysRoot, SerialDevice& device) {
    for (int step = 0; step < kMaxClimb && folder != sysRoot && folder.has_relative_path(); ++step) {
        if (auto vendor = readAttribute(folder / "idVendor")) {
            device.vendorId = *vendor;
            device.productId = readAttribute(folder / "idProduct").value_or("");
            device.manufacturer = readAttribute(folder / "manufacturer").value_or("");
            device.product = readAttribute(folder / "product").value_or("");
            device.serial = readAttribute(folder / "serial").value_or("");
            return;
        }
        folder = folder.parent_path();
    }
}

// The /dev/serial/by-id link of device `name`; the first by name when there
// are several.
std::string byIdLinkOf(const std::string& name, const fs::path& devRoot) {
    std::vector<std::string> links;
    std::error_code error;
    fs::directory_iterator entries(devRoot / "serial" / "by-id", error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        // Links are compared by the file name of their resolved target, so a by-id link resolving
        // to /dev/ttyUSB0 matches ttyUSB0; sorting makes the choice repeatable when several links
        // match.
        if (canonicalOrEmpty(entries->path()).filename() == name)
            links.push_back(entries->path().string());
    }
    std::sort(links.begin(), links.end());
    return links.empty() ? std::string() : links.front();
}

std::optional<SerialDevice> readDevice(const fs::path& ttyFolder, const SystemRoots& roots) {
    const fs::path deviceFolder = canonicalOrEmpty(ttyFolder / "device");
    // The device link must resolve to an existing directory, and placeholder ports are dropped as
    // well.
    if (deviceFolder.empty() || !isDirectory(deviceFolder) || isPlaceholderPort(ttyFolder))
        return std::nullopt;
    const fs::path sysRoot = canonicalOrEmpty(roots.sys);
    const std::string name = ttyFolder.filename().string();
    SerialDevice device;
    device.path = (roots.dev / name).string();
    device.byIdLink = byIdLinkOf(name, roots.dev);
    device.driver = driverAbove(deviceFolder, sysRoot);
    readUsbDevice(deviceFolder, sysRoot, device);
    device.holders = FindDeviceHolders(device.path, kMaxHolders, roots.proc);
    return device;
}

// "ttyUSB10" sorts after "ttyUSB2": the name's letters, then its number.
std::tuple<std::string, unsigned long, std::string> sortKey(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    std::size_t digits = name.size();
    // "ttyUSB10" splits into "ttyUSB" and 10, so it sorts after "ttyUSB2". A number of more than
    // nine digits, or no number, counts as 0, which keeps stoul in range; the full name breaks
    // ties.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    const std::string number = name.substr(digits);
    return {name.substr(0, digits), number.empty() || number.size() > 9 ? 0 : std::stoul(number), name};
}

} // namespace

std::string SerialDevice::Identity() const {
    // Product "FT232R USB UART", vendor 0403:6001 and driver ftdi_sio give "FT232R USB UART
    // (0403:6001, ftdi_sio)"; with no strings but a driver the result is "(ftdi_sio)", and with
    // nothing at all it is empty.
    std::string text = !product.empty() ? product : manufacturer;
    std::string details = vendorId.empty() ? std::string() : vendorId + ":" + productId;
    if (!driver.empty())
        details += (details.empty() ? "" : ", ") + driver;
    if (!details.empty())
        text += (text.empty() ? "(" : " (") + details + ")";
    return text;
}

std::string SerialDevice::Description() const {
    const std::string identity = Identity();
    return identity.empty() ? path : path + (identity.front() == '(' ? " " : "  ") + identity;
}

std::vector<SerialDevice> DiscoverSerialPorts(const SystemRoots& roots) {
    std::vector<SerialDevice> devices;
    std::error_code error;
    fs::directory_iterator entries(roots.sys / "class" / "tty", error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (auto device = readDevice(entries->path(), roots))
            devices.push_back(std::move(*device));
    }
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return sortKey(a.path) < sortKey(b.path); });
    return devices;
}

const SerialDevice* FindSerialDevice(const std::vector<SerialDevice>& devices, const std::string& path) {
    if (path.empty())
        return nullptr;
    // Both the given path and each device path are resolved, so a link that neither field holds
    // still finds its device; a path that cannot be resolved matches only by text.
    const fs::path resolved = canonicalOrEmpty(path);
    for (const SerialDevice& device : devices) {
        if (device.path == path || device.byIdLink == path)
            return &device;
        if (!resolved.empty() && resolved == canonicalOrEmpty(device.path))
            return &device;
    }
    return nullptr;
}

} // namespace pf
