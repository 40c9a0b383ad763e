// Scores that compile as the language says but most likely meant something
// else: each gives its warning, and the same bytes as the score written
// the way the language reads it.

#include "mml_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace audpak::test {
namespace {

// Each case gives a score, the sound-effect count passed to compileScore, the exact warning text
// expected (in order, each line ending in CRLF), and either an equivalent score or literal bytes;
// an empty sameAs is what selects the byte comparison.
struct WarningCase {
    const char* name;
    std::string score;
    int soundEffects;
    std::string warnings;
    // The equivalent score is written the way the language reads the warned one, so the pair shows
    // that the warning changes nothing in the output.
    std::string sameAs;  // a score without the warning that gives the same resource, or
    Bytes afterHeader{}; // where no score does, the bytes after the resource header
};

// GoogleTest calls this overload when it prints a parameter in a failure message; printing only
// the name keeps long scores and byte lists out of it.
void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class MmlWarnings : public ::testing::TestWithParam<WarningCase> {};

// Warnings are compared as one string, so an extra, missing or reordered warning fails as well as
// a wrong one.
TEST_P(MmlWarnings, KeepTheBytesOfTheLanguage) {
    const WarningCase& c = GetParam();
    const Compiled compiled = compileScore(c.score, c.soundEffects);
    EXPECT_EQ(compiled.warnings, c.warnings);
    // With no equivalent score the bytes from offset 8 to the end are compared, as the score tests
    // do, so the first eight bytes are left out.
    if (c.sameAs.empty()) {
        EXPECT_EQ(Bytes(compiled.resource.begin() + 8, compiled.resource.end()), c.afterHeader);
        return;
    }
    // The equivalent score must itself compile without warnings; otherwise two warned scores could
    // agree and still prove nothing. The whole resources are then compared, first eight bytes
    // included.
    const Compiled same = compileScore(c.sameAs, c.soundEffects);
    EXPECT_EQ(same.warnings, "");
    EXPECT_EQ(compiled.resource, same.resource);
}

// Kept apart so that the third-level case can build its expected text from it.
const std::string kThirdLevel =
    "'[' is ignored: loops nest at most two deep (the next ']' closes the second)\r\n";

// The cases trace as follows. In "[ [ [5 C ] ] ]" the third '[' and its count 5 are dropped, the
// first ']' closes the second level, and the third ']' at column 14 has nothing left to close. In
// unclosedLoop, track 0's block runs from 24: 0xFC 3 (loop start, count 3), C, 0xFF and four zero
// bytes, so track 1 starts at 34; a '[' without a count writes 2. In "CD\0E F" the three bytes
// 'E', ' ' and 'F' follow the zero byte, while in "C /\0E" the '/' ends the score first, so
// nothing warns.
INSTANTIATE_TEST_SUITE_P(
    Scores, MmlWarnings,
    ::testing::Values(
        WarningCase{"sharpAfterNote", "F#C", 0,
                    "line 1, column 2: warning: `#` switches track here; write F+ for F sharp\r\n", "F #1 C"},
        WarningCase{"sharpWithTrackNumber", "o5 c#4 d", 0,
                    "line 1, column 5: warning: `#` switches track here; write C+ for C sharp\r\n",
                    "O5 C #4 D"},
        WarningCase{"sharpInEffect", "C G# ## D", 2,
                    "line 1, column 4: warning: `#` switches track here; write G+ for G sharp\r\n",
                    "C G #1 ## D"},
        WarningCase{"trackSwitchApart", "F #1 C #0 D", 0, "", "F #1 C #0 D"},
        WarningCase{"marksAfterNote", "C#+ D#- E", 0, "", "C #+ D #- E"},
        WarningCase{"effectEndAfterNote", "C## D", 2, "", "C ## D"},
        WarningCase{"letterNoCommand", "C H d\nk E", 0,
                    "line 1, column 3: warning: 'H' is no command; skipped\r\n"
                    "line 2, column 1: warning: 'k' is no command; skipped\r\n",
                    "C D E"},
        WarningCase{"atNothing", "@C @r @X D", 0,
                    "line 1, column 1: warning: '@C' is no command; skipped\r\n"
                    "line 1, column 4: warning: '@r' is no command; skipped\r\n"
                    "line 1, column 7: warning: '@X' is no command; skipped\r\n",
                    "D"},
        WarningCase{"thirdLoopLevel", "[ [ [5 C ] ] ]", 0,
                    "line 1, column 5: warning: " + kThirdLevel +
                        "line 1, column 14: warning: ']' without an open '[' is ignored\r\n",
                    "[ [ C ] ]"},
        WarningCase{"strayLoopEnd", "C ] D", 0,
                    "line 1, column 3: warning: ']' without an open '[' is ignored\r\n", "C D"},
        // header: tempo, slots 0 and 1 at 24 and 34; then track 0: loop
        // start, C, block end; track 1: loop start, D, end
        WarningCase{"unclosedLoop",
                    "[3 C #1 [ D",
                    0,
                    "line 1, column 1: warning: '[' is never closed by ']'\r\n"
                    "line 1, column 9: warning: '[' is never closed by ']'\r\n",
                    "",
                    {120,  0, 0,  0,  0,  1,    0, 0, 24, 0, 34,   0, 0,  0,  0,  0,
                     0xFC, 3, 60, 24, 21, 0xFF, 0, 0, 0,  0, 0xFC, 2, 62, 24, 21, 0xFF}},
        // two effects at 14 and 28: the first on track 2 with its open
        // loop, the second on track 1
        WarningCase{"unclosedInEffect",
                    "[ C ## D",
                    2,
                    "line 1, column 1: warning: '[' is never closed by ']'\r\n",
                    "",
                    {2,  0,  14, 0,    28,  0, 120, 0, 2,  0, 22, 0, 0,  0,  0xFC, 2,
                     60, 24, 21, 0xFF, 120, 0, 1,   0, 36, 0, 0,  0, 62, 24, 21,   0xFF}},
        WarningCase{"loopClosedInAnotherBlock", "[ C #1 D #0 E ]", 0, "", "[ C #1 D #0 E ]"},
        WarningCase{"zeroByte", std::string("CD\0E F", 6), 0,
                    "line 1, column 3: warning: a zero byte ends the score here; the 3 bytes after it are "
                    "not read\r\n",
                    "CD"},
        WarningCase{"zeroByteAfterComment", std::string("C ; x\n\0E", 8), 0,
                    "line 2, column 1: warning: a zero byte ends the score here; the byte after it is not "
                    "read\r\n",
                    "C"},
        WarningCase{"zeroByteAfterEnd", std::string("C /\0E", 5), 0, "", "C"}),
    pf::test::CaseName());

// Four forms are refused: a little-endian mark, a big-endian mark, and unmarked text whose zero
// bytes sit in the odd or the even places.
TEST(MmlWarnings, Utf16ScoreIsNotRead) {
    const std::string message =
        "the score looks like UTF-16 and was not read; save it as UTF-8 or Shift-JIS\r\n";
    // The literal is split because a hex escape takes every hex digit after it, and 'C' is one;
    // the explicit length 6 keeps the embedded zero bytes in the string.
    EXPECT_EQ(compileError(std::string("\xFF\xFE"
                                       "C\0D\0",
                                       6)),
              message);
    EXPECT_EQ(compileError(std::string("\xFE\xFF\0C\0D", 6)), message);
    EXPECT_EQ(compileError(std::string("C\0D\0", 4)), message);
    EXPECT_EQ(compileError(std::string("\0C\0D", 4)), message);
}

} // namespace
} // namespace audpak::test
