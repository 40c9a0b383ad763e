// ferry in scripts and build rules: what get writes and where, a taken name
// refused before any transfer, the port from FERRY_PORT, messages that fit a
// terminal's line and name ferry's own options, --quiet.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/resource.h>
#include <thread>

namespace pf::test {
namespace {

class FerryScripting : public FerryRig {
  protected:
    // A run with `variables` added to the environment and no --port.
    ProcessResult ferryWithout(std::vector<std::string> args,
                               const std::vector<std::string>& variables) const {
        std::vector<std::string> all = environment();
        all.insert(all.end(), variables.begin(), variables.end());
        return runTool(args, all);
    }
};

TEST_F(FerryScripting, GetWritesTheEntryAsLongAsItsHeaderSaysWhereverItIsSent) {
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 544); // 672 bytes, six blocks: 96 bytes of filler
    startCartridge({}, std::move(cart));
    const Bytes entry = makeEntry("GAME", "seeded", 544);

    const ProcessResult get = ferry({"get", "GAME"});
    ASSERT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(read("GAME.vx"), entry);

    std::filesystem::create_directory(path("out"));
    const ProcessResult named = ferry({"get", "GAME", "-O", "out/game.bin"});
    ASSERT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(named.out, "/rom0/GAME -> out/game.bin\n");
    EXPECT_EQ(read("out/game.bin"), entry);

    const ProcessResult piped = ferry({"get", "GAME", "-O", "-"});
    ASSERT_EQ(piped.code, 0) << piped.err;
    EXPECT_EQ(Bytes(piped.out.begin(), piped.out.end()), entry);
    EXPECT_EQ(piped.err, "");

    const ProcessResult raw = ferry({"get", "--raw", "GAME", "-O", "-"});
    ASSERT_EQ(raw.code, 0) << raw.err;
    ASSERT_EQ(raw.out.size(), 768u);
    EXPECT_EQ(Bytes(raw.out.begin(), raw.out.begin() + 672), entry);
}

TEST_F(FerryScripting, NoClobberLeavesAFileAloneWithoutATransfer) {
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 544);
    startCartridge({}, std::move(cart));
    writeText("GAME.vx", "mine");
    writeText("kept.bin", "mine too");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"get", "--no-clobber", "GAME"},
          std::vector<std::string>{"get", "--no-clobber", "GAME", "-O", "kept.bin"}}) {
        const ProcessResult run = ferry(args);
        EXPECT_EQ(run.code, 4) << run.err;
        EXPECT_NE(run.err.find("--no-clobber"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(readText("GAME.vx"), "mine");
    EXPECT_EQ(readText("kept.bin"), "mine too");
    EXPECT_FALSE(exists("GAME.vx.partial"));
    EXPECT_FALSE(exists("kept.bin.partial"));
}

TEST_F(FerryScripting, GetRefusesTargetsThatCannotBe) {
    startCartridge();
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"get", "A", "B", "-O", "x"}, "one NAME"},
        {{"get", "A", "-O", "x", "-o", "."}, "exclude"},
        {{"--json", "get", "A", "-O", "-"}, "--json"},
    };
    for (const auto& row : cases) {
        const ProcessResult run = ferry(row.args);
        EXPECT_EQ(run.code, 1) << row.says;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    }
}

// A wrapped file's name cut to the cartridge's 16 bytes is said, with the
// name it got; a name given with --name is not.
TEST_F(FerryScripting, SaysWhenAFileNameIsCut) {
    startCartridge();
    writeText("a_very_long_file_name.bin", "data");
    writeText("short.bin", "data");

    const ProcessResult cut = ferry({"put", "a_very_long_file_name.bin", "short.bin"});
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_NE(cut.err.find("warning: the name is cut to 16 Shift-JIS bytes: the cartridge file is "
                           "\"a_very_long_fil"),
              std::string::npos)
        << cut.err;
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;

    const ProcessResult named = ferry({"put", "--replace", "a_very_long_file_name.bin", "--name", "LONG"});
    ASSERT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(named.err, "");
}

TEST_F(FerryScripting, FerryPortStandsForPortUnlessPortIsGiven) {
    startCartridge();
    const std::string device = m_simulator->device();

    const ProcessResult fromEnvironment = ferryWithout({"ls"}, {"FERRY_PORT=" + device});
    EXPECT_EQ(fromEnvironment.code, 0) << fromEnvironment.err;

    const ProcessResult overridden =
        ferryWithout({"--port", device, "ls"}, {"FERRY_PORT=" + path("none").string()});
    EXPECT_EQ(overridden.code, 0) << overridden.err;

    const ProcessResult bad = ferryWithout({"ls"}, {"FERRY_PORT=COM9"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("FERRY_PORT"), std::string::npos) << bad.err;
}

// A port that does not open: one line, naming --port and "ferry ports",
// never a settings dialog that ferry does not have.
TEST_F(FerryScripting, APortThatDoesNotOpenIsOneLineNamingPortAndFerryPorts) {
    const std::string missing = path("ttyUSB9").string();
    for (const ProcessResult& run :
         {ferryWithout({"--port", missing, "ls"}, {}), ferryWithout({"ls"}, {"FERRY_PORT=" + missing}),
          ferryWithout({"--port", "COM5", "ls"}, {})}) {
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("ferry: ")) << run.err;
        EXPECT_NE(run.err.find("--port DEVICE"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("ferry ports"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("シリアルポート設定"), std::string::npos) << run.err;
    }
}

// --wait: the cartridge plugged in (here: its device appearing) while ferry
// waits; without it in time, exit code 3 and one line. The wait sleeps
// between its tries: it takes next to no processor time.
TEST_F(FerryScripting, WaitWaitsForTheCartridgeToAnswer) {
    startCartridge();
    const std::string plugged = path("cartridge").string();
    auto waiting = std::make_unique<StartedProcess>(
        FERRY_PATH, std::vector<std::string>{"--port", plugged, "--wait", "20", "ls"}, m_dir.string(),
        environment());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::filesystem::create_symlink(m_simulator->device(), plugged);
    const ProcessResult found = waiting->wait();
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_NE(found.out.find("0 files"), std::string::npos) << found.out;

    rusage before{};
    ::getrusage(RUSAGE_CHILDREN, &before);
    const ProcessResult missing =
        ferryWithout({"--port", path("absent").string(), "--wait", "2", "--json", "ls"}, {});
    rusage after{};
    ::getrusage(RUSAGE_CHILDREN, &after);
    EXPECT_EQ(missing.code, 3) << missing.err;
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
    EXPECT_NE(missing.err.find("--wait"), std::string::npos) << missing.err;
    EXPECT_EQ(nlohmann::json::parse(missing.out)["errors"][0]["kind"], "timeout");
    const auto cpu = [](const rusage& usage) {
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    // A busy wait would take the whole two seconds (each try costs a little:
    // the port's advice looks at the system's devices and processes).
    EXPECT_LT(cpu(after) - cpu(before), 1.5) << "a busy wait";
}

// A simulator's pseudo-terminal is no serial device of the machine, but a
// port names it (here through a link): "ports" shows it, and who holds it.
TEST_F(FerryScripting, PortsShowsANamedPseudoTerminalAndItsHolder) {
    startCartridge();
    const std::string link = path("cartridge").string();
    std::filesystem::create_symlink(m_simulator->device(), link);

    const ProcessResult table = ferryWithout({"--port", link, "ports"}, {});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find(link + " -> " + m_simulator->device() + "  present  pseudo-terminal"),
              std::string::npos)
        << table.out;

    const ProcessResult json = ferryWithout({"--port", link, "--json", "ports"}, {});
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json devices = nlohmann::json::parse(json.out)["devices"];
    const auto named = std::find_if(devices.begin(), devices.end(),
                                    [&](const nlohmann::json& device) { return device["path"] == link; });
    ASSERT_NE(named, devices.end()) << json.out;
    EXPECT_EQ((*named)["device"], m_simulator->device());
    EXPECT_EQ((*named)["pseudoTerminal"], true);
    EXPECT_EQ((*named)["driver"], "pty");
    ASSERT_FALSE((*named)["holders"].empty()) << json.out; // the simulator, in this test's process
    EXPECT_EQ((*named)["holders"][0]["pid"], ::getpid());
}

TEST_F(FerryScripting, QuietLeavesOutTheSuccessLinesButNotTheData) {
    startCartridge();
    writeEntry(path("game.vx").string(), "GAME", "quiet", 300);

    const ProcessResult put = ferry({"--quiet", "put", "game.vx"});
    EXPECT_EQ(put.code, 0) << put.err;
    EXPECT_EQ(put.out, "");
    const ProcessResult get = ferry({"--quiet", "get", "GAME", "-O", "back.vx"});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, "");
    EXPECT_EQ(read("back.vx"), read("game.vx"));
    const ProcessResult ls = ferry({"--quiet", "ls"});
    EXPECT_NE(ls.out.find("GAME"), std::string::npos);
}

} // namespace
} // namespace pf::test
