/*
 * Rebuilds the result list from scratch, columns included, so repeated calls don't pile up lines
 * or titles.
 */
#include "xml_row_list_fill.h"

namespace markupwatch {

void FillXmlRowList(CDSListCtrl& list, const XmlRowTitles& titles,
                    const std::vector<std::unique_ptr<XmlRowRecord>>& rows) {
    list.DeleteAllItems();
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    list.InsertColumn(0, titles.number.c_str(), LVCFMT_LEFT, 50);
    list.InsertColumn(1, titles.node.c_str(), LVCFMT_LEFT, 100);
    list.InsertColumn(2, titles.value.c_str(), LVCFMT_LEFT, 100);
    list.InsertColumn(3, titles.id.c_str(), LVCFMT_LEFT, 100);
    for (const auto& record : rows) {
        // The index doubles as the insert position, so rows must come in index order from 0; index
        // 4 is shown as number 5.
        const int row = record->index;
        list.InsertItem(row, std::to_string(row + 1).c_str());
        list.SetItemText(row, 1, record->node.node.c_str());
        list.SetItemText(row, 2, record->node.value.c_str());
        list.SetItemText(row, 3, record->node.id.c_str());
        // The list keeps a bare pointer, so the records must outlive its lines.
        list.SetItemData(row, reinterpret_cast<LPARAM>(record.get()));
    }
    list.Invalidate();
}

}  // namespace markupwatch
