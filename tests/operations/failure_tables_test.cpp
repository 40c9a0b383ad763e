// The failure tables of the operations, each checked once as a table: for
// every kind of failure, the message shown and the markers logged.

#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/clock_operation.h"
#include "ferrymate/operations/create_proc_exception.h"
#include "ferrymate/operations/defrag_operation.h"
#include "ferrymate/operations/delete_operation.h"
#include "ferrymate/operations/failure_table.h"
#include "ferrymate/operations/info_operation.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/newfs_operation.h"
#include "ferrymate/operations/os_transfer_operation.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/operations/rename_operation.h"
#include "ferrymate/operations/reply_format_error.h"
#include "ferrymate/operations/send_operation.h"
#include "ferrymate/operations/setinfo_operation.h"
#include "tests/support/scripted_host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace pf {
namespace {

using namespace messages;
using Markers = std::vector<std::string>;

// One row of a table check: a label for failure output, the error to apply, the single message
// expected and the markers expected in the log.
struct Expectation {
    const char* failure;
    std::exception_ptr error;
    std::string_view message; // empty: nothing is shown
    Markers markers;
};

// Each case gets a fresh host, so one row's messages and markers cannot leak into the next. The
// log is designated before the table is applied, and markers() then reads what the table wrote.
void checkTable(FailureTable table, const std::vector<Expectation>& cases) {
    for (const auto& c : cases) {
        test::ScriptedHost host;
        host.designateLog();
        applyFailureTable(table, c.error, host.prompt());
        // An empty expected message means no message at all, not one empty message.
        const Markers shown = c.message.empty() ? Markers{} : Markers{std::string(c.message)};
        EXPECT_EQ(host.scriptedPrompt.messages, shown) << c.failure;
        EXPECT_EQ(host.markers(), c.markers) << c.failure;
    }
}

// Builds an exception_ptr holding an Error made from the given arguments, without throwing and
// catching it.
template <typename Error, typename... Args> std::exception_ptr raised(Args&&... args) {
    return std::make_exception_ptr(Error(std::forward<Args>(args)...));
}

// Reading the cartridge list (its refresh, after connecting and after every
// command that changes the area; also a switch of the area) shows reply
// errors and time-outs as they are, and marks the others aborted.
TEST(FailureTables, AreaListing) {
    const Markers aborted{"(ABORTED)"};
    // For the listing, reply errors and timeouts show their text with no markers. A cancel from
    // the cartridge logs both (CANCELED) and (ABORTED), and every other failure is marked aborted.
    checkTable(kAreaListingFailures,
               {
                   {"450", raised<CmdNotAvailableException>(), "450 NOT AVAILABLE", {}},
                   {"timeout", raised<CommTimeoutException>(), kTimeout, {}},
                   {"cartridge cancel", raised<XCANReceived>(), kCanReceived, {"(CANCELED)", "(ABORTED)"}},
                   {"retries", raised<XRetryOver>(), kXModemError, aborted},
                   {"abort", raised<CommAbortException>(), "通信がキャンセルされました", aborted},
                   {"other", raised<std::runtime_error>("disk on fire"), "disk on fire", aborted},
               });
}

// Not a failure of the line: the tables reach it as "any other error".
static_assert(std::is_base_of_v<Exception, CreateProcException>);
// A line-failure row therefore cannot match CreateProcException. Send gives it a row of its own.
static_assert(!std::is_base_of_v<CommException, CreateProcException>);

TEST(FailureTables, Send) {
    const Markers aborted{"(ABORTED)"};
    // When sending, 452 shows kAreaFull instead of the reply text, and every XMODEM failure shows
    // a message with no markers. A 450 at that point, as well as 451 and 504, is marked aborted.
    checkTable(kSendFailures,
               {
                   {"452", raised<CmdFileSystemException>(), kAreaFull, {}},
                   {"timeout", raised<CommTimeoutException>(), kTimeout, {}},
                   {"XMODEM timeout", raised<CommXModemTimeout>(), kTimeout, {}},
                   {"user cancel", raised<XUserBreak>(), kUserBreak, {}},
                   {"cartridge cancel", raised<XCANReceived>(), kCanReceived, {}},
                   {"retries", raised<XRetryOver>(), kXModemError, {}},
                   {"file open", raised<XFileOpenError>(), kXModemError, {}},
                   {"second 450", raised<CmdNotAvailableException>(), "450 NOT AVAILABLE", aborted},
                   {"451", raised<CmdLocalErrorException>(), "451 LOCAL ERR", aborted},
                   {"504", raised<CmdNotImplementedException>(), "504 NOT IMPLEMENTED", aborted},
                   {"hdrgen", raised<CreateProcException>("hdrgen"), "hdrgenコマンドが実行できませんでした。",
                    aborted},
                   {"abort", raised<CommAbortException>(), "通信がキャンセルされました", aborted},
                   {"other", raised<std::runtime_error>("disk on fire"), "disk on fire", aborted},
               });
}

TEST(FailureTables, Receive) {
    const Markers aborted{"(ABORTED)"};
    // When receiving, the markers fall the other way round from the listing: a user cancel logs
    // (CANCELED) and (ABORTED), while a cancel from the cartridge logs none. Retries and file-open
    // errors are marked aborted here but not when sending.
    checkTable(kReceiveFailures,
               {
                   {"452", raised<CmdFileSystemException>(), "452 FS FULL", {}},
                   {"450", raised<CmdNotAvailableException>(), "450 NOT AVAILABLE", {}},
                   {"451", raised<CmdLocalErrorException>(), "451 LOCAL ERR", {}},
                   {"timeout", raised<CommTimeoutException>(), kTimeout, {}},
                   {"XMODEM timeout", raised<CommXModemTimeout>(), kTimeout, {}},
                   {"cartridge cancel", raised<XCANReceived>(), kCanReceived, {}},
                   {"user cancel", raised<XUserBreak>(), kUserBreak, {"(CANCELED)", "(ABORTED)"}},
                   {"retries", raised<XRetryOver>(), kXModemError, aborted},
                   {"file open", raised<XFileOpenError>(), kXModemError, aborted},
                   {"abort", raised<CommAbortException>(), "通信がキャンセルされました", aborted},
                   {"other", raised<std::runtime_error>("disk on fire"), "disk on fire", aborted},
               });
}

// Delete, change description, tidy, clear, clock and cartridge information
// catch alike.
TEST(FailureTables, CartridgeCommands) {
    const Markers aborted{"(ABORTED)"};
    // One table serves six operations. Reply errors, refused argument lines and timeouts show
    // their text plainly, while an abort, a line failure, an unreadable reply or any other error
    // is also marked (ABORTED).
    const std::vector<Expectation> cases{
        {"452", raised<CmdFileSystemException>(), "452 FS FULL", {}},
        {"450", raised<CmdNotAvailableException>(), "450 NOT AVAILABLE", {}},
        {"451", raised<CmdLocalErrorException>(), "451 LOCAL ERR", {}},
        {"504", raised<CmdNotImplementedException>(), "504 NOT IMPLEMENTED", {}},
        {"refused line", raised<CmdArgumentException>("no quotes"), "no quotes", {}},
        {"timeout", raised<CommTimeoutException>(), kTimeout, {}},
        {"XMODEM timeout", raised<CommXModemTimeout>(), kTimeout, {}},
        {"abort", raised<CommAbortException>(), "通信がキャンセルされました", aborted},
        {"line", raised<CommProtocolException>("late reply"), "late reply", aborted},
        {"unreadable reply", raised<ReplyFormatError>("no clock"), "no clock", aborted},
        {"other", raised<std::runtime_error>("disk on fire"), "disk on fire", aborted},
    };
    const struct {
        const char* operation;
        FailureTable table;
    } tables[] = {
        {"delete", kDeleteFailures}, {"change description", kSetInfoFailures},
        {"tidy", kDefragFailures},   {"clear", kNewfsFailures},
        {"clock", kClockFailures},   {"information", kInfoFailures},
    };
    // The trace names the operation, so a failing row shows which table broke.
    for (const auto& t : tables) {
        SCOPED_TRACE(t.operation);
        checkTable(t.table, cases);
    }
}

// Rename shows nothing for any failure (the log tells), except a name that
// never reached the line.
TEST(FailureTables, Rename) {
    // Only a name refused before it was sent shows a message. Every other failure shows nothing
    // and logs no markers.
    checkTable(kRenameFailures,
               {
                   {"refused name", raised<CmdArgumentException>("no quotes"), "no quotes", {}},
                   {"450", raised<CmdNotAvailableException>(), "", {}},
                   {"451", raised<CmdLocalErrorException>(), "", {}},
                   {"timeout", raised<CommTimeoutException>(), "", {}},
                   {"abort", raised<CommAbortException>(), "", {}},
                   {"other", raised<std::runtime_error>("disk on fire"), "", {}},
               });
}

TEST(FailureTables, OsTransfer) {
    // The port error's message is whatever its what() returns for this device and failure kind, so
    // the expected text is taken from the object itself.
    const CommOpenException portError("/dev/ttyUSB0", PortOpenFailure::Missing, "no such device", "open");
    const std::string portText = portError.what();
    // For the operating-system transfer no failure logs markers.
    checkTable(kOsTransferFailures,
               {
                   {"timeout", raised<CommTimeoutException>(), kTimeout, {}},
                   {"XMODEM timeout", raised<CommXModemTimeout>(), kTimeout, {}},
                   {"cartridge cancel", raised<XCANReceived>(), kCanReceived, {}},
                   {"user cancel", raised<XUserBreak>(), kUserBreak, {}},
                   {"retries", raised<XRetryOver>(), kXModemError, {}},
                   {"file open", raised<XFileOpenError>(), kXModemError, {}},
                   {"port", std::make_exception_ptr(portError), portText, {}},
                   {"other", raised<std::runtime_error>("disk on fire"), "disk on fire", {}},
               });
}

TEST(FailureTables, AFailureNoRowExpectsIsPassedOn) {
    // A table with a single row for timeouts only.
    const FailureRow onlyTimeouts[] = {{FailureKind::CommTimeout, kTimeout, {}}};
    test::ScriptedHost host;
    // An error that no row matches is thrown again unchanged, even one that is not an exception
    // class, such as this int. Nothing is shown before it is passed on.
    EXPECT_THROW(applyFailureTable(onlyTimeouts, raised<XUserBreak>(), host.prompt()), XUserBreak);
    EXPECT_THROW(applyFailureTable(onlyTimeouts, std::make_exception_ptr(7), host.prompt()), int);
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
}

} // namespace
} // namespace pf
