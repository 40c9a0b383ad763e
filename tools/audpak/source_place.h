#pragma once
// Where in a source a message points, and the two forms in which audpak
// names it: its own ("line L, column C: ...") and the one editors and build
// tools jump to ("FILE:L:C: ...", with --gnu-errors).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace audpak {

struct SourcePlace {
    int line = 0;   // from 1; 0: the source as a whole
    int column = 0; // from 1, counting bytes; 0: not known

    // The line and column of byte `offset` of `text` (an offset past the
    // end counts the whole text).
    static SourcePlace at(std::string_view text, std::size_t offset);

    // "line L, column C: <message>\r\n", "<message> in line L\r\n" without a
    // column, "<message>\r\n" for the whole source.
    std::string text(std::string_view message) const;
    // "FILE:L:C: <message>\n", "FILE:L: <message>\n", "FILE: <message>\n".
    std::string gnuText(std::string_view file, std::string_view message) const;
};

// The places of many offsets in one text, each found in logarithmic time:
// a compiler that names thousands of places does not read the text again
// for each.
class SourceLocator {
  public:
    explicit SourceLocator(std::string_view text) : m_text(text) {}
    // As SourcePlace::at(text, offset).
    SourcePlace at(std::size_t offset);

  private:
    std::string_view m_text;
    std::vector<std::size_t> m_lineStarts; // found on the first call
};

} // namespace audpak
