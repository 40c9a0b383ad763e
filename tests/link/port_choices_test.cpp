// What the serial settings offer, over a fake /sys and /dev.

#include "ferrymate/link/port_choices.h"
#include "ferrymate/link/port_names.h"

#include "tests/support/fake_system_tree.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

using test::FakeSystemTree;
using test::FakeUsbSerial;

class PortChoicesTest : public ::testing::Test {
  protected:
    // Three fake USB serial devices. The tests rely on discovery listing them as ttyACM0, ttyUSB0
    // and ttyUSB1, at indices 0, 1 and 2. Only the first one set up is given a by-id name.
    void SetUp() override {
        FakeUsbSerial ftdi;
        ftdi.byId = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
        tree.addUsbSerial(ftdi);
        FakeUsbSerial second;
        second.name = "ttyUSB1";
        second.serial = "";
        tree.addUsbSerial(second);
        FakeUsbSerial board;
        board.name = "ttyACM0";
        board.driver = "cdc_acm";
        tree.addUsbSerial(board);
        found = DiscoverSerialPorts(tree.roots());
        ASSERT_EQ(found.size(), 3u);
    }
    // Clears the COM mappings set by the test.
    void TearDown() override { ResetPortDevices(); }

    FakeSystemTree tree;
    std::vector<SerialDevice> found;
};

// COM1 names ttyUSB0 through its by-id link and COM3 names ttyACM0 directly; both count as present
// with the identity of the matching discovered device. COM2 and COM5 name devices that discovery
// did not report, and COM4 names nothing; all three are absent with no identity.
TEST_F(PortChoicesTest, EachComNamesItsDeviceWhetherItIsThereAndWhatItIs) {
    SetPortDevice("COM1", found[1].byIdLink); // ttyUSB0 by its stable name
    SetPortDevice("COM2", tree.devicePath("ttyUSB5"));
    SetPortDevice("COM3", tree.devicePath("ttyACM0"));
    SetPortDevice("COM4", "");
    SetPortDevice("COM5", tree.devicePath("ttyS1"));

    const std::vector<std::string> devices = CurrentPortDevices();
    // The list is indexed by COM number minus one, so COM3 is at index 2.
    EXPECT_EQ(devices[2], tree.devicePath("ttyACM0"));
    const std::vector<PortChoice> choices = DescribePortChoices(found, devices);
    ASSERT_EQ(choices.size(), 5u);
    struct Expected {
        const char* port;
        std::string device;
        bool present;
        std::string identity;
    };
    const Expected expected[] = {
        {"COM1", found[1].byIdLink, true, found[1].Identity()},
        {"COM2", tree.devicePath("ttyUSB5"), false, ""},
        {"COM3", tree.devicePath("ttyACM0"), true, found[0].Identity()},
        {"COM4", "", false, ""},
        {"COM5", tree.devicePath("ttyS1"), false, ""},
    };
    for (std::size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].portName, expected[i].port);
        EXPECT_EQ(choices[i].device, expected[i].device) << expected[i].port;
        EXPECT_EQ(choices[i].present, expected[i].present) << expected[i].port;
        EXPECT_EQ(choices[i].identity, expected[i].identity) << expected[i].port;
    }

    // ttyUSB1 is plugged in but no COMn names it.
    const std::vector<SerialDevice> unmapped = UnmappedDevices(found, devices);
    ASSERT_EQ(unmapped.size(), 1u);
    EXPECT_EQ(unmapped[0].path, tree.devicePath("ttyUSB1"));
}

// The by-id link is used for ttyUSB0, and ttyUSB1 falls back to its device node.
TEST_F(PortChoicesTest, TheStablePathIsTheByIdLinkWhereThereIsOne) {
    EXPECT_EQ(StablePathOf(found[1]), found[1].byIdLink);
    EXPECT_EQ(StablePathOf(found[2]), tree.devicePath("ttyUSB1"));
}

} // namespace
} // namespace pf
