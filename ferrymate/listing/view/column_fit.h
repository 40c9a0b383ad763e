#pragma once
// Column widths of the file views: every column as wide as its widest text
// (header included) while the list has room; without room, the columns
// that may give way narrow first, and a cut cell shows its whole text as a
// tooltip (FileViewDelegate).

#include <vector>

class QTreeWidget;

namespace pf {

struct ColumnSpace {
    int content = 0; // what the widest text of the column needs
    int least = 0;   // how narrow it may become when the list has no room
};

// The widths: each column's content width; when their sum passes
// `available`, the columns of `yieldOrder`, one after the other, narrow
// toward their least width until the sum fits. Columns not named there
// never narrow (what remains too wide scrolls sideways).
std::vector<int> fitColumnWidths(const std::vector<ColumnSpace>& columns, const std::vector<int>& yieldOrder,
                                 int available);

// A column of a file view: its design width, and whether it may give way
// (to at least its design width) when the list has no room.
struct FileColumn {
    int designWidth = 0;
    bool mayNarrow = false;
};

// Measures the view's header and rows and applies fitColumnWidths, with the
// columns that may narrow giving way from the last to the first; an empty
// view gets the design widths.
void fitColumns(QTreeWidget& view, const std::vector<FileColumn>& columns);

} // namespace pf
