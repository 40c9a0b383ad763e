/*
 * Writes a listing through ListingFile and checks the file on disk. line appends CRLF to its text
 * and raw writes text as is, while position counts the bytes written so far. rewrite overwrites
 * bytes at an earlier position, and only save puts the text at the path, leaving an unsaved
 * listing with no effect. writeListingFrame and writeListingEnd write the INCLUDE head and the
 * ENDDATA and END tail around a listing.
 */
#include "tools/audpak/listing_file.h"
#include "tools/audpak/listing_frame.h"

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace audpak {
namespace {

using pf::test::readFile;
using pf::test::TempFolder;
using Names = std::vector<std::string>;

TEST(ListingFile, LinesGetCrLfEvenWhenTheyEndInOne) {
    TempFolder folder;
    ListingFile listing(folder / "x.asm");
    ASSERT_TRUE(listing.open());
    listing.line("a");
    listing.raw("\tDB\t1,");
    listing.line("0");
    listing.line("b\r\n");
    // "a\r\n" is 3 bytes, "\tDB\t1," is 6, "0\r\n" is 3 and "b\r\n\r\n" is 5, a total of 17.
    EXPECT_EQ(listing.position(), 17u);
    listing.save();
    EXPECT_EQ(readFile(folder / "x.asm"), "a\r\n\tDB\t1,0\r\nb\r\n\r\n");
}

TEST(ListingFile, RewritesTheStartAfterLargeOutput) {
    TempFolder folder;
    ListingFile listing(folder / "x.asm");
    ASSERT_TRUE(listing.open());
    writeListingFrame(listing, "MD");
    const std::uint64_t afterFrame = listing.position();
    listing.line("COUNT 00");
    const std::string filler(1000, 'z');
    for (int i = 0; i < 200; ++i) { // well past the in-memory part
        listing.line(filler);
    }
    listing.line("TAIL 00");
    // "TAIL 00" plus CRLF is 9 bytes, so this is the position where that line starts.
    const std::uint64_t tail = listing.position() - 9;
    // Each rewrite has the same length as the text it replaces, so the file size stays the same.
    listing.rewrite(afterFrame, "COUNT 42");
    listing.rewrite(tail, "TAIL 17");
    listing.line("end");
    writeListingEnd(listing);
    listing.save();

    const std::string text = readFile(folder / "x.asm");
    const std::string frame =
        "\tINCLUDE\tSEQDEF.INC\r\n\r\n\tDB\t'VRMD'\r\n\tDW\tseg END_DATA\r\n\tDW\t0\r\n\r\n";
    EXPECT_EQ(text.substr(0, frame.size() + 10), frame + "COUNT 42\r\n");
    EXPECT_TRUE(text.ends_with("\r\nTAIL 17\r\nend\r\n\r\n\tENDDATA\r\n\tEND\r\n"));
    // The frame, 10 bytes for COUNT, 200 filler lines of 1002 bytes, 9 for TAIL, 5 for "end" and
    // the 18-byte tail.
    EXPECT_EQ(text.size(), frame.size() + 10 + 200 * 1002 + 9 + 5 + 18);
}

TEST(ListingFile, UnsavedListingLeavesTheOldFileAndNoTrace) {
    TempFolder folder;
    pf::test::writeFile(folder / "x.asm", "old");
    {
        ListingFile listing(folder / "x.asm");
        ASSERT_TRUE(listing.open());
        // The text is large enough to leave memory, yet without save neither the old file nor any
        // other file changes.
        listing.line(std::string(100000, 'n'));
    }
    EXPECT_EQ(readFile(folder / "x.asm"), "old");
    EXPECT_EQ(pf::test::namesIn(folder.path()), Names{"x.asm"});
}

TEST(ListingFile, CannotOpenInAMissingFolderOrOverAFolder) {
    TempFolder folder;
    // open reports failure by returning false, both when the folder is missing and when the path
    // is a folder.
    EXPECT_FALSE(ListingFile(folder / "missing/x.asm").open());
    std::filesystem::create_directory(folder / "d.asm");
    EXPECT_FALSE(ListingFile(folder / "d.asm").open());
}

} // namespace
} // namespace audpak
