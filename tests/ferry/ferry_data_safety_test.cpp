// ferry loses nothing: names that would land on one PC file, a taken name
// refused before anything is sent, a replacement that never leaves the
// cartridge without the file, output that cannot be written, a get whose
// final line never comes, a replaced file's mode, a link to another file
// system, two puts at once, and names that would break a line.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace pf::test {
namespace {

namespace fs = std::filesystem;
// Shorthand for the not-found result of std::string::find, used in almost every check.
constexpr auto npos = std::string::npos;

class FerrySafety : public FerryRig {
  protected:
    // ferry with its standard output sent to `output` (such as /dev/full).
    ProcessResult ferryInto(const std::string& output, std::vector<std::string> args) const {
        // The shell execs ferry with its output redirected: "$0" becomes FERRY_PATH and "$@" the
        // arguments that follow.
        args.insert(args.begin(), {"-c", "exec \"$0\" \"$@\" >" + output, FERRY_PATH});
        if (m_simulator)
            args.insert(args.begin() + 3, {"--port", m_simulator->device()});
        return runProcess("/bin/sh", args, m_dir.string(), environment());
    }

    static std::string info(cartsim::CartArea& area, const std::string& name) {
        const cartsim::CartEntry* entry = area.find(name);
        // "(none)" stands in for a missing entry, so a failed comparison shows it instead of
        // dereferencing null.
        return entry ? entry->info() : "(none)";
    }
    static std::vector<std::string> names(cartsim::CartArea& area) {
        std::vector<std::string> held;
        for (const cartsim::CartEntry& entry : area.entries())
            held.push_back(entry.name());
        return held;
    }
};

// Returns the permission bits, including the set-id and sticky bits, or 0 when stat fails.
mode_t permissionsOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(FerrySafety, OneNameFromBothAreasIsRefusedBeforeAnyTransfer) {
    cartsim::Cartridge cart;
    seed(cart, "rom0", "X", 300);
    seed(cart, "ram0", "X", 500);
    startCartridge({}, std::move(cart));
    // Both entries would be saved as ./X.vx, so ferry must refuse before any transfer. Only the
    // log is written, and it holds no get command.
    const ProcessResult run = ferry({"--log", "exchange.log", "get", "/rom0/X", "/ram0/X", "-o", "."});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("get: /rom0/X and /ram0/X would both be received as ./X.vx"), npos) << run.err;
    EXPECT_EQ(files(), std::vector<std::string>{"exchange.log"});
    EXPECT_EQ(readText("exchange.log").find("get "), npos);
}

TEST_F(FerrySafety, ATakenNameIsRefusedBeforeAnythingIsSent) {
    cartsim::Cartridge cart;
    seed(cart, "ram0", "GAME", 700);
    startCartridge({}, std::move(cart));
    // The local entry has the same name as the one in ram0, so without --replace the put is
    // refused after the listing and before any put command.
    writeEntry(path("game.vx").string(), "GAME", "newer", 900);
    const ProcessResult run = ferry({"--log", "exchange.log", "--area", "ram0", "put", "game.vx"});
    EXPECT_EQ(run.code, 4) << run.err;
    EXPECT_NE(run.err.find("GAME: 450 NOT AVAILABLE (a file of this name is there already; --replace"), npos)
        << run.err;
    const std::string log = readText("exchange.log");
    EXPECT_NE(log.find("ls -l /ram0\r\n"), npos) << log;
    EXPECT_EQ(log.find("put /ram0"), npos) << log;
    EXPECT_EQ(info(stoppedCartridge().ram0(), "GAME"), "seeded");
}

// --replace sends the new file as ~NAME first: a send that fails keeps the
// old file; a good one leaves only the new file under the name.
TEST_F(FerrySafety, ReplaceNeverLeavesTheCartridgeWithoutTheFile) {
    cartsim::SimulatorConfig cancelling;
    // The cancelling config makes the simulator cancel the XMODEM transfer partway through.
    cancelling.faults.xmodem.cancelAt = 2;
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "send cancelled" : "send done");
        cartsim::Cartridge cart;
        seed(cart, "ram0", "GAME", 700);
        startCartridge(fails ? cancelling : cartsim::SimulatorConfig{}, std::move(cart));
        writeEntry(path("game.vx").string(), "GAME", "newer", 900);
        const ProcessResult run =
            ferry({"--log", "exchange.log", "--area", "ram0", "put", "--replace", "game.vx"});
        // A cancelled send ends with code 5 and leaves the seeded GAME. A finished send leaves
        // only GAME with the newer description, and no ~GAME.
        EXPECT_EQ(run.code, fails ? 5 : 0) << run.err;
        auto& ram0 = stoppedCartridge().ram0();
        EXPECT_EQ(names(ram0), std::vector<std::string>{"GAME"});
        EXPECT_EQ(info(ram0, "GAME"), fails ? "seeded" : "newer");
        if (!fails) {
            const std::string log = readText("exchange.log");
            // For a finished send, both the delete of the old file and the rename of ~GAME appear
            // in the log.
            EXPECT_NE(log.find("delete \"/ram0/GAME\"\r\n"), npos) << log;
            EXPECT_NE(log.find("rename \"/ram0/~GAME\" \"GAME\"\r\n"), npos) << log;
        }
    }
}

// Where both files do not fit, the old one is deleted first only with
// --replace-in-place.
TEST_F(FerrySafety, WithoutRoomForBothOnlyReplaceInPlaceDeletesFirst) {
    cartsim::Cartridge cart(cartsim::kDefaultRom0Blocks, 20);
    seed(cart, "ram0", "GAME", 1000); // 9 of 20 blocks
    startCartridge({}, std::move(cart));
    writeEntry(path("game.vx").string(), "GAME", "newer", 1400); // 12 blocks
    const ProcessResult refused = ferry({"--area", "ram0", "put", "--replace", "game.vx"});
    EXPECT_EQ(refused.code, 4) << refused.err;
    // Trace: the new file needs 12 blocks, 1536 bytes, but only 20 - 9 = 11 blocks, 1408 bytes,
    // are free while the old file stays.
    EXPECT_NE(refused.err.find("GAME: the area has no room for the new file (1536 bytes) beside the old one "
                               "(1408 bytes free); --replace-in-place deletes the old one first"),
              npos)
        << refused.err;
    const ProcessResult replaced = ferry({"--area", "ram0", "put", "--replace-in-place", "game.vx"});
    EXPECT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(info(stoppedCartridge().ram0(), "GAME"), "newer");
}

TEST_F(FerrySafety, OutputThatCannotBeWrittenEndsWithCodeFive) {
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 300);
    startCartridge({}, std::move(cart));
    const std::string full = "No space left on device";
    for (const auto& args : {std::vector<std::string>{"ls"}, std::vector<std::string>{"--json", "ls"},
                             std::vector<std::string>{"--version"}}) {
        // Every write to /dev/full fails with "No space left on device", so plain output, JSON and
        // --version must each end with code 5.
        const ProcessResult run = ferryInto("/dev/full", args);
        EXPECT_EQ(run.code, 5) << args.back() << ": " << run.err;
        EXPECT_NE(run.err.find("ferry: cannot write standard output: " + full), npos) << run.err;
    }
    const ProcessResult logged = ferry({"--log", "/dev/full", "df"});
    EXPECT_EQ(logged.code, 5) << logged.err;
    EXPECT_NE(logged.err.find("ferry: cannot write /dev/full: " + full), npos) << logged.err;
    // The log error is printed once, not again as ferry exits.
    EXPECT_EQ(std::count(logged.err.begin(), logged.err.end(), '\n'), 1) << "said once";
}

// The entry came whole and was checked, but the cartridge never sent its
// final line: the file is in place, with a warning.
TEST_F(FerrySafety, AGetWhoseFinalLineNeverComesKeepsTheCheckedFile) {
    cartsim::SimulatorConfig config;
    // The simulator leaves out its final reply to get, and the 0.3 s timeout keeps the wait short.
    config.faults.silentBeforeFinal = "get";
    cartsim::Cartridge cart;
    seed(cart, "rom0", "GAME", 2000);
    startCartridge(config, std::move(cart));
    const ProcessResult run = ferry({"--timeout", "0.3", "get", "GAME"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("ferry: get /rom0/GAME: warning: 「GAME.vx」は全て受信して確かめましたが、"
                           "Pocketforgeから転送を終えた応答がありませんでした。"),
              npos)
        << run.err;
    // The file equals a freshly made entry with the same seeded data, and no partial file is left
    // beside it.
    EXPECT_EQ(read("GAME.vx"), makeEntry("GAME", "seeded", 2000));
    EXPECT_EQ(files(), std::vector<std::string>{"GAME.vx"});
}

// A replaced file keeps its mode; a failed get into a name that links to
// another file system keeps its blocks beside the link.
TEST_F(FerrySafety, AReplacedFileKeepsItsModeAndTheBlocksStayBesideALink) {
    cartsim::SimulatorConfig cancelling;
    cancelling.faults.xmodem.cancelAt = 3;
    {
        cartsim::Cartridge cart;
        seed(cart, "rom0", "GAME", 2000);
        startCartridge({}, std::move(cart));
        writeText("GAME.vx", "older");
        fs::permissions(path("GAME.vx"), fs::perms(0600));
        const ProcessResult run = ferry({"get", "GAME"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(permissionsOf(path("GAME.vx")), 0600u);
        // 2128 is the 2000 seeded bytes plus the 128-byte header.
        EXPECT_EQ(read("GAME.vx").size(), 2128u);
    }
    struct stat here {
    }, shm{};
    // The second part needs /dev/shm on a different device from the test folder; otherwise the
    // test is skipped.
    if (::stat(m_dir.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const TempFolder elsewhere("/dev/shm");
    const std::string real = elsewhere / "real.vx";
    test::writeFile(real, "the old copy");
    fs::create_symlink(real, path("LINKED.vx"));
    cartsim::Cartridge cart;
    seed(cart, "rom0", "LINKED", 2000);
    startCartridge(cancelling, std::move(cart));
    // The get is cancelled. The linked file keeps its text, the two received blocks stay as
    // LINKED.vx.partial beside the link, and nothing new appears in /dev/shm.
    const ProcessResult run = ferry({"get", "LINKED"});
    EXPECT_EQ(run.code, 5) << run.err;
    EXPECT_EQ(test::readFile(real), "the old copy");
    EXPECT_EQ(read("LINKED.vx.partial").size(), 2u * 128);
    EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{"real.vx"});
}

// Two runs wrapping plain files at once, on two cartridges: each wraps in
// its own working folder (gone afterwards), each cartridge gets its own.
TEST_F(FerrySafety, TwoPlainFilePutsAtOnceEachSendTheirOwnFiles) {
    cartsim::SimulatorConfig paced;
    paced.baud = 38400;
    std::optional<SimulatorRunner> second;
    startCartridge(paced);
    second.emplace(paced);
    const std::vector<std::string> sides{"a", "b"};
    std::vector<std::vector<std::string>> args;
    for (const std::string& side : sides) {
        std::vector<std::string> run{"--port", side == "a" ? m_simulator->device() : second->device(),
                                     "--log", side + ".log", "put"};
        for (int i = 1; i <= 3; ++i) {
            const std::string name = side + std::to_string(i) + ".bin";
            // Sizes 800, 900 and 1000 bytes filled with the side's letter, so each cartridge's
            // entries can be told apart by content.
            writeText(name, std::string(700 + 100 * i, side[0]));
            run.push_back(name);
        }
        args.push_back(run);
    }
    auto first = std::make_unique<StartedProcess>(FERRY_PATH, args[0], m_dir.string(), environment());
    auto other = std::make_unique<StartedProcess>(FERRY_PATH, args[1], m_dir.string(), environment());
    const ProcessResult a = first->wait();
    const ProcessResult b = other->wait();
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;

    second->stop();
    const std::pair<std::string, cartsim::Cartridge*> carts[] = {{"a", &stoppedCartridge()},
                                                                 {"b", &second->cart()}};
    for (const auto& [side, cart] : carts) {
        for (int i = 1; i <= 3; ++i) {
            const std::string name = side + std::to_string(i) + ".bin";
            const cartsim::CartEntry* entry = cart->rom0().find(name);
            ASSERT_NE(entry, nullptr) << name;
            const auto bytes = entry->bytes();
            // Past the 128-byte header, each entry must hold exactly its own side's bytes.
            EXPECT_EQ(std::string(bytes.begin() + 128, bytes.end()), std::string(700 + 100 * i, side[0]))
                << name;
        }
    }
    std::set<std::string> folders;
    // Picks the working folder out of a logged config.cf line, which ends in CR because getline
    // strips only the LF of each CR LF.
    const std::regex config("^(/.*/ferrymate-[^/]+)/config\\.cf\r$");
    for (const std::string& side : sides) {
        std::istringstream log(readText(side + ".log"));
        for (std::string line; std::getline(log, line);)
            if (std::smatch found; std::regex_match(line, found, config))
                folders.insert(found[1]);
    }
    // Two distinct folders show that each run used its own, and the loop below checks that both
    // were removed at exit.
    EXPECT_EQ(folders.size(), 2u) << "one working folder each";
    for (const std::string& folder : folders)
        EXPECT_FALSE(fs::exists(folder)) << folder << " is removed at exit";
}

TEST_F(FerrySafety, AFileNameHoldingALineBreakIsRefusedInOneLine) {
    startCartridge();
    writeText("two\nlines.bin", "data");
    // The name holds a real line break. ferry must refuse it with code 1 in one error line, show
    // the break as \n, and send nothing.
    const ProcessResult run = ferry({"put", "two\nlines.bin"});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("two\\nlines.bin: ファイル名に改行などの制御文字が含まれているため"), npos)
        << run.err;
    EXPECT_TRUE(stoppedCartridge().rom0().entries().empty());
}

TEST_F(FerrySafety, AnUpgradeOfAMissingFileIsWrongUsage) {
    // A missing image is a usage error with code 1, even with --yes.
    const ProcessResult run = ferry({"os-upgrade", "missing.bin", "--yes"});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("os-upgrade: missing.bin: no such file"), npos) << run.err;
}

} // namespace
} // namespace pf::test
