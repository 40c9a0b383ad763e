/*
 * Tests the walk over an entry's resource area, the reading of its record, and the naming of
 * split-out files. Each walk test builds an entry in memory from a header plus resource blocks and
 * reads its record. It then turns every walked part into a Row of offset, length and label, so one
 * EXPECT_EQ compares the whole list. The parameterised cases feed bad headers to the record reader
 * and check the exact error text. The SplitNames tests call one namer in sequence, because it
 * remembers the names it has already given.
 */
#include "entry/resource_walk.h"
#include "entry/tool_message.h"
#include "entry_bytes.h"
#include "tests/support/case_name.h"
#include "tools/hdrgen/entry_record_reader.h"
#include "tools/hdrgen/split_names.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hdrgen {
namespace {

using namespace test;

// One walked part in comparable form; the defaulted equality and the stream operator below let
// EXPECT_EQ compare whole vectors and print them when they differ.
struct Row {
    std::uint64_t offset;
    std::uint64_t length;
    std::string label; // "" for data without a resource header
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.offset << "/" << r.length << "/" << r.label;
}

// The record is read under the name e.vx, which the BadRecords messages quote; a part with no
// header gets the empty label.
std::vector<Row> walk(const Bytes& entry) {
    pf::MemorySource source(entry);
    const pf::EntryRecord record = readEntryRecord(source, "e.vx");
    std::vector<Row> rows;
    for (const pf::WalkedPart& p : pf::walkResources(source, record)) {
        rows.push_back({p.offset, p.length, p.header ? pf::resourceLabel(*p.header) : ""});
    }
    return rows;
}

TEST(ResourceWalk, NothingWithoutResourcesOrWhenTheyAreEmpty) {
    EXPECT_TRUE(walk(entryHeader({.size = 4}) + zeros(4)).empty());
    // A resource offset equal to the size leaves an empty area, so the MD block placed after the
    // data is not walked.
    EXPECT_TRUE(walk(entryHeader({.size = 16, .resourceOffset = 16}) + resource("MD", 16, 0)).empty());
}

TEST(ResourceWalk, ResourcesAfterCodeAndAnUnknownTail) {
    const Bytes data =
        zeros(16) + resource("MD", 32, 3) + resource("IM", 16, -2) + bytesOf("tail data.......");
    const auto rows = walk(entryHeader({.size = 80, .resourceOffset = 16}) + data);
    // The size 80 covers 16 code bytes, both resources and the 16-byte tail. The code before
    // resourceOffset is not listed, and the headerless tail comes back as one unlabeled part from
    // 64 to the size.
    EXPECT_EQ(rows, (std::vector<Row>{{16, 32, "VRMD"}, {48, 16, "VRIM"}, {64, 16, ""}}));
}

TEST(ResourceWalk, LastResourceMayReachPastTheSize) {
    // An unpadded 20-byte resource declares 32 bytes; the file ends first.
    EXPECT_EQ(walk(entryHeader({.size = 20, .resourceOffset = 0}) + resource("MD", 20, 0)),
              (std::vector<Row>{{0, 32, "VRMD"}}));
}

TEST(ResourceWalk, GoesOnPastTheSizeWhileResourcesFollow) {
    const Bytes entry = entryHeader({.size = 16, .resourceOffset = 0}) + resource("AA", 16, 1) +
                        resource("BB", 16, 2) + bytesOf("XMODEM padding..");
    // The size covers only AA, yet BB at 16 is still walked because it carries a resource header;
    // the padding after it has none, so the walk stops there instead of listing it.
    EXPECT_EQ(walk(entry), (std::vector<Row>{{0, 16, "VRAA"}, {16, 16, "VRBB"}}));
}

TEST(ResourceWalk, ZeroLengthHeaderRunsToTheSizeInsteadOfStalling) {
    const Bytes entry = entryHeader({.size = 48, .resourceOffset = 0}) + resource("AA", 16, 1) +
                        resource("BB", 32, 2, 0x11, 0) + Bytes(100, 0x1A);
    // BB's header declares zero length, so it is given the rest of the size, 48 - 16 = 32, as one
    // unlabeled part; the 0x1A filler past the size is never visited.
    EXPECT_EQ(walk(entry), (std::vector<Row>{{0, 16, "VRAA"}, {16, 32, ""}}));
    const Bytes atSize = entryHeader({.size = 16, .resourceOffset = 0}) + resource("AA", 16, 1) +
                         resource("BB", 16, 2, 0x11, 0);
    // With that header exactly at the size nothing is left to cover, so only AA is listed.
    EXPECT_EQ(walk(atSize), (std::vector<Row>{{0, 16, "VRAA"}}));
}

TEST(ResourceWalk, AbsurdLengthEndsAtTheEndOfTheFile) {
    const Bytes entry = entryHeader({.size = 16, .resourceOffset = 0}) + resource("ZZ", 16, 0, 0, 0xFFFE);
    // The declared 0xFFFE units come back as 0xFFFE * 16 bytes, far past the 32-byte file, and
    // nothing more is walked.
    EXPECT_EQ(walk(entry), (std::vector<Row>{{0, 0xFFFEu * 16, "VRZZ"}}));
}

TEST(ResourceWalk, LabelStopsAtAZeroTypeByte) {
    const Bytes entry =
        entryHeader({.size = 16, .resourceOffset = 0}) + resource(std::string("M\0", 2), 16, 0);
    // The type's zero byte ends the label, giving VRM rather than a label holding a zero.
    EXPECT_EQ(walk(entry), (std::vector<Row>{{0, 16, "VRM"}}));
}

struct RecordCase {
    const char* name;
    Bytes bytes;
    std::string message;
};

class BadRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BadRecords, AreRefusedWithAMessage) {
    pf::MemorySource source(GetParam().bytes);
    try {
        readEntryRecord(source, "e.vx");
        ADD_FAILURE() << "read as an entry";
    } catch (const pf::ToolError& failure) {
        // Every message ends in CRLF, so the comparison includes it.
        EXPECT_EQ(failure.what(), GetParam().message);
    }
}

// A header needs 128 bytes with the right magic; 127 bytes, a wrong magic or nothing at all give
// the same text. The resource offset must lie within the data: 17 against 16 bytes is refused, as
// is -2, while 16 is accepted in the walk tests.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadRecords,
    ::testing::Values(
        RecordCase{"Empty", {}, "header not found\r\n"},
        RecordCase{"OneByteShortOfAHeader", prefix(entryHeader({}), 127), "header not found\r\n"},
        RecordCase{"WrongMagic", bytesOf("#!wx") + zeros(124), "header not found\r\n"},
        RecordCase{"ResourcesPastTheData", entryHeader({.size = 16, .resourceOffset = 17}) + zeros(16),
                   "'e.vx': resources said to start at 17, outside the 16 data bytes\r\n"},
        RecordCase{"ResourcesAtNegativeOffset", entryHeader({.size = 16, .resourceOffset = -2}) + zeros(16),
                   "'e.vx': resources said to start at -2, outside the 16 data bytes\r\n"}),
    pf::test::CaseName());

TEST(SplitNames, FollowTheEntryNameAndNeverRepeat) {
    SplitNames names("dir.d/song.vx");
    EXPECT_EQ(names.code(), "dir.d/song.bin");
    EXPECT_EQ(names.resource({{'M', 'D'}, 2, 0}), "dir.d/song_MD0.vr");
    // Asking for the same name twice gives -2 before the extension.
    EXPECT_EQ(names.resource({{'M', 'D'}, 2, 0}), "dir.d/song_MD0-2.vr");
    EXPECT_EQ(names.resource({{'I', 'M'}, 1, -3}), "dir.d/song_IM-3.vr");
    EXPECT_EQ(names.unknown(), "dir.d/song.vr");
    // The type bytes '/' and newline become underscores in the name.
    EXPECT_EQ(names.resource({{'/', '\n'}, 1, 1}), "dir.d/song___1.vr");
}

TEST(SplitNames, NeverNameTheEntryItself) {
    SplitNames names("./parts.vr");
    // The unknown part would be named parts.vr, which is the entry itself, so it takes parts-2.vr
    // instead.
    EXPECT_EQ(names.unknown(), "./parts-2.vr");
    EXPECT_EQ(names.code(), "./parts.bin");
    // A name with no extension just gets .bin appended.
    EXPECT_EQ(SplitNames("./song").code(), "./song.bin");
}

} // namespace
} // namespace hdrgen
