// audpak as a process: arguments in, files, standard output and exit code
// compared.

#include "tests/support/tool_process.h"
#include "wave_builder.h"

#include "entry/entry_header.h"
#include "entry/resource_header.h"
#include "entry/time_stamp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace audpak {
namespace {

using namespace test;
using namespace pf::test;

// Compared byte for byte with standard output, so its CRLF line ends and tabs are part of what
// each test expects.
const std::string kUsage = "Velda Sound resource converter Version 1.03\r\n"
                           "usage: audpak [options] <MML file(.mml)> [resource file(.vr)]\r\n"
                           "       audpak -i [options] <instrument file(.prg)> [resource file(.vr)]\r\n"
                           "       audpak -w [options] <wave file(.wav)> [resource file(.vr)]\r\n"
                           "options:\r\n"
                           "\t-b<n>    sound effect\r\n"
                           "\t-s       assembly output\r\n"
                           "\t-e       VBFF entry\r\n"
                           "\t-t<type> resource type symbol\r\n"
                           "\t-d<id>   resource id number\r\n";

// A small set: one vibrato with a loop and one instrument.
const std::string kBank = "@V0 1 [ 2 ]\n@P0 3 4\n";
// The resource after its 8-byte header, which the tests append to resourceHeader(). Each piece
// takes an explicit length because the bytes hold zeros that would end a plain literal. Its 24 +
// 11 = 35 bytes plus the 8-byte header give the 43 bytes audpak reports.
const std::string kBankBody = std::string("\0\0\0\0\0\0\0\0\x20\0\1\0\0\0\0\0\x28\0\1\0\0\0\0\0", 24) +
                              std::string("\x22\0\1\2\0\0\x23\0\3\4\0", 11);
// The listing -s writes for kBank, compared whole with its CRLF line ends.
const std::string kBankListing =
    "\tINCLUDE\tSEQDEF.INC\r\n\r\n\tDB\t'VRSI'\r\n\tDW\tseg END_DATA\r\n\tDW\t0\r\n\r\n"
    "\tDW\t0, 0\r\n\tDW\t0, 0\r\n\tDW\tVIB_TBL, 1\r\n\tDW\t0, 0\r\n"
    "\tDW\tINST_TBL, 1\r\n\tDW\t0, 0\r\n"
    "\r\nVIB_TBL:\r\n\tDW\tVIB_0\r\nVIB_0:\r\n\tDB\t1\r\nVIB_0_l:\r\n\tDB\t2\r\n"
    "\tDW\t0,VIB_0_l\r\n"
    "\r\nINST_TBL:\r\n\tDB\t3,4,0\r\n"
    "\r\n\tENDDATA\r\n\tEND\r\n";

// Builds the expected 8-byte header with the library's own encoder. The type is always read as two
// chars from the literal.
std::string resourceHeader(const char* type, std::size_t length, std::int16_t id) {
    const auto header = pf::encodeResourceHeader(pf::makeResourceHeader({type[0], type[1]}, length, id));
    return std::string(header.begin(), header.end());
}

// umask cannot be read without being set, so it is set to 0 to learn the old mask and then set
// back at once. The mask is needed to predict the mode of a newly created file.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

using Names = std::vector<std::string>;

// Runs the binary named by AUDPAK_BINARY. The tests use the inherited runTool, writeText,
// readText, files() and m_folder.
class AudpakProcess : public ToolProcess {
  protected:
    AudpakProcess() : ToolProcess(AUDPAK_BINARY) {}
};

TEST_F(AudpakProcess, UsageHelpAndVersion) {
    // With no arguments at all, or with options but no source, audpak falls back to the usage text
    // and exits 1. --help exits 0 and prints more text after the usage, which mentions
    // my.song.asm.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-i", "-s", "-e"}}) {
        const auto result = runTool(args);
        EXPECT_EQ(result.out, kUsage);
        EXPECT_EQ(result.code, 1);
    }
    const auto help = runTool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with(kUsage));
    EXPECT_NE(help.out.find("my.song.asm"), std::string::npos);
    const auto version = runTool({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Velda Sound resource converter Version 1.03\r\n");
}

// An option audpak does not know is named before the usage text, and
// nothing is read or written: "-o song.vr song.mml" would otherwise read
// song.vr as the score and write song.mml.
TEST_F(AudpakProcess, UnknownOptionIsNamedAndNothingIsWritten) {
    // These are the files a misread command line would read or clobber. Their contents and the
    // folder listing are checked afterwards.
    writeText("song.mml", "C D E");
    writeText("song.vr", "old resource");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-o", "song.vr", "song.mml"}, "-o"},
        {{"song.mml", "-x"}, "-x"},
        {{"-", "song.mml"}, "-"},
        {{"--gnu-error", "song.mml"}, "--gnu-error"},
    };
    // Each case names the unrecognised argument, including a lone '-' and a long option that only
    // resembles --gnu-errors.
    for (const auto& [args, option] : cases) {
        const auto result = runTool(args);
        EXPECT_EQ(result.out, "unknown option '" + option + "'\r\n" + kUsage);
        EXPECT_EQ(result.code, 1);
    }
    EXPECT_EQ(readText("song.mml"), "C D E");
    EXPECT_EQ(readText("song.vr"), "old resource");
    EXPECT_EQ(files(), (Names{"song.mml", "song.vr"}));
}

// A comment naming a section is counted (the set grows by one instrument),
// with a warning in the form of the instrument file's errors.
TEST_F(AudpakProcess, InstrumentWarningsComeBeforeTheReport) {
    writeText("bank.prg", "; @P0 lead\n" + kBank);
    // A bare name gets .prg for the source and .vr for the output. Here the warning has the CRLF
    // "in line N" form; under --gnu-errors it is FILE:LINE with a plain LF. The closing report
    // keeps CRLF in both.
    auto result = runTool({"-i", "bank"});
    EXPECT_EQ(result.out, "warning: '@P' in a comment is counted as an instrument section in line 1\r\n"
                          "audpak: bank.vr (43 bytes)\r\n");
    result = runTool({"-i", "--gnu-errors", "bank", "gnu.vr"});
    EXPECT_EQ(result.out, "bank.prg:1: warning: '@P' in a comment is counted as an instrument section\n"
                          "audpak: gnu.vr (43 bytes)\r\n");
    EXPECT_EQ(result.code, 0);
    // the head counts two instruments; the rest is the bank's
    std::string body = kBankBody;
    // body leaves out the 8-byte resource header, so offset 26 of the resource is index 18 here.
    body[26 - 8] = 2;
    EXPECT_EQ(readText("gnu.vr"), resourceHeader("SI", 43, 0) + body);
}

TEST_F(AudpakProcess, InstrumentSetWithListingTypeAndId) {
    writeText("bank.prg", kBank);
    // -tAB sets the two-character type and -d-2 a negative id, both checked in the header. -s adds
    // bank.asm beside the source.
    const auto result = runTool({"-i", "-s", "-tAB", "-d-2", "bank"});
    EXPECT_EQ(result.out, "audpak: bank.vr (43 bytes)\r\n");
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(readText("bank.vr"), resourceHeader("AB", 43, -2) + kBankBody);
    EXPECT_EQ(readText("bank.asm"), kBankListing);
    EXPECT_EQ(files(), (Names{"bank.asm", "bank.prg", "bank.vr"}));
    // A new resource file gets mode 0666 less the umask, e.g. 0644 under a 022 mask.
    EXPECT_EQ(std::filesystem::status(m_folder / "bank.vr").permissions(),
              std::filesystem::perms(0666 & ~currentUmask()));
}

TEST_F(AudpakProcess, EntryWrapsTheResource) {
    std::filesystem::create_directory(m_folder / "src");
    writeText("src/a_rather_long_bank_name.prg", kBank);
    // SOURCE_DATE_EPOCH fixes the date written into the entry, so its fields can be checked.
    const auto result = runTool({"-e", "-i", "src/a_rather_long_bank_name.prg"},
                                {"SOURCE_DATE_EPOCH=1262349296"}); // 2010-01-01 12:34:56
    EXPECT_EQ(result.out, "audpak: src/a_rather_long_bank_name.vx (171 bytes)\r\n");
    EXPECT_EQ(result.code, 0);

    const std::string entry = readText("src/a_rather_long_bank_name.vx");
    // A 128-byte entry header followed by the 43-byte resource gives the 171 bytes reported.
    ASSERT_EQ(entry.size(), 128u + 43u);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size());
    // The test expects these 60 header bytes to be filled with 0xff.
    EXPECT_EQ(entry.substr(4, 60), std::string(60, '\xff'));
    const auto record = pf::decodeEntryHeader(bytes);
    ASSERT_TRUE(record.has_value());
    // The name field cuts the source name at 16 characters, while the info field keeps the whole
    // name without folder or extension.
    EXPECT_EQ(pf::recordName(*record), "a_rather_long_ba");
    EXPECT_EQ(pf::recordInfo(*record), "a_rather_long_bank_name");
    EXPECT_EQ(record->size, 43u);
    EXPECT_EQ(record->blocks, 1);
    EXPECT_EQ(record->mode, 6);
    EXPECT_EQ(record->appid, 0);
    EXPECT_EQ(record->resourceOffset, 0);
    EXPECT_EQ(record->reserved, 0u);
    // Years are counted from 2000, so 2010 is stored as 10.
    const auto stamp = pf::decodeTimeStamp(record->date);
    EXPECT_EQ(stamp.year, 10);
    EXPECT_EQ(stamp.hour, 12);
    EXPECT_EQ(stamp.second, 56);
    EXPECT_EQ(entry.substr(128), resourceHeader("SI", 43, 0) + kBankBody);
}

TEST_F(AudpakProcess, EntryNamesAreTakenAsBytes) {
    // Six three-byte UTF-8 sequences, 18 bytes in all.
    const std::string name =
        "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88\xe3\x81\x8a\xe3\x81\x8b"; // six kana
    writeText(name + ".prg", kBank);
    const auto result = runTool({"-e", "-i", name}, {"SOURCE_DATE_EPOCH=946684800"});
    EXPECT_EQ(result.code, 0);
    const std::string entry = readText(name + ".vx");
    ASSERT_EQ(entry.size(), 171u);
    // The 16-byte name field takes the first 16 bytes and so cuts the sixth character after its
    // first byte. The 24-byte info field holds all 18 bytes and six zeros.
    EXPECT_EQ(entry.substr(64, 16), name.substr(0, 16));
    EXPECT_EQ(entry.substr(80, 24), name + std::string(6, '\0'));
}

TEST_F(AudpakProcess, BadTimeSourceFailsBeforeWriting) {
    writeText("bank.prg", kBank);
    // The cases are a non-number, 0 (before 2000), and 4985971200. That last value is the first
    // second of 2128, just past the last year an entry holds.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"soon", "SOURCE_DATE_EPOCH is not a whole number of seconds: 'soon'\r\n"},
        {"0", "SOURCE_DATE_EPOCH lies outside the years an entry's date holds (2000 to 2127): '0'\r\n"},
        {"4985971200",
         "SOURCE_DATE_EPOCH lies outside the years an entry's date holds (2000 to 2127): '4985971200'\r\n"},
    };
    for (const auto& [epoch, message] : cases) {
        const auto result = runTool({"-e", "-i", "bank"}, {"SOURCE_DATE_EPOCH=" + epoch});
        EXPECT_EQ(result.out, message);
        EXPECT_EQ(result.code, 1);
    }
    // Each failure comes before any output file is made.
    EXPECT_EQ(files(), (Names{"bank.prg"}));
}

// The entry's name ends before the blanks that would end its 16 bytes.
TEST_F(AudpakProcess, EntryNameEndingInABlankIsTrimmedWithAWarning) {
    writeText("my song .prg", kBank);
    const auto result = runTool({"-e", "-i", "my song .prg"}, {"SOURCE_DATE_EPOCH=946684800"});
    EXPECT_EQ(result.out, "warning: the name 'my song ' ends in blanks; the entry is named 'my song'\r\n"
                          "audpak: my song .vx (171 bytes)\r\n");
    EXPECT_EQ(result.code, 0);
    const std::string entry = readText("my song .vx");
    // The 16-byte name drops the trailing blank and pads with nine zeros. The 24-byte info field
    // keeps 'my song ' and pads with sixteen.
    EXPECT_EQ(entry.substr(64, 16), std::string("my song") + std::string(9, '\0'));
    EXPECT_EQ(entry.substr(80, 24), std::string("my song ") + std::string(16, '\0'));
    EXPECT_EQ(entry.substr(128), resourceHeader("SI", 43, 0) + kBankBody);
}

TEST_F(AudpakProcess, TwoDotsKeepListingAndOutputApart) {
    writeText("my.bank.prg", kBank);
    // With .prg dropped, the stem my.bank still has a dot, so no .vr is added and the resource
    // goes to my.bank. The listing still appends .asm, so the two never share a name.
    const auto result = runTool({"-i", "-s", "my.bank.prg"});
    EXPECT_EQ(result.out, "audpak: my.bank (43 bytes)\r\n");
    EXPECT_EQ(readText("my.bank"), resourceHeader("SI", 43, 0) + kBankBody);
    EXPECT_EQ(readText("my.bank.asm"), kBankListing);
}

TEST_F(AudpakProcess, CannotOpenMessages) {
    writeText("bank.prg", kBank);
    // A folder in place of the listing means bank.asm cannot be opened as a file, neither as the
    // -s output nor as a source.
    std::filesystem::create_directory(m_folder / "bank.asm");
    struct Case {
        std::vector<std::string> args;
        std::string output;
    };
    // Failures to open a file end in a plain LF, while the other messages end in CRLF. The id case
    // exceeds the 16-bit range, and the last case exceeds the path length limit.
    const std::vector<Case> cases = {
        {{"song"}, "cannot open 'song.mml'\n"},
        {{"-w", "missing/voice"}, "cannot open 'missing/voice.wav'\n"},
        {{"-i", "bank", "missing/out"}, "cannot open 'missing/out.vr'\n"},
        {{"-i", "-s", "bank", "out"}, "cannot open 'bank.asm'\n"},
        {{"-i", "bank.prg", "bank.prg"}, "'bank.prg' would overwrite the source\r\n"},
        {{"-i", "-s", "bank.asm"}, "cannot open 'bank.asm'\n"}, // a folder as the source
        {{"-i", "-d40000", "bank"}, "resource id out of range '40000'\r\n"},
        {{"-i", std::string(300, 'b')}, "path too long '" + std::string(300, 'b') + ".prg'\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const auto result = runTool(c.args);
        EXPECT_EQ(result.out, c.output);
        EXPECT_EQ(result.code, 1);
    }
    // None of the failures touched the source or left a file behind.
    EXPECT_EQ(readText("bank.prg"), kBank);
    EXPECT_EQ(files(), (Names{"bank.asm", "bank.prg"}));
}

// --gnu-errors gives a failure's place as FILE:LINE:COLUMN, the source
// path as audpak opened it; without it the text stays "line L, column C".
TEST_F(AudpakProcess, GnuErrorsNameFileLineAndColumn) {
    std::filesystem::create_directory(m_folder / "snd.d");
    writeText("snd.d/song.mml", "T120\n  L0 c\n");
    writeText("bad.prg", "@P0 1\n@V0 1 ]\n");
    // --gnu-errors is also taken after the source, and the file part is the source path exactly as
    // given, ./ included. Instrument-file errors give only a line, and the cannot-open text does
    // not change.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"snd.d/song"}, "line 2, column 3: L0 gives no note length (use L1 to L96)\r\n"},
        {{"--gnu-errors", "snd.d/song"}, "snd.d/song.mml:2:3: L0 gives no note length (use L1 to L96)\n"},
        {{"-s", "./snd.d/song.mml", "--gnu-errors"},
         "./snd.d/song.mml:2:3: L0 gives no note length (use L1 to L96)\n"},
        {{"-i", "--gnu-errors", "bad"}, "bad.prg:2: ']' without '['\n"},
        {{"-i", "--gnu-errors", "missing"}, "cannot open 'missing.prg'\n"},
    };
    for (const auto& [args, message] : cases) {
        const auto result = runTool(args);
        EXPECT_EQ(result.out, message);
        EXPECT_EQ(result.code, 1);
    }
    EXPECT_EQ(files(), (Names{"bad.prg", "snd.d"}));
}

// The source is never written over, whatever name or link leads to it.
TEST_F(AudpakProcess, RefusesEveryNameOfTheSource) {
    writeText("bank.prg", kBank);
    std::filesystem::create_directory(m_folder / "sub");
    // A symbolic link, a hard link, and a symbolic link named as the listing all lead to bank.prg.
    // The hard link shares no path with bank.prg, so refusing it takes more than comparing paths.
    std::filesystem::create_symlink("bank.prg", m_folder / "link.vr");
    std::filesystem::create_hard_link(m_folder / "bank.prg", m_folder / "hard.vr");
    std::filesystem::create_symlink("bank.prg", m_folder / "bank.asm");
    // Taken after the links are made, so the check below shows that no case added or removed
    // anything.
    const auto before = files();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-i", "bank", "./bank.prg"}, "'./bank.prg' would overwrite the source\r\n"},
        {{"-i", "bank", "sub/../bank.prg"}, "'sub/../bank.prg' would overwrite the source\r\n"},
        {{"-i", "bank", "link.vr"}, "'link.vr' would overwrite the source\r\n"},
        {{"-i", "bank", "hard.vr"}, "'hard.vr' would overwrite the source\r\n"},
        {{"-i", "-s", "bank", "out"}, "'bank.asm' would overwrite the source\r\n"},
    };
    for (const auto& [args, message] : cases) {
        const auto result = runTool(args);
        EXPECT_EQ(result.out, message);
        EXPECT_EQ(result.code, 1);
    }
    EXPECT_EQ(readText("bank.prg"), kBank);
    EXPECT_EQ(files(), before);
}

TEST_F(AudpakProcess, FailedConversionLeavesExistingFilesAlone) {
    writeText("bad.prg", "@P0 1\n@V0 1 ]\n");
    writeText("bad.vr", "old resource");
    writeText("bad.asm", "old listing");
    // A failing instrument file leaves the older .vr and .asm of the same name as they were.
    auto result = runTool({"-i", "-s", "bad"});
    EXPECT_EQ(result.out, "']' without '[' in line 2\r\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(readText("bad.vr"), "old resource");
    EXPECT_EQ(readText("bad.asm"), "old listing");

    // A wave that is not 8-bit mono is refused, and no .vr or .asm is created for it.
    writeText("voice.wav", riff(formatChunk(1, 2, 2) + chunk("data", "abcd")));
    result = runTool({"-w", "-s", "voice"});
    EXPECT_EQ(result.out, "accept only 8bit mono wave format\r\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(files(), (Names{"bad.asm", "bad.prg", "bad.vr", "voice.wav"}));
}

// A one-character type is followed by a zero byte.
TEST_F(AudpakProcess, WaveWritesAnEmptyListing) {
    writeText("v.wav", mono8("abc"));
    const auto result = runTool({"-w", "-s", "-d7", "-tQ", "v.wav", "out"});
    // 19 bytes: the 8-byte header, the le16, le16 and le32 fields (2 + 2 + 4 bytes), and the three
    // samples.
    EXPECT_EQ(result.out, "audpak: out.vr (19 bytes)\r\n");
    EXPECT_EQ(result.code, 0);
    // The id 7 from -d7 follows the type. A wave gives an empty listing, v.asm, named after the
    // source rather than the output.
    EXPECT_EQ(readText("out.vr"), std::string("VRQ\0\2\0\7\0", 8) + le16(3) + le16(1) + le32(0) + "abc");
    EXPECT_EQ(readText("v.asm"), "");
    EXPECT_EQ(files(), (Names{"out.vr", "v.asm", "v.wav"}));
}

} // namespace
} // namespace audpak
