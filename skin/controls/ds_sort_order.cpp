/*
 * Runs bubble passes over row indices instead of the rows, so a column sort yields a permutation
 * and leaves its keys untouched.
 */
#include "skin/controls/ds_sort_order.h"

bool DSSortKeyLess(const vorn::VariableData& first, const vorn::VariableData& second) {
    if (first.GetType() == vorn::VariableData::kEmpty &&
        second.GetType() == vorn::VariableData::kEmpty) {
        // True both ways round, so this is no strict weak ordering and must not go to std::sort;
        // neighbouring empties stay put ascending and trade places descending.
        return true;
    }
    return first < second;
}

std::vector<int> DSBubbleSortPasses(int n,
                                    const std::function<bool(int first, int second)>& exchange) {
    std::vector<int> order;
    if (n <= 0) return order;
    order.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    // The shrinking bound ends the sort even when `exchange` says yes every time.
    for (int bound = n - 1; bound >= 1; --bound) {
        bool exchanged = false;
        for (int j = 0; j < bound; ++j) {
            auto& a = order[static_cast<std::size_t>(j)];
            auto& b = order[static_cast<std::size_t>(j) + 1];
            if (exchange(a, b)) {
                std::swap(a, b);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    return order;
}

std::vector<int> DSColumnSortOrder(const std::vector<vorn::VariableData>& keys, bool descending) {
    const int n = static_cast<int>(keys.size());
    return DSBubbleSortPasses(n, [&](int first, int second) {
        const bool less = DSSortKeyLess(keys[static_cast<std::size_t>(first)],
                                        keys[static_cast<std::size_t>(second)]);
        // Equal non-empty keys are not less, so ascending exchanges them: three equal rows end as
        // 2, 1, 0.
        return descending ? less : !less;
    });
}
