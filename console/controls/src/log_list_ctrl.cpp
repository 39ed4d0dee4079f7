#include "console/controls/log_list_ctrl.h"

#include <algorithm>

#include "skin/render/ds_buffer_dc.h"

CLogListCtrl::CLogListCtrl() {
    m_colours.m_clrRow1 = m_clrEvenBack;
    m_colours.m_clrRow2 = m_clrOddBack;
}

CLogListCtrl::~CLogListCtrl() = default;

void CLogListCtrl::Relayout() {
    LayoutStarts();
    if (m_hWnd == nullptr) return;
    m_bHorzBarShown = 0;
    m_bVertBarShown = 0;
    if (m_horzBar.m_hWnd != nullptr) m_horzBar.ShowWindow(SW_HIDE);
    if (m_vertBar.m_hWnd != nullptr) m_vertBar.ShowWindow(SW_HIDE);
    if (CDSHeaderCtrl* header = GetHeaderCtrl()) {
        CRect client;
        GetClientRect(&client);
        const int left = client.left + m_nHorzOffset;
        header->SetWindowPos(nullptr, left, client.top, client.right - left, GetHeaderHeight(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CLogListCtrl::PaintRows(CDSBufferDC& buffer, const RECT&) {
    const int end = std::min(m_nFirstVisible + std::max(0, m_nVisibleCount), GetItemCount());
    for (int row = std::max(0, m_nFirstVisible); row < end; ++row) {
        RECT r;
        GetItemRect(row, r);
        buffer.FillRect(r, m_colours.ForRow(row));
        DrawRow(row, m_hPaintDC);
    }
}
