// CWnd: a program object bound to a window handle.
//
// The permanent handle map binds each window to at most one CWnd for the life of the binding
// (Create, Attach or SubclassWindow until Detach, UnsubclassWindow or the window's end). A
// window created through CreateEx is bound before its first message, so WM_NCCREATE and
// WM_CREATE already reach the object's message map, whatever the window class. FromHandle
// gives a temporary object for a window that has none; temporary objects belong to the calling
// thread and are deleted by AfxDeleteTempMap (the idle processing of the thread).
//
// Messages reach the object through AfxWndProc -> WindowProc -> OnWndMsg: WM_COMMAND goes to
// OnCommand, WM_NOTIFY to OnNotify, both of which first reflect the notification to the
// control's own object (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT) and then route it through
// OnCmdMsg; every other message goes to the message map, and what nothing handles goes to
// DefWindowProc (the window's original procedure when it was subclassed).
#pragma once

#include "platform/cmd_target.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/resources.h"
#include "platform/window.h"

class CWnd;

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Deletes the calling thread's temporary CWnd objects.
void AfxDeleteTempMap();
// The name of the framework's window class (procedure AfxWndProc, arrow cursor, no background
// brush), registered on first use.
LPCSTR AfxDefaultWndClass();

class CMenu;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    // A window still bound when its object goes is destroyed.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    operator HWND() const { return m_hWnd; }  // NOLINT: implicit as in the original
    HWND GetSafeHwnd() const { return m_hWnd; }

    // ---- Binding ----------------------------------------------------------------------------
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // FALSE when the window is null, not a window, or already bound to an object.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Binds and routes the window's messages through this object; its procedure stays
    // reachable through DefWindowProc. FALSE when already bound to another object.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // ---- Creation ---------------------------------------------------------------------------
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added).
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL DestroyWindow();

    // ---- Message handling -------------------------------------------------------------------
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offered a notification its parent received from it; TRUE when this object handled it
    // (the parent then does not).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hwndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // ---- Wrappers of the window calls --------------------------------------------------------
    // The window's menu bar (platform/cmenu.h).
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetDlgItem(int id) const;
    CWnd* GetTopLevelParent() const;
    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL bSigned = TRUE) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT nFlags = 0);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN rgn = nullptr, UINT flags = 0x0001 | 0x0004 | 0x0100);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL IsWindowSubclassed() const { return m_pfnSuper != nullptr; }
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    CWnd* GetWindow(UINT cmd) const;
    void BringWindowToTop();
    BOOL SetForegroundWindow();
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    // WM_SETFONT / WM_GETFONT (the window decides what it keeps).
    void SetFont(class CFont* font, BOOL bRedraw = TRUE);
    class CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL bBigIcon);
    void SetRedraw(BOOL bRedraw = TRUE);
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL bRedraw = TRUE);
    // Centres a child in its parent's client area, a top-level window over its owner (or the
    // given window), or on the work area when it has neither.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // ---- Frames and layout ------------------------------------------------------------------
    // The nearest ancestor (through parents of child windows) that is a CFrameWnd; null when none.
    class CFrameWnd* GetParentFrame() const;
    // The outermost frame around this window: the window itself when it is a frame in no other.
    class CFrameWnd* GetTopLevelFrame() const;
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    // Lays out the children with ids nIDFirst..nIDLast (control bars answering WM_SIZEPARENT)
    // and gives the rest of the client area (or *lpRectClient) to the child nIDLeftOver.
    // reposQuery moves nothing and returns the rest in *lpRectParam (with bStretch; else the
    // size the bars took); reposExtra keeps the margins of *lpRectParam free around the rest.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    // Sends the message to the children (all descendants with bDeep), only to those with a
    // permanent object with bOnlyPerm.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE) const;

protected:
    // Adjusts the creation parameters; FALSE stops the creation. The default supplies the
    // framework's class when none is named.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called when an existing window is subclassed, before its messages come here.
    virtual void PreSubclassWindow();
    // Called after the window's last message (and after a failed creation); the binding is
    // already gone. Objects that own themselves delete themselves here.
    virtual void PostNcDestroy();
    virtual void OnNcDestroy();

    WNDPROC m_pfnSuper = nullptr;  // the window's procedure before it was subclassed

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct CWndAccess;
};

// Shows the wait cursor for its lifetime and puts the previous cursor back.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the wait cursor again (after something else changed the cursor).
    void Restore();

private:
    HCURSOR m_previous;
};

// ---- Message-map entries whose members take window or device-context objects ------------------
// (ON_WM_ERASEBKGND needs platform/dc.h where the map is written.)

// void OnSetFocus(CWnd* pOldWnd) / void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_SETFOCUS() TARVEX_MSG_VOID(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
#define ON_WM_KILLFOCUS() \
    TARVEX_MSG_VOID(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
// void OnCaptureChanged(CWnd* pWnd)
#define ON_WM_CAPTURECHANGED() \
    TARVEX_MSG_VOID(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam))))
// void OnContextMenu(CWnd* pWnd, CPoint pos), pos in screen coordinates
#define ON_WM_CONTEXTMENU()                                                                           \
    TARVEX_MSG_VOID(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                        TARVEX_POINT_ARG))
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                               \
    TARVEX_MSG_VALUE(WM_SETCURSOR, self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                     LOWORD(call.lParam), HIWORD(call.lParam)))
// int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
#define ON_WM_MOUSEACTIVATE()                                                                                   \
    TARVEX_MSG_VALUE(WM_MOUSEACTIVATE, self->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                             LOWORD(call.lParam), HIWORD(call.lParam)))
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE()                                                                          \
    TARVEX_MSG_VOID(WM_ACTIVATE, self->OnActivate(LOWORD(call.wParam),                            \
                                                  CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), \
                                                  HIWORD(call.wParam) != 0))
// BOOL OnEraseBkgnd(CDC* pDC)
#define ON_WM_ERASEBKGND() \
    TARVEX_MSG_VALUE(WM_ERASEBKGND, self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
