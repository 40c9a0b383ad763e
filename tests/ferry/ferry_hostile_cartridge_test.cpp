// ferry against a cartridge that misbehaves, one way per row: whatever it
// does, the PC's file that was there stays as it was, the run ends with the
// right exit code and says what happened, and nothing waits longer than the
// link's own time-outs (here a hundredth of them: --timeout 0.1).

#include "tests/ferry/ferry_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/entry_maker.h"
#include "tests/support/hostile_cartridge.h"
#include "tests/support/pty_pair.h"

#include <gtest/gtest.h>

#include <optional>

namespace pf::test {
namespace {

// One misbehaviour, the command run against it and what must follow. A partialSize of nullopt
// means GAME.vx.partial must not exist afterwards.
struct HostileCase {
    std::string name;
    Misbehaviour misbehaviour;
    std::vector<std::string> args; // after --timeout 0.1
    int code;
    std::string said;                       // a part of standard error
    std::optional<std::size_t> partialSize; // GAME.vx.partial afterwards (get)
};

// Google Test uses this overload to print a row, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// The test compares a row's args by value against these vectors to choose which extra checks
// apply.
const std::vector<std::string> kGet{"get", "GAME"};
const std::vector<std::string> kPut{"put", "other.vx"};
const std::vector<std::string> kList{"--json", "ls"};
const std::string kDamaged = "Pocketforgeからのブロックが4回続けて壊れていたため、受信を中止しました。";
const std::string kNoBlock = "Pocketforgeから最初のブロックが届きませんでした。";
const std::string kTooLong = "Pocketforgeの応答が長すぎるため、コマンドを中止しました";

// In the partial sizes, 428 is the length the header promises. ExtraBlocks keeps exactly those 428
// bytes, and EarlyEot keeps the 128 bytes of its single block.
const HostileCase kCases[] = {
    {"WellBehaved", Misbehaviour::None, kGet, 0, "", std::nullopt},
    {"ExtraBlocks", Misbehaviour::ExtraBlocks, kGet, 5,
     "受信したデータが、エントリのヘッダの示す長さ (428 バイト) を超えました。", 428},
    {"EarlyEot", Misbehaviour::EarlyEot, kGet, 5,
     "受信したデータ (128 バイト) は、エントリのヘッダの示す長さ (428 バイト) に足りません。", 128},
    {"EotFirst", Misbehaviour::EotFirst, kGet, 5, "ブロックが一つも届かないまま転送が終わりました。",
     std::nullopt},
    {"EotAfterCan", Misbehaviour::EotAfterCan, kGet, 5, kDamaged, std::nullopt},
    {"WrongBlockNumber", Misbehaviour::WrongBlockNumber, kGet, 5, kDamaged, 128},
    {"DuplicateBlock", Misbehaviour::DuplicateBlock, kGet, 5, kDamaged, 128},
    {"NakStormInAGet", Misbehaviour::NakStormSending, kGet, 5, kNoBlock, std::nullopt},
    {"AckStormInAGet", Misbehaviour::AckStormSending, kGet, 5, kNoBlock, std::nullopt},
    {"EndlessNakInAPut", Misbehaviour::EndlessNak, kPut, 5,
     "Pocketforgeがブロックを6回受け付けませんでした。", std::nullopt},
    {"AckStormInAPut", Misbehaviour::AckStormReceiving, kPut, 5,
     "Pocketforgeが受信を始めませんでした (NAK が届きません)。", std::nullopt},
    {"MegabyteLines", Misbehaviour::MegabyteLines, kList, 5, kTooLong, std::nullopt},
    {"EndlessReply", Misbehaviour::EndlessReply, kList, 5, kTooLong, std::nullopt},
    {"NameWithDotDot", Misbehaviour::NameWithDotDot, kList, 0, "", std::nullopt},
    {"NameWithSlash", Misbehaviour::NameWithSlash, kList, 0, "", std::nullopt},
    {"NameWithControlBytes", Misbehaviour::NameWithControlBytes, kList, 0, "", std::nullopt},
    {"InvalidShiftJisName", Misbehaviour::InvalidShiftJisName, kList, 0, "", std::nullopt},
    {"LongName", Misbehaviour::LongName, kList, 0, "", std::nullopt},
};

class FerryHostile : public FerryRig, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(FerryHostile, NothingIsLostAndNothingHangs) {
    const HostileCase& c = GetParam();
    // The hostile cartridge drives the master side of a pseudo-terminal, and ferry is pointed at
    // the slave side through usePort.
    PtyPair line;
    HostileCartridge cartridge(line.master(), c.misbehaviour, makeEntry("GAME", "hostile", 300));
    usePort(line.slavePath());
    writeText("GAME.vx", "older");
    // Written for the put rows, so that they have a valid 600-byte entry to send.
    writeEntry(path("other.vx").string(), "OTHER", "mine", 600);
    std::vector<std::string> args{"--timeout", "0.1"};
    // --timeout 0.1 comes first, then the row's own arguments.
    args.insert(args.end(), c.args.begin(), c.args.end());

    const ProcessResult run = ferryWithin(60, args);
    EXPECT_EQ(run.code, c.code) << run.err;
    // Rows that expect success have an empty said. find("") returns 0, so this check passes for
    // them.
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    // The only time GAME.vx may change is a successful get, the WellBehaved row.
    if (c.code != 0 || c.args != kGet) {
        EXPECT_EQ(readText("GAME.vx"), "older");
    }
    // The .partial file exists exactly when the row gives a size for it, and then it must have
    // that size.
    EXPECT_EQ(exists("GAME.vx.partial"), c.partialSize.has_value());
    if (c.partialSize) {
        EXPECT_EQ(read("GAME.vx.partial").size(), *c.partialSize);
    }
    // Listing rows that succeed are run a second time without --json to get the table form.
    // Neither output may hold ESC (0x1B) or BEL.
    if (c.args == kList && c.code == 0) {
        // The name is listed as the cartridge gave it, control bytes escaped:
        // nothing reaches a terminal raw.
        const nlohmann::json listing = document(run);
        ASSERT_EQ(listing["files"].size(), 1u) << run.out;
        const ProcessResult table = ferryWithin(60, {"--timeout", "0.1", "ls"});
        EXPECT_EQ(table.code, 0) << table.err;
        for (const std::string& shown : {run.out, table.out}) {
            EXPECT_EQ(shown.find('\x1B'), std::string::npos) << shown;
            EXPECT_EQ(shown.find('\a'), std::string::npos) << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Misbehaviours, FerryHostile, ::testing::ValuesIn(kCases), CaseName());

} // namespace
} // namespace pf::test
