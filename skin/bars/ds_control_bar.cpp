/*
 * Keeps three stored sizes for a dockable bar (docked horizontally, docked vertically, floating)
 * and turns layout requests and edge drags into changes of them. A docked layout passes through
 * CalcDynamicLayout, which marks the bar when the length is -1, to CalcFixedLayout, where the
 * first sizable bar of a row shares out the row's length. DSDockRowModel lets the row algorithms
 * work on the dock bar's own list for this. An edge drag runs from StartTracking through
 * OnTrackUpdateSize to StopTracking, writes the same stored sizes and leaves it to the dock site
 * to lay them out. The non-client handlers depend on the dock bar id that OnWindowPosChanging
 * refreshes.
 */
#include "skin/bars/ds_control_bar.h"

#include <algorithm>
#include <cstdio>

#include "platform/dc.h"
#include "platform/dock_bar.h"
#include "platform/dock_context.h"
#include "platform/dock_state.h"
#include "platform/mini_dock_frame_wnd.h"
#include "platform/win_app.h"
#include "skin/bars/ds_dock_context.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

using namespace skin::bars;

IMPLEMENT_DYNAMIC(CDSControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CDSControlBar, CControlBar)
ON_WM_CREATE()
ON_WM_SETTINGCHANGE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCMOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// Window sizes read from outside (the profile) stay within what a window can have.
constexpr int kMaxExtent = 32767;

bool IsCorner(int hit) {
    return hit == kHitTopLeft || hit == kHitTopRight || hit == kHitBottomLeft ||
           hit == kHitBottomRight;
}

// Each limit counts only when its style bit is set. The maximum is applied last, so it wins if the
// two cross: a width of 40 with minimum 60 and maximum 50 becomes 60, then 50.
CSize Clamped(CSize size, DWORD style, CSize minimum, CSize maximum) {
    if (style & DSCBS_MINSIZE) {
        size.cx = std::max(size.cx, minimum.cx);
        size.cy = std::max(size.cy, minimum.cy);
    }
    if (style & DSCBS_MAXSIZE) {
        size.cx = std::min(size.cx, maximum.cx);
        size.cy = std::min(size.cy, maximum.cy);
    }
    return size;
}

// A dock bar's list can hold a small control id in a pointer's slot, for a bar that is remembered
// but not there. Null passes this test too, so Kind checks for null first.
bool IsPlaceholder(void* entry) {
    return reinterpret_cast<UINT_PTR>(entry) < AFX_DOCKBAR_PLACEHOLDER_LIMIT;
}

}  // namespace

// The dock bar's list as the row algorithms see it.
class DSDockRowModel : public DockRowModel {
public:
    // The model copies nothing: each call reads the dock bar's live list, so it suits a single
    // operation and must not outlive the dock bar.
    DSDockRowModel(CDockBar* dock, bool horizontal) : m_dock(dock), m_horizontal(horizontal) {}
    bool Horizontal() const override { return m_horizontal; }
    int Count() const override { return static_cast<int>(m_dock->m_arrBars.GetSize()); }
    // A null entry ends a row in the dock bar's list. Only an entry reported as kBar may be passed
    // to the methods that go through Bar or Skinned.
    RowEntry Kind(int i) const override {
        void* entry = m_dock->m_arrBars[i];
        if (entry == nullptr) return RowEntry::kEmpty;
        return IsPlaceholder(entry) ? RowEntry::kPlaceholder : RowEntry::kBar;
    }
    bool Visible(int i) const override { return Bar(i)->IsVisible() != FALSE; }
    // Plain control bars are not sizable; they take part in a row with the size their window has.
    bool Sizable(int i) const override { return Skinned(i) != nullptr; }
    // A skinned bar answers with its stored length, not its window's, so a row can be worked out
    // from sizes that no window has taken yet.
    int Length(int i) const override {
        if (CDSControlBar* bar = Skinned(i))
            return m_horizontal ? bar->m_szHorz.cx : bar->m_szVert.cy;
        CRect r;
        Bar(i)->GetWindowRect(&r);
        return m_horizontal ? r.Width() : r.Height();
    }
    void SetLength(int i, int length) override {
        CDSControlBar* bar = Skinned(i);
        // A bar whose sizing style clamps it is placed within its limits (CalcFixedLayout): the
        // row keeps the length it will really have, so the bars after it follow it edge to edge
        // and a length it cannot take stays free at the row's end.
        CSize& size = m_horizontal ? bar->m_szHorz : bar->m_szVert;
        // The whole size goes through the clamp but only the length is written back. With a
        // minimum of 100 by 90 in force, a horizontal bar stored as 200 by 80 and asked for length
        // 60 becomes 100 by 80.
        CSize wanted = size;
        (m_horizontal ? wanted.cx : wanted.cy) = length;
        const CSize kept = Clamped(wanted, bar->m_dwSizingStyle,
                                   m_horizontal ? bar->m_szMinHorz : bar->m_szMinVert,
                                   m_horizontal ? bar->m_szMaxHorz : bar->m_szMaxVert);
        (m_horizontal ? size.cx : size.cy) = m_horizontal ? kept.cx : kept.cy;
    }
    // Width is the extent across the row: the height of a horizontally docked bar. Like the other
    // sizing methods, it needs an entry for which Sizable is true, since the cast's result is used
    // unchecked.
    int Width(int i) const override {
        CDSControlBar* bar = Skinned(i);
        return m_horizontal ? bar->m_szHorz.cy : bar->m_szVert.cx;
    }
    int MinLength(int i) const override {
        CDSControlBar* bar = Skinned(i);
        return m_horizontal ? bar->m_szMinHorz.cx : bar->m_szMinVert.cy;
    }
    // There are two reasons to hold a length: m_bKeepSize, a flag the row algorithms can set and
    // clear through SetKeepSize, and HoldsRowLength, which a derived class answers from its own
    // state and which SetKeepSize does not change.
    bool KeepSize(int i) const override {
        const CDSControlBar* bar = Skinned(i);
        return bar->m_bKeepSize != FALSE || bar->HoldsRowLength() != FALSE;
    }
    void SetKeepSize(int i, bool keep) override { Skinned(i)->m_bKeepSize = keep ? TRUE : FALSE; }
    bool KeepPosition(int i) const override {
        CDSControlBar* bar = Skinned(i);
        return bar != nullptr && (bar->m_dwSizingStyle & DSCBS_KEEPPOSITION);
    }
    // Gives the place relative to the dock bar's corner, the form Move hands on to SetWindowPos.
    // With the dock bar at 100,50 and a bar at 120,50 on screen, the rectangle starts at 20,0.
    CRect Rect(int i) const override {
        CRect r;
        Bar(i)->GetWindowRect(&r);
        CRect dock;
        m_dock->GetWindowRect(&dock);
        r.OffsetRect(-dock.left, -dock.top);
        return r;
    }
    // Moves the window only; the stored sizes stay as SetLength left them.
    void Move(int i, const CRect& rect) override {
        Bar(i)->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Later entries move up by one, so indexes beyond i taken before the call are out of date. The
    // cast selects the overload for a single pointer; a bare nullptr would also match the one
    // taking an array.
    void InsertEmpty(int i) override { m_dock->m_arrBars.InsertAt(i, static_cast<void*>(nullptr)); }

private:
    CControlBar* Bar(int i) const { return static_cast<CControlBar*>(m_dock->m_arrBars[i]); }
    CDSControlBar* Skinned(int i) const { return dynamic_cast<CDSControlBar*>(Bar(i)); }
    CDockBar* m_dock;
    bool m_horizontal;
};

CDSControlBar::CDSControlBar() = default;

CDSControlBar::~CDSControlBar() = default;

BOOL CDSControlBar::RegisterControlBarClass() {
    return skin::EnsureDSWindowClass(skin::kClassDSControlBar) ? TRUE : FALSE;
}

// The CBRS bits are kept in m_dwStyle and taken out of the window style, where the same bits mean
// other things. The sizing style is set before the window exists because OnNcCalcSize reads it
// during creation. The window starts with no size; layout gives it one.
BOOL CDSControlBar::Create(LPCSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle,
                           DWORD dwSizingStyle) {
    RegisterControlBarClass();
    SetSizingStyle(dwSizingStyle);
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(skin::kClassDSControlBar, lpszTitle,
                        (dwStyle & ~CBRS_ALL) | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd,
                        nID);
}

DWORD CDSControlBar::GetSizingStyle() const { return m_dwSizingStyle; }

void CDSControlBar::SetSizingStyle(DWORD dwSizingStyle) { m_dwSizingStyle = dwSizingStyle; }

// Does nothing at this level; a bar with controls to update overrides it, as CDSContainerWnd does.
void CDSControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CDSControlBar::EnableDocking(DWORD dwDockStyle) {
    // The context has to exist before the base call, which creates a plain one when it finds none.
    // A second call keeps the context already there.
    if (m_pDockContext == nullptr) m_pDockContext = new CDSDockContext(this);
    CControlBar::EnableDocking(dwDockStyle);
    if (m_hWndOwner == nullptr) SetOwner(GetParent());
}

// These three tests read the cached m_nDockBarID, not the parent window, so after a change of
// parent they answer for the old place until OnWindowPosChanging has run. Whatever is not a docked
// id counts as floating.
BOOL CDSControlBar::IsFloating() const { return IsDockedId(m_nDockBarID) ? FALSE : TRUE; }
BOOL CDSControlBar::IsHorzDocked() const { return IsHorzDockId(m_nDockBarID) ? TRUE : FALSE; }
BOOL CDSControlBar::IsVertDocked() const { return IsVertDockId(m_nDockBarID) ? TRUE : FALSE; }

// Returns the stored size itself, so writing through the reference changes the size for the
// present docking state and leaves the other two alone.
CSize& CDSControlBar::CurrentSize() {
    if (IsHorzDocked()) return m_szHorz;
    if (IsVertDocked()) return m_szVert;
    return m_szFloat;
}

// True for a drag along the row, which trades length between neighbours: the left or right edge of
// a horizontally docked bar, the top or bottom edge of a vertical one. A drag of the other edges
// changes the width of the whole row.
BOOL CDSControlBar::IsSideTracking() const {
    if (!m_bTracking || IsFloating()) return FALSE;
    const bool across = m_htEdge == kHitLeft || m_htEdge == kHitRight;
    return (IsHorzDocked() ? across : !across) ? TRUE : FALSE;
}

BOOL CDSControlBar::GetEdgeRect(const CRect& rcWnd, UINT nHitTest, CRect& rcEdge) const {
    return skin::bars::GetEdgeRect(m_dwSizingStyle, m_cxEdge, m_nDockBarID, rcWnd, nHitTest,
                                   &rcEdge)
               ? TRUE
               : FALSE;
}

// All three results are -1 when the bar has no dock bar or is not in its list; callers test nThis
// before using the others.
void CDSControlBar::GetRowInfo(int& nFirst, int& nLast, int& nThis) const {
    nFirst = nLast = nThis = -1;
    if (m_pDockBar == nullptr) return;
    nThis = m_pDockBar->FindBar(const_cast<CDSControlBar*>(this));
    if (nThis < 0) return;
    DSDockRowModel model(m_pDockBar, IsHorzDocked() != FALSE);
    const RowInfo row = skin::bars::GetRowInfo(model, nThis);
    nFirst = row.first;
    nLast = row.last;
}

// The index returned counts within the resulting vector, not the dock bar's list: if the row's
// sizable bars lie at 3 and 5, the bar at 5 gets index 1. It stays -1 if this bar is not among
// them.
void CDSControlBar::GetRowSizingBars(std::vector<CDSControlBar*>& bars, int* nThis) const {
    bars.clear();
    if (nThis != nullptr) *nThis = -1;
    int first = 0, last = 0, self = 0;
    GetRowInfo(first, last, self);
    if (self < 0) return;
    DSDockRowModel model(m_pDockBar, IsHorzDocked() != FALSE);
    for (int i : skin::bars::GetRowSizingBars(model, RowInfo{first, last})) {
        // The cast is unchecked and relies on the row algorithm returning sizable entries, which
        // the model limits to skinned bars.
        auto* bar =
            static_cast<CDSControlBar*>(static_cast<CControlBar*>(m_pDockBar->m_arrBars[i]));
        if (bar == this && nThis != nullptr) *nThis = static_cast<int>(bars.size());
        bars.push_back(bar);
    }
}

// Works on stored lengths only. CalcFixedLayout goes on to AlignControlBars when this returns
// true.
BOOL CDSControlBar::NegotiateSpace(int nLengthTotal, BOOL bHorz) {
    if (m_pDockBar == nullptr) return FALSE;
    const int self = m_pDockBar->FindBar(this);
    if (self < 0) return FALSE;
    DSDockRowModel model(m_pDockBar, bHorz != FALSE);
    return skin::bars::NegotiateSpace(model, self, nLengthTotal) ? TRUE : FALSE;
}

// Asks the dock site for another layout only when the row algorithm reports true, so a row that is
// already in place does not keep causing new layouts.
void CDSControlBar::AlignControlBars() {
    if (m_pDockBar == nullptr) return;
    const int self = m_pDockBar->FindBar(this);
    if (self < 0) return;
    DSDockRowModel model(m_pDockBar, IsHorzDocked() != FALSE);
    if (skin::bars::AlignControlBars(model, self) && m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
}

// Falls back to the dock site's client area while the dock bar has no layout rectangle.
int CDSControlBar::AvailableRowLength(BOOL bHorz) const {
    CRect rect;
    if (m_pDockBar != nullptr) rect = m_pDockBar->m_rectLayout;
    if (rect.IsRectEmpty() && m_pDockSite != nullptr) m_pDockSite->GetClientRect(&rect);
    return bHorz ? rect.Width() : rect.Height();
}

CSize CDSControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // A stretched bar asks for a length of 32767 and leaves it to the caller to cut it down; only
    // the extent across the row comes from the stored size.
    if (bStretch) return bHorz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);

    std::vector<CDSControlBar*> row;
    int self = -1;
    GetRowSizingBars(row, &self);
    std::vector<CDSControlBar*> pending;
    // Delayed showing and hiding in this row is settled before lengths are shared out, in one
    // deferred batch instead of bar by bar.
    for (CDSControlBar* bar : row)
        if (bar->m_nStateFlags & (delayHide | delayShow)) pending.push_back(bar);
    if (!pending.empty()) {
        AFX_SIZEPARENTPARAMS layout{};
        // A layout query only asks for sizes, so no batch is opened; the null handle passed on
        // tells RecalcDelayShow so.
        const bool query = m_pDockBar != nullptr && m_pDockBar->m_bLayoutQuery;
        layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(static_cast<int>(pending.size()));
        for (CDSControlBar* bar : pending) bar->RecalcDelayShow(&layout);
        if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
    }

    // Only the row's first sizable bar shares out the length, and only after CalcDynamicLayout
    // marked it. In a row of three such bars the work is done once, not three times.
    if (IsVisible() && !IsFloating() && m_bParentSizing && self == 0) {
        const int length = AvailableRowLength(bHorz);
        if (NegotiateSpace(length, bHorz)) AlignControlBars();
    }
    // Cleared for every bar that gets here, first in the row or not, so one mark serves one
    // layout.
    m_bParentSizing = FALSE;

    // Read after the negotiation above, which may just have changed the stored sizes.
    CSize result = IsFloating() ? m_szFloat : (IsHorzDocked() ? m_szHorz : m_szVert);
    return Clamped(result, m_dwSizingStyle, bHorz ? m_szMinHorz : m_szMinVert,
                   bHorz ? m_szMaxHorz : m_szMaxVert);
}

// A docked request with length -1 marks the bar for CalcFixedLayout, which the base class call
// leads to. For a floating bar, the modes that ask for the last used size or commit it return the
// stored size, and other modes store the new length first.
CSize CDSControlBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        if (nLength == -1) m_bParentSizing = TRUE;
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    if (dwMode & (LM_MRUWIDTH | LM_COMMIT)) return m_szFloat;

    const int hit = m_pDockContext != nullptr ? m_pDockContext->m_nHitTest : 0;
    // Outside a corner drag one dimension changes at a time: LM_LENGTHY says that nLength is a
    // height.
    if ((m_dwSizingStyle & DSCBS_OWNMINIFRAME) || !IsFloating() || !IsCorner(hit)) {
        if (dwMode & LM_LENGTHY)
            m_szFloat.cy = nLength;
        else
            m_szFloat.cx = nLength;
    } else {
        // A corner of a platform floating frame: the size follows the cursor.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect frame, bar;
        if (CWnd* parentFrame = GetParentFrame()) parentFrame->GetWindowRect(&frame);
        GetWindowRect(&bar);
        CRect& drag = m_pDockContext->m_rectFrameDragHorz;
        // On the left side the bar's right edge stays put. With the frame's left at 100, a bar 200
        // wide and the cursor at 80, the new width is 100 + 200 - 80 = 220. The drag rectangle's
        // left is held to where the minimum width is reached: for a minimum of 60, at 240.
        if (hit == kHitTopLeft || hit == kHitBottomLeft) {
            m_szFloat.cx = frame.left + bar.Width() - cursor.x;
            drag.left = std::min<int>(drag.left, frame.left + bar.Width() - m_szMinFloat.cx);
        }
        if (hit == kHitTopLeft || hit == kHitTopRight) {
            m_szFloat.cy = frame.top + bar.Height() - cursor.y;
            drag.top = std::min<int>(drag.top, frame.top + bar.Height() - m_szMinFloat.cy);
        }
        // On the right side the width grows by the cursor's distance past the frame: 200 wide,
        // frame right at 310, cursor at 330 gives 220.
        if (hit == kHitTopRight || hit == kHitBottomRight)
            m_szFloat.cx = bar.Width() + cursor.x - frame.right;
        if (hit == kHitBottomLeft || hit == kHitBottomRight)
            m_szFloat.cy = bar.Height() + cursor.y - frame.bottom;
    }
    return Clamped(m_szFloat, m_dwSizingStyle, m_szMinFloat, m_szMaxFloat);
}

// ---- Profile
// -------------------------------------------------------------------------------------

void CDSControlBar::SaveState(LPCSTR lpszProfileName) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr) return;
    char section[300];
    // The section name combines profile and control id, such as "Main-DSCBar-210", so bars saved
    // under one profile need different ids. LoadState must build the same name.
    std::snprintf(section, sizeof section, "%s-DSCBar-%d", lpszProfileName, GetDlgCtrlID());
    app->WriteProfileInt(section, "sizeHorzCX", m_szHorz.cx);
    app->WriteProfileInt(section, "sizeHorzCY", m_szHorz.cy);
    app->WriteProfileInt(section, "sizeVertCX", m_szVert.cx);
    app->WriteProfileInt(section, "sizeVertCY", m_szVert.cy);
    app->WriteProfileInt(section, "sizeFloatCX", m_szFloat.cx);
    app->WriteProfileInt(section, "sizeFloatCY", m_szFloat.cy);
}

// The sizing style and the limits must be set before this call, because the sizes read are clamped
// to them.
void CDSControlBar::LoadState(LPCSTR lpszProfileName) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr) return;
    if ((m_dwSizingStyle & DSCBS_OWNMINIFRAME) && !(m_dwSizingStyle & DSCBS_MINIFRAMECAPTION)) {
        // The skinned floating frame has no caption: the stored places were taken below one.
        CDockState state;
        state.LoadState(lpszProfileName);
        const UINT_PTR id = static_cast<UINT_PTR>(GetDlgCtrlID());
        for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
            auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
            // Only floating dock bars are of interest, and of those only the ones whose id list
            // names this bar.
            if (info == nullptr || !info->m_bFloating || !info->m_bDockBar) continue;
            bool holds = false;
            for (INT_PTR j = 0; j < info->m_arrBarID.GetSize() && !holds; ++j)
                holds = reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]) == id;
            if (!holds) continue;
            info->m_pointPos.x += 1;
            info->m_pointPos.y += ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
            info->SaveState(lpszProfileName, static_cast<int>(i));
        }
    }
    char section[300];
    std::snprintf(section, sizeof section, "%s-DSCBar-%d", lpszProfileName, GetDlgCtrlID());
    // A missing entry leaves the current value. The conversion to int comes before the clamp, so a
    // stored -5 becomes 0 and 70000 becomes 32767.
    auto read = [&](const char* entry, LONG current) {
        const int value = static_cast<int>(app->GetProfileInt(section, entry, current));
        return std::clamp(value, 0, kMaxExtent);
    };
    m_szHorz = CSize(read("sizeHorzCX", m_szHorz.cx), read("sizeHorzCY", m_szHorz.cy));
    m_szVert = CSize(read("sizeVertCX", m_szVert.cx), read("sizeVertCY", m_szVert.cy));
    m_szFloat = CSize(read("sizeFloatCX", m_szFloat.cx), read("sizeFloatCY", m_szFloat.cy));
    // The limits may differ from those in force when the sizes were saved, so they are applied
    // again.
    m_szHorz = Clamped(m_szHorz, m_dwSizingStyle, m_szMinHorz, m_szMaxHorz);
    m_szVert = Clamped(m_szVert, m_dwSizingStyle, m_szMinVert, m_szMaxVert);
    m_szFloat = Clamped(m_szFloat, m_dwSizingStyle, m_szMinFloat, m_szMaxFloat);
}

// ---- Children and painting
// -----------------------------------------------------------------------

void CDSControlBar::FitChildToClient() {
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
    if (child == nullptr) return;
    CRect client;
    GetClientRect(&client);
    ::MoveWindow(child, 0, 0, client.Width(), client.Height(), TRUE);
}

// Edges that the sizing style does not give the bar are skipped. The rectangle and the buffer must
// use the same origin, here the window's own corner.
void CDSControlBar::PaintEdges(CDSBufferDC* pDC, const CRect& rcWindow) {
    const std::uint32_t colour = skin::SkinColour(skin::kBarEdgeColour);
    for (UINT code : {kHitLeft, kHitTop, kHitRight, kHitBottom}) {
        CRect edge;
        if (GetEdgeRect(rcWindow, code, edge) && !edge.IsRectEmpty()) pDC->FillRect(edge, colour);
    }
    pDC->m_clrBk = colour;
}

// Empty hook, called when DSCBS_GRIPPER is set, for a derived bar to draw its grip.
void CDSControlBar::PaintGripper(CDSBufferDC*, const CRect&) {}

void CDSControlBar::NcCalcClient(LPRECT pRc, UINT) {
    *pRc = NcCalcClientRect(m_dwSizingStyle, m_cxEdge, CRect(*pRc));
}

// Replaces whatever edge bits were set before and leaves the other style bits as they are. The
// result depends on the side docked to and on whether the bar comes first in its row.
void CDSControlBar::CalcEdges(UINT nDockBarID) {
    m_dwSizingStyle &= ~DSCBS_EDGEALL;
    bool first = true;
    if (IsDockedId(nDockBarID) && m_pDockBar != nullptr) {
        std::vector<CDSControlBar*> row;
        int self = -1;
        GetRowSizingBars(row, &self);
        // An index of -1, a bar not found in the row, counts as first too.
        first = self <= 0;
    }
    m_dwSizingStyle |= CalcEdgeBits(nDockBarID, first);
}

int CDSControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CControlBar::OnCreate(lpCreateStruct) == -1) return -1;
    // Edge drags begin with the inverted line; OnSettingChange replaces this value with the
    // system's setting.
    m_bDragShowContent = FALSE;
    return 0;
}

void CDSControlBar::OnSettingChange(UINT uFlags, LPCSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
    BOOL full = FALSE;
    ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
    m_bDragShowContent = full;
}

void CDSControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
    // Forces a new WM_NCCALCSIZE even if the size stays the same, since the edges also change with
    // the dock side and the place in the row.
    lpWndPos->flags |= SWP_FRAMECHANGED;
    CControlBar::OnWindowPosChanging(lpWndPos);
    HWND parent = ::GetParent(m_hWnd);
    m_nDockBarID = parent != nullptr ? static_cast<UINT>(::GetDlgCtrlID(parent)) : 0;
    // A docked bar being shown asks to keep its stored length when the row is next shared out.
    if (!IsFloating() && (lpWndPos->flags & SWP_SHOWWINDOW)) m_bKeepSize = TRUE;
}

void CDSControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
    if (!(m_dwSizingStyle & DSCBS_OWNMINIFRAME) && IsFloating()) {
        // A platform floating frame: no sizing frame of its own around the bar.
        auto* frame = dynamic_cast<CMiniDockFrameWnd*>(GetParentFrame());
        // Once the style is removed the test fails, so the frame is changed once and not at each
        // calculation.
        if (frame != nullptr && (frame->GetStyle() & MFS_4THICKFRAME)) {
            frame->ModifyStyle(MFS_4THICKFRAME, 0);
            if (CWnd* parent = GetParent()) parent->ModifyStyle(0, WS_CLIPCHILDREN);
        }
    }
    // The edges must be settled before the client area is cut out, or it would be cut for the side
    // the bar was on before.
    if (m_dwSizingStyle & DSCBS_CALCEDGES) CalcEdges(m_nDockBarID);
    NcCalcClient(&lpncsp->rgrc[0], m_nDockBarID);
}

void CDSControlBar::OnNcPaint() {
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // The client rectangle is shifted first because the next line sets the window's corner to
    // zero, and both shifts need its screen position.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    // A window of no size has nothing to paint (and gets no block).
    if (window.IsRectEmpty()) return;
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr) return;
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    // The buffer covers the whole window; the clip set just above keeps its background off the
    // client area.
    m_ncPixels.Paint(dc, window.Width(), window.Height(), [&](CDSBufferDC& buffer, int, int) {
        const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        buffer.FillRect(window, back);
        buffer.m_clrBk = back;
        // Edge rectangles do not depend on where the window lies: the window's own coordinates
        // do.
        if (m_dwSizingStyle & DSCBS_SHOWEDGES) PaintEdges(&buffer, window);
        if (m_dwSizingStyle & DSCBS_GRIPPER) PaintGripper(&buffer, window);
    });
    ::ReleaseDC(m_hWnd, dc);
}

// Both the point and the window rectangle are in screen coordinates. The code returned comes back
// as nHitTest in OnNcLButtonDown.
LRESULT CDSControlBar::OnNcHitTest(CPoint point) {
    CRect window;
    GetWindowRect(&window);
    return EdgeHitTest(m_dwSizingStyle, m_cxEdge, m_nDockBarID, window, point);
}

// The test treats the edge and corner codes as one unbroken range from kHitLeft to
// kHitBottomRight. A floating bar is left out, since its frame does the sizing.
void CDSControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (m_bTracking) return;
    if (!IsFloating() && nHitTest >= kHitLeft && nHitTest <= kHitBottomRight)
        StartTracking(nHitTest, point);
}

void CDSControlBar::OnNcMouseMove(UINT nHitTest, CPoint point) {
    CWnd::OnNcMouseMove(nHitTest, point);
}

void CDSControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if ((m_dwSizingStyle & DSCBS_NODRAG) || m_pDockBar == nullptr || m_pDockContext == nullptr) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // The dock context works in screen coordinates, while the message gives client ones.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
}

void CDSControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if ((m_dwSizingStyle & DSCBS_NODRAG) || m_pDockBar == nullptr || m_pDockContext == nullptr) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    m_pDockContext->ToggleDocking();
}

void CDSControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bTracking) {
        // During a drag the capture sends moves here from outside the window too. Track positions
        // are screen coordinates, so the point is converted first.
        CPoint screen = point;
        ClientToScreen(&screen);
        OnTrackUpdateSize(screen);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CDSControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTracking) StopTracking();
    CWnd::OnLButtonUp(nFlags, point);
}

// The right button ends an edge drag as releasing the left one does; the sizes reached so far are
// kept, not put back.
void CDSControlBar::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_bTracking) StopTracking();
    CWnd::OnRButtonDown(nFlags, point);
}

void CDSControlBar::OnCaptureChanged(CWnd* pWnd) {
    // Losing the capture to another window ends the drag; otherwise the tracker line would stay on
    // screen.
    if (m_bTracking && (pWnd == nullptr || pWnd->m_hWnd != m_hWnd)) StopTracking();
    CWnd::OnCaptureChanged(pWnd);
}

void CDSControlBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_dwSizingStyle & DSCBS_SIZECHILD) FitChildToClient();
}

LRESULT CDSControlBar::OnSetText(WPARAM wParam, LPARAM lParam) {
    // The window takes the text first. The floating frame gets its caption from its dock bar's
    // text during layout, hence the text set there and the layout asked for below.
    const LRESULT result = Default();
    if (IsFloating()) {
        auto* frame = dynamic_cast<CMiniDockFrameWnd*>(GetParentFrame());
        if (frame != nullptr) {
            frame->m_wndDockBar.SetWindowText(reinterpret_cast<LPCSTR>(lParam));
            frame->DelayRecalcLayout();
        }
    }
    (void)wParam;
    return result;
}

void CDSControlBar::OnClose() {
    // Closing only hides the bar.
    if (m_pDockSite != nullptr)
        m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    else
        ShowWindow(SW_HIDE);
}

// ---- Edge drag
// -----------------------------------------------------------------------------------

int CDSControlBar::TrackCoordinate(CPoint point) const {
    return (m_htEdge == kHitLeft || m_htEdge == kHitRight) ? point.x : point.y;
}

// Results stand in the order of the bars given, so OnTrackUpdateSize can write lengths back by
// index.
std::vector<TrackLength> CDSControlBar::TrackLengths(
    const std::vector<CDSControlBar*>& bars) const {
    std::vector<TrackLength> out;
    const bool horz = IsHorzDocked() != FALSE;
    for (CDSControlBar* bar : bars)
        out.push_back(horz ? TrackLength{bar->m_szHorz.cx, bar->m_szMinHorz.cx}
                           : TrackLength{bar->m_szVert.cy, bar->m_szMinVert.cy});
    return out;
}

void CDSControlBar::StartTracking(UINT nHitTest, CPoint point) {
    SetCapture();
    // Finishes pending painting before the line is inverted, as a later paint over the line would
    // spoil its removal.
    if (!m_bDragShowContent) RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_htEdge = nHitTest;
    m_bTracking = TRUE;
    m_nTrackPosOld = TrackCoordinate(point);
    CRect window, edge;
    GetWindowRect(&window);
    GetEdgeRect(window, m_htEdge, edge);
    const bool alongX = m_htEdge == kHitLeft || m_htEdge == kHitRight;
    // Keeps the distance from the edge's middle to the cursor so the line does not jump at the
    // start: an edge from 200 to 206 gripped at 205 gives an offset of 2.
    m_nTrackEdgeOfs =
        m_nTrackPosOld - (alongX ? (edge.left + edge.right) / 2 : (edge.top + edge.bottom) / 2);
    std::vector<CDSControlBar*> row;
    int self = -1;
    GetRowSizingBars(row, &self);
    // Until a branch below widens it, the range is the starting point alone, and a drag within it
    // changes nothing.
    m_nTrackPosMin = m_nTrackPosMax = m_nTrackPosOld;
    const bool trailing = m_htEdge == kHitRight || m_htEdge == kHitBottom;
    if (IsSideTracking()) {
        SideTrackRange(TrackLengths(row), self, trailing, m_nTrackPosOld, &m_nTrackPosMin,
                       &m_nTrackPosMax);
    } else if (self >= 0) {
        const bool horz = IsHorzDocked() != FALSE;
        std::vector<TrackWidth> widths;
        for (CDSControlBar* bar : row)
            widths.push_back(
                horz ? TrackWidth{bar->m_szHorz.cy, bar->m_szMinHorz.cy, bar->m_szMaxHorz.cy}
                     : TrackWidth{bar->m_szVert.cx, bar->m_szMinVert.cx, bar->m_szMaxVert.cx});
        WidthTrackRange(widths, self, trailing, m_nTrackPosOld, &m_nTrackPosMin, &m_nTrackPosMax);
    }
    OnTrackInvertTracker();
}

void CDSControlBar::OnTrackUpdateSize(CPoint point) {
    // The two bounds may come in either order, while std::clamp needs the lower one first.
    const int pos = std::clamp(TrackCoordinate(point), std::min(m_nTrackPosMin, m_nTrackPosMax),
                               std::max(m_nTrackPosMin, m_nTrackPosMax));
    if (pos == m_nTrackPosOld) return;
    // The old line must be removed before m_nTrackPosOld changes, because its place is computed
    // from that value.
    OnTrackInvertTracker();
    const int delta = pos - m_nTrackPosOld;
    m_nTrackPosOld = pos;
    std::vector<CDSControlBar*> row;
    int self = -1;
    GetRowSizingBars(row, &self);
    const bool horz = IsHorzDocked() != FALSE;
    if (!IsSideTracking()) {
        // Leading edges grow the bar when they move back: the left edge going from 300 to 280
        // gives a delta of -20 and 20 more pixels of width.
        CSize& size = horz ? m_szHorz : m_szVert;
        switch (m_htEdge) {
            case kHitLeft:
                size.cx -= delta;
                break;
            case kHitRight:
                size.cx += delta;
                break;
            case kHitTop:
                size.cy -= delta;
                break;
            case kHitBottom:
                size.cy += delta;
                break;
            default:
                break;
        }
        // The bars of a row share one width, so the dragged bar's new width is copied to all its
        // sizable neighbours.
        const int width = horz ? m_szHorz.cy : m_szVert.cx;
        for (CDSControlBar* bar : row) (horz ? bar->m_szHorz.cy : bar->m_szVert.cx) = width;
    } else {
        std::vector<TrackLength> lengths = TrackLengths(row);
        const bool trailing = m_htEdge == kHitRight || m_htEdge == kHitBottom;
        // If the delta cannot be applied, no stored length is touched.
        if (ApplySideDelta(lengths, self, trailing, delta))
            for (std::size_t k = 0; k < row.size(); ++k)
                (horz ? row[k]->m_szHorz.cx : row[k]->m_szVert.cy) = lengths[k].length;
    }
    OnTrackInvertTracker();
    // With live dragging each step is laid out at once; with the line, the sizes are stored now
    // and laid out when the drag ends.
    if (m_bDragShowContent && m_pDockSite != nullptr) m_pDockSite->DelayRecalcLayout();
}

// Inverting the same pixels twice restores them, so calls must pair up: one at the start, two per
// step, one at the end.
void CDSControlBar::OnTrackInvertTracker() {
    if (m_bDragShowContent || m_pDockSite == nullptr) return;
    CRect window, rect;
    GetWindowRect(&window);
    GetEdgeRect(window, m_htEdge, rect);
    const bool alongX = m_htEdge == kHitLeft || m_htEdge == kHitRight;
    // A drag that changes the row's width draws its line along the whole dock bar, as the whole
    // row is affected.
    if (!IsSideTracking() && m_pDockBar != nullptr) {
        CRect dock;
        m_pDockBar->GetWindowRect(&dock);
        if (alongX)
            rect.top = dock.top + 1, rect.bottom = dock.bottom - 1;
        else
            rect.left = dock.left + 1, rect.right = dock.right - 1;
    }
    const int middle = alongX ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    // Moves the line from the edge's present place to the tracked one: with the edge's middle at
    // 203, an offset of 2 and the position at 255, the shift is 50.
    const int shift = m_nTrackPosOld - m_nTrackEdgeOfs - middle;
    rect.OffsetRect(alongX ? shift : 0, alongX ? 0 : shift);
    CRect site;
    m_pDockSite->GetWindowRect(&site);
    // The DC below covers the site's whole window, so its origin is that window's corner and not
    // the client area's.
    rect.OffsetRect(-site.left, -site.top);
    HDC dc = ::GetDCEx(m_pDockSite->m_hWnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (dc == nullptr) return;
    HGDIOBJ old = ::SelectObject(dc, tarvex::mfc::halftone_brush());
    ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_pDockSite->m_hWnd, dc);
}

void CDSControlBar::StopTracking() {
    // The line is removed while m_bTracking is still set: IsSideTracking depends on it, and
    // without it a line drawn along the row's side would be erased with the wrong extent.
    OnTrackInvertTracker();
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED and
    // OnCaptureChanged would otherwise call back into this method.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (m_pDockSite != nullptr) m_pDockSite->DelayRecalcLayout();
}
