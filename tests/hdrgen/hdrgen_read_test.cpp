// hdrgen -i and -r as a process: listings and split files byte for byte,
// and the messages and exit codes of entries that cannot be read.

#include "hdrgen_process.h"
#include "tests/support/case_name.h"

namespace hdrgen::test {
namespace {

class Read : public HdrgenProcess {};

// The date line the listings print for headers whose date is left at entryHeader's default.
const std::string kDateLine = "date: 23/11/14  22:13:20\r\n";
// The column heads printed before the part table, shown only for entries that have a resource
// offset.
const std::string kTableHead = "\r\noffset  bytes  type #id\r\n------ ------  --------\r\n";

// Code of 20 bytes padded to 32, a sequence, an image with id -1, and data
// without a resource header.
Bytes songEntry() {
    const Bytes data = Bytes(20, 0xC0) + zeros(12) + resource("MD", 48, 0) + resource("IM", 16, -1) +
                       bytesOf("loose bytes here");
    // 32 + 48 + 16 + 16 = 112 data bytes, so 240 with the header. In hex the parts start at 0,
    // 0x20, 0x50 and 0x60. Mode 0x45 is x, r and l.
    return entryHeader({.name = "song", .info = "a tune", .size = 112, .mode = 0x45, .resourceOffset = 32}) +
           data;
}

TEST_F(Read, ListsEntryWithoutResources) {
    // Without a resource offset no table is printed, and size counts the header: 128 + 300 = 428,
    // or 4 blocks.
    write("plain.vx", entryHeader({.name = "plain", .info = "text", .size = 300, .mode = 6}) + zeros(300));
    const auto r = run({"-i", "plain.vx"});
    EXPECT_EQ(r.out, "name: plain\r\ninfo: text\r\nmode: wr\r\nsize: 428 bytes (4 blocks)\r\n" + kDateLine);
    EXPECT_EQ(r.code, 0);
}

TEST_F(Read, ListsCodeResourcesAndUnknownData) {
    write("song.vx", songEntry());
    const auto r = run({"-i", "song.vx"});
    // Offsets are six hex digits and lengths are right-aligned. The last 16 bytes have no resource
    // header, so they are listed as (unknown).
    EXPECT_EQ(r.out, "name: song\r\ninfo: a tune\r\nmode: xrl\r\nsize: 240 bytes (2 blocks)\r\n" + kDateLine +
                         kTableHead +
                         "000000     32  <code>\r\n"
                         "000020     48  VRMD #0\r\n"
                         "000050     16  VRIM #-1\r\n"
                         "000060     16  (unknown)\r\n");
    EXPECT_EQ(r.code, 0);
}

TEST_F(Read, ListingLeavesOutAnEmptyCodePart) {
    write("fx.vx", entryHeader({.name = "0123456789abcdef",
                                .info = "0123456789abcdefghijklmn",
                                .size = 20,
                                .mode = 0xFF06,
                                .date = 0,
                                .resourceOffset = 0}) +
                       resource("SE", 20, 12));
    const auto r = run({"-i", "fx.vx"});
    // Resources start at offset 0, so there is no code row. Of 0xFF06 only the low byte 06 shows,
    // as wr. Date 0 prints as zeros, and fields filled to their last byte print whole.
    EXPECT_EQ(r.out, "name: 0123456789abcdef\r\ninfo: 0123456789abcdefghijklmn\r\nmode: wr\r\n"
                     "size: 148 bytes (2 blocks)\r\ndate: 00/00/00  00:00:00\r\n" +
                         kTableHead + "000000     32  VRSE #12\r\n");
}

TEST_F(Read, SplitsCodeAndEveryResource) {
    write("song.vx", songEntry());
    const auto r = run({"-r", "song.vx"});
    // The code is written as stem.bin, each resource as stem_<type><id>.vr with the sign of the
    // id, and the unknown tail as stem.vr, in data order. The code keeps its padding.
    EXPECT_EQ(r.out, "write: song.bin (32 bytes)\r\nwrite: song_MD0.vr (48 bytes)\r\n"
                     "write: song_IM-1.vr (16 bytes)\r\nwrite: song.vr (16 bytes)\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(read("song.bin"), Bytes(20, 0xC0) + zeros(12));
    EXPECT_EQ(read("song_MD0.vr"), resource("MD", 48, 0));
    EXPECT_EQ(read("song_IM-1.vr"), resource("IM", 16, -1));
    EXPECT_EQ(read("song.vr"), bytesOf("loose bytes here"));
}

TEST_F(Read, SplitOfAConverterEntryWritesNoCodeFile) {
    // As audpak -e writes it: one unpadded resource whose length rounds up.
    write("song.vx",
          entryHeader({.name = "song", .size = 37, .mode = 6, .resourceOffset = 0}) + resource("MD", 37, 0));
    const auto r = run({"-r", "song.vx"});
    // Nothing lies before offset 0, so only the resource is written, with its 37 bytes, and
    // files() shows that no other file appears.
    EXPECT_EQ(r.out, "write: song_MD0.vr (37 bytes)\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(read("song_MD0.vr"), resource("MD", 37, 0));
    EXPECT_EQ(files(), (std::vector<std::string>{"song.vx", "song_MD0.vr"}));
}

TEST_F(Read, SplitOfAnEntryWithoutResourcesWritesTheCode) {
    write("game.vx", entryHeader({.size = 5}) + bytesOf("12345") + Bytes(123, 0x1A));
    // Without resources the code is written only up to the size field, 5 bytes; the 123 bytes of
    // 0x1A after it are not part of the entry.
    EXPECT_EQ(run({"-r", "game.vx"}).out, "write: game.bin (5 bytes)\r\n");
    EXPECT_EQ(read("game.bin"), bytesOf("12345"));
}

TEST_F(Read, RebuildsWhatItSplit) {
    write("code.bin", Bytes(40, 0x33));
    write("a.vr", resource("MD", 32, 0));
    write("b.vr", resource("IM", 48, 1));
    writeText("c.cf", "source : code.bin\nresource : a.vr b.vr\noutput : e.vx\nname : e\n");
    ASSERT_EQ(run({"c.cf"}).code, 0);
    ASSERT_EQ(run({"-r", "e.vx"}).code, 0);
    // The resources come back byte for byte, but the code comes back padded from 40 to 48 bytes.
    EXPECT_EQ(read("e.bin"), Bytes(40, 0x33) + zeros(8));
    EXPECT_EQ(read("e_MD0.vr"), read("a.vr"));
    EXPECT_EQ(read("e_IM1.vr"), read("b.vr"));
}

TEST_F(Read, ZeroLengthResourceDoesNotStall) {
    write("z.vx",
          entryHeader({.size = 32, .resourceOffset = 0}) + resource("ZZ", 32, 0, 0x44, 0) + Bytes(96, 0x1A));
    // A resource of zero length cannot be walked past, so the listing calls all 32 bytes unknown,
    // and split writes them as z.vr instead of looping. Size comes from the size field, 128 + 32 =
    // 160, not from the file's 256 bytes.
    EXPECT_EQ(run({"-i", "z.vx"}).out, "name: \r\ninfo: \r\nmode: \r\nsize: 160 bytes (2 blocks)\r\n" +
                                           kDateLine + kTableHead + "000000     32  (unknown)\r\n");
    EXPECT_EQ(run({"-r", "z.vx"}).out, "write: z.vr (32 bytes)\r\n");
}

TEST_F(Read, TruncatedEntryIsReported) {
    write("t.vx",
          entryHeader({.size = 64, .resourceOffset = 16}) + Bytes(16, 1) + resource("MD", 48, 0, 2, 3));
    ::truncate(path("t.vx").c_str(), 128 + 40);
    const auto list = run({"-i", "t.vx"});
    // The listing still shows the lengths from the headers and exits 0 after the message.
    EXPECT_EQ(list.out, "name: \r\ninfo: \r\nmode: \r\nsize: 192 bytes (2 blocks)\r\n" + kDateLine +
                            kTableHead +
                            "000000     16  <code>\r\n000010     48  VRMD #0\r\n"
                            "'t.vx' is truncated: 40 of 64 data bytes present\r\n");
    EXPECT_EQ(list.code, 0);
    const auto split = run({"-r", "t.vx"});
    // Split writes the 24 bytes present, then reports the truncation and exits 1.
    EXPECT_EQ(split.out, "write: t.bin (16 bytes)\r\nwrite: t_MD0.vr (24 bytes)\r\n"
                         "'t.vx' is truncated: 40 of 64 data bytes present\r\n");
    EXPECT_EQ(split.code, 1);
}

TEST_F(Read, SplitSkipsAFileItCannotCreate) {
    write("song.vx", songEntry());
    std::filesystem::create_directory(path("song_MD0.vr"));
    const auto r = run({"-r", "song.vx"});
    // A folder in the way of one part gives a "cannot open" line, yet the other parts are still
    // written and the exit code stays 0.
    EXPECT_EQ(r.out, "write: song.bin (32 bytes)\r\ncannot open 'song_MD0.vr'\n"
                     "write: song_IM-1.vr (16 bytes)\r\nwrite: song.vr (16 bytes)\r\n");
    EXPECT_EQ(r.code, 0);
}

TEST_F(Read, SplitNeverOverwritesTheEntry) {
    write("data.vr", entryHeader({.size = 16, .resourceOffset = 0}) + bytesOf("no header here.."));
    const Bytes entry = read("data.vr");
    // The unknown tail would be named data.vr, which is the entry itself, so it goes to data-2.vr.
    EXPECT_EQ(run({"-r", "data.vr"}).out, "write: data-2.vr (16 bytes)\r\n");
    EXPECT_EQ(read("data.vr"), entry);
}

struct BadEntryCase {
    const char* name;
    std::vector<std::string> args;
    Bytes file;
    std::string out;
};

class BadEntries : public HdrgenProcess, public ::testing::WithParamInterface<BadEntryCase> {};

TEST_P(BadEntries, FailWithMessage) {
    // bad.vx is written only when the case has bytes, so the missing-file cases run in a folder
    // with no entry.
    if (!GetParam().file.empty()) {
        write("bad.vx", GetParam().file);
    }
    expectRefusal(GetParam().args, GetParam().out);
}

// The first 100 bytes of a header, too few to hold one.
const Bytes kShort = prefix(entryHeader({.size = 1}), 100);

// A file that does not begin with an entry header reports "header not found", even when it begins
// like a resource. A resource offset past the data is refused with both numbers quoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEntries,
    ::testing::Values(BadEntryCase{"ListMissingFile", {"-i", "none.vx"}, {}, "cannot open 'none.vx'\n"},
                      BadEntryCase{"SplitMissingFile", {"-r", "none.vx"}, {}, "cannot open 'none.vx'\n"},
                      BadEntryCase{"ListShortHeader", {"-i", "bad.vx"}, kShort, "header not found\r\n"},
                      BadEntryCase{"SplitShortHeader", {"-r", "bad.vx"}, kShort, "header not found\r\n"},
                      BadEntryCase{"ListResourceWithoutEntryHeader",
                                   {"-i", "bad.vx"},
                                   bytesOf("VRMD") + zeros(200),
                                   "header not found\r\n"},
                      BadEntryCase{"SplitResourcesOutsideTheData",
                                   {"-r", "bad.vx"},
                                   entryHeader({.size = 16, .resourceOffset = 0x7FFFFFFF}) + zeros(16),
                                   "'bad.vx': resources said to start at 2147483647, outside the 16 data "
                                   "bytes\r\n"}),
    pf::test::CaseName());

} // namespace
} // namespace hdrgen::test
