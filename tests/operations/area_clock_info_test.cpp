// Tidying and clearing an area, the clock and the cartridge information
// through the operations: against the cartridge simulator, and against a
// scripted shell for replies the simulator never gives.

#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/clock_operation.h"
#include "ferrymate/operations/defrag_operation.h"
#include "ferrymate/operations/delete_operation.h"
#include "ferrymate/operations/info_operation.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/newfs_operation.h"
#include "ferrymate/operations/rename_operation.h"
#include "ferrymate/operations/setinfo_operation.h"
#include "ferrymate/operations/switch_area_operation.h"
#include "tests/operations/operations_rig.h"
#include "tests/support/pty_pair.h"
#include "tests/support/scripted_cartridge_dialogs.h"
#include "tests/support/scripted_peer.h"

#include <gtest/gtest.h>

#include <functional>

namespace pf {
namespace {

using namespace messages;
using cartsim::CartEntry;
using cartsim::SimulatorConfig;
using test::expectFrameUndone;
using test::hurriedWhenSilent;
using test::redLines;
using test::silentBefore;
using test::trailingMarkers;
using Strings = std::vector<std::string>;

// A connection to a scripted shell that answers each command line with the
// next reply of its script.
class ScriptedShell {
  public:
    // m_line is declared before m_peer and is therefore built first. If the two members were
    // swapped, the peer would be handed the master of a line that does not exist yet.
    explicit ScriptedShell(std::vector<std::string> replies) : m_peer(m_line.master(), std::move(replies)) {}

    Connection& connection() { return m_line.connection(); }
    // The command lines read, CR included, once the script has ended.
    const Strings& commands() { return m_peer.finish(); }

  private:
    test::PtyConnection m_line;
    test::ScriptedPeer m_peer;
};

// --- Preconditions ------------------------------------------------------------

TEST(CartridgeCommands, CheckTheSelectionFirstThenTheConnection) {
    // A default-built Connection is not connected, and every operation below meets it that way.
    Connection disconnected;
    test::ScriptedCartridgeDialogs dialogs;
    FileInfo file;
    file.name = "x";
    std::vector<FileInfo> listing{file};
    // Each case pairs an operation with the single message it must show. The first case is both
    // unselected and disconnected and still expects kSelectFile, so the selection is checked
    // before the connection.
    const test::PreconditionCase cases[] = {
        {"delete, nothing selected, not connected",
         [&](test::ScriptedHost& host) {
             DeleteRemoteFiles({{}, "/rom0"}, disconnected, host);
         },
         kSelectFile},
        {"delete",
         [&](test::ScriptedHost& host) {
             DeleteRemoteFiles({{file}, "/rom0"}, disconnected, host);
         },
         kNotConnected},
        {"description, nothing selected",
         [&](test::ScriptedHost& host) {
             SetRemoteInfo({{}, "/rom0"}, disconnected, host, dialogs);
         },
         kSelectFile},
        {"description",
         [&](test::ScriptedHost& host) {
             SetRemoteInfo({{file}, "/rom0"}, disconnected, host, dialogs);
         },
         kNotConnected},
        {"rename",
         [&](test::ScriptedHost& host) {
             // Rename reports its outcome through the renamed flag rather than a bare bool.
             EXPECT_FALSE(RenameRemoteFile({"/rom0", "x", "y"}, listing, disconnected, host).renamed);
         },
         kNotConnected},
        {"switch area", [&](test::ScriptedHost& host) { SwitchArea(disconnected, host); }, kNotConnected},
        {"tidy", [&](test::ScriptedHost& host) { TidyArea("/rom0", disconnected, host); }, kNotConnected},
        {"clock", [&](test::ScriptedHost& host) { SetCartridgeClock({}, disconnected, host, dialogs); },
         kNotConnected},
        {"information",
         [&](test::ScriptedHost& host) { ShowCartridgeInformation(disconnected, host, dialogs); },
         kNotConnected},
    };
    // The checks that follow show that a refused operation opens no dialog and leaves the
    // listing's entry unchanged.
    test::expectRefusedUntouched(cases);
    EXPECT_EQ(listing[0].name, "x");
    EXPECT_TRUE(dialogs.descriptionsShown.empty());
    EXPECT_TRUE(dialogs.clocksShown.empty());
    EXPECT_TRUE(dialogs.informationShown.empty());
}

// --- Tidy and clear -----------------------------------------------------------

cartsim::Cartridge cartWithWorkFile() {
    // A ram0 entry is added so that the area surely holds something, which lets the final
    // emptiness check in ClearArea's test tell a clear from a refusal.
    cartsim::Cartridge cart = cartsim::test::sampleCart();
    cart.ram0().store(*CartEntry::fromBytes(cartsim::test::makeEntry("memo", "work", 100)));
    return cart;
}

TEST(TidyArea, SendsDefragWithTheBareAreaNameThenListsTheAreaAgain) {
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    EXPECT_TRUE(TidyArea("/rom0", rig.connection(), rig.host()));
    // The area is passed as "/rom0" but the command carries the bare name "rom0", without the
    // slash.
    EXPECT_EQ(redLines(rig.host()), Strings{"defrag rom0"});
    // On success the remote pane is refreshed exactly once.
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
    EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
    expectFrameUndone(rig.host());
}

TEST(ClearArea, AsksFirstAndSendsNewfsOnlyAfterYes) {
    // Both answers run through the same checks. The trace names No as the default that Enter
    // gives.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No, the default (Enter)");
        test::OperationsRig rig({}, cartWithWorkFile());
        rig.host().scriptedPrompt.answers = {yes};
        EXPECT_EQ(ClearArea("/ram0", rig.connection(), rig.host()), yes);
        EXPECT_EQ(
            rig.host().scriptedPrompt.questions,
            Strings{"/ram0を全クリアします。エリア内のファイルは全て消去されます。\r\nよろしいですか？"});
        EXPECT_EQ(rig.host().scriptedPrompt.captions, Strings{"Ferrymate"});
        // newfs goes out only after Yes. After No nothing is sent and nothing is refreshed.
        EXPECT_EQ(redLines(rig.host()), yes ? Strings{"newfs ram0"} : Strings{});
        EXPECT_EQ(rig.host().refreshes, yes ? std::vector<Pane>{Pane::Remote} : std::vector<Pane>{});
        // After Yes the window is disabled for the command and then enabled again. After No it is
        // never touched, because the question comes before any frame.
        EXPECT_EQ(rig.host().enabledChanges, (yes ? std::vector<bool>{false, true} : std::vector<bool>{}));
        // The stopped simulator's ram0 is empty exactly when Yes was answered.
        EXPECT_EQ(rig.stoppedCart().ram0().entries().empty(), yes);
    }
}

TEST(ClearArea, WhileNotConnectedAsksFirst) {
    Connection disconnected;
    test::ScriptedHost host;
    host.scriptedPrompt.answers = {true};
    // Unlike the other commands in the precondition table, clearing asks its question before it
    // looks at the connection, and only then refuses with kNotConnected.
    EXPECT_FALSE(ClearArea("/rom0", disconnected, host));
    EXPECT_EQ(host.scriptedPrompt.questions.size(), 1u);
    EXPECT_EQ(host.scriptedPrompt.messages, Strings{std::string(kNotConnected)});
    // The refusal happens before any frame, so the window is never disabled.
    EXPECT_TRUE(host.enabledChanges.empty());
}

TEST(AreaCommands, AFailureShowsItsMessageAndSkipsTheRefresh) {
    // Each row names the command before which the simulator falls silent, so that the operation
    // times out on its own command.
    const struct {
        const char* what;
        std::function<bool(test::OperationsRig&)> run;
        const char* silent;
    } cases[] = {
        {"tidy", [](test::OperationsRig& rig) { return TidyArea("/rom0", rig.connection(), rig.host()); },
         "defrag"},
        {"clear",
         [](test::OperationsRig& rig) {
             rig.host().scriptedPrompt.answers = {true};
             return ClearArea("/ram0", rig.connection(), rig.host());
         },
         "newfs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SimulatorConfig config = silentBefore(c.silent);
        test::OperationsRig rig(config, cartsim::test::sampleCart());
        // The result is held in a named local so that it lives until the end of the iteration, not
        // just the statement.
        const auto clock = hurriedWhenSilent(config);
        EXPECT_FALSE(c.run(rig));
        EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kTimeout)});
        // A timeout shows its message but logs no markers, as the failure tables below also
        // expect.
        EXPECT_TRUE(trailingMarkers(rig.host()).empty());
        EXPECT_TRUE(rig.host().refreshes.empty());
        expectFrameUndone(rig.host());
    }
    // An error reply, which the simulator never gives for these.
    ScriptedShell shell({"451 LOCAL ERR\r\n"});
    test::ScriptedHost host;
    EXPECT_FALSE(TidyArea("/ram0", shell.connection(), host));
    // The area is again sent as its bare name. The reply text is shown without its CR LF.
    EXPECT_EQ(shell.commands(), Strings{"defrag ram0\r"});
    EXPECT_EQ(host.scriptedPrompt.messages, Strings{"451 LOCAL ERR"});
    EXPECT_TRUE(host.refreshes.empty());
}

// --- Switching the area ---------------------------------------------------------

TEST(SwitchArea, ListsTheChosenAreaThroughTheRefresh) {
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    EXPECT_TRUE(SwitchArea(rig.connection(), rig.host()));
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
    // The refresh is the one frame: the switch does not hold another around it.
    EXPECT_TRUE(rig.host().enabledChanges.empty());
    EXPECT_TRUE(rig.host().windowEnabled);
}

// An error that the listing does not report itself goes on to the general
// error report, and the window is enabled again all the same.
TEST(SwitchArea, AnErrorOutsideTheListingEnablesTheWindowAgain) {
    {
        SCOPED_TRACE("the refresh passes an error on");
        test::OperationsRig rig({}, cartsim::test::sampleCart());
        // The refresh throws an error that SwitchArea does not catch. The window must still be
        // enabled afterwards.
        rig.host().refreshAction = [](Pane) { throw std::runtime_error("log"); };
        EXPECT_THROW(SwitchArea(rig.connection(), rig.host()), std::runtime_error);
        EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
        EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
        EXPECT_TRUE(rig.host().windowEnabled);
    }
    {
        SCOPED_TRACE("pointing the log, in the listing's frame");
        test::OperationsRig rig({}, cartsim::test::sampleCart());
        // Here the error comes from pointing the log inside the listing's own frame. It passes
        // through ReadCartridgeArea unreported, yet the frame is still undone.
        rig.host().designateAction = [] { throw std::runtime_error("log"); };
        RemoteFileListVector listing;
        EXPECT_THROW(ReadCartridgeArea("/rom0", listing, rig.connection(), rig.host()), std::runtime_error);
        EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
        expectFrameUndone(rig.host());
    }
}

// --- Clock --------------------------------------------------------------------

ClockRequest pcClockAt(ClockValue now) {
    // The PC clock is fixed to one value, so the difference text is the same on every run.
    return {[now] { return now; }};
}

TEST(Clock, ShowsTheCartridgeClockAndSetsThePickedOneAfterOk) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The reply to "date" writes the month and hour with a single digit. A second 200 OK is
        // queued only for the OK pass, to answer the setting command.
        Strings replies{"125 STARTING\r\n2000-8-2 7:05:09\r\n200 OK\r\n"};
        if (ok)
            replies.push_back("200 OK\r\n");
        ScriptedShell shell(replies);
        test::ScriptedHost host;
        test::ScriptedCartridgeDialogs dialogs;
        if (ok)
            dialogs.clockToSet = ClockValue{2000, 8, 22, 15, 30, 45};
        const ClockResult result =
            SetCartridgeClock(pcClockAt({2000, 8, 2, 7, 8, 21}), shell.connection(), host, dialogs);
        ASSERT_EQ(dialogs.clocksShown.size(), 1u);
        // The single-digit fields are shown with leading zeros.
        EXPECT_EQ(dialogs.clocksShown[0].dateLabel, "2000年08月02日");
        EXPECT_EQ(dialogs.clocksShown[0].timeLabel, "07:05:09");
        // PC 7:08:21 minus cartridge 7:05:09 is 192 seconds, which is 3 minutes 12 seconds behind.
        EXPECT_EQ(dialogs.clocksShown[0].difference, "PCより 3分12秒 遅れています");
        EXPECT_EQ(result.reading, (ClockValue{2000, 8, 2, 7, 5, 9}));
        EXPECT_EQ(result.set.has_value(), ok);
        // The setting command packs year, month, day, hour and minute as 200008221530, then a dot
        // and the seconds, 45.
        EXPECT_EQ(shell.commands(), (ok ? Strings{"date\r", "date 200008221530.45\r"} : Strings{"date\r"}));
        EXPECT_TRUE(host.scriptedPrompt.messages.empty());
        EXPECT_TRUE(host.refreshes.empty());
        expectFrameUndone(host);
    }
}

TEST(Clock, AgainstTheSimulatorReadsAndSetsItsClock) {
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    test::ScriptedCartridgeDialogs dialogs;
    dialogs.clockToSet = ClockValue{2000, 8, 22, 15, 30, 45};
    // An empty ClockRequest. The simulator's clock started at the PC's real time, as the comment
    // below says.
    const ClockResult result = SetCartridgeClock({}, rig.connection(), rig.host(), dialogs);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(redLines(rig.host()), (Strings{"date", "date 200008221530.45"}));
    EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
    // The simulator's clock now runs from the time set (it started at the
    // PC's, some 26 years later).
    EXPECT_LT(rig.stoppedCart().clockOffset(), -365LL * 86400);
}

// Every case fails after "date" and before the dialog. A reply that cannot be read is shown as the
// shared prefix plus a bracketed detail and is marked (ABORTED), while an error reply is shown as
// it stands with no markers, matching the CartridgeCommands table below.
TEST(Clock, AReplyThatIsNoClockFailsBeforeTheDialog) {
    const std::string failure = "カートリッジの時刻を読み取れませんでした。";
    const struct {
        const char* what;
        std::string reply;
        std::string message;
        Strings markers;
    } cases[] = {
        {"month 13",
         "125 STARTING\r\n2000-13-02 07:05:09\r\n200 OK\r\n",
         failure + "(日付が正しくありません: 2000-13-02 07:05:09)",
         {"(ABORTED)"}},
        {"too few numbers",
         "125 STARTING\r\n2000-08 07:05:09\r\n200 OK\r\n",
         failure + "(日付が正しくありません: 2000-08 07:05:09)",
         {"(ABORTED)"}},
        {"no time word",
         "125 STARTING\r\n2000-08-02\r\n200 OK\r\n",
         failure + "(時刻が正しくありません: 2000-08-02)",
         {"(ABORTED)"}},
        {"no 125 STARTING",
         "2000-08-02 07:05:09\r\n200 OK\r\n",
         failure + "(応答に \"125 STARTING\" がありません)",
         {"(ABORTED)"}},
        {"an error reply", "504 NOT IMPLEMENTED\r\n", "504 NOT IMPLEMENTED", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedShell shell({c.reply});
        test::ScriptedHost host;
        test::ScriptedCartridgeDialogs dialogs;
        dialogs.clockToSet = ClockValue{2000, 8, 22, 15, 30, 45};
        const ClockResult result = SetCartridgeClock({}, shell.connection(), host, dialogs);
        EXPECT_TRUE(result.failed);
        // Only "date" is sent. The setting command never follows, even though a time to set is
        // ready.
        EXPECT_EQ(shell.commands(), Strings{"date\r"});
        EXPECT_TRUE(dialogs.clocksShown.empty());
        EXPECT_EQ(host.scriptedPrompt.messages, Strings{c.message});
        EXPECT_EQ(trailingMarkers(host), c.markers);
        expectFrameUndone(host);
    }
}

TEST(Clock, ATimeOutShowsTheAdvice) {
    // The simulator falls silent before "date", so the read itself times out and no dialog opens.
    const SimulatorConfig config = silentBefore("date");
    test::OperationsRig rig(config, cartsim::test::sampleCart());
    const auto clock = hurriedWhenSilent(config);
    test::ScriptedCartridgeDialogs dialogs;
    EXPECT_TRUE(SetCartridgeClock({}, rig.connection(), rig.host(), dialogs).failed);
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kTimeout)});
    EXPECT_TRUE(dialogs.clocksShown.empty());
}

// --- Cartridge information ----------------------------------------------------

TEST(CartridgeInformation, TheGreetingsTextLinesGoToTheDialog) {
    // Only the lines between 125 STARTING and the "--" line reach the dialog. The "--" line and
    // 200 OK are left out.
    ScriptedShell shell({"125 STARTING\r\nVeldaOS 1.00\r\nserial 0042\r\nram0 ok\r\n--\r\n200 OK\r\n"});
    test::ScriptedHost host;
    test::ScriptedCartridgeDialogs dialogs;
    const auto shown = ShowCartridgeInformation(shell.connection(), host, dialogs);
    const Strings expected{"VeldaOS 1.00", "serial 0042", "ram0 ok"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dialogs.informationShown, std::vector<Strings>{expected});
    // The greeting is a HELO command with its argument in double quotes.
    EXPECT_EQ(shell.commands(), Strings{"HELO \"Ferrymate version 1.03 beta\"\r"});
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
    expectFrameUndone(host);
}

TEST(CartridgeInformation, FromTheSimulator) {
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    test::ScriptedCartridgeDialogs dialogs;
    const auto shown = ShowCartridgeInformation(rig.connection(), rig.host(), dialogs);
    ASSERT_TRUE(shown);
    // The simulator gives five text lines. Its last line repeats the HELO argument after a
    // greeting.
    ASSERT_EQ(shown->size(), 5u);
    EXPECT_TRUE(shown->front().starts_with("VeldaOS "));
    EXPECT_EQ(shown->back(), "Hello, Ferrymate version 1.03 beta");
}

TEST(CartridgeInformation, AGreetingWithoutStartingShowsNoDialog) {
    ScriptedShell shell({"VeldaOS 1.00\r\n--\r\n200 OK\r\n"});
    test::ScriptedHost host;
    test::ScriptedCartridgeDialogs dialogs;
    // The result is an empty optional: no lines, no dialog, and a message with the bracketed
    // detail marked (ABORTED).
    EXPECT_FALSE(ShowCartridgeInformation(shell.connection(), host, dialogs));
    EXPECT_TRUE(dialogs.informationShown.empty());
    EXPECT_EQ(host.scriptedPrompt.messages,
              Strings{"カートリッジ情報を読み取れませんでした。(応答に \"125 STARTING\" がありません)"});
    EXPECT_EQ(trailingMarkers(host), Strings{"(ABORTED)"});
    expectFrameUndone(host);
}

} // namespace
} // namespace pf
