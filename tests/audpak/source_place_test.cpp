/*
 * Checks that SourcePlace::at and SourceLocator turn a byte offset into the same line and column
 * across LF and CRLF line ends, and that SourcePlace prints a place in a plain CRLF-ended form and
 * in a file:line:column form ended by LF, leaving out whatever parts are zero.
 */
#include "tools/audpak/source_place.h"

#include <gtest/gtest.h>

#include <string>

namespace audpak {
namespace {

TEST(SourcePlace, NamesLineAndColumnInBothForms) {
    const std::string text = "ab\n\ncd\r\nx";
    const std::pair<std::size_t, SourcePlace> cases[] = {
        {0, {1, 1}}, {2, {1, 3}}, {3, {2, 1}}, {4, {3, 1}},
        {6, {3, 3}}, {8, {4, 1}}, {9, {4, 2}}, {99, {4, 2}},
    };
    SourceLocator locator(text);
    // in an order that goes back and forth, as warnings of closed loops do
    for (const auto& [offset, place] : cases) {
        EXPECT_EQ(SourcePlace::at(text, offset).line, place.line) << offset;
        EXPECT_EQ(SourcePlace::at(text, offset).column, place.column) << offset;
    }
    // The locator is asked in reverse order, so an answer that only works going forward would
    // fail.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        EXPECT_EQ(locator.at(it->first).line, it->second.line) << it->first;
        EXPECT_EQ(locator.at(it->first).column, it->second.column) << it->first;
    }
    EXPECT_EQ((SourcePlace{2, 5}).text("m"), "line 2, column 5: m\r\n");
    // A zero column drops the column from the message and names only the line; an empty place
    // leaves just the message.
    EXPECT_EQ((SourcePlace{2, 0}).text("m"), "m in line 2\r\n");
    EXPECT_EQ((SourcePlace{}).text("m"), "m\r\n");
    EXPECT_EQ((SourcePlace{2, 5}).gnuText("a.mml", "m"), "a.mml:2:5: m\n");
    EXPECT_EQ((SourcePlace{2, 0}).gnuText("a.prg", "m"), "a.prg:2: m\n");
    EXPECT_EQ((SourcePlace{}).gnuText("a.mml", "m"), "a.mml: m\n");
}

} // namespace
} // namespace audpak
