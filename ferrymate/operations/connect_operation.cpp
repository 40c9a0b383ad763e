/*
 * Connects to and disconnects from the cartridge. ConnectToCartridge opens the port outside any
 * command frame, so an open failure gets its own message with advice. It then runs the settle,
 * echo-off and greeting commands inside a CommandFrame, and any failure there closes the port
 * again through Disconnect. Only after the frame has ended does it refresh the remote pane and
 * install the idle hook, which marks the connection complete.
 */
#include "ferrymate/operations/connect_operation.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/port_open_advice.h"
#include "ferrymate/link/quiet_line.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/prompt_interface.h"

#include <array>

namespace pf {
namespace {

using namespace messages;

// Rows for the greeting commands. A reply-code failure names no message or markers of its own, a
// timeout shows kTimeout, an abort shows kConnectAborted with two markers, and any other exception
// logs the aborted marker.
const std::array kConnectRows{
    FailureRow{FailureKind::Cmd, {}, {}},
    FailureRow{FailureKind::CommTimeout, kTimeout, {}},
    FailureRow{FailureKind::CommAbort, kConnectAborted, {kCanceledMarker, kAbortedMarker}},
    FailureRow{FailureKind::Any, {}, {kAbortedMarker}},
};

// Opens the port; false (told to the user) when it cannot be opened.
bool openPort(Connection& connection, const CommPortSettings& settings, OperationHost& host,
              const std::filesystem::path& settingsFile) {
    try {
        connection.open(settings);
        return true;
    } catch (const CommOpenException& error) {
        // The failure is noted with the host before the message is shown, the same order
        // CommandFrame::fail uses.
        host.noteFailure(std::current_exception());
        host.prompt().message(std::string(kPortOpenFailed) + "\n\n" +
                              portOpenAdvice(settings.portName, error, settingsFile));
        return false;
    }
}

} // namespace

const FailureTable kConnectFailures = kConnectRows;

bool ConnectToCartridge(Connection& connection, const CommPortSettings& settings, OperationHost& host,
                        const std::filesystem::path& settingsFile, ReplyList* greeting, FirstListing first) {
    // Connecting again is refused with a message, and the open port is left as it is.
    if (connection.connected()) {
        host.prompt().message(kAlreadyConnected);
        return false;
    }
    if (!openPort(connection, settings, host, settingsFile))
        return false;
    bool greeted = false;
    {
        // The braces end the frame, and with it the window's disabled state and afterCommand,
        // before the port is closed or the pane refreshed below.
        CommandFrame frame(host, connection, kConnectFailures);
        // On a failure the port closes between the failure's message and its log markers, so
        // "(DISCONNECTED)" comes first in the log.
        frame.beforeFailureMarkers([&] { Disconnect(connection, host); });
        // A frame that is not ready also leaves greeted false and reaches the Disconnect below.
        greeted = frame.ready() && frame.run([&] {
            SettleOpenedLine(frame.port());
            CmdSttyEchoOff(frame.port());
            CmdHelo(frame.port(), greeting);
        });
    }
    if (!greeted) {
        // When beforeFailureMarkers already closed the port, close() returns false here and the
        // host is not told a second time.
        Disconnect(connection, host);
        return false;
    }
    if (first == FirstListing::RemotePane)
        host.refreshPane(Pane::Remote);
    if (!connection.connected()) // the device vanished during the listing, which ended the connection
        return false;
    // The idle hook goes on last, only once the greeting and listing have both left the connection
    // open.
    connection.installIdle();
    return true;
}

bool Disconnect(Connection& connection, OperationHost& host) {
    if (!connection.close())
        return false;
    host.connectionClosed();
    return true;
}

} // namespace pf
