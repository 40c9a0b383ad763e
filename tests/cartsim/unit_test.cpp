// The simulator's pieces on their own: reply texts, the clock setting, the
// word splitter, entries and areas, the state file, seeding, the program's
// options and the line pacer.

#include "tests/support/cartsim_rig.h"

#include "tools/cartsim/cart_seed.h"
#include "tools/cartsim/line_pacer.h"
#include "tools/cartsim/program_options.h"
#include "tools/cartsim/reply_format.h"
#include "tools/cartsim/shell_words.h"
#include "tools/cartsim/state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace cartsim::test {
namespace {

TEST(ReplyFormat, ModeTextShowsEachBitInItsPlace) {
    EXPECT_EQ(modeText(0), "--------");
    EXPECT_EQ(modeText(6), "-wr-----");
    // Bits 0 to 7 each have a letter in their own position, in the order x, w, r, m, s, i, l, d; 6
    // sets bits 1 and 2 and so shows w and r.
    EXPECT_EQ(modeText(0xFF), "xwrmsild");
    EXPECT_EQ(modeText(0x8001), "x-------") << "bits above 7 have no letter";
}

TEST(ReplyFormat, DfLineHasSixWords) {
    CartArea area("ram0", 10, Reclaim::AtOnce);
    area.store(*CartEntry::fromBytes(makeEntry("a", "", 200)));
    // Ten blocks give 1280 bytes. The entry is 200 + 128 = 328 bytes, which is three blocks or 384
    // bytes, leaving 896 free, and 384 of 1280 is 30%.
    EXPECT_EQ(dfLine(area), "ram0         1280        384        896  30% /ram0");
}

TEST(ReplyFormat, ClockSettingMustBeARealDateInItsShape) {
    std::tm t{};
    const auto when = parseClockSetting("200008221530.45");
    ASSERT_TRUE(when);
    ::localtime_r(&*when, &t);
    // The setting has the form YYYYMMDDhhmm.ss, so "200008221530.45" reads as 22 August 2000 at
    // 15:30:45 local time.
    EXPECT_EQ(clockLine(*when), "2000-08-22 15:30:45");
    // Refused in order: 30 February, month 13, hour 24, minute 60, second 60, a colon in place of
    // the dot, no dot, a one-digit second, a letter among the digits, and the empty string.
    for (const char* bad :
         {"200002301530.45", "200013011530.45", "200008222430.00", "200008221560.00", "200008221530.60",
          "200008221530:45", "20000822153045", "200008221530.4", "2000082215x0.45", ""}) {
        EXPECT_FALSE(parseClockSetting(bad)) << bad;
    }
    // 2004 is a leap year, so its 29 February must pass the same check that refuses 30 February.
    EXPECT_TRUE(parseClockSetting("200402291200.00")) << "a leap day";
}

TEST(ShellWords, QuotesHoldBlanksAndAnOpenQuoteFails) {
    using W = std::vector<std::string>;
    EXPECT_EQ(splitWords("ls -l  /rom0"), (W{"ls", "-l", "/rom0"}));
    // Two blanks inside quotes are kept as they are, and the quotes themselves are dropped.
    EXPECT_EQ(splitWords("setinfo \"/rom0/a b\" \"two  blanks\""),
              (W{"setinfo", "/rom0/a b", "two  blanks"}));
    // An empty pair of quotes still gives a word, the empty string.
    EXPECT_EQ(splitWords("rename \"/rom0/x\" \"\""), (W{"rename", "/rom0/x", ""}));
    EXPECT_EQ(splitWords("   "), W{});
    // An unclosed quote gives no result at all rather than a partial list of words.
    EXPECT_FALSE(splitWords("get \"/rom0/x"));
}

TEST(CartEntry, FillerAfterTheEntryIsCutAndShortDataRefused) {
    // 130 data bytes plus 128 make 258 bytes, which need three blocks.
    auto bytes = makeEntry("e", "", 130);
    const auto exact = bytes;
    // Padding to 384 bytes with 0x1A must not change the entry, so bytes() returns exactly the 258
    // bytes.
    bytes.resize(384, 0x1A);
    const auto entry = CartEntry::fromBytes(bytes);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->bytes(), exact);
    EXPECT_EQ(entry->blocks(), 3u);
    bytes.resize(200);
    EXPECT_FALSE(CartEntry::fromBytes(bytes)) << "the header promises 130 data bytes";
    EXPECT_FALSE(CartEntry::fromBytes(std::vector<std::uint8_t>(128, 0)));
}

TEST(CartEntry, DescriptionIsCutWithoutSplittingAShiftJisCharacter) {
    EXPECT_EQ(cutShiftJis("abc", 24), "abc");
    // Twelve two-byte characters fill 24 bytes; a 25th byte does not fit.
    const std::string kana12(24, '\x82');
    // The leading "a" shifts every pair by one, so a 24th byte would be the first half of a
    // character; the cut stops at 23 instead.
    EXPECT_EQ(cutShiftJis("a" + kana12, 24).size(), 23u);
    // Text made of single bytes is cut at exactly 24.
    EXPECT_EQ(cutShiftJis(std::string(30, 'x'), 24).size(), 24u);
    auto entry = *CartEntry::fromBytes(makeEntry("e", "", 0));
    entry.setInfo("a" + kana12);
    // setInfo applies the same cut to the description.
    EXPECT_EQ(entry.info().size(), 23u);
    entry.rename("new");
    EXPECT_EQ(entry.name(), "new");
}

TEST(CartEntry, ValidNames) {
    EXPECT_TRUE(validEntryName("sixteen-bytes-ab"));
    EXPECT_TRUE(validEntryName("\x83\x65\x83\x58\x83\x67")); // Shift-JIS
    // Refused: an empty name, 17 bytes, a slash, a double quote and a tab.
    for (const char* bad : {"", "seventeen-bytes-x", "a/b", "a\"b", "tab\there"}) {
        EXPECT_FALSE(validEntryName(bad)) << bad;
    }
}

TEST(StateFile, RoundTripKeepsEntriesGarbageAndClock) {
    TempFolder folder;
    Cartridge cart(100, 50);
    cart.rom0().store(*CartEntry::fromBytes(makeEntry("one", "1", 500)));
    cart.rom0().store(*CartEntry::fromBytes(makeEntry("two", "2", 10)));
    // The deleted "one" (500 + 128 = 628 bytes, five blocks) stays in rom0 as garbage, and the
    // state file must keep that count.
    cart.rom0().remove("one");
    cart.ram0().store(*CartEntry::fromBytes(makeEntry("three", "3", 0)));
    cart.setClockOffset(-12345);
    saveState(cart, folder / "s");
    Cartridge loaded(100, 50);
    loadState(loaded, folder / "s");
    EXPECT_EQ(loaded.rom0().entries().size(), 1u);
    EXPECT_EQ(loaded.rom0().garbageBlocks(), 5u);
    EXPECT_EQ(loaded.rom0().entries()[0].bytes(), makeEntry("two", "2", 10));
    EXPECT_EQ(loaded.ram0().entries()[0].name(), "three");
    EXPECT_EQ(loaded.clockOffset(), -12345);
    Cartridge small(6, 50); // the kept blocks of "one" and "two" need 7
    EXPECT_THROW(loadState(small, folder / "s"), StateError) << "the entries do not fit";
}

TEST(StateFile, DamagedFilesAreRefusedWithTheirName) {
    TempFolder folder;
    const std::string good = "cartsim state 1\nclock 0\narea rom0 0 0\narea ram0 0 0\n";
    // Each text is damaged in one way: it is empty, has a wrong first line, has a clock that is
    // not a number, names an unknown area, has an entry with fewer bytes than it claims, has an
    // entry size far too large, gives 128 'z' bytes as an entry, or lists rom0 twice.
    const std::string cases[] = {
        "",
        "other file\n",
        "cartsim state 1\nclock x\n",
        "cartsim state 1\nclock 0\narea rom9 0 0\n",
        "cartsim state 1\nclock 0\narea rom0 0 1\nentry 500\nshort",
        "cartsim state 1\nclock 0\narea rom0 0 1\nentry 99999999999\n",
        "cartsim state 1\nclock 0\narea rom0 0 1\nentry 128\n" + std::string(128, 'z'),
        "cartsim state 1\nclock 0\narea rom0 0 0\narea rom0 0 0\n",
    };
    for (const std::string& text : cases) {
        std::ofstream(folder / "s", std::ios::binary) << text;
        Cartridge cart;
        try {
            loadState(cart, folder / "s");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const StateError& error) {
            // Whatever the damage, the error message must contain the file's path.
            EXPECT_NE(std::string(error.what()).find(folder / "s"), std::string::npos);
        }
    }
    // The same format without damage loads, which shows that the texts above fail only because of
    // their damage.
    std::ofstream(folder / "s", std::ios::binary) << good;
    Cartridge cart;
    EXPECT_NO_THROW(loadState(cart, folder / "s"));
}

TEST(Seeding, StoresEntriesInNameOrderAndSkipsNamesAlreadyThere) {
    TempFolder folder;
    writeFile(folder / "b.vx", makeEntry("bee", "", 10));
    writeFile(folder / "a.vx", makeEntry("ant", "", 10));
    writeFile(folder / "notes.txt", "x");
    CartArea area("rom0", 100, Reclaim::OnDefrag);
    area.store(*CartEntry::fromBytes(makeEntry("bee", "old", 10)));
    // Only "ant" is stored, because "bee" is already in the area. The return value counts stored
    // entries, and notes.txt does not make seeding fail.
    EXPECT_EQ(seedArea(area, folder.path()), 1u);
    ASSERT_EQ(area.entries().size(), 2u);
    // The "bee" already in the area keeps its old description and is not replaced.
    EXPECT_EQ(area.entries()[0].info(), "old");
    EXPECT_EQ(area.entries()[1].name(), "ant");

    writeFile(folder / "c.vx", "no");
    // A .vx file whose bytes are not an entry is an error, and so is a folder that does not exist.
    EXPECT_THROW(seedArea(area, folder.path()), SeedError);
    EXPECT_THROW(seedArea(area, folder / "missing"), SeedError);
    CartArea tiny("ram0", 1, Reclaim::AtOnce);
    std::filesystem::remove(folder / "c.vx");
    // Even with c.vx gone, a one-block area cannot hold "ant" or "bee", since each is 138 bytes,
    // or two blocks.
    EXPECT_THROW(seedArea(tiny, folder.path()), SeedError);
}

TEST(ProgramOptions, FlagsAndValues) {
    const char* argv[] = {"cartsim",         "--link=/tmp/x",
                          "--baud",          "9600",
                          "--ram0-blocks",   "12",
                          "--nak-block",     "3:4",
                          "--corrupt-block", "2",
                          "--after-reply",   "a\\r\\n\\x00\\\\",
                          "--pause",         "0.25",
                          "--cr-in-line",    "--silent-before-final=*",
                          "--send-system",   "os.bin"};
    const ProgramOptions o = parseProgramOptions(static_cast<int>(std::size(argv)), argv);
    EXPECT_EQ(o.linkPath, "/tmp/x");
    EXPECT_EQ(o.baud, 9600u);
    EXPECT_EQ(o.ram0Blocks, 12u);
    // "3:4" means block 3, four times; "--corrupt-block 2" gives no count, and the test expects
    // once.
    EXPECT_EQ(o.faults.xmodem.nak->block, 3u);
    EXPECT_EQ(o.faults.xmodem.nak->times, 4u);
    EXPECT_EQ(o.faults.xmodem.corrupt->times, 1u);
    // The escapes give a, CR, LF, NUL and a backslash. The length 5 is passed because the NUL
    // would otherwise end the C string.
    EXPECT_EQ(o.faults.bytesAfterReply, std::string("a\r\n\0\\", 5));
    // The pause is given in decimal seconds, so 0.25 becomes 250 ms.
    EXPECT_EQ(o.faults.pauseBeforeFinal, 250ms);
    EXPECT_TRUE(o.faults.crInLine);
    EXPECT_EQ(o.faults.silentBeforeFinal, "*");
    EXPECT_EQ(o.monitor->mode, MonitorMode::SendSystem);
}

TEST(ProgramOptions, MistakesAreRefused) {
    // Refused: an unknown flag, a flag without its value, a value that is not a number, zero
    // blocks, 70000 blocks, no count after the colon, a negative pause, an unknown escape, \x with
    // one digit, a value on a flag that takes none, both monitor modes together, and both a device
    // and a link.
    const std::vector<std::vector<const char*>> cases = {
        {"--nope"},
        {"--baud"},
        {"--baud", "fast"},
        {"--rom0-blocks", "0"},
        {"--ram0-blocks", "70000"},
        {"--nak-block", "2:"},
        {"--pause", "-1"},
        {"--after-reply", "\\q"},
        {"--after-reply", "\\x4"},
        {"--cr-in-line=yes"},
        {"--recv-system", "a", "--send-system", "b"},
        {"--device", "/dev/ttyS0", "--link", "/tmp/l"},
    };
    for (const auto& args : cases) {
        // The program name goes first, as in a real argv, so the options start at the second
        // element.
        std::vector<const char*> argv{"cartsim"};
        argv.insert(argv.end(), args.begin(), args.end());
        EXPECT_THROW(parseProgramOptions(static_cast<int>(argv.size()), argv.data()), UsageError) << args[0];
    }
}

TEST(LinePacer, BooksTenBitsPerByte) {
    LinePacer pacer(38400);
    const auto t0 = Clock::now();
    // 38400 baud at ten bits a byte is 3840 bytes a second, so booking 3840 bytes from t0 ends
    // exactly one second later.
    EXPECT_EQ(pacer.book(t0, 3840) - t0, std::chrono::seconds(1));
    // The second booking starts where the first one ended, not at t0, so its 384 bytes add 100 ms
    // to the second.
    EXPECT_EQ(pacer.book(t0, 384) - t0, std::chrono::milliseconds(1100)) << "the line is still busy";
    // 2 ms carries 7.68 bytes, which is rounded down to 7.
    EXPECT_EQ(pacer.bytesPer(std::chrono::microseconds(2000)), 7u);
    // A pacer built with no rate never delays anything.
    LinePacer unpaced;
    EXPECT_EQ(unpaced.book(t0, 1000), t0);
}

} // namespace
} // namespace cartsim::test
