#include "console/controls/list_export_source.h"

#include "skin/controls/ds_list_cell.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_statistic_list.h"

namespace {

// The column's header text as the header keeps it, read into a 256-character buffer.
template <typename List>
std::string ColumnHeaderText(List& list, int column) {
    char text[256] = {};
    LVCOLUMNA record{};
    record.mask = LVCF_TEXT;
    record.pszText = text;
    record.cchTextMax = sizeof text;
    if (!list.GetColumn(column, record)) return {};
    text[sizeof text - 1] = 0;
    return text;
}

}  // namespace

int DSListExportSource::HeaderCount() const { return m_list.GetColumnCount(); }
std::string DSListExportSource::HeaderText(int column) const {
    return ColumnHeaderText(m_list, column);
}
int DSListExportSource::HeaderWidth(int column) const { return m_list.GetColumnWidth(column); }
int DSListExportSource::RowCount() const { return m_list.GetItemCount(); }
std::string DSListExportSource::CellText(int row, int column) const {
    return static_cast<const char*>(m_list.GetItemText(row, column));
}
bool DSListExportSource::IsImageCell(int row, int column) const {
    return m_list.IsCellMarked(row, column) != FALSE;
}
int DSListExportSource::ImageIndex(int row, int column) const {
    const DSListItemData* cell = m_list.GetCell(row, column);
    return cell ? cell->m_nImage : 0;
}

std::int64_t DSListExportSource::RowColour(int row) const {
    const DSListCell* cell = m_list.GetItemCell(row, 0);
    // A colour the list never set has no alpha: the row has none.
    if (cell == nullptr || (cell->BackColour() >> 24) == 0) return -1;
    return cell->BackColour();
}

int StatisticListExportSource::HeaderCount() const { return m_list.GetColumnCount(); }
std::string StatisticListExportSource::HeaderText(int column) const {
    return ColumnHeaderText(m_list, column);
}
int StatisticListExportSource::HeaderWidth(int column) const {
    return m_list.GetColumnWidth(column);
}
int StatisticListExportSource::RowCount() const { return m_list.GetItemCount(); }
std::string StatisticListExportSource::CellText(int row, int column) const {
    return m_list.GetItemText(row, column);
}
