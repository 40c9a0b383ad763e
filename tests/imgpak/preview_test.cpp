// imgpak --to-png: the picture a resource shows on the cartridge, read back
// by ImageMagick (an independent PNG reader) pixel by pixel, and round trips
// through imgpak.

#include "entry/entry_header.h"
#include "process_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/process_runner.h"

#include <filesystem>

namespace imgpak::test {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The start of `text` as long as `head`, to compare a message whose end varies.
std::string headOf(const std::string& text, const std::string& head) {
    return text.substr(0, head.size());
}

class PreviewTest : public ImgpakProcess {
  protected:
    // The pixels of a PNG in the folder as ImageMagick reads them: RGBA,
    // 8 bits a sample, rows from the top.
    std::vector<Rgba> pixelsOf(const std::string& png) const {
        const ProcessResult r =
            pf::test::runProcess("/usr/bin/convert", {png, "-depth", "8", "rgba:-"}, path(""));
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<Rgba> pixels(r.out.size() / 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            for (std::size_t k = 0; k < 4; ++k) {
                pixels[i][k] = static_cast<std::uint8_t>(r.out[i * 4 + k]);
            }
        }
        return pixels;
    }

    // Converts pic.bmp with `options`, then previews pic.vr; returns the report.
    std::string convertAndPreview(const Bytes& bmp, const std::vector<std::string>& options = {}) {
        write("pic.bmp", bmp);
        std::vector<std::string> args = options;
        args.push_back("pic");
        EXPECT_EQ(run(args).code, 0);
        const ProcessResult preview = run({"--to-png", "pic.vr"});
        EXPECT_EQ(preview.code, 0) << preview.out;
        return preview.out;
    }
};

// The expected picture: each character of `rows` through `shown`.
std::vector<Rgba> expectedPixels(const std::vector<std::string>& rows, const std::map<char, Rgba>& shown) {
    std::vector<Rgba> pixels;
    for (const std::string& row : rows) {
        for (const char c : row) {
            pixels.push_back(shown.at(c));
        }
    }
    return pixels;
}

// An entry named "game" whose data is `data`, resources from `resourceOffset`.
Bytes entryHolding(const Bytes& data, std::int32_t resourceOffset) {
    const auto record =
        pf::makeEntryRecord("game", "", 6, 0, static_cast<std::uint32_t>(data.size()), resourceOffset, 0);
    const auto header = pf::encodeEntryHeader(record);
    Bytes entry(header.size() + data.size());
    std::copy(header.begin(), header.end(), entry.begin());
    std::copy(data.begin(), data.end(), entry.begin() + static_cast<std::ptrdiff_t>(header.size()));
    return entry;
}

constexpr Rgba grey(std::uint8_t g) {
    return Rgba{g, g, g, 255};
}

TEST_F(PreviewTest, MonochromeShowsBlackAndWhiteAndConvertsBack) {
    const std::string report = convertAndPreview(monoBmp());
    EXPECT_EQ(headOf(report, "imgpak: pic.vr.png (2 x 1, mono, "), "imgpak: pic.vr.png (2 x 1, mono, ");
    EXPECT_EQ(pixelsOf("pic.vr.png"), expectedPixels(kMonoRows, {{'B', grey(0)}, {'.', grey(255)}}));
    // The round trip: the preview, converted again, is the same resource.
    EXPECT_EQ(run({"pic.vr.png", "again.vr"}).code, 0);
    EXPECT_EQ(read("again.vr"), kMonoResource);
}

TEST_F(PreviewTest, FourGreysShowTheShadesAndConvertBack) {
    convertAndPreview(greyBmp());
    // Shades 0, 3F, BF, FF: the greys FF, C0, 40, 00.
    EXPECT_EQ(
        pixelsOf("pic.vr.png"),
        expectedPixels(kGreyRows, {{'W', grey(255)}, {'L', grey(0xC0)}, {'D', grey(0x40)}, {'B', grey(0)}}));
    EXPECT_EQ(run({"pic.vr.png", "again.vr"}).code, 0);
    EXPECT_EQ(read("again.vr"), kGreyResource);
}

TEST_F(PreviewTest, ThreeColoursShowLevelZeroTransparent) {
    convertAndPreview(colourBmp());
    // Shades 0, 0, BF, FF: white is level 1 (grey FF), both greys level 2
    // (grey 40), magenta level 0, transparent.
    const std::vector<Rgba> pixels = pixelsOf("pic.vr.png");
    const std::vector<Rgba> expected = expectedPixels(
        kColourRows,
        {{'W', grey(255)}, {'L', grey(0x40)}, {'D', grey(0x40)}, {'B', grey(0)}, {'M', {0, 0, 0, 0}}});
    ASSERT_EQ(pixels.size(), expected.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A transparent pixel's colour does not matter.
        EXPECT_EQ(pixels[i][3], expected[i][3]) << i;
        if (expected[i][3] != 0) {
            EXPECT_EQ(pixels[i], expected[i]) << i;
        }
    }
}

TEST_F(PreviewTest, ShadeOverrideIsShown) {
    convertAndPreview(greyBmp(), {"-p3210"});
    // Shades 00, 20, 40, 60: the greys FF, DF, BF, 9F.
    EXPECT_EQ(pixelsOf("pic.vr.png"),
              expectedPixels(kGreyRows,
                             {{'W', grey(255)}, {'L', grey(0xDF)}, {'D', grey(0xBF)}, {'B', grey(0x9F)}}));
}

TEST_F(PreviewTest, ReadsTheFirstImageOfAnEntry) {
    write("logo.bmp", greyBmp());
    ASSERT_EQ(run({"logo"}).code, 0);
    ASSERT_EQ(run({"--to-png", "logo.vr", "from_resource.png"}).code, 0);

    // An entry with 16 bytes of code, a sound resource, then the image.
    Bytes data(16, 0xC0);
    const Bytes sound{'V', 'R', 'M', 'D', 0x01, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
    data.insert(data.end(), sound.begin(), sound.end());
    data.insert(data.end(), kGreyResource.begin(), kGreyResource.end());
    write("game.vx", entryHolding(data, 16));

    const ProcessResult result = run({"--to-png", "game.vx"});
    EXPECT_EQ(result.code, 0) << result.out;
    EXPECT_EQ(headOf(result.out, "imgpak: game.vx.png (2 x 1, 4colors, "),
              "imgpak: game.vx.png (2 x 1, 4colors, ");
    EXPECT_EQ(read("game.vx.png"), read("from_resource.png"));
}

// An image resource of any type letters is previewed, bare or in an entry
// after a sound resource: the sample game's tiles are of type TL.
TEST_F(PreviewTest, ReadsAnImageWhateverItsTypeLetters) {
    write("tiles.bmp", greyBmp());
    ASSERT_EQ(run({"-tTL", "-d1", "tiles"}).code, 0);
    ASSERT_EQ(run({"tiles", "plain.vr"}).code, 0);
    ASSERT_EQ(run({"--to-png", "plain.vr", "plain.png"}).code, 0);

    const ProcessResult bare = run({"--to-png", "tiles.vr"});
    EXPECT_EQ(bare.code, 0) << bare.out;
    EXPECT_EQ(read("tiles.vr.png"), read("plain.png"));

    Bytes data{'V', 'R', 'M', 'D', 0x01, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes tiles = read("tiles.vr");
    data.insert(data.end(), tiles.begin(), tiles.end());
    write("game.vx", entryHolding(data, 0));
    const ProcessResult inEntry = run({"--to-png", "game.vx"});
    EXPECT_EQ(inEntry.code, 0) << inEntry.out;
    EXPECT_EQ(read("game.vx.png"), read("plain.png"));
}

struct PreviewFailure {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

void PrintTo(const PreviewFailure& c, std::ostream* os) {
    *os << c.name;
}

const std::string kUsageHead = "Velda Image resource converter Version 1.11\r\nusage:";

// Every case runs in a folder holding: sound.vr (a sound resource),
// bank.vr (an instrument set), other.vr (type XY, no image head), text.txt,
// nobm.vx (an entry of two resources without an image), code.vx (an entry
// without resources), badbm.vx (an entry whose BM resource has format 3),
// badformat.vr (format 3),
// short.vr (an image cut short), units.vr (a wrong length field), good.vr
// and link.png, a link to good.vr.
const std::vector<PreviewFailure> kPreviewFailures{
    {"NoResource", {"--to-png"}, kUsageHead},
    {"ThreeNames", {"--to-png", "good.vr", "a.png", "b.png"}, kUsageHead},
    {"Missing", {"--to-png", "none.vr"}, "cannot open 'none.vr'\n"},
    {"PlainText", {"--to-png", "text.txt"}, "text.txt is not an image resource or entry\r\n"},
    {"EntryWithoutImage",
     {"--to-png", "nobm.vx"},
     "nobm.vx: the entry holds no image; its resources: MD #0 (music), XY #-2\r\n"},
    {"EntryWithoutResources",
     {"--to-png", "code.vx"},
     "code.vx: the entry holds no image; it holds no resources\r\n"},
    {"EntryWithADamagedImage",
     {"--to-png", "badbm.vx"},
     "badbm.vx: not an image resource (format 3 is not 0, 1 or 2)\r\n"},
    {"SoundResource", {"--to-png", "sound.vr"}, "sound.vr is a music resource (type MD), not an image\r\n"},
    {"InstrumentResource",
     {"--to-png", "bank.vr"},
     "bank.vr is an instrument set resource (type SI), not an image\r\n"},
    {"OtherTypeWithoutImageHead",
     {"--to-png", "other.vr"},
     "other.vr: not an image resource (0 x 1 tiles)\r\n"},
    {"FormatThree",
     {"--to-png", "badformat.vr"},
     "badformat.vr: not an image resource (format 3 is not 0, 1 or 2)\r\n"},
    {"CutShort",
     {"--to-png", "short.vr"},
     "short.vr: not an image resource (40 of its 48 bytes present)\r\n"},
    {"WrongLength",
     {"--to-png", "units.vr"},
     "units.vr: not an image resource (its header gives 9 units; 2 x 1 tiles in format 1 take 3)\r\n"},
    {"OutputIsTheResource",
     {"--to-png", "good.vr", "link.png"},
     "'link.png' would overwrite the resource 'good.vr'\r\n"},
};

class PreviewFailureTest : public ImgpakProcess, public ::testing::WithParamInterface<PreviewFailure> {};

TEST_P(PreviewFailureTest, WritesNothing) {
    write("sound.vr", Bytes{'V', 'R', 'M', 'D', 0x01, 0x00, 0x00, 0x00, 0, 1, 2, 3, 4, 5, 6, 7});
    writeText("text.txt", "hello");
    write("bank.vr", Bytes{'V', 'R', 'S', 'I', 0x01, 0x00, 0x00, 0x00, 0, 1, 2, 3, 4, 5, 6, 7});
    write("other.vr", Bytes{'V', 'R', 'X', 'Y', 0x01, 0x00, 0x00, 0x00, 0, 1, 2, 3, 4, 5, 6, 7});
    write("nobm.vx", entryHolding(Bytes{'V', 'R', 'M', 'D', 0x01, 0x00, 0x00, 0x00, 0, 1, 2, 3, 4, 5, 6, 7,
                                        'V', 'R', 'X', 'Y', 0x01, 0x00, 0xFE, 0xFF, 0, 1, 2, 3, 4, 5, 6, 7},
                                  0));
    write("code.vx", entryHolding(Bytes(20, 0xC0), -1));
    Bytes badFormat = kGreyResource;
    badFormat[10] = 3;
    write("badbm.vx", entryHolding(badFormat, 0));
    write("badformat.vr", badFormat);
    write("short.vr", Bytes(kGreyResource.begin(), kGreyResource.begin() + 40));
    Bytes units = kGreyResource;
    units[4] = 9;
    write("units.vr", units);
    write("good.vr", kGreyResource);
    std::filesystem::create_symlink("good.vr", path("link.png"));
    const auto before = files();

    const ProcessResult result = run(GetParam().args);
    EXPECT_EQ(headOf(result.out, GetParam().out), GetParam().out);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(read("good.vr"), kGreyResource);
}

INSTANTIATE_TEST_SUITE_P(Messages, PreviewFailureTest, ::testing::ValuesIn(kPreviewFailures),
                         pf::test::CaseName());

} // namespace
} // namespace imgpak::test
