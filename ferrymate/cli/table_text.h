#pragma once
// Tables for people: columns padded by the width the terminal gives each
// character (East Asian wide characters take two columns).

#include <string>
#include <string_view>
#include <vector>

namespace pf::ferry {

// Columns `text` (UTF-8) takes on a terminal.
int DisplayWidth(std::string_view text);

// The longest start of `text` (UTF-8) that takes at most `columns`
// columns, never cutting a character.
std::string CutToWidth(std::string_view text, int columns);

// The rows (cells in UTF-8) with every column but the last padded to its
// widest cell and two blanks between columns; `rightAligned[i]` aligns
// column i to the right. One line per row, each ended by "\n".
std::string FormatTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& rightAligned);

} // namespace pf::ferry
