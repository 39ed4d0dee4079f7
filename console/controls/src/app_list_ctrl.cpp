/*
 * Draws a report list whose rows are either group titles, shown as one band over all columns, or
 * data rows with alternating column colours, and gives two of its columns cell tips. AppendRowData
 * records which indexes are groups, and painting and mouse handling both ask IsGroupRow. PaintRows
 * sends the visible rows through DrawItem, which draws into the back buffer and so does nothing
 * while there is none.
 */
#include "console/controls/app_list_ctrl.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kGroupBand = 0xFFDEEBF7;

}  // namespace

BEGIN_MESSAGE_MAP(CAppListCtrl, CReportListVariant)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CAppListCtrl::CAppListCtrl() = default;

CAppListCtrl::~CAppListCtrl() = default;

// Only whether `group` is null matters; its text is not kept. The recorded index is not shifted by
// later inserts here, so append from top to bottom.
int CAppListCtrl::AppendRowData(int row, const char* text, const char* group) {
    if (group != nullptr) m_groupRows.push_back(row);
    if (row < 0) return -1;
    return InsertItem(row, text != nullptr ? text : "");
}

void CAppListCtrl::ClearRows() {
    // Forgotten together with the rows, or new data rows at the old indexes would be drawn as
    // group bands.
    m_groupRows.clear();
    DeleteAllItems();
}

bool CAppListCtrl::IsGroupRow(int row) const {
    return std::find(m_groupRows.begin(), m_groupRows.end(), row) != m_groupRows.end();
}

// A text under 1024 bytes is returned whole. A longer one is cut after the last whole character
// ending by byte 1020, then gets three dots, so the result never exceeds 1023 bytes. A two-byte
// character starting at 1019 would end at 1021, so the cut falls at 1019.
std::string CAppListCtrl::TipText(const char* text) {
    if (text == nullptr) return std::string();
    const std::size_t length = std::strlen(text);
    if (length < 1024) return std::string(text, length);
    std::size_t end = 0;
    // The step is at least 1, so the loop advances even if the character length comes back as 0.
    while (end < length) {
        const std::size_t next =
            end + static_cast<std::size_t>(std::max(1, tarvex::ansi_char_length(text + end)));
        if (next > 1020) break;
        end = next;
    }
    return std::string(text, end) + "...";
}

void CAppListCtrl::OnPaint() {
    if (!m_bTipsEnabled && (GetStyle() & kTipsStyle)) {
        EnableToolTips(TRUE);
        m_bTipsEnabled = true;
    }
    CDSListCtrl::OnPaint();
}

void CAppListCtrl::PaintRows(CDSBufferDC&, const RECT&) {
    const int end = EndShownRow();
    for (int row = FirstShownRow(); row < end; ++row) DrawRow(row, m_hPaintDC);
}

void CAppListCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
    if (draw == nullptr || m_pBuffer == nullptr) return;
    CDSBufferDC& buffer = *m_pBuffer;
    const int i = static_cast<int>(draw->itemID);
    const DSListRow* row = GetRow(i);
    if (row == nullptr) return;
    RECT body;
    GetListRect(body);
    const RECT rowRect = draw->rcItem;
    // A row may hold fewer cells than there are columns, or more; only pairs that exist are drawn.
    const int columns =
        std::min<int>(static_cast<int>(m_paintColumns.size()), static_cast<int>(row->size()));
    if (IsGroupRow(i)) {
        buffer.FillRect(RECT{rowRect.left, rowRect.top + 1, body.right, rowRect.bottom - 1},
                        kGroupBand);
        // The title is centred over the summed column widths, while the band itself runs on to the
        // right edge of the list body.
        RECT all = rowRect;
        all.right = rowRect.left;
        for (int c = 0; c < columns; ++c)
            all.right += m_paintColumns[static_cast<std::size_t>(c)].width;
        ::InflateRect(&all, -1, -1);
        const char* title = columns > 0 ? (*row)[0].Text() : "";
        if (!::IsRectEmpty(&all) && title[0] != '\0') {
            const RECT text{all.left + m_nTitleMargin, all.top, all.right - m_nTitleMargin,
                            all.bottom};
            buffer.m_clrText = m_colours.m_clrText;
            buffer.DrawText(title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
        }
        return;
    }
    int left = rowRect.left;
    for (int c = 0; c < columns; ++c) {
        const Column& column = m_paintColumns[static_cast<std::size_t>(c)];
        RECT cellRect{left, rowRect.top, left + column.width, rowRect.bottom};
        left += column.width;
        RECT inner = cellRect;
        ::InflateRect(&inner, -1, -1);
        const std::uint32_t back = c % 2 == 1 ? m_colours.m_clrRow1 : m_colours.m_clrRow2;
        buffer.FillRect(inner, back);
        buffer.m_clrBk = back;
        const DSListCell& cell = (*row)[static_cast<std::size_t>(c)];
        DrawContent(buffer, cell, cellRect, column.format, CellTextColour(cell, true));
    }
}

void CAppListCtrl::OnMouseMove(UINT flags, CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(hit);
    // Only columns 1 and 3 of data rows have tips, and the text is fetched only when the pointer
    // reaches another cell than the remembered one.
    if (hit.iItem >= 0 && !IsGroupRow(hit.iItem) && (hit.iSubItem == 1 || hit.iSubItem == 3) &&
        (hit.iItem != m_nTipRow || hit.iSubItem != m_nTipColumn)) {
        const CString text = GetItemText(hit.iItem, hit.iSubItem);
        m_strTip = TipText(text);
        SetCellTipText(hit.iItem, hit.iSubItem, m_strTip.c_str());
        m_nTipRow = hit.iItem;
        m_nTipColumn = hit.iSubItem;
    }
    CDSListCtrl::OnMouseMove(flags, point);
}
