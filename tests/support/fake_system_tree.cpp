/*
 * Builds sys, dev and proc layouts inside a temporary folder, one device at a time: a folder under
 * sys/devices with driver links, a tty folder reached through a relative class link, and an empty
 * regular file standing in for the node under dev. addUsbSerial and addBuiltInPort build their
 * device folders and then share addTty; m_usbPorts keeps USB adapters in separate port folders.
 */
#include "tests/support/fake_system_tree.h"

#include "tests/support/file_contents.h"

namespace pf::test {

namespace fs = std::filesystem;

FakeSystemTree::FakeSystemTree() {
    fs::create_directories(m_folder.path() / "sys/class/tty");
    fs::create_directories(m_folder.path() / "dev");
    fs::create_directories(m_folder.path() / "proc");
}

SystemRoots FakeSystemTree::roots() const {
    return {m_folder.path() / "sys", m_folder.path() / "dev", m_folder.path() / "proc"};
}

std::string FakeSystemTree::devicePath(const std::string& name) const {
    return (m_folder.path() / "dev" / name).string();
}

// Sysfs links are relative, so the tree works wherever it lies.
void FakeSystemTree::link(const fs::path& target, const fs::path& at) {
    fs::create_directories(at.parent_path());
    // For a built-in ttyS0 the class link sys/class/tty/ttyS0 gets the target
    // ../../devices/pnp0/00:00/00:00:0/00:00:0.0/tty/ttyS0.
    fs::create_directory_symlink(fs::relative(target, at.parent_path()), at);
}

void FakeSystemTree::addTty(const fs::path& deviceFolder, const std::string& name) {
    const fs::path ttyFolder = deviceFolder / "tty" / name;
    fs::create_directories(ttyFolder);
    // Every tty made here gets the same dev attribute, and its node under dev is an empty regular
    // file, not a device.
    writeFile((ttyFolder / "dev").string(), "188:0\n");
    link(deviceFolder, ttyFolder / "device");
    link(ttyFolder, m_folder.path() / "sys/class/tty" / name);
    writeFile(devicePath(name), "");
}

std::string FakeSystemTree::addUsbSerial(const FakeUsbSerial& adapter) {
    const fs::path sys = m_folder.path() / "sys";
    // Pre-increment numbers the first adapter's port 1-1, the second 1-2, and so on.
    const std::string port = "1-" + std::to_string(++m_usbPorts);
    const fs::path usbDevice = sys / "devices/pci0000:00/0000:00:14.0/usb1" / port;
    fs::create_directories(usbDevice);
    const auto attribute = [&](const char* file, const std::string& value) {
        // Empty fields are left out, so a test can describe an adapter that lacks, say, a serial
        // number.
        if (!value.empty())
            writeFile((usbDevice / file).string(), value + "\n");
    };
    attribute("idVendor", adapter.vendorId);
    attribute("idProduct", adapter.productId);
    attribute("manufacturer", adapter.manufacturer);
    attribute("product", adapter.product);
    attribute("serial", adapter.serial);
    const fs::path interface = usbDevice / (port + ":1.0");
    const fs::path driverFolder = sys / "bus/usb/drivers" / adapter.driver;
    fs::create_directories(driverFolder);
    link(driverFolder, interface / "driver");
    fs::path deviceFolder = interface;
    // ttyACM names put the tty folder straight on the interface; any other name gets a folder
    // below the interface with its own usb-serial driver link.
    if (!adapter.name.starts_with("ttyACM")) {
        deviceFolder = interface / adapter.name;
        const fs::path serialDriver = sys / "bus/usb-serial/drivers" / adapter.driver;
        fs::create_directories(serialDriver);
        link(serialDriver, deviceFolder / "driver");
    }
    addTty(deviceFolder, adapter.name);
    if (!adapter.byId.empty())
        link(devicePath(adapter.name), m_folder.path() / "dev/serial/by-id" / adapter.byId);
    return devicePath(adapter.name);
}

std::string FakeSystemTree::addBuiltInPort(const std::string& name, int uartType) {
    const fs::path sys = m_folder.path() / "sys";
    // The node takes only the name's last character, so ttyS1 sits under 00:01 and a two-digit
    // suffix keeps just its final digit.
    const std::string node = "00:0" + name.substr(name.size() - 1);
    const fs::path pnp = sys / "devices/pnp0" / node;
    const fs::path port = pnp / (node + ":0") / (node + ":0.0");
    fs::create_directories(port);
    fs::create_directories(sys / "bus/pnp/drivers/serial");
    fs::create_directories(sys / "bus/serial-base/drivers/port");
    link(sys / "bus/pnp/drivers/serial", pnp / "driver");
    link(sys / "bus/serial-base/drivers/port", port / "driver");
    addTty(port, name);
    writeFile((port / "tty" / name / "type").string(), std::to_string(uartType) + "\n");
    return devicePath(name);
}

void FakeSystemTree::addVirtualTerminal(const std::string& name) {
    // A virtual terminal gets a class link and a node but no device link and no driver.
    const fs::path ttyFolder = m_folder.path() / "sys/devices/virtual/tty" / name;
    fs::create_directories(ttyFolder);
    link(ttyFolder, m_folder.path() / "sys/class/tty" / name);
    writeFile(devicePath(name), "");
}

void FakeSystemTree::addProcess(int pid, const std::string& program,
                                const std::vector<std::string>& openPaths) {
    const fs::path process = m_folder.path() / "proc" / std::to_string(pid);
    fs::create_directories(process / "fd");
    writeFile((process / "comm").string(), program + "\n");
    // Descriptors are numbered from 0 in the order of openPaths, each a symlink whose target is
    // the path as given.
    int descriptor = 0;
    for (const std::string& path : openPaths)
        fs::create_symlink(path, process / "fd" / std::to_string(descriptor++));
}

void FakeSystemTree::unplug(const std::string& name) {
    // The device folder and any by-id link stay; only the class entry and the node are removed.
    fs::remove(m_folder.path() / "sys/class/tty" / name);
    fs::remove(devicePath(name));
}

} // namespace pf::test
