#pragma once
// A converter failure at a place in the source. Its what() is the text
// audpak prints by default; gnuText() gives the same failure in the form
// that editors and build tools jump to ("FILE:LINE:COLUMN: message"), which
// audpak prints with --gnu-errors.

#include "tools/audpak/converter.h"
#include "tools/audpak/source_place.h"

#include <string>

namespace audpak {

class SourceError : public ConvertError {
  public:
    // "line L, column C: <message>\r\n".
    static SourceError atColumn(int line, int column, const std::string& message);
    // "<message> in line L\r\n", for a failure that knows its line only.
    static SourceError inLine(int line, const std::string& message);
    // "<message>\r\n", for a failure of the source as a whole.
    static SourceError wholeSource(const std::string& message);

    // "FILE:L:C: <message>\n", "FILE:L: <message>\n" without a column,
    // "FILE: <message>\n" for the whole source.
    std::string gnuText(const std::string& file) const;

  private:
    SourceError(SourcePlace place, const std::string& message);

    SourcePlace m_place;
    std::string m_message;
};

} // namespace audpak
