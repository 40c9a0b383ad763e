// What discovery adds to the message of a port that could not be opened,
// over a fake /sys, /dev and /proc.

#include "ferrymate/link/port_hints.h"

#include "tests/support/fake_system_tree.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

using test::FakeSystemTree;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PortHints, AMissingDeviceOffersTheDevicesThereAre) {
    FakeSystemTree tree;
    EXPECT_EQ(MissingDeviceHint(tree.roots()), "シリアルデバイスは一つも見つかりません。");

    const std::string usb = tree.addUsbSerial({});
    tree.addBuiltInPort("ttyS0", 4);
    const std::string hint = MissingDeviceHint(tree.roots());
    EXPECT_EQ(hint, "いま接続されているシリアルデバイス: " + tree.devicePath("ttyS0") + " (serial)、" + usb +
                        "  FT232R USB UART (0403:6001, ftdi_sio)。「シリアルポート設定」で選べます。");
    EXPECT_FALSE(contains(hint, "brltty"));
}

// brltty may take an adapter the moment it appears and remove its device.
TEST(PortHints, AMissingDeviceNamesBrlttyWhenItRuns) {
    FakeSystemTree tree;
    tree.addProcess(501, "brltty", {});
    tree.addProcess(502, "brltty-helper", {});
    EXPECT_TRUE(ProgramRuns("brltty", tree.roots().proc));
    EXPECT_FALSE(ProgramRuns("ModemManager", tree.roots().proc));
    EXPECT_TRUE(contains(MissingDeviceHint(tree.roots()), "sudo apt remove brltty"));
}

TEST(PortHints, BusyPortsTakenByKnownGrabbersSayWhatToDo) {
    struct Case {
        std::vector<DeviceHolder> holders;
        const char* expectedPart; // empty: no hint
    };
    const Case cases[] = {
        {{{812, "ModemManager"}}, "ID_MM_DEVICE_IGNORE"},
        {{{4410, "minicom"}, {812, "ModemManager"}}, "sudo systemctl stop ModemManager"},
        {{{501, "brltty"}}, "sudo apt remove brltty"},
        {{{4410, "minicom"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const std::string hint = PortGrabberHint(c.holders);
        if (*c.expectedPart == '\0')
            EXPECT_EQ(hint, "");
        else
            EXPECT_TRUE(contains(hint, c.expectedPart)) << hint;
    }
}

} // namespace
} // namespace pf
