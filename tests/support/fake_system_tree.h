#pragma once
// A folder that stands for /sys, /dev and /proc, built by a test: USB serial
// adapters, built-in ports, virtual terminals and processes holding devices,
// laid out as the kernel lays them out.

#include "ferrymate/platform/system_roots.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pf::test {

struct FakeUsbSerial {
    std::string name = "ttyUSB0"; // ttyACM* sit on their interface, ttyUSB* on a port below it
    std::string vendorId = "0403";
    std::string productId = "6001";
    std::string manufacturer = "FTDI";
    std::string product = "FT232R USB UART";
    std::string serial = "A50285BI";
    std::string driver = "ftdi_sio";
    std::string byId; // the /dev/serial/by-id link's name, none when empty
};

class FakeSystemTree {
  public:
    FakeSystemTree();

    SystemRoots roots() const;
    // The path a device node of this tree has, e.g. <root>/dev/ttyUSB0.
    std::string devicePath(const std::string& name) const;

    // Each returns the device node's path.
    std::string addUsbSerial(const FakeUsbSerial& adapter);
    // A built-in UART; type 0 is the placeholder of a port without hardware.
    std::string addBuiltInPort(const std::string& name, int uartType);
    void addVirtualTerminal(const std::string& name);
    // A process with descriptors 0.. on `openPaths`.
    void addProcess(int pid, const std::string& program, const std::vector<std::string>& openPaths);
    // The device is unplugged: its node and its tty class entry go.
    void unplug(const std::string& name);

  private:
    void addTty(const std::filesystem::path& deviceFolder, const std::string& name);
    void link(const std::filesystem::path& target, const std::filesystem::path& at);

    TempFolder m_folder;
    int m_usbPorts = 0;
};

} // namespace pf::test
