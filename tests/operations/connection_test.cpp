// The connection's slot: opened and closed by the program, or held for one
// command by the operating-system transfer.

#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/connect_operation.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "tests/support/scripted_host.h"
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

// A greeting cancelled by the user ends disconnected, in the order the
// window's log shows it: the message, then the connection closed (where the
// window writes "(DISCONNECTED)"), then the failure's markers; the host
// hears once that the command ended.
TEST(ConnectToCartridge, ACancelledGreetingClosesTheConnectionBeforeItsMarkers) {
    cartsim::PtyEndpoint line;
    Connection connection;
    test::ScriptedHost host;
    host.designateAction = [&] { connection.requestAbort(); }; // Cancel, as the frame starts
    EXPECT_FALSE(ConnectToCartridge(connection, onDevice(line.slavePath()), host, "/home/u/settings"));
    EXPECT_FALSE(connection.connected());
    EXPECT_EQ(host.scriptedPrompt.messages, std::vector<std::string>{std::string(messages::kConnectAborted)});
    EXPECT_EQ(host.markers(), (std::vector<std::string>{"(CANCELED)", "(ABORTED)"}));
    ASSERT_EQ(host.closedAtLogLine.size(), 1u);
    EXPECT_EQ(host.closedAtLogLine[0], host.log.size() - 2) << "closed before the markers";
    EXPECT_EQ(host.commandsEnded, 1);
    EXPECT_TRUE(host.windowEnabled);

    // Disconnecting with nothing open tells nobody.
    EXPECT_FALSE(Disconnect(connection, host));
    EXPECT_EQ(host.closedAtLogLine.size(), 1u);
}

} // namespace
} // namespace pf
