// Renaming that never replaces: onto files, folders and links that exist,
// and the ordinary cases around them.

#include "ferrymate/platform/rename_no_replace.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pf {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test starts in a fresh temporary folder with two files of known text, an empty folder and a
// symlink whose target does not exist.
class RenameNoReplaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeFile(folder / "a", "first");
        test::writeFile(folder / "b", "second");
        fs::create_directory(folder.path() / "dir");
        // The link's target is missing, yet the name must still count as taken below.
        fs::create_symlink("nowhere", folder.path() / "dangling");
    }
    test::TempFolder folder;
};

TEST_F(RenameNoReplaceTest, AnExistingTargetOfAnyKindIsNeverReplaced) {
    for (const char* taken : {"b", "dir", "dangling"}) {
        EXPECT_EQ(RenameNoReplace(folder / "a", folder / taken), std::errc::file_exists) << taken;
    }
    // A folder is not moved onto an existing file either.
    EXPECT_EQ(RenameNoReplace(folder / "dir", folder / "b"), std::errc::file_exists);
    EXPECT_EQ(test::readFile(folder / "a"), "first");
    EXPECT_EQ(test::readFile(folder / "b"), "second");
    // Nothing moved or vanished: the listing is still the four names from SetUp.
    EXPECT_EQ(test::namesIn(folder.path()), (Strings{"a", "b", "dangling", "dir"}));
}

TEST_F(RenameNoReplaceTest, FreeNamesTakeFilesAndFolders) {
    // A false error code means success, and the moved file keeps its text under the new name.
    EXPECT_FALSE(RenameNoReplace(folder / "a", folder / "c"));
    EXPECT_FALSE(RenameNoReplace(folder / "dir", folder / "folder"));
    EXPECT_EQ(test::readFile(folder / "c"), "first");
    EXPECT_EQ(test::namesIn(folder.path()), (Strings{"b", "c", "dangling", "folder"}));
}

TEST_F(RenameNoReplaceTest, AMissingSourceIsTheSystemsError) {
    // The system's own error comes back and no target is created.
    EXPECT_EQ(RenameNoReplace(folder / "missing", folder / "c"), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(folder.path() / "c"));
}

} // namespace
} // namespace pf
