/*
 * Checks four path helpers against one table, then checks folderOf on its own. Each row gives an
 * input and the result expected from each helper, with ".mml" as the default extension and ".bin"
 * as the replacement.
 */
#include "entry/file_names.h"

#include <gtest/gtest.h>

namespace {

// Each field after input holds the expected result of one helper for that input, in the order the
// loop checks them.
struct NameCase {
    const char* input;
    const char* defaultExt;
    const char* cut;
    const char* last;
    const char* replaced; // with suffix ".bin"
};

TEST(FileNames, Table) {
    // The rows cover the edge cases. A dot in a folder name (d.x, v1.2, snd.d) never counts as an
    // extension, and both '/' and '\\' separate components. An empty input or a trailing separator
    // has an empty last component, so the extension goes straight after the separator.
    const NameCase cases[] = {
        {"song", "song.mml", "song", "song", "song.bin"},
        {"song.mml", "song.mml", "song", "song.mml", "song.bin"},
        {"my.song.mml", "my.song.mml", "my.song", "my.song.mml", "my.song.bin"},
        {"dir/song", "dir/song.mml", "dir/song", "song", "dir/song.bin"},
        // Only the last component can hold the extension.
        {"d.x/song", "d.x/song.mml", "d.x/song", "song", "d.x/song.bin"},
        {"./song", "./song.mml", "./song", "song", "./song.bin"},
        {"../snd.d/song", "../snd.d/song.mml", "../snd.d/song", "song", "../snd.d/song.bin"},
        {"../snd.d/song.mml", "../snd.d/song.mml", "../snd.d/song", "song.mml", "../snd.d/song.bin"},
        {"v1.2\\logo", "v1.2\\logo.mml", "v1.2\\logo", "logo", "v1.2\\logo.bin"},
        {"C:\\w\\a.txt", "C:\\w\\a.txt", "C:\\w\\a", "a.txt", "C:\\w\\a.bin"},
        {"", ".mml", "", "", ".bin"},
        {"trailing/", "trailing/.mml", "trailing/", "", "trailing/.bin"},
    };
    // Each failure message carries the input, so a failing row can be told apart from the others.
    for (const auto& c : cases) {
        EXPECT_EQ(pf::withDefaultExtension(c.input, ".mml"), c.defaultExt) << c.input;
        EXPECT_EQ(pf::cutAtLastDot(c.input), c.cut) << c.input;
        EXPECT_EQ(pf::lastPathComponent(c.input), c.last) << c.input;
        EXPECT_EQ(pf::replaceExtension(c.input, ".bin"), c.replaced) << c.input;
    }
}

// folderOf keeps everything up to and including the last separator of either kind, and gives an
// empty string when there is none.
TEST(FileNames, FolderOfKeepsTheSeparator) {
    EXPECT_EQ(pf::folderOf("logo.bmp"), "");
    EXPECT_EQ(pf::folderOf("./logo.bmp"), "./");
    EXPECT_EQ(pf::folderOf("/a.b/c\\logo"), "/a.b/c\\");
    EXPECT_EQ(pf::folderOf("trailing/"), "trailing/");
}

} // namespace
