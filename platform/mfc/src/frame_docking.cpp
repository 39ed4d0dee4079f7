// The docking part of CFrameWnd: its dock bars, docking, floating and showing its control bars,
// and their layout kept as a CDockState.
#include <algorithm>
#include <vector>

#include "platform/dock_bar.h"
#include "platform/dock_context.h"
#include "platform/dock_state.h"
#include "platform/frame_wnd.h"
#include "platform/mini_dock_frame_wnd.h"
#include "platform/win_app.h"

namespace {

// The sides in the order docking tries them.
struct Side {
    DWORD align;
    UINT id;
    DWORD style;
};
// EnableDocking and DockControlBar both walk this table from the top, so its order decides which
// side a bar gets when several would do: top, bottom, left, then right.
constexpr Side kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

// Gives the mini frame around a floating bar, or null when the bar is docked, has no dock bar or
// sits in some other kind of parent. The class test has to come before the cast, since GetParent
// gives just a CWnd.
CMiniDockFrameWnd* floating_frame_of(CControlBar* bar) {
    if (bar == nullptr || bar->m_pDockBar == nullptr || !bar->m_pDockBar->m_bFloating)
        return nullptr;
    CWnd* parent = bar->m_pDockBar->GetParent();
    if (parent == nullptr || !parent->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) return nullptr;
    return static_cast<CMiniDockFrameWnd*>(parent);
}

// Reads the frame's own WS_VISIBLE bit, which stays set even while a window further up the chain
// is hidden.
bool frame_visible(const CControlBar* bar) {
    CWnd* frame = bar->GetParent();
    return frame != nullptr && (frame->GetStyle() & WS_VISIBLE) != 0;
}

}  // namespace

// The list holds plain pointers and each bar once. A null or repeated bar is ignored, so the loops
// over the list need not test for null.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
    if (pBar != nullptr && m_listControlBars.Find(pBar) == nullptr) m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    if (POSITION pos = m_listControlBars.Find(pBar); pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

// An id of 0 means no bar, which lets SetDockState use zeros as gaps. Bars without a window are
// passed over because their control id is read from the window. With equal ids the bar added first
// wins.
CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    if (nID == 0) return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (bar->m_hWnd != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
    }
    return nullptr;
}

// Adds a dock bar for each side asked for that the frame does not have yet, so a later call with
// more sides adds just the missing ones.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    if (m_pFloatingFrameClass == nullptr) m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const Side& side : kSides) {
        if (!(dwDockStyle & side.align) || GetControlBar(side.id) != nullptr) continue;
        auto* dock = new CDockBar;
        // No pointer to the new dock bar is kept here, so it has to delete itself when its window
        // goes.
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(this,
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.style,
                          side.id)) {
            delete dock;
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    CDockBar* dock = nullptr;
    // Id 0 leaves the choice of side to the other overload. A non-zero id that names no dock bar
    // ends the call, rather than docking the bar on a side the caller did not ask for.
    if (nDockBarID != 0) {
        CControlBar* found = GetControlBar(nDockBarID);
        if (found != nullptr && found->IsDockBar()) dock = static_cast<CDockBar*>(found);
        if (dock == nullptr) return;
    }
    DockControlBar(pBar, dock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
    // Without a given dock bar, the first side that the bar allows and the frame has is taken. A
    // bar allowing bottom and left, in a frame with dock bars at left and right, skips top by its
    // style, finds no dock bar at the bottom and lands on the left.
    if (pDockBar == nullptr) {
        for (const Side& side : kSides) {
            if (!(pBar->m_dwDockStyle & side.align)) continue;
            CControlBar* found = GetControlBar(side.id);
            if (found != nullptr && found->IsDockBar()) {
                pDockBar = static_cast<CDockBar*>(found);
                break;
            }
        }
    }
    // A dock bar passed in by the caller is used without comparing it with the bar's allowed
    // sides; that test belongs to the search above.
    if (pDockBar == nullptr) return;
    pDockBar->DockControlBar(pBar, lpRect);
    // The layout is only flagged here and done at idle time, so docking several bars in a row
    // costs one layout.
    DelayRecalcLayout();
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
    if (pBar == nullptr || pDockBar == nullptr) return;
    pDockBar->ReDockControlBar(pBar, lpRect);
    DelayRecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle) {
    CRuntimeClass* cls =
        m_pFloatingFrameClass != nullptr ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    // The class can be set to something else through m_pFloatingFrameClass, so it is tested before
    // an object is made and cast to CMiniDockFrameWnd.
    if (!cls->IsDerivedFrom(RUNTIME_CLASS(CMiniDockFrameWnd))) return nullptr;
    CObject* object = cls->CreateObject();
    if (object == nullptr) return nullptr;
    auto* frame = static_cast<CMiniDockFrameWnd*>(object);
    // A failed creation has deleted the frame.
    if (!frame->Create(this, dwStyle)) return nullptr;
    return frame;
}

// Reuses the bar's present mini frame when the orientation fits, and otherwise makes a new one and
// moves the bar into it.
void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
    // Reduces the style to one of two orientations: a left or right alignment becomes
    // CBRS_ALIGN_LEFT, and anything else, including no alignment, becomes CBRS_ALIGN_TOP. The
    // comparison below depends on this reduced form.
    const DWORD orient = (dwStyle & CBRS_ORIENT_VERT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    if (CMiniDockFrameWnd* frame = floating_frame_of(pBar);
        frame != nullptr && (frame->m_wndDockBar.m_dwStyle & CBRS_ALIGN_ANY) == orient) {
        // Already floating that way: only the frame moves.
        frame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Other bars sharing this mini frame move along with it.
        frame->RecalcLayout();
        return;
    }
    // The frame takes over the bar's own sizing and multi-bar bits, and the caller can add
    // CBRS_FLOAT_MULTI but not remove it.
    DWORD frameStyle = orient | (pBar->m_dwStyle & (CBRS_SIZE_DYNAMIC | CBRS_FLOAT_MULTI)) |
                       (dwStyle & CBRS_FLOAT_MULTI);
    CMiniDockFrameWnd* frame = CreateFloatingFrame(frameStyle);
    if (frame == nullptr) return;
    // Only the position is set here; the size follows from RecalcLayout once the bar is inside.
    frame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->m_wndDockBar.DockControlBar(pBar);
    frame->RecalcLayout();
    // GetDockState stores these two values, so the last floating place outlives the mini frame.
    if (pBar->m_pDockContext != nullptr) {
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        pBar->m_pDockContext->m_dwMRUFloatStyle = orient | (dwStyle & CBRS_FLOAT_MULTI);
    }
    // A hidden bar leaves its new frame hidden too. SW_SHOWNA shows the frame without activating
    // it, so the window the user works in stays active.
    if (pBar->GetStyle() & WS_VISIBLE) {
        frame->ShowWindow(SW_SHOWNA);
        frame->UpdateWindow();
    }
    DelayRecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
    CMiniDockFrameWnd* floating = floating_frame_of(pBar);
    // The delayed form records the wish on the bar and flags the layouts. The mini frame has a
    // layout of its own, so it must be flagged as well as this frame.
    if (bDelay) {
        pBar->DelayShow(bShow);
        DelayRecalcLayout();
        if (floating != nullptr) floating->DelayRecalcLayout();
        return;
    }
    // An earlier delayed request must be dropped first, or a later layout could still carry it out
    // and undo this call.
    pBar->m_nStateFlags &= ~static_cast<UINT>(CControlBar::delayHide | CControlBar::delayShow);
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // A floating bar takes no room in this frame, so just the mini frame around it is laid out
    // again.
    if (floating != nullptr) {
        floating->RecalcLayout();
    } else {
        RecalcLayout();
    }
}

// Finds the docked side that a dragged rectangle touches and returns that side's alignment bits,
// or 0 with *ppDockBar null when there is none. If the rectangle meets two sides, the dock bar
// earlier in the list wins.
DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar) {
    if (ppDockBar != nullptr) *ppDockBar = nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (!bar->IsDockBar() || bar->m_hWnd == nullptr) continue;
        auto* dock = static_cast<CDockBar*>(bar);
        if (dock->m_bFloating || !(dock->m_dwStyle & dwDockStyle & CBRS_ALIGN_ANY)) continue;
        CRect area;
        dock->GetWindowRect(&area);
        // An empty side still catches a drag along its edge.
        if (area.Width() == 0) area.right++;
        // IntersectRect never reports a hit on an empty rectangle. A top side with no bars may
        // measure 800 by 0; made 800 by 1, it can be hit.
        if (area.Height() == 0) area.bottom++;
        CRect meet;
        if (meet.IntersectRect(area, rect)) {
            if (ppDockBar != nullptr) *ppDockBar = dock;
            return dock->m_dwStyle & CBRS_ALIGN_ANY;
        }
    }
    return 0;
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags) {
    // A child window cannot own top-level windows, so a child frame has nobody to tell.
    if (m_hWnd == nullptr || (GetStyle() & WS_CHILD)) return;
    // The handles are gathered before any message goes out, because a handler may create or
    // destroy windows. Each one is tested again before its turn, and the owner test leaves out
    // windows of other frames on the thread.
    std::vector<HWND> owned;
    ::EnumThreadWindows(
        ::GetWindowThreadProcessId(m_hWnd, nullptr),
        [](HWND h, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&owned));
    for (HWND h : owned)
        if (::IsWindow(h) && ::GetWindow(h, GW_OWNER) == m_hWnd)
            ::SendMessage(h, WM_FLOATSTATUS, dwFlags, 0);
}

void CFrameWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
    Default();
    // Floating bars go and come with their frame (not for a frame shown by its owner).
    if (nStatus == 0) NotifyFloatingWindows(bShow ? FS_SHOW : FS_HIDE);
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive) {
    // The floating windows hear of the change before the frame's own caption is redrawn by the
    // default handling.
    NotifyFloatingWindows(bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    return static_cast<BOOL>(Default());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    if (pCmdUI == nullptr) return;
    int key = 0;
    switch (pCmdUI->m_nID) {
        case 0xE701:
            key = VK_CAPITAL;
            break;
        case 0xE702:
            key = VK_NUMLOCK;
            break;
        case 0xE703:
            key = VK_SCROLL;
            break;
        default:
            pCmdUI->ContinueRouting();
            return;
    }
    // The low bit of GetKeyState is the toggle state, not whether the key is held: with caps lock
    // on it is 1 even when the key is up.
    pCmdUI->Enable((::GetKeyState(key) & 1) != 0);
}

void CFrameWnd::OnEnable(BOOL bEnable) {
    Default();
    NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

// ---- Dock state ---------------------------------------------------------------------------------

void CFrameWnd::GetDockState(CDockState& state) const {
    // Whatever the caller's state held is dropped first, so the result describes this frame alone.
    state.Clear();
    state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (bar->m_hWnd == nullptr) continue;
        const bool dockBar = bar->IsDockBar() != FALSE;
        // Besides the dock bars, only bars with a dock context are recorded. A bar that never had
        // docking enabled has no place to restore.
        if (!dockBar && bar->m_pDockContext == nullptr) continue;
        // The record is handed over to the state by the Add at the end of the loop; nothing here
        // deletes it.
        auto* info = new CControlBarInfo;
        info->m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
        info->m_bDockBar = dockBar;
        info->m_bVisible = bar->IsVisible();
        info->m_bFloating = bar->IsFloating();
        info->m_bHorz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        info->m_nMRUWidth = bar->m_nMRUWidth;
        // The stored point is in screen coordinates, except for a bar in a docked dock bar, where
        // it is relative to that dock bar. SetDockState makes the same distinction when it
        // converts back.
        CRect rect;
        bar->GetWindowRect(&rect);
        if (dockBar && static_cast<CDockBar*>(bar)->m_bFloating) {
            // A floating dock bar is where its frame is.
            if (CWnd* frame = bar->GetParent()) frame->GetWindowRect(&rect);
            info->m_bVisible = frame_visible(bar);
        } else if (!dockBar && bar->m_pDockBar != nullptr && !bar->m_pDockBar->m_bFloating) {
            bar->m_pDockBar->ScreenToClient(&rect);
        }
        info->m_pointPos = rect.TopLeft();
        if (dockBar) {
            auto* dock = static_cast<CDockBar*>(bar);
            // Entry 0 is skipped. A live bar is replaced by its control id cast to a pointer,
            // since an address means nothing in a later run; an entry without a bar is kept as it
            // stands, so a null stays a 0.
            for (int i = 1; i < dock->m_arrBars.GetSize(); ++i) {
                void* entry = dock->m_arrBars[i];
                if (CControlBar* docked = dock->GetDockedControlBar(i)) {
                    entry = reinterpret_cast<void*>(
                        static_cast<UINT_PTR>(static_cast<UINT>(docked->GetDlgCtrlID())));
                }
                info->m_arrBarID.Add(entry);
            }
        }
        if (bar->m_pDockContext != nullptr) {
            info->m_bDocking = TRUE;
            info->m_uMRUDockID = bar->m_pDockContext->m_uMRUDockID;
            info->m_rectMRUDockPos = bar->m_pDockContext->m_rectMRUDockPos;
            info->m_dwMRUFloatStyle = bar->m_pDockContext->m_dwMRUFloatStyle;
            info->m_ptMRUFloatPos = bar->m_pDockContext->m_ptMRUFloatPos;
        }
        state.m_arrBarInfo.Add(info);
    }
}

// Works in three passes: find the bars and restore their docking memory, put them into their dock
// bars, then set width and visibility. Bars are matched by control id, so they must exist before
// this is called, and ids without a bar are skipped.
void CFrameWnd::SetDockState(const CDockState& state) {
    // The bars named, docked ones first: their dock bars' rows are rebuilt from the ids.
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        // The state is const, but its array holds pointers, so m_pBar is written into the caller's
        // records. The last pass reads it again.
        info->m_pBar = GetControlBar(info->m_nBarID);
        if (info->m_pBar != nullptr && info->m_bDocking &&
            info->m_pBar->m_pDockContext != nullptr) {
            CDockContext* context = info->m_pBar->m_pDockContext;
            context->m_uMRUDockID = info->m_uMRUDockID;
            context->m_rectMRUDockPos = info->m_rectMRUDockPos;
            context->m_dwMRUFloatStyle = info->m_dwMRUFloatStyle;
            context->m_ptMRUFloatPos = info->m_ptMRUFloatPos;
        }
    }
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (!info->m_bDockBar) continue;
        CDockBar* dock = nullptr;
        if (info->m_bFloating) {
            // A floating dock bar: its first bar floats at the stored place.
            CControlBar* first = nullptr;
            for (int j = 0; j < info->m_arrBarID.GetSize() && first == nullptr; ++j) {
                UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]));
                if (id != 0) first = GetControlBar(id);
            }
            // A floating dock bar cannot be looked up by id, as its mini frame may no longer
            // exist. It is remade by floating its first bar that still exists, and that bar's dock
            // bar then takes the others.
            if (first == nullptr || first->IsDockBar()) continue;
            FloatControlBar(first, info->m_pointPos,
                            info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            dock = first->m_pDockBar;
        } else {
            CControlBar* found = GetControlBar(info->m_nBarID);
            if (found == nullptr || !found->IsDockBar()) continue;
            dock = static_cast<CDockBar*>(found);
        }
        if (dock == nullptr) continue;
        for (int j = 0; j < info->m_arrBarID.GetSize(); ++j) {
            UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]));
            if (id == 0) continue;
            CControlBar* bar = GetControlBar(id);
            if (bar == nullptr || bar->IsDockBar()) continue;
            // Place by the stored position of the bar itself.
            CRect rect;
            bar->GetWindowRect(&rect);
            // Moves the bar's present rectangle to its stored point and keeps its size. A bar at
            // (300,200) whose point maps to (50,60) on the screen is shifted by (-250,-140).
            // Without a record it keeps its present place.
            for (int k = 0; k < state.m_arrBarInfo.GetSize(); ++k) {
                auto* own = static_cast<CControlBarInfo*>(state.m_arrBarInfo[k]);
                if (own->m_bDockBar || own->m_nBarID != id) continue;
                CPoint pt = own->m_pointPos;
                if (!dock->m_bFloating) dock->ClientToScreen(&pt);
                rect.OffsetRect(pt - rect.TopLeft());
            }
            // The first bar of a floating group is already here after FloatControlBar, so it is
            // not docked a second time.
            if (bar->m_pDockBar == dock) continue;
            dock->DockControlBar(bar, dock->m_bFloating ? nullptr : &rect);
        }
    }
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (info->m_bDockBar || info->m_pBar == nullptr) continue;
        info->m_pBar->m_nMRUWidth = info->m_nMRUWidth;
        // Visibility is set in the delayed form so that the bars change together in the single
        // layout below, instead of one layout for each bar.
        ShowControlBar(info->m_pBar, info->m_bVisible, TRUE);
    }
    RecalcLayout();
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
    CDockState state;
    // When no state can be loaded, the present layout is left alone.
    if (state.LoadState(lpszProfileName)) SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}
