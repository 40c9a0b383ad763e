// ferry's commands for cartridge files, areas, the clock, the information
// text and the operating system, against the simulator.

#include "ferrymate/platform/text_codec.h"
#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"

#include <gtest/gtest.h>

namespace pf::test {
namespace {

using Json = nlohmann::json;

class FerryCartridgeCommands : public FerryRig {
  protected:
    // Collects an area's entry names in the order the area lists them.
    static std::vector<std::string> names(const cartsim::CartArea& area) {
        std::vector<std::string> found;
        for (const auto& entry : area.entries())
            found.push_back(entry.name());
        return found;
    }
};

TEST_F(FerryCartridgeCommands, RemoveRenameAndDescribe) {
    cartsim::Cartridge cart;
    for (const char* name : {"A", "B", "C", "D"})
        seed(cart, "rom0", name, 100);
    seed(cart, "ram0", "S", 100);
    startCartridge({}, std::move(cart));

    // A bare name resolves to /rom0 here. "A" is given twice but listed once, so duplicate names
    // are removed once only.
    const ProcessResult removed = ferry({"--json", "rm", "A", "/ram0/S", "A"});
    ASSERT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(document(removed)["removed"], Json::parse(R"([{"path":"/rom0/A","name":"A"},
                                                             {"path":"/ram0/S","name":"S"}])"));

    // The new name goes in as UTF-8 and is stored on the cartridge in CP932, as the checks after
    // stop show.
    const ProcessResult renamed = ferry({"mv", "B", "/rom0/新しい"});
    EXPECT_EQ(renamed.code, 0) << renamed.err;
    const ProcessResult described = ferry({"setinfo", "C", "説明です"});
    EXPECT_EQ(described.code, 0) << described.err;

    // The first failure ends the run: D stays.
    const ProcessResult missing = ferry({"rm", "MISSING", "D"});
    // A refusal from the cartridge gives exit code 4, and the message quotes the resolved paths
    // and the cartridge's reply.
    EXPECT_EQ(missing.code, 4);
    EXPECT_NE(missing.err.find("ferry: rm /rom0/MISSING /rom0/D: 450 NOT AVAILABLE"), std::string::npos)
        << missing.err;

    // rename shows nothing of a failure in the window; ferry says it.
    const ProcessResult taken = ferry({"mv", "C", "D"});
    EXPECT_EQ(taken.code, 4);
    // The rename target D is quoted as given, not turned into a path.
    EXPECT_NE(taken.err.find("ferry: mv /rom0/C D: 450 NOT AVAILABLE"), std::string::npos) << taken.err;

    cartsim::Cartridge& result = stoppedCartridge();
    // The renamed B keeps its place, ahead of C and D, and A is gone.
    EXPECT_EQ(names(result.rom0()), (std::vector<std::string>{*utf8ToCp932("新しい"), "C", "D"}));
    EXPECT_TRUE(result.ram0().entries().empty());
    // After A's removal, index 1 is C, which holds the description set above.
    EXPECT_EQ(result.rom0().entries()[1].info(), *utf8ToCp932("説明です"));
}

TEST_F(FerryCartridgeCommands, TidyAndClearAnArea) {
    cartsim::Cartridge cart;
    seed(cart, "rom0", "A", 100);
    seed(cart, "ram0", "S", 100);
    // Ten garbage blocks give defrag something to reclaim; garbageBlocks() of 0 after stop shows
    // that it ran.
    cart.rom0().setGarbageBlocks(10);
    startCartridge({}, std::move(cart));

    EXPECT_EQ(ferry({"defrag", "rom0"}).code, 0);
    // newfs without --yes ends with usage code 1 and tells the user to add --yes.
    const ProcessResult unasked = ferry({"newfs", "ram0"});
    EXPECT_EQ(unasked.code, 1);
    EXPECT_NE(unasked.err.find("add --yes"), std::string::npos);
    // The area is given as /ram0 with a leading slash and --yes comes after it; both are accepted.
    const ProcessResult cleared = ferry({"--json", "newfs", "/ram0", "--yes"});
    EXPECT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_EQ(document(cleared)["done"], true);

    cartsim::Cartridge& result = stoppedCartridge();
    EXPECT_EQ(result.rom0().garbageBlocks(), 0u);
    EXPECT_EQ(names(result.rom0()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(result.ram0().entries().empty());
}

TEST_F(FerryCartridgeCommands, ReadsAndSetsTheClock) {
    startCartridge();
    // The --set value reads as year, month, day, hour and minute, with seconds after the dot:
    // 200008221530.45 is 2000-08-22 15:30:45.
    const ProcessResult set = ferry({"date", "--set", "200008221530.45"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_NE(set.out.find("set to 2000-08-22 15:30:45"), std::string::npos) << set.out;

    const ProcessResult read = ferry({"--json", "date"});
    ASSERT_EQ(read.code, 0) << read.err;
    const Json clock = document(read);
    // Only the first 16 characters are compared, because the seconds may have moved on between the
    // two runs.
    EXPECT_EQ(clock["clock"].get<std::string>().substr(0, 16), "2000-08-22 15:30");
    EXPECT_NE(clock["difference"].get<std::string>().find("遅れています"), std::string::npos);
    // "set" is null when the run only reads the clock.
    EXPECT_TRUE(clock["set"].is_null());

    // Too few digits, month 13 and free text are each rejected with code 1.
    for (const char* bad : {"2000082215304", "200013221530.45", "yesterday"})
        EXPECT_EQ(ferry({"date", "--set", bad}).code, 1) << bad;
}

TEST_F(FerryCartridgeCommands, ShowsTheInformationText) {
    startCartridge();
    const ProcessResult run = ferry({"--json", "info"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json lines = document(run)["lines"];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[1], "Pocketforge cartridge simulator");
}

TEST_F(FerryCartridgeCommands, BacksUpTheOperatingSystemWithItsChecksum) {
    const auto image = makeEntry("VELDA", "os", 3000);
    write("velda.bin", image);
    cartsim::SimulatorConfig config;
    // The simulator's monitor sends this file as the system image, so the backup can be compared
    // with it byte for byte.
    config.monitor = cartsim::MonitorSettings{cartsim::MonitorMode::SendSystem, path("velda.bin").string()};
    startCartridge(config);

    const ProcessResult run = ferry({"--json", "os-backup", "backup.bin"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json result = document(run);
    EXPECT_EQ(result["transferred"], true);
    const Bytes saved = read("backup.bin");
    // The backup may run past the image, so only its prefix is compared, while "size" must match
    // the whole saved file.
    ASSERT_GE(saved.size(), image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), saved.begin()));
    EXPECT_EQ(result["size"], saved.size());
    // The checksum file holds the hash, two spaces and the file name, the line layout that
    // sha256sum uses.
    EXPECT_NE(readText("backup.bin.sha256").find(result["sha256"].get<std::string>() + "  backup.bin"),
              std::string::npos);
}

TEST_F(FerryCartridgeCommands, UpgradesTheOperatingSystemOnlyWhenTold) {
    const auto image = makeEntry("VELDA", "os", 2000);
    write("velda.bin", image);
    cartsim::SimulatorConfig config;
    // In RecvSystem mode the simulator stores what it receives in received.bin, which is read only
    // after stop.
    config.monitor =
        cartsim::MonitorSettings{cartsim::MonitorMode::RecvSystem, path("received.bin").string()};
    startCartridge(config);

    // Without --yes the upgrade is refused with code 1.
    EXPECT_EQ(ferry({"os-upgrade", "velda.bin"}).code, 1);
    const ProcessResult run = ferry({"os-upgrade", "velda.bin", "--yes"});
    ASSERT_EQ(run.code, 0) << run.err;
    m_simulator->stop();
    const Bytes received = read("received.bin");
    ASSERT_GE(received.size(), image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), received.begin()));
}

// A cartridge left in its shell never answers the monitor's transfer.
TEST_F(FerryCartridgeCommands, AnUpgradeToASilentCartridgeEndsWithCodeThree) {
    write("velda.bin", makeEntry("VELDA", "os", 500));
    startCartridge();
    // The short timeout keeps the run brief. No monitor mode is configured, so nothing answers the
    // transfer, and ferry ends with code 3 and the timeout message.
    const ProcessResult run = ferry({"--timeout", "0.05", "os-upgrade", "velda.bin", "--yes"});
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.err.find("通信がタイムアウトしました。"), std::string::npos) << run.err;
}

} // namespace
} // namespace pf::test
