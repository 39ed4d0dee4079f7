// The row orders of the lists' column sorts. A list sorts its rows with bubble-sort passes: the
// pass bound goes from n-1 down to 1, each pass compares the neighbours at j and j+1 for
// j = 0 .. bound-1 and exchanges them on request, and sorting stops after a pass without an
// exchange. The order those passes leave is part of what the user sees (ascending sorts reorder
// equal rows, rows of another kind of value wander), so every function here gives exactly that
// order, however it gets there.
//
// Key order. `DSSortKeyLess` is `vorn::VariableData::operator<` except that two empty values
// count as less: values of different tags are never less, texts compare as strcmp, numbers
// numerically, blocks and NaN are never less than anything nor anything less than them.
#pragma once

#include <functional>
#include <vector>

#include "foundation/values/variable_data.h"

// True when `first` sorts before `second` in a column sort (above).
bool DSSortKeyLess(const vorn::VariableData& first, const vorn::VariableData& second);

// The order a column sort leaves: order[p] is the index of the row that ends at position p after
// the passes over keys[0 .. n-1]. Descending exchanges neighbours when the first key is less
// than the second; ascending when it is not. O(n log n) time and O(n) memory, whatever the
// column holds.
std::vector<int> DSColumnSortOrder(const std::vector<vorn::VariableData>& keys, bool descending);

// The plain passes over n rows for comparisons that are not a key order: `exchange` gets the
// indices of the rows at positions j and j+1 and answers whether they trade places. order[p]
// as above; an n of 0 or less gives an empty order. O(n^2) calls at worst.
std::vector<int> DSBubbleSortPasses(int n,
                                    const std::function<bool(int first, int second)>& exchange);
