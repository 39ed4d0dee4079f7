/*
 * Rebuilds a report list from a parsed reply: old lines and columns go first, then the headings,
 * then one line per record with its cells placed one column right.
 */
#include "result_list_fill.h"

namespace querywatch {

void FillResultList(CDSListCtrl& list, const SqlTable& table, const std::string& numberTitle) {
    list.DeleteAllItems();
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    for (std::size_t c = 0; c < table.titles.size(); ++c)
        list.InsertColumn(static_cast<int>(c), table.titles[c].c_str(), LVCFMT_LEFT, 100);
    // Inserting at 0 after the titles pushes them one place right, so field 0 lands in column 1,
    // matching c + 1 below.
    list.InsertColumn(0, numberTitle.c_str(), LVCFMT_LEFT, 40);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const int row = static_cast<int>(r);
        list.InsertItem(row, std::to_string(r + 1).c_str());
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            list.SetItemText(row, static_cast<int>(c + 1), table.rows[r][c].c_str());
    }
}

}  // namespace querywatch
