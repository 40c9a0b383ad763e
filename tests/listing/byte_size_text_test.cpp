/*
 * Checks the text forms of byte counts, comma-grouped integers and the selection status line,
 * which sums the chosen rows of a listing and adds its free space. The selection tests build their
 * listings with FixedListing, so no folder or link is read.
 */
#include "ferrymate/listing/byte_size_text.h"
#include "ferrymate/listing/selection_status.h"
#include "listing_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace pf {
namespace {

struct SizeCase {
    std::uint64_t bytes;
    const char* text;
    // Lets gtest print a failing case as its byte count.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.bytes; }
};

class ByteSize : public testing::TestWithParam<SizeCase> {};

TEST_P(ByteSize, Text) {
    EXPECT_EQ(FormatByteSize(GetParam().bytes), GetParam().text);
}

// The cases fix the unit steps: up to 1024 stays in bytes, K runs below 1024000, M below
// 1048576000, and G beyond with no larger unit (5<<40 gives 5120.0G). K drops trailing zeros
// (3000/1024 = 2.9297 gives 2.93K, 1029 gives 1K, 102912/1024 = 100.5 gives 101K). M and G keep
// one decimal on whole values (5.0M, 4294967295 gives 4.0G).
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ByteSize,
    testing::Values(SizeCase{0, "0バイト"}, SizeCase{1024, "1024バイト"}, SizeCase{1025, "1Kバイト"},
                    SizeCase{1536, "1.5Kバイト"}, SizeCase{3000, "2.93Kバイト"},
                    SizeCase{2058, "2.01Kバイト"}, SizeCase{1029, "1Kバイト"}, SizeCase{1030, "1.01Kバイト"},
                    SizeCase{102399, "100Kバイト"}, SizeCase{102400, "100Kバイト"},
                    SizeCase{102912, "101Kバイト"}, SizeCase{1152, "1.13Kバイト"},
                    SizeCase{65536, "64Kバイト"}, SizeCase{1023999, "1000Kバイト"},
                    SizeCase{1024000, "0.98Mバイト"}, SizeCase{5242880, "5.0Mバイト"},
                    SizeCase{1048576 * 3 / 2, "1.5Mバイト"}, SizeCase{1179648, "1.13Mバイト"},
                    SizeCase{1023999999, "976.56Mバイト"}, SizeCase{1048051712, "999.5Mバイト"},
                    SizeCase{1048576000, "0.98Gバイト"}, SizeCase{4294967295u, "4.0Gバイト"},
                    SizeCase{85148713779ULL, "79.3Gバイト"}, SizeCase{5ULL << 40, "5120.0Gバイト"}),
    [](const auto& info) { return std::to_string(info.param.bytes); });

TEST(GroupedNumber, CommasEveryThreeDigits) {
    EXPECT_EQ(formatGroupedNumber(0), "0");
    EXPECT_EQ(formatGroupedNumber(999), "999");
    EXPECT_EQ(formatGroupedNumber(1000), "1,000");
    EXPECT_EQ(formatGroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(formatGroupedNumber(-5), "-5");
    // The lowest 32-bit value must keep its sign and its grouping.
    EXPECT_EQ(formatGroupedNumber(-2147483648LL), "-2,147,483,648");
}

TEST(SelectionStatus, SumsSelectedRowsAndShowsFreeSpace) {
    FixedListing listing({file("a", 1000), file("b", 1000), file("c", 1000), file("d", 7)}, 65536);
    const std::vector<std::size_t> three = {0, 1, 2};
    // 1000 + 1000 + 1000 = 3000 bytes gives 2.93K. Row 3 is not selected, and 65536 free bytes
    // give 64K.
    EXPECT_EQ(selectionStatusText(listing, three), "2.93Kバイト [空き容量 64Kバイト]");
    EXPECT_EQ(selectionStatusText(listing, {}), "0バイト [空き容量 64Kバイト]");
}

TEST(SelectionStatus, SumPasses32BitsAndIgnoresRowsPastEnd) {
    FixedListing listing({file("big", 0x7FFFFFFF), file("big2", 0x7FFFFFFF), file("x", 3)}, 0);
    const std::vector<std::size_t> rows = {0, 1, 2, 99};
    // 0x7FFFFFFF twice plus 3 is 2^32 + 1, which a 32-bit sum would wrap. Index 99 is past the
    // three rows and adds nothing.
    EXPECT_EQ(selectedSize(listing, rows), 4294967297u);
}

TEST(SelectionStatus, PcSizesAndFreeSpaceBeyond4GiB) {
    FixedListing listing({file("disk.img", 6LL << 30)}, 85148713779ULL);
    const std::vector<std::size_t> all = {0};
    EXPECT_EQ(selectionStatusText(listing, all), "6.0Gバイト [空き容量 79.3Gバイト]");
}

} // namespace
} // namespace pf
