/*
 * Checks LocalFileListVector against a temporary folder on the real file system. Reading a path
 * gives one record per entry plus a ".." folder record, never ".", with local-time dates and
 * 64-bit sizes, and symbolic links described by their targets. Free space comes from statvfs of
 * the folder. A path that cannot be listed throws EDirNotFound, clears the records and keeps the
 * last free space. The sort tests fix where the parent record, folders and files land under each
 * key.
 */
#include "ferrymate/link/exceptions.h"
#include "ferrymate/listing/dir_not_found.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "listing_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <unistd.h>

namespace pf {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A fresh folder that the test fills and that is removed afterwards.
class LocalFolder : public testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the `bytes` bytes are on disk
    // when the path is returned.
    fs::path makeFile(const std::string& name, std::size_t bytes = 0) {
        const fs::path path = m_root / name;
        std::ofstream(path) << std::string(bytes, 'x');
        return path;
    }

    // Sets the last-write time to a local date and time.
    static void setLocalTime(const fs::path& path, int year, int month, int day, int hour, int minute,
                             int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // -1 lets mktime decide whether daylight saving applies on that date.
        local.tm_isdst = -1;
        // Access and modification times are set to the same instant, and flags 0 follows a
        // symbolic link.
        const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    const FileInfo& record(const LocalFileListVector& listing, const std::string& name) {
        const auto found = std::find_if(listing.begin(), listing.end(),
                                        [&](const FileInfo& candidate) { return candidate.name == name; });
        EXPECT_NE(found, listing.end()) << name;
        return *found;
    }

    test::TempFolder m_folder;
    // Must stay after m_folder: members are initialised in declaration order, so the folder exists
    // when its path is copied.
    fs::path m_root = m_folder.path();
};

TEST_F(LocalFolder, OnlyDotEntriesGiveParentFolder) {
    LocalFileListVector listing;
    listing.Read(m_root.string());
    ASSERT_EQ(listing.size(), 1u);
    // Even an empty folder lists "..", as a folder of size 0.
    EXPECT_EQ(listing[0].name, "..");
    EXPECT_EQ(listing[0].isDirectory, 1);
    EXPECT_EQ(listing[0].size, 0);
}

TEST_F(LocalFolder, RecordsOfFilesFoldersAndHiddenEntries) {
    makeFile("data.bin", 5);
    makeFile(".hidden", 3);
    makeFile("ゲーム.vx", 7);
    fs::create_directory(m_root / "sub");
    fs::create_directory(m_root / ".config");
    setLocalTime(m_root / "data.bin", 2000, 2, 3, 9, 5, 7);

    LocalFileListVector listing;
    listing.Read(m_root.string());
    EXPECT_EQ(listing.size(), 6u);
    // The date is written as year-month-day and time in local time, matching what setLocalTime
    // set. Local records leave mode and description empty.
    EXPECT_EQ(record(listing, "data.bin"), (FileInfo{"2000-02-03 09:05:07", 5, "data.bin", "", "", 0}));
    EXPECT_EQ(record(listing, ".hidden").size, 3);
    EXPECT_EQ(record(listing, "ゲーム.vx").size, 7);
    EXPECT_EQ(record(listing, "sub").isDirectory, 1);
    EXPECT_EQ(record(listing, "sub").size, 0);
    EXPECT_EQ(record(listing, ".config").isDirectory, 1);
    EXPECT_EQ(std::count_if(listing.begin(), listing.end(), [](const FileInfo& r) { return r.name == "."; }),
              0);
}

TEST_F(LocalFolder, SizesPass32Bits) {
    // Sparse files: no disk space is used.
    fs::resize_file(makeFile("over4g"), (std::uintmax_t{1} << 32) + 5);
    // 2^32 + 5 would wrap to 5 in 32 bits, and 2^31 + 1 would turn negative in a signed 32-bit
    // size.
    fs::resize_file(makeFile("over2g"), (std::uintmax_t{1} << 31) + 1);
    LocalFileListVector listing;
    listing.Read(m_root.string());
    EXPECT_EQ(record(listing, "over4g").size, (std::int64_t{1} << 32) + 5);
    EXPECT_EQ(record(listing, "over2g").size, (std::int64_t{1} << 31) + 1);
}

TEST_F(LocalFolder, SymbolicLinksDescribeTheirTargets) {
    fs::create_directory(m_root / "real");
    fs::create_directory_symlink(m_root / "real", m_root / "to-folder");
    fs::create_symlink(m_root / "gone", m_root / "broken");
    LocalFileListVector listing;
    listing.Read(m_root.string());
    EXPECT_EQ(record(listing, "to-folder").isDirectory, 1);
    // A link to nothing is still listed, as a plain file.
    EXPECT_EQ(record(listing, "broken").isDirectory, 0);
}

TEST_F(LocalFolder, TrailingSlashIgnored) {
    makeFile("a");
    fs::create_directory(m_root / "b");
    LocalFileListVector plain;
    plain.Read(m_root.string());
    LocalFileListVector slashed;
    slashed.Read(m_root.string() + "/");
    plain.SortByName();
    slashed.SortByName();
    // Both are sorted first, since the read order need not match.
    EXPECT_EQ(static_cast<const std::vector<FileInfo>&>(plain),
              static_cast<const std::vector<FileInfo>&>(slashed));
    // The same file system's free space; other programs may write between
    // the two readings.
    const auto difference = plain.FreeSpace() > slashed.FreeSpace() ? plain.FreeSpace() - slashed.FreeSpace()
                                                                    : slashed.FreeSpace() - plain.FreeSpace();
    // Allows up to 256 MiB of change between the two readings.
    EXPECT_LT(difference, 256u << 20);
}

TEST_F(LocalFolder, RootFolderLists) {
    LocalFileListVector listing;
    listing.Read("/");
    EXPECT_FALSE(listing.empty());
}

TEST_F(LocalFolder, FreeSpaceOfTheFileSystem) {
    struct statvfs info {};
    ASSERT_EQ(statvfs(m_root.c_str(), &info), 0);
    // f_bavail counts blocks free to unprivileged users, in units of f_frsize. The product is
    // taken in 64 bits.
    const unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    LocalFileListVector listing;
    listing.Read(m_root.string());
    EXPECT_EQ(listing.FreeSpace(), bytes); // not held at 4 GiB
}

// Not a failure of the line: handlers catch it among "any other error".
static_assert(std::is_base_of_v<Exception, EDirNotFound>);
static_assert(!std::is_base_of_v<CommException, EDirNotFound>);

TEST_F(LocalFolder, FolderThatCannotBeListed) {
    makeFile("plain");
    // The length form of the constructor keeps the embedded NUL.
    const std::string withNul = m_root.string() + std::string("\0/x", 3);
    for (const fs::path& missing : {m_root / "missing", m_root / "plain", fs::path(), fs::path(withNul)}) {
        LocalFileListVector listing;
        // Reading the root first leaves records and a free-space value. The checks below then show
        // that a failed read clears the records but leaves free space as it was.
        listing.Read(m_root.string());
        const std::uint64_t free = listing.FreeSpace();
        try {
            listing.Read(missing.string());
            ADD_FAILURE() << "no exception for " << missing;
        } catch (const EDirNotFound& error) {
            EXPECT_STREQ(error.what(), "指定されたディレクトリが見つかりません");
        }
        EXPECT_TRUE(listing.empty());
        EXPECT_EQ(listing.FreeSpace(), free);
    }
}

// A file and folders named so that each order puts them differently.
TEST_F(LocalFolder, EachSortOrder) {
    makeFile("a.txt", 300);
    makeFile("Z.txt", 1);
    fs::create_directory(m_root / "b");
    fs::create_directory(m_root / "A");
    setLocalTime(m_root / "a.txt", 2001, 1, 1, 0, 0, 0);
    setLocalTime(m_root / "Z.txt", 2005, 1, 1, 0, 0, 0);
    setLocalTime(m_root / "b", 2002, 1, 1, 0, 0, 0);
    setLocalTime(m_root / "A", 2003, 1, 1, 0, 0, 0);

    LocalFileListVector listing;
    listing.Read(m_root.string());
    listing.SortByName();
    // ".." comes first, then folders before files, and names are not compared by byte value, since
    // a.txt comes before Z.txt.
    EXPECT_EQ(namesOf(listing), (Names{"..", "A", "b", "a.txt", "Z.txt"}));
    listing.SortBySize();
    const Names bySize = namesOf(listing);
    EXPECT_EQ(bySize.front(), "..");
    // ".." stays first and the files go last, smallest first. The order of the two size-0 folders
    // between them is not checked.
    EXPECT_EQ(Names(bySize.begin() + 3, bySize.end()), (Names{"Z.txt", "a.txt"}));
    listing.SortByDate();
    // ".." comes first, then folders oldest first (b 2002, A 2003), then files oldest first (a.txt
    // 2001, Z.txt 2005), so folders stay ahead of an older file.
    EXPECT_EQ(namesOf(listing), (Names{"..", "b", "A", "a.txt", "Z.txt"}));
}

} // namespace
} // namespace pf
