/*
 * Checks that cutCp932 shortens Shift-JIS bytes to at most a byte limit without splitting a
 * double-byte character, using one table of cases.
 */
#include "ferrymate/platform/cp932_cut.h"

#include <gtest/gtest.h>

#include <string>

namespace pf {
namespace {

// One row: a label shown on failure, the input, the byte limit and the expected bytes.
struct CutCase {
    const char* what;
    std::string bytes;
    std::size_t limit;
    std::string expected;
};

// "あ" is 82 A0 in Shift-JIS, a half-width "ｱ" the single byte B1.
TEST(Cp932Cut, EndsBetweenCharacters) {
    // Fifteen x plus this pair ends at byte 17, so a limit of 16 drops the pair and keeps 15
    // bytes; after fourteen x it ends at byte 16 and stays.
    const std::string a = "\x82\xA0";
    const CutCase cases[] = {
        {"short text stays whole", "abc", 16, "abc"},
        {"plain bytes cut at the limit", std::string(20, 'x'), 16, std::string(16, 'x')},
        {"a character across the limit is left out", std::string(15, 'x') + a + "y", 16,
         std::string(15, 'x')},
        {"a character ending at the limit is kept", std::string(14, 'x') + a + "y", 16,
         std::string(14, 'x') + a},
        {"eight double-byte characters fill 16 bytes", a + a + a + a + a + a + a + a + a, 16,
         a + a + a + a + a + a + a + a},
        {"half-width katakana are single bytes", std::string(17, '\xB1'), 16, std::string(16, '\xB1')},
        {"a broken lead byte at the end counts one", "ab\x82", 16, "ab\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutCp932(c.bytes, c.limit), c.expected) << c.what;
}

} // namespace
} // namespace pf
