#include "console/controls/history_list_ctrl.h"

#include <algorithm>

#include "skin/render/ds_buffer_dc.h"

CHistoryListCtrl::CHistoryListCtrl() = default;

CHistoryListCtrl::~CHistoryListCtrl() = default;

void CHistoryListCtrl::PaintRows(CDSBufferDC& buffer, const RECT& body) {
    FillStripes(buffer, body);
    const int end = EndShownRow();
    for (int row = FirstShownRow(); row < end; ++row) DrawRow(row, m_hPaintDC);
}

void CHistoryListCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
    if (draw == nullptr || m_pBuffer == nullptr) return;
    CDSBufferDC& buffer = *m_pBuffer;
    const int i = static_cast<int>(draw->itemID);
    const DSListRow* row = GetRow(i);
    if (row == nullptr) return;
    RECT body;
    GetListRect(body);
    const RECT rowRect = draw->rcItem;
    const bool selected = (draw->itemState & LVIS_SELECTED) != 0;
    const std::uint32_t rowColour = m_colours.ForRow(i);
    const int columns =
        std::min<int>(static_cast<int>(m_paintColumns.size()), static_cast<int>(row->size()));
    const int firstRight = rowRect.left + (columns > 0 ? m_paintColumns[0].width : 0);
    buffer.FillRect(RECT{firstRight, rowRect.top, body.right, rowRect.bottom},
                    selected ? m_colours.m_clrSelection : rowColour);
    std::uint32_t unsetText = 0, unsetBack = 0;
    DefaultCellColours(unsetText, unsetBack);
    int left = rowRect.left;
    for (int c = 0; c < columns; ++c) {
        const DSListCell& cell = (*row)[static_cast<std::size_t>(c)];
        const int width = m_paintColumns[static_cast<std::size_t>(c)].width;
        const RECT cellRect{left, rowRect.top, left + width, rowRect.bottom};
        left += width;
        std::uint32_t text = CellTextColour(cell, true);
        const std::uint32_t own = cell.BackColour();
        std::uint32_t back =
            own == static_cast<std::uint32_t>(-1) || own == unsetBack ? rowColour : own;
        if (selected && c != 0) SelectionColours(back, text);
        buffer.FillRect(cellRect, back);
        buffer.m_clrBk = back;
        DrawContent(buffer, cell, cellRect, m_paintColumns[static_cast<std::size_t>(c)].format,
                    text);
    }
}
