/*
 * Tests whole-file reading and writing in a temporary folder that each test gets from a fresh
 * fixture. It covers the 16 MiB input limit, reads that give no value for folders and missing
 * files, and writes through a device and a symbolic link. Failures arrive as ConvertError, whose
 * text names the path.
 */
#include "tools/imgpak/file_io.h"

#include "tests/support/temp_folder.h"
#include "tools/imgpak/convert_error.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace imgpak::test {
namespace {

class FileIoTest : public ::testing::Test {
  protected:
    std::string pathOf(const std::string& name) const { return m_folder / name; }

    pf::test::TempFolder m_folder;
};

TEST_F(FileIoTest, RefusesAnInputOver16MiB) {
    const std::string big = pathOf("big.bmp");
    std::ofstream(big).close();
    std::filesystem::resize_file(big, kMaxInputBytes); // sparse: nothing is really written
    // Exactly kMaxInputBytes is still read; one byte more throws.
    EXPECT_EQ(readWholeFile(big)->size(), kMaxInputBytes);
    std::filesystem::resize_file(big, kMaxInputBytes + 1);
    try {
        readWholeFile(big);
        FAIL() << "accepted";
    } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()), big + ": the file is larger than 16 MiB\r\n");
    }
}

TEST_F(FileIoTest, CannotReadAFolderOrAMissingFile) {
    // A folder and a missing file give an empty optional rather than an exception.
    EXPECT_FALSE(readWholeFile(m_folder.path().string()).has_value());
    EXPECT_FALSE(readWholeFile(pathOf("missing")).has_value());
}

TEST_F(FileIoTest, WritesThroughADeviceAndKeepsNewFilesReadable) {
    const std::uint8_t bytes[] = {1, 2, 3};
    // An existing device path must be writable in place without error.
    EXPECT_NO_THROW(writeWholeFile("/dev/null", bytes));
    writeWholeFile(pathOf("new.vr"), bytes);
    const auto perms = std::filesystem::status(pathOf("new.vr")).permissions();
    // A newly created file must at least be readable by its owner.
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_EQ(readWholeFile(pathOf("new.vr")), std::vector<std::uint8_t>(bytes, bytes + 3));
}

TEST_F(FileIoTest, WritesThroughASymbolicLink) {
    const std::uint8_t bytes[] = {7};
    writeWholeFile(pathOf("target"), bytes);
    std::filesystem::create_symlink(pathOf("target"), pathOf("link"));
    const std::uint8_t replaced[] = {8, 9};
    writeWholeFile(pathOf("link"), replaced);
    // Writing through the link replaces the target's contents and leaves the link a link.
    EXPECT_TRUE(std::filesystem::is_symlink(pathOf("link")));
    EXPECT_EQ(readWholeFile(pathOf("target")), std::vector<std::uint8_t>(replaced, replaced + 2));
}

TEST_F(FileIoTest, NamesAnOutputThatCannotBeCreated) {
    const std::uint8_t bytes[] = {1};
    try {
        writeWholeFile(pathOf("no/such.vr"), bytes);
        FAIL() << "written";
    } catch (const ConvertError& e) {
        // This message ends in a bare \n, unlike the CRLF of the size message.
        EXPECT_EQ(std::string(e.what()), "cannot open '" + pathOf("no/such.vr") + "'\n");
    }
}

} // namespace
} // namespace imgpak::test
