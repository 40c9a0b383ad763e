/*
 * Tests the imgpak command-line parser, and alongside it the hexadecimal shade value, the
 * atoi-style id, C symbol making, the derivation of file and entry names, and the path length
 * limit. parse wraps parseCommandLine so that each case can be written as a brace list of
 * arguments.
 */
#include "tools/imgpak/c_symbol.h"
#include "tools/imgpak/command_line.h"

#include "tools/imgpak/convert_error.h"
#include "tools/imgpak/file_naming.h"

#include <gtest/gtest.h>
#include <vector>

namespace imgpak::test {
namespace {

CommandLine parse(std::vector<std::string> args) {
    return parseCommandLine(args);
}

TEST(CommandLineTest, ReadsOptionsThenTheFiles) {
    // Option values are joined to their letter, as in -p3210, -tXY and -d-2; the first bare word
    // is the bitmap and the second the output name.
    const CommandLine line = parse({"-p3210", "-tXY", "-d-2", "-e", "logo", "out.bin"});
    ASSERT_EQ(line.request, Request::Convert);
    EXPECT_EQ(line.options.shadeOverride, 0x3210u);
    EXPECT_EQ(line.options.type, (std::array<char, 2>{'X', 'Y'}));
    EXPECT_EQ(line.options.id, -2);
    EXPECT_EQ(line.options.output, OutputKind::Entry);
    EXPECT_EQ(line.options.bitmap, "logo");
    EXPECT_EQ(line.options.outputName, "out.bin");
}

TEST(CommandLineTest, OptionsByTheirSecondCharacter) {
    // -t keeps at most two type bytes; unset ones stay 0, and extra characters are dropped.
    EXPECT_EQ(parse({"-t", "a"}).options.type, (std::array<char, 2>{0, 0}));
    EXPECT_EQ(parse({"-tA", "a"}).options.type, (std::array<char, 2>{'A', 0}));
    EXPECT_EQ(parse({"-tABC", "a"}).options.type, (std::array<char, 2>{'A', 'B'}));
    // A bare -c names the format file "format".
    EXPECT_EQ(parse({"-c", "a"}).options.formatFile, "format");
    EXPECT_EQ(parse({"-cmy.fmt", "a"}).options.formatFile, "my.fmt");
    EXPECT_EQ(parse({"-c", "-e", "a"}).options.output, OutputKind::CHeader); // -c wins over -e
    EXPECT_EQ(parse({"-e", "-c", "a"}).options.output, OutputKind::CHeader);
    // Characters after a flag that takes no value are ignored, so -exyz is -e.
    EXPECT_EQ(parse({"-exyz", "a"}).options.output, OutputKind::Entry);
    EXPECT_FALSE(parse({"a"}).options.outputName.has_value());
}

TEST(CommandLineTest, AsksForTheUsageText) {
    // Usage comes from no file, an unknown option (including a lone - or --), three files, or
    // -help with a single dash.
    const std::vector<std::vector<std::string>> cases{
        {}, {"-e"}, {"-x", "a"}, {"-", "a"}, {"--", "a"}, {"-e", "-q", "a"}, {"a", "b", "c"}, {"-help"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(parse(args).request, Request::Usage) << ::testing::PrintToString(args);
    }
    EXPECT_EQ(parse({"--help"}).request, Request::Help);
    EXPECT_EQ(parse({"--version", "a"}).request, Request::Version);
    // --help gives Help only as the first argument; after -e it gives Usage.
    EXPECT_EQ(parse({"-e", "--help"}).request, Request::Usage);
    EXPECT_EQ(parse({"-e", "-q", "a"}).unknownOption, "-q");
    // unknownOption names the bad flag and stays empty when there are too many files, which
    // separates the two Usage causes.
    EXPECT_EQ(parse({"a", "b", "c"}).unknownOption, "");
    EXPECT_EQ(parse({"--nearest", "a"}).options.greys, GreyMapping::Nearest);
    EXPECT_EQ(parse({"a"}).options.greys, GreyMapping::Folded);
}

TEST(CommandLineTest, ShadeValueIsHexadecimal) {
    // Hex digits are read up to the first other character, after an optional 0x. A leading sign
    // gives 0 at once. In 123456789 the ninth digit pushes the leading 1 out of 32 bits.
    const std::pair<std::string_view, std::uint32_t> cases[] = {
        {"3210", 0x3210}, {"fEdC", 0xFEDC},          {"0x1F", 0x1F}, {"12zz", 0x12}, {"", 0}, {"zz", 0},
        {"0x", 0},        {"123456789", 0x23456789}, // modulo 2^32
        {"-1", 0},        {"FFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseHex(text), value) << text;
    }
}

TEST(CommandLineTest, IdFollowsAtoi) {
    // Leading spaces and a + are skipped as atoi does, and the result is cut to 16 bits: 32768
    // becomes -32768, and 65537 (0x10001) becomes 1.
    const std::pair<std::string_view, std::int16_t> cases[] = {
        {"7", 7},
        {"-2", -2},
        {"  +15x", 15},
        {"", 0},
        {"x5", 0},
        {"32767", 32767},
        {"32768", -32768},
        {"65537", 1},
        {"99999999999999999999", -1}, // INT_MAX's low bits
        {"-99999999999999999999", 0}, // INT_MIN's
    };
    for (const auto& [text, id] : cases) {
        EXPECT_EQ(parseId(text), id) << text;
    }
}

TEST(FileNamingTest, CSymbolIsAnIdentifier) {
    // Each byte that is not a letter, digit or underscore becomes one underscore, so three
    // non-ASCII bytes give three. A leading digit or an empty name gets an underscore in front,
    // and C keywords such as int and _Bool get one appended, while integer, which only starts with
    // one, does not.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"logo", "logo"},        {"Title_2", "Title_2"},   {"my-title", "my_title"},
        {"2nd", "_2nd"},         {"my title", "my_title"}, {"", "_"},
        {"int", "int_"},         {"_Bool", "_Bool_"},      {"integer", "integer"},
        {"\xE3\x83\xAD", "___"},
    };
    for (const auto& [name, symbol] : cases) {
        EXPECT_EQ(cSymbol(name), symbol) << name;
    }
}

TEST(FileNamingTest, DerivesThePathsAndNames) {
    struct Case {
        std::string bitmap;
        std::optional<std::string> output;
        OutputKind kind;
        FileNames expected;
    };
    // A missing .bmp is added to the bitmap name. The output keeps the bitmap's folder and stem
    // and adds .vr, .vx or .h by kind; a given output gets that extension only when it has none.
    // entryName and symbol come from the part after the last / or \.
    const Case cases[] = {
        {"logo", std::nullopt, OutputKind::Resource, {"logo.bmp", "logo.vr", "logo.bmp", "logo"}},
        {"logo.bmp", std::nullopt, OutputKind::Entry, {"logo.bmp", "logo.vx", "logo.bmp", "logo"}},
        {"logo.BMP", std::nullopt, OutputKind::CHeader, {"logo.BMP", "logo.h", "logo.BMP", "logo"}},
        // The name cut at its last "." still holds one: it is taken as it stands.
        {"pic.v2.bmp", std::nullopt, OutputKind::Resource, {"pic.v2.bmp", "pic.v2", "pic.v2.bmp", "pic.v2"}},
        {"logo", std::string("out"), OutputKind::Entry, {"logo.bmp", "out.vx", "logo.bmp", "logo"}},
        {"logo", std::string("out.bin"), OutputKind::CHeader, {"logo.bmp", "out.bin", "logo.bmp", "logo"}},
        {"art/logo", std::nullopt, OutputKind::Resource, {"art/logo.bmp", "art/logo.vr", "logo.bmp", "logo"}},
        {"art\\logo.bmp",
         std::nullopt,
         OutputKind::Resource,
         {"art\\logo.bmp", "art\\logo.vr", "logo.bmp", "logo"}},
        // A "." in a folder name is no extension.
        {"./logo.bmp", std::nullopt, OutputKind::Resource, {"./logo.bmp", "./logo.vr", "logo.bmp", "logo"}},
        {"v1.2/logo",
         std::nullopt,
         OutputKind::Resource,
         {"v1.2/logo.bmp", "v1.2/logo.vr", "logo.bmp", "logo"}},
        {"../logo.bmp",
         std::string("../out"),
         OutputKind::Entry,
         {"../logo.bmp", "../out.vx", "logo.bmp", "logo"}},
    };
    for (const Case& c : cases) {
        const FileNames names = deriveFileNames(c.bitmap, c.output, c.kind);
        EXPECT_EQ(names.bitmap, c.expected.bitmap) << c.bitmap;
        EXPECT_EQ(names.output, c.expected.output) << c.bitmap;
        EXPECT_EQ(names.entryName, c.expected.entryName) << c.bitmap;
        EXPECT_EQ(names.symbol, c.expected.symbol) << c.bitmap;
    }
}

TEST(FileNamingTest, PathsStopAt255Bytes) {
    // 255 bytes is the longest path accepted.
    EXPECT_NO_THROW(checkPathLength(std::string(255, 'a')));
    EXPECT_THROW(checkPathLength(std::string(256, 'a')), ConvertError);
}

} // namespace
} // namespace imgpak::test
