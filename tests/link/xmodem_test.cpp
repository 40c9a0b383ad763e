// TXModem2 against scripted XMODEM peers on a pseudo-terminal: block layout,
// numbering, retries, the end of a transfer, cancels, and the long timeouts in
// virtual time.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/xmodem2.h"

#include "tests/support/file_contents.h"
#include "tests/support/log_recorder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/pump_script.h"
#include "tests/support/raised_by.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_link_clock.h"
#include "tests/support/xmodem_peer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace pf {
namespace {

using namespace std::chrono_literals;
using test::PtyPair;
using namespace test::xmodem;
namespace fs = std::filesystem;

// Each byte is the low 8 bits of i*7 + i/256. The i/256 term keeps bytes 256 apart from matching:
// i = 0 gives 0, but i = 256 gives 1793 & 0xFF = 1. A misplaced or repeated block therefore shows
// in the comparison.
std::string content(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

using test::readFile;
using test::TempFolder;

// Writes `bytes` as the file `name` in `folder`; returns its path.
fs::path fileIn(const TempFolder& folder, const std::string& name, const std::string& bytes) {
    // Writes through folder / name and returns folder.path() / name, the same file.
    test::writeFile(folder / name, bytes);
    return folder.path() / name;
}

// --- Sending ------------------------------------------------------------------

TEST(XModemSend, FilesOfEverySizeGoOutAsWholeBlocks) {
    // Covers an empty file, one byte, one below, at and above a block, 300 bytes, and 256 * 128 +
    // 1, which needs 257 blocks and so wraps the block number.
    const std::size_t sizes[] = {0, 1, 127, 128, 129, 300, 256 * 128 + 1};
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    for (std::size_t size : sizes) {
        const std::string bytes = content(size);
        const fs::path source = fileIn(dir, "send.bin", bytes);
        TXModem2 engine;
        int progress = 0;
        // Checks that the callback runs once per block and that BlockCount rises by one each time.
        engine.SetProgressCallback([&](TXModem2& e) { EXPECT_EQ(e.BlockCount(), ++progress); });
        ReceiverLog log;
        std::thread peer([&] { log = runReceiver(pty.master(), alwaysAck()); });
        engine.send(port, source);
        peer.join();

        // Rounds up to whole blocks: 129 bytes give 2 blocks, and 0 bytes give none, only the EOT.
        const std::size_t blocks = (size + 127) / 128;
        ASSERT_EQ(log.blocks.size(), blocks) << size;
        for (std::size_t i = 0; i < blocks; ++i)
            ASSERT_EQ(log.blocks[i], block(i + 1, std::string_view(bytes).substr(i * 128, 128)))
                << size << " #" << i;
        EXPECT_EQ(progress, static_cast<int>(blocks));
        EXPECT_EQ(log.eots, 1);
        // Nothing may follow the EOT once it is acknowledged.
        EXPECT_EQ(log.afterEnd, "");
    }
}

TEST(XModemSend, TheTwoHundredFiftySixthBlockIsNumberedZero) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path source = fileIn(dir, "wrap.bin", content(257 * 128));
    TXModem2 engine;
    ReceiverLog log;
    std::thread peer([&] { log = runReceiver(pty.master(), alwaysAck()); });
    engine.send(port, source);
    peer.join();
    ASSERT_EQ(log.blocks.size(), 257u);
    // Byte 1 of a block is its number and byte 2 the complement. Index 254 is block 255, numbered
    // 255; index 255, block 256, is numbered 0 with complement 255; index 256 is numbered 1.
    EXPECT_EQ(static_cast<unsigned char>(log.blocks[254][1]), 255);
    EXPECT_EQ(static_cast<unsigned char>(log.blocks[255][1]), 0);
    EXPECT_EQ(static_cast<unsigned char>(log.blocks[255][2]), 255);
    EXPECT_EQ(static_cast<unsigned char>(log.blocks[256][1]), 1);
}

TEST(XModemSend, FiveRetriesAreToleratedAndTheSixthEndsTheTransfer) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path source = fileIn(dir, "retry.bin", content(8 * 128));
    // One NAK on each of the first five blocks: the transfer completes.
    {
        TXModem2 engine;
        ReceiverLog log;
        std::thread peer([&] {
            log = runReceiver(pty.master(),
                              [](std::size_t i, int attempt) { return i < 5 && attempt == 0 ? NAK : ACK; });
        });
        engine.send(port, source);
        peer.join();
        // Eight blocks plus one resend for each of the five NAKs give 13 transmissions.
        EXPECT_EQ(log.blocks.size(), 13u);
    }
    // A sixth non-ACK reply (any byte) ends it, and the receiver is told.
    // The receiver kept answering, so it is no time-out: the failure says
    // the blocks were refused.
    {
        TXModem2 engine;
        ReceiverLog log;
        std::thread peer([&] {
            // Six non-ACK replies, one on each of six different blocks, fail the send while five
            // spread over five blocks did not. The allowance is therefore counted over the whole
            // transfer, not per block.
            log = runReceiver(pty.master(),
                              [](std::size_t i, int attempt) { return i < 6 && attempt == 0 ? 'x' : ACK; });
        });
        const auto failure = test::caughtFrom([&] { engine.send(port, source); });
        peer.join();
        EXPECT_TRUE(test::isA<XRetryOver>(failure));
        EXPECT_EQ(test::causeOf(failure), "Pocketforgeがブロックを6回受け付けませんでした。");
        EXPECT_EQ(log.afterEnd, seq({CAN, CAN}));
    }
}

// A receiver that answers with anything but NAK keeps the sender's start
// going only for as long as the longest wait for a reply: no endless wait.
TEST(XModemSendTimeout, RepliesThatAreNoNakEndTheStartAfterSixtySeconds) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    // An ACK each virtual second for 200 seconds, so the sender never meets a silence.
    for (int second = 0; second < 200; ++second)
        clock.schedule(std::chrono::seconds(second), pty.master(), std::string(1, ACK));
    TXModem2 engine;
    const auto failure = test::caughtFrom([&] { engine.send(port, fileIn(dir, "s.bin", "x")); });
    EXPECT_TRUE(test::isA<XRetryOver>(failure));
    // The send gives up between 60 and 62 virtual seconds, long before the ACKs stop.
    EXPECT_GT(clock.elapsed(), 60s);
    EXPECT_LT(clock.elapsed(), 62s);
}

TEST(XModemSend, CanAsAReplyEndsTheTransferSilently) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path source = fileIn(dir, "can.bin", content(3 * 128));
    TXModem2 engine;
    ReceiverLog log;
    std::thread peer(
        [&] { log = runReceiver(pty.master(), [](std::size_t i, int) { return i == 1 ? CAN : ACK; }); });
    EXPECT_THROW(engine.send(port, source), XCANReceived);
    peer.join();
    EXPECT_EQ(log.blocks.size(), 2u);
    // The sender sends nothing back after a CAN reply: no CAN CAN of its own.
    EXPECT_EQ(test::readQuiet(pty.master()), "");
}

TEST(XModemSend, EotIsRepeatedUntilAcknowledgedAndGivenUpAfterTenRepeats) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path source = fileIn(dir, "eot.bin", content(10));
    {
        TXModem2 engine;
        ReceiverLog log;
        std::thread peer(
            [&] { log = runReceiver(pty.master(), alwaysAck(), [](int n) { return n < 2 ? NAK : ACK; }); });
        engine.send(port, source);
        peer.join();
        EXPECT_EQ(log.eots, 3);
    }
    {
        TXModem2 engine;
        ReceiverLog log;
        std::thread peer(
            [&] { log = runReceiver(pty.master(), alwaysAck(), [](int n) { return n < 11 ? NAK : ACK; }); });
        EXPECT_THROW(engine.send(port, source), XRetryOver);
        peer.join();
        EXPECT_EQ(log.eots, 11);
    }
}

TEST(XModemSend, MissingSourceSendsCanCan) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    TXModem2 engine;
    EXPECT_THROW(engine.send(port, "/nonexistent/pf/file.vx"), XFileOpenError);
    // A directory cannot be sent either. Each failed open sends CAN CAN, four CANs in all.
    EXPECT_THROW(engine.send(port, fs::temp_directory_path()), XFileOpenError);
    EXPECT_EQ(test::readQuiet(pty.master()), std::string(4, CAN));
}

TEST(XModemSend, CancelWhileQuietAndBetweenBlocksSendsCanCan) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path source = fileIn(dir, "cancel.bin", content(5 * 128));
    {
        TXModem2 engine;
        int pumps = 0;
        // On the tenth pump call, with no receiver answering, the cancel is asked for; the sender
        // answers it with CAN CAN.
        test::PumpScript pump([&] {
            if (++pumps == 10)
                engine.RequestCancel();
        });
        EXPECT_THROW(engine.send(port, source), XUserBreak);
        EXPECT_EQ(test::readQuiet(pty.master()), std::string(2, CAN));
    }
    {
        TXModem2 engine;
        // Cancels after the second block's progress; no third block follows, only CAN CAN.
        engine.SetProgressCallback([](TXModem2& e) {
            if (e.BlockCount() == 2)
                e.RequestCancel();
        });
        ReceiverLog log;
        std::thread peer([&] { log = runReceiver(pty.master(), alwaysAck()); });
        EXPECT_THROW(engine.send(port, source), XUserBreak);
        peer.join();
        EXPECT_EQ(log.blocks.size(), 2u);
        EXPECT_EQ(log.afterEnd, std::string(2, CAN));
    }
    {
        // Cancelled while the last block was on its way: CAN CAN in place of
        // the EOT, so the receiver does not keep a file the user gave up.
        TXModem2 engine;
        engine.SetProgressCallback([](TXModem2& e) {
            if (e.BlockCount() == 5)
                e.RequestCancel();
        });
        ReceiverLog log;
        std::thread peer([&] { log = runReceiver(pty.master(), alwaysAck()); });
        EXPECT_THROW(engine.send(port, source), XUserBreak);
        peer.join();
        EXPECT_EQ(log.blocks.size(), 5u);
        EXPECT_EQ(log.eots, 0);
        EXPECT_EQ(log.afterEnd, std::string(2, CAN));
    }
}

TEST(XModemSendTimeout, ReceiverOpeningWithCGetsNothingAndTimesOutAfterSixtySecondsOfSilence) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path source = fileIn(dir, "c.bin", content(200));
    test::VirtualLinkClock clock;
    // A "C" at virtual seconds 1, 4, …, 28, ten in all. The sender does not start on them, and the
    // checks below show each one counting as no reply.
    for (int s = 1; s <= 30; s += 3)
        clock.schedule(std::chrono::seconds(s), pty.master(), "C");
    TXModem2 engine;
    EXPECT_THROW(engine.send(port, source), CommXModemTimeout);
    // The timeout falls between 88 and 89 s, 60 s after the last C at 28 s.
    EXPECT_GT(clock.elapsed(), 28s + 60s);
    EXPECT_LT(clock.elapsed(), 28s + 61s);
    EXPECT_EQ(test::readQuiet(pty.master()), seq({CAN, CAN})) << "giving up, the engine tells the peer";
}

// --- Receiving ------------------------------------------------------------------

TEST(XModemRecv, FilesArriveWholeBlocksWithTheSendersFiller) {
    // One to three blocks, plus 256 * 128 + 1, which wraps the block number.
    const std::size_t sizes[] = {0, 1, 128, 129, 300, 256 * 128 + 1};
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    for (std::size_t size : sizes) {
        const std::string bytes = content(size);
        const fs::path target = dir / ("recv" + std::to_string(size) + ".vx");
        TXModem2 engine;
        int progress = 0;
        engine.SetProgressCallback([&](TXModem2& e) { EXPECT_EQ(e.BlockCount(), ++progress); });
        std::thread peer([&] { runSender(pty.master(), plainSend(bytes)); });
        engine.recv(port, target);
        peer.join();
        std::string expected = bytes;
        // Rounds up to whole blocks with 0x1A filler: 129 bytes become 256, and an empty file
        // stays empty.
        expected.resize((size + 127) / 128 * 128, '\x1A');
        EXPECT_EQ(readFile(target), expected) << size;
        EXPECT_EQ(progress, static_cast<int>((size + 127) / 128));
    }
}

TEST(XModemRecv, RepeatedBlockIsAnsweredWithNak) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const std::string bytes = content(256);
    std::string answers;
    std::thread peer([&] {
        // Each step waits for the byte given and then sends its bytes. Block 1 is sent a second
        // time after its ACK, and that repeat is answered with NAK.
        answers = runSender(pty.master(), {{NAK, block(1, bytes.substr(0, 128))},
                                           {ACK, block(1, bytes.substr(0, 128))},
                                           {NAK, block(2, bytes.substr(128))},
                                           {ACK, std::string(1, EOT)},
                                           {ACK, ""}});
    });
    TXModem2 engine;
    engine.recv(port, dir / "repeat.vx");
    peer.join();
    EXPECT_EQ(answers, seq({NAK, ACK, NAK, ACK, ACK}));
    // The repeat is not stored twice: the file is exactly the 256 bytes, and block 2 is full, so
    // no filler is added.
    EXPECT_EQ(readFile(dir / "repeat.vx"), bytes);
}

// Four damaged blocks in a row end the receive: CAN CAN, and no NAK after
// it that would invite the sender on (or read into the reply that follows).
TEST(XModemRecv, FourBadBlocksInARowSendCanCanAndEndTheReceive) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    std::string bad = block(1, "data");
    // Adds 1 to the block's last byte, so the block arrives damaged.
    bad.back() = static_cast<char>(bad.back() + 1);
    std::vector<SendStep> steps{{NAK, bad}, {NAK, bad}, {NAK, bad}, {NAK, bad}};
    std::string answers;
    std::thread peer([&] {
        answers = runSender(pty.master(), steps, false);
        // The runner's four NAKs are the opening one and those for the first three bad blocks. The
        // fourth bad block is answered with the two bytes read here, CAN CAN, not a NAK.
        answers += test::readExactly(pty.master(), 2, 5s);
        test::writeAll(pty.master(), "426 TRANSFER ABORTED\r\n");
    });
    TXModem2 engine;
    EXPECT_THROW(engine.recv(port, dir / "bad.vx"), XRetryOver);
    peer.join();
    EXPECT_EQ(answers, seq({NAK, NAK, NAK, NAK, CAN, CAN}));
    EXPECT_EQ(test::readQuiet(pty.master(), 100ms), "") << "nothing after the cancel";
    std::string reply;
    // Reads whatever the engine left on the port until ReadByte gives a negative value.
    for (int value = port.ReadByte(); value >= 0; value = port.ReadByte())
        reply += static_cast<char>(value);
    EXPECT_EQ(reply, "426 TRANSFER ABORTED\r\n") << "the reply is left to be read";
}

// Once the receiver gave a transfer up (CAN CAN after four damaged blocks)
// it stays a failure, however the sender ends it: an EOT is not
// acknowledged, a CAN is no user's cancel, silence is no time-out, and no
// long wait follows. The failure names the damaged blocks.
TEST(XModemRecv, AReceiveGivenUpStaysAFailureHoweverThePeerEndsIt) {
    struct Ending {
        const char* what;
        // Written at virtual second 5, after the four bad blocks at seconds 1 to 4; the silence
        // ending schedules nothing.
        std::string bytes;   // what the sender sends after the CAN CAN
        std::string answers; // what the receiver answers to them
    };
    const Ending endings[] = {
        {"EOT", std::string(1, EOT), ""},
        {"CAN", std::string(1, CAN), ""},
        {"silence", "", ""},
    };
    std::string bad = block(1, "data");
    bad.back() = static_cast<char>(bad.back() + 1);
    for (const Ending& ending : endings) {
        TempFolder dir;
        PtyPair pty;
        TCommPort port({38400, pty.slavePath()});
        test::VirtualLinkClock clock;
        // One bad block per virtual second; the engine gives up on the fourth.
        for (int i = 1; i <= 4; ++i)
            clock.schedule(std::chrono::seconds(i), pty.master(), bad);
        if (!ending.bytes.empty())
            clock.schedule(5s, pty.master(), ending.bytes);
        TXModem2 engine;
        const auto failure = test::caughtFrom([&] { engine.recv(port, dir / "given-up.vx"); });
        EXPECT_TRUE(test::isA<XRetryOver>(failure)) << ending.what;
        EXPECT_EQ(test::causeOf(failure),
                  "Pocketforgeからのブロックが4回続けて壊れていたため、受信を中止しました。")
            << ending.what;
        // The receiver answers none of the endings, so nothing follows its CAN CAN.
        EXPECT_EQ(test::readQuiet(pty.master()), seq({NAK, NAK, NAK, NAK, CAN, CAN}) + ending.answers)
            << ending.what;
        // The engine returns before second 5, so it never waits for how the sender ends.
        EXPECT_LT(clock.elapsed(), 5s) << ending.what;
        // No file is made for a given-up receive.
        EXPECT_FALSE(fs::exists(dir / "given-up.vx")) << ending.what;
    }
}

// Bytes that are no block (a sender that answers our NAK with NAKs, ACKs
// or noise) keep the start going only as long as the longest silence would.
TEST(XModemRecvTimeout, BytesThatAreNoBlockEndTheStartWithinTheLongestWait) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    for (int second = 1; second < 300; ++second)
        clock.schedule(std::chrono::seconds(second), pty.master(), std::string(1, second % 2 ? ACK : NAK));
    TXModem2 engine;
    const auto failure = test::caughtFrom([&] { engine.recv(port, dir / "storm.vx"); });
    EXPECT_TRUE(test::isA<XRetryOver>(failure));
    EXPECT_EQ(test::causeOf(failure), "Pocketforgeから最初のブロックが届きませんでした。");
    // It gives up between 110 and 113 s, about the 110 s that eleven ten-second silences take in
    // the silent-receive test below.
    EXPECT_GT(clock.elapsed(), 110s);
    EXPECT_LT(clock.elapsed(), 113s);
    EXPECT_TRUE(test::readQuiet(pty.master()).ends_with(seq({CAN, CAN})));
}

TEST(XModemRecv, CanInPlaceOfABlockHeaderEndsWithCanReceivedAndLeavesTheFileAlone) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const fs::path kept = fileIn(dir, "kept.vx", "the old copy");
    // Once with a target that does not exist yet and once with one that already does.
    for (const fs::path& target : {fs::path(dir / "can.vx"), kept}) {
        std::thread peer([&] {
            // The first block, then a CAN in place of the next block header.
            runSender(pty.master(), {{NAK, block(1, "x")}, {ACK, std::string(1, CAN)}});
        });
        TXModem2 engine;
        EXPECT_THROW(engine.recv(port, target), XCANReceived);
        peer.join();
    }
    EXPECT_FALSE(fs::exists(dir / "can.vx")) << "no partly received file";
    EXPECT_EQ(readFile(kept), "the old copy");
    // Only kept.vx remains in the folder afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(XModemRecv, CancelWhileQuietBreaksWithCanCanAndMakesNoFile) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    TXModem2 engine;
    int pumps = 0;
    test::PumpScript pump([&] {
        if (++pumps == 10)
            engine.RequestCancel();
    });
    EXPECT_THROW(engine.recv(port, dir / "quiet.vx"), XUserBreak);
    // The opening NAK and then CAN CAN: the cancel is noticed while nothing arrives.
    EXPECT_EQ(test::readQuiet(pty.master()), seq({NAK, CAN, CAN}));
    EXPECT_FALSE(fs::exists(dir / "quiet.vx"));
}

TEST(XModemRecv, CancelWhileStreamingTakesEffectAtTheNextValidBlock) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const std::string bytes = content(5 * 128);
    std::string answers;
    std::thread peer([&] { answers = runSender(pty.master(), plainSend(bytes)); });
    TXModem2 engine;
    engine.SetProgressCallback([](TXModem2& e) {
        if (e.BlockCount() == 2)
            e.RequestCancel();
    });
    EXPECT_THROW(engine.recv(port, dir / "stream.vx"), XUserBreak);
    peer.join();
    // The cancel is asked for after the second block; the third block is answered with CAN CAN in
    // place of its ACK.
    EXPECT_EQ(answers, seq({NAK, ACK, ACK, CAN, CAN}));
    EXPECT_FALSE(fs::exists(dir / "stream.vx")) << "a cancelled receive makes no file";
}

TEST(XModemRecv, TargetThatCannotBeMadeFailsAtOnceWithCanCanBeforeAnyNak) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    // A path in a folder that does not exist, and the folder itself, neither of which can be made
    // into a file.
    const fs::path targets[] = {"/nonexistent/pf/target.vx", dir / ""};
    for (const fs::path& target : targets) {
        TXModem2 engine;
        EXPECT_THROW(engine.recv(port, target), XFileOpenError) << target;
        EXPECT_EQ(test::readQuiet(pty.master()), seq({CAN, CAN})) << target;
    }
    // Both failures come within one virtual second, with no wait for a sender.
    EXPECT_LT(clock.elapsed(), 1s);
}

// A target whose `failAt`th write (from 1) or finish fails.
class FailingTarget final : public ReceiveTarget {
  public:
    // Write fails on the failAt-th call, counting from 1. With failAt 0 every write succeeds,
    // since the count is never 0 after incrementing, and Finish fails instead.
    explicit FailingTarget(int failAt) : m_failAt(failAt) {}
    bool Open() override { return true; }
    bool Write(std::span<const std::uint8_t>) override { return ++m_writes != m_failAt; }
    bool Finish() override { return m_failAt != 0; }
    int writes() const { return m_writes; }

  private:
    int m_failAt;
    int m_writes = 0;
};

// A target that refuses what arrives (more than it asked for): CAN CAN in
// place of the ACK, and the failure carries the target's cause.
class RefusingTarget final : public ReceiveTarget {
  public:
    // The first write succeeds and the second is refused. RefusedData and FailureCause set it
    // apart from FailingTarget: the test below expects XDataRejected carrying this cause, not
    // XFileOpenError.
    bool Open() override { return true; }
    bool Write(std::span<const std::uint8_t>) override { return ++m_writes < 2; }
    bool Finish() override { return true; }
    std::string FailureCause() const override { return "one block is all it takes"; }
    bool RefusedData() const override { return true; }

  private:
    int m_writes = 0;
};

TEST(XModemRecv, DataTheTargetRefusesEndsTheTransferWithItsCause) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    std::string answers;
    std::thread peer([&] { answers = runSender(pty.master(), plainSend(content(3 * 128))); });
    TXModem2 engine;
    RefusingTarget target;
    const auto failure = test::caughtFrom([&] { engine.recv(port, target); });
    peer.join();
    EXPECT_TRUE(test::isA<XDataRejected>(failure));
    EXPECT_EQ(test::causeOf(failure), "one block is all it takes");
    EXPECT_EQ(answers, seq({NAK, ACK, CAN, CAN}));
}

TEST(XModemRecv, BlockIsStoredBeforeItIsAcknowledged) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    const std::string bytes = content(3 * 128);
    // The second block cannot be stored: it is answered with CAN CAN, not ACK.
    {
        std::string answers;
        std::thread peer([&] { answers = runSender(pty.master(), plainSend(bytes)); });
        TXModem2 engine;
        FailingTarget target(2);
        EXPECT_THROW(engine.recv(port, target), XFileOpenError);
        peer.join();
        EXPECT_EQ(answers, seq({NAK, ACK, CAN, CAN}));
        // The block that could not be stored is not counted.
        EXPECT_EQ(engine.BlockCount(), 1);
    }
    // Every block stored but the file cannot be finished: the EOT is not
    // acknowledged.
    {
        std::string answers;
        std::thread peer([&] { answers = runSender(pty.master(), plainSend(bytes)); });
        TXModem2 engine;
        FailingTarget target(0);
        EXPECT_THROW(engine.recv(port, target), XFileOpenError);
        peer.join();
        // All three blocks are acknowledged, and the EOT is answered with CAN CAN because Finish
        // fails.
        EXPECT_EQ(answers, seq({NAK, ACK, ACK, ACK, CAN, CAN}));
    }
}

TEST(XModemRecv, DataThatCannotBeStoredIsNotAcknowledgedAsAWholeFile) {
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    std::string answers;
    std::thread peer([&] { answers = runSender(pty.master(), plainSend(content(300))); });
    TXModem2 engine;
    // Writes to /dev/full fail for lack of space, so storing fails even though the file opens.
    EXPECT_THROW(engine.recv(port, "/dev/full"), XFileOpenError);
    peer.join();
    EXPECT_EQ(answers.substr(answers.size() - 2), seq({CAN, CAN}))
        << "the sender is stopped, EOT is not acknowledged";
}

TEST(XModemRecvTimeout, ElevenSilencesOfTenSecondsTimeOutAfterTenNaks) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    TXModem2 engine;
    EXPECT_THROW(engine.recv(port, dir / "silent.vx"), CommXModemTimeout);
    // The opening NAK and ten repeats, each after ten quiet seconds: eleven silences, just over
    // 110 s.
    EXPECT_GT(clock.elapsed(), 110s);
    EXPECT_LT(clock.elapsed(), 111s);
    EXPECT_EQ(test::readQuiet(pty.master()), std::string(11, NAK) + seq({CAN, CAN}))
        << "the opening NAK, ten more, and the cancel of a receiver giving up";
    EXPECT_FALSE(fs::exists(dir / "silent.vx"));
}

TEST(XModemRecvTimeout, SilenceInsideABlockIsBridgedByNaks) {
    TempFolder dir;
    PtyPair pty;
    TCommPort port({38400, pty.slavePath()});
    test::VirtualLinkClock clock;
    const std::string whole = block(1, "late");
    // The block's first 60 bytes at 1 s and the rest at 95 s. The bytes received before the NAKs
    // must be kept, since the rest alone would not make a valid block.
    clock.schedule(1s, pty.master(), whole.substr(0, 60));
    clock.schedule(95s, pty.master(), whole.substr(60));
    clock.schedule(96s, pty.master(), std::string(1, EOT));
    TXModem2 engine;
    engine.recv(port, dir / "late.vx");
    std::string expected = "late";
    expected.resize(128, '\x1A');
    EXPECT_EQ(readFile(dir / "late.vx"), expected);
    // Opening NAK, nine NAKs over 94 s of silence, the block's ACK and EOT's ACK.
    EXPECT_EQ(test::readQuiet(pty.master()), std::string(10, NAK) + seq({ACK, ACK}));
}

} // namespace
} // namespace pf
