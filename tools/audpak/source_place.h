#pragma once
// Where in a source a message points, and the two forms in which audpak
// names it: its own ("line L, column C: ...") and the one editors and build
// tools jump to ("FILE:L:C: ...", with --gnu-errors).

#include <cstddef>
#include <string>
#include <string_view>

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

} // namespace audpak
