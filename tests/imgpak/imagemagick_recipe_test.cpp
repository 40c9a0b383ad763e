// The ImageMagick commands that README.md and imgpak(1) give for making a
// BMP that imgpak takes, run as they stand there (with Debian 12's
// ImageMagick 6) on PNG pictures of every colour type and depth: the BMP
// has 8 bits (or 1 bit) a pixel and converts exactly as the PNG does.

#include "process_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/process_runner.h"

#include <filesystem>
#include <regex>
#include <sstream>

namespace imgpak::test {
namespace {

const std::string kData = IMGPAK_DATA_DIR;

// The "convert in.png ... out.bmp" commands of a text, continued lines
// joined.
std::vector<std::string> convertCommands(const std::string& text) {
    std::vector<std::string> commands;
    std::istringstream lines(text);
    std::string line;
    std::string command;
    while (std::getline(lines, line)) {
        line.erase(0, line.find_first_not_of(' '));
        if (command.empty() && !line.starts_with("convert in.png")) {
            continue;
        }
        command += line + " ";
        if (line.ends_with('\\')) {
            command.erase(command.size() - 2);
            continue;
        }
        if (command.find("out.bmp") != std::string::npos) {
            commands.push_back(command);
        }
        command.clear();
    }
    return commands;
}

// The text of a manual page's examples with the roff escapes they use undone.
std::string unescapeRoff(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\\(aq)"), "'");
    return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

struct Recipes {
    std::string eightBits; // the one with -remap
    std::string oneBit;    // the one with -monochrome
};

Recipes recipesIn(const std::vector<std::string>& commands, const std::string& where) {
    Recipes recipes;
    for (const std::string& c : commands) {
        (c.find("-remap") != std::string::npos ? recipes.eightBits : recipes.oneBit) = c;
    }
    EXPECT_EQ(commands.size(), 2u) << where;
    EXPECT_NE(recipes.eightBits, "") << where;
    EXPECT_NE(recipes.oneBit.find("-monochrome"), std::string::npos) << where;
    return recipes;
}

class ImageMagickRecipeTest : public ImgpakProcess {
  protected:
    // Runs `command` in the folder with in.png a copy of `png`, then imgpak
    // on out.bmp and on in.png; returns the bits per pixel of out.bmp.
    int runRecipe(const std::string& command, const std::string& png) {
        std::filesystem::copy_file(kData + "/" + png + ".png", path("in.png"),
                                   std::filesystem::copy_options::overwrite_existing);
        const ProcessResult made =
            pf::test::runProcess("/bin/sh", {"-c", command}, path(""), {"PATH=/usr/bin:/bin"});
        EXPECT_EQ(made.code, 0) << png << ": " << made.err;
        const Bytes bmp = read("out.bmp");
        EXPECT_GT(bmp.size(), 30u) << png;
        EXPECT_EQ(run({"out.bmp", "from_bmp.vr"}).code, 0) << png;
        EXPECT_EQ(run({"in.png", "from_png.vr"}).code, 0) << png;
        EXPECT_EQ(read("from_bmp.vr"), read("from_png.vr")) << png;
        return bmp.size() > 30 ? bmp[28] : 0;
    }

    void checkRecipes(const Recipes& recipes) {
        for (const char* png :
             {"png_grey_palette2", "png_grey_palette4", "png_colour_palette8", "png_ramp_grey2",
              "png_ramp_grey4", "png_grey_grey8", "png_grey_grey16", "png_grey_greyalpha8",
              "png_grey_interlaced8", "png_colour_rgb8", "png_colour_rgb16", "png_colour_rgba8"}) {
            EXPECT_EQ(runRecipe(recipes.eightBits, png), 8) << png;
        }
        for (const char* png : {"png_mono_grey1", "png_mono_palette1"}) {
            EXPECT_EQ(runRecipe(recipes.oneBit, png), 1) << png;
        }
    }
};

TEST_F(ImageMagickRecipeTest, ReadmeRecipesMakeBmpsImgpakTakes) {
    const std::string readme = pf::test::readFile(std::string(PF_SOURCE_DIR) + "/README.md");
    checkRecipes(recipesIn(convertCommands(readme), "README.md"));
}

TEST_F(ImageMagickRecipeTest, ManualPageRecipesMakeBmpsImgpakTake) {
    const std::string page = pf::test::readFile(std::string(PF_SOURCE_DIR) + "/doc/man/imgpak.1");
    checkRecipes(recipesIn(convertCommands(unescapeRoff(page)), "imgpak.1"));
}

// Many colours: the recipe keeps up to 256 exactly (here 256 greys).
TEST_F(ImageMagickRecipeTest, ReadmeRecipeKeeps256Colours) {
    const std::string readme = pf::test::readFile(std::string(PF_SOURCE_DIR) + "/README.md");
    const Recipes recipes = recipesIn(convertCommands(readme), "README.md");
    const ProcessResult ramp = pf::test::runProcess(
        "/usr/bin/convert",
        {"-size", "256x8", "xc:", "-fx", "i/255", "-depth", "8", "-type", "TrueColor", "in.png"}, path(""));
    ASSERT_EQ(ramp.code, 0) << ramp.err;
    const ProcessResult made =
        pf::test::runProcess("/bin/sh", {"-c", recipes.eightBits}, path(""), {"PATH=/usr/bin:/bin"});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(read("out.bmp")[28], 8);
    EXPECT_EQ(run({"out.bmp", "from_bmp.vr"}).code, 0);
    EXPECT_EQ(run({"in.png", "from_png.vr"}).code, 0);
    EXPECT_EQ(read("from_bmp.vr"), read("from_png.vr"));
}

} // namespace
} // namespace imgpak::test
