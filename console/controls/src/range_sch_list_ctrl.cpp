/*
 * Keeps a grid of on/off marks and lets the user flip them by dragging a band over the list cells.
 * A press sets the start point and takes the capture, each move redraws the band, and the release
 * flips the marks of the cells it touches and repaints them. OnCustomDraw turns m_byMark into cell
 * colours. The band is inverted straight onto the window, so it must be drawn a second time with
 * the same points before they change.
 */
#include "console/controls/range_sch_list_ctrl.h"

#include <algorithm>

#include "platform/dc.h"
#include "platform/header_controls.h"
#include "platform/header_ctrl.h"

namespace {

// The begin-track notification of a header of the other character set.
constexpr UINT kBeginTrackWide = static_cast<UINT>(-326);

}  // namespace

BEGIN_MESSAGE_MAP(CRangeSchListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

BOOL CRangeSchListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

// DrawFocusRect inverts, so a second call with unchanged points removes the band; equal points
// draw nothing, which covers the first move after a press.
void CRangeSchListCtrl::DrawBand() {
    if (m_ptCurrent == m_ptStart) return;
    CRect band(m_ptStart.x, m_ptStart.y, m_ptCurrent.x, m_ptCurrent.y);
    band.NormalizeRect();
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr) return;
    ::DrawFocusRect(dc, &band);
    ::ReleaseDC(m_hWnd, dc);
}

CRect CRangeSchListCtrl::FlipCellsIn(const CRect& band) {
    CRect flipped(0, 0, 0, 0);
    const int rows = std::min(GetItemCount(), kDays);
    const int columns = GetHeaderCtrl() != nullptr ? GetHeaderCtrl()->GetItemCount() : 0;
    for (int row = 0; row < rows; ++row) {
        // Column 0 has no marks, so list column 1 uses index 0; the limits keep both indices
        // inside m_byMark.
        for (int column = 1; column < columns && column <= kSlots; ++column) {
            CRect cell;
            if (!GetSubItemRect(row, column, LVIR_BOUNDS, cell)) continue;
            // Touching edges count as a hit, so a plain click, a band without area, still flips
            // the cell under it.
            if (cell.left > band.right || cell.right < band.left || cell.top > band.bottom ||
                cell.bottom < band.top)
                continue;
            BYTE& mark = m_byMark[row][column - 1];
            mark = mark != 0 ? 0 : 1;
            if (flipped.IsRectEmpty())
                flipped = cell;
            else
                flipped.UnionRect(flipped, cell);
        }
    }
    return flipped;
}

void CRangeSchListCtrl::OnLButtonDown(UINT, CPoint point) {
    // The list's own press handling does not run: its selection never changes.
    m_ptStart = m_ptCurrent = point;
    SetCapture();
    m_bDragging = true;
}

void CRangeSchListCtrl::OnMouseMove(UINT, CPoint point) {
    if (m_bDragging) {
        // Takes the capture back if it was lost during the drag, so that the release still arrives
        // here.
        if (::GetCapture() != m_hWnd) SetCapture();
        DrawBand();  // the band drawn last goes
        m_ptCurrent = point;
        DrawBand();
    }
    Default();
}

void CRangeSchListCtrl::OnLButtonUp(UINT, CPoint point) {
    if (!m_bDragging) {
        Default();
        return;
    }
    CRect band(m_ptStart.x, m_ptStart.y, point.x, point.y);
    band.NormalizeRect();
    // The drawn band ends at m_ptCurrent, not at the release point, so it is removed before
    // m_ptCurrent is reset.
    DrawBand();  // whatever the last move drew
    const CRect flipped = FlipCellsIn(band);
    m_bDragging = false;
    m_ptCurrent = m_ptStart;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (!flipped.IsRectEmpty()) InvalidateRect(&flipped, FALSE);
}

void CRangeSchListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && draw->iSubItem >= 1) {
        const auto row = static_cast<int>(draw->nmcd.dwItemSpec);
        const int column = draw->iSubItem;
        const bool marked =
            row >= 0 && row < kDays && column <= kSlots && m_byMark[row][column - 1] != 0;
        draw->clrTextBk = marked ? kMarkedColour : kUnmarkedColour;
        // Text takes the unmarked colour, so it vanishes in unmarked cells.
        draw->clrText = kUnmarkedColour;
    }
    *pResult = CDRF_NOTIFYSUBITEMDRAW;
}

BOOL CRangeSchListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr != nullptr && (hdr->code == HDN_BEGINTRACK || hdr->code == kBeginTrackWide)) {
        if (pResult != nullptr) *pResult = 1;  // the columns keep their widths
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}
