/*
 * Measures and cuts UTF-8 text by terminal columns and lays rows out as aligned columns.
 * nextCodePoint walks one code point at a time and wide picks one or two columns, so changing
 * either moves every width and cut here.
 */
#include "ferrymate/cli/table_text.h"

#include <algorithm>
#include <cstdint>

namespace pf::ferry {
namespace {

// The next code point of `text` from `at`, moving `at` past it; a stray
// byte counts as one code point of its own.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    // The lead byte gives the count of continuation bytes; a continuation byte met as a lead
    // counts alone, and a sequence cut off at the end stops early.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // E.g. C3 A9: extra is 1, point starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return point;
}

bool wide(char32_t point) {
    return (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0xA4CF) ||
           (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
           (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
           (point >= 0xFFE0 && point <= 0xFFE6) || (point >= 0x20000 && point <= 0x3FFFD);
}

} // namespace

int DisplayWidth(std::string_view text) {
    int width = 0;
    for (std::size_t at = 0; at < text.size();)
        width += wide(nextCodePoint(text, at)) ? 2 : 1;
    return width;
}

std::string CutToWidth(std::string_view text, int columns) {
    int width = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        width += wide(nextCodePoint(text, at)) ? 2 : 1;
        if (width > columns)
            break;
        // end only moves past code points that fit, so a character that would overflow is dropped
        // whole: "日本語" at 5 columns sums 2, 4, 6 and keeps two.
        end = at;
    }
    return std::string(text.substr(0, end));
}

std::string FormatTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& rightAligned) {
    std::vector<int> widths;
    for (const auto& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column) {
            // Rows may differ in length; widths grows to the longest row seen.
            widths.resize(std::max(widths.size(), row.size()), 0);
            widths[column] = std::max(widths[column], DisplayWidth(row[column]));
        }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            const auto pad = static_cast<std::size_t>(widths[column] - DisplayWidth(row[column]));
            const bool right = column < rightAligned.size() && rightAligned[column];
            const bool last = column + 1 == row.size();
            if (column > 0)
                line += "  ";
            line += right ? std::string(pad, ' ') + row[column]
                          : row[column] + (last ? "" : std::string(pad, ' '));
        }
        text += line + "\n";
    }
    return text;
}

} // namespace pf::ferry
