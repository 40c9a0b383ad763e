// ferry against the simulator: every command's main path, its output for
// people and as JSON read back, and the files it leaves.

#include "ferrymate/platform/text_codec.h"
#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"
#include "tests/support/file_contents.h"
#include "tools/cartsim/cart_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pf::test {
namespace {

using Json = nlohmann::json;

class FerryCommands : public FerryRig {};

// Each byte depends on its position and the seed, and i / 256 shifts each 256-byte run, so a
// shifted or misplaced block shows as a mismatch.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST_F(FerryCommands, ListsAnAreaForPeopleAndAsJson) {
    cartsim::Cartridge cart;
    const std::string game = *utf8ToCp932("ゲーム");
    // The name is stored in CP932 and must come back as UTF-8 in both the table and the JSON.
    seed(cart, "rom0", game, 1000);
    seed(cart, "rom0", "TOOL", 10);
    seed(cart, "ram0", "SAVE", 300);
    startCartridge({}, std::move(cart));

    const ProcessResult table = ferry({"ls"});
    EXPECT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find("ゲーム"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("TOOL"), std::string::npos);
    // ls with no area lists rom0, so SAVE in ram0 does not appear.
    EXPECT_EQ(table.out.find("SAVE"), std::string::npos);
    EXPECT_NE(table.out.find("2 files, "), std::string::npos);

    const ProcessResult json = ferry({"--json", "ls", "ram0"});
    ASSERT_EQ(json.code, 0) << json.err;
    const Json listing = document(json);
    EXPECT_EQ(listing["command"], "ls");
    EXPECT_EQ(listing["exitCode"], 0);
    EXPECT_EQ(listing["area"], "/ram0");
    ASSERT_EQ(listing["files"].size(), 1u);
    EXPECT_EQ(listing["files"][0]["name"], "SAVE");
    // 428 is the 300 seeded bytes plus a 128-byte header. Free space counts 128-byte blocks: 1024
    // less the 4 that 428 bytes round up to.
    EXPECT_EQ(listing["files"][0]["size"], 428);
    EXPECT_EQ(listing["files"][0]["description"], "seeded");
    EXPECT_EQ(listing["free"], (1024 - 4) * 128);

    const Json rom0 = document(ferry({"--json", "ls"}));
    EXPECT_EQ(rom0["files"][0]["name"], "ゲーム");
}

TEST_F(FerryCommands, DfGivesBothAreas) {
    // rom0 gets 100 blocks and ram0 gets 50. SAVE's 328 bytes take 3 blocks, so ram0 has 47 * 128
    // = 6016 bytes free, which the table shows.
    cartsim::Cartridge cart(100, 50);
    seed(cart, "ram0", "SAVE", 200);
    startCartridge({}, std::move(cart));

    const ProcessResult run = ferry({"--json", "df"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json areas = document(run)["areas"];
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]["area"], "/rom0");
    EXPECT_EQ(areas[0]["free"], 100 * 128);
    EXPECT_EQ(areas[1]["area"], "/ram0");
    EXPECT_EQ(areas[1]["free"], (50 - 3) * 128);

    const ProcessResult table = ferry({"df"});
    EXPECT_NE(table.out.find("/ram0   6016"), std::string::npos) << table.out;
}

// A plain file goes wrapped by hdrgen and comes back as that entry: header
// with the prefilled name, then the file's bytes; with --raw the XMODEM
// filler of the last block too.
TEST_F(FerryCommands, PutAndGetRoundTripAWrappedPlainFile) {
    startCartridge();
    const auto original = pattern(5000, 1);
    write("データ.bin", original);

    // No area is given, so the plain file goes to rom0, where the later get reads it.
    const ProcessResult put = ferry({"--json", "put", "データ.bin", "--info", "round trip"});
    ASSERT_EQ(put.code, 0) << put.err;
    EXPECT_EQ(document(put)["sent"].size(), 1u);

    std::filesystem::create_directory(path("back"));
    const ProcessResult get = ferry({"get", "/rom0/データ.bin", "-o", "back"});
    ASSERT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.err, ""); // no progress bar off a terminal
    // get names the received file after the entry plus ".vx", inside the folder given by -o.
    const Bytes received = read("back/データ.bin.vx");
    // Without --raw the file is exactly the 128-byte header followed by the original 5000 bytes.
    ASSERT_EQ(received.size(), 128 + original.size());
    EXPECT_EQ(std::string(received.begin(), received.begin() + 4), "#!ws");
    EXPECT_TRUE(std::equal(original.begin(), original.end(), received.begin() + 128));

    const ProcessResult raw = ferry({"get", "--raw", "/rom0/データ.bin", "-O", "raw.vx"});
    ASSERT_EQ(raw.code, 0) << raw.err;
    const Bytes blocks = read("raw.vx");
    // With --raw the last block's filler is kept, so 5128 bytes round up to 41 whole blocks, 5248
    // bytes.
    ASSERT_EQ(blocks.size(), (128 + original.size() + 127) / 128 * 128);
    // -O names the output file itself, and its prefix must match the file received without --raw.
    EXPECT_TRUE(std::equal(received.begin(), received.end(), blocks.begin()));

    const auto& entries = stoppedCartridge().rom0().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name(), *utf8ToCp932("データ.bin"));
    EXPECT_EQ(entries[0].info(), "round trip");
    // The cartridge holds the same header and bytes that get wrote out.
    EXPECT_TRUE(std::equal(entries[0].bytes().begin(), entries[0].bytes().end(), received.begin()));
}

TEST_F(FerryCommands, PutSendsAnEntryAsItIsAndReplacesOnlyWhenAsked) {
    startCartridge();
    // writeEntry makes a file that already has an entry header, so put sends it as it is rather
    // than wrapping it.
    writeEntry(path("game.vx").string(), "GAME", "first", 700);

    // Given twice, sent once.
    const ProcessResult twice = ferry({"--json", "--area", "ram0", "put", "game.vx", "./game.vx"});
    ASSERT_EQ(twice.code, 0) << twice.err;
    EXPECT_EQ(document(twice)["sent"].size(), 1u);

    writeEntry(path("game.vx").string(), "GAME", "second", 900);
    const ProcessResult kept = ferry({"--area", "ram0", "put", "game.vx"});
    // A second put under a taken name is refused with code 4 and a hint to use --replace.
    EXPECT_EQ(kept.code, 4);
    EXPECT_NE(kept.err.find("450 NOT AVAILABLE"), std::string::npos) << kept.err;
    EXPECT_NE(kept.err.find("--replace"), std::string::npos);

    const ProcessResult replaced = ferry({"--area", "ram0", "put", "--replace", "game.vx"});
    EXPECT_EQ(replaced.code, 0) << replaced.err;

    const auto& entries = stoppedCartridge().ram0().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].info(), "second");
    // After --replace the cartridge holds the newer file byte for byte.
    EXPECT_EQ(entries[0].bytes(), read("game.vx"));
}

TEST_F(FerryCommands, GetGivenTheSameNameTwiceReceivesItOnce) {
    cartsim::Cartridge cart;
    seed(cart, "ram0", "SAVE", 300);
    startCartridge({}, std::move(cart));

    const ProcessResult run = ferry({"--json", "--area", "ram0", "get", "SAVE", "/ram0/SAVE"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json received = document(run)["received"];
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["path"], "/ram0/SAVE");
    EXPECT_EQ(received[0]["name"], "SAVE");
    EXPECT_EQ(read("SAVE.vx").size(), 428u); // the entry, without the filler
    // Only SAVE.vx exists, so the second name wrote no second file and no temporary file.
    EXPECT_EQ(files(), (std::vector<std::string>{"SAVE.vx"}));
}

TEST_F(FerryCommands, PortsListsTheComMapping) {
    std::filesystem::create_directories(path("config/Orvane"));
    // COM2 is mapped to a device path that does not exist, so it is listed as not present.
    writeText("config/Orvane/Ferrymate.conf", "COM2=sz:" + path("nothing").string() + "\n");
    const ProcessResult run = ferry({"--json", "ports"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json ports = document(run)["ports"];
    // Five ports are listed; COM1, which the settings file does not map, shows /dev/ttyUSB0.
    ASSERT_EQ(ports.size(), 5u);
    EXPECT_EQ(ports[0]["port"], "COM1");
    EXPECT_EQ(ports[0]["device"], "/dev/ttyUSB0");
    EXPECT_EQ(ports[1]["device"], path("nothing").string());
    EXPECT_EQ(ports[1]["present"], false);
}

// COMn goes through Ferrymate's settings file; ferry only reads it.
TEST_F(FerryCommands, PortNamesAreMappedByTheSettingsFile) {
    startCartridge();
    const auto device = m_simulator->device();
    // While COM3 is unmapped, the run ends with code 2 and creates no settings file.
    const ProcessResult unmapped = runTool({"--port", "COM3", "--json", "df"}, environment());
    EXPECT_EQ(unmapped.code, 2);
    EXPECT_FALSE(exists("config/Orvane/Ferrymate.conf"));

    std::filesystem::create_directories(path("config/Orvane"));
    writeText("config/Orvane/Ferrymate.conf", "COM3=sz:" + device + "\n");
    // The port name matches the mapping regardless of case.
    const ProcessResult mapped = runTool({"--port", "com3", "df"}, environment());
    EXPECT_EQ(mapped.code, 0) << mapped.err;
}

TEST_F(FerryCommands, LogHoldsTheExchangeAsFerrymateSavesIt) {
    startCartridge();
    ASSERT_EQ(ferry({"--log", "exchange.log", "ls", "ram0"}).code, 0);
    const std::string log = readText("exchange.log");
    // The log starts with stty -echo and keeps the CR LF line ends of the exchange.
    EXPECT_EQ(log.substr(0, 12), "stty -echo\r\n");
    EXPECT_NE(log.find("\r\nls -l /ram0\r\n125 STARTING\r\n"), std::string::npos) << log;
    // The same run also sent a df.
    EXPECT_NE(log.find("\r\ndf\r\n"), std::string::npos);
}

} // namespace
} // namespace pf::test
