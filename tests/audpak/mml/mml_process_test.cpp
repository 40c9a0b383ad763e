// audpak as a process on MML scores: the resource file, the listing file,
// the report and the exit code.

#include "mml_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/tool_process.h"

#include <gtest/gtest.h>

namespace audpak::test {
namespace {

// audpak's report and messages, standard error included, in the order
// written.
class MmlProcess : public pf::test::ToolProcess {
  protected:
    MmlProcess() : ToolProcess(AUDPAK_BINARY, pf::test::ErrorOutput::WithOutput) {}
};

// The first 4 bytes are checked as the magic and the rest from byte 8 against the in-memory
// compile; bytes 4 to 7 are compared in neither.
TEST_F(MmlProcess, MusicWithListing) {
    const std::string score = "T150 O4 L8 CDEF [3 C : D~ E ] #1 R4";
    writeText("song.mml", score);
    const auto run = runTool({"-s", "song"});
    const Compiled compiled = compileScore(score);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "audpak: song.vr (" + std::to_string(compiled.resource.size()) + " bytes)\r\n");
    const std::string file = readText("song.vr");
    ASSERT_EQ(file.size(), compiled.resource.size());
    EXPECT_EQ(file.substr(0, 4), "VRMD");
    EXPECT_EQ(file.substr(8), std::string(compiled.resource.begin() + 8, compiled.resource.end()));
    // "-s" also writes song.asm, which must match the in-memory listing text exactly.
    EXPECT_EQ(readText("song.asm"), compiled.listing);
}

// "-b2" compiles the score as sound effects, as soundEffects 2 does in memory, and the output name
// fx becomes fx.vr.
TEST_F(MmlProcess, SoundEffects) {
    writeText("se.mml", "C D ## E");
    const auto run = runTool({"-b2", "se.mml", "fx"});
    EXPECT_EQ(run.code, 0);
    const std::string file = readText("fx.vr");
    const Bytes expected = compileScore("C D ## E", 2).resource;
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_EQ(file.substr(0, 4), "VRSE");
    EXPECT_EQ(file.substr(8), std::string(expected.begin() + 8, expected.end()));
}

// Warnings come before the report, each a line of its own in the form of
// the errors; the resource is the one the score written without them gives.
struct ReportCase {
    const char* name;
    std::string score;
    std::vector<std::string> args;
    std::string out;    // "{report}" stands for the report of a written song.vr
    std::string sameAs; // a score that gives the same song.vr without warnings; empty: none is written
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class MmlReports : public MmlProcess, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(MmlReports, PrintWarningsAndKeepTheBytes) {
    // Two outcomes are checked: with no sameAs, the run must fail with exit code 1 and leave only
    // song.mml; otherwise the run succeeds and its resource is compared against a second run.
    const ReportCase& c = GetParam();
    writeText("song.mml", c.score);
    const auto run = runTool(c.args);
    if (c.sameAs.empty()) {
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(files(), std::vector<std::string>{"song.mml"});
        return;
    }
    EXPECT_EQ(run.code, 0);
    const std::string resource = readText("song.vr");
    std::string out = c.out;
    // "{report}" is 8 characters long. It is replaced by the report for the size of the file
    // actually written.
    out.replace(out.find("{report}"), 8,
                "audpak: song.vr (" + std::to_string(resource.size()) + " bytes)\r\n");
    EXPECT_EQ(run.out, out);
    // The same score written without warnings goes through the default naming to same.vr and must
    // give identical bytes.
    writeText("same.mml", c.sameAs);
    ASSERT_EQ(runTool({"same.mml"}).code, 0);
    EXPECT_EQ(resource, readText("same.vr"));
}

// The warning text is shared so that the default and "--gnu-errors" rows differ only in their
// prefix and line ending.
const std::string kSharpWarning = "warning: `#` switches track here; write F+ for F sharp";

// The default form is "line L, column C: " with CRLF, and "--gnu-errors" gives "file:L:C: " with
// LF. Warnings printed before an error stay, but nothing is written. A long rest is split, while a
// long note of 288 ticks fails. UTF-16 is detected both with a byte-order mark and without one,
// from the zero bytes alone.
INSTANTIATE_TEST_SUITE_P(
    Scores, MmlReports,
    ::testing::Values(
        ReportCase{
            "Warning", "F#C", {"song.mml"}, "line 1, column 2: " + kSharpWarning + "\r\n{report}", "F #1 C"},
        ReportCase{"GnuWarning",
                   "C\nF#C",
                   {"--gnu-errors", "song"},
                   "song.mml:2:2: " + kSharpWarning + "\n{report}",
                   "C F #1 C"},
        ReportCase{"LongRestNeedsNoWarning", "R1^1^1 C", {"song"}, "{report}", "R(255) R(33) C"},
        ReportCase{"WarningsBeforeAnError",
                   "F#C [ L0",
                   {"song.mml"},
                   "line 1, column 2: " + kSharpWarning +
                       "\r\nline 1, column 7: L0 gives no note length (use L1 to L96)\r\n",
                   ""},
        ReportCase{"LongNote",
                   "O4 C1^1^1",
                   {"--gnu-errors", "song.mml"},
                   "song.mml:1:4: the note lasts 288 ticks; a note lasts 0 to 255\n",
                   ""},
        ReportCase{"Utf16",
                   std::string("\xFF\xFEO\0"
                               "4\0C\0",
                               8),
                   {"song"},
                   "the score looks like UTF-16 and was not read; save it as UTF-8 or Shift-JIS\r\n",
                   ""},
        ReportCase{"Utf16Gnu",
                   std::string("O\0"
                               "4\0C\0",
                               6),
                   {"--gnu-errors", "song"},
                   "song.mml: the score looks like UTF-16 and was not read; save it as UTF-8 or Shift-JIS\n",
                   ""}),
    pf::test::CaseName());

TEST_F(MmlProcess, ErrorsExitWithOne) {
    // The error is on the second line, at the L0 that starts it.
    writeText("bad.mml", "C\nL0");
    const auto run = runTool({"bad.mml"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "line 2, column 1: L0 gives no note length (use L1 to L96)\r\n");
    // A failed compile leaves no resource file behind.
    EXPECT_FALSE(exists("bad.vr"));
}

} // namespace
} // namespace audpak::test
