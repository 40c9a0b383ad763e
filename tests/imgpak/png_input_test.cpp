// PNG pictures of every colour type and depth (tests/data/imgpak/png_*.png,
// made by make_png_fixtures.sh there) convert exactly as a BMP of the same
// pixels: the same resource, entry and C header, byte for byte. Pictures
// imgpak cannot take are refused with a message that says why.

#include "process_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/file_contents.h"

#include <filesystem>

namespace imgpak::test {
namespace {

const std::string kData = IMGPAK_DATA_DIR;

// The ramp of tests/data/imgpak: the grey picture with the greys 0xAA and
// 0x55, which a 2-bit greyscale PNG can hold.
const std::map<char, Rgb> kRampColours{
    {'W', kWhite}, {'L', Rgb{0xAA, 0xAA, 0xAA}}, {'D', Rgb{0x55, 0x55, 0x55}}, {'B', kBlack}};

struct PngCase {
    const char* name;
    const char* png;       // in tests/data/imgpak
    Bytes bmp;             // the same pixels as a BMP
    const Bytes* resource; // the resource both give, when worked out by hand
};

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes rampBmp() {
    return buildBmp(drawnPicture(kGreyRows, kRampColours, "WLDB", 8));
}

const std::vector<PngCase> kPngCases{
    {"OneBitGrey", "png_mono_grey1", monoBmp("B."), &kMonoResource},
    {"OneBitPaletteWhiteFirst", "png_mono_palette1", monoBmp(".B"), &kMonoResource},
    {"TwoBitPalette", "png_grey_palette2", greyBmp(), &kGreyResource},
    {"FourBitPalette", "png_grey_palette4", greyBmp(), &kGreyResource},
    {"EightBitPalette", "png_colour_palette8", colourBmp(), &kColourResource},
    {"TransparencyOnAnUnusedColour", "png_colour_unused_transparent", colourBmp(), &kColourResource},
    {"TwoBitGrey", "png_ramp_grey2", rampBmp(), nullptr},
    {"FourBitGrey", "png_ramp_grey4", rampBmp(), nullptr},
    {"EightBitGrey", "png_grey_grey8", greyBmp(), &kGreyResource},
    {"SixteenBitGrey", "png_grey_grey16", greyBmp(), &kGreyResource},
    {"GreyWithOpaqueAlpha", "png_grey_greyalpha8", greyBmp(), &kGreyResource},
    {"Interlaced", "png_grey_interlaced8", greyBmp(), &kGreyResource},
    {"InterlacedRgb", "png_colour_interlaced_rgb8", colourBmp(), &kColourResource},
    {"Rgb", "png_colour_rgb8", colourBmp(), &kColourResource},
    {"SixteenBitRgb", "png_colour_rgb16", colourBmp(), &kColourResource},
    {"RgbaOpaque", "png_colour_rgba8", colourBmp(), &kColourResource},
};

// Each picture is converted under the same name, "pic.img", from two
// folders: "png" and "bmp". imgpak tells them apart by their first bytes.
class PngInputTest : public ImgpakProcess, public ::testing::WithParamInterface<PngCase> {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(path("png"));
        std::filesystem::create_directory(path("bmp"));
        std::filesystem::copy_file(kData + "/" + GetParam().png + ".png", path("png/pic.img"));
        write("bmp/pic.img", GetParam().bmp);
    }

    // Runs imgpak on both pictures with `options` and returns the two outputs.
    std::pair<Bytes, Bytes> convertBoth(const std::vector<std::string>& options, const std::string& output) {
        for (const std::string folder : {"png", "bmp"}) {
            std::vector<std::string> args = options;
            args.push_back(folder + "/pic.img");
            const ProcessResult result = run(args, "SOURCE_DATE_EPOCH=946684800");
            EXPECT_EQ(result.code, 0) << folder << ": " << result.out;
        }
        return {read("png/" + output), read("bmp/" + output)};
    }
};

TEST_P(PngInputTest, GivesTheResourceOfTheSameBmp) {
    const auto [png, bmp] = convertBoth({}, "pic.vr");
    EXPECT_EQ(png, bmp);
    if (GetParam().resource != nullptr) {
        EXPECT_EQ(png, *GetParam().resource);
    }
}

TEST_P(PngInputTest, GivesTheEntryAndCHeaderOfTheSameBmp) {
    const auto [pngEntry, bmpEntry] = convertBoth({"-e"}, "pic.vx");
    EXPECT_EQ(pngEntry, bmpEntry);
    const auto [pngHeader, bmpHeader] = convertBoth({"-c"}, "pic.h");
    EXPECT_EQ(pngHeader, bmpHeader);
    EXPECT_FALSE(pngHeader.empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngInputTest, ::testing::ValuesIn(kPngCases), pf::test::CaseName());

struct RefusalCase {
    const char* name;
    const char* png;
    std::string message; // after "<path>: ", or the whole text when it starts with "width"
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kOpaqueAdvice =
    "; imgpak takes opaque pictures only: paint the parts to be transparent in a "
    "colour that is not grey, which the 3-colour format keeps as level 0\r\n";

const std::vector<RefusalCase> kRefusals{
    {"TransparentPixel", "png_refused_hole", "pixel (5, 3) is not opaque (alpha 0)" + kOpaqueAdvice},
    {"HalfTransparentPaletteColour", "png_refused_palette_alpha",
     "pixel (0, 2) is not opaque (alpha 128)" + kOpaqueAdvice},
    {"TransparentGrey", "png_refused_grey_key", "pixel (1, 0) is not opaque (alpha 0)" + kOpaqueAdvice},
    {"TooManyColours", "png_refused_300_colours",
     "the picture uses 300 colours; imgpak takes at most 256 (ImageMagick: convert in.png -dither None "
     "-colors 256 out.png)\r\n"},
    {"ColourOutsideThePalette", "png_refused_short_palette",
     "pixel (5, 3) uses colour 5, but the palette has only 2 entries\r\n"},
    {"WidthNotMultipleOf8", "png_refused_12_wide", "width and height must be a multiple of 8\r\n"},
    {"TooWide", "png_refused_2048_wide",
     "2048 x 8 pixels cannot be converted; width and height must be 8 to 2040 pixels (1 to 255 tiles)\r\n"},
};

class PngRefusalTest : public ImgpakProcess, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PngRefusalTest, NamesTheReasonAndWritesNothing) {
    const RefusalCase& c = GetParam();
    std::filesystem::copy_file(kData + "/" + c.png + ".png", path("pic.png"));
    const ProcessResult result = run({"pic.png"});
    EXPECT_EQ(result.out, c.message.starts_with("width") ? c.message : "pic.png: " + c.message);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(files(), std::vector<std::string>{"pic.png"});
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngRefusalTest, ::testing::ValuesIn(kRefusals), pf::test::CaseName());

// A damaged file is refused with libpng's own reason.
TEST_F(ImgpakProcess, DamagedPngQuotesLibpng) {
    const Bytes whole = pf::test::readBytes(kData + "/png_grey_grey8.png");
    struct Damage {
        const char* file;
        Bytes bytes;
        std::string reason;
    };
    Bytes badCrc = whole;
    badCrc[16] ^= 0x55; // inside the header chunk
    Bytes badData = whole;
    badData[whole.size() - 20] ^= 0x55; // inside the compressed pixels
    const std::vector<Damage> damages{
        {"cut.png", Bytes(whole.begin(), whole.end() - 20), "the file ends early"},
        {"crc.png", badCrc, "IHDR: CRC error"},
        {"data.png", badData, "IDAT: incorrect data check"},
        {"sig.png", Bytes(whole.begin(), whole.begin() + 8), "the file ends early"},
    };
    for (const Damage& d : damages) {
        write(d.file, d.bytes);
        const ProcessResult result = run({d.file, "out.vr"});
        EXPECT_EQ(result.out,
                  std::string(d.file) + ": not a PNG picture imgpak can read (libpng: " + d.reason + ")\r\n");
        EXPECT_EQ(result.code, 1);
    }
    EXPECT_FALSE(exists("out.vr"));
}

// The extension does not decide: a PNG under a BMP's name, found by the
// ".bmp" added to a name without extension, is read as PNG, and a BMP
// called .png as BMP. A 24-bit BMP keeps its message.
TEST_F(ImgpakProcess, TheFirstBytesDecideTheFormat) {
    std::filesystem::copy_file(kData + "/png_grey_grey8.png", path("logo.bmp"));
    EXPECT_EQ(run({"logo"}).out, "imgpak: logo.vr (2 x 1, 4colors, 48 bytes)\r\n");
    EXPECT_EQ(read("logo.vr"), kGreyResource);

    write("photo.png", monoBmp());
    EXPECT_EQ(run({"photo.png"}).out, "imgpak: photo.vr (2 x 1, mono, 32 bytes)\r\n");
    EXPECT_EQ(read("photo.vr"), kMonoResource);

    BmpSpec deep;
    deep.bits = 24;
    write("deep.png", buildBmp(deep));
    const ProcessResult result = run({"deep.png"});
    EXPECT_EQ(result.out, "accept only mono or 256 color format\r\n");
    EXPECT_EQ(result.code, 1);
}

} // namespace
} // namespace imgpak::test
