// The cartridge listing read from the cartridge simulator over a real
// pseudo-terminal, as the window's refresh reads it.

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/command_set.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/platform/text_codec.h"
#include "tests/support/entry_maker.h"
#include "tests/support/simulator_runner.h"

#include <gtest/gtest.h>

#include <memory>

namespace pf {
namespace {

// An entry of `dataSize` bytes stamped 2024-05-06 07:08:10.
cartsim::CartEntry makeEntry(std::string_view name, std::string_view info, std::size_t dataSize,
                             std::uint16_t mode) {
    // Packed fields: the year from bit 25, month from bit 21, day from bit 16, hour from bit 11,
    // minute from bit 5, and the seconds halved in the low bits, so 5 stands for 10 seconds. The
    // listing shows only up to the minute.
    constexpr std::uint32_t kStamp = (24u << 25) | (5u << 21) | (6u << 16) | (7u << 11) | (8u << 5) | 5u;
    return cartsim::CartEntry::fromBytes(test::makeEntry(name, info, dataSize, mode, kStamp)).value();
}

// The simulator on its own thread, for the length of one test: the entries
// go into m_cart, then start() runs the simulator on it.
class Cartridge : public testing::Test {
  protected:
    // Moves m_cart into the runner, so entries must be stored before this call and read back
    // afterwards through cart().
    void start(cartsim::SimulatorConfig config = {}) {
        m_simulator = std::make_unique<test::SimulatorRunner>(std::move(config), std::move(m_cart));
    }
    const std::string& device() const { return m_simulator->device(); }
    cartsim::Cartridge& cart() { return m_simulator->cart(); }

    cartsim::Cartridge m_cart;
    std::unique_ptr<test::SimulatorRunner> m_simulator;
};

// CP932 bytes, compared below byte for byte with the names and descriptions the listing returns.
const std::string kJapaneseName = utf8ToCp932("ゲーム").value();
const std::string kJapaneseInfo = utf8ToCp932("すごい ゲーム").value();

TEST_F(Cartridge, ListsBothAreasWithTheirFreeSpace) {
    ASSERT_EQ(m_cart.rom0().store(makeEntry("zeta", "last one", 300, kDefaultEntryMode)),
              cartsim::StoreResult::Stored);
    ASSERT_EQ(m_cart.rom0().store(makeEntry(kJapaneseName, kJapaneseInfo, 1000, 0x07)),
              cartsim::StoreResult::Stored);
    ASSERT_EQ(m_cart.rom0().store(makeEntry("ABCDEFGHIJKLMNOP", "", 0, 0x01)), cartsim::StoreResult::Stored);
    start();

    TCommPort port(CommPortSettings{38400, device()});
    RemoteFileListVector listing;
    listing.SetPort(&port);

    // The shell still echoes the commands: the echo lines come before
    // "125 STARTING" and are not records.
    listing.Read("/rom0");
    ASSERT_EQ(listing.size(), 3u);
    // Each expected size is the data size plus 128 (300 gives 428, 0 gives 128). The mode strings
    // follow the stored bits, with 0x07 giving xwr and 0x01 giving x.
    EXPECT_EQ(listing[0], (FileInfo{"24-05-06 07:08", 428, "zeta", "-wr-----", "last one", 0}));
    EXPECT_EQ(listing[1], (FileInfo{"24-05-06 07:08", 1128, kJapaneseName, "xwr-----", kJapaneseInfo, 0}));
    EXPECT_EQ(listing[2], (FileInfo{"24-05-06 07:08", 128, "ABCDEFGHIJKLMNOP", "x-------", "", 0}));
    // Free space is counted in 128-byte blocks.
    EXPECT_EQ(listing.FreeSpace(), cart().rom0().freeBlocks() * 128u);

    // Name order and size order both put the 16-letter name first and the Japanese name last.
    listing.SortByName();
    EXPECT_EQ(listing[0].name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(listing[2].name, kJapaneseName);
    listing.SortBySize();
    EXPECT_EQ(listing[0].name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(listing[2].name, kJapaneseName);

    CmdSttyEchoOff(port);
    // The same object is read again with echo off. Its earlier records are replaced, and the empty
    // area reports 131072 bytes, 1024 blocks of 128.
    listing.Read("/ram0");
    EXPECT_TRUE(listing.empty());
    EXPECT_EQ(listing.FreeSpace(), 131072u);
}

TEST_F(Cartridge, CancelBytesBeforeReplyLinesAreDropped) {
    ASSERT_EQ(m_cart.ram0().store(makeEntry("save", "slot 1", 10, kDefaultEntryMode)),
              cartsim::StoreResult::Stored);
    cartsim::SimulatorConfig config;
    // The simulator sends cancel bytes ahead of its reply lines, and the record and free space
    // must still come out whole.
    config.faults.canBeforeReply = true;
    start(config);

    TCommPort port(CommPortSettings{38400, device()});
    RemoteFileListVector listing;
    listing.SetPort(&port);
    listing.Read("/ram0");
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_EQ(listing[0].name, "save");
    EXPECT_EQ(listing[0].description, "slot 1");
    EXPECT_EQ(listing.FreeSpace(), cart().ram0().freeBlocks() * 128u);
}

TEST_F(Cartridge, UnknownAreaIsRefused) {
    start();
    TCommPort port(CommPortSettings{38400, device()});
    RemoteFileListVector listing;
    listing.SetPort(&port);
    // An area the cartridge does not know raises CmdNotAvailableException, and the listing is left
    // with no records.
    EXPECT_THROW(listing.Read("/xyz0"), CmdNotAvailableException);
    EXPECT_TRUE(listing.empty());
}

} // namespace
} // namespace pf
