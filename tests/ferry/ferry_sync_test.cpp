// ferry sync: the area made to hold a folder's entries, sending only what
// the listing shows missing or different, once; --dry-run and --delete.

#include "tests/ferry/ferry_rig.h"
#include "tests/support/entry_maker.h"
#include "tools/cartsim/cart_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pf::test {
namespace {

using Json = nlohmann::json;

// The sync tests share a log counter, a way to read the names left on the cartridge, and a folder
// of three entries plus a stray text file.
class FerrySync : public FerryRig {
  protected:
    // The lines of the log that start with `command`.
    static int commandsIn(const std::string& log, const std::string& command) {
        // Each command ferry sends follows a CRLF in the log; searching again from at + 1 counts
        // every match once.
        int count = 0;
        for (std::size_t at = log.find("\r\n" + command); at != std::string::npos;
             at = log.find("\r\n" + command, at + 1))
            ++count;
        return count;
    }

    std::vector<std::string> namesOnCartridge() {
        std::vector<std::string> names;
        // stoppedCartridge stops the simulator, so this can only be the last look at the cartridge
        // in a test; names come in rom0's order.
        for (const auto& entry : stoppedCartridge().rom0().entries())
            names.push_back(entry.name());
        return names;
    }

    // notes.txt is neither an entry nor a .vx, so a first sync sends three entries, not four.
    void makeFolder() {
        std::filesystem::create_directory(path("game"));
        writeEntry(path("game/a.vx").string(), "A", "first", 300);
        writeEntry(path("game/b.vx").string(), "B", "second", 1000);
        writeEntry(path("game/c.vx").string(), "C", "third", 10, 7);
        writeText("game/notes.txt", "not an entry, not a .vx");
    }
};

TEST_F(FerrySync, SendsWhatDiffersOnceAndThenNothing) {
    makeFolder();
    startCartridge();

    const ProcessResult first = ferry({"--json", "sync", "game"});
    ASSERT_EQ(first.code, 0) << first.err;
    const Json sent = document(first);
    EXPECT_EQ(sent["sent"].size(), 3u);
    EXPECT_EQ(sent["sent"][0]["path"], "/rom0/A");
    // 428 is the 300 data bytes of A plus 128, the same 128 by which GAME's 544 data bytes become
    // a 672-byte entry in the scripting tests.
    EXPECT_EQ(sent["sent"][0]["size"], 428);
    EXPECT_TRUE(sent["kept"].empty());

    // One "ls -l" and no "put" in the second log show that sync decides from a single listing and
    // sends nothing when all matches.
    const ProcessResult second = ferry({"--json", "--log", "second.log", "sync", "game"});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(document(second)["sent"].empty()) << second.out;
    EXPECT_EQ(document(second)["kept"].size(), 3u);
    const std::string log = readText("second.log");
    EXPECT_EQ(commandsIn(log, "ls -l"), 1) << log;
    EXPECT_EQ(commandsIn(log, "put"), 0) << log;

    // Each field that the listing shows makes an entry differ.
    writeEntry(path("game/a.vx").string(), "A", "changed", 300); // description
    writeEntry(path("game/b.vx").string(), "B", "second", 1001); // length
    writeEntry(path("game/c.vx").string(), "C", "third", 10, 3); // mode
    // The description, length and mode changed above, one per entry, so all three differ.
    const ProcessResult third = ferry({"sync", "game"});
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_NE(third.out.find("/rom0: 3 sent, 0 kept, 0 deleted"), std::string::npos) << third.out;
    writeEntry(path("game/a.vx").string(), "A", "changed", 300, kDefaultEntryMode,
               kEntryStamp + (1u << 5)); // a minute on
    const ProcessResult fourth = ferry({"sync", "game"});
    // Only A's stamp moved, so A alone is sent and B and C are kept.
    EXPECT_NE(fourth.out.find("/rom0: 1 sent, 2 kept, 0 deleted"), std::string::npos) << fourth.out;

    const auto& entries = stoppedCartridge().rom0().entries();
    ASSERT_EQ(entries.size(), 3u);
    // Each entry's name maps to its file by its first letter in lower case: entry "A" is compared
    // with game/a.vx.
    for (const auto& entry : entries)
        EXPECT_EQ(entry.bytes(),
                  read("game/" + std::string(1, static_cast<char>(std::tolower(entry.name()[0]))) + ".vx"))
            << entry.name();
}

TEST_F(FerrySync, DryRunTellsAndDeleteRemovesWhatTheFolderLacks) {
    makeFolder();
    cartsim::Cartridge cart;
    // OLD is on the cartridge but not in the folder, the one candidate for --delete.
    seed(cart, "rom0", "OLD", 100);
    startCartridge({}, std::move(cart));

    // --dry-run reports what would be put and deleted and leaves the cartridge as it was, so the
    // later runs still find OLD.
    const ProcessResult dry = ferry({"sync", "game", "--delete", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("would put "), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("would delete /rom0/OLD"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("/rom0: 3 to send, 0 kept, 1 to delete"), std::string::npos) << dry.out;
    const Json dryJson = document(ferry({"--json", "sync", "game", "--delete", "--dry-run"}));
    EXPECT_EQ(dryJson["dryRun"], true);
    EXPECT_EQ(dryJson["deleted"][0]["path"], "/rom0/OLD");

    // Without --delete, OLD stays; the next run with --delete removes it and names it in
    // "deleted".
    const ProcessResult kept = ferry({"sync", "game"});
    ASSERT_EQ(kept.code, 0) << kept.err;
    const ProcessResult removed = ferry({"--json", "sync", "game", "--delete"});
    ASSERT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(document(removed)["deleted"][0]["name"], "OLD");
    EXPECT_EQ(namesOnCartridge(), (std::vector<std::string>{"A", "B", "C"}));
}

// A cartridge's name never reaches the terminal raw.
TEST_F(FerrySync, CartridgeNamesAreShownEscaped) {
    makeFolder();
    cartsim::Cartridge cart;
    // The name holds an ESC byte; the listing shows it as the text "\x1B" and no raw ESC reaches
    // stdout.
    seed(cart, "rom0", "X\x1b[2J", 100);
    startCartridge({}, std::move(cart));
    const ProcessResult dry = ferry({"sync", "game", "--delete", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("would delete /rom0/X\\x1B[2J"), std::string::npos) << dry.out;
    EXPECT_EQ(dry.out.find('\x1b'), std::string::npos);
}

TEST_F(FerrySync, RefusesAFolderItCannotMirror) {
    startCartridge();
    std::filesystem::create_directory(path("twice"));
    // Two files that carry the same entry name cannot both sit in one area, so sync refuses with
    // exit code 1.
    writeEntry(path("twice/one.vx").string(), "SAME", "1", 10);
    writeEntry(path("twice/two.vx").string(), "SAME", "2", 10);
    const ProcessResult clash = ferry({"sync", "twice"});
    EXPECT_EQ(clash.code, 1);
    EXPECT_NE(clash.err.find("both hold the entry \"SAME\""), std::string::npos) << clash.err;

    const ProcessResult missing = ferry({"sync", "nowhere"});
    EXPECT_EQ(missing.code, 1);

    std::filesystem::create_directory(path("mixed"));
    writeEntry(path("mixed/good.vx").string(), "GOOD", "", 10);
    // A .vx without a header gives exit code 5, yet GOOD is still sent, as the names read back
    // show.
    writeText("mixed/bad.vx", "no header here");
    const ProcessResult mixed = ferry({"sync", "mixed"});
    EXPECT_EQ(mixed.code, 5);
    EXPECT_NE(mixed.err.find("bad.vx: holds no file entry"), std::string::npos) << mixed.err;
    EXPECT_EQ(namesOnCartridge(), (std::vector<std::string>{"GOOD"}));
}

} // namespace
} // namespace pf::test
