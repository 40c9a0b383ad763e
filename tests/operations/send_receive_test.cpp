// Sending and receiving through the operations against the cartridge
// simulator, with a scripted host: what the user is shown and asked, what
// the log and the progress display get, and the bytes on both sides.

#include "entry/resource_header.h"
#include "ferrymate/link/command_set.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/operations/area_occupancy.h"
#include "ferrymate/operations/command_frame.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/operations/send_operation.h"
#include "ferrymate/platform/system_reason.h"
#include "tests/operations/operations_rig.h"
#include "tests/support/file_contents.h"
#include "tests/support/virtual_link_clock.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>
#include <functional>

namespace pf {
namespace {

using test::expectFrameUndone;
using test::hurriedWhenSilent;
using test::redLines;
using test::silentBefore;
using test::trailingMarkers;

using namespace messages;
using cartsim::CartEntry;
using cartsim::SimulatorConfig;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Copies raw bytes into a string so they compare directly with file contents read back.
std::string bytesOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A file entry with `size` data bytes, as hdrgen would write it.
std::string entry(const std::string& name, std::size_t size, const std::string& info = "") {
    // info defaults to empty. The replace tests set it so the old and new copies of one name can
    // be told apart.
    return bytesOf(cartsim::test::makeEntry(name, info, size));
}

// A file received over XMODEM arrives in whole 128-byte blocks filled out with 0x1A. For example,
// 300 bytes become 384.
std::string padded(std::string bytes) {
    bytes.resize((bytes.size() + 127) / 128 * 128, '\x1A');
    return bytes;
}

// Every rom0 entry carries the description "on the cart", which the replace tests check to see
// that the old file survived. rom0Blocks shrinks the area for the area-full cases.
cartsim::Cartridge cartWith(const std::vector<std::pair<std::string, std::size_t>>& rom0,
                            std::uint32_t rom0Blocks = cartsim::kDefaultRom0Blocks) {
    cartsim::Cartridge cart(rom0Blocks, cartsim::kDefaultRam0Blocks);
    for (const auto& [name, size] : rom0)
        cart.rom0().store(*CartEntry::fromBytes(cartsim::test::makeEntry(name, "on the cart", size)));
    return cart;
}

// The stored entry's bytes; empty when the area has no such entry.
std::string stored(cartsim::CartArea& area, const std::string& name) {
    const CartEntry* found = area.find(name);
    return found ? bytesOf(found->bytes()) : std::string();
}

// The simulator cancels the XMODEM transfer at the given block. silentAt instead stops answering
// at that block.
SimulatorConfig cancelAt(unsigned block) {
    SimulatorConfig config;
    config.faults.xmodem.cancelAt = block;
    return config;
}

SimulatorConfig silentAt(unsigned block) {
    SimulatorConfig config;
    config.faults.xmodem.silentAt = block;
    return config;
}

// The rig supplies the PC folder, the connection, the scripted host and the hdrgen setup. Only the
// selection and the target area vary.
SendResult send(test::OperationsRig& rig, const Strings& names, const std::string& area = "/rom0") {
    return SendFiles({rig.pcRecords(names), rig.pcFolder(), area}, rig.connection(), rig.host(),
                     rig.builderSetup());
}

ReceiveResult receive(test::OperationsRig& rig, std::vector<FileInfo> records,
                      const std::string& area = "/rom0") {
    return ReceiveFiles({std::move(records), rig.pcFolder(), area}, rig.connection(), rig.host());
}

// The names are turned into records the way the cartridge lists them, so sizes match the stored
// entries.
ReceiveResult receive(test::OperationsRig& rig, const Strings& names, const std::string& area = "/rom0") {
    return receive(rig, rig.cartRecords(area, names), area);
}

// --- Preconditions ------------------------------------------------------------

TEST(OperationPreconditions, NeedASelectionThenAConnection) {
    // Each case must be refused with its message before any traffic. Both "nothing selected" cases
    // also use a disconnected connection yet expect kSelectFile, so the selection is checked
    // first.
    Connection disconnected;
    FileInfo file;
    file.name = "x";
    const test::PreconditionCase cases[] = {
        {"send, nothing selected",
         [&](test::ScriptedHost& host) {
             SendFiles({{}, "/tmp", "/rom0"}, disconnected, host);
         },
         kSelectFile},
        {"send, not connected",
         [&](test::ScriptedHost& host) {
             SendFiles({{file}, "/tmp", "/rom0"}, disconnected, host);
         },
         kNotConnected},
        {"receive, nothing selected",
         [&](test::ScriptedHost& host) {
             ReceiveFiles({{}, "/tmp", "/rom0"}, disconnected, host);
         },
         kSelectFile},
        {"receive, not connected",
         [&](test::ScriptedHost& host) {
             ReceiveFiles({{file}, "/tmp", "/rom0"}, disconnected, host);
         },
         kNotConnected},
    };
    test::expectRefusedUntouched(cases);
}

// The frame disables the window and marks the activity running while it lives. It undoes both when
// its scope ends, whether run returned, threw or reported a failure.
TEST(CommandFrame, MarksTheCommandRunningAndEnablesTheWindowAgainOnEveryWayOut) {
    test::OperationsRig rig;
    CommandActivity activity([] {}, [] {});
    rig.host().activity = &activity;
    // With only the timeout row, run turns a CommXModemTimeout into its message and returns false,
    // while the XUserBreak is rethrown to the caller.
    const FailureRow onlyTimeouts[] = {{FailureKind::CommTimeout, kTimeout, {}}};
    {
        CommandFrame frame(rig.host(), rig.connection(), onlyTimeouts);
        ASSERT_TRUE(frame.ready());
        EXPECT_FALSE(rig.host().windowEnabled);
        EXPECT_TRUE(activity.Running());
        EXPECT_THROW(frame.run([] { throw XUserBreak(); }), XUserBreak);
        EXPECT_FALSE(frame.run([] { throw CommXModemTimeout(); }));
    }
    // Checked after the block closes, so the destructor's cleanup is what is tested.
    expectFrameUndone(rig.host());
    EXPECT_FALSE(activity.Running());
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kTimeout)});
}

// --- Sending ------------------------------------------------------------------

TEST(Send, EntriesGoAsTheyAreAndPlainFilesAreWrappedByHdrgen) {
    test::OperationsRig rig;
    const std::string game = entry("game", 1000);
    const std::string song(1000, 's');
    test::writeFile(rig.pcPath("game.vx"), game);
    test::writeFile(rig.pcPath("song.bin"), song);
    test::writeFile(rig.pcPath("empty.bin"), "");
    fs::create_directory(rig.pcPath("sub"));
    fs::create_directory(rig.pcPath("sub2"));

    // Folders are placed among the files to show they are skipped wherever they appear in the
    // selection.
    const SendResult result = send(rig, {"sub", "game.vx", "sub2", "empty.bin", "song.bin"});

    // Folders are skipped with one message for all of them. hdrgen builds no
    // entry without data: an empty file is refused before anything is asked
    // or sent, and the run goes on.
    EXPECT_EQ(result.sent, 2);
    EXPECT_FALSE(result.failed);
    const auto& host = rig.host();
    EXPECT_EQ(host.scriptedPrompt.messages,
              (Strings{std::string(kNoFolderSend), messages::EmptyFileNotSent("empty.bin")}));
    // Only song.bin gets a dialog. game.vx is already an entry and goes out unchanged.
    ASSERT_EQ(host.dialogs.size(), 1u) << "no dialog for the entry or the empty file";
    EXPECT_EQ(host.dialogs[0].sizeText, "1,152 (9 blocks)");
    EXPECT_EQ(host.dialogs[0].useText, "1,000");
    EXPECT_EQ(host.progress.labels, (Strings{"game.vx", "song.bin"}));
    EXPECT_EQ(host.progress.maxima, (std::vector<int>{9, 8}));
    // One progress window serves the whole run even though two files are sent.
    EXPECT_EQ(host.progress.shows, 1);
    // A send changes only the cartridge side, so only the remote pane is read again.
    EXPECT_EQ(host.refreshes, std::vector<Pane>{Pane::Remote});
    expectFrameUndone(host);
    EXPECT_EQ(redLines(host), (Strings{"put /rom0", "put /rom0"}));
    const std::string work = rig.builderSetup().workFolder.string();
    // The first send goes straight out; then hdrgen's config and output appear before the second
    // send.
    EXPECT_EQ(host.markers(),
              (Strings{"(XMODEM SEND)", work + "/config.cf", work + "/tmp.vx", "(XMODEM SEND)"}));
    // The config file is left in the work folder after the run, which is what lets its text be
    // checked here.
    EXPECT_EQ(test::readFile(work + "/config.cf"),
              "name : song.bin\r\ninfo : song.bin\r\nmode : 6\r\nsource : " + rig.pcPath("song.bin") +
                  "\r\noutput : " + work + "/tmp.vx\r\nresource : \r\nappid : \r\n");

    auto& cart = rig.stoppedCart();
    EXPECT_EQ(stored(cart.rom0(), "game"), game);
    const std::string wrapped = stored(cart.rom0(), "song.bin");
    // The wrapped file is a 128-byte header followed by the data, with no padding stored.
    ASSERT_EQ(wrapped.size(), 128u + song.size());
    EXPECT_EQ(wrapped.substr(128), song);
    EXPECT_EQ(cart.rom0().find("song.bin")->record().mode, 6);
    EXPECT_EQ(cart.rom0().find("empty.bin"), nullptr);
}

TEST(Send, AResourceIsPrefilledWithItsNameAndPackedWithoutSource) {
    test::OperationsRig rig;
    std::string resource(40, 'r');
    const auto header = encodeResourceHeader(makeResourceHeader({'S', 'E'}, resource.size(), 3));
    resource.replace(0, header.size(), std::string(header.begin(), header.end()));
    test::writeFile(rig.pcPath("tune.vr"), resource);
    EntryBuilderSetup setup = rig.builderSetup();
    // A relative hdrgen path must still be found even though hdrgen runs in the PC folder.
    setup.hdrgen = fs::relative(setup.hdrgen); // found although hdrgen runs in the PC folder

    EXPECT_EQ(
        SendFiles({rig.pcRecords({"tune.vr"}), rig.pcFolder(), "/rom0"}, rig.connection(), rig.host(), setup)
            .sent,
        1);

    ASSERT_EQ(rig.host().dialogs.size(), 1u);
    EXPECT_EQ(rig.host().dialogs[0].name, "tune.vr");
    EXPECT_EQ(rig.host().dialogs[0].resource, "tune.vr");
    const std::string config = test::readFile(rig.builderSetup().workFolder.string() + "/config.cf");
    EXPECT_NE(config.find("\r\nsource : \r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("\r\nresource : tune.vr\r\n"), std::string::npos) << config;
    const std::string wrapped = stored(rig.stoppedCart().rom0(), "tune.vr");
    // Greater-or-equal, because the entry may hold more than the resource; the resource bytes must
    // start right after the header.
    ASSERT_GE(wrapped.size(), 128u + resource.size());
    EXPECT_EQ(wrapped.substr(128, resource.size()), resource);
}

TEST(Send, ADialogCancelSkipsOnlyThatFile) {
    test::OperationsRig rig;
    test::writeFile(rig.pcPath("a.bin"), "aaa");
    test::writeFile(rig.pcPath("b.bin"), "bbb");
    // Returning false cancels. Both files are 3 bytes, so only the info tells a.bin apart. The
    // rename takes effect only for b.bin, which is the file actually sent.
    rig.host().sendDialog = [](SendInfo& fields) {
        fields.name = "renamed";
        return fields.useText != "3" || fields.info != "a.bin";
    };
    EXPECT_EQ(send(rig, {"a.bin", "b.bin"}).sent, 1);
    auto& cart = rig.stoppedCart();
    EXPECT_TRUE(stored(cart.rom0(), "a.bin").empty());
    EXPECT_EQ(stored(cart.rom0(), "renamed").substr(128, 3), "bbb");
}

// Without a listing, the cartridge's "450 NOT AVAILABLE" tells of the taken
// name: the user is asked, and only a Yes replaces the file.
TEST(Send, AnEntryOfATakenNameIsReplacedOnlyAfterYes) {
    // The first run answers No and the second Yes.
    test::OperationsRig rig({}, cartWith({{"game", 3000}}));
    const std::string newer = entry("game", 500, "newer");
    test::writeFile(rig.pcPath("game.vx"), newer);
    auto& host = rig.host();
    host.scriptedPrompt.answers = {false, true};

    // The put is still made (one red line) and the cartridge refuses it. After the No, nothing is
    // replaced, yet the pane is read again.
    EXPECT_EQ(send(rig, {"game.vx"}).sent, 0);
    // The question names the file on both sides.
    EXPECT_EQ(host.scriptedPrompt.questions,
              Strings{std::string(kOverwrite) + "\r\n\r\nカートリッジ：/rom0/game\r\nPC：" +
                      rig.pcPath("game.vx")});
    EXPECT_EQ(redLines(host), Strings{"put /rom0"});
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
    EXPECT_EQ(host.refreshes.size(), 1u);

    // Clearing the log limits redLines to the second run. There the first put is refused again,
    // and after the Yes the file goes under "~game", then the old one is deleted and the new one
    // renamed.
    host.log.clear();
    EXPECT_EQ(send(rig, {"game.vx"}).sent, 1);
    EXPECT_EQ(redLines(host), (Strings{"put /rom0", "put /rom0", "delete \"/rom0/game\"",
                                       "rename \"/rom0/~game\" \"game\""}));
    EXPECT_TRUE(host.scriptedPrompt.messages.empty());
    auto& cart = rig.stoppedCart();
    EXPECT_EQ(stored(cart.rom0(), "game"), newer);
    // One entry left means the temporary name is gone.
    EXPECT_EQ(cart.rom0().entries().size(), 1u);
}

// --- Replacing a cartridge file -------------------------------------------------

// The area's listing as a run of sends knows it.
AreaOccupancy listedArea(test::OperationsRig& rig, const std::string& area = "/rom0") {
    // Reads the listing through the rig's port, then clears the log so the listing's own commands
    // do not show in redLines.
    RemoteFileListVector listing;
    listing.SetPort(&rig.connection().port());
    listing.Read(area);
    rig.host().log.clear();
    return AreaOccupancy(listing);
}

SendResult sendKnowing(test::OperationsRig& rig, const Strings& names, AreaOccupancy& occupancy,
                       const std::string& area = "/rom0") {
    return SendFiles({rig.pcRecords(names), rig.pcFolder(), area, &occupancy}, rig.connection(), rig.host(),
                     rig.builderSetup());
}

// A name the listing shows is asked about before anything is sent; a Yes
// sends the new file under a temporary name, then deletes the old one and
// renames the new one, so the cartridge is never without the file.
TEST(Replace, ATakenNameIsAskedAboutFirstAndReplacedWithoutAGap) {
    test::OperationsRig rig({}, cartWith({{"game", 3000}}));
    const std::string newer = entry("game", 500, "newer");
    test::writeFile(rig.pcPath("game.vx"), newer);
    auto& host = rig.host();
    host.scriptedPrompt.answers = {false, true};
    AreaOccupancy occupancy = listedArea(rig);

    // Knowing the name is taken, the No sends nothing at all, unlike the run without a listing,
    // where the put is tried first.
    EXPECT_EQ(sendKnowing(rig, {"game.vx"}, occupancy).sent, 0);
    EXPECT_EQ(host.scriptedPrompt.questions, Strings{OverwriteQuestion("/rom0/game", rig.pcPath("game.vx"))});
    EXPECT_TRUE(redLines(host).empty()) << "nothing sent for a No";

    host.log.clear();
    EXPECT_EQ(sendKnowing(rig, {"game.vx"}, occupancy).sent, 1);
    EXPECT_EQ(redLines(host),
              (Strings{"put /rom0", "delete \"/rom0/game\"", "rename \"/rom0/~game\" \"game\""}));
    EXPECT_TRUE(host.scriptedPrompt.messages.empty())
        << ::testing::PrintToString(host.scriptedPrompt.messages);
    auto& cart = rig.stoppedCart();
    EXPECT_EQ(stored(cart.rom0(), "game"), newer);
    EXPECT_EQ(cart.rom0().entries().size(), 1u);
}

// A send that fails keeps the old file; a step after it that fails leaves
// the new file under its temporary name, and the user is told that name.
TEST(Replace, AFailureLosesNeitherFile) {
    struct Case {
        const char* what;
        SimulatorConfig config;
        std::vector<std::string> names; // what the cartridge holds afterwards
        std::string oldInfo;            // the description of "game" afterwards ("" when gone)
        std::string note;               // the message before the failure's own
    };
    // When the send is cancelled, the old file keeps its description. When the delete gets no
    // answer, it has already removed "game", so only "~game" is left, and the note names it.
    const Case cases[] = {
        {"send cancelled", cancelAt(2), {"game"}, "on the cart", ""},
        {"delete unanswered",
         silentBefore("delete"),
         {"~game"},
         "",
         LeftUnderTemporaryName("game", "/rom0/~game")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::OperationsRig rig(c.config, cartWith({{"game", 3000}}));
        // Hurried only five times: the send before the silence keeps its
        // margin on a loaded machine.
        test::VirtualLinkClock clock(5);
        test::writeFile(rig.pcPath("game.vx"), entry("game", 1000, "newer"));
        // One Yes, answering the overwrite question.
        rig.host().scriptedPrompt.answers = {true};
        AreaOccupancy occupancy = listedArea(rig);
        const SendResult result = sendKnowing(rig, {"game.vx"}, occupancy);
        EXPECT_TRUE(result.failed);
        const auto& messages = rig.host().scriptedPrompt.messages;
        ASSERT_FALSE(messages.empty());
        // When exactly two messages are shown, the first is the note. Otherwise "" is compared, so
        // rows with no note expect a single message.
        EXPECT_EQ(messages.size() == 2 ? messages.front() : "", c.note);
        auto& cart = rig.stoppedCart();
        Strings names;
        for (const CartEntry& stored : cart.rom0().entries())
            names.push_back(stored.name());
        EXPECT_EQ(names, c.names);
        const CartEntry* old = cart.rom0().find("game");
        EXPECT_EQ(old ? old->info() : "", c.oldInfo);
    }
}

// No room for both files: the user is asked whether to delete the old one
// first (the cartridge's own order); No sends nothing. (The work area frees
// a deleted file's blocks at once.)
TEST(Replace, WithoutRoomForBothTheOldFileGoesFirstOnlyAfterYes) {
    // ram0 has 20 blocks and the old file takes 9, so 11 are free. The new 12-block file cannot
    // sit beside it.
    cartsim::Cartridge cart(cartsim::kDefaultRom0Blocks, 20);
    cart.ram0().store(
        *CartEntry::fromBytes(cartsim::test::makeEntry("game", "on the cart", 1000))); // 9 blocks
    test::OperationsRig rig({}, std::move(cart));
    const std::string newer = entry("game", 1400, "newer"); // 12 blocks
    test::writeFile(rig.pcPath("game.vx"), newer);
    auto& host = rig.host();
    // First run: Yes to the overwrite, No to deleting first. Second run: Yes to both.
    host.scriptedPrompt.answers = {true, false, true, true};
    AreaOccupancy occupancy = listedArea(rig, "/ram0");

    EXPECT_EQ(sendKnowing(rig, {"game.vx"}, occupancy, "/ram0").sent, 0);
    EXPECT_EQ(host.scriptedPrompt.questions, (Strings{OverwriteQuestion("/ram0/game", rig.pcPath("game.vx")),
                                                      ReplaceInPlaceQuestion("/ram0/game", 1536, 1408)}));
    EXPECT_TRUE(redLines(host).empty());

    host.log.clear();
    EXPECT_EQ(sendKnowing(rig, {"game.vx"}, occupancy, "/ram0").sent, 1);
    // The old file is deleted before the put, with no temporary name in between.
    EXPECT_EQ(redLines(host), (Strings{"delete \"/ram0/game\"", "put /ram0"}));
    EXPECT_EQ(stored(rig.stoppedCart().ram0(), "game"), newer);
}

// A file name that would break hdrgen's config is refused before anything
// is built or sent, in one message.
TEST(Send, ANameHoldingALineBreakIsRefusedBeforeSending) {
    test::OperationsRig rig;
    // The line break would split a line of hdrgen's config.
    test::writeFile(rig.pcPath("two\nlines.bin"), "data");
    const SendResult result = send(rig, {"two\nlines.bin"});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kControlInFileName)});
    EXPECT_TRUE(rig.host().dialogs.empty());
    EXPECT_TRUE(redLines(rig.host()).empty());
}

TEST(Send, MissingHdrgenEndsTheRunAndTheAreaIsReadAgain) {
    test::OperationsRig rig;
    test::writeFile(rig.pcPath("a.bin"), "aaa");
    test::writeFile(rig.pcPath("b.bin"), "bbb");
    EntryBuilderSetup setup = rig.builderSetup();
    // The hdrgen path points at nothing, so the first build fails.
    setup.hdrgen = setup.workFolder / "no-hdrgen-here";
    const SendResult result = SendFiles({rig.pcRecords({"a.bin", "b.bin"}), rig.pcFolder(), "/rom0"},
                                        rig.connection(), rig.host(), setup);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{"hdrgenコマンドが実行できませんでした。"});
    // Only the abort marker appears; no XMODEM marker, because nothing was sent.
    EXPECT_EQ(rig.host().markers(), Strings{"(ABORTED)"});
    EXPECT_EQ(rig.host().dialogs.size(), 1u) << "the second file is not tried";
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
    expectFrameUndone(rig.host());
}

// The message is the one text the prompt must show, where "PCFOLDER" stands for the rig's folder.
// prepare writes the PC file and sets host behaviour before the send.
struct FailureCase {
    const char* what;
    std::string message;
    Strings markers; // added by the operation after the channel's lines
    SimulatorConfig config;
    std::function<void(test::OperationsRig&)> prepare;
};

TEST(Send, EveryRowOfTheFailureTable) {
    // The filler takes 10 of 20 blocks. A 1500-byte entry needs (1628 + 127) / 128 = 13 blocks and
    // is refused, while the 300- and 1000-byte entries (4 and 9 blocks) fit and fail for other
    // reasons.
    const FailureCase cases[] = {
        {"area full",
         std::string(kAreaFull),
         {},
         {},
         [](test::OperationsRig& rig) { test::writeFile(rig.pcPath("big.vx"), entry("big", 1500)); }},
        {"timeout",
         std::string(kTimeout),
         {},
         silentBefore("put"),
         [](test::OperationsRig& rig) { test::writeFile(rig.pcPath("big.vx"), entry("big", 300)); }},
        {"user cancel",
         std::string(kUserBreak),
         {},
         {},
         [](test::OperationsRig& rig) {
             test::writeFile(rig.pcPath("big.vx"), entry("big", 1000));
             rig.host().progress.cancelAtBlock = 2;
         }},
        {"cartridge cancel",
         std::string(kCanReceived),
         {},
         cancelAt(2),
         [](test::OperationsRig& rig) { test::writeFile(rig.pcPath("big.vx"), entry("big", 1000)); }},
        {"hdrgen built nothing",
         std::string(kXModemError) +
             "\r\n\r\nhdrgen が「PCFOLDER/big.vx」からファイルエントリを作れませんでした。",
         {},
         {},
         [](test::OperationsRig& rig) {
             // A resource packed from a file that is not there: no data.
             test::writeFile(rig.pcPath("big.vx"), "VR resource");
             rig.host().sendDialog = [](SendInfo& fields) {
                 fields.resource = "missing.vr";
                 return true;
             };
         }},
        {"error reply",
         "451 LOCAL ERR",
         {"(ABORTED)"},
         {},
         [](test::OperationsRig& rig) {
             // Only the first 600 of the entry's 1128 bytes are written, and the cartridge answers
             // "451 LOCAL ERR".
             test::writeFile(rig.pcPath("big.vx"), entry("big", 1000).substr(0, 600));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::OperationsRig rig(c.config, cartWith({{"filler", 1152}}, 20)); // 10 of 20 blocks free
        const auto clock = hurriedWhenSilent(c.config);
        c.prepare(rig);
        const SendResult result = send(rig, {"big.vx"});
        EXPECT_TRUE(result.failed);
        std::string message = c.message;
        // 8 is the length of "PCFOLDER".
        if (const auto at = message.find("PCFOLDER"); at != std::string::npos)
            message.replace(at, 8, rig.pcFolder());
        EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{message});
        EXPECT_EQ(trailingMarkers(rig.host()), c.markers);
        EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
        expectFrameUndone(rig.host());
    }
}

// After the cancel at block 5, the last update shows 5 blocks and there were 5 updates: one per
// block and none after the cancel. No partial entry is stored.
TEST(Send, CancelStopsAtTheBlockItWasPressedAt) {
    test::OperationsRig rig;
    test::writeFile(rig.pcPath("big.vx"), entry("big", 3000));
    rig.host().progress.cancelAtBlock = 5;
    EXPECT_TRUE(send(rig, {"big.vx"}).failed);
    ASSERT_TRUE(rig.host().progress.last);
    EXPECT_EQ(rig.host().progress.last->blocks, 5);
    EXPECT_EQ(rig.host().progress.updates, 5);
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kUserBreak)});
    EXPECT_EQ(rig.stoppedCart().rom0().find("big"), nullptr);
}

// --- Receiving ----------------------------------------------------------------

TEST(Receive, CopiesEntriesByteForByteAndReadsThePcFolderAgain) {
    // Block counts include the header: 3000 + 128 gives 25 blocks, 10 + 128 gives 2, and 0 + 128
    // gives 1, matching the maxima below.
    test::OperationsRig rig({}, cartWith({{"game", 3000}, {"tool", 10}, {"none", 0}}));
    const ReceiveResult result = receive(rig, {"game", "tool", "none"});
    EXPECT_EQ(result.received, 3);
    EXPECT_FALSE(result.failed);
    const auto& host = rig.host();
    EXPECT_EQ(host.progress.labels, (Strings{"/rom0/game", "/rom0/tool", "/rom0/none"}));
    EXPECT_EQ(host.progress.maxima, (std::vector<int>{25, 2, 1}));
    EXPECT_EQ(host.progress.last->blocks, 1);
    // A receive changes only the PC side, so only the local pane is read again.
    EXPECT_EQ(host.refreshes, std::vector<Pane>{Pane::Local});
    expectFrameUndone(host);
    EXPECT_EQ(redLines(host), (Strings{"get \"/rom0/game\"", "get \"/rom0/tool\"", "get \"/rom0/none\""}));
    auto& cart = rig.stoppedCart();
    for (const char* name : {"game", "tool", "none"})
        EXPECT_EQ(test::readFile(rig.pcPath(std::string(name) + ".vx")), padded(stored(cart.rom0(), name)))
            << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.pcFolder()), {}), 3) << "no temporary file is left";
}

TEST(Receive, AFolderOfTheSameNameSkipsOnlyThatFile) {
    test::OperationsRig rig({}, cartWith({{"a", 10}, {"b", 10}, {"c", 10}}));
    // A folder named b.vx blocks only "b". One message is shown, and a and c still arrive.
    fs::create_directory(rig.pcPath("b.vx"));
    EXPECT_EQ(receive(rig, {"a", "b", "c"}).received, 2);
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kSameNameFolder)});
    EXPECT_TRUE(fs::is_regular_file(rig.pcPath("a.vx")));
    EXPECT_TRUE(fs::is_directory(rig.pcPath("b.vx")));
    EXPECT_TRUE(fs::is_regular_file(rig.pcPath("c.vx")));
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Local});
}

TEST(Receive, AnExistingFileIsReplacedOnlyAfterYes) {
    test::OperationsRig rig({}, cartWith({{"game", 300}}));
    test::writeFile(rig.pcPath("game.vx"), "old");
    auto& host = rig.host();
    // The first run answers No, leaving the old file untouched, and the second answers Yes.
    host.scriptedPrompt.answers = {false, true};
    EXPECT_EQ(receive(rig, {"game"}).received, 0);
    EXPECT_EQ(test::readFile(rig.pcPath("game.vx")), "old");
    EXPECT_TRUE(redLines(host).empty());
    EXPECT_EQ(receive(rig, {"game"}).received, 1);
    const std::string question =
        std::string(kOverwrite) + "\r\n\r\nカートリッジ：/rom0/game\r\nPC：" + rig.pcPath("game.vx");
    EXPECT_EQ(host.scriptedPrompt.questions, (Strings{question, question}));
    // 300 data bytes + 128 header = 428 bytes, padded to 512.
    EXPECT_EQ(test::readFile(rig.pcPath("game.vx")).size(), 512u);
}

TEST(Receive, AFailedReceiveLeavesTheOldFileAndKeepsThePartialBlocks) {
    test::OperationsRig rig(cancelAt(4), cartWith({{"game", 3000}}));
    test::writeFile(rig.pcPath("game.vx"), "the good old copy");
    // Gives the answer for questions beyond the scripted list, here the overwrite question.
    rig.host().scriptedPrompt.otherwise = true;
    const ReceiveResult result = receive(rig, {"game"});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{std::string(kCanReceived)});
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Local}) << "the partial file shows";
    expectFrameUndone(rig.host());
    EXPECT_EQ(test::readFile(rig.pcPath("game.vx")), "the good old copy");
    const std::string whole = stored(rig.stoppedCart().rom0(), "game");
    // Cancelled at block 4, blocks 1 to 3 (384 bytes) stay in the .partial file beside the
    // untouched old copy.
    EXPECT_EQ(test::readFile(rig.pcPath("game.vx.partial")), whole.substr(0, 3 * 128));
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.pcFolder()), {}), 2);
}

TEST(Receive, ANameThatCannotBeAPcFileNameNeverReachesTheFileSystem) {
    cartsim::Cartridge cart = cartWith({{"tool", 10}});
    // "sub/x" and the appended "", "." and ".." are refused with one message each; only tool is
    // fetched.
    cart.rom0().store(*CartEntry::fromBytes(cartsim::test::makeEntry("sub/x", "", 10)));
    test::OperationsRig rig({}, std::move(cart));
    std::vector<FileInfo> records = rig.cartRecords("/rom0", {"sub/x", "tool"});
    for (const char* name : {"", ".", ".."}) {
        FileInfo odd;
        odd.name = name;
        records.push_back(odd);
    }
    EXPECT_EQ(receive(rig, records).received, 1);
    const auto& messages = rig.host().scriptedPrompt.messages;
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0],
              "カートリッジのファイル名「sub/x」はPCのファイル名にできないため、受信できません。");
    EXPECT_EQ(redLines(rig.host()), Strings{"get \"/rom0/tool\""});
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.pcFolder()), {}), 1);
    EXPECT_FALSE(fs::exists(rig.pcPath("sub")));
}

TEST(Receive, PcNamesAreTheCartridgeNameDecodedPlusVx) {
    // ".vx" is added even when the name already ends in it, and Shift-JIS is decoded to UTF-8.
    // Names that would leave the folder, or that hold a NUL, give nullopt.
    EXPECT_EQ(PcNameForCartridgeFile("abc"), "abc.vx");
    EXPECT_EQ(PcNameForCartridgeFile("abc.vx"), "abc.vx.vx");
    EXPECT_EQ(PcNameForCartridgeFile("\x82\xA0"), "あ.vx");
    for (const std::string& name : Strings{"", ".", "..", "a/b", std::string("a\0b", 3)})
        EXPECT_EQ(PcNameForCartridgeFile(name), std::nullopt) << name;
    // A folder that already ends in '/' does not get a second one.
    EXPECT_EQ(PcPathIn("/home/u/", "x"), "/home/u/x");
    EXPECT_EQ(PcPathIn("/", "x"), "/x");
}

// A complete entry whose final line never comes is in place: the data was
// checked whole. The user is warned that the cartridge did not confirm it.
TEST(Receive, AWholeEntryWhoseFinalLineNeverComesCountsAsReceived) {
    const SimulatorConfig config = silentBefore("get");
    test::OperationsRig rig(config, cartWith({{"game", 3000}}));
    const auto clock = hurriedWhenSilent(config);
    const ReceiveResult result = receive(rig, Strings{"game"});
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.received, 1);
    EXPECT_EQ(
        rig.host().scriptedPrompt.messages,
        Strings{
            "「game.vx」は全て受信して確かめましたが、Pocketforgeから転送を終えた応答がありませんでした。"});
    EXPECT_EQ(test::readFile(rig.pcPath("game.vx")), padded(entry("game", 3000, "on the cart")));
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Local});
}

TEST(Receive, EveryRowOfTheFailureTable) {
    SimulatorConfig fourBadCopies;
    fourBadCopies.faults.xmodem.corrupt = cartsim::BlockFault{1, 4};
    const auto nothing = [](test::OperationsRig&) {};
    const FailureCase cases[] = {
        {"error reply", "450 NOT AVAILABLE", {}, {}, nothing}, // "game" was deleted since the listing
        {"timeout", std::string(kTimeout), {}, silentAt(2), nothing},
        {"cartridge cancel", std::string(kCanReceived), {}, cancelAt(2), nothing},
        {"user cancel",
         std::string(kUserBreak),
         {"(CANCELED)", "(ABORTED)"},
         {},
         [](test::OperationsRig& rig) { rig.host().progress.cancelAtBlock = 2; }},
        {"four bad copies",
         std::string(kXModemError) +
             "\r\n\r\nPocketforgeからのブロックが4回続けて壊れていたため、受信を中止しました。",
         {"(ABORTED)"},
         fourBadCopies,
         nothing},
        {"PC folder gone",
         std::string(kXModemError) + "\r\n\r\n「" + "PCFOLDER" + "」にファイルを作れません (" +
             SystemReason(ENOENT) + ")",
         {"(ABORTED)"},
         {},
         [](test::OperationsRig& rig) { fs::remove_all(rig.pcFolder()); }},
        {"abort",
         "通信がキャンセルされました",
         {"(ABORTED)"},
         {},
         [](test::OperationsRig& rig) { SetMessagePump([&rig] { rig.connection().requestAbort(); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::OperationsRig rig(c.config, cartWith({{"game", 3000}, {"tool", 10}}));
        const auto clock = hurriedWhenSilent(c.config);
        const std::vector<FileInfo> records = rig.cartRecords("/rom0", {"game", "tool"});
        // Deleting "game" after the records were taken makes the cartridge answer its get with
        // 450.
        if (c.message == "450 NOT AVAILABLE")
            CmdDelete(rig.connection().port(), "/rom0/game");
        c.prepare(rig);
        const ReceiveResult result = receive(rig, records);
        // Clears the abort hook so it cannot fire in later rows.
        SetMessagePump({});
        EXPECT_TRUE(result.failed);
        // The first file's failure ends the run, so tool is never asked for.
        EXPECT_EQ(result.received, 0) << "the second file is not tried";
        std::string message = c.message;
        if (const auto at = message.find("PCFOLDER"); at != std::string::npos)
            message.replace(at, 8, rig.pcFolder());
        EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{message});
        EXPECT_EQ(trailingMarkers(rig.host()), c.markers);
        EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Local});
        expectFrameUndone(rig.host());
        // A failed receive leaves no game.vx in the PC folder.
        EXPECT_FALSE(fs::exists(rig.pcPath("game.vx")));
    }
}

} // namespace
} // namespace pf
