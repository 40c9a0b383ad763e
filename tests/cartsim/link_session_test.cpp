// The simulator driven by Ferrymate's own link (ferrymate/link) over a
// pseudo-terminal: every command with its reply codes, transfers both ways,
// and what the link reports for each fault flag.

#include "tests/support/cartsim_rig.h"
#include "tests/support/pump_script.h"
#include "tests/support/virtual_link_clock.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_set.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/execute_command.h"
#include "tools/cartsim/cart_entry.h"

#include "tests/support/raised_by.h"

#include <gtest/gtest.h>

namespace cartsim::test {
namespace {

// Each test builds its own simulator and port through start(), and port() is only valid after that
// call. Members are destroyed in reverse order, so the port closes before the rig goes and the
// temporary folder is removed last.
class LinkSession : public ::testing::Test {
  protected:
    // The rig comes first because the port is opened on the device path the rig hands out; apart
    // from portName, the port settings keep their default values.
    void start(SimulatorConfig config = {}, Cartridge cart = sampleCart()) {
        m_rig = std::make_unique<Rig>(std::move(config), std::move(cart));
        pf::CommPortSettings settings;
        settings.portName = m_rig->device();
        m_port = std::make_unique<pf::TCommPort>(settings);
    }

    // Echo is switched off before HELO, so later reply lists hold no echoed command line; the
    // greeting's reply is not kept.
    void connect() {
        pf::CmdSttyEchoOff(port());
        pf::CmdHelo(port());
    }

    pf::TCommPort& port() { return *m_port; }
    // Builds a path inside the test's temporary folder, in the string form that writeFile,
    // readBytes and the link's transfer commands are given here.
    std::string pcFile(const std::string& name) const { return m_folder / name; }

    TempFolder m_folder;
    std::unique_ptr<Rig> m_rig;
    std::unique_ptr<pf::TCommPort> m_port;
};

TEST_F(LinkSession, ConnectGreetsAndListsAsFerrymateReadsIt) {
    start();
    pf::CmdSttyEchoOff(port());
    pf::ReplyList greeting;
    pf::CmdHelo(port(), &greeting);
    // With echo off the greeting starts with 125 and ends with 200, and the hello text is the
    // third line from the end.
    ASSERT_GE(greeting.size(), 4u);
    EXPECT_EQ(greeting.front(), "125 STARTING");
    EXPECT_EQ(greeting.back(), "200 OK");
    EXPECT_EQ(greeting[greeting.size() - 3], "Hello, Ferrymate version 1.03 beta");

    pf::ReplyList listing;
    pf::CmdList(port(), "/rom0", &listing);
    // Six lines: 125, one line before the entries, game at index 2, tool at index 3, then two
    // more. Names are padded to 16 columns, and the description starts at column 50.
    ASSERT_EQ(listing.size(), 6u);
    EXPECT_EQ(listing[0], "125 STARTING");
    EXPECT_EQ(listing[2].substr(0, 16), "game            ");
    EXPECT_EQ(listing[2].substr(50), "a game");
    EXPECT_EQ(listing[3].substr(50), "a tool");

    pf::ReplyList df;
    pf::CmdDf(port(), &df);
    ASSERT_EQ(df.size(), 4u);
    EXPECT_TRUE(df[1].starts_with("rom0 ")) << df[1];
    EXPECT_TRUE(df[2].starts_with("ram0 ")) << df[2];

    pf::ReplyList date;
    pf::CmdDate(port(), &date);
    ASSERT_EQ(date.size(), 3u);
    // Only the length of the date line is checked (19 characters, as in 2000-08-22 15:30:45), not
    // its value.
    EXPECT_EQ(date[1].size(), 19u) << date[1];
}

TEST_F(LinkSession, PutAndGetCarryTheEntryBothWays) {
    start();
    connect();
    // The 70000-byte entry spans many XMODEM blocks. The copy read back is compared with
    // padded(entry), because a received file ends on a whole block.
    const auto entry = makeEntry("sent", "by the link", 70000);
    writeFile(pcFile("tmp.vx"), entry);
    pf::CmdPut(port(), "/ram0", pcFile("tmp.vx"));
    pf::CmdGet(port(), "/ram0/sent", pcFile("sent.vx"));
    EXPECT_EQ(readBytes(pcFile("sent.vx")), padded(entry));
    pf::CmdGet(port(), "/rom0/game", pcFile("game.vx"));
    EXPECT_EQ(readBytes(pcFile("game.vx")), padded(makeEntry("game", "a game", 3000)));
}

// A second program tries the port again and again while the first one
// transfers (here: from inside the first one's waits). Every try is refused
// as busy, and the first session's transfers arrive whole.
TEST_F(LinkSession, RefusedSecondOpensLeaveTheSessionsTransfersWhole) {
    start();
    connect();
    int refused = 0;
    int tries = 0;
    const auto entry = makeEntry("sent", "while another tried", 8000);
    writeFile(pcFile("tmp.vx"), entry);
    {
        // PumpScript's callback runs inside the session's own waits. Only every fifth call tries a
        // second open, and a refusal is counted only when its failure is Busy. An open that
        // succeeded would close again at the end of the try block without being counted.
        pf::test::PumpScript pump([&] {
            if (++tries % 5 != 0)
                return;
            try {
                pf::TCommPort second({38400, m_rig->device()});
            } catch (const pf::CommOpenException& error) {
                refused += error.Failure() == pf::PortOpenFailure::Busy;
            }
        });
        // Each round deletes /ram0/sent, so the next round's put finds the name free again.
        for (int round = 0; round < 2; ++round) {
            pf::CmdPut(port(), "/ram0", pcFile("tmp.vx"));
            pf::CmdGet(port(), "/ram0/sent", pcFile("sent.vx"));
            EXPECT_EQ(readBytes(pcFile("sent.vx")), padded(entry)) << "round " << round;
            pf::CmdDelete(port(), "/ram0/sent");
        }
    }
    // The pump's scope has ended, so tries no longer changes. For example, 23 calls make 4
    // attempts, and all 4 must have been refused.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(refused, tries / 5) << "a second open was not refused as busy";
}

TEST_F(LinkSession, ReplyCodesReachTheLinkAsItsExceptions) {
    start({}, sampleCart(40));
    connect();
    writeFile(pcFile("game.vx"), makeEntry("game", "", 100));
    writeFile(pcFile("huge.vx"), makeEntry("huge", "", 39 * 128));
    writeFile(pcFile("plain.bin"), std::vector<std::uint8_t>(200, 'x'));

    // Each refusal code arrives as its own exception type. The same game.vx that /rom0 refuses
    // goes into /ram0.
    EXPECT_THROW(pf::CmdPut(port(), "/rom0", pcFile("game.vx")), pf::CmdNotAvailableException);
    pf::CmdPut(port(), "/ram0", pcFile("game.vx")); // the name is free there
    EXPECT_THROW(pf::CmdPut(port(), "/ram0", pcFile("huge.vx")), pf::CmdFileSystemException);
    EXPECT_THROW(pf::CmdPut(port(), "/ram0", pcFile("plain.bin")), pf::CmdLocalErrorException);
    // format is sent as a raw command line and comes back as not implemented.
    EXPECT_THROW(pf::ExecuteCommand(port(), "format"), pf::CmdNotImplementedException);
    EXPECT_THROW(pf::CmdDelete(port(), "/rom0/none"), pf::CmdNotAvailableException);
    EXPECT_THROW(pf::CmdGet(port(), "/rom0/none", pcFile("none.vx")), pf::CmdNotAvailableException);
    // A get that the cartridge refuses must leave no file on the PC.
    EXPECT_FALSE(std::filesystem::exists(pcFile("none.vx")));
    EXPECT_THROW(pf::CmdRename(port(), "/rom0/tool", "game"), pf::CmdNotAvailableException);
    EXPECT_THROW(pf::CmdRename(port(), "/rom0/tool", "a-name-too-long-x"), pf::CmdLocalErrorException);

    pf::ReplyList syntax;
    // A 501 reply is returned in the list instead of raised, and it is the list's only line.
    pf::ExecuteCommand(port(), "date 2000", &syntax); // 501 passes as success
    EXPECT_EQ(syntax, pf::ReplyList{"501 SYNTAX ERR"});

    pf::CmdDelete(port(), "/rom0/tool");
    pf::CmdRename(port(), "/rom0/game", "renamed");
    pf::CmdSetInfo(port(), "/rom0/renamed", "new words");
    pf::CmdDefrag(port(), "/rom0");
    pf::CmdNewfs(port(), "/ram0");
    pf::CmdSetDate(port(), "200008221530.45");
    pf::ReplyList listing;
    pf::CmdList(port(), "/rom0", &listing);
    // After the delete and the rename /rom0 holds one entry, so the listing has five lines instead
    // of six.
    ASSERT_EQ(listing.size(), 5u);
    EXPECT_TRUE(listing[2].starts_with("renamed ")) << listing[2];
    EXPECT_EQ(listing[2].substr(50), "new words");
    pf::ReplyList date;
    pf::CmdDate(port(), &date);
    // The date was set to 200008221530.45, which is 2000-08-22 15:30:45. The check stops at the
    // tens of minutes because the cartridge's clock keeps running.
    EXPECT_TRUE(date[1].starts_with("2000-08-22 15:3")) << date[1];
}

TEST_F(LinkSession, SilenceAfterAByteTimesOut) {
    SimulatorConfig config;
    config.faults.silentAfterByte = 5; // "stty " of the echo
    start(config);
    // While this object lives, the link's waits pass ten times faster, so the time-out comes
    // quickly.
    pf::test::VirtualLinkClock clock(10);
    EXPECT_THROW(pf::CmdSttyEchoOff(port()), pf::CommTimeoutException);
}

TEST_F(LinkSession, SilenceBeforeTheFinalLineTimesOut) {
    SimulatorConfig config;
    config.faults.silentBeforeFinal = "ls";
    start(config);
    connect();
    pf::test::VirtualLinkClock clock(10);
    pf::ReplyList listing;
    EXPECT_THROW(pf::CmdList(port(), "/rom0", &listing), pf::CommTimeoutException);
    // The list keeps the lines that arrived before the exception: five of a full listing's six.
    EXPECT_EQ(listing.size(), 5u) << "every line but the final one arrived";
}

TEST_F(LinkSession, CancelAtABlockEndsWithCanReceived) {
    SimulatorConfig config;
    config.faults.xmodem.cancelAt = 2;
    start(config);
    connect();
    // The same fault cancels both directions at block 2. Afterwards the /ram0 listing has four
    // lines and no entry.
    EXPECT_THROW(pf::CmdGet(port(), "/rom0/game", pcFile("game.vx")), pf::XCANReceived);
    writeFile(pcFile("tmp.vx"), makeEntry("new", "", 1000));
    EXPECT_THROW(pf::CmdPut(port(), "/ram0", pcFile("tmp.vx")), pf::XCANReceived);
    pf::ReplyList listing;
    pf::CmdList(port(), "/ram0", &listing);
    EXPECT_EQ(listing.size(), 4u) << "nothing was stored";
}

TEST_F(LinkSession, NaksOfOneBlockAreRetriedUpToTheLinksLimit) {
    SimulatorConfig config;
    // Block 2 is refused five times and sent again each time. The get that follows proves the
    // stored copy is whole.
    config.faults.xmodem.nak = BlockFault{2, 5};
    start(config);
    connect();
    const auto entry = makeEntry("naked", "", 1000);
    writeFile(pcFile("tmp.vx"), entry);
    pf::CmdPut(port(), "/ram0", pcFile("tmp.vx")); // five NAKs are tolerated
    pf::CmdGet(port(), "/ram0/naked", pcFile("back.vx"));
    EXPECT_EQ(readBytes(pcFile("back.vx")), padded(entry));
}

TEST_F(LinkSession, SixthNakEndsTheSendAsRetriesRunOut) {
    SimulatorConfig config;
    config.faults.xmodem.nak = BlockFault{2, 6};
    start(config);
    connect();
    writeFile(pcFile("tmp.vx"), makeEntry("naked", "", 1000));
    EXPECT_THROW(pf::CmdPut(port(), "/ram0", pcFile("tmp.vx")), pf::XRetryOver)
        << "the cartridge answered every block: no time-out";
}

TEST_F(LinkSession, CorruptBlocksAreSentAgain) {
    SimulatorConfig config;
    config.faults.xmodem.corrupt = BlockFault{1, 3};
    start(config);
    connect();
    pf::CmdGet(port(), "/rom0/game", pcFile("game.vx")); // three bad copies, the fourth is good
    EXPECT_EQ(readBytes(pcFile("game.vx")), padded(makeEntry("game", "a game", 3000)));
}

TEST_F(LinkSession, FourCorruptCopiesMakeTheLinkGiveUp) {
    SimulatorConfig config;
    // One more bad copy of block 1 than CorruptBlocksAreSentAgain recovers from.
    config.faults.xmodem.corrupt = BlockFault{1, 4};
    start(config);
    connect();
    EXPECT_THROW(pf::CmdGet(port(), "/rom0/game", pcFile("game.vx")), pf::XRetryOver)
        << "the link cancels after four bad copies; the CAN that answers it is no user's break";
    pf::ReplyList df;
    pf::CmdDf(port(), &df); // the shell answers again afterwards
    EXPECT_EQ(df.back(), "200 OK");
}

TEST_F(LinkSession, UnaskedBytesBetweenCommandsAreDiscardedOrReadAsLines) {
    SimulatorConfig config;
    // The explicit length keeps the leading NUL, which would otherwise end the string before
    // anything is copied. The bytes mix control characters with a line that looks like a reply
    // code.
    config.faults.bytesAfterReply = std::string("\0garbage\x18\r\n350 FURTHER INFO\r\n", 30);
    start(config);
    connect();
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(200ms); // the bytes arrive before the next purge
        pf::ReplyList df;
        pf::CmdDf(port(), &df);
        // Purged bytes leave df's reply as it is without the fault: four lines, starting with the
        // header.
        EXPECT_EQ(df.size(), 4u);
        EXPECT_TRUE(df[0].starts_with("Filesystem")) << df[0];
    }
    // Bytes that come after the purge are reply lines of the next command;
    // the reply still ends well and holds its data lines.
    for (int i = 0; i < 3; ++i) {
        pf::ReplyList df;
        pf::CmdDf(port(), &df);
        EXPECT_EQ(df.back(), "200 OK");
        // Stray lines may add to the reply, so only the final line is checked, along with there
        // being exactly one ram0 line.
        EXPECT_EQ(
            std::count_if(df.begin(), df.end(), [](const std::string& l) { return l.starts_with("ram0 "); }),
            1);
    }
}

TEST_F(LinkSession, CanBytesBeforeReplyLinesAreStripped) {
    SimulatorConfig config;
    config.faults.canBeforeReply = true;
    start(config);
    connect();
    pf::ReplyList listing;
    pf::CmdList(port(), "/rom0", &listing);
    // The CAN bytes in front of reply lines are removed, so the listing and a failed delete's
    // error code read as they do without the fault.
    ASSERT_EQ(listing.size(), 6u);
    EXPECT_EQ(listing[0], "125 STARTING");
    EXPECT_EQ(listing[2].substr(50), "a game");
    EXPECT_THROW(pf::CmdDelete(port(), "/rom0/none"), pf::CmdNotAvailableException);
}

TEST_F(LinkSession, CarriageReturnInALineCutsTheRestOff) {
    SimulatorConfig config;
    config.faults.crInLine = true;
    start(config);
    connect();
    pf::ReplyList listing;
    pf::CmdList(port(), "/rom0", &listing);
    ASSERT_EQ(listing.size(), 6u);
    // The CR inside a line ends that line early, yet the line count and the final 200 OK stay the
    // same.
    EXPECT_EQ(listing[0], "125 ST") << "the listing reader finds no \"125 STARTING\"";
    EXPECT_EQ(listing.back(), "200 OK");
}

TEST_F(LinkSession, EchoAfterSttyMinusEchoIsAnOrdinaryReplyLine) {
    SimulatorConfig config;
    config.faults.echoAlways = true;
    start(config);
    connect();
    pf::ReplyList df;
    pf::CmdDf(port(), &df);
    // With the echo kept, df's reply has five lines instead of four, and the first is the echoed
    // command.
    ASSERT_EQ(df.size(), 5u);
    EXPECT_EQ(df[0], "df");
}

TEST_F(LinkSession, PauseShorterThanTheLinksLimitIsWaitedOut) {
    SimulatorConfig config;
    // A one-second pause at real speed stays within the link's limit. The same pause at twenty
    // times speed does not, so the limit lies between one and twenty seconds of link time.
    config.faults.pauseBeforeFinal = 1000ms;
    start(config);
    connect();
    pf::ReplyList df;
    pf::CmdDf(port(), &df);
    EXPECT_EQ(df.back(), "200 OK");
    pf::test::VirtualLinkClock clock(20); // now the same pause lasts 20 s to the link
    EXPECT_THROW(pf::CmdDf(port(), &df), pf::CommTimeoutException);
}

TEST_F(LinkSession, ReceiveThatThePcCannotStoreFailsAtOnceAndTheSessionGoesOn) {
    start();
    connect();
    // A folder that does not exist, a device that refuses writes, and a directory given as the
    // file. Each must raise XFileOpenError, and df afterwards shows that the shell still answers.
    const std::filesystem::path targets[] = {pcFile("missing/game.vx"), "/dev/full", m_folder.path()};
    for (const std::filesystem::path& target : targets) {
        EXPECT_EQ(pf::test::raisedBy([&] { pf::CmdGet(port(), "/rom0/game", target); }),
                  typeid(pf::XFileOpenError))
            << target;
        pf::ReplyList df;
        pf::CmdDf(port(), &df);
        EXPECT_EQ(df.back(), "200 OK") << target;
    }
    // Nothing was created: not the missing folder, and no file in the test folder.
    EXPECT_FALSE(std::filesystem::exists(pcFile("missing")));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}

TEST_F(LinkSession, LineClosedInATransferEndsInTheLinksTimeout) {
    SimulatorConfig config;
    config.faults.xmodem.closeAt = 2;
    start(config);
    connect();
    pf::test::VirtualLinkClock clock(20);
    EXPECT_THROW(pf::CmdGet(port(), "/rom0/game", pcFile("game.vx")), pf::CommXModemTimeout);
    m_rig->stop();
    EXPECT_TRUE(m_rig->lineCut());
}

} // namespace
} // namespace cartsim::test
