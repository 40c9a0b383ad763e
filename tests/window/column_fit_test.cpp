// The file views' column widths: contents while the list has room, the
// yielding columns narrowing in order when it has not.

#include "ferrymate/listing/view/column_fit.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

struct FitCase {
    const char* name;
    int available;
    std::vector<int> widths;
};

TEST(ColumnFit, WidthsFollowTheRoomThereIs) {
    // name (may narrow to 100), size, date, attribute, description (may narrow to 100)
    const std::vector<ColumnSpace> columns = {{180, 100}, {70, 70}, {130, 130}, {50, 50}, {160, 100}};
    const std::vector<int> yieldOrder = {4, 0};
    const FitCase cases[] = {
        {"room for every text", 800, {180, 70, 130, 50, 160}},
        {"exactly enough room", 590, {180, 70, 130, 50, 160}},
        {"the description gives way first", 560, {180, 70, 130, 50, 130}},
        {"then the name", 480, {130, 70, 130, 50, 100}},
        {"size and date never narrow: the list scrolls", 200, {100, 70, 130, 50, 100}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(fitColumnWidths(columns, yieldOrder, c.available), c.widths) << c.name;
}

TEST(ColumnFit, AColumnNarrowerThanItsLeastKeepsItsContentWidth) {
    const std::vector<ColumnSpace> columns = {{40, 40}, {70, 70}};
    EXPECT_EQ(fitColumnWidths(columns, {0}, 50), (std::vector<int>{40, 70}));
}

} // namespace
} // namespace pf
