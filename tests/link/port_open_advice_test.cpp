// What the user is told when a port cannot be opened: the reason in Japanese
// with the system's words, who holds a busy port, which group or permission
// to change, a vanished device and the devices there are instead, and where
// the port's device was set.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/link/port_open_advice.h"

#include "tests/support/fake_system_tree.h"
#include "tests/support/forked_child.h"
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace pf {
namespace {

using test::FakeSystemTree;
using test::FakeUsbSerial;
using test::PtyPair;

const std::filesystem::path kSettings = "/home/u/.config/Orvane/Ferrymate.conf";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::string afterFirstLine(const std::string& text) {
    const std::size_t newline = text.find('\n');
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

// The advice for opening `portName` (a COMn or a device path) as a port,
// or "opened" when it opened.
std::string adviceOnOpening(const std::string& portName, const SystemRoots& roots = {}) {
    try {
        TCommPort port({38400, portName});
    } catch (const CommOpenException& error) {
        return portOpenAdvice(portName, error, kSettings, roots);
    }
    return "opened";
}

// Run in a ChildHolding: the child holds `device` as Ferrymate does.
bool holdWithAPort(const std::string& device) {
    static std::unique_ptr<TCommPort> held; // lives until the child exits
    held = std::make_unique<TCommPort>(CommPortSettings{38400, device});
    return true;
}

std::string ownProgramName() {
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    return name;
}

TEST(PortOpenAdvice, ReasonsAreJapaneseFollowedByTheSystemsWords) {
    struct Case {
        PortOpenFailure failure;
        const char* system;
        const char* step;
        const char* firstLine;
    };
    const Case cases[] = {
        {PortOpenFailure::Missing, "No such file or directory", "open",
         "COM1 = /dev/ttyUSB0: デバイスがありません (No such file or directory)"},
        {PortOpenFailure::Permission, "Permission denied", "open",
         "COM1 = /dev/ttyUSB0: デバイスを使う権限がありません (Permission denied)"},
        {PortOpenFailure::Busy, "Device or resource busy", "open",
         "COM1 = /dev/ttyUSB0: 他のプログラムが使用中です (Device or resource busy)"},
        {PortOpenFailure::NotTerminal, "Inappropriate ioctl for device", "not a terminal",
         "COM1 = /dev/ttyUSB0: シリアルポートではありません (Inappropriate ioctl for device)"},
        {PortOpenFailure::Settings, "Invalid argument", "unsupported baud rate 12345",
         "COM1 = /dev/ttyUSB0: 通信の設定を受け付けません (Invalid argument, unsupported baud rate 12345)"},
        {PortOpenFailure::Other, "Input/output error", "lock",
         "COM1 = /dev/ttyUSB0: 開けません (Input/output error, lock)"},
    };
    FakeSystemTree tree;
    for (const Case& c : cases) {
        const std::string text = portOpenAdvice(
            "COM1", CommOpenException("/dev/ttyUSB0", c.failure, c.system, c.step), kSettings, tree.roots());
        EXPECT_EQ(firstLine(text), c.firstLine);
        EXPECT_FALSE(afterFirstLine(text).empty()) << text;
    }
    const std::string unmapped = portOpenAdvice(
        "COM4", CommOpenException("", PortOpenFailure::NoDevice, "", "no device"), kSettings, tree.roots());
    EXPECT_EQ(firstLine(unmapped), "COM4 = (なし): デバイスが割り当てられていません");
}

// An adapter that was unplugged (or came back under another name): the
// message says it vanished, offers the serial devices there are, and says
// where COM1's device is changed: the settings file, or, when this run's
// mapping came from the command line, that command line.
TEST(PortOpenAdvice, VanishedDeviceOffersTheDevicesThereAndWhereTheMappingCameFrom) {
    FakeSystemTree tree;
    const std::string gone = tree.addUsbSerial({});
    FakeUsbSerial other;
    other.name = "ttyUSB1";
    const std::string there = tree.addUsbSerial(other);
    tree.unplug("ttyUSB0");

    SetPortDevice("COM1", gone, PortDeviceOrigin::Settings);
    std::string text = adviceOnOpening("COM1", tree.roots());
    EXPECT_EQ(firstLine(text), "COM1 = " + gone + ": デバイスがありません (" + std::strerror(ENOENT) + ")");
    EXPECT_TRUE(contains(text, "アダプタが抜かれたか")) << text;
    EXPECT_TRUE(contains(text, "いま接続されているシリアルデバイス: " + there)) << text;
    EXPECT_FALSE(contains(text, "brltty")) << text;
    EXPECT_TRUE(contains(text, "設定ファイル " + kSettings.string() + " の \"COM1=sz:\" の行")) << text;

    SetPortDevice("COM1", gone, PortDeviceOrigin::CommandLine);
    EXPECT_EQ(PortDeviceOriginOf("COM1"), PortDeviceOrigin::CommandLine);
    text = adviceOnOpening("COM1", tree.roots());
    EXPECT_FALSE(contains(text, kSettings.string())) << text;
    EXPECT_FALSE(contains(text, "COM1=sz:")) << text;
    EXPECT_TRUE(contains(text, "コマンドラインの --port COM1=DEVICE")) << text;

    // brltty takes some adapters as they appear and removes their device.
    tree.addProcess(501, "brltty", {});
    EXPECT_TRUE(contains(adviceOnOpening("COM1", tree.roots()), "sudo apt remove brltty"));

    ResetPortDevices();
    EXPECT_EQ(PortDeviceOriginOf("COM1"), PortDeviceOrigin::Shipped);

    // A device path given as the port name is in no mapping to change.
    text = adviceOnOpening(gone, tree.roots());
    EXPECT_TRUE(contains(text, "アダプタが抜かれたか")) << text;
    EXPECT_FALSE(contains(text, "=sz:") || contains(text, "--port")) << text;
}

// Another program holds the line, by a port of its own (the lock) or by
// exclusive mode alone: the advice names it by command name and process
// number, and says nothing about the settings file.
TEST(PortOpenAdvice, BusyPortNamesTheProgramHoldingIt) {
    struct Case {
        const char* how;
        std::function<bool(const std::string&)> take;
    };
    const Case cases[] = {
        {"a port of its own", holdWithAPort},
        {"exclusive mode only",
         [](const std::string& device) {
             const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
             return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
         }},
    };
    const std::string ownName = ownProgramName();
    for (const Case& c : cases) {
        PtyPair pty;
        test::ChildHolding holder([&] {
            ::close(pty.master()); // another program: not the line's far end
            return c.take(pty.slavePath());
        });
        ASSERT_TRUE(holder.holding()) << c.how;
        const std::string text = adviceOnOpening(pty.slavePath());
        EXPECT_TRUE(contains(firstLine(text), "他のプログラムが使用中です")) << c.how << ": " << text;
        EXPECT_TRUE(
            contains(afterFirstLine(text), ownName + " (プロセス " + std::to_string(holder.pid()) + ")"))
            << c.how << ": " << text;
        EXPECT_FALSE(contains(text, kSettings.string())) << c.how << ": " << text;
    }
}

// An ordinary user meets exclusive mode (EBUSY) before any lock, and cannot
// see the open files of the holder (another user's program); the lock table
// still names it.
TEST(PortOpenAdvice, AnOrdinaryUserIsToldWhichProgramHoldsTheBusyPort) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "holding the port as another user and dropping to nobody needs root";
    PtyPair pty;
    ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0666), 0);
    test::ChildHolding holder([&] { return holdWithAPort(pty.slavePath()); });
    ASSERT_TRUE(holder.holding());
    const std::string text = test::runInChild([&] {
        return test::dropPrivileges() ? adviceOnOpening(pty.slavePath()) : std::string("no privilege drop");
    });
    EXPECT_EQ(firstLine(text), pty.slavePath() + " = " + pty.slavePath() + ": 他のプログラムが使用中です (" +
                                   std::strerror(EBUSY) + ")");
    EXPECT_TRUE(
        contains(afterFirstLine(text), ownProgramName() + " (プロセス " + std::to_string(holder.pid()) + ")"))
        << text;
}

// ModemManager and brltty take USB adapters the moment they appear; when
// one of them holds the port, or may hold it unseen (running as root, whose
// open files an ordinary user cannot see), the advice says what to do.
TEST(PortOpenAdvice, BusyPortSaysWhenModemManagerOrBrlttyTakesAdapters) {
    struct Case {
        const char* program;
        bool holdsIt; // else it runs, and the holder cannot be seen
        const char* expectedPart;
    };
    const Case cases[] = {
        {"ModemManager", true, "ModemManager (プロセス 812)"},
        {"ModemManager", true, "ID_MM_DEVICE_IGNORE"},
        {"ModemManager", false, "sudo systemctl stop ModemManager"},
        {"brltty", true, "brltty がこのデバイスを点字ディスプレイとして使っています"},
        {"brltty", false, "sudo apt remove brltty"},
        {"minicom", true, "minicom (プロセス 812)"},
    };
    for (const Case& c : cases) {
        FakeSystemTree tree;
        const std::string device = tree.addUsbSerial({});
        tree.addProcess(812, c.program,
                        c.holdsIt ? std::vector<std::string>{device} : std::vector<std::string>{});
        const std::string text = portOpenAdvice(
            "COM1", CommOpenException(device, PortOpenFailure::Busy, "Device or resource busy", "open"),
            kSettings, tree.roots());
        EXPECT_TRUE(contains(text, c.expectedPart)) << c.program << ": " << text;
        EXPECT_EQ(contains(text, "sudo fuser -v " + device), !c.holdsIt) << text;
    }
    FakeSystemTree quiet;
    const std::string device = quiet.addUsbSerial({});
    const std::string text = portOpenAdvice(
        "COM1", CommOpenException(device, PortOpenFailure::Busy, "Device or resource busy", "open"),
        kSettings, quiet.roots());
    EXPECT_FALSE(contains(text, "ModemManager") || contains(text, "brltty")) << text;
}

TEST(PortOpenAdvice, JoiningTheGroupIsAdvisedOnlyWhereTheGroupMayReadAndWrite) {
    constexpr gid_t kDialout = 20;
    constexpr gid_t kOther = 1000;
    struct Case {
        mode_t mode;
        gid_t group;
        std::vector<gid_t> userGroups;
        PermissionRemedy remedy;
    };
    const Case cases[] = {
        {0660, kDialout, {kOther}, PermissionRemedy::JoinGroup},
        {0670, kDialout, {}, PermissionRemedy::JoinGroup},
        {0600, kDialout, {kOther}, PermissionRemedy::GroupMayNotUseIt},
        {0620, kDialout, {kOther}, PermissionRemedy::GroupMayNotUseIt},
        {0640, kDialout, {kOther}, PermissionRemedy::GroupMayNotUseIt},
        {0660, 0, {kOther}, PermissionRemedy::RootOnly},
        {0600, 0, {kOther}, PermissionRemedy::RootOnly},
        {0660, kDialout, {kOther, kDialout}, PermissionRemedy::BitsAllowIt},
        {0666, 0, {kOther}, PermissionRemedy::BitsAllowIt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choosePermissionRemedy(c.mode, c.group, c.userGroups), c.remedy)
            << std::oct << c.mode << std::dec << " group " << c.group;
}

// The same decision on a real device, opened by an unprivileged user in a
// child: the advice joins the group, or tells how to change the device's
// permissions with a udev rule.
TEST(PortOpenAdvice, PermissionDeniedToAnUnprivilegedUserAdvisesWhatHelps) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing the device to another group and dropping to nobody needs root";
    const group* dialout = ::getgrnam("dialout");
    if (!dialout)
        GTEST_SKIP() << "no group dialout on this system";
    struct Case {
        gid_t gid;
        mode_t mode;
        bool joinAdvised;
    };
    const Case cases[] = {
        {dialout->gr_gid, 0660, true},
        {dialout->gr_gid, 0600, false},
        {0, 0660, false},
    };
    for (const Case& c : cases) {
        PtyPair pty;
        ASSERT_EQ(::chown(pty.slavePath().c_str(), 0, c.gid), 0);
        ASSERT_EQ(::chmod(pty.slavePath().c_str(), c.mode), 0);
        const std::string text = test::runInChild([&] {
            return test::dropPrivileges() ? adviceOnOpening(pty.slavePath())
                                          : std::string("no privilege drop");
        });
        const std::string where = std::to_string(c.gid) + " " + std::to_string(c.mode) + ": " + text;
        EXPECT_TRUE(contains(firstLine(text), "デバイスを使う権限がありません")) << where;
        const std::string advice = afterFirstLine(text);
        if (c.joinAdvised) {
            EXPECT_TRUE(contains(advice, "sudo adduser $USER dialout")) << where;
            EXPECT_FALSE(contains(advice, "udev")) << where;
        } else {
            EXPECT_TRUE(contains(advice, "/etc/udev/rules.d/")) << where;
            EXPECT_TRUE(contains(advice, "MODE=\"0660\"")) << where;
        }
    }
}

} // namespace
} // namespace pf
