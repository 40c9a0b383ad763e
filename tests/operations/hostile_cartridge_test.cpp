// The operations against a cartridge that misbehaves, one way per row, as
// the window runs them: whatever the cartridge does, the PC file that was
// there stays as it was, nothing is written outside the PC folder, the user
// is told the real cause, and nothing waits longer than the link's own
// time-outs (run twenty times faster here).

#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/operations/area_listing_operation.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/operations/send_operation.h"
#include "tests/operations/operations_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/entry_maker.h"
#include "tests/support/file_contents.h"
#include "tests/support/hostile_cartridge.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_link_clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace pf {
namespace {

namespace fs = std::filesystem;
using test::Misbehaviour;
using Strings = std::vector<std::string>;

enum class Operation { Receive, Send, List };

struct HostileCase {
    std::string name;
    Misbehaviour misbehaviour;
    // Which window operation a row runs: Receive reads the area listing and then fetches its one
    // entry, Send puts the PC's other.vx, and List only reads the area listing.
    Operation operation;
    bool failed;                            // the operation reports a failure
    std::string said;                       // a part of the one message shown ("": none shown)
    // Absent means no GAME.vx.partial may remain afterwards; a value is its exact byte size, e.g.
    // 512 (four 128-byte blocks) when the cartridge sends past the header's length, or 128 when
    // one block came before the end.
    std::optional<std::size_t> partialSize; // GAME.vx.partial afterwards
};

// gtest calls this to print a parameter, so a failing row is reported by its name alone rather
// than as the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Message fragments shared by several rows; each is matched as a substring of the single message
// shown, not as the whole text.
const std::string kDamaged = "Pocketforgeからのブロックが4回続けて壊れていたため、受信を中止しました。";
const std::string kNoBlock = "Pocketforgeから最初のブロックが届きませんでした。";
const std::string kTooLong = "Pocketforgeの応答が長すぎるため、コマンドを中止しました";

// One row per misbehaviour; "failed" and "said" are independent, so the name rows (NameWithDotDot,
// NameWithSlash) expect a message while the operation still counts as a success.
const HostileCase kCases[] = {
    {"WellBehaved", Misbehaviour::None, Operation::Receive, false, "", std::nullopt},
    {"ExtraBlocks", Misbehaviour::ExtraBlocks, Operation::Receive, true,
     "受信したデータが、エントリのヘッダの示す長さ (428 バイト) を超えました。", 512},
    {"EarlyEot", Misbehaviour::EarlyEot, Operation::Receive, true,
     "受信したデータ (128 バイト) は、エントリのヘッダの示す長さ (428 バイト) に足りません。", 128},
    {"EotFirst", Misbehaviour::EotFirst, Operation::Receive, true,
     "ブロックが一つも届かないまま転送が終わりました。", std::nullopt},
    {"EotAfterCan", Misbehaviour::EotAfterCan, Operation::Receive, true, kDamaged, std::nullopt},
    {"WrongBlockNumber", Misbehaviour::WrongBlockNumber, Operation::Receive, true, kDamaged, 128},
    {"DuplicateBlock", Misbehaviour::DuplicateBlock, Operation::Receive, true, kDamaged, 128},
    {"NakStormInAGet", Misbehaviour::NakStormSending, Operation::Receive, true, kNoBlock, std::nullopt},
    {"AckStormInAGet", Misbehaviour::AckStormSending, Operation::Receive, true, kNoBlock, std::nullopt},
    {"EndlessNakInAPut", Misbehaviour::EndlessNak, Operation::Send, true,
     "Pocketforgeがブロックを6回受け付けませんでした。", std::nullopt},
    {"AckStormInAPut", Misbehaviour::AckStormReceiving, Operation::Send, true,
     "Pocketforgeが受信を始めませんでした (NAK が届きません)。", std::nullopt},
    {"MegabyteLines", Misbehaviour::MegabyteLines, Operation::List, true, kTooLong, std::nullopt},
    {"EndlessReply", Misbehaviour::EndlessReply, Operation::List, true, kTooLong, std::nullopt},
    {"NameWithDotDot", Misbehaviour::NameWithDotDot, Operation::Receive, false,
     "はPCのファイル名にできないため", std::nullopt},
    {"NameWithSlash", Misbehaviour::NameWithSlash, Operation::Receive, false,
     "はPCのファイル名にできないため", std::nullopt},
    {"NameWithControlBytes", Misbehaviour::NameWithControlBytes, Operation::Receive, true,
     "名前や説明に制御文字（改行、タブ、NULなど）は使えません。", std::nullopt},
    {"InvalidShiftJisName", Misbehaviour::InvalidShiftJisName, Operation::Receive, false, "", std::nullopt},
    // The line's name runs into its columns: the size it lists is no size
    // (0), so the entry that comes is longer than the listing said.
    {"LongName", Misbehaviour::LongName, Operation::Receive, true,
     "受信したデータが、一覧の示す長さ (0 バイト) を超えました。", std::nullopt},
};

class HostileCartridgeOperations : public ::testing::TestWithParam<HostileCase> {};

// Every row runs the same way: a PC folder holding an old GAME.vx and a sendable other.vx, a
// scripted cartridge on the pty's master side, then the row's operation and the checks on what was
// said and what stayed on disk.
TEST_P(HostileCartridgeOperations, NothingIsLostAndNothingHangs) {
    const HostileCase& c = GetParam();
    test::TempFolder top;
    const std::string pcFolder = top / "pc";
    fs::create_directory(pcFolder);
    // The PC file a receive of GAME would replace; its "older" content is what must survive every
    // misbehaviour.
    test::writeFile(pcFolder + "/GAME.vx", "older");
    test::writeEntry(pcFolder + "/other.vx", "OTHER", "mine", 600);
    test::PtyConnection line;
    test::HostileCartridge cartridge(line.master(), c.misbehaviour, test::makeEntry("GAME", "hostile", 300));
    // Link time-outs run twenty times faster while this object lives, so it must stay in scope
    // until every operation below has finished.
    test::VirtualLinkClock clock(20);
    test::ScriptedHost host;
    // Any question without a scripted answer gets yes, so the replace question never stops a
    // receive before the cartridge can misbehave.
    host.scriptedPrompt.otherwise = true; // yes, replace GAME.vx

    bool failed = false;
    // Declared outside the branches because the Receive path reads listing[0] after
    // ReadCartridgeArea has filled it.
    RemoteFileListVector listing;
    if (c.operation == Operation::Send) {
        const auto record = LocalFileRecord(pcFolder + "/other.vx");
        ASSERT_TRUE(record);
        failed = SendFiles({{*record}, pcFolder, "/rom0"}, line.connection(), host).failed;
    } else {
        // ReadCartridgeArea returns true on success, so its result is inverted into "failed"; for
        // List rows this is the whole operation.
        failed = !ReadCartridgeArea("/rom0", listing, line.connection(), host);
        if (c.operation == Operation::Receive) {
            // For Receive rows the listing itself must succeed, so the fault shows only in the
            // transfer; on failure the shown messages are printed to say why.
            ASSERT_FALSE(failed) << ::testing::PrintToString(host.scriptedPrompt.messages);
            ASSERT_EQ(listing.size(), 1u);
            // Confirms the receive works on the name this misbehaviour lists, which for the name
            // rows is the unusable name itself.
            EXPECT_EQ(listing[0].name, test::HostileCartridge::ListedName(c.misbehaviour));
            failed = ReceiveFiles({{listing[0]}, pcFolder, "/rom0"}, line.connection(), host).failed;
        }
    }
    EXPECT_EQ(failed, c.failed);
    const Strings& messages = host.scriptedPrompt.messages;
    // An empty "said" means no message at all, not merely no matching one.
    if (c.said.empty()) {
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    } else {
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_NE(messages[0].find(c.said), std::string::npos) << messages[0];
    }
    // The temporary top folder must still hold only "pc", so a name such as one with ".." or a
    // slash cannot have written beside it.
    EXPECT_EQ(test::namesIn(top.path()), Strings{"pc"}) << "nothing outside the PC folder";
    // The well-behaved receive is answered yes and replaces GAME.vx, so "older" is checked only
    // for misbehaving rows.
    if (c.misbehaviour != Misbehaviour::None) {
        EXPECT_EQ(test::readFile(pcFolder + "/GAME.vx"), "older");
    }
    // The partial file must exist exactly when the row gives a size, and then have exactly that
    // size.
    EXPECT_EQ(fs::exists(pcFolder + "/GAME.vx.partial"), c.partialSize.has_value());
    if (c.partialSize) {
        EXPECT_EQ(fs::file_size(pcFolder + "/GAME.vx.partial"), *c.partialSize);
    }
}

// CaseName turns each row into the instance's test name.
INSTANTIATE_TEST_SUITE_P(Misbehaviours, HostileCartridgeOperations, ::testing::ValuesIn(kCases),
                         test::CaseName());

} // namespace
} // namespace pf
