// hdrgen as a process: entries built from config files and by -f, byte for
// byte, and the messages and exit codes of the build's failure paths.

#include "hdrgen_process.h"
#include "tests/support/case_name.h"
#include "tools/hdrgen/help_text.h"

#include <sys/stat.h>

namespace hdrgen::test {
namespace {

class Build : public HdrgenProcess {};

// Byte i is seed + 7i cut to 8 bits, so seed 1 gives 1, 8, 15 and so on; different seeds keep the
// files of one test apart.
Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return b;
}

// A code file with no resources is copied as is. The 128 header bytes plus 300 give 428, which is
// 3.3 blocks of 128 rounded up to 4. The letters xwr give mode 7.
TEST_F(Build, CodeOnlyIsCopiedUnpadded) {
    write("game.bin", pattern(300, 1));
    writeText("c.cf",
              "name : GAME\r\ninfo : a game\r\nmode : xwr\r\nsource : game.bin\r\noutput : out.vx\r\n");
    const auto r = run({"c.cf"});
    EXPECT_EQ(r.out, "hdrgen: out.vx 428 bytes (4 blocks)\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(read("out.vx"),
              entryHeader({.name = "GAME", .info = "a game", .size = 300, .mode = 7}) + pattern(300, 1));
    EXPECT_EQ(r.err, "");
}

// The code and each resource are zero-padded to a multiple of 16: code 20 + 12 and MD 20 + 12,
// while IM is already 16. That makes size 80, with resources starting at 32, and 128 + 80 = 208
// bytes, 2 blocks. The empty resource adds no bytes, and appid -2 is stored as given.
TEST_F(Build, CodeAndResourcesArePaddedTo16) {
    write("code.bin", pattern(20, 1));
    write("a.vr", resource("MD", 20, 0));
    write("b.vr", resource("IM", 16, 1));
    write("empty.vr", {});
    writeText("c.cf", "name : song\nsource : code.bin\nresource : a.vr\nresource : empty.vr b.vr\n"
                      "appid : -2\noutput : song.vx\n");
    const auto r = run({"c.cf"});
    EXPECT_EQ(r.out, "hdrgen: song.vx 208 bytes (2 blocks)\r\n");
    EXPECT_EQ(r.code, 0);
    const Bytes data = pattern(20, 1) + zeros(12) + resource("MD", 20, 0) + zeros(12) + resource("IM", 16, 1);
    EXPECT_EQ(read("song.vx"),
              entryHeader({.name = "song", .size = 80, .appid = -2, .resourceOffset = 32}) + data);
}

// An empty source value means there is no code, so the resource starts at offset 0 and is padded
// from 20 to 32, giving 128 + 32 = 160 bytes.
TEST_F(Build, ResourcesWithoutCodeStartAtZero) {
    write("r.vr", resource("MD", 20, 0));
    writeText("c.cf", "source : \noutput : e.vx\nresource : r.vr\n");
    const auto r = run({"c.cf"});
    EXPECT_EQ(r.out, "hdrgen: e.vx 160 bytes (2 blocks)\r\n");
    EXPECT_EQ(read("e.vx"),
              entryHeader({.size = 32, .resourceOffset = 0}) + resource("MD", 20, 0) + zeros(12));
}

// The empty resource contributes no bytes and no resource offset, yet the code is still padded
// from 5 to 16.
TEST_F(Build, EmptyResourcesLeaveCodePaddedWithoutResourceOffset) {
    write("code.bin", pattern(5, 3));
    write("empty.vr", {});
    writeText("c.cf", "source : code.bin\nresource : empty.vr\noutput : e.vx\n");
    EXPECT_EQ(run({"c.cf"}).code, 0);
    EXPECT_EQ(read("e.vx"), entryHeader({.size = 16}) + pattern(5, 3) + zeros(11));
}

// The name keeps only its first 16 bytes, the description is cut to its field as well, and neither
// gets a terminating zero. Mode 0x1FF is stored whole, beyond the eight letter bits.
TEST_F(Build, NameAndDescriptionFillTheirFieldsWithoutTerminator) {
    write("code.bin", pattern(1, 0));
    writeText("c.cf", "name : 0123456789abcdefXYZ\ninfo : \x83\x51\x81\x5B\x83\x80 description!!! and more\n"
                      "mode : 0x1FF\nsource : code.bin\noutput : e.vx\n");
    EXPECT_EQ(run({"c.cf"}).code, 0);
    EXPECT_EQ(read("e.vx"), entryHeader({.name = "0123456789abcdef",
                                         .info = "\x83\x51\x81\x5B\x83\x80 description!!! and",
                                         .size = 1,
                                         .mode = 0x1FF}) +
                                pattern(1, 0));
}

// An output that is one of the entry's inputs, under any spelling or
// through a link, is refused before anything is read or written.
struct OverwriteCase {
    const char* name;
    // For the -f case output is unused, since the entry takes the name a.bin.vx, which is a link
    // to a.bin.
    std::vector<std::string> args;
    std::string output; // as the config names it
    std::string message;
};

// gtest prints only the case name when it reports a parameter, not the whole struct.
void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusesToOverwriteAnInput : public Build, public ::testing::WithParamInterface<OverwriteCase> {};

// The folder holds a.bin with two symbolic links to it, r.vr with the hard link hard.vx, and sub
// for the ".." spelling. Each case must fail without changing a byte of either input or of the
// config.
TEST_P(RefusesToOverwriteAnInput, AndLeavesEveryFileAlone) {
    const OverwriteCase& c = GetParam();
    std::filesystem::create_directory(path("sub"));
    write("a.bin", pattern(40, 9));
    write("r.vr", resource("MD", 20, 0));
    std::filesystem::create_symlink("a.bin", path("link.vx"));
    std::filesystem::create_symlink("a.bin", path("a.bin.vx"));
    std::filesystem::create_hard_link(path("r.vr"), path("hard.vx"));
    const std::string config = "source : a.bin\nresource : r.vr\noutput : " + c.output + "\n";
    writeText("c.cf", config);
    expectRefusal(c.args, c.message);
    EXPECT_EQ(read("a.bin"), pattern(40, 9));
    EXPECT_EQ(read("r.vr"), resource("MD", 20, 0));
    EXPECT_EQ(readText("c.cf"), config);
}

// Messages quote the output as it is spelt and the input under its own name, and say which kind of
// input it would overwrite: code file, resource or config.
INSTANTIATE_TEST_SUITE_P(
    Build, RefusesToOverwriteAnInput,
    ::testing::Values(
        OverwriteCase{
            "SourceSpeltAlike", {"c.cf"}, "a.bin", "'a.bin' would overwrite the code file 'a.bin'\r\n"},
        OverwriteCase{
            "SourceThroughDot", {"c.cf"}, "./a.bin", "'./a.bin' would overwrite the code file 'a.bin'\r\n"},
        OverwriteCase{"SourceThroughFolder",
                      {"c.cf"},
                      "sub/../a.bin",
                      "'sub/../a.bin' would overwrite the code file 'a.bin'\r\n"},
        OverwriteCase{"SourceThroughSymbolicLink",
                      {"c.cf"},
                      "link.vx",
                      "'link.vx' would overwrite the code file 'a.bin'\r\n"},
        OverwriteCase{"ResourceThroughHardLink",
                      {"c.cf"},
                      "hard.vx",
                      "'hard.vx' would overwrite the resource 'r.vr'\r\n"},
        OverwriteCase{"Config", {"c.cf"}, "c.cf", "'c.cf' would overwrite the config 'c.cf'\r\n"},
        OverwriteCase{"WrappedFileThroughLink",
                      {"-f", "a.bin"},
                      "x.vx",
                      "'a.bin.vx' would overwrite the code file 'a.bin'\r\n"}),
    pf::test::CaseName());

// -r never writes a part over the entry, even through a link: the part
// takes the next free name.
TEST_F(Build, SplitSkipsANameThatLeadsToTheEntry) {
    // The entry has 16 bytes of code and a 16-byte MD resource at offset 16. Since song.bin links
    // to the entry, the code part goes to song-2.bin, and the entry's bytes stay as they were.
    write("song.vx",
          entryHeader({.size = 32, .resourceOffset = 16}) + pattern(16, 1) + resource("MD", 16, 0));
    const Bytes entry = read("song.vx");
    std::filesystem::create_symlink("song.vx", path("song.bin"));
    const auto r = run({"-r", "song.vx"});
    EXPECT_EQ(r.out, "write: song-2.bin (16 bytes)\r\nwrite: song_MD0.vr (16 bytes)\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(read("song.vx"), entry);
    EXPECT_EQ(read("song-2.bin"), pattern(16, 1));
}

// With -f the output is named after the path plus .vx. The name gets the path's first 16 bytes,
// the description gets the whole path, and the mode is 6, which is w and r. Arguments after the
// file are ignored. 128 + 129 = 257 bytes is just over 2 blocks, so 3.
TEST_F(Build, WrapsAPlainFileWithItsPathAsName) {
    std::filesystem::create_directory(path("sub"));
    write("sub/game-data.bin", pattern(129, 2));
    const auto r = run({"-f", "sub/game-data.bin", "ignored"});
    EXPECT_EQ(r.out, "hdrgen: sub/game-data.bin.vx 257 bytes (3 blocks)\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(read("sub/game-data.bin.vx"),
              entryHeader({.name = "sub/game-data.bi", .info = "sub/game-data.bin", .size = 129, .mode = 6}) +
                  pattern(129, 2));
}

// The bytes of the path go into the name and the description exactly as typed, with no conversion.
TEST_F(Build, WrapKeepsANonAsciiNameAsTyped) {
    const std::string name = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF.bin";
    write(name, pattern(3, 0));
    EXPECT_EQ(run({"-f", name}).code, 0);
    EXPECT_EQ(read(name + ".vx"),
              entryHeader({.name = name, .info = name, .size = 3, .mode = 6}) + pattern(3, 0));
}

TEST_F(Build, StampFollowsSourceDateEpoch) {
    write("a.bin", pattern(1, 0));
    // run's second argument becomes SOURCE_DATE_EPOCH, and the header's date field must hold the
    // packed value given below.
    EXPECT_EQ(run({"-f", "a.bin"}, "946684800").code, 0); // 2000-01-01 00:00:00
    EXPECT_EQ(read("a.bin.vx"),
              entryHeader(
                  {.name = "a.bin", .info = "a.bin", .size = 1, .mode = 6, .date = (1u << 21) | (1u << 16)}) +
                  pattern(1, 0));
    // A value that is not a whole number fails with exit code 1, before any output.
    const auto bad = run({"-f", "a.bin"}, "yesterday");
    EXPECT_EQ(bad.out, "hdrgen: SOURCE_DATE_EPOCH is not a whole number of seconds: 'yesterday'\r\n");
    EXPECT_EQ(bad.code, 1);
}

// The date's year field holds 2000 to 2127; 1970 would be stamped 2098 and
// 2128 as 2000.
TEST_F(Build, SourceDateEpochOutsideTheDatesYearsFails) {
    write("a.bin", pattern(1, 0));
    // Both values fail with the same message and exit code, and files() shows that no entry was
    // written.
    for (const char* epoch : {"0", "4985971200"}) {
        const auto r = run({"-f", "a.bin"}, epoch);
        EXPECT_EQ(r.out, std::string("hdrgen: SOURCE_DATE_EPOCH lies outside the years an entry's date holds "
                                     "(2000 to 2127): '") +
                             epoch + "'\r\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(files(), std::vector<std::string>{"a.bin"});
    }
}

// Blanks that would end the stored name are left out, with a warning: the
// cartridge would hold "game " where its listing shows "game".
TEST_F(Build, NameEndingInBlanksIsTrimmedWithAWarning) {
    write("code.bin", pattern(3, 5));
    // Only the name loses its trailing blanks and tab; the description keeps its trailing blank.
    // 128 + 3 = 131 bytes.
    writeText("c.cf", "name : game \t \ninfo : info \nsource : code.bin\noutput : e.vx\n");
    auto r = run({"c.cf"});
    EXPECT_EQ(r.out, "warning: the name 'game \t ' ends in blanks; the entry is named 'game'\r\n"
                     "hdrgen: e.vx 131 bytes (2 blocks)\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(read("e.vx"), entryHeader({.name = "game", .info = "info ", .size = 3}) + pattern(3, 5));

    // -f: the 16 bytes of the path as typed end in a blank
    write("abcdefghijklmno x.bin", pattern(2, 1));
    // With -f the path is cut to 16 bytes first, so the blank at byte 16 becomes trailing and the
    // name is trimmed to 15 bytes, while the description keeps the full path.
    r = run({"-f", "abcdefghijklmno x.bin"});
    EXPECT_EQ(r.out, "warning: the name 'abcdefghijklmno ' ends in blanks; the entry is named "
                     "'abcdefghijklmno'\r\nhdrgen: abcdefghijklmno x.bin.vx 130 bytes (2 blocks)\r\n");
    EXPECT_EQ(
        read("abcdefghijklmno x.bin.vx"),
        entryHeader({.name = "abcdefghijklmno", .info = "abcdefghijklmno x.bin", .size = 2, .mode = 6}) +
            pattern(2, 1));
}

struct FailureCase {
    const char* name;
    // This text is written to c.cf before each run, even for the cases whose arguments never read
    // it.
    std::string config;
    std::vector<std::string> args;
    // The whole expected output. It is empty where hdrgen fails with no message, as when there are
    // no data bytes.
    std::string out;
};

class BuildFailures : public HdrgenProcess, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BuildFailures, ReportAndWriteNothing) {
    // Each case starts with a 20-byte code.bin, an empty empty.bin, a folder and a named pipe, so
    // an input can be missing, empty, a directory or not a regular file.
    write("code.bin", pattern(20, 1));
    write("empty.bin", {});
    std::filesystem::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    writeText("c.cf", GetParam().config);
    expectRefusal(GetParam().args, GetParam().out);
}

// Seventeen copies of one file: the count error comes from reading, ahead of any check for a
// resource listed twice.
std::string seventeenResources() {
    std::string text = "source : code.bin\noutput : o.vx\nresource :";
    for (int i = 0; i < 17; ++i) {
        text += " code.bin";
    }
    return text + "\n";
}

// A build with no data bytes fails with exit 1 and no message. This covers an empty source, a lone
// empty resource and -f on an empty file. Failing to open the config, the output or a listed entry
// quotes only the name, ending in a bare newline. Failing to open a build input adds the system's
// reason. The ';' line ends the reading before output is set, so the empty name '' cannot be
// opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildFailures,
    ::testing::Values(
        FailureCase{"MissingConfig", "", {"none.cf"}, "cannot open 'none.cf'\n"},
        FailureCase{"ConfigIsAFolder", "", {"folder"}, "cannot open 'folder'\n"},
        FailureCase{"OutputAfterEndOfReading",
                    "name : a\nsource : code.bin\n; the output follows\noutput : o.vx\n",
                    {"c.cf"},
                    "cannot open ''\n"},
        FailureCase{"OutputInMissingFolder",
                    "source : code.bin\noutput : no/such/o.vx\n",
                    {"c.cf"},
                    "cannot open 'no/such/o.vx'\n"},
        FailureCase{
            "OutputIsAFolder", "source : code.bin\noutput : folder\n", {"c.cf"}, "cannot open 'folder'\n"},
        FailureCase{"EmptySourceAndNoResources", "source : empty.bin\noutput : o.vx\n", {"c.cf"}, ""},
        FailureCase{"NoSourceAndEmptyResource", "output : o.vx\nresource : empty.bin\n", {"c.cf"}, ""},
        // An input that cannot be opened fails the build once, with the
        // system's reason; an entry without it would pass for a good one.
        FailureCase{"MissingSourceAndResource",
                    "source : gone.bin\noutput : o.vx\nresource : gone.vr\n",
                    {"c.cf"},
                    "cannot open 'gone.bin' (No such file or directory)\n"},
        FailureCase{"MissingResource",
                    "source : code.bin\noutput : o.vx\nresource : empty.bin gone.vr\n",
                    {"c.cf"},
                    "cannot open 'gone.vr' (No such file or directory)\n"},
        FailureCase{"MissingResourceWithoutCode",
                    "output : o.vx\nresource : code.bin gone.vr\n",
                    {"c.cf"},
                    "cannot open 'gone.vr' (No such file or directory)\n"},
        FailureCase{"ResourceIsAFolder",
                    "source : code.bin\noutput : o.vx\nresource : folder\n",
                    {"c.cf"},
                    "cannot open 'folder' (Is a directory)\n"},
        FailureCase{"ResourceIsAPipe",
                    "source : code.bin\noutput : o.vx\nresource : pipe\n",
                    {"c.cf"},
                    "cannot open 'pipe' (not a regular file)\n"},
        FailureCase{"ResourceListedTwice",
                    "source : code.bin\noutput : o.vx\nresource : empty.bin code.bin\nresource : code.bin\n",
                    {"c.cf"},
                    "'code.bin' is listed twice as a resource\r\n"},
        FailureCase{"ResourceListedTwiceUnderTwoNames",
                    "output : o.vx\nresource : code.bin folder/../code.bin\n",
                    {"c.cf"},
                    "'code.bin' and 'folder/../code.bin' are one resource file listed twice\r\n"},
        FailureCase{"WrapMissingFile",
                    "",
                    {"-f", "gone.bin"},
                    "cannot open 'gone.bin' (No such file or directory)\n"},
        FailureCase{"WrapEmptyFile", "", {"-f", "empty.bin"}, ""},
        FailureCase{"WrapFolder", "", {"-f", "folder"}, "cannot open 'folder' (Is a directory)\n"},
        FailureCase{"ConfigIsAPipe", "", {"pipe"}, "cannot open 'pipe'\n"},
        FailureCase{"WrapPipe", "", {"-f", "pipe"}, "cannot open 'pipe' (not a regular file)\n"},
        FailureCase{"ListPipe", "", {"-i", "pipe"}, "cannot open 'pipe'\n"},
        FailureCase{"SeventeenResources",
                    seventeenResources(),
                    {"c.cf"},
                    "more than 16 resource files in 'c.cf'\r\n"},
        FailureCase{"OverlongValue",
                    "output : " + std::string(5000, 'o') + "\n",
                    {"c.cf"},
                    "value of 'output' in 'c.cf' is longer than 4095 bytes\r\n"}),
    pf::test::CaseName());

TEST_F(Build, RefusesMoreDataThanTheBlockCountHolds) {
    write("big.bin", {});
    // truncate sets the length without writing data: 65535 × 128 + 1 = 8388481 bytes, one more
    // than the 8388480 that 65535 blocks of 128 hold.
    ASSERT_EQ(::truncate(path("big.bin").c_str(), 65535 * 128 + 1), 0);
    const auto r = run({"-f", "big.bin"});
    EXPECT_EQ(r.out, "'big.bin.vx' would hold 8388481 data bytes, more than an entry can (8388480)\r\n");
    EXPECT_EQ(r.code, 1);
    // The size check fails before the output is created, so no .vx file appears.
    EXPECT_FALSE(exists("big.bin.vx"));
}

TEST_F(Build, ExistingReadOnlyOutputIsKept) {
    write("code.bin", pattern(4, 0));
    write("o.vx", pattern(7, 7));
    ::chmod(path("o.vx").c_str(), 0444);
    writeText("c.cf", "source : code.bin\noutput : o.vx\n");
    // root ignores the read-only mode, so the test is skipped there, after the files are set up.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    const auto r = run({"c.cf"});
    // The read-only output cannot be opened, so the run fails and o.vx keeps its seven bytes.
    EXPECT_EQ(r.out, "cannot open 'o.vx'\n");
    EXPECT_EQ(read("o.vx"), pattern(7, 7));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    int code;
};

class Usage : public HdrgenProcess, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(Usage, PrintsTextAndExitCode) {
    const auto r = run(GetParam().args);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.code, GetParam().code);
}

// The version line followed by one usage line for each form of call.
const std::string kUsage = "hdrgen Version 1.02\r\nusage: hdrgen <config file>\r\n       hdrgen -f <file>\r\n"
                           "       hdrgen -r|-i <.vx file>\r\n";

// No arguments, or -f without a file, prints usage and exits 1. An unknown option, even "--output"
// after -f, is named first. --version prints only the version line, and --help prints usage plus
// kHelpText; both exit 0.
INSTANTIATE_TEST_SUITE_P(
    Args, Usage,
    ::testing::Values(
        UsageCase{"NoArguments", {}, kUsage, 1}, UsageCase{"WrapWithoutFile", {"-f"}, kUsage, 1},
        UsageCase{"UnknownOption", {"-q", "c.cf"}, "unknown option '-q'\r\n" + kUsage, 1},
        UsageCase{"LoneDash", {"-", "c.cf"}, "unknown option '-'\r\n" + kUsage, 1},
        UsageCase{
            "LongUnknownOption", {"-f", "--output", "c.cf"}, "unknown option '--output'\r\n" + kUsage, 1},
        UsageCase{"Version", {"--version"}, "hdrgen Version 1.02\r\n", 0},
        UsageCase{"Help", {"--help"}, kUsage + std::string(kHelpText), 0}),
    pf::test::CaseName());

TEST(HelpText, NamesSourceDateEpochAndTheNameRuleOfWrap) {
    // The help must name the variable that sets the date and mention UTF-8 for the naming rule of
    // -f.
    EXPECT_NE(kHelpText.find("SOURCE_DATE_EPOCH"), std::string_view::npos);
    EXPECT_NE(kHelpText.find("UTF-8"), std::string_view::npos);
}

} // namespace
} // namespace hdrgen::test
