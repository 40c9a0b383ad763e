/*
 * Checks how audpak turns a command line into the four names it works with: parseCommandLine reads
 * the arguments, then deriveFileNames gives the source, output, entry name and listing names. The
 * first test runs a table of command lines through both calls and compares each field. The second
 * test checks the 255-character path limit and the exact error message.
 */
#include "tools/audpak/converter.h"
#include "tools/audpak/file_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace audpak {
namespace {

// Each row's braces fill FileNames in member order, and the loop below reads them as source,
// output, entry name and listing, so an empty listing means no listing file.
struct NamingCase {
    std::vector<std::string_view> args;
    FileNames expected;
};

TEST(FileNaming, DerivesNamesInOrder) {
    // The rows show these rules: a missing extension becomes .mml (.prg with -i, .wav with -w),
    // "-s" adds a listing, and "-e" gives .vx instead of .vr. A second name is the output and is
    // used as given when it has an extension. The entry name is the last component of the path,
    // split at either "/" or "\", with its extension removed.
    const std::vector<NamingCase> cases = {
        {{"song"}, {"song.mml", "song.vr", "song", ""}},
        {{"-s", "song"}, {"song.mml", "song.vr", "song", "song.asm"}},
        {{"-b3", "se.mml", "fx"}, {"se.mml", "fx.vr", "se", ""}},
        {{"-e", "x.mml"}, {"x.mml", "x.vx", "x", ""}},
        {{"-e", "x.mml", "y.bin"}, {"x.mml", "y.bin", "x", ""}},
        {{"song.txt"}, {"song.txt", "song.vr", "song", ""}},
        {{"-i", "-s", "bank"}, {"bank.prg", "bank.vr", "bank", "bank.asm"}},
        {{"-w", "voice"}, {"voice.wav", "voice.vr", "voice", ""}},
        {{"-i", "music/bank"}, {"music/bank.prg", "music/bank.vr", "bank", ""}},
        {{"-i", "dos\\dir\\bank"}, {"dos\\dir\\bank.prg", "dos\\dir\\bank.vr", "bank", ""}},
        // Only the last path component holds an extension: a "." in a
        // folder name is no extension's dot.
        {{"-i", "v1.0/bank"}, {"v1.0/bank.prg", "v1.0/bank.vr", "bank", ""}},
        {{"-s", "./song.mml"}, {"./song.mml", "./song.vr", "song", "./song.asm"}},
        {{"-s", "./song"}, {"./song.mml", "./song.vr", "song", "./song.asm"}},
        {{"../snd.d/song"}, {"../snd.d/song.mml", "../snd.d/song.vr", "song", ""}},
        {{"-e", "song", "../out.d/x"}, {"song.mml", "../out.d/x.vx", "song", ""}},
        // Two dots: the listing is kept apart from the output.
        {{"-s", "my.song.mml"}, {"my.song.mml", "my.song", "my.song", "my.song.asm"}},
        {{"-s", "my.song.mml", "./my.song"}, {"my.song.mml", "./my.song", "my.song", "my.song.asm"}},
        {{"-s", "song.mml", "song.asm"}, {"song.mml", "song.asm", "song", "song.asm.asm"}},
        {{"-s", "-e", "my.song.mml"}, {"my.song.mml", "my.song", "my.song", "my.song.asm"}},
        {{"-s", "my.song.mml", "out"}, {"my.song.mml", "out.vr", "my.song", "my.song"}},
    };
    for (const auto& c : cases) {
        // The arguments are printed with any failure so that the failing row can be found in the
        // table.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const FileNames names = deriveFileNames(parseCommandLine(c.args));
        EXPECT_EQ(names.source, c.expected.source);
        EXPECT_EQ(names.output, c.expected.output);
        EXPECT_EQ(names.entryName, c.expected.entryName);
        EXPECT_EQ(names.listing, c.expected.listing);
    }
}

TEST(FileNaming, PathsAreLimitedTo255Characters) {
    // 251 characters plus ".mml" is exactly 255, the longest name accepted.
    const std::string longest(251, 'a'); // + ".mml" = 255
    std::vector<std::string_view> args{longest};
    EXPECT_EQ(deriveFileNames(parseCommandLine(args)).source.size(), 255u);

    // One more character makes the derived name 256 long, so it is rejected; the message quotes
    // the name with its added extension and ends in CRLF.
    const std::string tooLong(252, 'a');
    args = {tooLong};
    try {
        deriveFileNames(parseCommandLine(args));
        // This is reached only when no exception was thrown. Any exception other than ConvertError
        // leaves the test uncaught and fails it.
        ADD_FAILURE() << "accepted";
    } catch (const ConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "path too long '" + tooLong + ".mml'\r\n");
    }
}

} // namespace
} // namespace audpak
