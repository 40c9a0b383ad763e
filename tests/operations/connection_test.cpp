// The connection's slot: opened and closed by the program, or held for one
// command by the operating-system transfer.

#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/connection.h"
#include "tools/cartsim/pty_endpoint.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

class CountingIdle final : public CommIdle {
  public:
    void Idle() override { ++calls; }
    int calls = 0;
};

CommPortSettings onDevice(const std::string& device) {
    CommPortSettings settings;
    settings.portName = device;
    return settings;
}

TEST(Connection, TheIdleHookComesWhenTheOpeningIsComplete) {
    cartsim::PtyEndpoint line;
    CountingIdle idle;
    Connection connection(&idle);
    EXPECT_FALSE(connection.close());
    connection.open(onDevice(line.slavePath()));
    EXPECT_TRUE(connection.connected());
    EXPECT_EQ(connection.settings().portName, line.slavePath());
    connection.port().ReadByte();
    EXPECT_EQ(idle.calls, 0);
    connection.installIdle();
    connection.port().ReadByte();
    EXPECT_EQ(idle.calls, 1);
    EXPECT_TRUE(connection.close());
    EXPECT_FALSE(connection.connected());
}

TEST(Connection, AHoldKeepsThePortForOneCommandOnly) {
    cartsim::PtyEndpoint line;
    CountingIdle idle;
    Connection connection(&idle);
    try {
        Connection::Hold hold(connection, onDevice(line.slavePath()));
        EXPECT_TRUE(connection.connected());
        hold.port().ReadByte();
        EXPECT_EQ(idle.calls, 1);
        throw XUserBreak();
    } catch (const XUserBreak&) {
    }
    EXPECT_FALSE(connection.connected());
    EXPECT_THROW(Connection::Hold(connection, onDevice("/nonexistent/tty")), CommOpenException);
    EXPECT_FALSE(connection.connected());
}

} // namespace
} // namespace pf
