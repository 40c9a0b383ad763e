/*
 * Tests DiscoverSerialPorts and FindSerialDevice over a FakeSystemTree, which builds a fake /sys,
 * /dev and /proc and hands their locations to the code under test as tree.roots(). Each test first
 * fills the tree with USB adapters, built-in ports, virtual terminals, processes or links. It then
 * runs discovery once and checks the SerialDevice list that comes back: which nodes are kept and
 * in what order, the identity, driver and link of each, the Description text built from them, and
 * the programs that hold each device. The helpers below build an input or flatten a result so
 * whole values can be compared.
 */
#include "ferrymate/link/serial_port_discovery.h"

#include "tests/support/fake_system_tree.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

using test::FakeSystemTree;
using test::FakeUsbSerial;

// A board that shows itself as a modem (cdc_acm) and gives no product name.
FakeUsbSerial acmBoard(const std::string& vendorId, const std::string& productId,
                       const std::string& manufacturer = "") {
    // Starts from the FakeUsbSerial defaults and overrides every identity field. With product and
    // serial cleared, a description can only draw on the manufacturer, which the test at 445
    // checks.
    FakeUsbSerial board;
    board.name = "ttyACM0";
    board.vendorId = vendorId;
    board.productId = productId;
    board.manufacturer = manufacturer;
    board.product = "";
    board.serial = "";
    board.driver = "cdc_acm";
    return board;
}

// Joins "name pid" pairs with ", " in the order discovery stored them. A device with no holders
// gives "", so one EXPECT_EQ checks both the set and the order.
std::string holdersOf(const SerialDevice& device) {
    std::string text;
    for (const DeviceHolder& holder : device.holders)
        text += (text.empty() ? "" : ", ") + holder.name + " " + std::to_string(holder.pid);
    return text;
}

// Keeps discovery's order, so comparing whole vectors checks which devices were kept and how they
// were sorted.
std::vector<std::string> pathsOf(const std::vector<SerialDevice>& devices) {
    std::vector<std::string> paths;
    for (const SerialDevice& device : devices)
        paths.push_back(device.path);
    return paths;
}

// The expected list puts ttyUSB2 before ttyUSB10, so names are sorted by their number and not as
// plain strings, which would put "ttyUSB10" first. The ttyS1 placeholder, tty0 and ptmx must all
// be left out.
TEST(SerialPortDiscovery, ListsAdaptersAndRealPortsOnlyInNameOrder) {
    FakeSystemTree tree;
    FakeUsbSerial ftdi;
    ftdi.name = "ttyUSB10";
    tree.addUsbSerial(ftdi);
    // A copy of the FTDI adapter that differs only in its name, so the sort can only go by name.
    FakeUsbSerial second = ftdi;
    second.name = "ttyUSB2";
    tree.addUsbSerial(second);
    tree.addUsbSerial(acmBoard("2341", "0043"));
    tree.addBuiltInPort("ttyS0", 4);
    // Added with 0 where ttyS0 has 4; the expected list keeps ttyS0 and drops this one.
    tree.addBuiltInPort("ttyS1", 0); // a placeholder of the 8250 driver
    tree.addVirtualTerminal("tty0");
    tree.addVirtualTerminal("ptmx");

    const std::vector<SerialDevice> devices = DiscoverSerialPorts(tree.roots());

    EXPECT_EQ(pathsOf(devices),
              (std::vector<std::string>{tree.devicePath("ttyACM0"), tree.devicePath("ttyS0"),
                                        tree.devicePath("ttyUSB2"), tree.devicePath("ttyUSB10")}));
}

TEST(SerialPortDiscovery, ReadsIdentityDriverAndStableLink) {
    FakeSystemTree tree;
    FakeUsbSerial ftdi;
    ftdi.byId = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    tree.addUsbSerial(ftdi);
    tree.addUsbSerial(acmBoard("2341", "0043", "Arduino (www.arduino.cc)"));
    tree.addBuiltInPort("ttyS0", 4);

    const std::vector<SerialDevice> devices = DiscoverSerialPorts(tree.roots());
    ASSERT_EQ(devices.size(), 3u);

    // Index 0 is the ACM board because ttyACM0 sorts before ttyS0 and ttyUSB0. The board sets no
    // by-id name, so byIdLink stays empty.
    const SerialDevice& acm = devices[0];
    EXPECT_EQ(acm.driver, "cdc_acm");
    EXPECT_EQ(acm.vendorId + ":" + acm.productId, "2341:0043");
    EXPECT_EQ(acm.byIdLink, "");
    EXPECT_EQ(acm.Description(),
              tree.devicePath("ttyACM0") + "  Arduino (www.arduino.cc) (2341:0043, cdc_acm)");

    const SerialDevice& uart = devices[1];
    EXPECT_EQ(uart.driver, "serial"); // the UART's own driver, not the serial-base layer
    EXPECT_EQ(uart.vendorId, "");
    // With no USB identity, the description is only the node and the driver in parentheses.
    EXPECT_EQ(uart.Description(), tree.devicePath("ttyS0") + " (serial)");

    const SerialDevice& usb = devices[2];
    EXPECT_EQ(usb.driver, "ftdi_sio");
    EXPECT_EQ(usb.vendorId, "0403");
    EXPECT_EQ(usb.productId, "6001");
    EXPECT_EQ(usb.manufacturer, "FTDI");
    EXPECT_EQ(usb.product, "FT232R USB UART");
    EXPECT_EQ(usb.serial, "A50285BI");
    // The link is reported as a full path under the tree's dev root, not as the bare by-id name.
    EXPECT_EQ(usb.byIdLink, tree.roots().dev.string() + "/serial/by-id/" + ftdi.byId);
    // Node, two spaces, product, then vendor:product and driver. The manufacturer "FTDI" is left
    // out when a product name is present.
    EXPECT_EQ(usb.Description(), tree.devicePath("ttyUSB0") + "  FT232R USB UART (0403:6001, ftdi_sio)");
}

TEST(SerialPortDiscovery, NamesTheProgramsHoldingEachDevice) {
    FakeSystemTree tree;
    const std::string usb = tree.addUsbSerial({});
    const std::string acm = tree.addUsbSerial(acmBoard("1a86", "7523"));
    // minicom holds /dev/pts/3 twice, which is no serial device, and the adapter once. It must be
    // listed once and only on the adapter.
    tree.addProcess(4410, "minicom", {"/dev/pts/3", "/dev/pts/3", usb});
    tree.addProcess(812, "ModemManager", {acm});
    tree.addProcess(900, "bash", {"/dev/pts/3"});
    // bash holds only a terminal and the kworker has no descriptors, so neither may show up. The
    // non-numeric self and sys entries added below must not be taken for processes or stop the
    // scan.
    tree.addProcess(77, "kworker", {}); // no descriptors to read
    std::filesystem::create_directories(tree.roots().proc / "self");
    std::filesystem::create_directories(tree.roots().proc / "sys");

    const std::vector<SerialDevice> devices = DiscoverSerialPorts(tree.roots());
    ASSERT_EQ(devices.size(), 2u);
    // Index 0 is the ACM board held by ModemManager, index 1 the ttyUSB0 adapter held by minicom,
    // in name order.
    EXPECT_EQ(holdersOf(devices[0]), "ModemManager 812");
    EXPECT_EQ(holdersOf(devices[1]), "minicom 4410");
}

TEST(SerialPortDiscovery, AnUnpluggedAdapterIsGoneAndAnEmptyTreeListsNothing) {
    FakeSystemTree tree;
    tree.addUsbSerial({});
    FakeUsbSerial other;
    other.name = "ttyUSB1";
    tree.addUsbSerial(other);
    tree.unplug("ttyUSB0");
    EXPECT_EQ(pathsOf(DiscoverSerialPorts(tree.roots())),
              std::vector<std::string>{tree.devicePath("ttyUSB1")});

    // A sys root that does not exist gives an empty list; the test fails if discovery throws.
    SystemRoots nowhere;
    nowhere.sys = tree.roots().sys / "missing";
    EXPECT_TRUE(DiscoverSerialPorts(nowhere).empty());
}

TEST(SerialPortDiscovery, FindsADeviceByItsNodeOrAnyLinkToIt) {
    FakeSystemTree tree;
    FakeUsbSerial ftdi;
    ftdi.byId = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    tree.addUsbSerial(ftdi);
    const std::filesystem::path byPath =
        tree.roots().dev / "serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0";
    std::filesystem::create_directories(byPath.parent_path());
    // The relative target "../../ttyUSB0" is resolved from dev/serial/by-path, so it reaches the
    // same node as the by-id link.
    std::filesystem::create_symlink("../../ttyUSB0", byPath);
    const std::vector<SerialDevice> devices = DiscoverSerialPorts(tree.roots());

    // Each of the node, the by-id link and the by-path link must find the same device. A node that
    // was never added, and the empty name, must find nothing.
    for (const std::string& name : {tree.devicePath("ttyUSB0"), devices[0].byIdLink, byPath.string()}) {
        const SerialDevice* found = FindSerialDevice(devices, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->path, tree.devicePath("ttyUSB0"));
    }
    EXPECT_EQ(FindSerialDevice(devices, tree.devicePath("ttyUSB1")), nullptr);
    EXPECT_EQ(FindSerialDevice(devices, ""), nullptr);
}

} // namespace
} // namespace pf
