/*
 * Runs the life of a frame window, from loading its resources and creating it to laying out its
 * children, routing commands and deleting itself. LoadFrame calls Create, and the creation message
 * builds the view through OnCreateClient before the first layout. Layout goes through
 * RepositionBars, where the bars take their share of one rectangle and the main pane gets the
 * rest. Layout and title requests collect in m_nIdleFlags until idle_update_frames sends
 * WM_IDLEUPDATECMDUI. Frames live on the heap, and a failed creation deletes them too.
 */
#include "platform/frame_wnd.h"

#include <vector>

#include "mfc_internal.h"
#include "platform/accelerators.h"
#include "platform/menu_object.h"
#include "platform/resource_images.h"
#include "platform/view.h"
#include "platform/win_app.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// The framework's frame class: double clicks, arrow cursor, window-coloured background.
LPCSTR frame_class() {
    // The static makes the registration happen on the first call; later frames reuse the name.
    // Windows expects a system colour index plus one in place of a brush, so that index 0 does not
    // look like a null brush.
    static const LPCSTR name = tarvex::mfc::register_framework_class(
        "TarvexFrame", CS_DBLCLKS,
        reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    return name;
}

// The range takes in character and Alt-key messages as well as plain key presses, so Alt
// combinations reach the accelerator table too.
bool is_key_message(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// The text of string nID before its first '\n' (empty when the string does not exist).
CString first_line(UINT nID) {
    CString text;
    if (!tarvex::res::load_string(nullptr, nID, text)) return CString();
    // A string "Open a file\nOpen" gives "Open a file"; text without a line break is returned
    // whole.
    int nl = text.Find('\n');
    return nl < 0 ? text : text.Left(nl);
}

// Takes a snapshot of the direct children in z-order. Callers send messages while going through
// it, which may destroy or reorder windows, so they must test each handle again before using it.
std::vector<HWND> children_of(HWND parent) {
    std::vector<HWND> out;
    for (HWND h = ::GetWindow(parent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

// Ends the application's hold on a main window that is going away; true when it was one.
bool forget_main_window(CWnd* wnd) {
    // The thread and the application each hold a main window pointer. Where both are the same
    // object, the first block has already cleared it and the flag keeps the answer.
    bool was = false;
    if (CWinThread* thread = AfxGetThread(); thread != nullptr && thread->m_pMainWnd == wnd) {
        thread->m_pMainWnd = nullptr;
        was = true;
    }
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == wnd) {
        app->m_pMainWnd = nullptr;
        was = true;
    }
    return was;
}

// An update request for one item of a menu (by position): what the handlers ask for is applied
// to the item at once.
class MenuItemCmdUI : public CCmdUI {
public:
    explicit MenuItemCmdUI(HMENU menu) : menu_(menu) {}
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        ::EnableMenuItem(menu_, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int nCheck) override {
        CCmdUI::SetCheck(nCheck);
        ::CheckMenuItem(menu_, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    // The bullet needs two steps: the item's type decides between bullet and tick, and the check
    // state decides whether the mark shows. The type is read first and changed by one bit, so its
    // other bits survive.
    void SetRadio(BOOL bOn) override {
        CCmdUI::SetRadio(bOn);
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfo(menu_, m_nIndex, TRUE, &info)) {
            info.fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
            ::SetMenuItemInfo(menu_, m_nIndex, TRUE, &info);
        }
        ::CheckMenuItem(menu_, m_nIndex, MF_BYPOSITION | (bOn ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(LPCSTR lpszText) override {
        CCmdUI::SetText(lpszText);
        // ModifyMenu replaces the item's state along with its text, so the greyed and checked bits
        // are read first and passed back. Otherwise a new text would enable and uncheck the item.
        // A state of 0xFFFFFFFF means there is no such item.
        UINT state = ::GetMenuState(menu_, m_nIndex, MF_BYPOSITION);
        if (state == 0xFFFFFFFF) return;
        ::ModifyMenu(menu_, m_nIndex,
                     MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                     m_nID, lpszText);
    }

private:
    HMENU menu_;
};

}  // namespace

// ---- CWnd members that serve frames
// ---------------------------------------------------------------

CFrameWnd* CWnd::GetParentFrame() const {
    // Climbs while the window is a child, so the walk ends at a top-level or popup window and
    // never gives the starting window itself. Parents without a permanent C++ object are passed
    // over.
    HWND h = m_hWnd;
    while (h != nullptr && (::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) {
        h = ::GetParent(h);
        CWnd* w = FromHandlePermanent(h);
        if (w != nullptr && w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (m_hWnd == nullptr) return nullptr;
    // Starts from the window itself if it is a frame, then goes outwards until a frame has no
    // parent frame. A view in an MDI child leads to the child frame and from there to the main
    // frame.
    CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd))
                           ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                           : GetParentFrame();
    while (frame != nullptr) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (outer == nullptr) break;
        frame = outer;
    }
    return frame;
}

// Sends WM_SIZEPARENT to the children in the id range, one after another in z-order. All share one
// structure, so what a bar takes from the rectangle is gone for the next bar.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch) {
    if (m_hWnd == nullptr) return;
    // The flag for leaving the pane alone can be combined with a mode, so it is masked out before
    // the modes are compared.
    const UINT mode = nFlags & ~static_cast<UINT>(reposNoPosLeftOver);
    const bool query = mode == reposQuery;
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr) {
        layout.rect = *lpRectClient;
    } else {
        ::GetClientRect(m_hWnd, &layout.rect);
    }
    // A query passes no deferral handle, which tells the bars to compute their room without
    // moving. The 8 is just a starting size; the list grows when more windows are added.
    layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);

    HWND leftOver = nullptr;
    for (HWND child : children_of(m_hWnd)) {
        if (!::IsWindow(child) || ::GetParent(child) != m_hWnd)
            continue;  // gone during an earlier bar
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // This test must come first, because the pane's id may lie inside the bar range:
        // RecalcLayout passes 0 to 0xFFFF. The pane has to wait until the bars have taken their
        // room.
        if (id == nIDLeftOver) {
            leftOver = child;
        } else if (id >= nIDFirst && id <= nIDLast) {
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }

    if (query) {
        if (lpRectParam != nullptr) {
            // With stretching, the answer is the room left after the bars; without it, the bars'
            // total size as a rectangle at the origin.
            if (bStretch) {
                *lpRectParam = layout.rect;
            } else {
                *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
            }
        }
        return;
    }
    // Here the parameter holds a border width for each side, not a rectangle. If the bars leave
    // (0,28)-(800,580), a border of 2 all round gives the pane (2,30)-(798,578).
    if (mode == reposExtra && lpRectParam != nullptr) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    // In a very small window the bars and borders can take more than there is. The rectangle then
    // shrinks to zero size instead of turning inside out: left 40 and right 10 become 40 and 40.
    if (layout.rect.right < layout.rect.left) layout.rect.right = layout.rect.left;
    if (layout.rect.bottom < layout.rect.top) layout.rect.bottom = layout.rect.top;
    if (leftOver != nullptr && !(nFlags & reposNoPosLeftOver) && ::IsWindow(leftOver)) {
        RECT now{};
        ::GetWindowRect(leftOver, &now);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&now), 2);
        const RECT& r = layout.rect;
        // A pane that already has its place is not touched, which spares it needless size messages
        // and repainting. Its screen rectangle was mapped to this window's client coordinates so
        // that the two can be compared.
        bool same = now.left == r.left && now.top == r.top && now.right == r.right &&
                    now.bottom == r.bottom;
        if (!same) {
            // DeferWindowPos may return null on failure, so its result replaces the handle. With
            // no handle to collect moves in, the pane is placed directly.
            if (layout.hDWP != nullptr) {
                layout.hDWP = ::DeferWindowPos(layout.hDWP, leftOver, nullptr, r.left, r.top,
                                               r.right - r.left, r.bottom - r.top,
                                               SWP_NOACTIVATE | SWP_NOZORDER);
            } else {
                ::SetWindowPos(leftOver, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                               SWP_NOACTIVATE | SWP_NOZORDER);
            }
        }
    }
    // Moves collected so far take effect here, all together, so bars and pane do not pass through
    // half-finished positions.
    if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const {
    if (m_hWnd == nullptr) return;
    for (HWND child : children_of(m_hWnd)) {
        if (!::IsWindow(child)) continue;
        // With bOnlyPerm, a child without a permanent C++ object gets no message, but the walk
        // still goes into it, since its own children may have one.
        if (!bOnlyPerm || FromHandlePermanent(child) != nullptr)
            ::SendMessage(child, message, wParam, lParam);
        // The message just sent may have destroyed the child, so it is tested again before going
        // deeper.
        if (bDeep && ::IsWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE, bOnlyPerm);
    }
}

// ---- CFrameWnd
// ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
ON_MESSAGE(WM_RECALCPARENT, OnRecalcParent)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
ON_WM_SHOWWINDOW()
ON_WM_NCACTIVATE()
ON_WM_ENABLE()
ON_UPDATE_COMMAND_UI_RANGE(0xE701, 0xE703, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // A frame deleted while still the main window must not be left behind as one.
    forget_main_window(this);
    // Only a table that LoadFrameResources loaded is destroyed; one set from elsewhere stays with
    // its owner.
    if (m_bOwnsAccelTable && m_hAccelTable != nullptr) DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    if (m_hIconLoaded != nullptr) DestroyIcon(m_hIconLoaded);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) cs.lpszClass = frame_class();
    return TRUE;
}

// Frames must therefore be made with new. A derived class whose objects live elsewhere has to
// override this.
void CFrameWnd::PostNcDestroy() { delete this; }

// The main window test has to come before the base call, which deletes the object.
void CFrameWnd::OnNcDestroy() {
    // The application's main frame is gone: its message loop ends.
    if (forget_main_window(this)) ::PostQuitMessage(0);
    CWnd::OnNcDestroy();  // unbinds and deletes the frame
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    HMENU menu = nullptr;
    // For a child window, Windows reads the menu argument as a control id, so no menu is loaded
    // for one.
    if (lpszMenuName != nullptr && !(dwStyle & WS_CHILD)) {
        menu = ::LoadMenu(nullptr, lpszMenuName);
        if (menu == nullptr) {
            PostNcDestroy();  // refused like a failed creation: the frame goes
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    // The default rectangle is a marker, compared by all four sides. Its width must not be
    // computed: 0 - CW_USEDEFAULT overflows an int, so each value is passed as CW_USEDEFAULT
    // instead.
    const bool byDefault = rect.left == rectDefault.left && rect.top == rectDefault.top &&
                           rect.right == rectDefault.right && rect.bottom == rectDefault.bottom;
    int x = byDefault ? CW_USEDEFAULT : rect.left;
    int y = byDefault ? CW_USEDEFAULT : rect.top;
    int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    // OnCreate runs inside CreateEx and picks the context up from here. The context stays the
    // caller's and only has to last for this call.
    m_pPendingContext = pContext;
    // A failed creation has deleted the frame (PostNcDestroy): nothing of it may be touched then.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, menu, nullptr)) {
        // The menu may already have gone with a window that was created and then failed, hence the
        // IsMenu test. Just local variables are used here, as the object no longer exists.
        if (menu != nullptr && ::IsMenu(menu)) ::DestroyMenu(menu);
        return FALSE;
    }
    m_pPendingContext = nullptr;
    if (menu != nullptr) m_hMenuDefault = menu;
    return TRUE;
}

void CFrameWnd::LoadFrameResources(UINT nIDResource) {
    // Title and accelerators share one resource id. A missing string leaves the title as it was,
    // and a table that is already set is not replaced.
    m_nIDHelp = nIDResource;
    CString full;
    if (tarvex::res::load_string(nullptr, nIDResource, full)) {
        int nl = full.Find('\n');
        m_strTitle = nl < 0 ? full : full.Left(nl);
    }
    if (m_hAccelTable == nullptr) {
        m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
        m_bOwnsAccelTable = m_hAccelTable != nullptr;
    }
}

void CFrameWnd::LoadFrameIcon(UINT nIDResource) {
    // Needs the window, since the icon is handed over by message. The first icon loaded is kept,
    // and the destructor destroys it.
    if (m_hIconLoaded != nullptr || m_hWnd == nullptr) return;
    m_hIconLoaded = LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource));
    if (m_hIconLoaded == nullptr) return;
    SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(m_hIconLoaded));  // ICON_BIG
    SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(m_hIconLoaded));  // ICON_SMALL
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    LoadFrameResources(nIDResource);
    // Create assigns m_strTitle from the text it is given, so it gets a copy and not the member's
    // own buffer.
    CString title = m_strTitle;
    LPCSTR menuName = MAKEINTRESOURCE(nIDResource);
    // The menu is optional here. It is looked up first because Create refuses, and deletes the
    // frame, when a menu it was given cannot be loaded.
    bool hasMenu = AfxFindResourceHandle(menuName, RT_MENU) != nullptr;
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd,
                hasMenu ? menuName : nullptr, 0, pContext))
        return FALSE;
    LoadFrameIcon(nIDResource);
    // Without a context nobody else sends the initial update to the panes made in OnCreate.
    if (pContext == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    // The context is taken once and cleared, so no pointer to the caller's structure stays behind
    // in the frame.
    CCreateContext* context = m_pPendingContext;
    m_pPendingContext = nullptr;
    return OnCreateHelper(lpcs, context);
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    // The client must exist before the first layout, which sizes it. Returning -1 makes Windows
    // give up the creation, and the frame then deletes itself.
    if (Default() == -1) return -1;
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // Having no view class is not an error: the frame is created with an empty client area.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr || m_hWnd == nullptr)
        return nullptr;
    CRuntimeClass* cls = pContext->m_pNewViewClass;
    // Only views are made by class: they delete themselves, also after a failed creation.
    if (!cls->IsDerivedFrom(RUNTIME_CLASS(CView))) return nullptr;
    CObject* object = cls->CreateObject();
    if (object == nullptr) return nullptr;
    auto* view = static_cast<CView*>(object);
    // The current frame is filled in on a copy, so the caller's context is not changed. The view
    // starts with an empty rectangle and gets its size from the next layout.
    CCreateContext context = *pContext;
    context.m_pCurrentFrame = this;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID,
                      &context))
        return nullptr;
    return view;
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving children can send messages that ask for a layout again; the flag turns such a nested
    // call into nothing.
    if (m_bInRecalcLayout || m_hWnd == nullptr) return;
    m_bInRecalcLayout = TRUE;
    // The request flags are cleared before the work, so a request made during it remains for the
    // next idle pass.
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    RECT border = m_rectBorder;
    // The range covers all 16-bit ids, so each bar can answer, and the border is kept free around
    // the pane.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &border);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify) {
    // Sets flags and nothing more, so many requests before the next idle pass end in one layout.
    m_nIdleFlags |= idleLayout | (bNotify ? static_cast<UINT>(idleNotify) : 0u);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    if (m_hWnd == nullptr) return;
    // The notify flag is read as the argument, before RecalcLayout clears it.
    if (m_nIdleFlags & idleLayout) RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    if (m_nIdleFlags & idleTitle) {
        // Cleared before the call, so that a title request made meanwhile is not lost.
        m_nIdleFlags &= ~static_cast<UINT>(idleTitle);
        OnUpdateFrameTitle(TRUE);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM) {
    OnIdleUpdateCmdUI();
    return 0;
}

LRESULT CFrameWnd::OnRecalcParent(WPARAM, LPARAM) {
    DelayRecalcLayout();
    return 0;
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();  // an MDI child's default procedure keeps its maximised state
    // A minimised frame has no useful client area; it is laid out again when it is restored.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnDestroy() {
    // The views go after the frame's WM_DESTROY; none of them is active any more.
    m_pViewActive = nullptr;
    // The bar goes with the window; a default menu that is no longer the bar goes here.
    if (m_hMenuDefault != nullptr && ::IsMenu(m_hMenuDefault) &&
        ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
    // The handle is dropped either way: the menu was destroyed above or goes with the window.
    m_hMenuDefault = nullptr;
    Default();
}

void CFrameWnd::OnSetFocus(CWnd*) {
    // The frame does not keep the focus itself when it has an active view, so typing reaches the
    // view after the frame is activated.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
        m_pViewActive->SetFocus();
    } else {
        Default();
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // With -1 the frame's state decides: hidden becomes normal and minimised is restored. A
    // visible frame leaves the value at -1, so ShowWindow is not called and a maximised window
    // stays so.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) {
            nCmdShow = SW_SHOWNORMAL;
        } else if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD)) {
        BringWindowToTop();
        if (IsWindowVisible()) ::SetActiveWindow(m_hWnd);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    if (m_hWnd == nullptr) return;
    // When no view is active, the one in the first pane is chosen without notification, because
    // its activation is sent further down, after the initial update.
    if (GetActiveView() == nullptr) {
        CWnd* pane =
            FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pane), FALSE);
    }
    // The views are updated before the frame is shown, so they have their contents when they first
    // appear.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible && m_hWnd != nullptr) {
        ActivateFrame();
        if (CView* view = GetActiveView()) view->OnActivateView(TRUE, view, view);
    }
    if (m_hWnd != nullptr) OnUpdateFrameTitle(TRUE);
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (pViewNew == old) return;
    // The new view is stored before either handler runs, so GetActiveView already gives it inside
    // them. Activating the view that is already active does nothing.
    m_pViewActive = pViewNew;
    if (bNotify && old != nullptr) old->OnActivateView(FALSE, pViewNew, old);
    // The old view's handler may have chosen yet another view.
    if (bNotify && pViewNew != nullptr && m_pViewActive == pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    if (m_hWnd != nullptr) OnUpdateFrameTitle(TRUE);
}

CString CFrameWnd::GetTitle() const { return m_strTitle; }

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // Without FWS_ADDTOTITLE the window text is left alone, even though SetTitle has changed the
    // stored title.
    if (m_hWnd == nullptr || !bAddToTitle || !(GetStyle() & FWS_ADDTOTITLE)) return;
    CString now;
    GetWindowText(now);
    // The text is compared first, so the caption is not redrawn when nothing has changed.
    if (now != m_strTitle) SetWindowText(m_strTitle);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const { rMessage = first_line(nID); }

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    // A wParam of 0 selects the text in lParam. The message is sent, not posted, so the pointer
    // has to stay valid only during this call.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    // A child frame's message line is its top-level frame's.
    CFrameWnd* top = GetTopLevelFrame();
    if (top != nullptr && top != this) return top->SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
    // The previous message id is the result, so a sender can restore it. Direct text counts as id
    // 0, and null text clears the line.
    UINT old = m_nIDTracking;
    if (wParam != 0) {
        GetMessageString(static_cast<UINT>(wParam), m_strMessage);
        m_nIDTracking = static_cast<UINT>(wParam);
    } else {
        m_strMessage = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        m_nIDTracking = 0;
    }
    // A status bar, when the frame has one, shows the text.
    if (HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR)); bar != nullptr)
        ::SetWindowText(bar, m_strMessage);
    return static_cast<LRESULT>(old);
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM, LPARAM) {
    return SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// Offers the command to the active view, then the frame, then the application, and stops at the
// first that handles it. A view can thus answer a command before its frame does.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CView* view = GetActiveView();
        view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWinApp* app = AfxGetApp();
        app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam) {
    Default();
    auto menu = reinterpret_cast<HMENU>(wParam);
    if (HIWORD(lParam) != 0 || !::IsMenu(menu)) return 0;  // the system menu is the window system's
    // Each item gets its own update request, so nothing a handler set for one item carries over to
    // the next. With m_bAutoMenuEnable, an item below 0xF000 that nobody handles is greyed.
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == 0xFFFFFFFF) continue;  // separators and sub-menus
        MenuItemCmdUI ui(menu);
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nIndexMax = static_cast<UINT>(count);
        // The route starts here: an MDI frame passes it to its active child first. System
        // commands are left as they are.
        ui.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
        // A handler may have destroyed the frame's window or this menu, and then the loop must not
        // go on.
        if (m_hWnd == nullptr || !::IsMenu(menu)) break;
        count = ::GetMenuItemCount(menu);  // a handler may have added or removed items
    }
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Accelerators are tried before the base class sees the message, so a key in the table becomes
    // a command and is not handled further.
    if (pMsg != nullptr && is_key_message(pMsg->message) && m_hAccelTable != nullptr &&
        TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Idle processing
// ------------------------------------------------------------------------------

namespace tarvex::mfc {

// The thread's top-level windows are gathered first, because the handlers called below may create
// or destroy some.
void idle_update_frames() {
    std::vector<HWND> tops;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    CWnd* main = AfxGetMainWnd();
    for (HWND h : tops) {
        if (!::IsWindow(h)) continue;
        CWnd* w = CWnd::FromHandlePermanent(h);
        // The main window is included even when it is no frame; other top-level windows must be
        // frames.
        if (w == nullptr || (w != main && !w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))) continue;
        // The frame handles its own pending layout and title first, then the message goes down to
        // those descendants that have a permanent C++ object. The window is tested in between, as
        // a handler may have closed it.
        w->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        if (::IsWindow(h)) w->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
}

}  // namespace tarvex::mfc
