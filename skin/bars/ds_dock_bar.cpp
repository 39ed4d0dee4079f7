/*
 * Lays out the bars of one frame side in rows and paints the space behind them. The layout walks
 * the framework's bar list, where a null entry ends a row, asks each visible bar for its size, and
 * moves the windows in one deferred batch. When m_bLayoutQuery is set it computes the size without
 * moving anything. Non-client handling, erasing and border drawing are emptied, so the fill in
 * DoPaint is the bar's own drawing.
 */
#include "skin/bars/ds_dock_bar.h"

#include <algorithm>

#include "platform/dc.h"
#include "platform/dock_context.h"
#include "skin/bars/ds_control_bar.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CDSDockBar, CDockBar)
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDSDockBar::CDSDockBar() : CDockBar(FALSE) { SetBorders(0, 0, 0, 0); }

CDSDockBar::~CDSDockBar() = default;

int CDSDockBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CControlBar::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

// The proposed rectangle is left as it came, which makes the client area equal to the window.
void CDSDockBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

void CDSDockBar::OnNcPaint() {}

// TRUE tells Windows the background is done, so nothing is erased before DoPaint fills the same
// area.
BOOL CDSDockBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSDockBar::DrawBorders(CDC*, CRect&) {}

CSize CDSDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // This size is a floor: the rows below can only enlarge it.
    CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect rectMax = m_rectLayout;
    if (rectMax.IsRectEmpty() && m_pDockSite != nullptr) m_pDockSite->GetClientRect(&rectMax);
    const CSize sizeMax(rectMax.Width(), rectMax.Height());

    AFX_SIZEPARENTPARAMS layout{};
    // A query has no batch and skips the repositioning further down, but it still runs the row
    // splitting, so the bar list can change in a query too.
    layout.hDWP =
        m_bLayoutQuery ? nullptr : ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()));
    CPoint pt(0, 0);
    int rowWidth = 0;
    bool wrapped = false;
    // Sizing a bar may split its row (an empty slot inserted): walk by index, count read anew.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* bar = GetDockedControlBar(static_cast<int>(i));
        // Kept apart from `bar`: a slot may be filled and still yield no bar. Such a slot takes no
        // room and does not end the row; only a null entry does.
        void* entry = m_arrBars[i];
        if (bar != nullptr && bar->IsVisible()) {
            DWORD mode;
            if ((bar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar->m_dwStyle & CBRS_FLOATING))
                mode = LM_HORZ | LM_MRUWIDTH;
            else if (bar->m_dwStyle & CBRS_ORIENT_HORZ)
                mode = LM_HORZ | LM_HORZDOCK;
            else
                mode = LM_VERTDOCK;
            const CSize sizeBar = bar->CalcDynamicLayout(-1, mode);
            CRect rect(pt, sizeBar);
            CRect current;
            bar->GetWindowRect(&current);
            ScreenToClient(&current);
            auto* skinned = dynamic_cast<CDSControlBar*>(bar);
            const bool keepPosition = !bHorz && skinned != nullptr &&
                                      (skinned->m_dwSizingStyle & skin::bars::DSCBS_KEEPPOSITION);
            if (bHorz) {
                // A bar keeps a gap the user left before it, then is pulled back if it runs past
                // the end. With pt.x 100, width 80, current.left 150 and a limit of 200, it moves
                // to 150..230 and back by min(30, 50) to 120..200. With pt.x 140 it goes back by
                // only min(30, 10), to 140..220.
                if (current.left > rect.left && !m_bFloating)
                    rect.OffsetRect(current.left - rect.left, 0);
                if (rect.right > sizeMax.cx && !m_bFloating)
                    rect.OffsetRect(-std::min<int>(rect.right - sizeMax.cx, rect.left - pt.x), 0);
                // The bar that caused a split is visited again one index later and starts its new
                // row at 0, whatever its old position was.
                if (wrapped) {
                    wrapped = false;
                    rect.OffsetRect(-rect.left, 0);
                } else if (rect.left >= sizeMax.cx && i > 0 && m_arrBars[i - 1] != nullptr) {
                    // The null entry takes this index and closes the row in this pass; the bar
                    // itself moves to i + 1. The test for a non-null predecessor keeps a bar that
                    // is already first in its row from being split off again and again.
                    m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                    entry = nullptr;
                    bar = nullptr;
                    wrapped = true;
                }
            } else if (keepPosition) {
                rect.OffsetRect(current.left - rect.left, current.top - rect.top);
            } else {
                if (current.top > rect.top && !m_bFloating)
                    rect.OffsetRect(0, current.top - rect.top);
                if (rect.bottom > sizeMax.cy && !m_bFloating)
                    rect.OffsetRect(0, -std::min<int>(rect.bottom - sizeMax.cy, rect.top - pt.y));
                if (wrapped) {
                    wrapped = false;
                    rect.OffsetRect(0, -rect.top);
                } else if (rect.top >= sizeMax.cy && i > 0 && m_arrBars[i - 1] != nullptr) {
                    m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                    entry = nullptr;
                    bar = nullptr;
                    wrapped = true;
                }
            }
            if (bar != nullptr) {
                if (rect != current) {
                    if (!m_bLayoutQuery) {
                        if (!m_bFloating && bar->m_pDockContext != nullptr) {
                            CRect screen = rect;
                            ClientToScreen(&screen);
                            bar->m_pDockContext->m_rectMRUDockPos = screen;
                        }
                        tarvex::mfc::reposition_window(&layout, bar->m_hWnd, rect);
                    }
                }
                if (bHorz) {
                    pt.x = rect.right;
                    rowWidth = std::max<int>(rowWidth, sizeBar.cy);
                } else {
                    pt.y = rect.bottom;
                    rowWidth = std::max<int>(rowWidth, sizeBar.cx);
                }
            }
        }
        if (bar != nullptr) bar->RecalcDelayShow(&layout);
        // Totals grow only here, so the last row counts only when a null entry follows it. A null
        // entry at index 0 closes nothing. Bars 26 and 40 high in one row start the next row 40
        // lower.
        if (entry == nullptr && i > 0) {
            // The end of a row: the next one starts below (or beside) it.
            if (bHorz) {
                pt.y += rowWidth;
                sizeFixed.cx = std::max<int>(sizeFixed.cx, pt.x);
                sizeFixed.cy = std::max<int>(sizeFixed.cy, pt.y);
                pt.x = 0;
            } else {
                pt.x += rowWidth;
                sizeFixed.cx = std::max<int>(sizeFixed.cx, pt.x);
                sizeFixed.cy = std::max<int>(sizeFixed.cy, pt.y);
                pt.y = 0;
            }
            rowWidth = 0;
        }
    }
    if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
    return sizeFixed;
}

void CDSDockBar::DoPaint(CDC* pDC) {
    if (pDC == nullptr) return;
    m_pixels.PaintClient(m_hWnd, pDC->GetSafeHdc(), [](CDSBufferDC& buffer, int w, int h) {
        const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        buffer.FillRect(CRect(0, 0, w, h), back);
    });
}
