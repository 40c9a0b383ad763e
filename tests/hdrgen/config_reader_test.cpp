/*
 * Checks readEntryConfig and parseConfigNumber on text given directly, without files. The
 * key:value reader is tested for loose key matching, for ending the reading early, for appending
 * resources, and for its two limits: sixteen resource names and kMaxValueBytes per value. Mode and
 * number cases pin down how letters and numbers become bits. Numbers are parsed with a sign, with
 * hex and octal prefixes, and are held at the 32-bit limits.
 */
#include "tests/support/case_name.h"
#include "tools/hdrgen/config_number.h"
#include "tools/hdrgen/entry_config.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hdrgen {
namespace {

// Reads the text from a string stream under the name c.cf, which is the name the error messages
// quote.
ConfigReading read(const std::string& text) {
    std::istringstream in(text);
    return readEntryConfig(in, "c.cf");
}

EntryConfig config(const std::string& text) {
    const ConfigReading reading = read(text);
    // The streamed message is evaluated only when the expectation fails, so error is dereferenced
    // only when it holds a value.
    EXPECT_FALSE(reading.error) << *reading.error;
    return reading.config;
}

TEST(ConfigReader, ReadsWhatFerrymateWrites) {
    const EntryConfig c = config("name : GAME\r\ninfo : \x83\x51\x81\x5B\x83\x80 test\r\nmode : wr\r\n"
                                 "source : /home/u/game.bin\r\noutput : tmp.vx\r\n");
    EXPECT_EQ(c.name, "GAME");
    EXPECT_EQ(c.info, "\x83\x51\x81\x5B\x83\x80 test"); // Shift-JIS passes as bytes
    // The letters wr give 6 because w is bit 2 and r is bit 4, in the order the mode cases below
    // fix.
    EXPECT_EQ(c.mode, 6);
    EXPECT_EQ(c.source, "/home/u/game.bin");
    EXPECT_EQ(c.output, "tmp.vx");
    EXPECT_TRUE(c.resources.empty());
}

TEST(ConfigReader, ReadsLooselyWithAnySeparatorAndCase) {
    EntryConfig expected;
    expected.name = "a b  "; // trailing blanks kept
    expected.info = "x:y";
    expected.output = "o.vx";
    expected.appid = 0x7F;
    // Keys match without regard to case or inner blanks ("Out put"), and '=', ':' or '#' may
    // separate. Blank lines are skipped, and leading blanks of a value are dropped. Only the first
    // separator splits, so "Info:x:y" gives x:y.
    EXPECT_EQ(config("\n\n  NAME=\t a b  \n Info:x:y\nOut put # o.vx\nAppID : 0x7f"), expected);
}

TEST(ConfigReader, LineEndAfterSeparatorGivesEmptyValue) {
    // A later line for the same key replaces the earlier value, even with an empty one.
    const EntryConfig c = config("source : a.bin\nsource :\r\noutput : o.vx\n");
    EXPECT_EQ(c.source, "");
    EXPECT_EQ(c.output, "o.vx");
}

TEST(ConfigReader, KeyWithoutLettersEndsTheReading) {
    // A line whose key holds no letter stops the reading, whether it is a ';' comment, a bare ':'
    // or non-ASCII bytes. Every later line, even a valid one, is dropped without any error.
    const EntryConfig c = config("name : a\nsource : s.bin\n; comment\noutput : o.vx\n");
    EXPECT_EQ(c.name, "a");
    EXPECT_EQ(c.source, "s.bin");
    EXPECT_EQ(c.output, "");
    EXPECT_EQ(config("name : a\n: b\nname : c\n").name, "a");
    EXPECT_EQ(config("name : a\n\x82\xA0 : c\nname : c\n").name, "a");
}

TEST(ConfigReader, KeyAtEndWithoutSeparatorIsIgnored) {
    EXPECT_EQ(config("output : o.vx\noutput").output, "o.vx");
    EXPECT_EQ(config("output : o.vx\n  \n").output, "o.vx");
}

TEST(ConfigReader, UnknownAndOverlongKeysAreIgnored) {
    // Keys that match no field are skipped: an unknown key, a 40-byte key, or a name repeated
    // several times. An unknown key's 10000-byte value raises no error, unlike the output value
    // tested further down.
    const std::string longKey(40, 'n');
    const EntryConfig c =
        config("colour : red\n" + longKey + " : x\nnamenamenamenamenamename : y\nname : z\n");
    EXPECT_EQ(c.name, "z");
    EXPECT_EQ(config("foo : " + std::string(10000, 'v') + "\nname : z\n").name, "z");
}

TEST(ConfigReader, ResourceListsAppend) {
    // Each resource line adds its blank- or tab-separated names in order, and an empty resource
    // line adds none.
    const EntryConfig c = config("resource : a.vr\nresource : b.vr\t c.vr  \nresource :\n");
    EXPECT_EQ(c.resources, (std::vector<std::string>{"a.vr", "b.vr", "c.vr"}));
}

// The limit counts names across all resource lines. Sixteen names on one line pass, and a
// seventeenth on the next line fails with a message that ends in CRLF.
TEST(ConfigReader, SixteenResourcesAreAcceptedSeventeenRefused) {
    std::string sixteen = "resource :";
    for (int i = 0; i < 16; ++i) {
        sixteen += " r" + std::to_string(i) + ".vr";
    }
    EXPECT_EQ(config(sixteen + "\n").resources.size(), 16u);
    const ConfigReading refused = read(sixteen + "\nresource : one-more.vr\n");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(*refused.error, "more than 16 resource files in 'c.cf'\r\n");
}

TEST(ConfigReader, ValuesUpToTheLimitPassLongerAreRefused) {
    // A value of exactly kMaxValueBytes bytes is kept whole; one byte more fails with a message
    // naming the key and the file.
    const std::string longest(kMaxValueBytes, 'p');
    EXPECT_EQ(config("output : " + longest + "\n").output, longest);
    const ConfigReading refused = read("output : " + longest + "q\n");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(*refused.error, "value of 'output' in 'c.cf' is longer than 4095 bytes\r\n");
}

struct ModeCase {
    const char* name;
    std::string text;
    std::uint16_t mode;
};

class ModeCases : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeCases, GivesBits) {
    EXPECT_EQ(config(GetParam().text).mode, GetParam().mode);
}

// Each lower-case letter of xwrmsild sets the bit of its place, so x is 1, w 2, r 4 and d 0x80;
// any other character adds nothing. Letters OR into the earlier bits, while a number replaces
// them. A number keeps its low 16 bits, so 0x12345 gives 0x2345, and a negative number gives 0.
// 99999999999 is first held at 2147483647, whose low 16 bits are 0xFFFF.
INSTANTIATE_TEST_SUITE_P(Values, ModeCases,
                         ::testing::Values(ModeCase{"Letters", "mode : wr", 6},
                                           ModeCase{"Decimal", "mode : 6", 6},
                                           ModeCase{"Hexadecimal", "mode : 0x26", 38},
                                           ModeCase{"LeadingZeroIsOctal", "mode : 010", 8},
                                           ModeCase{"AllEightLetters", "mode : xwrmsild", 0xFF},
                                           ModeCase{"OnlyLowerCaseLettersCount", "mode : XWR?d", 0x80},
                                           ModeCase{"LettersOfTwoLinesAdd", "mode : x\nmode : w", 3},
                                           ModeCase{"NumberReplacesEarlierLetters", "mode : xw\nmode : 4", 4},
                                           ModeCase{"NumberCutTo16Bits", "mode : 0x12345", 0x2345},
                                           ModeCase{"NegativeNumberIsZero", "mode : -5", 0},
                                           ModeCase{"HugeNumberIsAllBits", "mode : 99999999999", 0xFFFF}),
                         pf::test::CaseName());

struct NumberCase {
    const char* name;
    std::string text;
    std::int32_t value;
};

class NumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberCases, Parses) {
    // parseConfigNumber is given the text alone, with no key, so these cases test the number rules
    // apart from the reader.
    EXPECT_EQ(parseConfigNumber(GetParam().text), GetParam().value);
}

// Parsing skips leading blanks, takes a sign, then 0x for hex or a leading 0 for octal, and stops
// at the first character that is not a digit. So "089" stops at 8 and gives 0, and text without
// digits gives 0. Values beyond int32 are held at its limits. The smallest value is written as
// -2147483647 - 1 because the literal 2147483648 does not fit in int.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberCases,
    ::testing::Values(NumberCase{"Empty", "", 0}, NumberCase{"NoDigits", "abc", 0},
                      NumberCase{"LeadingBlanksAndTrailingText", "  42xyz", 42},
                      NumberCase{"Negative", "-42", -42}, NumberCase{"PlusSign", "+7", 7},
                      NumberCase{"Hexadecimal", "0x1F", 31}, NumberCase{"HexadecimalInUpperCase", "0X1f", 31},
                      NumberCase{"HexPrefixAlone", "0x", 0}, NumberCase{"HexPrefixWithoutDigit", "0xg", 0},
                      NumberCase{"Octal", "017", 15}, NumberCase{"LeadingZeroThenEightIsZero", "089", 0},
                      NumberCase{"Largest", "2147483647", 2147483647},
                      NumberCase{"OneOverLargestIsLargest", "2147483648", 2147483647},
                      NumberCase{"Smallest", "-2147483648", -2147483647 - 1},
                      NumberCase{"BelowSmallestIsSmallest", "-0x80000001", -2147483647 - 1},
                      NumberCase{"HugeIsLargest", "99999999999999999999999", 2147483647},
                      NumberCase{"HexAboveLargestIsLargest", "0xFFFFFFFF", 2147483647}),
    pf::test::CaseName());

} // namespace
} // namespace hdrgen
