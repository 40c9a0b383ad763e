// Where a get's blocks go: the visible partial file, the file put in place
// (its permissions kept, a link followed, also to another file system), and
// the check of what arrived against the entry's header and the listing.

#include "ferrymate/operations/entry_checking_target.h"
#include "ferrymate/operations/entry_trimming_target.h"
#include "ferrymate/operations/partial_keeping_target.h"
#include "ferrymate/platform/system_reason.h"

#include "tests/support/entry_maker.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pf {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

using Block = std::vector<std::uint8_t>;

// The entry `makeEntry` builds, cut into 128-byte blocks as XMODEM carries
// it (the last one filled up with 0x1A).
std::vector<Block> blocksOf(std::vector<std::uint8_t> bytes) {
    // The size is rounded up to whole blocks and the rest filled with 0x1A. An entry with 300 data
    // bytes is 428 bytes; (428 + 127) / 128 * 128 = 512, so 84 filler bytes and 4 blocks. A size
    // of 384 is already whole and stays at 3 blocks.
    bytes.resize((bytes.size() + 127) / 128 * 128, 0x1A);
    std::vector<Block> blocks;
    for (std::size_t at = 0; at < bytes.size(); at += 128)
        blocks.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + 128));
    return blocks;
}

Block block(char fill) {
    // A block of 128 copies of one byte, easy to tell apart from an entry's content.
    return Block(128, static_cast<std::uint8_t>(fill));
}

std::string text(const Block& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    // Masking with 07777 keeps the permission bits, including setuid, setgid and sticky, and drops
    // the file type. A failed stat gives 0, so a missing file never matches an expected mode.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// --- What arrives, checked as an entry -----------------------------------------

// Stores what it is given and says how far it got.
class RecordingTarget final : public ReceiveTarget {
  public:
    bool Open() override { return true; }
    // The comma expression counts the write, then accepts it.
    bool Write(std::span<const std::uint8_t>) override { return ++writes, true; }
    bool Finish() override { return finished = true; }
    // A fixed cause, so the checks can tell the checking target's own refusal from a cause passed
    // through from this inner target.
    std::string FailureCause() const override { return "inner"; }
    int writes = 0;
    bool finished = false;
};

struct CheckCase {
    const char* what;
    std::size_t dataSize;                // the size the entry's header gives
    int extraBlocks;                     // blocks sent beyond the entry's own (negative: fewer)
    std::optional<std::uint64_t> listed; // the listing's length, header included
    // When set, the first byte is overwritten so the entry's magic no longer matches.
    bool corruptMagic = false;
    std::string refusal; // empty: accepted
    int storedBlocks;    // blocks that reached the inner target
};

TEST(EntryCheckingTarget, TheBlocksMustBeTheWholeEntryAndNothingMore) {
    // The header is 128 bytes, so 300 data bytes make 428. Short of its header: 3 of 4 blocks, 384
    // < 428, refused at Finish. Short of the listing: 228 bytes, 2 blocks, 256 < 428. Past the
    // listing of 200: block two may hold the end plus filler, so block three, starting at 256, is
    // refused. Past its header: the fifth block is refused. No entry: the first block is refused.
    const CheckCase cases[] = {
        {"whole, listed", 300, 0, 428, false, "", 4},
        {"whole, not listed", 300, 0, std::nullopt, false, "", 4},
        {"whole, no filler", 256, 0, 384, false, "", 3},
        {"header only", 0, 0, 128, false, "", 1},
        {"short of its header", 300, -1, std::nullopt, false,
         "受信したデータ (384 バイト) は、エントリのヘッダの示す長さ (428 バイト) に足りません。", 3},
        {"short of the listing", 100, 0, 428, false,
         "受信したデータ (256 バイト) は、一覧の示す長さ (428 バイト) に足りません。", 2},
        {"past its header", 300, 1, std::nullopt, false,
         "受信したデータが、エントリのヘッダの示す長さ (428 バイト) を超えました。", 4},
        {"past the listing", 300, 0, 200, false,
         "受信したデータが、一覧の示す長さ (200 バイト) を超えました。", 2},
        {"no entry", 300, 0, 428, true,
         "受信したデータはファイルエントリではありません (先頭が \"#!ws\" ではありません)。", 0},
    };
    for (const CheckCase& c : cases) {
        auto blocks = blocksOf(test::makeEntry("GAME", "x", c.dataSize));
        if (c.extraBlocks < 0)
            blocks.resize(blocks.size() - static_cast<std::size_t>(-c.extraBlocks));
        for (int i = 0; i < c.extraBlocks; ++i)
            blocks.push_back(block('+'));
        if (c.corruptMagic)
            blocks[0][0] = '!';
        RecordingTarget inner;
        EntryCheckingTarget target(inner, c.listed);
        ASSERT_TRUE(target.Open());
        bool accepted = true;
        for (const Block& b : blocks)
            if (!(accepted = target.Write(b)))
                break;
        // Finish runs only if every write was accepted, as a receive stops at the first refusal.
        accepted = accepted && target.Finish();
        EXPECT_EQ(accepted, c.refusal.empty()) << c.what;
        EXPECT_EQ(target.FailureCause(), c.refusal.empty() ? "inner" : c.refusal) << c.what;
        // RefusedData tells a refusal by the check apart from a failure of the inner target.
        EXPECT_EQ(target.RefusedData(), !c.refusal.empty()) << c.what;
        EXPECT_EQ(inner.writes, c.storedBlocks) << c.what;
        // On a refusal the inner target is never finished, so the bytes it holds are not
        // completed.
        EXPECT_EQ(inner.finished, c.refusal.empty()) << c.what;
    }
}

TEST(EntryCheckingTarget, AnEndWithoutAnyBlockIsNoEntry) {
    RecordingTarget inner;
    // A listed length of 128, but no block ever arrives.
    EntryCheckingTarget target(inner, 128);
    ASSERT_TRUE(target.Open());
    EXPECT_FALSE(target.Finish());
    EXPECT_EQ(target.FailureCause(), "ブロックが一つも届かないまま転送が終わりました。");
    EXPECT_FALSE(inner.finished);
}

// The file keeps the entry, header and data, and none of the last block's
// filler; bytes that hold no entry go on as they came.
TEST(EntryTrimmingTarget, TheFileKeepsTheEntryWithoutTheFiller) {
    const TempFolder folder;
    const struct {
        std::size_t dataSize;
        bool entry;
        std::size_t kept;
    } cases[] = {{300, true, 428}, {256, true, 384}, {0, true, 128}, {300, false, 512}};
    for (const auto& c : cases) {
        const auto bytes = test::makeEntry("GAME", "x", c.dataSize);
        auto blocks = blocksOf(bytes);
        if (!c.entry)
            blocks[0][0] = '!';
        const std::string file = (folder.path() / "GAME.vx").string();
        // Every case writes the same path, and each Finish replaces the previous case's file.
        PartialKeepingTarget stored(file);
        EntryTrimmingTarget trimmed(stored);
        ASSERT_TRUE(trimmed.Open());
        for (const Block& b : blocks)
            ASSERT_TRUE(trimmed.Write(b));
        ASSERT_TRUE(trimmed.Finish());
        const auto kept = readFile(file);
        ASSERT_EQ(kept.size(), c.kept) << c.dataSize;
        if (c.entry) {
            // Only a real entry is compared byte for byte; the non-entry case has its first byte
            // changed, so only its size is checked.
            EXPECT_EQ(kept, std::string(bytes.begin(), bytes.end()));
        }
    }
}

// --- The PC file ------------------------------------------------------------------

class PartialKeepingTargetTest : public ::testing::Test {
  protected:
    std::string pathOf(const std::string& name) const { return m_folder / name; }

    TempFolder m_folder;
    // Members are initialised in declaration order, so m_folder must stay declared before these
    // two paths.
    std::string m_target = pathOf("GAME.vx");
    std::string m_partial = pathOf("GAME.vx.partial");
};

TEST_F(PartialKeepingTargetTest, BlocksGoIntoTheVisiblePartialFileFromTheFirstBlockOn) {
    writeFile(m_target, "the old copy");
    writeFile(m_partial, "an older partial file");
    {
        PartialKeepingTarget target(m_target);
        ASSERT_TRUE(target.Open());
        // Open leaves the older partial file alone; the first Write replaces it with that block.
        EXPECT_EQ(readFile(m_partial), "an older partial file") << "nothing is touched before a block";
        ASSERT_TRUE(target.Write(block('a')));
        EXPECT_EQ(readFile(m_partial), text(block('a')));
        // Only the final name and the partial exist: the blocks go to no other file.
        EXPECT_EQ(test::namesIn(m_folder.path()), (std::vector<std::string>{"GAME.vx", "GAME.vx.partial"}))
            << "no hidden temporary file";
        ASSERT_TRUE(target.Write(block('b')));
    }
    // The target was destroyed without Finish. The old copy stays, and the partial file keeps both
    // blocks.
    EXPECT_EQ(readFile(m_target), "the old copy");
    EXPECT_EQ(readFile(m_partial), text(block('a')) + text(block('b')));
}

TEST_F(PartialKeepingTargetTest, AReceiveWithoutBlocksLeavesAnOlderPartialFileAlone) {
    writeFile(m_partial, "an older partial file");
    {
        PartialKeepingTarget target(m_target);
        ASSERT_TRUE(target.Open());
    }
    EXPECT_EQ(readFile(m_partial), "an older partial file");
    // A receive with no block neither creates the target nor touches the partial file.
    EXPECT_FALSE(fs::exists(m_target));
}

TEST_F(PartialKeepingTargetTest, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUmasks) {
    writeFile(m_target, "secret");
    ASSERT_EQ(::chmod(m_target.c_str(), 0600), 0);
    {
        PartialKeepingTarget target(m_target);
        ASSERT_TRUE(target.Open() && target.Write(block('s')));
        // While receiving, the partial file already has the replaced file's 0600 mode.
        EXPECT_EQ(permissionsOf(m_partial), 0600u) << "the blocks are as private as the file";
        ASSERT_TRUE(target.Finish());
    }
    EXPECT_EQ(readFile(m_target), text(block('s')));
    EXPECT_EQ(permissionsOf(m_target), 0600u);
    EXPECT_FALSE(fs::exists(m_partial));

    // The umask of 027 gives a new file 0666 & ~027 = 0640. The old mask goes back before any
    // assertion, so a failure cannot leave the process with this mask.
    const mode_t mask = ::umask(027);
    const std::string fresh = pathOf("NEW.vx");
    bool finished = false;
    {
        PartialKeepingTarget target(fresh);
        finished = target.Open() && target.Write(block('n')) && target.Finish();
    }
    ::umask(mask);
    ASSERT_TRUE(finished);
    EXPECT_EQ(permissionsOf(fresh), 0640u);
}

// A name that links to a file on another file system: the blocks of a failed
// receive stay beside the link; a good one replaces the file the link names.
TEST_F(PartialKeepingTargetTest, ALinkToAnotherFileSystemKeepsThePartialFileBesideTheLink) {
    std::error_code error;
    const fs::path shm = "/dev/shm";
    struct stat here {
    }, there{};
    // The test is skipped when either stat fails or both folders share a device, because then no
    // move between file systems happens.
    if (::stat(m_folder.path().c_str(), &here) != 0 || ::stat(shm.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at " << shm;
    const TempFolder elsewhere(shm);
    const std::string real = elsewhere / "real.vx";
    writeFile(real, "the old copy");
    fs::create_symlink(real, m_target);
    {
        PartialKeepingTarget target(m_target);
        ASSERT_TRUE(target.Open() && target.Write(block('p')));
    }
    // The unfinished receive leaves its blocks beside the link, in m_folder, and the linked file
    // keeps its old content.
    EXPECT_EQ(readFile(m_partial), text(block('p')));
    EXPECT_EQ(readFile(real), "the old copy");
    {
        PartialKeepingTarget target(m_target);
        ASSERT_TRUE(target.Open() && target.Write(block('w')));
        // Finish must cross file systems here: the link survives, the linked file gets the new
        // content and the partial file is gone.
        ASSERT_TRUE(target.Finish()) << target.FailureCause();
    }
    EXPECT_TRUE(fs::is_symlink(m_target));
    EXPECT_EQ(readFile(real), text(block('w')));
    EXPECT_FALSE(fs::exists(m_partial));
    // The other file system holds only the real file, with no partial file left there.
    EXPECT_EQ(test::namesIn(elsewhere.path()), std::vector<std::string>{"real.vx"});
}

TEST_F(PartialKeepingTargetTest, ASecondReceiveIntoTheSamePartialFileIsRefused) {
    // `first` stays alive, holding the partial file, until the end of the test.
    PartialKeepingTarget first(m_target);
    ASSERT_TRUE(first.Open() && first.Write(block('1')));
    PartialKeepingTarget second(m_target);
    ASSERT_TRUE(second.Open());
    // The second target's Open succeeds; only its first Write finds the partial file in use, and
    // it is refused.
    EXPECT_FALSE(second.Write(block('2')));
    EXPECT_EQ(second.FailureCause(), "「" + m_partial + "」には他のプログラムが受信しています。");
    // The refused receive leaves the first one's block untouched.
    EXPECT_EQ(readFile(m_partial), text(block('1')));
}

// Each failure names the file and the system's reason.
TEST_F(PartialKeepingTargetTest, FailuresNameTheFileAndTheSystemsReason) {
    {
        PartialKeepingTarget target(pathOf("missing/GAME.vx"));
        // A folder that does not exist fails at Open, and the cause names that folder, not the
        // file.
        EXPECT_FALSE(target.Open());
        EXPECT_EQ(target.FailureCause(),
                  "「" + pathOf("missing") + "」にファイルを作れません (" + SystemReason(ENOENT) + ")");
    }
    {
        // A disk that fills up: writes past a limit fail.
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // SIGXFSZ is ignored because its default action ends the process; with it ignored, the
        // failing write returns EFBIG.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // 200 bytes lets the first 128-byte block through; the second would reach 256.
        small.rlim_cur = 200;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        PartialKeepingTarget target(m_target);
        const bool wrote = target.Open() && target.Write(block('1')) && target.Write(block('2'));
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(wrote);
        EXPECT_EQ(target.FailureCause(),
                  "「" + m_partial + "」に書き込めません (" + SystemReason(EFBIG) + ")");
    }
    if (::geteuid() != 0) {
        const std::string locked = pathOf("locked");
        fs::create_directory(locked);
        // A folder with no write permission; root can write there anyway, hence the check above.
        fs::permissions(locked, fs::perms(0555));
        PartialKeepingTarget target(locked + "/GAME.vx");
        EXPECT_FALSE(target.Open());
        EXPECT_EQ(target.FailureCause(),
                  "「" + locked + "」にファイルを作れません (" + SystemReason(EACCES) + ")");
        // Write permission is given back so the temporary folder can be removed.
        fs::permissions(locked, fs::perms(0755));
    }
}

} // namespace
} // namespace pf
