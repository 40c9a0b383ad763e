// The send dialog's prefill, mode value, typing limits and the config file
// written for hdrgen.

#include "ferrymate/operations/file_entry_builder.h"
#include "ferrymate/operations/send_info.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

// A record with only a name and size; every other FileInfo field keeps its default.
FileInfo pcFile(std::string name, std::int32_t size) {
    FileInfo record;
    record.name = std::move(name);
    record.size = size;
    return record;
}

// sizeText is the stored size in bytes with its block count; useText is the data size. Both use
// thousands separators.
struct PrefillCase {
    const char* what;
    std::string pcName;
    std::int32_t size;
    std::string name; // Shift-JIS, as NameEdit and InfoEdit get it
    std::string sizeText;
    std::string useText;
};

// The stored size is a 128-byte header plus the data rounded up to 128-byte blocks. For 1000
// bytes: 8 data blocks + 1 = 9 blocks = 1,152. An empty file still takes 1 block (128). For
// 1,234,567 bytes: 9,646 + 1 = 9,647 blocks = 1,234,816.
TEST(SendPrefill, FillsNameSizeAndTicksFromTheRecord) {
    const PrefillCase cases[] = {
        {"empty file", "empty.bin", 0, "empty.bin", "128 (1 blocks)", "0"},
        {"the 1,000-byte file", "song.bin", 1000, "song.bin", "1,152 (9 blocks)", "1,000"},
        {"one block of data", "b128", 128, "b128", "256 (2 blocks)", "128"},
        {"a long name is cut at 16 bytes", "twenty-bytes-long.tx", 1234567, "twenty-bytes-lon",
         "1,234,816 (9,647 blocks)", "1,234,567"},
        // "あ" is 82 A0 in Shift-JIS: 15 ASCII bytes and "あ" would split it
        {"a double-byte character is not split", "abcdefghijklmnoあい", 5, "abcdefghijklmno",
         "256 (2 blocks)", "5"},
        {"Japanese names are Shift-JIS", "あいう.bin", 5, "\x82\xA0\x82\xA2\x82\xA4.bin", "256 (2 blocks)",
         "5"},
    };
    // These fields are set beforehand to show what the prefill resets (executable, mmapForbidden,
    // resource) and what it leaves alone (appId, directoryFile).
    for (const auto& c : cases) {
        SendInfo fields;
        fields.executable = true;
        fields.mmapForbidden = true;
        fields.resource = "left over";
        fields.appId = "kept";
        fields.directoryFile = true;
        PrefillForPlainFile(fields, pcFile(c.pcName, c.size));
        EXPECT_EQ(fields.name, c.name) << c.what;
        EXPECT_EQ(fields.info, c.name) << c.what;
        EXPECT_EQ(fields.resource, "") << c.what;
        EXPECT_EQ(fields.sizeText, c.sizeText) << c.what;
        EXPECT_EQ(fields.useText, c.useText) << c.what;
        // 6 is writable plus readable. The prefill clears the executable bit (1) and the
        // mmapForbidden tick set above.
        EXPECT_EQ(ModeBits(fields), 6) << c.what;
        EXPECT_EQ(fields.appId, "kept") << c.what;
        EXPECT_TRUE(fields.directoryFile) << c.what;
        EXPECT_EQ(fields.nameProblem, "") << c.what;
    }
}

// The name and info are cut at 16 bytes as for a plain file, but the resource field keeps the
// whole PC file name.
TEST(SendPrefill, ResourceNamesItsFileWhole) {
    SendInfo fields;
    PrefillForResource(fields, pcFile("a-very-long-resource.vr", 40));
    EXPECT_EQ(fields.name, "a-very-long-reso");
    EXPECT_EQ(fields.info, "a-very-long-reso");
    EXPECT_EQ(fields.resource, "a-very-long-resource.vr");
}

// The four-byte UTF-8 character has no Shift-JIS form. Name and info stay empty, and nameProblem
// holds a text that quotes the PC name.
TEST(SendPrefill, ANameWithoutShiftJisSpellingIsReported) {
    SendInfo fields;
    PrefillForPlainFile(fields, pcFile("smile\xF0\x9F\x98\x80.txt", 3));
    EXPECT_EQ(fields.name, "");
    EXPECT_EQ(fields.info, "");
    EXPECT_NE(fields.nameProblem.find("smile"), std::string::npos);
}

// The six counted boxes sum to 63. Clearing writable and readable removes 6, leaving 57 (0x39),
// and directoryFile adds nothing either way.
TEST(SendPrefill, ModeBitsAddTheTickedBoxes) {
    SendInfo fields;
    fields.executable = fields.writable = fields.readable = true;
    fields.mmapForbidden = fields.streamDevice = fields.indirectLibrary = true;
    fields.directoryFile = true; // never read
    EXPECT_EQ(ModeBits(fields), 63);
    fields.writable = fields.readable = false;
    EXPECT_EQ(ModeBits(fields), 0x39);
}

// Limits count Shift-JIS bytes, not characters. The name limit takes 16 single-byte or 8
// double-byte characters and refuses one byte more, while a character with no Shift-JIS form fails
// any limit.
TEST(SendPrefill, TypingLimitsCountShiftJisBytes) {
    EXPECT_TRUE(FitsTypingLimit("abcdefghijklmnop", kSendNameLimit));
    EXPECT_FALSE(FitsTypingLimit("abcdefghijklmnopq", kSendNameLimit));
    EXPECT_TRUE(FitsTypingLimit("あいうえおかきく", kSendNameLimit)); // 8 x 2 bytes
    EXPECT_FALSE(FitsTypingLimit("あいうえおかきくa", kSendNameLimit));
    EXPECT_TRUE(FitsTypingLimit("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ", kSendNameLimit)); // half-width: 1 byte each
    EXPECT_TRUE(FitsTypingLimit("説明説明説明説明説明説明", kSendInfoLimit));
    EXPECT_FALSE(FitsTypingLimit("\xF0\x9F\x98\x80", kSendInfoLimit));
    EXPECT_EQ(ShiftJisLength("aあ"), 3u);
}

// Seven "key : value" lines, each ending in CR LF. The name goes out as Shift-JIS bytes unchanged
// and the path with its space unquoted. Passing true as the third argument empties only the source
// line.
TEST(EntryConfig, SevenLinesWithCrLf) {
    SendInfo fields;
    fields.name = "\x82\xA0name";
    fields.info = "info";
    fields.resource = "r1.vr r2.vr";
    fields.appId = "12";
    fields.executable = true;
    EXPECT_EQ(EntryConfigText(fields, "/home/u/pc file.bin", false, "/w/tmp.vx"),
              "name : \x82\xA0name\r\ninfo : info\r\nmode : 7\r\nsource : /home/u/pc file.bin\r\n"
              "output : /w/tmp.vx\r\nresource : r1.vr r2.vr\r\nappid : 12\r\n");
    EXPECT_EQ(EntryConfigText(fields, "/home/u/x.vr", true, "/w/tmp.vx"),
              "name : \x82\xA0name\r\ninfo : info\r\nmode : 7\r\nsource : \r\n"
              "output : /w/tmp.vx\r\nresource : r1.vr r2.vr\r\nappid : 12\r\n");
}

} // namespace
} // namespace pf
