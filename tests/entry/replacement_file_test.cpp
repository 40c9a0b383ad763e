/*
 * Tests ReplacementFile, which writes a new version of a file and puts it in place of the target
 * only on commit. Each test starts from a fresh temporary folder holding e.vx with known text.
 * After each scenario the test counts the folder's entries to show that no temporary file is left
 * behind. The scenarios cover an abandoned write, a commit, keeping partial output under another
 * name, permissions, paths that cannot be files, symlinks, and devices or pipes written in place
 * under OtherTargets::WriteInPlace.
 */
#include "entry/replacement_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace pf {
namespace {

namespace fs = std::filesystem;
using OtherTargets = ReplacementFile::OtherTargets;

class ReplacementFileTest : public ::testing::Test {
  protected:
    // Every test expects e.vx to keep this text until a commit replaces it.
    void SetUp() override { test::writeFile(m_path, "good old entry"); }

    std::string pathOf(const std::string& name) const { return m_folder / name; }
    static std::string content(const std::string& path) { return test::readFile(path); }
    std::size_t fileCount() const {
        // Counts every directory entry, not only regular files, so a leftover temporary file or
        // link is noticed.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }

    test::TempFolder m_folder;
    // Members initialise in declaration order, so m_dir and m_path can be built from m_folder only
    // because they are declared after it.
    fs::path m_dir = m_folder.path();
    std::string m_path = pathOf("e.vx");
};

TEST_F(ReplacementFileTest, UnfinishedFileLeavesTheOldOneAndNoTrace) {
    // The inner block ends the ReplacementFile without a commit, and under both policies this must
    // discard what was written.
    for (const auto others : {OtherTargets::Refuse, OtherTargets::WriteInPlace}) {
        {
            ReplacementFile file(m_path, others);
            ASSERT_TRUE(file.open());
            ASSERT_TRUE(file.write("half"));
            EXPECT_EQ(content(m_path), "good old entry");
        }
        EXPECT_EQ(content(m_path), "good old entry");
        EXPECT_EQ(fileCount(), 1u);
    }
}

TEST_F(ReplacementFileTest, CommitReplacesTheFileWithWhatWasWritten) {
    ReplacementFile file(m_path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("head"));
    // Trace of the count: 4 + 5000 + 4 = 5008. writeAt(1, "EA") then overwrites bytes 1 and 2 of
    // "head", giving "hEAd" without changing written().
    ASSERT_TRUE(file.writeZeros(5000));
    ASSERT_TRUE(file.write("tail"));
    ASSERT_TRUE(file.writeAt(1, "EA"));
    EXPECT_EQ(file.written(), 5008u);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(content(m_path), "hEAd" + std::string(5000, '\0') + "tail");
    EXPECT_EQ(fileCount(), 1u);
}

// A run that ends early may keep what it wrote under another name: the old
// file stays, and nothing else is left behind.
TEST_F(ReplacementFileTest, KeepAsLeavesTheTargetAndKeepsWhatWasWritten) {
    ReplacementFile file(m_path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("partial blocks"));
    // keepAs must overwrite a file already at that name. The count of 2 afterwards shows that the
    // temporary was moved there rather than left beside it.
    test::writeFile(pathOf("e.vx.partial"), "an older partial file");
    ASSERT_TRUE(file.keepAs(pathOf("e.vx.partial")));
    EXPECT_EQ(content(m_path), "good old entry");
    EXPECT_EQ(content(pathOf("e.vx.partial")), "partial blocks");
    EXPECT_EQ(fileCount(), 2u);
}

TEST_F(ReplacementFileTest, NewFileGetsThePermissionsOfACreatedOne) {
    // 0666 masked by 027 gives 0640, which is the mode expected for the new file. The old mask is
    // restored before any assertion, so a failure cannot leak it into later tests.
    const mode_t mask = ::umask(027);
    ReplacementFile file(pathOf("new.vx"));
    const bool written = file.open() && file.write("x") && file.commit();
    ::umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(pathOf("new.vx")).permissions(), fs::perms(0640));
}

// The file that replaces another keeps its permissions (a private file
// stays private); while it is written it bears the target's name, visibly.
TEST_F(ReplacementFileTest, AReplacedFileKeepsItsPermissionsAndTheTemporaryOneIsNamedAfterIt) {
    fs::permissions(m_path, fs::perms(0600));
    ReplacementFile file(m_path);
    ASSERT_TRUE(file.open() && file.write("newer"));
    // While the file is open, the folder holds e.vx and one temporary file whose name begins with
    // the target's name and ".partial-".
    const auto names = test::namesIn(m_dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[1].starts_with("e.vx.partial-")) << names[1];
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(content(m_path), "newer");
    EXPECT_EQ(fs::status(m_path).permissions(), fs::perms(0600));
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ReplacementFileTest, RefusesPathsThatCannotBeFiles) {
    // Each policy must refuse to open an empty path, the folder itself with or without a trailing
    // slash, and a file inside a folder that does not exist.
    for (const std::string& path :
         {std::string(), m_dir.string(), m_dir.string() + "/", pathOf("no/such.vx")}) {
        for (const auto others : {OtherTargets::Refuse, OtherTargets::WriteInPlace}) {
            ReplacementFile file(path, others);
            EXPECT_FALSE(file.open()) << path;
        }
    }
    // Without WriteInPlace a device is refused; the later test opens the same device with
    // WriteInPlace.
    EXPECT_FALSE(ReplacementFile("/dev/null").open());
    // None of the refused opens leaves anything in the folder.
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ReplacementFileTest, ReplacesTheFileALinkNamesAndKeepsTheLink) {
    // Under both policies the write must land in e.vx through the link and leave "link" a symlink.
    // The final count of 2 is e.vx plus the link.
    fs::create_symlink(m_path, pathOf("link"));
    for (const auto others : {OtherTargets::Refuse, OtherTargets::WriteInPlace}) {
        const std::string text = others == OtherTargets::Refuse ? "renamed" : "in place";
        ReplacementFile file(pathOf("link"), others);
        ASSERT_TRUE(file.open() && file.write(text) && file.commit());
        EXPECT_TRUE(fs::is_symlink(pathOf("link")));
        EXPECT_EQ(content(m_path), text);
    }
    EXPECT_EQ(fileCount(), 2u);
}

TEST_F(ReplacementFileTest, WritesADeviceOrAPipeInPlaceWhenAsked) {
    ReplacementFile device("/dev/null", OtherTargets::WriteInPlace);
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.write("gone"));
    EXPECT_TRUE(device.commit());

    const std::string fifo = pathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReplacementFile(fifo).open());
    ReplacementFile pipe(fifo, OtherTargets::WriteInPlace);
    std::string got;
    {
        // The reader end is opened first and non-blocking, so that this open does not wait for a
        // writer and the writer's open then finds a reader.
        const int readerFd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(readerFd, 0);
        ASSERT_TRUE(pipe.open());
        ASSERT_TRUE(pipe.write("piped"));
        char buffer[16];
        const ssize_t n = ::read(readerFd, buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        got.assign(buffer, static_cast<std::size_t>(n));
        ::close(readerFd);
    }
    EXPECT_EQ(got, "piped");
    // Writing in place leaves the FIFO a FIFO rather than replacing it with a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

} // namespace
} // namespace pf
