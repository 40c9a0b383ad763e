#pragma once
// A list with the later repeats of an item left out (a name given twice is
// handled once), in the order of first appearance.

#include <algorithm>
#include <vector>

namespace pf::ferry {

template <typename Item> std::vector<Item> Distinct(const std::vector<Item>& items) {
    std::vector<Item> kept;
    for (const Item& item : items)
        if (std::find(kept.begin(), kept.end(), item) == kept.end())
            kept.push_back(item);
    return kept;
}

} // namespace pf::ferry
