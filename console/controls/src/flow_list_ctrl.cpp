#include "console/controls/flow_list_ctrl.h"

#include <algorithm>

#include "skin/render/ds_buffer_dc.h"

CFlowListCtrl::CFlowListCtrl() = default;

CFlowListCtrl::~CFlowListCtrl() = default;

std::vector<std::pair<int, int>> CFlowListCtrl::HeaderGroups(int columns) {
    std::vector<std::pair<int, int>> groups;
    const int painted = std::min(columns, kMaxColumns);
    for (int first = 1; first + 2 < painted; first += 3) groups.emplace_back(first, first + 2);
    return groups;
}

void CFlowListCtrl::PaintRows(CDSBufferDC& buffer, const RECT& body) {
    FillStripes(buffer, body);
    const int end = EndShownRow();
    for (int row = FirstShownRow(); row < end; ++row) DrawRow(row, m_hPaintDC);
}

void CFlowListCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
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
    buffer.FillRect(RECT{rowRect.left, rowRect.top, body.right, rowRect.bottom},
                    selected ? m_colours.m_clrSelection : rowColour);
    const int columns = std::min(
        {static_cast<int>(m_paintColumns.size()), static_cast<int>(row->size()), kMaxColumns});
    std::vector<int> lefts(static_cast<std::size_t>(columns) + 1, rowRect.left);
    for (int c = 0; c < columns; ++c)
        lefts[static_cast<std::size_t>(c) + 1] =
            lefts[static_cast<std::size_t>(c)] + m_paintColumns[static_cast<std::size_t>(c)].width;
    if (i == 0) {
        buffer.m_clrText = m_colours.m_clrText;
        for (const auto& [first, label] : HeaderGroups(columns)) {
            const char* text = (*row)[static_cast<std::size_t>(label)].Text();
            if (text[0] == '\0') continue;
            const RECT across{lefts[static_cast<std::size_t>(first)], rowRect.top,
                              lefts[static_cast<std::size_t>(label) + 1], rowRect.bottom};
            buffer.DrawText(text, -1, &across, DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
        }
        return;
    }
    for (int c = 0; c < columns; ++c) {
        const DSListCell& cell = (*row)[static_cast<std::size_t>(c)];
        std::uint32_t text = CellTextColour(cell, false);
        std::uint32_t back = rowColour;
        if (selected) SelectionColours(back, text);
        const RECT cellRect{lefts[static_cast<std::size_t>(c)], rowRect.top,
                            lefts[static_cast<std::size_t>(c) + 1], rowRect.bottom};
        buffer.FillRect(cellRect, back);
        buffer.m_clrBk = back;
        DrawContent(buffer, cell, cellRect, m_paintColumns[static_cast<std::size_t>(c)].format,
                    text);
    }
}
