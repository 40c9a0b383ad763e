// imgpak run as a program: files in, bytes, messages and exit codes out.

#include "process_fixture.h"
#include "tests/support/case_name.h"

#include <tuple>

namespace imgpak::test {
namespace {

// The exact usage text, with CRLF line ends. The argument errors in kFailures print it alone or
// after an "unknown option" line, and --help must start with it.
const std::string kUsage =
    "Velda Image resource converter Version 1.11\r\nusage: imgpak [-p<pal>|-t<type>|-d<id>|-e] "
    "<bmp file(.bmp)> [res file(.vr)]\r\n       imgpak -c[format file] <bmp file(.bmp)> "
    "[output file(.h)]\r\n";

// Takes the resource by value, so the shared constant stays untouched. The four shade bytes go to
// offsets 12 to 15, right after the 12-byte head that oneTileResource also builds.
Bytes withShades(Bytes resource, std::array<std::uint8_t, 4> shades) {
    std::copy(shades.begin(), shades.end(), resource.begin() + 12);
    return resource;
}

// Maps the letters of the row strings to colours. 'G' and 'U' are spelt out here; the rest come
// from the fixture.
const std::map<char, Rgb> kSpecColours{
    {'W', kWhite}, {'G', Rgb{0x80, 0x80, 0x80}}, {'B', kBlack}, {'M', kMagenta}, {'L', kLight}, {'D', kDark},
    {'R', kRed},   {'U', Rgb{0, 0, 255}}};

// Draws one 8 x 8 tile whose top row is `firstRow` and whose other seven rows are white. Cases
// whose row uses letters outside "WGBM" pass a palette string of their own.
Bytes oneTileBmp(const std::string& firstRow, const std::string& palette = "WGBM") {
    std::vector<std::string> rows(8, "WWWWWWWW");
    rows[0] = firstRow;
    return buildBmp(drawnPicture(rows, kSpecColours, palette, 8));
}

// The warnings of colourBmp() under the name `picture`: its greys 0xC0 and
// 0x40 share level 2, its magenta is level 0.
std::string colourWarningsFor(const std::string& picture) {
    // Each warning line starts with the picture's name, so SymbolIsAValidCIdentifier can reuse
    // this text for pictures called other than pic.bmp.
    return picture + ": warning: 2 greys folded into level 2\r\n" + picture +
           ": warning: 1 colour becomes level 0 (transparent)\r\n";
}
const std::string kColourWarnings = colourWarningsFor("pic.bmp");

// A 1 x 1 tile resource of levels: the head, then row 0 and seven equal rows.
Bytes oneTileResource(std::uint8_t format, std::array<std::uint8_t, 4> shades, std::uint16_t first,
                      std::uint16_t rest) {
    // The 16-byte head (these 12 bytes and the four shades) plus eight rows of two bytes makes the
    // 32 bytes that the one-tile reports give. Bytes 2 and 3 are the ones -t replaces in
    // TypeAndId.
    Bytes r{'V', 'R', 'B', 'M', 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, format, 0x00};
    r.insert(r.end(), shades.begin(), shades.end());
    for (int row = 0; row < 8; ++row) {
        // Each row word is stored low byte first. The low byte holds bit 0 of each pixel's level
        // and the high byte bit 1, with pixel 0 in bit 7. In OneGrey, "WGBWWWWW" gives the levels
        // 0 1 3: 0x60 sets bits 6 and 5, 0x20 sets only bit 5, so the word is 0x2060.
        const std::uint16_t word = row == 0 ? first : rest;
        r.push_back(static_cast<std::uint8_t>(word));
        r.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return r;
}

// A single run of imgpak. `options` go before the name "pic", `expected` is the whole of pic.vr,
// and `report` is the whole of standard output.
struct ConvertCase {
    const char* name;
    Bytes bitmap;
    std::vector<std::string> options;
    Bytes expected;
    std::string report;
};

// googletest calls this to print a failing case by its name rather than by its bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.name;
}

// MonoBlackFirst and MonoWhiteFirst must give the same bytes whatever the palette order. In the -p
// cases the shade bytes match the last four digits read right to left, each taken modulo 8 and
// times 0x20. For -pFEDC9 the digits 9 C D E become 1 4 5 6, giving 0x20 0x80 0xA0 0xC0. For -p1
// the result is 0x20 0 0 0.
const std::vector<ConvertCase> kConversions{
    {"MonoBlackFirst", monoBmp("B."), {}, kMonoResource, "imgpak: pic.vr (2 x 1, mono, 32 bytes)\r\n"},
    {"MonoWhiteFirst", monoBmp(".B"), {}, kMonoResource, "imgpak: pic.vr (2 x 1, mono, 32 bytes)\r\n"},
    {"FourGreys", greyBmp(), {}, kGreyResource, "imgpak: pic.vr (2 x 1, 4colors, 48 bytes)\r\n"},
    {"ThreeColours",
     colourBmp(),
     {},
     kColourResource,
     kColourWarnings + "imgpak: pic.vr (2 x 1, 3colors, 48 bytes)\r\n"},
    {"ShadeOverride",
     greyBmp(),
     {"-p3210"},
     withShades(kGreyResource, {0x00, 0x20, 0x40, 0x60}),
     "imgpak: pic.vr (2 x 1, 4colors, 48 bytes)\r\n"},
    {"ShadeDigitsModulo8",
     colourBmp(),
     {"-pFEDC9"},
     withShades(kColourResource, {0x20, 0x80, 0xA0, 0xC0}),
     kColourWarnings + "imgpak: pic.vr (2 x 1, 3colors, 48 bytes)\r\n"},
    {"ShadeZeroKeepsShades",
     greyBmp(),
     {"-p0"},
     kGreyResource,
     "imgpak: pic.vr (2 x 1, 4colors, 48 bytes)\r\n"},
    {"MonoShadeOverride",
     monoBmp(),
     {"-p1"},
     withShades(kMonoResource, {0x20, 0, 0, 0}),
     "imgpak: pic.vr (2 x 1, mono, 32 bytes)\r\n"},
    {"TypeAndId",
     monoBmp(),
     {"-tXY", "-d-2"},
     [] {
         // Starts from the plain mono resource and patches only the bytes the options change.
         Bytes r = kMonoResource;
         // -tXY puts its two letters at bytes 2 and 3.
         r[2] = 'X';
         r[3] = 'Y';
         // -d-2 becomes the 16-bit two's complement 0xFFFE, stored low byte first at bytes 6 and
         // 7.
         r[6] = 0xFE;
         r[7] = 0xFF;
         return r;
     }(),
     "imgpak: pic.vr (2 x 1, mono, 32 bytes)\r\n"},
    {"EmptyType",
     monoBmp(),
     {"-t", "-d300"},
     [] {
         Bytes r = kMonoResource;
         // A bare -t gives an empty type, which leaves both type bytes zero.
         r[2] = 0;
         r[3] = 0;
         // 300 is 0x012C, so byte 6 gets 0x2C and byte 7 gets 0x01.
         r[6] = 0x2C;
         r[7] = 0x01;
         return r;
     }(),
     "imgpak: pic.vr (2 x 1, mono, 32 bytes)\r\n"},
    // White, grey 0x80 and black: levels 0, 1 and 3; with magenta 1, 2, 3 and 0.
    {"OneGrey",
     oneTileBmp("WGBWWWWW"),
     {},
     oneTileResource(1, {0, 0x7F, 0x7F, 0xFF}, 0x2060, 0x0000),
     "imgpak: pic.vr (1 x 1, 4colors, 32 bytes)\r\n"},
    {"OneGreyAndMagenta",
     oneTileBmp("WGBMWWWW"),
     {},
     oneTileResource(2, {0, 0, 0x7F, 0xFF}, 0x60AF, 0x00FF),
     "pic.bmp: warning: 1 colour becomes level 0 (transparent)\r\nimgpak: pic.vr (1 x 1, 3colors, 32 "
     "bytes)\r\n"},
    {"NoGreys",
     oneTileBmp("BWWWWWWB"),
     {},
     oneTileResource(1, {0, 0xFF, 0, 0xFF}, 0x8181, 0x0000),
     "imgpak: pic.vr (1 x 1, 4colors, 32 bytes)\r\n"},
    {"NoGreysWithAColour",
     oneTileBmp("BWWWWWWM"),
     {},
     oneTileResource(2, {0, 0, 0, 0xFF}, 0x80FE, 0x00FF),
     "pic.bmp: warning: 1 colour becomes level 0 (transparent)\r\nimgpak: pic.vr (1 x 1, 3colors, 32 "
     "bytes)\r\n"},
    // White, the greys C0, 80 and 40, black: levels 0 1 2 2 3, two greys
    // sharing level 2; with --nearest the greys take the evenly spaced
    // levels nearest them (darkness 3F and 7F: 1, BF: 2).
    {"GreysFolded",
     oneTileBmp("WLGDBWWW", "WLGDB"),
     {},
     oneTileResource(1, {0, 0x3F, 0xBF, 0xFF}, 0x3848, 0x0000),
     "pic.bmp: warning: 2 greys folded into level 2\r\nimgpak: pic.vr (1 x 1, 4colors, 32 bytes)\r\n"},
    {"GreysNearest",
     oneTileBmp("WLGDBWWW", "WLGDB"),
     {"--nearest"},
     oneTileResource(1, {0, 0x55, 0xAA, 0xFF}, 0x1868, 0x0000),
     "imgpak: pic.vr (1 x 1, 4colors, 32 bytes)\r\n"},
    // Red and blue both become the transparent level 0.
    {"TwoColours",
     oneTileBmp("WRUBWWWW", "WRUB"),
     {},
     oneTileResource(2, {0, 0, 0, 0xFF}, 0x109F, 0x00FF),
     "pic.bmp: warning: 2 colours become level 0 (transparent)\r\nimgpak: pic.vr (1 x 1, 3colors, 32 "
     "bytes)\r\n"},
    // Three colours, nearest: white 1, grey 80 (darkness 7F) 2, black 3.
    {"ColourNearest",
     oneTileBmp("WGBMWWWW"),
     {"--nearest"},
     oneTileResource(2, {0, 0, 0x80, 0xFF}, 0x60AF, 0x00FF),
     "pic.bmp: warning: 1 colour becomes level 0 (transparent)\r\nimgpak: pic.vr (1 x 1, 3colors, 32 "
     "bytes)\r\n"},
};

// Joins the process fixture with the case table, so each ConvertTest runs in its own folder with
// one ConvertCase.
class ConvertTest : public ImgpakProcess, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertTest, WritesTheResource) {
    const ConvertCase& c = GetParam();
    write("pic.bmp", c.bitmap);
    std::vector<std::string> args = c.options;
    args.push_back("pic");
    const ProcessResult result = run(args);
    EXPECT_EQ(result.out, c.report);
    EXPECT_EQ(result.code, 0);
    // The file is read whole, so any byte past the expected ones fails the case too.
    EXPECT_EQ(read("pic.vr"), c.expected);
}

// Makes one test per entry of kConversions.
INSTANTIATE_TEST_SUITE_P(Pictures, ConvertTest, ::testing::ValuesIn(kConversions), pf::test::CaseName());

using EntryTest = ImgpakProcess;

// Builds the 128-byte entry head: 4 magic bytes padded with 0xFF to 64, then 16 name bytes, 24
// description bytes and 24 more. `name` must fit 16 bytes and `info` 24, since they are copied
// into fixed fields. Only the low two bytes of `size` are set, and the block count rounds up: 48
// bytes gives (48 + 127) / 128 = 1.
Bytes entryHeader(const std::string& name, const std::string& info, std::uint32_t size) {
    Bytes h{'#', '!', 'w', 's'};
    h.resize(64, 0xFF);
    Bytes nameField(16, 0), infoField(24, 0);
    std::copy(name.begin(), name.end(), nameField.begin());
    std::copy(info.begin(), info.end(), infoField.begin());
    h.insert(h.end(), nameField.begin(), nameField.end());
    h.insert(h.end(), infoField.begin(), infoField.end());
    const Bytes rest{0,
                     0,
                     0,
                     0, // reserved
                     static_cast<std::uint8_t>(size),
                     static_cast<std::uint8_t>(size >> 8),
                     0,
                     0,
                     static_cast<std::uint8_t>((size + 127) / 128),
                     0, // blocks
                     6,
                     0, // mode "wr"
                     0x00,
                     0x00,
                     0x21,
                     0x00, // 2000-01-01 00:00:00
                     0,
                     0,
                     0,
                     0, // appid
                     0,
                     0,
                     0,
                     0}; // resources at 0
    // The date bytes in `rest` are what the tests expect when they run with
    // SOURCE_DATE_EPOCH=946684800.
    h.insert(h.end(), rest.begin(), rest.end());
    return h;
}

// Output 176 is the 128-byte head plus the 48-byte grey resource. The name and description both
// come from the bitmap's file name, extension included.
TEST_F(EntryTest, WrapsTheResourceUnderTheBitmapsName) {
    write("logo.bmp", greyBmp());
    const ProcessResult result = run({"-e", "logo.bmp"}, "SOURCE_DATE_EPOCH=946684800");
    // The count is of the bytes really written: the 128-byte header and the resource.
    EXPECT_EQ(result.out, "imgpak: logo.vx (2 x 1, 4colors, 176 bytes)\r\n");
    EXPECT_EQ(result.code, 0);
    Bytes expected = entryHeader("logo.bmp", "logo.bmp", 48);
    expected.insert(expected.end(), kGreyResource.begin(), kGreyResource.end());
    EXPECT_EQ(read("logo.vx"), expected);
}

// "a_rather_long_picture_name.bmp" is cut to its first 16 bytes for the name and its first 24 for
// the description. -tIM patches the type bytes of the resource inside the entry, and "out" gives
// out.vx: 128 + 32 = 160 bytes.
TEST_F(EntryTest, CutsALongNameToTheFields) {
    write("a_rather_long_picture_name.bmp", monoBmp());
    const ProcessResult result =
        run({"-e", "-tIM", "a_rather_long_picture_name", "out"}, "SOURCE_DATE_EPOCH=946684800");
    EXPECT_EQ(result.out, "imgpak: out.vx (2 x 1, mono, 160 bytes)\r\n");
    Bytes expected = entryHeader("a_rather_long_pi", "a_rather_long_picture_na", 32);
    Bytes resource = kMonoResource;
    resource[2] = 'I';
    resource[3] = 'M';
    expected.insert(expected.end(), resource.begin(), resource.end());
    EXPECT_EQ(read("out.vx"), expected);
}

// The cut is by bytes, not by characters, so both fields end partway through a multibyte sequence.
TEST_F(EntryTest, TakesTheNameByteForByte) {
    // UTF-8 "ロゴ画像ファイル.bmp": the 16-byte field ends inside the sixth character.
    const std::string name = "\xE3\x83\xAD\xE3\x82\xB4\xE7\x94\xBB\xE5\x83\x8F\xE3\x83\x95\xE3\x82\xA1"
                             "\xE3\x82\xA4\xE3\x83\xAB.bmp";
    write(name, monoBmp());
    const ProcessResult result = run({"-e", name}, "SOURCE_DATE_EPOCH=946684800");
    // Drops ".bmp" (4 bytes); the entry takes the stem's name with ".vx".
    const std::string stem = name.substr(0, name.size() - 4);
    EXPECT_EQ(result.out, "imgpak: " + stem + ".vx (2 x 1, mono, 160 bytes)\r\n");
    const Bytes entry = read(stem + ".vx");
    // Checked before the field offsets are used: the name is at 64 to 80 and the description at 80
    // to 104.
    ASSERT_EQ(entry.size(), 160u);
    EXPECT_EQ(std::string(entry.begin() + 64, entry.begin() + 80), name.substr(0, 16));
    EXPECT_EQ(std::string(entry.begin() + 80, entry.begin() + 104), name.substr(0, 24));
}

// One value is not a number and one is out of range. Each must fail with exit code 1 before any
// entry is written.
TEST_F(EntryTest, RefusesABadSourceDateEpoch) {
    write("logo.bmp", monoBmp());
    const std::pair<const char*, std::string> cases[] = {
        {"SOURCE_DATE_EPOCH=soon", "SOURCE_DATE_EPOCH is not a whole number of seconds: 'soon'\r\n"},
        {"SOURCE_DATE_EPOCH=0",
         "SOURCE_DATE_EPOCH lies outside the years an entry's date holds (2000 to 2127): '0'\r\n"},
    };
    for (const auto& [setting, message] : cases) {
        const ProcessResult result = run({"-e", "logo"}, setting);
        EXPECT_EQ(result.out, message);
        EXPECT_EQ(result.code, 1);
        EXPECT_FALSE(exists("logo.vx"));
    }
}

// Blanks that would end the 16-byte name are left out, with a warning; the
// description keeps them.
TEST_F(EntryTest, NameEndingInABlankIsTrimmedWithAWarning) {
    // The first 16 bytes of this name are "abcdefghijklmno ", which ends in a blank, so the name
    // field holds only the 15 letters.
    write("abcdefghijklmno x.bmp", monoBmp());
    const ProcessResult result = run({"-e", "abcdefghijklmno x.bmp", "out"}, "SOURCE_DATE_EPOCH=946684800");
    EXPECT_EQ(result.out, "warning: the name 'abcdefghijklmno ' ends in blanks; the entry is named "
                          "'abcdefghijklmno'\r\nimgpak: out.vx (2 x 1, mono, 160 bytes)\r\n");
    Bytes expected = entryHeader("abcdefghijklmno", "abcdefghijklmno x.bmp", 32);
    expected.insert(expected.end(), kMonoResource.begin(), kMonoResource.end());
    EXPECT_EQ(read("out.vx"), expected);
}

// Header tests with a format file. m_frame uses all six placeholders, and frame() builds the text
// it should expand to.
class CHeaderTest : public ImgpakProcess {
  protected:
    // In order: name, width in tiles, name, height in tiles, element type, name, matching
    // kPlaceholderHint.
    const std::string m_frame = "/* %s %d %s %d %s %s */\r\n";
    std::string frame(const std::string& symbol, int w, int h, const std::string& type) const {
        return "/* " + symbol + " " + std::to_string(w) + " " + symbol + " " + std::to_string(h) + " " +
               type + " " + symbol + " */\r\n";
    }
};

// The two mono tiles of kMonoRows as the header writes them: one line per tile, each value
// followed by ", ".
const std::string kMonoLeft = "\t0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, \r\n";
const std::string kMonoRight = "\t0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, \r\n";

// Five copies of kMonoRows make a picture 2 tiles wide and 5 tiles high, which is 10 tiles. A
// blank line comes after every 2 x 2 = 4 tiles, that is after tiles 4 and 8, and the last pair
// ends in "};".
TEST_F(CHeaderTest, NarrowPictureBreaksAfterTheSquareOfItsWidth) {
    // 2 tiles wide: an empty line after every 4 tiles, so after tile rows 2 and 4 of 5.
    std::vector<std::string> rows;
    for (int i = 0; i < 5; ++i) {
        rows.insert(rows.end(), kMonoRows.begin(), kMonoRows.end());
    }
    write("pic.bmp", buildBmp(drawnPicture(rows, kColours, ".B", 1)));
    writeText("fmt", m_frame);
    const ProcessResult result = run({"-cfmt", "pic.bmp"});
    const std::string pair = kMonoLeft + kMonoRight;
    const std::string expected =
        frame("pic", 2, 5, "char") + pair + pair + "\r\n" + pair + pair + "\r\n" + pair + "};\r\n";
    EXPECT_EQ(readText("pic.h"), expected);
    // The reported count is the length of the whole header text, CRs included.
    EXPECT_EQ(result.out, "imgpak: pic.h (2 x 5, mono, " + std::to_string(expected.size()) + " bytes)\r\n");
    EXPECT_EQ(result.code, 0);
}

// 8 x 16 pixels is 1 x 2 tiles. Width 1 gives a group of 1 x 1 = 1 tile, so every tile line is
// followed by a blank line, the last one before "};".
TEST_F(CHeaderTest, OneTileWideBreaksAfterEveryRow) {
    std::vector<std::string> rows(16, "B.......");
    write("pic.bmp", buildBmp(drawnPicture(rows, kColours, "B.", 1)));
    writeText("fmt", m_frame);
    EXPECT_EQ(run({"-cfmt", "pic", "out"}).code, 0);
    const std::string tile = "\t0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, \r\n";
    EXPECT_EQ(readText("out.h"), frame("pic", 1, 2, "char") + tile + "\r\n" + tile + "\r\n};\r\n");
}

// 40 x 16 pixels is 5 x 2 tiles. Only the top-left tile has marks; the other nine tiles print as
// blank.
TEST_F(CHeaderTest, WidePictureBreaksAfterEveryTileRow) {
    // 5 tiles wide, 2 tile rows, 256 colours: words as 0x%04X.
    std::vector<std::string> rows(16, std::string(40, 'W'));
    rows[0] = "WLDBWWWW" + std::string(32, 'W');
    write("pic.bmp", buildBmp(drawnPicture(rows, kColours, "WLDB", 8)));
    writeText("fmt", m_frame);
    const ProcessResult result = run({"-cfmt", "pic"});
    const std::string blank = "\t0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, \r\n";
    // The word is printed as a whole 16-bit value. "WLDBWWWW" gives 0x3050: the low byte 0x50 sets
    // pixels 1 and 3, and the high byte 0x30 sets pixels 2 and 3, so L is level 1, D level 2 and B
    // level 3.
    const std::string first = "\t0x3050, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, \r\n";
    const std::string expected = frame("pic", 5, 2, "short") + first + blank + blank + blank + blank +
                                 "\r\n" + blank + blank + blank + blank + blank + "\r\n};\r\n";
    EXPECT_EQ(readText("pic.h"), expected);
    EXPECT_EQ(result.out,
              "imgpak: pic.h (5 x 2, 4colors, " + std::to_string(expected.size()) + " bytes)\r\n");
}

// No format file is named and none lies in the folder. The text must still start with the defines
// and an unsigned short array.
TEST_F(CHeaderTest, DefaultFormatFileLiesBesideTheProgram) {
    write("logo.bmp", colourBmp());
    const ProcessResult result = run({"-c", "logo"});
    EXPECT_EQ(result.code, 0) << result.out;
    const std::string text = readText("logo.h");
    const std::string start =
        "#define logo_WIDTH 2\r\n#define logo_HEIGHT 1\r\n\r\nconst unsigned short logo[] = {\r\n\t0x709F, ";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n};\r\n");
}

TEST_F(CHeaderTest, DefaultFormatMakesAHeaderACompilerTakes) {
    write("logo.bmp", colourBmp());
    // ASSERT, since compiling makes no sense without logo.h.
    ASSERT_EQ(run({"-c", "logo"}).code, 0);
    writeText("check.c", "#include \"logo.h\"\n"
                         "_Static_assert(logo_WIDTH == 2 && logo_HEIGHT == 1, \"size\");\n"
                         "_Static_assert(sizeof logo == 2 * 8 * sizeof(unsigned short), \"tiles\");\n");
    const std::string command =
        std::string(IMGPAK_C_COMPILER) + " -fsyntax-only -Wall -Werror " + path("check.c").string();
    // std::system returns 0 only when the compiler exits with success under -Wall -Werror.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// A picture's name that is no C identifier gives a symbol that is one, with
// a warning; the header compiles.
TEST_F(CHeaderTest, SymbolIsAValidCIdentifier) {
    // A hyphen becomes an underscore, a leading digit gets a "_" in front, and a C keyword gets a
    // "_" after it.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"my-title.bmp", "my-title", "my_title"},
        {"2nd.bmp", "2nd", "_2nd"},
        {"int.bmp", "int", "int_"},
    };
    for (const auto& [picture, name, symbol] : cases) {
        SCOPED_TRACE(picture);
        write(picture, colourBmp());
        const ProcessResult result = run({"-c", picture, "pic.h"});
        EXPECT_EQ(result.code, 0) << result.out;
        // Only the text before the "imgpak: " report is compared, so the check covers exactly the
        // warnings.
        EXPECT_EQ(result.out.substr(0, result.out.find("imgpak: ")),
                  colourWarningsFor(picture) + "pic.h: warning: '" + name +
                      "' is no C identifier; the header names it " + symbol + "\r\n");
        const std::string text = readText("pic.h");
        // "#define " is 8 characters, so the first 9 + symbol.size() characters must be the
        // define's prefix, symbol and "_".
        EXPECT_EQ(text.substr(0, 9 + symbol.size()), "#define " + symbol + "_");
        writeText("check.c", "#include \"pic.h\"\n_Static_assert(sizeof " + symbol +
                                 " == 2 * 8 * sizeof(unsigned short), \"tiles\");\n");
        const std::string command =
            std::string(IMGPAK_C_COMPILER) + " -fsyntax-only -Wall -Werror " + path("check.c").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

// A file called "format" in the working folder is used for a bare -c, so the output is only the
// expanded "%s\r\n" and the tiles.
TEST_F(CHeaderTest, FormatFileUnderItsOwnNameComesFirst) {
    write("logo.bmp", monoBmp());
    writeText("format", "%s\r\n");
    EXPECT_EQ(run({"-c", "logo"}).code, 0);
    EXPECT_EQ(readText("logo.h"), "logo\r\n" + kMonoLeft + kMonoRight + "};\r\n");
}

// One failing run: a name for printing, the arguments, and the exact expected output.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The second half of every format-file error, after the placeholder's position and text.
const std::string kPlaceholderHint =
    "; a format file takes up to six placeholders, %s %d %s %d %s %s (name, "
    "width in tiles, name, height in tiles, element type, name) in this order, "
    "and %% for a percent sign\r\n";

// Every case runs in a folder holding "pic.vr" (which must survive), mono.bmp,
// wide.bmp (12 x 8), deep.bmp (24 bits), junk.bmp and the format files bad.fmt
// and many.fmt.
const std::vector<FailureCase> kFailures{
    {"NoArguments", {}, kUsage},
    {"OnlyOptions", {"-e", "-p12"}, kUsage},
    {"UnknownOption", {"-x", "mono"}, "unknown option '-x'\r\n" + kUsage},
    {"LoneDash", {"-", "mono"}, "unknown option '-'\r\n" + kUsage},
    {"UnknownLongOption", {"--nearer", "mono"}, "unknown option '--nearer'\r\n" + kUsage},
    {"HelpAfterAnOption", {"-e", "--help", "mono"}, "unknown option '--help'\r\n" + kUsage},
    {"ThreeFiles", {"mono", "pic.vr", "more"}, kUsage},
    {"MissingBitmap", {"nothere", "pic.vr"}, "cannot open 'nothere.bmp'\n"},
    {"FolderAsBitmap", {".", "pic.vr"}, "cannot open '.'\n"},
    {"NotABitmap", {"junk.bmp", "pic.vr"}, "junk.bmp is not BMP file\r\n"},
    {"WidthNotMultipleOf8", {"wide", "pic.vr"}, "width and height must be a multiple of 8\r\n"},
    {"TwentyFourBits", {"deep", "pic.vr"}, "accept only mono or 256 color format\r\n"},
    {"OutputFolderMissing", {"mono", "no/such/pic"}, "cannot open 'no/such/pic.vr'\n"},
    {"MissingFormatFile", {"-cnothere", "mono", "pic.vr"}, "cannot open 'nothere'\n"},
    {"BadFormatFile",
     {"-cbad.fmt", "mono", "pic.vr"},
     "bad.fmt: placeholder 2 \"%x\" is not accepted" + kPlaceholderHint},
    {"FormatBeforeBitmap",
     {"-cbad.fmt", "nothere", "pic.vr"},
     "bad.fmt: placeholder 2 \"%x\" is not accepted" + kPlaceholderHint},
    {"TooManyPlaceholders",
     {"-cmany.fmt", "mono", "pic.vr"},
     "many.fmt: placeholder 7 \"%s\" is one too many" + kPlaceholderHint},
    {"LongPath",
     {"mono", std::string(256, 'o') + ".vr"},
     std::string(256, 'o') + ".vr: the path is longer than 255 characters\r\n"},
};

// Each case gets a fresh folder from the fixture.
class FailureTest : public ImgpakProcess, public ::testing::WithParamInterface<FailureCase> {};

// pic.vr is filled with "old" first, so a run that wrote and then failed would show up.
TEST_P(FailureTest, PrintsTheMessageAndLeavesTheOutput) {
    const Bytes old{'o', 'l', 'd'};
    write("pic.vr", old);
    write("mono.bmp", monoBmp());
    BmpSpec wide;
    wide.width = 12;
    wide.palette = {kWhite};
    // 12 pixels wide is no multiple of 8, which gives WidthNotMultipleOf8.
    write("wide.bmp", buildBmp(wide));
    BmpSpec deep;
    deep.bits = 24;
    write("deep.bmp", buildBmp(deep));
    writeText("junk.bmp", "GIF89a");
    // "%x" is placeholder 2. FormatBeforeBitmap expects this message even though its bitmap is
    // missing, so the format file is read first.
    writeText("bad.fmt", "%s %x");
    // Seven placeholders, one more than the six allowed.
    writeText("many.fmt", "%s%d%s%d%s%s%s");

    const ProcessResult result = run(GetParam().args);
    // Compared exactly, so the bare "\n" ending the "cannot open" messages matters.
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(read("pic.vr"), old);
    // A failed run must not write a resource under the bitmap's own name either.
    EXPECT_FALSE(exists("mono.vr"));
}

INSTANTIATE_TEST_SUITE_P(Messages, FailureTest, ::testing::ValuesIn(kFailures), pf::test::CaseName());

// An output that is the picture or the format file, under any spelling or
// through a link, is refused and nothing is written.
const std::vector<FailureCase> kOverwrites{
    {"PictureSpeltAlike", {"mono.bmp", "mono.bmp"}, "'mono.bmp' would overwrite the picture 'mono.bmp'\r\n"},
    {"PictureThroughDot", {"mono", "./mono.bmp"}, "'./mono.bmp' would overwrite the picture 'mono.bmp'\r\n"},
    {"PictureThroughFolder",
     {"-e", "mono", "sub/../mono.bmp"},
     "'sub/../mono.bmp' would overwrite the picture 'mono.bmp'\r\n"},
    {"PictureThroughSymbolicLink",
     {"mono", "link.vr"},
     "'link.vr' would overwrite the picture 'mono.bmp'\r\n"},
    {"PictureThroughHardLink", {"mono", "hard.vr"}, "'hard.vr' would overwrite the picture 'mono.bmp'\r\n"},
    {"FormatFile",
     {"-cframe.txt", "mono", "frame.txt"},
     "'frame.txt' would overwrite the format file 'frame.txt'\r\n"},
};

// Reuses FailureCase; each run gets its own folder with the links below.
class OverwriteTest : public ImgpakProcess, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OverwriteTest, RefusesAndLeavesTheInputs) {
    // sub must exist for "sub/../mono.bmp" to resolve to the picture.
    std::filesystem::create_directory(path("sub"));
    write("mono.bmp", monoBmp());
    writeText("frame.txt", "%s\r\n");
    // link.vr and hard.vr both reach mono.bmp, one by a symbolic link and one by a hard link.
    std::filesystem::create_symlink("mono.bmp", path("link.vr"));
    std::filesystem::create_hard_link(path("mono.bmp"), path("hard.vr"));
    // The listing taken before the run must match the one after, so no file may be added or
    // removed.
    const auto before = files();
    const ProcessResult result = run(GetParam().args);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(read("mono.bmp"), monoBmp());
    EXPECT_EQ(readText("frame.txt"), "%s\r\n");
}

INSTANTIATE_TEST_SUITE_P(Inputs, OverwriteTest, ::testing::ValuesIn(kOverwrites), pf::test::CaseName());

using TextTest = ImgpakProcess;

// --help starts with the usage text and mentions the 2040-pixel limit. --version prints only the
// usage's first line; both exit with 0.
TEST_F(TextTest, HelpAndVersion) {
    const ProcessResult help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.substr(0, kUsage.size()), kUsage);
    EXPECT_NE(help.out.find("2040 pixels"), std::string::npos);
    const ProcessResult version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Velda Image resource converter Version 1.11\r\n");
}

TEST_F(TextTest, ReplacesAnExistingOutputWhole) {
    write("pic.bmp", monoBmp());
    // 1000 bytes is longer than the new resource, so a copy written over it without cutting would
    // leave extra bytes.
    write("pic.vr", Bytes(1000, 0xAA));
    EXPECT_EQ(run({"pic"}).code, 0);
    EXPECT_EQ(read("pic.vr"), kMonoResource);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path(""))) {
        ++files;
    }
    // Two files: pic.bmp and pic.vr.
    EXPECT_EQ(files, 2); // no temporary file left behind
}

} // namespace
} // namespace imgpak::test
