/*
 * Checks parseCommandLine directly on argument lists, without running audpak. It covers how each
 * option sets the source kind, sound-effect count, type and id, which plain arguments become the
 * source and the output, and which request results: convert, usage, help or version. An unknown
 * option is kept by its text, and an id outside 16 bits throws ConvertError with the same message
 * the process test sees.
 */
#include "tools/audpak/command_line.h"
#include "tools/audpak/converter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace audpak {
namespace {

// Lets tests pass a braced list of arguments straight to parseCommandLine.
CommandLine parse(std::vector<std::string_view> args) {
    return parseCommandLine(args);
}

struct OptionCase {
    std::vector<std::string_view> args;
    SourceKind kind;
    int soundEffects;
    std::optional<std::array<char, 2>> type;
    std::int16_t id;
};

// The last kind option wins, and a -b count survives a later -i. -b with no number, 0, a
// non-number or a negative gives 1, and an overflowing count stops at 2147483647. -t keeps two
// characters, pads a single one with a zero, and a bare -t clears it. -d skips blanks, takes a
// sign and stops at the first non-digit, giving 0 when there are no digits.
TEST(CommandLine, OptionsSetKindCountTypeAndId) {
    const std::vector<OptionCase> cases = {
        {{"song"}, SourceKind::Music, 0, std::nullopt, 0},
        {{"-b3", "se"}, SourceKind::SoundEffects, 3, std::nullopt, 0},
        {{"-b", "se"}, SourceKind::SoundEffects, 1, std::nullopt, 0},
        {{"-b0", "se"}, SourceKind::SoundEffects, 1, std::nullopt, 0},
        {{"-bx", "se"}, SourceKind::SoundEffects, 1, std::nullopt, 0},
        {{"-b-4", "se"}, SourceKind::SoundEffects, 1, std::nullopt, 0},
        {{"-b99999999999999999999", "se"}, SourceKind::SoundEffects, 2147483647, std::nullopt, 0},
        {{"-b2", "-i", "x"}, SourceKind::Instruments, 2, std::nullopt, 0},
        {{"-i", "-w", "x"}, SourceKind::Wave, 0, std::nullopt, 0},
        {{"-w", "-b", "x"}, SourceKind::SoundEffects, 1, std::nullopt, 0},
        {{"-tXY", "x"}, SourceKind::Music, 0, std::array<char, 2>{'X', 'Y'}, 0},
        {{"-tXYZ", "x"}, SourceKind::Music, 0, std::array<char, 2>{'X', 'Y'}, 0},
        {{"-tQ", "x"}, SourceKind::Music, 0, std::array<char, 2>{'Q', '\0'}, 0},
        {{"-tXY", "-t", "x"}, SourceKind::Music, 0, std::nullopt, 0},
        {{"-d5", "x"}, SourceKind::Music, 0, std::nullopt, 5},
        {{"-d  -12abc", "x"}, SourceKind::Music, 0, std::nullopt, -12},
        {{"-d+7", "x"}, SourceKind::Music, 0, std::nullopt, 7},
        {{"-dabc", "x"}, SourceKind::Music, 0, std::nullopt, 0},
        {{"-d-32768", "x"}, SourceKind::Music, 0, std::nullopt, -32768},
        {{"-d32767", "x"}, SourceKind::Music, 0, std::nullopt, 32767},
        {{"-sx", "-ifoo", "--gnu-errors", "x"}, SourceKind::Instruments, 0, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.request, Request::Convert);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.soundEffects, c.soundEffects);
        EXPECT_EQ(line.type, c.type);
        EXPECT_EQ(line.id, c.id);
    }
}

// An option audpak does not know ends the parse with the usage request and
// is named: "-o song.vr song.mml" must not compile song.vr over song.mml.
TEST(CommandLine, UnknownOptionAsksForTheUsage) {
    // A lone '-', a prefix of --gnu-errors, and that option with a value are all unknown.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"-o", "song.vr", "song.mml"}, "-o"},
        {{"song.mml", "-z"}, "-z"},
        {{"-s", "-", "x"}, "-"},
        {{"-Q", "x"}, "-Q"},
        {{"--gnu", "x"}, "--gnu"},
        {{"--gnu-errors=yes", "x"}, "--gnu-errors=yes"},
    };
    for (const auto& [args, option] : cases) {
        SCOPED_TRACE(option);
        const CommandLine line = parse(args);
        EXPECT_EQ(line.request, Request::Usage);
        EXPECT_EQ(line.unknownOption, option);
    }
    // --help still wins when it follows an unknown option, and with no unknown option the text
    // stays empty.
    EXPECT_EQ(parse({"-o", "--help"}).request, Request::Help);
    EXPECT_EQ(parse({}).unknownOption, "");
}

TEST(CommandLine, IdOutsideSixteenBitsIsRefused) {
    // The message repeats the argument after its '-d'; option + 2 skips those two characters.
    for (const char* option : {"-d32768", "-d-32769", "-d99999999999999999999999"}) {
        try {
            parse({option, "x"});
            ADD_FAILURE() << option;
        } catch (const ConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "resource id out of range '" + std::string(option + 2) + "'\r\n");
        }
    }
}

TEST(CommandLine, FirstPlainArgumentIsSourceSecondIsOutputRestIgnored) {
    // Options may sit between plain arguments, and a third plain argument is dropped.
    const CommandLine line = parse({"-s", "in.mml", "-e", "out", "extra"});
    EXPECT_EQ(line.source, "in.mml");
    EXPECT_EQ(line.output, "out");
    EXPECT_TRUE(line.listing);
    EXPECT_TRUE(line.entry);

    EXPECT_FALSE(parse({"in.mml"}).output.has_value());
}

TEST(CommandLine, RequestsWithoutSource) {
    // Options alone ask for the usage, while --help or --version is answered even when a source is
    // given.
    EXPECT_EQ(parse({}).request, Request::Usage);
    EXPECT_EQ(parse({"-i", "-s"}).request, Request::Usage);
    EXPECT_EQ(parse({"x", "--help"}).request, Request::Help);
    EXPECT_EQ(parse({"--version"}).request, Request::Version);
}

} // namespace
} // namespace audpak
