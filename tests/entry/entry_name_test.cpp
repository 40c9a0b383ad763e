/*
 * Checks how a text becomes a stored entry name: it is cut to 16 bytes, then its trailing blanks
 * are dropped, with a flag set when any were dropped. It also checks the warning printed for such
 * a name.
 */
#include "entry/entry_name.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryName, DropsTheBlanksThatWouldEndTheStoredName) {
    struct Case {
        std::string text;
        std::string field;
        bool trimmed;
    };
    // Leading and inner blanks are kept. trimmed is true only when trailing blanks are dropped
    // after the cut, so a blank lost to the 16-byte limit does not count.
    const Case cases[] = {
        {"game", "game", false},
        {"game \t ", "game", true},
        {" game", " game", false},
        {"my game", "my game", false},
        // cut to 16 bytes first: the blank before "x" would end the name
        {"abcdefghijklmno x.bin", "abcdefghijklmno", true},
        {"abcdefghijklmnop ", "abcdefghijklmnop", false},
        {"  ", "", true},
        {"", "", false},
        {"\x83Q\x81[\x83\x80 ", "\x83Q\x81[\x83\x80", true}, // Shift-JIS
    };
    for (const Case& c : cases) {
        const pf::EntryName name = pf::entryNameOf(c.text);
        EXPECT_EQ(name.field, c.field) << c.text;
        EXPECT_EQ(name.trimmed, c.trimmed) << c.text;
    }
}

TEST(EntryName, WarningShowsTheStoredBytesAndTheTrimmedName) {
    // The warning quotes the 16 stored bytes, blank included, then the trimmed name, and ends in
    // CR LF.
    EXPECT_EQ(
        pf::trimmedNameWarning(pf::entryNameOf("abcdefghijklmno x")),
        "warning: the name 'abcdefghijklmno ' ends in blanks; the entry is named 'abcdefghijklmno'\r\n");
}

} // namespace
