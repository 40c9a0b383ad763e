// The faults and the receiver's recovery, byte by byte, against the tests'
// own scripted XMODEM peer.

#include "tests/support/cartsim_rig.h"
#include "tests/support/xmodem_peer.h"

#include "tools/cartsim/cart_entry.h"

#include <gtest/gtest.h>

namespace cartsim::test {
namespace {

using namespace pf::test::xmodem;

// The `index`-th 128 bytes of `bytes` (fewer at the end).
std::string blockOf(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    // The start is clamped with std::min so that an index past the end yields an empty string
    // instead of substr throwing.
    const std::string all(bytes.begin(), bytes.end());
    return all.substr(std::min(all.size(), index * 128), 128);
}

class FaultBytes : public ::testing::Test {
  protected:
    // The entry is stored in /rom0 before the simulator starts. The reply to "stty -echo" is read
    // and discarded so that later reads begin at the next command's reply.
    void start(SimulatorConfig config = {}) {
        Cartridge cart;
        cart.rom0().store(*CartEntry::fromBytes(m_entry));
        m_rig = std::make_unique<Rig>(std::move(config), std::move(cart));
        client().command("stty -echo");
        client().reply();
    }

    Client& client() { return m_rig->client(); }

    // Starts a put and waits for the receiver's first NAK.
    void beginPut() {
        // 0x15 is NAK, which a checksum XMODEM receiver sends to ask for the first block; waiting
        // for it keeps the blocks from being sent too early.
        client().command("put /ram0");
        ASSERT_EQ(client().line(), "125 STARTING");
        ASSERT_EQ(client().byte(2s), 0x15);
    }

    // Three XMODEM blocks: 128, 128 and 72 bytes; a get pads the last block to 384 bytes with
    // 0x1A.
    const std::vector<std::uint8_t> m_entry = makeEntry("two", "blocks", 200); // 328 bytes
    std::unique_ptr<Rig> m_rig;
};

// A repeated block 1 is ACKed again but stored only once: the final entry equals m_entry byte for
// byte.
TEST_F(FaultBytes, ReceiverNaksABadBlockAndTakesARepeatedOneOnce) {
    start();
    beginPut();
    EXPECT_EQ(sendBlock(client().fd(), block(1, blockOf(m_entry, 0), Checksum::Spoiled)), NAK);
    EXPECT_EQ(sendBlock(client().fd(), block(1, blockOf(m_entry, 0))), ACK);
    EXPECT_EQ(sendBlock(client().fd(), block(1, blockOf(m_entry, 0))), ACK) << "our ACK was lost";
    EXPECT_EQ(sendBlock(client().fd(), block(2, blockOf(m_entry, 1))), ACK);
    EXPECT_EQ(sendBlock(client().fd(), block(3, blockOf(m_entry, 2))), ACK);
    EXPECT_EQ(sendBlock(client().fd(), seq({EOT})), ACK);
    EXPECT_EQ(client().reply(), std::vector<std::string>{"200 OK"});
    m_rig->stop();
    ASSERT_EQ(m_rig->cart().ram0().entries().size(), 1u);
    EXPECT_EQ(m_rig->cart().ram0().entries()[0].bytes(), m_entry);
}

// As the expectations show, BlockFault{2, 2} refuses good copies of block 2 twice and then accepts
// the next one.
TEST_F(FaultBytes, NakFaultTurnsAGoodBlockAwayNTimes) {
    SimulatorConfig config;
    config.faults.xmodem.nak = BlockFault{2, 2};
    start(config);
    beginPut();
    EXPECT_EQ(sendBlock(client().fd(), block(1, blockOf(m_entry, 0))), ACK);
    EXPECT_EQ(sendBlock(client().fd(), block(2, blockOf(m_entry, 1))), NAK);
    EXPECT_EQ(sendBlock(client().fd(), block(2, blockOf(m_entry, 1))), NAK);
    EXPECT_EQ(sendBlock(client().fd(), block(2, blockOf(m_entry, 1))), ACK);
    EXPECT_EQ(sendBlock(client().fd(), block(3, blockOf(m_entry, 2))), ACK);
    EXPECT_EQ(sendBlock(client().fd(), seq({EOT})), ACK);
    EXPECT_EQ(client().reply(), std::vector<std::string>{"200 OK"});
}

// Sending block 2 first breaks the sequence: the receiver answers CAN and the reply line is
// preceded by a CAN byte (0x18).
TEST_F(FaultBytes, OutOfSequenceBlockCancels) {
    start();
    beginPut();
    EXPECT_EQ(sendBlock(client().fd(), block(2, blockOf(m_entry, 1))), CAN);
    EXPECT_EQ(client().reply(), std::vector<std::string>{"\x18"
                                                         "426 TRANSFER ABORTED"});
}

// blockGood has five entries: two spoiled copies of block 1, then blocks 1, 2 and 3 arriving good.
TEST_F(FaultBytes, CorruptFaultSpoilsTheFirstCopiesOfABlock) {
    SimulatorConfig config;
    config.faults.xmodem.corrupt = BlockFault{1, 2};
    start(config);
    client().command("get \"/rom0/two\"");
    ASSERT_EQ(client().line(), "125 STARTING");
    const CheckedReceive file = receiveChecked(client().fd());
    EXPECT_EQ(file.blockGood, (std::vector<bool>{false, false, true, true, true}));
    auto expected = m_entry;
    expected.resize(384, 0x1A);
    EXPECT_EQ(file.data, expected);
    EXPECT_EQ(client().reply(), std::vector<std::string>{"200 OK"});
}

// With cancelAt 2, block 1 arrives good and a CAN comes where block 2 would have been.
TEST_F(FaultBytes, CancelFaultSendsCanInPlaceOfTheBlock) {
    SimulatorConfig config;
    config.faults.xmodem.cancelAt = 2;
    start(config);
    client().command("get \"/rom0/two\"");
    ASSERT_EQ(client().line(), "125 STARTING");
    const CheckedReceive file = receiveChecked(client().fd());
    EXPECT_TRUE(file.cancelled);
    EXPECT_EQ(file.blockGood, std::vector<bool>{true});
    EXPECT_EQ(client().reply(), std::vector<std::string>{"\x18"
                                                         "426 TRANSFER ABORTED"});
}

// Startup output is drained first so that the first rawLine belongs to "date". Two CAN bytes come
// before each reply line, a CR is inserted inside "STARTING", and the extra bytes arrive after the
// final reply.
TEST_F(FaultBytes, ReplyLineFaultsOnTheWire) {
    SimulatorConfig config;
    config.faults.canBeforeReply = true;
    config.faults.crInLine = true;
    config.faults.bytesAfterReply = "\x01junk";
    start(config);
    client().drain();
    client().command("date");
    EXPECT_EQ(client().rawLine(), "\x18\x18"
                                  "125 ST\rARTING\r");
    // Skips the line that "date" prints between the two reply lines.
    client().rawLine();
    EXPECT_EQ(client().rawLine(), "\x18\x18"
                                  "200 OK\r");
    EXPECT_EQ(client().drain(), "\x01junk");
}

} // namespace
} // namespace cartsim::test
