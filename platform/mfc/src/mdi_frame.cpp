// CMDIFrameWnd and CMDIChildWnd over the window system's MDIClient class.
#include <cstring>

#include "mfc_internal.h"
#include "platform/accelerators.h"
#include "platform/frame_wnd.h"
#include "platform/menu_object.h"
#include "platform/view.h"
#include "platform/win_app.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

// ---- CMDIFrameWnd
// ---------------------------------------------------------------------------------

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, HMENU hWindowMenu) {
    if (m_hWnd == nullptr || m_hWndMDIClient != nullptr) return FALSE;
    if (!tarvex::user::EnsureMDIClientRegistered()) return FALSE;
    CLIENTCREATESTRUCT ccs{hWindowMenu, AFX_IDM_FIRST_MDICHILD};
    // The client keeps the child frames' own styles; it is the frame's pane.
    HWND client = ::CreateWindowEx(
        0, "MDIClient", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES, 0, 0, 0, 0,
        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
        AfxGetInstanceHandle(), &ccs);
    if (client == nullptr) return FALSE;
    m_hWndMDIClient = client;
    // Bound to an object of its own, the client is never mistaken for a window being created
    // by a framework object (the child frames are created through it).
    m_wndClient.SubclassWindow(client);
    return TRUE;
}

void CMDIFrameWnd::OnNcDestroy() {
    m_hWndMDIClient = nullptr;
    CFrameWnd::OnNcDestroy();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    BOOL maximized = FALSE;
    HWND active = nullptr;
    if (m_hWndMDIClient != nullptr)
        active = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                      reinterpret_cast<LPARAM>(&maximized)));
    if (pbMaximized != nullptr) *pbMaximized = maximized;
    CWnd* w = FromHandlePermanent(active);
    if (w == nullptr || !w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return nullptr;
    return static_cast<CMDIChildWnd*>(w);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    if (m_hWndMDIClient != nullptr && pWndActivate != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE,
                      reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    if (m_hWndMDIClient != nullptr && pWnd != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    if (m_hWndMDIClient != nullptr && pWnd != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDINext() {
    if (m_hWndMDIClient != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIPrev() {
    if (m_hWndMDIClient != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDICascade() { MDICascade(0); }

void CMDIFrameWnd::MDICascade(int nType) {
    if (m_hWndMDIClient != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDITile() { MDITile(MDITILE_VERTICAL); }

void CMDIFrameWnd::MDITile(int nType) {
    if (m_hWndMDIClient != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange() {
    if (m_hWndMDIClient != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active child frame (and through it its view) comes first.
    if (CMDIChildWnd* child = MDIGetActive();
        child != nullptr && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Window-menu entries activate children: the default frame procedure does that.
    if (lParam == 0 && LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD) {
        ::DefFrameProc(m_hWnd, m_hWndMDIClient, WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // The active child's table first (children translate in the MDI frame's context), then
        // the frame's own.
        CMDIChildWnd* child = MDIGetActive();
        HACCEL childTable = child != nullptr ? child->m_hAccelTable : nullptr;
        if (childTable != nullptr && TranslateAccelerator(m_hWnd, childTable, pMsg)) return TRUE;
        if (m_hAccelTable != nullptr && m_hAccelTable != childTable &&
            TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame lays its client out itself (RecalcLayout): the default frame procedure would
    // stretch it over the bars.
    if (message == WM_SIZE) return CWnd::DefWindowProc(message, wParam, lParam);
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// ---- CMDIChildWnd
// ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

CMDIChildWnd::~CMDIChildWnd() {
    if (m_hMenuShared != nullptr && ::IsMenu(m_hMenuShared)) ::DestroyMenu(m_hMenuShared);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
    cs.style &= ~static_cast<LONG>(WS_POPUP);
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (m_hWnd != nullptr) return FALSE;
    if (pParentWnd == nullptr) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = static_cast<CMDIFrameWnd*>(main);
    }
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr) {
        // Refused like any other failed creation: the frame goes.
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName;
    const bool byDefault = rect.left == rectDefault.left && rect.top == rectDefault.top &&
                           rect.right == rectDefault.right && rect.bottom == rectDefault.bottom;
    CREATESTRUCT cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = byDefault ? CW_USEDEFAULT : rect.left;
    cs.y = byDefault ? CW_USEDEFAULT : rect.top;
    cs.cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    MDICREATESTRUCT mcs{cs.lpszClass,
                        cs.lpszName,
                        cs.hInstance,
                        cs.x,
                        cs.y,
                        cs.cx,
                        cs.cy,
                        static_cast<DWORD>(cs.style),
                        0};
    m_pPendingContext = pContext;
    HWND hwnd;
    bool claimed;
    {
        tarvex::mfc::CreationBinding binding(this);
        hwnd = reinterpret_cast<HWND>(::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0,
                                                    reinterpret_cast<LPARAM>(&mcs)));
        claimed = binding.claimed();
    }
    if (hwnd == nullptr) {
        // A window that got its first messages went with its WM_NCDESTROY, which already ran
        // PostNcDestroy (and deleted this frame).
        if (!claimed) PostNcDestroy();
        return FALSE;
    }
    if (m_hWnd == nullptr) tarvex::mfc::CreationBinding::bind_now(this, hwnd);
    m_pPendingContext = nullptr;
    return m_hWnd == hwnd;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    LoadFrameResources(nIDResource);
    CMDIFrameWnd* parent = nullptr;
    if (pParentWnd != nullptr) {
        if (!pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
            PostNcDestroy();
            return FALSE;
        }
        parent = static_cast<CMDIFrameWnd*>(pParentWnd);
    }
    if (m_hMenuShared == nullptr) m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource));
    CString title = m_strTitle;
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, parent, pContext)) return FALSE;
    LoadFrameIcon(nIDResource);
    if (pContext == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    if (m_hWnd == nullptr) return nullptr;
    HWND client = ::GetParent(m_hWnd);
    CWnd* frame = client != nullptr ? FromHandlePermanent(::GetParent(client)) : nullptr;
    if (frame == nullptr || !frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return nullptr;
    return static_cast<CMDIFrameWnd*>(frame);
}

void CMDIChildWnd::MDIDestroy() {
    if (m_hWnd != nullptr)
        ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate() {
    if (m_hWnd != nullptr)
        ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    if (m_hWnd != nullptr)
        ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    if (m_hWnd != nullptr)
        ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    if (GetMDIFrame() == nullptr) return CFrameWnd::DestroyWindow();
    // Through the client, so that it activates the next child. This object is gone afterwards.
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1 && !IsWindowVisible()) nCmdShow = SW_SHOW;
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    MDIActivate();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // Accelerators are translated by the MDI frame (with this child's table when it has one).
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr) return CFrameWnd::DefWindowProc(message, wParam, lParam);
    return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam) {
    Default();
    HWND activated = reinterpret_cast<HWND>(lParam);
    (void)wParam;
    if (CView* view = GetActiveView(); view != nullptr)
        view->OnActivateView(activated == m_hWnd, view, view);
    return 0;
}
