#include "platform/dock_bar.h"

#include <algorithm>

#include "mfc_internal.h"
#include "platform/dc.h"
#include "platform/dock_context.h"
#include "platform/mini_dock_frame_wnd.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

namespace {

bool is_placeholder(void* entry) {
    return entry != nullptr && reinterpret_cast<UINT_PTR>(entry) < AFX_DOCKBAR_PLACEHOLDER_LIMIT;
}

void* placeholder_of(CControlBar* bar) {
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(static_cast<UINT>(bar->GetDlgCtrlID())));
}

}  // namespace

namespace tarvex::mfc {

LPCSTR control_bar_class() {
    static const LPCSTR name = register_framework_class(
        "TarvexControlBar", CS_DBLCLKS,
        reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    return name;
}

}  // namespace tarvex::mfc

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {
    m_arrBars.Add(static_cast<void*>(nullptr));
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar() {
    // The bars still listed no longer live here.
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (CControlBar* bar = GetDockedControlBar(i); bar != nullptr && bar->m_pDockBar == this)
            bar->m_pDockBar = nullptr;
    }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (pParentWnd == nullptr) return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    return CWnd::CreateEx(0, tarvex::mfc::control_bar_class(), nullptr, windowStyle, 0, 0, 0, 0,
                          pParentWnd->GetSafeHwnd(),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr);
}

BOOL CDockBar::IsDockBar() const { return TRUE; }

// ---- The list -----------------------------------------------------------------------------------

CControlBar* CDockBar::GetDockedControlBar(int nPos) const {
    if (nPos < 0 || nPos >= m_arrBars.GetSize()) return nullptr;
    void* entry = m_arrBars[nPos];
    if (entry == nullptr || is_placeholder(entry)) return nullptr;
    return static_cast<CControlBar*>(entry);
}

int CDockBar::GetDockedCount() const {
    int count = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (GetDockedControlBar(i) != nullptr) ++count;
    return count;
}

int CDockBar::GetDockedVisibleCount() const {
    int count = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* bar = GetDockedControlBar(i);
        if (bar != nullptr && bar->m_hWnd != nullptr && bar->IsVisible()) ++count;
    }
    return count;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const {
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (i != nPosExclude && m_arrBars[i] == pBar) return i;
    return -1;
}

BOOL CDockBar::IsVisible() const { return GetDockedVisibleCount() > 0; }

// ---- Docking ------------------------------------------------------------------------------------

int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid) {
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    auto across = [horz](const CRect& r) {
        return horz ? std::pair{r.top, r.bottom} : std::pair{r.left, r.right};
    };
    auto lead = [horz](const CRect& r) { return horz ? r.left : r.top; };
    const int mid = horz ? ptMid.y : ptMid.x;
    const int leading = lead(rect);

    // Rows by their extent across the side, from the bars' windows now.
    int rowStart = 1;
    int lastRowEnd = -1;  // index of the null ending the last row that lies before mid
    for (int i = 1; i < m_arrBars.GetSize(); ++i) {
        if (m_arrBars[i] != nullptr) continue;
        int lo = 0x7FFFFFFF, hi = -0x7FFFFFFF;
        for (int j = rowStart; j < i; ++j) {
            CControlBar* bar = GetDockedControlBar(j);
            if (bar == nullptr || bar == pBar || bar->m_hWnd == nullptr || !bar->IsVisible())
                continue;
            CRect r;
            bar->GetWindowRect(&r);
            ScreenToClient(&r);
            auto [a, b] = across(r);
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        }
        if (lo <= hi) {
            if (mid >= lo && mid < hi) {
                // Joins this row before the first bar whose leading edge lies beyond its own.
                for (int j = rowStart; j < i; ++j) {
                    CControlBar* bar = GetDockedControlBar(j);
                    if (bar == nullptr || bar == pBar || bar->m_hWnd == nullptr) continue;
                    CRect r;
                    bar->GetWindowRect(&r);
                    ScreenToClient(&r);
                    if (lead(r) > leading) return j;
                }
                return i;
            }
            if (hi <= mid) lastRowEnd = i;
        }
        rowStart = i + 1;
    }
    // A new row after the last row that lies before the midpoint (first when none does).
    int at = lastRowEnd < 0 ? 1 : lastRowEnd + 1;
    if (lastRowEnd < 0 && m_arrBars.GetSize() == 1) at = 1;
    m_arrBars.InsertAt(at, static_cast<void*>(nullptr));
    return at;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr || m_hWnd == nullptr) return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (lpRect == nullptr || CRect(*lpRect) == rectBar)) {
        // Already here in that place; a placeholder of it may still be elsewhere in the list.
        RemovePlaceHolder(pBar);
        return;
    }

    // The bar leaves its old dock bar first (a floating one hides its frame then; the bar is no
    // longer its child by that time).
    CDockBar* old = pBar->m_pDockBar;
    if (::GetParent(pBar->m_hWnd) != m_hWnd) ::SetParent(pBar->m_hWnd, m_hWnd);
    if (old != nullptr && old->m_hWnd != nullptr)
        old->RemoveControlBar(pBar, -1, (m_bFloating && !old->m_bFloating) ? 1 : 0);
    else if (old != nullptr)
        old->RemoveControlBar(pBar, -1, 0);
    RemovePlaceHolder(pBar);

    // The bar takes this side's alignment; floating marks a bar in a floating dock bar.
    DWORD style = pBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= (m_dwStyle & CBRS_ALIGN_ANY) | (m_bFloating ? CBRS_FLOATING : 0);
    pBar->SetBarStyle(style);
    pBar->m_pDockBar = this;

    if (lpRect != nullptr) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        int at = Insert(pBar, rect, rect.CenterPoint());
        // Before the bar it goes in front of, or in front of the null just inserted for a new
        // row.
        m_arrBars.InsertAt(at, static_cast<void*>(pBar));
        ::SetWindowPos(pBar->m_hWnd, nullptr, rect.left, rect.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // A new row at the end.
        m_arrBars.Add(pBar);
        m_arrBars.Add(static_cast<void*>(nullptr));
        ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (m_bFloating) {
        if (CWnd* frame = GetParent();
            frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            static_cast<CMiniDockFrameWnd*>(frame)->DelayRecalcLayout();
    }
    if (m_pDockSite != nullptr) m_pDockSite->DelayRecalcLayout();
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
    const int at = FindBar(reinterpret_cast<CControlBar*>(placeholder_of(pBar)));
    if (at < 0) {
        DockControlBar(pBar, lpRect);
        return;
    }
    CDockBar* old = pBar->m_pDockBar;
    if (::GetParent(pBar->m_hWnd) != m_hWnd) ::SetParent(pBar->m_hWnd, m_hWnd);
    if (old != nullptr && old != this) old->RemoveControlBar(pBar, -1, 0);
    // The placeholder becomes the bar again; other placeholders of it go.
    m_arrBars[at] = pBar;
    for (int i = m_arrBars.GetSize() - 1; i >= 0; --i)
        if (i != at && m_arrBars[i] == placeholder_of(pBar)) m_arrBars.RemoveAt(i);
    DWORD style = pBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= (m_dwStyle & CBRS_ALIGN_ANY) | (m_bFloating ? CBRS_FLOATING : 0);
    pBar->SetBarStyle(style);
    pBar->m_pDockBar = this;
    if (lpRect != nullptr) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        ::SetWindowPos(pBar->m_hWnd, nullptr, rect.left, rect.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pDockSite != nullptr) m_pDockSite->DelayRecalcLayout();
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder) {
    if (pBar == nullptr) return FALSE;
    void* holder = pBar->m_hWnd != nullptr ? placeholder_of(pBar) : nullptr;
    if (nAddPlaceHolder == -1 && holder != nullptr) {
        for (int i = m_arrBars.GetSize() - 1; i >= 1; --i)
            if (m_arrBars[i] == holder) m_arrBars.RemoveAt(i);
    }
    const int at = FindBar(pBar, nPosExclude);
    if (at < 0) return FALSE;
    if (nAddPlaceHolder == 1 && holder != nullptr) {
        // The place stays as a placeholder; an older one of the same bar goes.
        for (int i = m_arrBars.GetSize() - 1; i >= 1; --i)
            if (i != at && m_arrBars[i] == holder) m_arrBars.RemoveAt(i);
        m_arrBars[FindBar(pBar, nPosExclude)] = holder;
    } else {
        m_arrBars.RemoveAt(at);
        // A row left empty goes with its separator.
        if (at < m_arrBars.GetSize() && m_arrBars[at - 1] == nullptr && m_arrBars[at] == nullptr)
            m_arrBars.RemoveAt(at);
    }
    if (nPosExclude < 0 && pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;

    if (m_bFloating) {
        if (CWnd* frame = GetParent();
            frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
            auto* mini = static_cast<CMiniDockFrameWnd*>(frame);
            mini->UpdateVisibility();
            mini->DelayRecalcLayout();
        }
    } else if (m_pDockSite != nullptr) {
        m_pDockSite->DelayRecalcLayout();
    }
    return TRUE;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
    void* holder = placeholder_of(pBar);
    for (int i = m_arrBars.GetSize() - 1; i >= 1; --i) {
        if (m_arrBars[i] != holder) continue;
        m_arrBars.RemoveAt(i);
        if (i < m_arrBars.GetSize() && m_arrBars[i - 1] == nullptr && m_arrBars[i] == nullptr)
            m_arrBars.RemoveAt(i);
    }
}

// ---- Layout -------------------------------------------------------------------------------------

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize fixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect rectMax = m_rectLayout;
    if (rectMax.IsRectEmpty()) {
        if (CFrameWnd* frame = GetDockingFrame()) frame->GetClientRect(&rectMax);
    }
    const int maxLength = m_bFloating ? 32767 : (bHorz ? rectMax.Width() : rectMax.Height());

    AFX_SIZEPARENTPARAMS layout{};
    layout.hDWP =
        m_bLayoutQuery ? nullptr : ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()));

    CPoint pt(0, 0);
    int rowWidth = 0;
    bool wrapped = false;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        void* entry = m_arrBars[i];
        CControlBar* bar = GetDockedControlBar(i);
        if (bar != nullptr && bar->m_hWnd != nullptr) {
            if (bar->IsVisible()) {
                DWORD mode = 0;
                if ((bar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar->m_dwStyle & CBRS_FLOATING)) {
                    mode = LM_HORZ | LM_MRUWIDTH;
                } else if (bar->m_dwStyle & CBRS_ORIENT_HORZ) {
                    mode = LM_HORZ | LM_HORZDOCK;
                } else {
                    mode = LM_VERTDOCK;
                }
                CSize size = bar->CalcDynamicLayout(-1, mode);
                CRect rect(pt, size);
                CRect now;
                bar->GetWindowRect(&now);
                ScreenToClient(&now);
                const int nowLead = bHorz ? now.left : now.top;
                const int newLead = bHorz ? rect.left : rect.top;
                const int extent = bHorz ? rect.Width() : rect.Height();
                const int runningLead = bHorz ? pt.x : pt.y;
                auto shift = [&](int to) {
                    if (bHorz) {
                        rect.OffsetRect(to - rect.left, 0);
                    } else {
                        rect.OffsetRect(0, to - rect.top);
                    }
                };
                if (!m_bFloating && nowLead > newLead) shift(nowLead);
                const int lead = bHorz ? rect.left : rect.top;
                if (!m_bFloating && lead + extent > maxLength)
                    shift(std::max(runningLead, maxLength - extent));
                if (wrapped) {
                    wrapped = false;
                    shift(0);
                } else if ((bHorz ? rect.left : rect.top) >= maxLength && i > 0 &&
                           GetDockedControlBar(i - 1) != nullptr) {
                    // No room left in this row: it wraps before this bar.
                    m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                    wrapped = true;
                    --i;
                    continue;
                }
                if (rect != now) {
                    if (!m_bLayoutQuery && !m_bFloating && bar->m_pDockContext != nullptr) {
                        CRect screen = rect;
                        ClientToScreen(&screen);
                        bar->m_pDockContext->m_rectMRUDockPos = screen;
                        bar->m_pDockContext->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());
                    }
                    if (!m_bLayoutQuery) tarvex::mfc::reposition_window(&layout, bar->m_hWnd, rect);
                }
                if (bHorz) {
                    pt.x = rect.right;
                    rowWidth = std::max(rowWidth, rect.Height());
                } else {
                    pt.y = rect.bottom;
                    rowWidth = std::max(rowWidth, rect.Width());
                }
            }
            bar->RecalcDelayShow(&layout);
        } else if (entry == nullptr && i > 0) {
            // The end of a row.
            if (bHorz) {
                fixed.cx = std::max(fixed.cx, static_cast<LONG>(pt.x));
                fixed.cy = std::max(fixed.cy, static_cast<LONG>(pt.y + rowWidth));
                pt.x = 0;
                pt.y += rowWidth;
            } else {
                fixed.cx = std::max(fixed.cx, static_cast<LONG>(pt.x + rowWidth));
                fixed.cy = std::max(fixed.cy, static_cast<LONG>(pt.y));
                pt.y = 0;
                pt.x += rowWidth;
            }
            rowWidth = 0;
        }
    }
    if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
    return fixed;
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr) return 0;
    m_rectLayout = layout->rect;
    m_bLayoutQuery = layout->hDWP == nullptr;
    const bool any = GetDockedVisibleCount() > 0;
    if (!any) {
        // An empty side takes no room: it stays at its edge, zero thick and hidden, where the
        // dock test still finds it.
        if (!m_bLayoutQuery) {
            CRect edge(layout->rect);
            if (m_dwStyle & CBRS_ALIGN_TOP) edge.bottom = edge.top;
            if (m_dwStyle & CBRS_ALIGN_BOTTOM) edge.top = edge.bottom;
            if (m_dwStyle & CBRS_ALIGN_LEFT) edge.right = edge.left;
            if (m_dwStyle & CBRS_ALIGN_RIGHT) edge.left = edge.right;
            tarvex::mfc::reposition_window(nullptr, m_hWnd, edge);
            for (int i = 0; i < m_arrBars.GetSize(); ++i)
                if (CControlBar* bar = GetDockedControlBar(i)) bar->RecalcDelayShow(layout);
            if (GetStyle() & WS_VISIBLE)
                ::SetWindowPos(
                    m_hWnd, nullptr, 0, 0, 0, 0,
                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        }
        m_bLayoutQuery = FALSE;
        return 0;
    }
    if (!m_bLayoutQuery && !(GetStyle() & WS_VISIBLE))
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = FALSE;
    return result;
}

void CDockBar::DoPaint(CDC* pDC) {
    if (pDC == nullptr) return;
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    DrawBorders(pDC, rect);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CDockBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    // No frame: the client area is the whole window.
}

void CDockBar::OnNcPaint() {}

void CDockBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) { CWnd::OnWindowPosChanging(lpWndPos); }
