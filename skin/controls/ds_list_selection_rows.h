// DSListSelectionRows: the rows of a list that may carry the selected bit, so that clearing and
// counting the selection cost the selected rows, not every row of the list.
//
// The list's state words stay the truth; this record only says where to look. Every row whose
// state word has LVIS_SELECTED is in it (a row whose bit was cleared since may still be), as
// long as it is known. It stops being known when rows move in ways it does not follow (sorts,
// column changes of the cell store) or when it grows past a quarter of the rows (a Shift run
// over most of the list): the next clear or count then walks every row once and starts over
// from what it found. Owned by the list; used on the list's thread only.
#pragma once

#include <functional>
#include <vector>

class DSListSelectionRows {
public:
    // A row that now has the selected bit; `rowCount` is the list's number of rows.
    void Noted(int row, int rowCount);
    // A row inserted at `at`: the rows from there on move down by one.
    void Inserted(int at);
    // Row `row` taken out: the rows after it move up by one.
    void Erased(int row);
    // Rows `a` and `b` exchanged places.
    void Swapped(int a, int b);
    // The rows moved in a way not followed: the next clear or count walks every row.
    void Forget();
    // No row is selected (the list emptied or every bit cleared by a walk).
    void Reset();
    bool Known() const { return m_bKnown; }

    // Calls `clear` for every row that may be selected (each once) and forgets them all; false,
    // touching nothing, when the rows are not known.
    bool ClearEach(const std::function<void(int)>& clear);
    // Keeps only the rows in 0 .. rowCount-1 for which `selected` holds, each once, in ascending
    // order, and returns them (only while known).
    const std::vector<int>& Settle(int rowCount, const std::function<bool(int)>& selected);
    // Takes every selected row a full walk found (ascending).
    void Adopt(std::vector<int> rows, int rowCount);

private:
    std::vector<int> m_rows;
    bool m_bKnown = true;
};
