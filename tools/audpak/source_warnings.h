#pragma once
// The warnings a converter gives while it reads a source: a result it keeps
// as the language defines it although the text most likely meant something
// else (a "#" after a note letter, a section letter in a comment...). audpak
// prints them before its report, each as a line of its own, in the form of
// its error messages with "warning: " before the text; the resource is the
// same as without them.

#include "tools/audpak/source_place.h"

#include <string>
#include <string_view>
#include <vector>

namespace audpak {

struct SourceWarning {
    SourcePlace place;
    std::string message;
};

class SourceWarnings {
  public:
    void add(SourcePlace place, std::string message);
    const std::vector<SourceWarning>& all() const { return m_warnings; }
    bool empty() const { return m_warnings.empty(); }

    // Every warning, one line each: "line 3, column 2: warning: <message>\r\n"
    // (or "warning: <message> in line 3\r\n" without a column); with a
    // `gnuFile`, "FILE:3:2: warning: <message>\n".
    std::string text(std::string_view gnuFile = {}) const;

  private:
    std::vector<SourceWarning> m_warnings;
};

} // namespace audpak
