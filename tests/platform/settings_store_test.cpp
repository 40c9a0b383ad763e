/*
 * Tests SettingsStore, which keeps named text (sz) and integer (dword) values in one text file,
 * along with its parsing and default-path helpers. Each fixture test uses its own folder, named
 * after the test and emptied before and after. The tests cover creation on first read,
 * type-checked reads, in-place replacement, damaged lines, a failed write that keeps the old file,
 * and refusal of files that are not regular or exceed kSettingsFileLimit.
 */
#include "ferrymate/platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace pf {
namespace {

// Limits the size of files this process writes while it lives; a write past
// the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    // The old limit and SIGXFSZ handler are saved first, so the destructor can restore both.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered, so it can be raised back to the saved value.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the current test so tests share no files, then cleared of anything left by
        // an earlier run.
        m_folder =
            std::filesystem::path(::testing::TempDir()) /
            ("settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path file() const { return m_folder / "Orvane" / "Ferrymate.conf"; }
    std::string content() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path m_folder;
};

TEST_F(SettingsStoreTest, ReadingAMissingStoreCreatesItAndGivesNothing) {
    const SettingsStore store(file());
    EXPECT_FALSE(store.readInteger("Width"));
    EXPECT_FALSE(store.readString("Location"));
    // A read that finds nothing still leaves an empty store file on disk.
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeSoAWrongTypeReadsAsMissing) {
    const SettingsStore store(file());
    store.write(
        {{"Location", std::string("/home/a b/ゲーム\\x\ny")}, {"Top", -12}, {"Width", std::string("800")}});
    EXPECT_EQ(store.readString("Location"), "/home/a b/ゲーム\\x\ny");
    EXPECT_EQ(store.readInteger("Top"), -12);
    EXPECT_FALSE(store.readInteger("Width")) << "a width stored as text is no integer";
    EXPECT_FALSE(store.readString("Top"));
}

TEST_F(SettingsStoreTest, WritingReplacesAValueInPlaceAndKeepsTheOthers) {
    const SettingsStore store(file());
    store.writeInteger("CommPort", 2);
    store.writeInteger("BaudRate", 1);
    store.writeInteger("CommPort", 4);
    EXPECT_EQ(store.readInteger("CommPort"), 4);
    EXPECT_EQ(store.readInteger("BaudRate"), 1);
    // The second CommPort write changes its first line instead of appending one, and the header
    // line stays first.
    EXPECT_EQ(
        content(),
        "# Ferrymate settings: Name=sz:text or Name=dword:number\nCommPort=dword:4\nBaudRate=dword:1\n");
}

TEST_F(SettingsStoreTest, DamagedLinesAreIgnored) {
    std::filesystem::create_directories(file().parent_path());
    // Top overflows, Left has trailing characters, one line has no equals sign and Width has an
    // unknown type; only Height is well formed.
    std::ofstream(file())
        << "Top=dword:99999999999\nLeft=dword:12x\nnonsense\nHeight=dword:300\nWidth=qword:5\n";
    const SettingsStore store(file());
    EXPECT_FALSE(store.readInteger("Top"));
    EXPECT_FALSE(store.readInteger("Left"));
    EXPECT_FALSE(store.readInteger("Width"));
    EXPECT_EQ(store.readInteger("Height"), 300);
}

TEST_F(SettingsStoreTest, AFailedWriteRaisesAndLeavesTheFileAsItWas) {
    const SettingsStore store(file());
    store.writeInteger("Top", 5);
    const std::string before = content();
    {
        // Files may grow to 16 bytes only: the replacement cannot be written
        // whole, as on a full disk (and unlike permissions, root too).
        FileSizeLimit limit(16);
        EXPECT_THROW(store.writeInteger("Top", 6), SettingsWriteError);
    }
    // The old bytes survive, and the folder holds only the settings file, so no partial
    // replacement remains.
    EXPECT_EQ(content(), before);
    EXPECT_EQ(store.readInteger("Top"), 5);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1)
        << "the unfinished replacement was left behind";
}

// Only a regular file (or a link to one) of at most 1 MiB is read: a FIFO
// would block, a link to /dev/zero never end, a huge file fill the memory.
// Such a file is ignored (defaults, and the reason named), and a write
// leaves it as it is.
TEST_F(SettingsStoreTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "通常のファイルではありません"},
        {"link to /dev/zero",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
         "通常のファイルではありません"},
        {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         "Is a directory"},
        {"over 1 MiB",
         [](const std::filesystem::path& at) {
             // The 12-byte line plus kSettingsFileLimit filler bytes makes the file 12 bytes too
             // large.
             std::ofstream(at) << "Top=dword:7\n" << std::string(kSettingsFileLimit, '#');
         },
         "1048576 バイトを超えています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its FIFO, link, folder or big file at this path, so each case
        // starts from an empty folder.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(file().parent_path());
        c.make(file());
        // Recorded before the store opens, to confirm afterwards that the failed write left the
        // same kind of entry.
        const auto type = std::filesystem::symlink_status(file()).type();
        const SettingsStore store(file());
        EXPECT_FALSE(store.readInteger("Top"));
        ASSERT_TRUE(store.problem());
        EXPECT_NE(store.problem()->find(file().string()), std::string::npos) << *store.problem();
        EXPECT_NE(store.problem()->find(c.reason), std::string::npos) << *store.problem();
        EXPECT_THROW(store.writeInteger("Top", 5), SettingsWriteError);
        EXPECT_EQ(std::filesystem::symlink_status(file()).type(), type) << "the file was replaced";
    }
}

TEST_F(SettingsStoreTest, AFileOfExactlyOneMebibyteIsRead) {
    std::filesystem::create_directories(file().parent_path());
    const std::string line = "Top=dword:7\n";
    // Filler, a newline and the 12-byte line add up to exactly kSettingsFileLimit bytes.
    std::ofstream(file()) << std::string(kSettingsFileLimit - line.size() - 1, '#') << '\n' << line;
    ASSERT_EQ(std::filesystem::file_size(file()), kSettingsFileLimit);
    const SettingsStore store(file());
    EXPECT_EQ(store.readInteger("Top"), 7);
    EXPECT_FALSE(store.problem());
}

// A name given again keeps its last value, in its last place.
TEST(SettingsText, ANameGivenAgainKeepsItsLastValueInItsLastPlace) {
    // A takes its second position and value 3, and B moves after C with x.
    EXPECT_EQ(parseSettingsText("A=dword:1\nB=sz:b\nA=dword:3\nC=dword:4\nB=sz:x\n"),
              (std::vector<SettingsEntry>{{"A", 3}, {"C", 4}, {"B", std::string("x")}}));
}

TEST(SettingsStorePath, FollowsXdgConfigHome) {
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/xdg-here/Orvane/Ferrymate.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/someone/.config/Orvane/Ferrymate.conf");
}

} // namespace
} // namespace pf
