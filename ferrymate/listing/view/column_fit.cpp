/*
 * Computes and applies the column widths of a file view. fitColumns measures each column's widest
 * row text and header text, and derives how far each column may shrink. It passes these to
 * fitColumnWidths, which starts every column at its content width and takes any excess over the
 * viewport width from the yield-order columns in turn. A view with no rows skips the measuring and
 * gets the design widths.
 */
#include "ferrymate/listing/view/column_fit.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

namespace pf {

std::vector<int> fitColumnWidths(const std::vector<ColumnSpace>& columns, const std::vector<int>& yieldOrder,
                                 int available) {
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const ColumnSpace& column : columns)
        widths.push_back(column.content);
    // The excess over the available width: contents 200, 120 and 80 with 350 available give an
    // overflow of 50; zero or less means everything fits and nothing narrows.
    int overflow = std::accumulate(widths.begin(), widths.end(), 0) - available;
    for (const int index : yieldOrder) {
        if (overflow <= 0)
            break;
        const std::size_t at = static_cast<std::size_t>(index);
        // A column gives at most what it has above its least width, and at most what still
        // overflows. With width 200, least 100 and overflow 50, it gives 50, overflow reaches 0
        // and the loop stops. A column whose least equals its content gives 0.
        const int give = std::clamp(widths[at] - columns[at].least, 0, overflow);
        widths[at] -= give;
        overflow -= give;
    }
    return widths;
}

void fitColumns(QTreeWidget& view, const std::vector<FileColumn>& columns) {
    if (view.topLevelItemCount() == 0) {
        // Nothing to measure but the captions: the columns keep their
        // design widths.
        for (std::size_t i = 0; i < columns.size(); ++i)
            view.setColumnWidth(static_cast<int>(i), columns[i].designWidth);
        return;
    }
    const QAbstractItemView& rows = view; // the tree's own measure, public here
    std::vector<ColumnSpace> spaces;
    std::vector<int> yieldOrder;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        const int content = std::max(rows.sizeHintForColumn(column), view.header()->sectionSizeHint(column));
        // A narrowable column may shrink to its design width, or not at all when its content is
        // already narrower. A fixed column's least is its content, so it never gives.
        const int least = columns[i].mayNarrow ? std::min(content, columns[i].designWidth) : content;
        spaces.push_back({content, least});
        if (columns[i].mayNarrow)
            yieldOrder.insert(yieldOrder.begin(), column);
    }
    const std::vector<int> widths = fitColumnWidths(spaces, yieldOrder, view.viewport()->width());
    for (std::size_t i = 0; i < widths.size(); ++i)
        view.setColumnWidth(static_cast<int>(i), widths[i]);
}

} // namespace pf
