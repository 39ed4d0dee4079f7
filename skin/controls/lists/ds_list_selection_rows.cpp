/*
 * Remembers which rows were marked selected, so that a selection can be cleared or listed without
 * walking the whole list. Entries may be repeated or out of date until Settle sorts and filters
 * them. A record that grows too large is dropped, and ClearEach then answers false to tell the
 * caller to walk the rows.
 */
#include "skin/controls/ds_list_selection_rows.h"

#include <algorithm>

namespace {

// Past this share of the rows the record is dropped: a walk costs no more than following it.
bool TooManyRows(std::size_t held, int rowCount) {
    // With 1000 rows the record goes at 251 entries, with 100 rows at 65.
    return held > 64 && held > static_cast<std::size_t>(rowCount) / 4;
}

}  // namespace

void DSListSelectionRows::Noted(int row, int rowCount) {
    if (!m_bKnown) return;
    m_rows.push_back(row);
    if (TooManyRows(m_rows.size(), rowCount)) Forget();
}

void DSListSelectionRows::Inserted(int at) {
    for (int& row : m_rows)
        if (row >= at) ++row;
}

void DSListSelectionRows::Erased(int row) {
    // The row leaves before the others shift; the other way round, row + 1 would become row and be
    // removed too.
    std::erase(m_rows, row);
    for (int& r : m_rows)
        if (r > row) --r;
}

void DSListSelectionRows::Swapped(int a, int b) {
    for (int& row : m_rows) {
        if (row == a)
            row = b;
        else if (row == b)
            row = a;
    }
}

void DSListSelectionRows::Forget() {
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_bKnown = false;
}

void DSListSelectionRows::Reset() {
    m_rows.clear();
    m_bKnown = true;
}

bool DSListSelectionRows::ClearEach(const std::function<void(int)>& clear) {
    if (!m_bKnown) return false;
    // A row noted twice is passed twice, and the callback must not change this record during the
    // walk.
    for (int row : m_rows) clear(row);
    m_rows.clear();
    return true;
}

const std::vector<int>& DSListSelectionRows::Settle(int rowCount,
                                                    const std::function<bool(int)>& selected) {
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
    std::erase_if(m_rows, [&](int row) { return row < 0 || row >= rowCount || !selected(row); });
    return m_rows;
}

void DSListSelectionRows::Adopt(std::vector<int> rows, int rowCount) {
    m_rows = std::move(rows);
    m_bKnown = true;
    if (TooManyRows(m_rows.size(), rowCount)) Forget();
}
