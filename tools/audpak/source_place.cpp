/*
 * Turns byte offsets into a line and column, and writes places in audpak's own message form and in
 * the GNU form. SourcePlace::at scans the text on every call, while SourceLocator indexes the line
 * starts once and then answers by binary search. Both count columns in bytes from 1, so a '\r'
 * counts as a column.
 */
#include "tools/audpak/source_place.h"

#include <algorithm>

namespace audpak {

// The texts are joined, not formatted, as a message may quote source bytes,
// a zero byte included.

SourcePlace SourcePlace::at(std::string_view text, std::size_t offset) {
    SourcePlace place{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

SourcePlace SourceLocator::at(std::size_t offset) {
    // The line starts are found on the first call only; each later call just searches them.
    if (m_lineStarts.empty()) {
        m_lineStarts.push_back(0);
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                m_lineStarts.push_back(i + 1);
            }
        }
    }
    offset = std::min(offset, m_text.size());
    // The last line that starts at or before the offset.
    const auto line = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) - 1;
    return SourcePlace{static_cast<int>(line - m_lineStarts.begin()) + 1,
                       static_cast<int>(offset - *line) + 1};
}

std::string SourcePlace::text(std::string_view message) const {
    if (line == 0) {
        return std::string(message) + "\r\n";
    }
    if (column == 0) {
        return std::string(message) + " in line " + std::to_string(line) + "\r\n";
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(message) + "\r\n";
}

std::string SourcePlace::gnuText(std::string_view file, std::string_view message) const {
    std::string text(file);
    if (line != 0) {
        text += ":" + std::to_string(line);
        if (column != 0) {
            text += ":" + std::to_string(column);
        }
    }
    return text + ": " + std::string(message) + "\n";
}

} // namespace audpak
