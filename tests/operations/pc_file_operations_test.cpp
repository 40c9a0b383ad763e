// The PC pane's operations on a real folder: the folder above, the names an
// entry may take, moving to the test's own trash, renaming that never
// replaces and creating a folder, with a scripted prompt.

#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/pc_create_folder_operation.h"
#include "ferrymate/operations/pc_delete_operation.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/pc_rename_operation.h"
#include "ferrymate/platform/system_reason.h"
#include "tests/support/desktop_home.h"
#include "tests/support/file_contents.h"
#include "tests/support/scripted_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace pf {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Each pair is a folder and the parent PcParentFolder must give. The result always ends in a
// slash. A trailing slash is dropped before the cut, so "/work/sub/" gives "/work/". A final "."
// or ".." is first resolved, so "/a/b/.." names "/a" and its parent is "/". When no slash is left
// to cut at, "../" is added instead: "." gives "../" and ".." gives "../../".
TEST(PcParentFolder, CutsAfterTheLastSlashOrLetsDotDotNameIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/work/sub", "/work/"},
        {"/work/sub/", "/work/"},
        {"/work", "/"},
        {"/", "/"},
        {"", "/"},
        {"work", "./"},
        {"a/b", "a/"},
        {"/a/b/..", "/"},
        {"/a/b/.", "/a/"},
        {".", "../"},
        {"..", "../../"},
    };
    // Streaming the folder into the expectation names the failing row, because the loop otherwise
    // reports the same source line for every case.
    for (const auto& [folder, parent] : cases)
        EXPECT_EQ(PcParentFolder(folder), parent) << folder;
    // Entering ".." yields the parent with its slash. Entering a name appends it to a folder that
    // already ends in a slash without doubling it, and adds no slash after: "/work/" plus "src"
    // gives "/work/src".
    EXPECT_EQ(PcFolderEntered("/work/sub", ".."), "/work/");
    EXPECT_EQ(PcFolderEntered("/work/", "src"), "/work/src");
}

TEST(PcNameProblem, RefusesWhatIsNoNameOrMovesElsewhere) {
    using namespace messages;
    // Each kind of bad name has its own message, and it is the message text, not a code, that
    // comes back.
    EXPECT_EQ(PcNameProblem(""), std::string(kPcNameEmpty));
    EXPECT_EQ(PcNameProblem("."), std::string(kPcNameDots));
    EXPECT_EQ(PcNameProblem(".."), std::string(kPcNameDots));
    EXPECT_EQ(PcNameProblem("a/b"), std::string(kPcNameSlash));
    // The explicit length 3 keeps the NUL inside the name; built from the literal alone, the
    // string would end at "a".
    EXPECT_EQ(PcNameProblem(std::string("a\0b", 3)), std::string(kPcNameNul));
    // Names that look odd but still stay in the folder get std::nullopt. These are a leading dot,
    // three dots, non-ASCII text with a space, and a backslash.
    for (const char* fine : {"a", ".hidden", "...", "名前 with space", "a\\b"})
        EXPECT_EQ(PcNameProblem(fine), std::nullopt) << fine;
}

// A folder of files and one subfolder, listed.
class PcPane : public ::testing::Test {
  protected:
    // Each file's content is its own name, so a renamed file can be traced back to where it came
    // from. The listing is read only after the files and "sub" exist, so it holds all of them plus
    // "..".
    void SetUp() override {
        for (const char* name : {"a.bin", "b.txt", "c.vx"})
            test::writeFile(home / name, name);
        fs::create_directory(home.work() / "sub");
        listing.Read(folder);
    }
    // Throws instead of returning a reference to nothing, so asking for a name the listing lacks
    // fails the test that asked.
    const FileInfo& record(const std::string& name) const {
        for (const FileInfo& r : listing)
            if (r.name == name)
                return r;
        throw std::runtime_error("no record " + name);
    }
    // Sorted so comparisons do not depend on the listing's order; the result includes "..".
    Strings listedNames() const {
        Strings names;
        for (const FileInfo& r : listing)
            names.push_back(r.name);
        std::sort(names.begin(), names.end());
        return names;
    }

    test::DesktopHome home;
    // The folder is passed with a trailing slash, the form the operations take it in. It is built
    // from `home`, which is declared first and so is already constructed.
    std::string folder = home.work().string() + "/";
    LocalFileListVector listing;
    test::ScriptedPrompt prompt;
};

using PcDelete = PcPane;

TEST_F(PcDelete, AsksOnceForThreeThenMovesThemToTheTrash) {
    // A single scripted yes is enough, because three entries produce only one question,
    // TrashManyQuestion(3).
    prompt.answers = {true};
    const PcDeleteResult result =
        TrashPcEntries({folder, {record("a.bin"), record("sub"), record("c.vx")}}, listing, prompt);
    EXPECT_EQ(prompt.questions, Strings{messages::TrashManyQuestion(3)});
    EXPECT_EQ(result.trashed.size(), 3u);
    // Success is checked in three places: the files are gone from disk, they arrived in the home's
    // trash, and they were dropped from the listing while ".." stays.
    EXPECT_EQ(test::namesIn(home.work()), Strings{"b.txt"});
    EXPECT_EQ(home.trashed(), (Strings{"a.bin", "c.vx", "sub"}));
    EXPECT_EQ(listedNames(), (Strings{"..", "b.txt"}));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(PcDelete, NoLeavesEveryEntry) {
    prompt.answers = {false};
    // A copy taken before the call, so the listing can be compared field by field afterwards.
    const LocalFileListVector before = listing;
    EXPECT_TRUE(TrashPcEntries({folder, {record("a.bin"), record("b.txt"), record("c.vx")}}, listing, prompt)
                    .trashed.empty());
    EXPECT_EQ(test::namesIn(home.work()), (Strings{"a.bin", "b.txt", "c.vx", "sub"}));
    EXPECT_TRUE(home.trashed().empty());
    // The cast compares the listing as its underlying vector of FileInfo.
    EXPECT_EQ(static_cast<const std::vector<FileInfo>&>(listing), before);
}

TEST_F(PcDelete, OneEntryIsNamedAndDotDotIsNeverMoved) {
    prompt.otherwise = true;
    // ".." is taken out of the selection before asking, so only b.txt is left and the one-entry
    // question names it.
    TrashPcEntries({folder, {record(".."), record("b.txt")}}, listing, prompt);
    EXPECT_EQ(prompt.questions, Strings{messages::TrashOneQuestion("b.txt")});
    // A selection holding only "..", or nothing at all, asks nothing and moves nothing.
    TrashPcEntries({folder, {record("..")}}, listing, prompt);
    TrashPcEntries({folder, {}}, listing, prompt);
    EXPECT_EQ(prompt.questions.size(), 1u); // nothing left to ask about
    // The folder that ".." names is still on disk.
    EXPECT_TRUE(fs::exists(home.work().parent_path()));
    EXPECT_EQ(home.trashed(), Strings{"b.txt"});
}

TEST_F(PcDelete, ALinkGoesToTheTrashNotWhatItPointsTo) {
    // A link to "sub", added after SetUp, so the listing is read again to give the link a record.
    fs::create_directory_symlink(home.work() / "sub", home.work() / "link");
    test::writeFile(home / "sub/kept.txt", "kept");
    listing.Read(folder);
    prompt.otherwise = true;
    EXPECT_EQ(TrashPcEntries({folder, {record("link")}}, listing, prompt).trashed.size(), 1u);
    EXPECT_EQ(home.trashed(), Strings{"link"});
    // The link itself now sits in the trash's "files" folder and is still a link.
    EXPECT_TRUE(fs::is_symlink(home.dataFolder() / "Trash" / "files" / "link"));
    EXPECT_EQ(test::readFile(home / "sub/kept.txt"), "kept");
    // symlink_status looks at the link itself, not at what it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home.work() / "link")));
}

TEST_F(PcDelete, TheFirstFailureStopsWithItsNameAndReason) {
    prompt.otherwise = true;
    // Copied while the record still exists; the listing is not read again, so it keeps b.txt after
    // the file is removed.
    const FileInfo gone = record("b.txt");
    fs::remove(home / "b.txt"); // deleted behind the listing's back
    const PcDeleteResult result =
        TrashPcEntries({folder, {record("a.bin"), gone, record("c.vx")}}, listing, prompt);
    ASSERT_EQ(prompt.messages.size(), 1u);
    // The run stops at b.txt with ENOENT. a.bin, tried first, is already in the trash.
    EXPECT_EQ(prompt.messages[0], messages::TrashFailed("b.txt", SystemReason(ENOENT)));
    ASSERT_EQ(result.trashed.size(), 1u);
    EXPECT_EQ(result.trashed[0].name, "a.bin");
    // b.txt stays listed because it was never trashed, and c.vx stays because the run stopped
    // before it.
    EXPECT_EQ(listedNames(), (Strings{"..", "b.txt", "c.vx", "sub"})); // c.vx was never tried
    EXPECT_EQ(home.trashed(), Strings{"a.bin"});
}

TEST_F(PcDelete, ATrashThatCannotBeMadeMovesNothing) {
    // A plain file where the data folder should be, so no Trash folder can be made beneath it.
    test::writeFile(home.dataFolder().string(), "a file where the data folder should be");
    prompt.otherwise = true;
    EXPECT_TRUE(TrashPcEntries({folder, {record("a.bin")}}, listing, prompt).trashed.empty());
    ASSERT_EQ(prompt.messages.size(), 1u);
    // Only the prefix that names the trash folder is checked; the rest of the message is not
    // pinned down.
    EXPECT_TRUE(prompt.messages[0].starts_with("ごみ箱のフォルダ「" + (home.dataFolder() / "Trash").string() +
                                               "」を"))
        << prompt.messages[0];
    EXPECT_EQ(test::namesIn(home.work()), (Strings{"a.bin", "b.txt", "c.vx", "sub"}));
    EXPECT_EQ(listedNames(), (Strings{"..", "a.bin", "b.txt", "c.vx", "sub"}));
    // The relative names are checked in the process's working directory, so a trash that cannot be
    // set up does not leave "files" or "info" there.
    EXPECT_FALSE(fs::exists("files") || fs::exists("info")); // nothing in the working folder either
}

using PcRename = PcPane;

TEST_F(PcRename, TakesTheNewNameOnDiskAndInTheListing) {
    EXPECT_TRUE(RenamePcEntry({folder, "a.bin", "z.bin"}, listing, prompt).renamed);
    EXPECT_TRUE(RenamePcEntry({folder, "sub", "新しいフォルダ"}, listing, prompt).renamed);
    EXPECT_EQ(test::namesIn(home.work()), (Strings{"b.txt", "c.vx", "z.bin", "新しいフォルダ"}));
    EXPECT_EQ(listedNames(), (Strings{"..", "b.txt", "c.vx", "z.bin", "新しいフォルダ"}));
    // z.bin still holds "a.bin", so it is the same file, renamed and not rewritten.
    EXPECT_EQ(test::readFile(home / "z.bin"), "a.bin");
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(PcRename, NeverReplacesAnExistingEntry) {
    // Both an existing file and an existing folder are refused with EEXIST, and the loop then
    // confirms that neither file's content changed.
    for (const char* taken : {"b.txt", "sub"}) {
        prompt.messages.clear();
        EXPECT_FALSE(RenamePcEntry({folder, "a.bin", taken}, listing, prompt).renamed) << taken;
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0], messages::RenameFailed("a.bin", taken, SystemReason(EEXIST)));
    }
    EXPECT_EQ(test::readFile(home / "a.bin"), "a.bin");
    EXPECT_EQ(test::readFile(home / "b.txt"), "b.txt");
    EXPECT_EQ(listedNames(), (Strings{"..", "a.bin", "b.txt", "c.vx", "sub"}));
}

TEST_F(PcRename, NamesThatStayOrLeaveTheFolder) {
    // Unchanged and empty: nothing at all.
    EXPECT_FALSE(RenamePcEntry({folder, "a.bin", "a.bin"}, listing, prompt).renamed);
    EXPECT_FALSE(RenamePcEntry({folder, "a.bin", ""}, listing, prompt).renamed);
    EXPECT_TRUE(prompt.messages.empty());
    // Into the subfolder, or onto "..": refused with the reason.
    EXPECT_FALSE(RenamePcEntry({folder, "a.bin", "sub/a.bin"}, listing, prompt).renamed);
    EXPECT_FALSE(RenamePcEntry({folder, "a.bin", ".."}, listing, prompt).renamed);
    EXPECT_EQ(prompt.messages, (Strings{messages::RenameFailed("a.bin", "sub/a.bin", messages::kPcNameSlash),
                                        messages::RenameFailed("a.bin", "..", messages::kPcNameDots)}));
    EXPECT_EQ(test::namesIn(home.work()), (Strings{"a.bin", "b.txt", "c.vx", "sub"}));
    // Nothing was moved into "sub".
    EXPECT_TRUE(test::namesIn(home.work() / "sub").empty());
}

TEST_F(PcRename, AnEntryGoneSinceTheListingShowsTheSystemsReason) {
    // Removed after SetUp's listing, so the rename meets ENOENT, and the stale record stays
    // listed.
    fs::remove(home / "c.vx");
    EXPECT_FALSE(RenamePcEntry({folder, "c.vx", "d.vx"}, listing, prompt).renamed);
    EXPECT_EQ(prompt.messages, Strings{messages::RenameFailed("c.vx", "d.vx", SystemReason(ENOENT))});
    EXPECT_EQ(listedNames(), (Strings{"..", "a.bin", "b.txt", "c.vx", "sub"}));
}

using PcCreateFolder = PcPane;

TEST_F(PcCreateFolder, MakesOneFolderInTheListedFolder) {
    EXPECT_TRUE(CreatePcFolder(folder, "新規", prompt));
    EXPECT_TRUE(fs::is_directory(home.work() / "新規"));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(PcCreateFolder, EmptyDoesNothingOtherFailuresTellWhy) {
    // An empty name returns false without a message.
    EXPECT_FALSE(CreatePcFolder(folder, "", prompt));
    EXPECT_TRUE(prompt.messages.empty());
    // The failures come in call order. An existing folder or file gives EEXIST. A slash is refused
    // by the name check. A parent folder that does not exist gives ENOENT, and its message names
    // only "x".
    EXPECT_FALSE(CreatePcFolder(folder, "sub", prompt));
    EXPECT_FALSE(CreatePcFolder(folder, "a.bin", prompt));
    EXPECT_FALSE(CreatePcFolder(folder, "sub/deeper", prompt));
    EXPECT_FALSE(CreatePcFolder(folder + "missing/", "x", prompt));
    EXPECT_EQ(prompt.messages, (Strings{messages::CreateFolderFailed("sub", SystemReason(EEXIST)),
                                        messages::CreateFolderFailed("a.bin", SystemReason(EEXIST)),
                                        messages::CreateFolderFailed("sub/deeper", messages::kPcNameSlash),
                                        messages::CreateFolderFailed("x", SystemReason(ENOENT))}));
    EXPECT_EQ(test::namesIn(home.work()), (Strings{"a.bin", "b.txt", "c.vx", "sub"}));
}

TEST_F(PcCreateFolder, AFolderThatIsNotWritableTellsWhy) {
    // Root ignores write permission, so mkdir would succeed and the EACCES case could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    fs::permissions(home.work() / "sub", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(CreatePcFolder(folder + "sub", "x", prompt));
    // This reason is compared with std::strerror's text for EACCES, not with SystemReason.
    EXPECT_EQ(prompt.messages, Strings{messages::CreateFolderFailed("x", std::strerror(EACCES))});
    // Write permission is given back so the home's folder can be removed afterwards.
    fs::permissions(home.work() / "sub", fs::perms::owner_write, fs::perm_options::add);
}

} // namespace
} // namespace pf
