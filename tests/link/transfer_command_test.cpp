// get and put end to end against a scripted shell that runs the XMODEM
// peer inside the command: the file, the log lines, and a cancel recovered
// through "426 TRANSFER ABORTED".

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_set.h"
#include "ferrymate/link/data_module.h"
#include "ferrymate/link/exceptions.h"

#include "tests/support/log_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xmodem_peer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace pf {
namespace {

using test::black;
using test::blue;
using test::LogLine;
using test::PtyPair;
using test::red;
using namespace test::xmodem;
namespace fs = std::filesystem;

// Members are built in declaration order: m_dir is taken from m_folder, and m_port opens the slave
// of m_pty at 38400, so each test starts with its own folder and open port. The cancel tests put a
// progress callback on DM.FileXModem. TearDown clears it so that callback cannot cancel transfers
// in later tests.
class TransferCommand : public ::testing::Test {
  protected:
    void TearDown() override { DM.FileXModem.SetProgressCallback({}); }
    test::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
    PtyPair m_pty;
    TCommPort m_port{{38400, m_pty.slavePath()}};
};

TEST_F(TransferCommand, PutSendsTheFileInsideTheCommand) {
    const std::string bytes(300, 'p');
    std::ofstream(m_dir / "tmp.vx", std::ios::binary) << bytes;
    test::LogRecorder log;
    std::string command;
    ReceiverLog received;
    // The thread plays the far end: it reads the command up to its CR, announces the transfer with
    // 125, receives by XMODEM, and closes with 200 OK. CmdPut runs on this thread against it.
    std::thread shell([&] {
        command = test::readUntil(m_pty.master(), '\r');
        test::writeAll(m_pty.master(), "125 STARTING\r\n");
        received = runReceiver(m_pty.master(), alwaysAck());
        test::writeAll(m_pty.master(), "200 OK\r\n");
    });
    CmdPut(m_port, "/rom0", m_dir / "tmp.vx");
    shell.join();
    EXPECT_EQ(command, "put /rom0\r");
    // 300 bytes make three blocks of 128, 128 and 44 bytes, so the third carries the bytes from
    // offset 256 on.
    ASSERT_EQ(received.blocks.size(), 3u);
    EXPECT_EQ(received.blocks[2], block(3, bytes.substr(256)));
    // Red is the command sent, blue each reply line, and black the markers the command adds around
    // the transfer.
    EXPECT_EQ(log.lines, (std::vector<LogLine>{red("put /rom0"), blue("125 STARTING"), black("(XMODEM SEND)"),
                                               blue("200 OK")}));
}

TEST_F(TransferCommand, GetReceivesIntoThePcFile) {
    const std::string bytes(200, 'g');
    test::LogRecorder log;
    std::thread shell([&] {
        test::readUntil(m_pty.master(), '\r');
        // A 350 reply also starts the transfer, not only 125.
        test::writeAll(m_pty.master(), "350 FURTHER INFO\r\n");
        runSender(m_pty.master(), plainSend(bytes), false);
        test::writeAll(m_pty.master(), "200 OK\r\n");
    });
    CmdGet(m_port, "/ram0/save", m_dir / "save.vx");
    shell.join();
    std::ifstream in(m_dir / "save.vx", std::ios::binary);
    std::string got{std::istreambuf_iterator<char>(in), {}};
    // 200 bytes arrive as two blocks. The file keeps the sender's filler: 200 bytes followed by 56
    // bytes of 0x1A, 256 in all.
    std::string expected = bytes;
    expected.resize(256, '\x1A');
    EXPECT_EQ(got, expected);
    // get quotes the cartridge path and put does not.
    EXPECT_EQ(log.lines, (std::vector<LogLine>{red("get \"/ram0/save\""), blue("350 FURTHER INFO"),
                                               black("(XMODEM RECEIVE)"), blue("200 OK")}));
}

TEST_F(TransferCommand, CancelledPutEndsInTheBreakWhenTheShellReportsTheAbort) {
    std::ofstream(m_dir / "tmp.vx", std::ios::binary) << std::string(5 * 128, 'c');
    // Cancels once two of the five blocks have gone.
    DM.FileXModem.SetProgressCallback([](TXModem2& engine) {
        if (engine.BlockCount() == 2)
            engine.RequestCancel();
    });
    test::LogRecorder log;
    ReceiverLog received;
    std::thread shell([&] {
        test::readUntil(m_pty.master(), '\r');
        test::writeAll(m_pty.master(), "125 STARTING\r\n");
        received = runReceiver(m_pty.master(), alwaysAck());
        // The "stray" line before 426 must not end the wait or appear in the log; only the 426
        // line is logged after (CANCELED) and (ABORTED).
        test::writeAll(m_pty.master(), "stray\r\n426 TRANSFER ABORTED\r\n");
    });
    EXPECT_THROW(CmdPut(m_port, "/rom0", m_dir / "tmp.vx"), XUserBreak);
    shell.join();
    // The receiver sees CAN CAN after its last block, not an EOT.
    EXPECT_EQ(received.afterEnd, seq({CAN, CAN}));
    EXPECT_EQ(log.lines,
              (std::vector<LogLine>{red("put /rom0"), blue("125 STARTING"), black("(XMODEM SEND)"),
                                    black("(CANCELED)"), black("(ABORTED)"), blue("426 TRANSFER ABORTED")}));
}

TEST_F(TransferCommand, FailedTransferIsNoSuccessWhateverTheFinalLine) {
    std::ofstream(m_dir / "tmp.vx", std::ios::binary) << std::string(5 * 128, 'c');
    DM.FileXModem.SetProgressCallback([](TXModem2& engine) {
        if (engine.BlockCount() == 2)
            engine.RequestCancel();
    });
    std::thread shell([&] {
        test::readUntil(m_pty.master(), '\r');
        test::writeAll(m_pty.master(), "125 STARTING\r\n");
        runReceiver(m_pty.master(), alwaysAck());
        // After a cancelled send the shell still answers 200 OK, and CmdPut must still throw
        // XUserBreak.
        test::writeAll(m_pty.master(), "200 OK\r\n");
    });
    EXPECT_THROW(CmdPut(m_port, "/rom0", m_dir / "tmp.vx"), XUserBreak);
    shell.join();
}

TEST_F(TransferCommand, GetIntoAMissingFolderFailsAtOnceAndTellsTheCartridge) {
    test::LogRecorder log;
    std::string afterAnnouncement;
    std::thread shell([&] {
        test::readUntil(m_pty.master(), '\r');
        test::writeAll(m_pty.master(), "125 STARTING\r\n");
        // Reads exactly the two bytes after the 125 line, with a 5 s bound so a missing answer
        // fails instead of hanging.
        afterAnnouncement = test::readExactly(m_pty.master(), 2, std::chrono::seconds(5));
        test::writeAll(m_pty.master(), "\x18\x18"
                                       "426 TRANSFER ABORTED\r\n");
    });
    EXPECT_THROW(CmdGet(m_port, "/rom0/game", m_dir / "missing" / "game.vx"), XFileOpenError);
    shell.join();
    EXPECT_EQ(afterAnnouncement, seq({CAN, CAN})) << "no NAK asks for a block first";
    // The missing folder is not created by the failed get.
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_EQ(log.lines, (std::vector<LogLine>{red("get \"/rom0/game\""), blue("125 STARTING"),
                                               black("(XMODEM RECEIVE)"), black("(CANCELED)"),
                                               black("(ABORTED)"), blue("426 TRANSFER ABORTED")}));
}

TEST_F(TransferCommand, ExistingFileStaysAsItWasWhenAGetFails) {
    std::ofstream(m_dir / "save.vx", std::ios::binary) << "the old copy";
    std::thread shell([&] {
        test::readUntil(m_pty.master(), '\r');
        test::writeAll(m_pty.master(), "125 STARTING\r\n");
        // One block, then a CAN once it is acknowledged. The old contents of save.vx must survive
        // the XCANReceived that follows.
        runSender(m_pty.master(), {{NAK, block(1, "new data")}, {ACK, std::string(1, CAN)}}, false);
        test::writeAll(m_pty.master(), "426 TRANSFER ABORTED\r\n");
    });
    EXPECT_THROW(CmdGet(m_port, "/ram0/save", m_dir / "save.vx"), XCANReceived);
    shell.join();
    std::ifstream in(m_dir / "save.vx", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old copy");
}

} // namespace
} // namespace pf
