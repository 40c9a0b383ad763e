// ExecuteCommand against a scripted shell: each final reply code with its
// log lines, list and exception; transfer callbacks; the recovery after a
// failed transfer; the silence rule in virtual time.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/execute_command.h"
#include "ferrymate/link/quiet_line.h"
#include "ferrymate/link/reply_reader.h"
#include "ferrymate/link/starting_process.h"

#include "tests/support/log_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/pump_script.h"
#include "tests/support/raised_by.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/virtual_link_clock.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <functional>
#include <type_traits>
#include <typeindex>

namespace pf {
namespace {

using namespace std::chrono_literals;
using test::black;
using test::blue;
using test::LogLine;
using test::PtyPair;
using test::raisedBy;
using test::red;

// A StartingProcess that only counts how often ExecuteCommand runs it.
struct CountingStart final : StartingProcess {
    void Execute() override { ++calls; }
    int calls = 0;
};

// A StartingProcess whose Execute throws a default-constructed Error, as a transfer that fails
// with that exception.
template <typename Error> struct FailingStart final : StartingProcess {
    void Execute() override { throw Error(); }
};

// A reply script, the list expected from it, the log expected after the command's own red line,
// and the exception type expected (typeid(void) where none is).
struct ReplyCase {
    const char* reply;
    std::vector<std::string> list;
    std::vector<LogLine> logAfterCommand;
    std::type_index raised;
};

// A final code ends the reply, and each line up to it goes to the list and to the log in blue.
// 200, 501 and 426 end quietly, while 504 and 451 raise their exceptions. 450 and 452 raise theirs
// and also log "(CANCELED)" and "(ABORTED)" just before the code line. The last case shows that
// only a line that is exactly "200 OK" is final; "200 OK extra" and " 200 OK" are ordinary lines.
TEST(ExecuteCommand, FinalRepliesGiveTheirListLogAndException) {
    const ReplyCase cases[] = {
        {"200 OK\r\n", {"200 OK"}, {blue("200 OK")}, typeid(void)},
        {"abc\r\n200 OK\r\n", {"abc", "200 OK"}, {blue("abc"), blue("200 OK")}, typeid(void)},
        {"125 STARTING\n200 OK\n",
         {"125 STARTING", "200 OK"},
         {blue("125 STARTING"), blue("200 OK")},
         typeid(void)},
        {"501 SYNTAX ERR\r\n", {"501 SYNTAX ERR"}, {blue("501 SYNTAX ERR")}, typeid(void)},
        {"426 TRANSFER ABORTED\r\n", {"426 TRANSFER ABORTED"}, {blue("426 TRANSFER ABORTED")}, typeid(void)},
        {"504 NOT IMPLEMENTED\r\n",
         {"504 NOT IMPLEMENTED"},
         {blue("504 NOT IMPLEMENTED")},
         typeid(CmdNotImplementedException)},
        {"451 LOCAL ERR\r\n", {"451 LOCAL ERR"}, {blue("451 LOCAL ERR")}, typeid(CmdLocalErrorException)},
        {"x\n450 NOT AVAILABLE\r\n",
         {"x", "450 NOT AVAILABLE"},
         {blue("x"), black("(CANCELED)"), black("(ABORTED)"), blue("450 NOT AVAILABLE")},
         typeid(CmdNotAvailableException)},
        {"452 FS FULL\r\n",
         {"452 FS FULL"},
         {black("(CANCELED)"), black("(ABORTED)"), blue("452 FS FULL")},
         typeid(CmdFileSystemException)},
        {"200 OK extra\n 200 OK\n200 OK\n",
         {"200 OK extra", " 200 OK", "200 OK"},
         {blue("200 OK extra"), blue(" 200 OK"), blue("200 OK")},
         typeid(void)},
    };
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // Log and peer are new for each case but the port is shared, so input left over by one case
    // would disturb the next.
    for (const ReplyCase& c : cases) {
        test::LogRecorder log;
        test::ScriptedPeer peer(pty.master(), {c.reply});
        ReplyList list;
        EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "cmd", &list); }), c.raised) << c.reply;
        // The log always opens with the command in red, without its CR.
        std::vector<LogLine> expected{red("cmd")};
        expected.insert(expected.end(), c.logAfterCommand.begin(), c.logAfterCommand.end());
        EXPECT_EQ(log.lines, expected) << c.reply;
        EXPECT_EQ(list, c.list) << c.reply;
        EXPECT_EQ(peer.finish(), std::vector<std::string>{"cmd\r"});
    }
}

// The tree the window's handlers catch by.
static_assert(std::is_base_of_v<CmdException, CmdNotAvailableException>);
static_assert(std::is_base_of_v<CmdException, CmdArgumentException>);
// An XModem time-out is caught as a time-out and not as an XModem error. A CAN received from the
// peer counts as an XModem error.
static_assert(std::is_base_of_v<CommTimeoutException, CommXModemTimeout>);
static_assert(!std::is_base_of_v<CommXModemException, CommXModemTimeout>);
static_assert(std::is_base_of_v<CommXModemException, XCANReceived>);
static_assert(std::is_base_of_v<CommException, CommOpenException>);
static_assert(std::is_base_of_v<CommException, CommAbortException>);

// The four Cmd exceptions carry the reply line itself as their message. Both time-out types share
// one text.
TEST(ExecuteCommand, ErrorMessagesAreTheReplyLines) {
    EXPECT_STREQ(CmdNotImplementedException().what(), "504 NOT IMPLEMENTED");
    EXPECT_STREQ(CmdNotAvailableException().what(), "450 NOT AVAILABLE");
    EXPECT_STREQ(CmdLocalErrorException().what(), "451 LOCAL ERR");
    EXPECT_STREQ(CmdFileSystemException().what(), "452 FS FULL");
    EXPECT_STREQ(CommTimeoutException().what(), "Time out error!");
    EXPECT_STREQ(CommXModemTimeout().what(), "Time out error!");
    EXPECT_STREQ(CommAbortException().what(), "通信がキャンセルされました");
    EXPECT_STREQ(XUserBreak().what(), "ユーザーによる中断");
    EXPECT_STREQ(XFileOpenError().what(), "ファイルオープンに失敗しました");
    EXPECT_STREQ(XRetryOver().what(), "リトライしましたがダメでした");
    EXPECT_STREQ(XCANReceived().what(), "CANを受信しました");
}

// One reply holds two "125 STARTING" lines and a "350 FURTHER INFO" line, and the callback runs
// three times. So 125 and 350 both count as announcements. A 125 in a command given no
// StartingProcess is then just listed like any other line.
TEST(ExecuteCommand, EveryAnnouncementRunsTheCallbackAndNoneRunsWithoutOne) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    CountingStart start;
    {
        test::ScriptedPeer peer(pty.master(),
                                {"125 STARTING\r\n350 FURTHER INFO\r\n125 STARTING\r\n200 OK\r\n"});
        ExecuteCommand(port, "get \"/rom0/a\"", nullptr, &start);
    }
    EXPECT_EQ(start.calls, 3);
    test::LogRecorder log;
    ReplyList list;
    test::ScriptedPeer peer(pty.master(), {"125 STARTING\r\n200 OK\r\n"});
    ExecuteCommand(port, "ls -l /rom0", &list);
    EXPECT_EQ(list, (ReplyList{"125 STARTING", "200 OK"}));
}

TEST(ExecuteCommand, StaleInputIsPurgedAndTheFileEngineCancelCleared) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::writeAll(pty.master(), "504 NOT IMPLEMENTED\r\n");
    pollfd entry{pty.slave(), POLLIN, 0};
    ASSERT_EQ(::poll(&entry, 1, 2000), 1);
    DM.FileXModem.RequestCancel();
    test::ScriptedPeer peer(pty.master(), {"200 OK\r\n"});
    ReplyList list;
    ExecuteCommand(port, "df", &list);
    EXPECT_EQ(list, ReplyList{"200 OK"});
    EXPECT_FALSE(DM.FileXModem.CancelRequested());
}

struct RecoveryCase {
    const char* name;
    std::string rest; // what the shell sends after "125 STARTING"
    std::type_index raised;
    std::vector<LogLine> logTail;
};

// Every case starts with "125 STARTING" and a callback that throws XUserBreak. The break is passed
// on only when the shell ends with 426. After 200 OK it is dropped and the command succeeds. After
// 450 or 504 the reply's own exception takes its place. Leftover block bytes, NAKs, CANs or a CR
// ahead of the final line must not keep it from being found.
TEST(ExecuteCommand, FailedTransferIsReportedOnlyWhenTheShellSaysAborted) {
    const RecoveryCase cases[] = {
        {"426 passes the break on",
         "noise\r\n\x18\x18"
         "426 TRANSFER ABORTED\r\n",
         typeid(XUserBreak),
         {black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")}},
        {"the rest of a block that was on its way runs into the final line",
         std::string("\x01\x04\xFB", 3) + std::string(60, '\x33') +
             "\x18\x18"
             "426 TRANSFER ABORTED\r\n",
         typeid(XUserBreak),
         {black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")}},
        {"a CR inside a block that was on its way does not hide the final line",
         std::string("\x01\x05\xFA", 3) + "ab\rcd" + std::string(60, '\x33') +
             "\x18\x18"
             "426 TRANSFER ABORTED\r\n",
         typeid(XUserBreak),
         {black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")}},
        {"200 OK drops it", "noise\r\n200 OK\r\n", typeid(void), {blue("200 OK")}},
        {"450 after it is handled as 450",
         "450 NOT AVAILABLE\r\n",
         typeid(CmdNotAvailableException),
         {black("(CANCELED)"), black("(ABORTED)"), blue("450 NOT AVAILABLE")}},
        {"504 after it is handled as 504",
         "504 NOT IMPLEMENTED\r\n",
         typeid(CmdNotImplementedException),
         {blue("504 NOT IMPLEMENTED")}},
        {"the peer's NAKs ahead of 426 do not hide it",
         "\x15\x15\x15\x15"
         "426 TRANSFER ABORTED\r\n",
         typeid(XUserBreak),
         {black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")}},
        {"a block cut short by the cancel runs into 426",
         "\x01\x03\xFCsome data\x06\x15"
         "426 TRANSFER ABORTED\r\n",
         typeid(XUserBreak),
         {black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")}},
    };
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    for (const RecoveryCase& c : cases) {
        test::LogRecorder log;
        test::ScriptedPeer peer(pty.master(), {"125 STARTING\r\n" + c.rest});
        FailingStart<XUserBreak> start;
        EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "put /rom0", nullptr, &start); }), c.raised) << c.name;
        // Whatever follows, the log begins with the red command and the blue announcement.
        std::vector<LogLine> expected{red("put /rom0"), blue("125 STARTING")};
        expected.insert(expected.end(), c.logTail.begin(), c.logTail.end());
        EXPECT_EQ(log.lines, expected) << c.name;
    }
}

TEST(ExecuteCommand, EachXModemErrorIsRecoveredAndPassedOn) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    // Each run gets its own peer, which ends when the lambda returns, so the three runs do not
    // share input.
    const auto run = [&](StartingProcess& start) {
        test::ScriptedPeer peer(pty.master(), {"125 STARTING\r\n426 TRANSFER ABORTED\r\n"});
        return raisedBy([&] { ExecuteCommand(port, "get \"/ram0/x\"", nullptr, &start); });
    };
    FailingStart<XFileOpenError> open;
    FailingStart<XRetryOver> retry;
    FailingStart<XCANReceived> can;
    // Each failure type thrown by the callback leaves ExecuteCommand unchanged once the shell has
    // sent 426.
    EXPECT_EQ(run(open), typeid(XFileOpenError));
    EXPECT_EQ(run(retry), typeid(XRetryOver));
    EXPECT_EQ(run(can), typeid(XCANReceived));
}

// After a successful transfer, the ACK and NAK bytes in front of "200 OK" must not end up in that
// line. Otherwise it would no longer read as final and would not appear clean in the list and log.
TEST(ExecuteCommand, ControlBytesAheadOfTheFinalLineAfterATransferDoNotHideIt) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::LogRecorder log;
    test::ScriptedPeer peer(pty.master(), {"125 STARTING\r\n\x06\x06\x15"
                                           "200 OK\r\n"});
    CountingStart start;
    ReplyList list;
    ExecuteCommand(port, "get \"/ram0/x\"", &list, &start);
    EXPECT_EQ(list, (ReplyList{"125 STARTING", "200 OK"}));
    EXPECT_EQ(log.lines,
              (std::vector<LogLine>{red("get \"/ram0/x\""), blue("125 STARTING"), blue("200 OK")}));
}

// The XModem time-out is passed on at once. The log stops after "125 STARTING", so the 426 the
// peer sends is neither read nor logged.
TEST(ExecuteCommand, XModemTimeoutReachesTheCallerWithoutDraining) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::LogRecorder log;
    test::ScriptedPeer peer(pty.master(), {"125 STARTING\r\n426 TRANSFER ABORTED\r\n"});
    FailingStart<CommXModemTimeout> start;
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "get \"/ram0/x\"", nullptr, &start); }),
              typeid(CommXModemTimeout));
    EXPECT_EQ(log.lines, (std::vector<LogLine>{red("get \"/ram0/x\""), blue("125 STARTING")}));
}

// "200 ok" in lower case is not final. ExecuteCommand keeps waiting and times out after more than
// 10 s of silence, with that line already listed and logged.
TEST(ExecuteCommandTimeout, LowerCaseOkIsNotFinalAndTheCommandTimesOut) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    test::LogRecorder log;
    clock.schedule(1ms, pty.master(), "200 ok\r\n");
    ReplyList list;
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "df", &list); }), typeid(CommTimeoutException));
    EXPECT_EQ(list, ReplyList{"200 ok"});
    EXPECT_EQ(log.lines, (std::vector<LogLine>{red("df"), blue("200 ok")}));
    EXPECT_GT(clock.elapsed(), 10s);
}

// The callback fails and the peer sends nothing more, so ExecuteCommand waits for a final line
// that never comes. The abort requested on the 50th pump ends that wait, and CommAbortException
// takes the place of the XUserBreak.
TEST(ExecuteCommandTimeout, AbortWhileDrainingReplacesTheTransferError) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::ScriptedPeer peer(pty.master(), {"125 STARTING\r\n"});
    FailingStart<XUserBreak> start;
    int pumps = 0;
    test::PumpScript pump([&] {
        if (++pumps == 50)
            port.RequestAbort();
    });
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "put /rom0", nullptr, &start); }),
              typeid(CommAbortException));
}

// The "200 OK" for stty arrives at 11 s, after that command has timed out, and leaves a reply
// pending. The put therefore first waits for the line to stay quiet for kSettleQuiet, which
// swallows the late "200 OK". Only then is the put sent, and it takes the 450 at 17 s as its own
// answer.
TEST(ExecuteCommandTimeout, LateFinalLineOfATimedOutCommandIsNotTheNextOnesAnswer) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    // The cartridge answers "stty -echo" 11 s late, and the put after it with 450.
    clock.schedule(11s, pty.master(), "200 OK\r\n");
    clock.schedule(17s, pty.master(), "450 NOT AVAILABLE\r\n");
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "stty -echo"); }), typeid(CommTimeoutException));
    EXPECT_TRUE(port.ReplyPending());
    CountingStart start;
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "put /ram0", nullptr, &start); }),
              typeid(CmdNotAvailableException));
    EXPECT_FALSE(port.ReplyPending());
    EXPECT_EQ(test::readQuiet(pty.master()), "stty -echo\rput /ram0\r");
    EXPECT_GE(clock.elapsed(), 11s + kSettleQuiet) << "the put waited for the line to fall quiet";
}

TEST(ExecuteCommandTimeout, LineThatWillNotFallQuietNeedsAReconnectUntilItDoes) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    // Junk arrives every second from 11 s to 60 s, so after the first df times out the line never
    // falls quiet. The second df gives up with CommOutOfStepException, sending and logging nothing
    // and leaving the reply pending. The third df comes after the junk has stopped: the line
    // settles, df is sent and it gets the "200 OK" at 67 s. So only the first and third df reach
    // the wire.
    for (int s = 11; s <= 60; ++s)
        clock.schedule(std::chrono::seconds(s), pty.master(), "junk\x15\x00");
    clock.schedule(67s, pty.master(), "200 OK\r\n");
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "df"); }), typeid(CommTimeoutException));
    test::LogRecorder log;
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "df"); }), typeid(CommOutOfStepException));
    EXPECT_TRUE(log.lines.empty()) << "nothing was sent";
    EXPECT_TRUE(port.ReplyPending());
    ReplyList list;
    ExecuteCommand(port, "df", &list); // the junk has stopped: back in step
    EXPECT_EQ(list, ReplyList{"200 OK"});
    EXPECT_EQ(test::readQuiet(pty.master()), "df\rdf\r");
    EXPECT_STREQ(CommOutOfStepException().what(),
                 "Pocketforgeからの送信が止まらないため、通信を元に戻せません。接続し直してください。");
}

TEST(ExecuteCommandTimeout, FileCancelEndsEveryWait) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    // Four cancels at 0.5, 1, 2 and 8 s of virtual time, one for each of the four waits below.
    // Each ends the wait running at that moment.
    std::vector<std::chrono::milliseconds> cancels{500ms, 1000ms, 2000ms, 8000ms};
    test::PumpScript pump([&] {
        if (!cancels.empty() && clock.elapsed() >= cancels.front()) {
            cancels.erase(cancels.begin());
            DM.FileXModem.RequestCancel();
        }
    });
    // Waiting for a transfer to be announced: a break the cartridge is told
    // of; then, waiting for the rest of the reply, a second Cancel gives up.
    CountingStart start;
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "get \"/rom0/a\"", nullptr, &start); }),
              typeid(CommAbortException));
    // The first cancel, during the wait for the announcement, sends two CAN bytes after the
    // command line. The second cancel, during the wait for the rest of the reply, raises the
    // abort.
    EXPECT_EQ(test::readQuiet(pty.master()), "get \"/rom0/a\"\r\x18\x18");
    EXPECT_EQ(start.calls, 0);
    // Waiting for the line to settle (nothing is sent), then in a command
    // without a transfer.
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "df"); }), typeid(CommAbortException));
    EXPECT_EQ(test::readQuiet(pty.master()), "");
    EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "df"); }), typeid(CommAbortException));
    EXPECT_EQ(test::readQuiet(pty.master()), "df\r");
    // Every cancel was used, the last request was cleared, and the whole sequence stayed under 10
    // s.
    EXPECT_TRUE(cancels.empty());
    EXPECT_FALSE(DM.FileXModem.CancelRequested());
    EXPECT_LT(clock.elapsed(), 10s) << "no wait ran into its time-out";
}

// Two floods: one line more than kReplyLineLimit, and one byte more than kReplyByteLimit before
// the line's end. Either must raise CommProtocolException before the "200 OK" that follows, with
// the list never longer than kReplyLineLimit.
TEST(ExecuteCommand, ReplyIsBoundedInLinesAndBytes) {
    const std::string floods[] = {
        [] {
            std::string lines;
            for (std::size_t i = 0; i <= kReplyLineLimit; ++i)
                lines += "x\n";
            return lines;
        }(),
        std::string(kReplyByteLimit + 1, 'y'),
    };
    for (const std::string& flood : floods) {
        // Each flood gets a new pty and port, so bytes left from the first cannot reach the
        // second.
        PtyPair pty;
        TCommPort port({38400, pty.slavePath()});
        test::ScriptedPeer peer(pty.master(), {flood + "200 OK\r\n"});
        ReplyList list;
        EXPECT_EQ(raisedBy([&] { ExecuteCommand(port, "ls -l /rom0", &list); }),
                  typeid(CommProtocolException));
        EXPECT_LE(list.size(), kReplyLineLimit);
        test::readQuiet(pty.slave()); // takes the rest, so that the peer's writes end
        peer.finish();
    }
}

} // namespace
} // namespace pf
