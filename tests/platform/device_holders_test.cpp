/*
 * Tests FindDeviceHolders on the live /proc: this process must appear, with its program name, only
 * while it holds the file open. It also tests that DescribeHolders joins holders into one line.
 */
#include "ferrymate/platform/device_holders.h"

#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace pf {
namespace {

// True when any holder carries this process's id.
bool listsMe(const std::vector<DeviceHolder>& holders) {
    return std::any_of(holders.begin(), holders.end(),
                       [](const DeviceHolder& holder) { return holder.pid == ::getpid(); });
}

// On the real /proc: this process holds a file open, then lets it go.
TEST(DeviceHolders, FindsThisProcessHoldingAFileOnlyWhileItIsOpen) {
    test::TempFolder folder;
    const std::string path = folder / "device";
    std::ofstream(path).put('x');

    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // The lookup sits between open and close, so this process must be listed; the lookup after
    // close must not list it.
    const std::vector<DeviceHolder> holders = FindDeviceHolders(path);
    ::close(descriptor);

    ASSERT_TRUE(listsMe(holders));
    // The kernel's short process name, which the listed program must equal.
    std::ifstream comm("/proc/self/comm");
    std::string program;
    std::getline(comm, program);
    const auto me = std::find_if(holders.begin(), holders.end(),
                                 [](const DeviceHolder& holder) { return holder.pid == ::getpid(); });
    EXPECT_EQ(me->program, program);
    EXPECT_FALSE(listsMe(FindDeviceHolders(path)));
}

TEST(DeviceHolders, DescribesHoldersInOneLine) {
    // An empty list describes as an empty string.
    EXPECT_EQ(DescribeHolders({}), "");
    EXPECT_EQ(DescribeHolders({{812, "ModemManager"}, {4410, "minicom"}}),
              "ModemManager (pid 812), minicom (pid 4410)");
}

} // namespace
} // namespace pf
