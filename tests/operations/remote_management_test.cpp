// Deleting, renaming and re-describing cartridge files through the
// operations against the cartridge simulator: the lines on the wire, what
// the user is shown, the listing and the cartridge afterwards.

#include "ferrymate/link/exceptions.h"
#include "ferrymate/operations/delete_operation.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/rename_operation.h"
#include "ferrymate/operations/setinfo_operation.h"
#include "tests/operations/operations_rig.h"
#include "tests/support/scripted_cartridge_dialogs.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

using namespace messages;
using cartsim::CartEntry;
using cartsim::SimulatorConfig;
using test::expectFrameUndone;
using test::hurriedWhenSilent;
using test::redLines;
using test::silentBefore;
using Strings = std::vector<std::string>;

// The sample cartridge with "a", "b" and "c" in the work area.
cartsim::Cartridge cartWithWorkFiles() {
    cartsim::Cartridge cart = cartsim::test::sampleCart();
    for (const char* name : {"a", "b", "c"})
        cart.ram0().store(*CartEntry::fromBytes(cartsim::test::makeEntry(name, "work", 100)));
    return cart;
}

Strings namesIn(const cartsim::CartArea& area) {
    Strings names;
    for (const CartEntry& entry : area.entries())
        names.push_back(entry.name());
    return names;
}

// Builds a record with only a name and a description, for selections that are not taken from the
// rig's listing.
FileInfo record(const std::string& name, const std::string& description = {}) {
    FileInfo file;
    file.name = name;
    file.description = description;
    return file;
}

// --- Delete -------------------------------------------------------------------

TEST(Delete, OneLinePerSelectedFileTopToBottomThenOneRefresh) {
    test::OperationsRig rig({}, cartWithWorkFiles());
    const DeleteResult result =
        DeleteRemoteFiles({rig.cartRecords("/ram0", {"a", "b", "c"}), "/ram0"}, rig.connection(), rig.host());
    EXPECT_EQ(result.deleted, 3);
    EXPECT_FALSE(result.failed);
    // One line per file, in selection order, each with the full quoted path.
    EXPECT_EQ(redLines(rig.host()),
              (Strings{"delete \"/ram0/a\"", "delete \"/ram0/b\"", "delete \"/ram0/c\""}));
    // A single refresh of the remote pane follows the whole run.
    EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
    EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
    expectFrameUndone(rig.host());
    // The stopped cartridge shows what was really deleted.
    EXPECT_TRUE(namesIn(rig.stoppedCart().ram0()).empty());
}

// When one of three is refused, "a" is already gone, and "b" was not selected. On a time-out the
// cartridge still acted, so "a" is gone though the run fails. A bad name is found before anything
// is sent, so even "a" stays.
TEST(Delete, TheFirstFailureEndsTheRunWithoutARefresh) {
    const struct {
        const char* what;
        std::vector<FileInfo> records;
        SimulatorConfig config;
        Strings sent;
        std::string message;
        Strings left; // the work area afterwards
    } cases[] = {
        {"the second of three refused",
         {record("a"), record("gone"), record("c")},
         {},
         {"delete \"/ram0/a\"", "delete \"/ram0/gone\""},
         "450 NOT AVAILABLE",
         {"b", "c"}},
        {"a time-out",
         {record("a"), record("b")},
         silentBefore("delete"),
         {"delete \"/ram0/a\""},
         std::string(kTimeout),
         {"b", "c"}},
        {"a name that would break the line: nothing is sent",
         {record("a"), record("b\"c"), record("c")},
         {},
         {},
         "名前や説明に二重引用符（\"）は使えません。",
         {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::OperationsRig rig(c.config, cartWithWorkFiles());
        const auto clock = hurriedWhenSilent(c.config);
        const DeleteResult result = DeleteRemoteFiles({c.records, "/ram0"}, rig.connection(), rig.host());
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(redLines(rig.host()), c.sent);
        // Exactly one message is shown: the reply's text, the time-out or the name's reason.
        EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{c.message});
        EXPECT_TRUE(test::trailingMarkers(rig.host()).empty());
        // A failed run refreshes nothing.
        EXPECT_TRUE(rig.host().refreshes.empty());
        expectFrameUndone(rig.host());
        EXPECT_EQ(namesIn(rig.stoppedCart().ram0()), c.left);
    }
}

// --- Rename -------------------------------------------------------------------

TEST(Rename, OneLineWithTheOldPathAndTheNewNameAloneAndTheRecordRenamed) {
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    std::vector<FileInfo> listing = rig.cartRecords("/rom0", {"game", "tool"});
    // The new name, given in UTF-8, goes out in Shift-JIS after the full old path, as a name with
    // no folder.
    const RenameResult result =
        RenameRemoteFile({"/rom0", "game", "ゲーム"}, listing, rig.connection(), rig.host());
    const std::string newName = "\x83\x51\x81\x5B\x83\x80"; // ゲーム in Shift-JIS
    EXPECT_TRUE(result.renamed);
    EXPECT_EQ(redLines(rig.host()), Strings{"rename \"/rom0/game\" \"" + newName + "\""});
    // The record is renamed in place, in the same position, instead of listing the area again.
    EXPECT_EQ(listing[0].name, newName);
    EXPECT_EQ(listing[1].name, "tool");
    EXPECT_TRUE(rig.host().refreshes.empty()) << "the area is not listed again";
    EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
    expectFrameUndone(rig.host());
    EXPECT_EQ(namesIn(rig.stoppedCart().rom0()), (Strings{newName, "tool"}));
}

// Unlike delete, a failed rename shows no message: the old name stays in the listing and on the
// line already sent.
TEST(Rename, AnyFailureKeepsTheOldNameAndShowsNothing) {
    const struct {
        const char* what;
        std::string newName;
        SimulatorConfig config;
    } cases[] = {
        {"a time-out", "newgame", silentBefore("rename")},
        {"a name the area already holds", "tool", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::OperationsRig rig(c.config, cartsim::test::sampleCart());
        const auto clock = hurriedWhenSilent(c.config);
        std::vector<FileInfo> listing = rig.cartRecords("/rom0", {"game", "tool"});
        const RenameResult result =
            RenameRemoteFile({"/rom0", "game", c.newName}, listing, rig.connection(), rig.host());
        EXPECT_FALSE(result.renamed);
        EXPECT_EQ(redLines(rig.host()), Strings{"rename \"/rom0/game\" \"" + c.newName + "\""});
        EXPECT_EQ(listing[0].name, "game");
        EXPECT_TRUE(rig.host().scriptedPrompt.messages.empty());
        EXPECT_TRUE(test::trailingMarkers(rig.host()).empty());
        expectFrameUndone(rig.host());
    }
}

// A double quote, a control character or a character Shift-JIS cannot hold is refused before
// sending, each with its own reason.
TEST(Rename, ANameThatCannotBeSentIsRefusedWithItsReason) {
    const struct {
        const char* newName;
        const char* message;
    } cases[] = {
        {"a\"b", "名前や説明に二重引用符（\"）は使えません。"},
        {"a\tb", "名前や説明に制御文字（改行、タブ、NULなど）は使えません。"},
        {"x😀", "新しい名前「x😀」にはShift-JISで表せない文字が含まれています。"},
    };
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    std::vector<FileInfo> listing = rig.cartRecords("/rom0", {"game", "tool"});
    for (const auto& c : cases) {
        // Cleared each time, so every case must show exactly one message.
        rig.host().scriptedPrompt.messages.clear();
        const RenameResult result =
            RenameRemoteFile({"/rom0", "game", c.newName}, listing, rig.connection(), rig.host());
        EXPECT_FALSE(result.renamed) << c.newName;
        EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{c.message});
    }
    // None of the three names produced a line.
    EXPECT_TRUE(redLines(rig.host()).empty());
    EXPECT_EQ(listing[0].name, "game");
}

// --- Change description -------------------------------------------------------

TEST(SetInfo, OkSendsOneLineWithTheTextCancelSendsNothingBothRefresh) {
    const std::string description = "\x90\xE0\x96\xBE"; // 説明 in Shift-JIS
    // Both OK and Cancel show the first selected record's description and refresh the pane.
    // Cancel, with no new description scripted, sends nothing and is not a failure.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        test::OperationsRig rig({}, cartsim::test::sampleCart());
        test::ScriptedCartridgeDialogs dialogs;
        if (ok)
            dialogs.newDescription = description;
        const SetInfoResult result = SetRemoteInfo({rig.cartRecords("/rom0", {"tool", "game"}), "/rom0"},
                                                   rig.connection(), rig.host(), dialogs);
        EXPECT_EQ(dialogs.descriptionsShown, Strings{"a tool"}) << "the first selected record";
        EXPECT_EQ(result.sent, ok);
        EXPECT_FALSE(result.failed);
        EXPECT_EQ(redLines(rig.host()),
                  (ok ? Strings{"setinfo \"/rom0/tool\" \"" + description + "\""} : Strings{}));
        EXPECT_EQ(rig.host().refreshes, std::vector<Pane>{Pane::Remote});
        expectFrameUndone(rig.host());
        // Only OK changes the description on the cartridge.
        EXPECT_EQ(rig.stoppedCart().rom0().find("tool")->info(), ok ? description : "a tool");
    }
}

TEST(SetInfo, ADescriptionFromTheListingIsShownWhole) {
    test::OperationsRig rig({}, cartsim::test::sampleCart());
    test::ScriptedCartridgeDialogs dialogs;
    // A 40-character description from the record reaches the dialog whole.
    const std::string longer(40, 'd');
    SetRemoteInfo({{record("tool", longer)}, "/rom0"}, rig.connection(), rig.host(), dialogs);
    EXPECT_EQ(dialogs.descriptionsShown, Strings{longer});
}

// An error reply, a time-out and text with a quote all count as failed and not sent, show one
// message and skip the refresh. The time-out is not sent even though its line went out.
TEST(SetInfo, AFailureShowsItsMessageAndSkipsTheRefresh) {
    const struct {
        const char* what;
        const char* name;
        std::string text;
        SimulatorConfig config;
        std::string message;
        Strings markers;
    } cases[] = {
        {"an error reply", "gone", "x", {}, "450 NOT AVAILABLE", {}},
        {"a time-out", "tool", "x", silentBefore("setinfo"), std::string(kTimeout), {}},
        {"text that would break the line",
         "tool",
         "a\"b",
         {},
         "名前や説明に二重引用符（\"）は使えません。",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::OperationsRig rig(c.config, cartsim::test::sampleCart());
        const auto clock = hurriedWhenSilent(c.config);
        test::ScriptedCartridgeDialogs dialogs;
        dialogs.newDescription = c.text;
        const SetInfoResult result =
            SetRemoteInfo({{record(c.name)}, "/rom0"}, rig.connection(), rig.host(), dialogs);
        EXPECT_TRUE(result.failed);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(rig.host().scriptedPrompt.messages, Strings{c.message});
        EXPECT_EQ(test::trailingMarkers(rig.host()), c.markers);
        EXPECT_TRUE(rig.host().refreshes.empty());
        expectFrameUndone(rig.host());
    }
}

} // namespace
} // namespace pf
