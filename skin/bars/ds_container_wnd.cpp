#include "skin/bars/ds_container_wnd.h"

#include <algorithm>
#include <string>

#include "platform/dc.h"
#include "platform/dock_bar.h"
#include "platform/mini_dock_frame_wnd.h"
#include "platform/notify_codes.h"
#include "platform/win_app.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

using namespace skin::bars;

IMPLEMENT_DYNAMIC(CDSContainerWnd, CDSControlBar)

BEGIN_MESSAGE_MAP(CDSContainerWnd, CDSControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
ON_MESSAGE(CDSContainerWnd::kFitToViewMessage, OnFitToViewMessage)
ON_MESSAGE(0x6D10, OnAnswerZero)
ON_MESSAGE(0x6D12, OnAnswerOne)
END_MESSAGE_MAP()

CDSContainerWnd* CDSContainerWnd::s_pResizing = nullptr;

namespace {

constexpr std::uint32_t kOutline = 0xFF6B6B6B;

CSize WindowSize(const CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    return CSize(r.Width(), r.Height());
}

std::string WindowText256(const CWnd* wnd) {
    char text[257] = {};
    ::GetWindowText(wnd->m_hWnd, text, sizeof text);
    return text;
}

}  // namespace

CDSContainerWnd::CDSContainerWnd() = default;

CDSContainerWnd::~CDSContainerWnd() {
    if (s_pResizing == this) s_pResizing = nullptr;
}

void CDSContainerWnd::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

int CDSContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDSControlBar::OnCreate(lpCreateStruct) == -1) return -1;
    m_bDragShowContent = FALSE;
    m_dwStyle |= CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
    m_dwSizingStyle |= DSCBS_SHOWEDGES | DSCBS_SIZECHILD;
    if (m_wndTab.m_hWnd == nullptr)
        m_wndTab.Create(WS_CHILD | CDSTabCtrl::kArrows | 0x10, CRect(0, 0, 0, 0), this, kTabId);
    return 0;
}

void CDSContainerWnd::OnDestroy() {
    // The views are not ours: they go back where they came from.
    for (auto& record : m_views) {
        CWnd* view = record->pView;
        if (view == nullptr || view->m_hWnd == nullptr || ::GetParent(view->m_hWnd) != m_hWnd)
            continue;
        view->ShowWindow(SW_HIDE);
        ::SetParent(view->m_hWnd, ::IsWindow(record->hOldParent) ? record->hOldParent : nullptr);
    }
    m_views.clear();
    m_nCurrent = -1;
    CDSControlBar::OnDestroy();
}

BOOL CDSContainerWnd::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CDSContainerWnd::OnAnswerZero(WPARAM, LPARAM) { return 0; }
LRESULT CDSContainerWnd::OnAnswerOne(WPARAM, LPARAM) { return 1; }

LRESULT CDSContainerWnd::OnFitToViewMessage(WPARAM, LPARAM lParam) {
    if (lParam == 0) return 0;
    if (reinterpret_cast<CWnd*>(lParam) == GetCurrentView()) FitToView();
    return 1;
}

int CDSContainerWnd::GetTabStripHeight() const {
    if (!m_bTabShown) return 0;
    return m_wndTab.ArrowsShown() ? kTabHeightArrows : kTabHeight;
}

const CDSContainerWnd::ViewRecord* CDSContainerWnd::GetRecord(int index) const {
    if (index < 0 || index >= GetViewCount()) return nullptr;
    return m_views[static_cast<std::size_t>(index)].get();
}

int CDSContainerWnd::VisibleCount() const {
    int n = 0;
    for (const auto& record : m_views) n += record->bVisible ? 1 : 0;
    return n;
}

CWnd* CDSContainerWnd::GetCurrentView() const {
    const ViewRecord* record = GetRecord(m_nCurrent);
    return record != nullptr ? record->pView : nullptr;
}

CDSChildWnd* CDSContainerWnd::CurrentChild() const {
    return dynamic_cast<CDSChildWnd*>(GetCurrentView());
}

CSize CDSContainerWnd::NonClientSize() const {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return CSize(window.Width() - client.Width(), window.Height() - client.Height());
}

int CDSContainerWnd::FindView(int nViewId) const {
    for (int i = 0; i < GetViewCount(); ++i)
        if (m_views[static_cast<std::size_t>(i)]->nViewId == nViewId) return i;
    return -1;
}

void CDSContainerWnd::MoveViewRecord(int nFrom, int nTo) {
    const int count = GetViewCount();
    if (nFrom < 0 || nFrom >= count || nTo < 0 || nTo >= count || nFrom == nTo) return;
    auto record = std::move(m_views[static_cast<std::size_t>(nFrom)]);
    m_views.erase(m_views.begin() + nFrom);
    m_views.insert(m_views.begin() + nTo, std::move(record));
    // The current index follows its record, whichever record moved.
    if (m_nCurrent == nFrom)
        m_nCurrent = nTo;
    else if (nFrom < m_nCurrent && nTo >= m_nCurrent)
        --m_nCurrent;
    else if (nFrom > m_nCurrent && nTo <= m_nCurrent)
        ++m_nCurrent;
}

void CDSContainerWnd::ShowTabStrip() {
    if (m_dwSizingStyle & DSCBS_NOTABS) return;
    m_bTabShown = TRUE;
    if (m_wndTab.m_hWnd != nullptr) m_wndTab.ShowWindow(SW_SHOW);
}

void CDSContainerWnd::AddView(int nIndex, CWnd* pView, int nViewId) {
    if (pView == nullptr || pView->m_hWnd == nullptr || m_hWnd == nullptr) return;
    // Visible records come first: a new tab never lands behind a hidden record.
    nIndex = std::clamp(nIndex, 0, VisibleCount());
    auto record = std::make_unique<ViewRecord>();
    record->nViewId = nViewId;
    record->pView = pView;
    record->hOldParent = ::GetParent(pView->m_hWnd);
    record->bVisible = 1;
    m_views.insert(m_views.begin() + nIndex, std::move(record));
    if (m_nCurrent >= nIndex) ++m_nCurrent;
    m_wndTab.InsertItem(nIndex, WindowText256(pView).c_str());
    ShowTabStrip();
    ::SetParent(pView->m_hWnd, m_hWnd);
    pView->SetWindowPos(nullptr, 0, GetTabStripHeight(), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SelectTab(nIndex);
}

void CDSContainerWnd::AppendView(CWnd* pView, int nViewId) {
    AddView(GetViewCount(), pView, nViewId);
}

void CDSContainerWnd::FitChildToClient() {
    CRect client;
    GetClientRect(&client);
    if (m_wndTab.m_hWnd != nullptr) {
        int t = GetTabStripHeight();
        m_wndTab.SetWindowPos(nullptr, 0, 0, client.Width(), t, SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndTab.RecalcLayout();
        // Arrow buttons appear or go with the width: the strip's height follows.
        if (GetTabStripHeight() != t) {
            t = GetTabStripHeight();
            m_wndTab.SetWindowPos(nullptr, 0, 0, client.Width(), t, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const int t = GetTabStripHeight();
    for (auto& record : m_views) {
        CWnd* view = record->pView;
        if (view == nullptr || view->m_hWnd == nullptr) continue;
        view->SetWindowPos(nullptr, 0, t, client.Width(), std::max(0, client.Height() - t),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        view->Invalidate();
    }
}

void CDSContainerWnd::NcCalcClient(LPRECT pRc, UINT nDockBarID) {
    CDSControlBar::NcCalcClient(pRc, nDockBarID);
    pRc->top += m_nCaptionHeight;
}

void CDSContainerWnd::OnSize(UINT nType, int cx, int cy) {
    CDSControlBar::OnSize(nType, cx, cy);
    FitToCurrentView();
}

void CDSContainerWnd::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
    const UINT before = m_nDockBarID;
    CDSControlBar::OnWindowPosChanging(lpWndPos);
    if (m_nDockBarID == before || GetCurrentView() == nullptr) return;
    FitToCurrentView();
    // The dock bar sized the container from its old sizes: across the row it takes its view's.
    if (!(lpWndPos->flags & SWP_NOSIZE) && !m_bCollapsed) {
        if (IsVertDocked()) lpWndPos->cx = m_szVert.cx;
        if (IsHorzDocked()) lpWndPos->cy = m_szHorz.cy;
    }
}

void CDSContainerWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDSControlBar::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize = {0, 0};
}

void CDSContainerWnd::UpdateSizeLimits() {
    CDSChildWnd* view = CurrentChild();
    if (view == nullptr) return;
    int hMin = 0, hMax = 0, wMin = 0, wMax = 0;
    view->GetHeightRange(hMin, hMax);
    view->GetWidthRange(wMin, wMax);
    const int t = GetTabStripHeight();
    m_szMinFloat = CSize(wMin, hMin + t);
    m_szMinHorz = CSize(wMin + 2, hMin + t);
    m_szMinVert = CSize(wMin, hMin + t);
    m_szMaxHorz = CSize(wMax + 2, hMax + t);
    m_szMaxVert = CSize(wMax, hMax + t);
    m_szMaxFloat = CSize(wMax, hMax + t);
    if (m_bCollapsed && !IsFloating()) {
        // Folded to its strip, the container holds that length along its row until a view is
        // shown again: later layouts size the others around it.
        const CSize nc = NonClientSize();
        if (IsHorzDocked())
            m_szMinHorz.cx = m_szMaxHorz.cx = m_szHorz.cx = nc.cx;
        else
            m_szMinVert.cy = m_szMaxVert.cy = m_szVert.cy = nc.cy + t;
    }
}

void CDSContainerWnd::FitToCurrentView() {
    CWnd* view = GetCurrentView();
    if (view == nullptr || view->m_hWnd == nullptr) return;
    UpdateSizeLimits();
    // A container collapsed to its strip keeps that size until a view is shown again.
    if (m_bCollapsed) return;
    const CSize nc = NonClientSize();
    const CSize v = WindowSize(view);
    const int t = GetTabStripHeight();
    const int width = v.cx + nc.cx, height = v.cy + nc.cy + t;
    if (IsHorzDocked()) {
        m_szHorz =
            CSize(std::clamp(width, m_szMinHorz.cx, std::max(m_szMinHorz.cx, m_szMaxHorz.cx)),
                  std::clamp(height, m_szMinHorz.cy, std::max(m_szMinHorz.cy, m_szMaxHorz.cy)));
    } else if (IsVertDocked()) {
        m_szVert =
            CSize(std::clamp(width, m_szMinVert.cx, std::max(m_szMinVert.cx, m_szMaxVert.cx)),
                  std::clamp(height, m_szMinVert.cy, std::max(m_szMinVert.cy, m_szMaxVert.cy)));
    } else {
        m_szFloat = CSize(v.cx, v.cy + t);
        // Not docked yet: the extent across a future row is the view's too, so the first
        // docked layout gives the container its view's width (or height).
        m_szVert.cx = std::clamp(width, m_szMinVert.cx, std::max(m_szMinVert.cx, m_szMaxVert.cx));
        m_szHorz.cy = std::clamp(height, m_szMinHorz.cy, std::max(m_szMinHorz.cy, m_szMaxHorz.cy));
    }
}

CWnd* CDSContainerWnd::FloatingFrame() const {
    CWnd* dock = GetParent();
    CWnd* frame = dock != nullptr ? dock->GetParent() : nullptr;
    return dynamic_cast<CMiniDockFrameWnd*>(frame);
}

void CDSContainerWnd::SizeFloatingFrame() {
    CWnd* frame = FloatingFrame();
    if (frame == nullptr) return;
    CRect rect(0, 0, 0, 0);
    CSize size = WindowSize(this);
    rect.right = size.cx;
    rect.bottom = size.cy;
    CMiniFrameWnd::CalcBorders(&rect, WS_THICKFRAME | WS_CAPTION);
    rect.DeflateRect(2, 2);
    frame->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDSContainerWnd::SelectTab(int nIndex) {
    if (nIndex < 0 || nIndex >= VisibleCount()) return;
    if (CWnd* old = GetCurrentView()) {
        if (auto* child = dynamic_cast<CDSChildWnd*>(old)) {
            child->m_nFloatWidth = m_szFloat.cx;
            child->m_nFloatHeight = m_szFloat.cy;
        }
        if (old->m_hWnd != nullptr) old->ShowWindow(SW_HIDE);
    }
    if (m_wndTab.m_hWnd != nullptr) {
        m_wndTab.m_nCurrent = nIndex;
        m_wndTab.RecalcLayout();
        m_wndTab.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_nCurrent = nIndex;
    m_bCollapsed = FALSE;
    FitToCurrentView();

    CWnd* view = GetCurrentView();
    if (view == nullptr || view->m_hWnd == nullptr) return;
    auto* child = dynamic_cast<CDSChildWnd*>(view);
    if (child != nullptr) m_szFloat = CSize(child->m_nFloatWidth, child->m_nFloatHeight);
    const int t = GetTabStripHeight();
    view->SetWindowPos(nullptr, 0, t, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CSize nc = NonClientSize();
    const CSize v = WindowSize(view);
    const CSize outer(v.cx + nc.cx, v.cy + nc.cy + t);
    const CSize current = WindowSize(this);
    if (!IsFloating()) {
        const bool horz = IsHorzDocked() != FALSE;
        if (horz) {
            SetWindowPos(nullptr, 0, 0, outer.cx, current.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_szHorz = CSize(
                std::clamp(outer.cx, m_szMinHorz.cx, std::max(m_szMinHorz.cx, m_szMaxHorz.cx)),
                std::clamp(current.cy, m_szMinHorz.cy, std::max(m_szMinHorz.cy, m_szMaxHorz.cy)));
        } else {
            SetWindowPos(nullptr, 0, 0, current.cx, outer.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_szVert = CSize(
                std::clamp(current.cx, m_szMinVert.cx, std::max(m_szMinVert.cx, m_szMaxVert.cx)),
                std::clamp(outer.cy, m_szMinVert.cy, std::max(m_szMinVert.cy, m_szMaxVert.cy)));
        }
        if (m_pDockBar != nullptr) {
            s_pResizing = this;
            CRect dock;
            m_pDockBar->GetClientRect(&dock);
            if (NegotiateContainerRow(horz ? dock.Width() : dock.Height(), horz ? TRUE : FALSE))
                AlignControlBars();
            s_pResizing = nullptr;
        }
    } else {
        SetWindowPos(nullptr, 0, 0, m_szFloat.cx, m_szFloat.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SizeFloatingFrame();
    }
    view->ShowWindow(SW_SHOW);
    view->UpdateWindow();
    if (child != nullptr) {
        if (child->IsResizable())
            ModifyStyle(0, WS_THICKFRAME);
        else
            ModifyStyle(WS_THICKFRAME, 0);
    }
}

void CDSContainerWnd::FitToView() {
    CWnd* view = GetCurrentView();
    if (view == nullptr || view->m_hWnd == nullptr) return;
    m_bCollapsed = FALSE;
    const CSize v = WindowSize(view);
    const CSize current = WindowSize(this);
    const int t = GetTabStripHeight();
    CSize size;
    if (IsHorzDocked())
        size = CSize(v.cx, current.cy);
    else if (IsVertDocked())
        size = CSize(current.cx, v.cy + t);
    else
        size = CSize(v.cx, v.cy + t);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

void CDSContainerWnd::ShowInFrame(BOOL bShow, BOOL bDelay) {
    CFrameWnd* frame =
        m_pDockSite != nullptr ? m_pDockSite : dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame != nullptr)
        frame->ShowControlBar(this, bShow, bDelay);
    else
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

int CDSContainerWnd::ShowViewTab(int nViewId, BOOL bShow) {
    const int index = FindView(nViewId);
    if (index < 0) return 0;
    ViewRecord* record = m_views[static_cast<std::size_t>(index)].get();
    if (bShow) {
        if (record->bVisible) return 1;
        record->bVisible = 1;
        const int tab = m_wndTab.GetItemCount();
        m_wndTab.InsertItem(tab, WindowText256(record->pView).c_str());
        MoveViewRecord(index, tab);
        SelectTab(tab);
        if (m_wndTab.GetItemCount() == 1) ShowInFrame(TRUE, TRUE);
        return 1;
    }
    if (!record->bVisible) return 1;
    record->bVisible = 0;
    if (CWnd* current = GetCurrentView(); current != nullptr && current->m_hWnd != nullptr)
        current->ShowWindow(SW_HIDE);
    if (m_wndTab.GetItemCount() <= 1) {
        m_wndTab.DeleteItem(0);
        m_nCurrent = -1;
        ShowInFrame(FALSE, TRUE);
    } else {
        m_wndTab.DeleteItem(index);
        MoveViewRecord(index, m_wndTab.GetItemCount());
        SelectTab(0);
    }
    return 1;
}

BOOL CDSContainerWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_bTabShown && header != nullptr && header->hwndFrom == m_wndTab.m_hWnd) {
        if (header->code == TCN_SELCHANGE) {
            SelectTab(m_wndTab.m_nCurrent);
        } else if (header->code == CDSTabCtrl::kCloseNotification) {
            const int selected = m_wndTab.m_nCurrent;
            if (selected >= 0 && selected < GetViewCount() &&
                m_views[static_cast<std::size_t>(selected)]->bVisible) {
                ViewRecord* record = m_views[static_cast<std::size_t>(selected)].get();
                const int viewId = record->nViewId;
                record->bVisible = 0;
                if (record->pView != nullptr && record->pView->m_hWnd != nullptr)
                    record->pView->ShowWindow(SW_HIDE);
                if (VisibleCount() == 0) {
                    m_nCurrent = -1;
                    ShowInFrame(FALSE, FALSE);
                    if (m_pDockSite != nullptr) m_pDockSite->RecalcLayout();
                } else {
                    MoveViewRecord(selected, m_wndTab.GetItemCount() - 1);
                    SelectTab(0);
                }
                if (CWnd* main = AfxGetMainWnd())
                    main->SendMessage(kTabClosedMessage, static_cast<WPARAM>(viewId), 0);
            }
        }
    }
    return CDSControlBar::OnNotify(wParam, lParam, pResult);
}

BOOL CDSContainerWnd::NegotiateContainerRow(int nLengthTotal, BOOL bHorz) {
    if (m_pDockBar == nullptr) return FALSE;
    int first = 0, last = 0, self = 0;
    GetRowInfo(first, last, self);
    if (self < 0) return FALSE;
    CDSContainerWnd* resizing = s_pResizing != nullptr ? s_pResizing : this;
    auto length = [&](CDSControlBar* bar) { return bHorz ? bar->m_szHorz.cx : bar->m_szVert.cy; };
    auto minLength = [&](CDSControlBar* bar) {
        return bHorz ? bar->m_szMinHorz.cx : bar->m_szMinVert.cy;
    };
    int needed = 0, actual = 0, available = nLengthTotal;
    std::vector<CDSControlBar*> sizable;
    for (int i = first; i <= last && i < m_pDockBar->m_arrBars.GetSize(); ++i) {
        CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
        if (bar == nullptr || !bar->IsVisible()) continue;
        if (auto* skinned = dynamic_cast<CDSControlBar*>(bar)) {
            needed += skinned == resizing ? length(skinned) : minLength(skinned);
            actual += length(skinned);
            sizable.push_back(skinned);
        } else {
            CRect r;
            bar->GetWindowRect(&r);
            const int l = bHorz ? r.Width() : r.Height();
            needed += l;
            available -= l;
        }
    }
    if (!bHorz) {
        for (CDSControlBar* bar : sizable) {
            auto* container = dynamic_cast<CDSContainerWnd*>(bar);
            if (container == nullptr || container == resizing || !container->m_bCollapsed) continue;
            if (available - needed >= container->m_nExpandedHeight) needed += length(container);
        }
    }
    // Across the row every container keeps its own width (its view's).
    int delta = available - actual;
    if (delta == 0) return TRUE;

    auto canChange = [&](CDSControlBar* bar) {
        auto* container = dynamic_cast<CDSContainerWnd*>(bar);
        if (container == nullptr || container->m_bKeepSize) return false;
        CDSChildWnd* view = container->CurrentChild();
        if (view == nullptr) return false;
        int lo = 0, hi = 0;
        if (bHorz) {
            view->GetWidthRange(lo, hi);
            lo += 2, hi += 2;
        } else {
            view->GetHeightRange(lo, hi);
        }
        const int l = length(container);
        return delta < 0 ? l > lo : l < hi;
    };
    auto anyCanChange = [&] { return std::any_of(sizable.begin(), sizable.end(), canChange); };
    if (!anyCanChange() && delta < 0) {
        // Nobody can give: the other containers fold to their strips, from the row's end.
        for (auto it = sizable.rbegin(); it != sizable.rend() && delta < 0; ++it) {
            auto* container = dynamic_cast<CDSContainerWnd*>(*it);
            if (container == nullptr || container == resizing || container->m_bCollapsed) continue;
            const int before = length(container);
            container->CollapseToTabs(TRUE);
            delta += before - length(container);
            if (anyCanChange()) break;
        }
    }
    for (CDSControlBar* bar : sizable) bar->m_bKeepSize = FALSE;
    return TRUE;
}

void CDSContainerWnd::CollapseToTabs(BOOL bMark) {
    UpdateSizeLimits();
    const CSize nc = NonClientSize();
    const int t = GetTabStripHeight();
    if (CWnd* view = GetCurrentView()) {
        const CSize v = WindowSize(view);
        m_nExpandedWidth = v.cx + nc.cx;
        m_nExpandedHeight = v.cy + nc.cy + t;
    }
    const CSize current = WindowSize(this);
    if (!IsFloating()) {
        ModifyStyle(WS_THICKFRAME, 0);
        CSize size;
        if (IsHorzDocked()) {
            size = CSize(nc.cx, current.cy);
            m_szHorz = m_szMinHorz = size;
        } else {
            size = CSize(current.cx, nc.cy + t);
            m_szVert = m_szMinVert = size;
        }
        if (bMark) m_bCollapsed = TRUE;
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        if (CDSChildWnd* child = CurrentChild())
            m_szFloat = CSize(child->m_nFloatWidth, child->m_nFloatHeight);
        SetWindowPos(nullptr, 0, 0, m_nExpandedWidth, nc.cy + t,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SizeFloatingFrame();
        if (CWnd* frame = FloatingFrame()) frame->ModifyStyle(WS_THICKFRAME | MFS_4THICKFRAME, 0);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
}

void CDSContainerWnd::DoPaint(CDC* pDC) {
    if (pDC == nullptr) return;
    m_pixels.PaintClient(m_hWnd, pDC->GetSafeHdc(), [](CDSBufferDC& buffer, int w, int h) {
        const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        buffer.FillRect(CRect(0, 0, w, h), back);
        buffer.FillRect(CRect(0, 0, 1, h), kOutline);
        buffer.FillRect(CRect(0, h - 1, w, h), kOutline);
        buffer.FillRect(CRect(w - 1, 0, w, h), kOutline);
        buffer.FillRect(CRect(0, 0, w, 1), kOutline);
    });
}

void CDSContainerWnd::DrawTitleBand(CDC* pDC, CRect rect) {
    if (pDC == nullptr) return;
    std::string title;
    for (const auto& record : m_views) {
        if (record->pView == nullptr || record->pView->m_hWnd == nullptr) continue;
        if (!title.empty()) title += " / ";
        title += WindowText256(record->pView);
    }
    if (!IsFloating() && !IsHorzDocked()) {
        rect = CRect(rect.left, rect.top - m_nCaptionHeight, rect.right, rect.top);
        const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        HBRUSH brush = ::CreateSolidBrush(back & 0xFFFFFF);
        ::FillRect(pDC->GetSafeHdc(), &rect, brush);
        ::DeleteObject(brush);
    }
    rect.InflateRect(1, 1);
    rect.DeflateRect(20, 0);
    HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), skin::GetSkinFontHandle("FONT_COMMOM"));
    const int mode = ::SetBkMode(pDC->GetSafeHdc(), TRANSPARENT);
    ::DrawText(pDC->GetSafeHdc(), title.c_str(), static_cast<int>(title.size()), &rect,
               DT_SINGLELINE | DT_VCENTER);
    ::SetBkMode(pDC->GetSafeHdc(), mode);
    ::SelectObject(pDC->GetSafeHdc(), old);
}
