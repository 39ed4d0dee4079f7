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

struct GUID;

class CWnd;
class CDC;
class CMenu;
class CScrollBar;
struct TOOLINFOA;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct COMPAREITEMSTRUCT;
struct DELETEITEMSTRUCT;
using TOOLINFO = TOOLINFOA;

// The nCtlColor codes of OnCtlColor / CtlColor: WM_CTLCOLORMSGBOX + code is the message.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// The command a window's help request (F1, the caption's help button) turns into.
constexpr UINT ID_HELP = 0xE145;

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Deletes the calling thread's temporary CWnd objects.
void AfxDeleteTempMap();
// The name of the framework's window class (procedure AfxWndProc, arrow cursor, no background
// brush), registered on first use.
LPCSTR AfxDefaultWndClass();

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
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added).
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // A hosted control by its class id (platform/control_factory.h): CreateEx with the window
    // class registered for it; FALSE while none is.
    BOOL CreateControl(const GUID& clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();

    // ---- Message handling -------------------------------------------------------------------
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    // The message being handled on this thread, with the pointer position and time of the last
    // message taken from the queue; null outside a message.
    static const MSG* GetCurrentMessage();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offered a notification its parent received from it; TRUE when this object handled it
    // (the parent then does not).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hwndChild, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult);
    // Offers the message to the thread's tool tip when this window enabled tool tips; FALSE.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // ---- Tool tips --------------------------------------------------------------------------
    // Tool tips for this window and its children: one tool-tip control per thread, fed with the
    // mouse messages PreTranslateMessage sees; OnToolHitTest names the tool under the mouse and
    // TTN_NEEDTEXT asks this window for its text (OnToolTipText by default). TRUE when the state
    // changed.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    // The tool at a client point: its id (-1 for none) with `pTI` filled for the tool-tip
    // control. The default: a visible child window with a non-zero id under the point, as a
    // TTF_IDISHWND tool of this window whose text comes by callback. A text given here other
    // than LPSTR_TEXTCALLBACK must be allocated with malloc; the framework frees it.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    // Feeds a mouse message to the thread's tool tip (adds the tool under the mouse, removes the
    // one it left) and hides the tip on keys.
    void FilterToolTipMessage(MSG* pMsg);
    // Hides the thread's tool tip.
    static void CancelToolTips(BOOL bKeys = FALSE);

    // ---- Wrappers of the window calls --------------------------------------------------------
    // The window's menu bar (platform/menu_object.h).
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetParent() const;
    // The owner set with SetOwner, else the window system's owner (GW_OWNER); null for a child
    // window without one.
    CWnd* GetOwner() const;
    // Names the window that receives what this window passes on (control bars send it their
    // children's commands); null goes back to the window system's owner.
    void SetOwner(CWnd* pOwnerWnd);
    HWND m_hWndOwner = nullptr;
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
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN rgn = nullptr,
                      UINT flags = 0x0001 | 0x0004 | 0x0100);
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
    // LockWindowUpdate of the window system for this window (Unlock: for none).
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    int GetScrollLimit(int nBar) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    // Centres a child in its parent's client area, a top-level window over its owner (or the
    // given window), or on the work area when it has neither.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // ---- Frames and layout ------------------------------------------------------------------
    // The nearest ancestor (through parents of child windows) that is a CFrameWnd; null when none.
    class CFrameWnd* GetParentFrame() const;
    // The outermost frame around this window: the window itself when it is a frame in no other.
    class CFrameWnd* GetTopLevelFrame() const;
    enum RepositionFlags {
        reposDefault = 0,
        reposQuery = 1,
        reposExtra = 2,
        reposNoPosLeftOver = 0x8000
    };
    // Lays out the children with ids nIDFirst..nIDLast (control bars answering WM_SIZEPARENT)
    // and gives the rest of the client area (or *lpRectClient) to the child nIDLeftOver.
    // reposQuery moves nothing and returns the rest in *lpRectParam (with bStretch; else the
    // size the bars took); reposExtra keeps the margins of *lpRectParam free around the rest.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr,
                        BOOL bStretch = TRUE);
    // Sends the message to the children (all descendants with bDeep), only to those with a
    // permanent object with bOnlyPerm.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE) const;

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

    // ---- Default handlers -------------------------------------------------------------------
    // What a map entry's member calls for the default processing (the window's own procedure
    // with the message being handled); their signatures are those of the ON_WM_* entries.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnPaint();
    void OnNcPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnTimer(UINT_PTR nIDEvent);
    void OnEnable(BOOL bEnable);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnSysColorChange();
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    BOOL OnNcActivate(BOOL bActive);
    LRESULT OnNcHitTest(CPoint point);
    UINT OnGetDlgCode();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnNcRButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcMButtonDown(UINT nHitTest, CPoint point);
    void OnNcMButtonUp(UINT nHitTest, CPoint point);
    void OnNcMButtonDblClk(UINT nHitTest, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // A control's colours: the brush the control paints its background with (null: the default).
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, COMPAREITEMSTRUCT* lpCompareItemStruct);
    void OnDeleteItem(int nIDCtl, DELETEITEMSTRUCT* lpDeleteItemStruct);
    void OnCancelMode();
    void OnChildActivate();
    void OnEnterSizeMove();
    void OnExitSizeMove();
    void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnMoving(UINT fwSide, LPRECT pRect);
    void OnDropFiles(HDROP hDropInfo);
    void OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct);
    void OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnInitMenu(CMenu* pMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // F1 or a caption help button: the default sends ID_HELP to the top-level window; TRUE.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    // TTN_NEEDTEXTA/W for any tool of this window, after the window's own handlers: for a
    // TTF_IDISHWND tool the string resource of the child's control id, the part after a '\n'
    // when there is one. Without a string the request goes on to the owner (the parent of a
    // child window). A text an earlier handler gave (and passed on with FALSE) is kept.
    BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    WNDPROC m_pfnSuper = nullptr;  // the window's procedure before it was subclassed

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct CWndAccess;
    bool m_bToolTips = false;  // EnableToolTips(TRUE)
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
#define ON_WM_SETFOCUS()         \
    TARVEX_MSG_VOID(WM_SETFOCUS, \
                    self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
#define ON_WM_KILLFOCUS()         \
    TARVEX_MSG_VOID(WM_KILLFOCUS, \
                    self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
// void OnCaptureChanged(CWnd* pWnd)
#define ON_WM_CAPTURECHANGED()         \
    TARVEX_MSG_VOID(WM_CAPTURECHANGED, \
                    self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam))))
// void OnContextMenu(CWnd* pWnd, CPoint pos), pos in screen coordinates
#define ON_WM_CONTEXTMENU()                                                                    \
    TARVEX_MSG_VOID(WM_CONTEXTMENU,                                                            \
                    self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                        TARVEX_POINT_ARG))
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                     \
    TARVEX_MSG_VALUE(WM_SETCURSOR,                                                            \
                     self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                       LOWORD(call.lParam), HIWORD(call.lParam)))
// int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
#define ON_WM_MOUSEACTIVATE()                                                                     \
    TARVEX_MSG_VALUE(WM_MOUSEACTIVATE,                                                            \
                     self->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                           LOWORD(call.lParam), HIWORD(call.lParam)))
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE()                                                                    \
    TARVEX_MSG_VOID(WM_ACTIVATE,                                                            \
                    self->OnActivate(LOWORD(call.wParam),                                   \
                                     CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), \
                                     HIWORD(call.wParam) != 0))
// BOOL OnEraseBkgnd(CDC* pDC)
#define ON_WM_ERASEBKGND()          \
    TARVEX_MSG_VALUE(WM_ERASEBKGND, \
                     self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))

// ---- Scroll, colour and owner-draw messages -----------------------------------------------------
// A parent offers these to the control they come from first (the control's object, when it has
// one, sees them as reflected messages: ON_WM_CTLCOLOR_REFLECT ...); only when the control does
// not take them do they reach the parent's own map and then the default processing.

namespace tarvex::mfc {
// The scroll-bar argument of OnHScroll/OnVScroll: the control's own object when it has one
// (whatever its class; compare it with the control objects), else a temporary CScrollBar of the
// calling thread; null for a window's own scroll bars.
CScrollBar* scroll_bar_argument(HWND control);
}  // namespace tarvex::mfc

// void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) (nPos: the 16-bit position,
// sign-extended)
#define TARVEX_SCROLL_ARGS                                          \
    static_cast<UINT>(LOWORD(call.wParam)),                         \
        static_cast<UINT>(static_cast<short>(HIWORD(call.wParam))), \
        tarvex::mfc::scroll_bar_argument(reinterpret_cast<HWND>(call.lParam))
#define ON_WM_HSCROLL()                                                                  \
    TARVEX_MSG_VOID(WM_HSCROLL, (TARVEX_CHECK(OnHScroll, void(UINT, UINT, CScrollBar*)), \
                                 self->OnHScroll(TARVEX_SCROLL_ARGS)))
#define ON_WM_VSCROLL()                                                                  \
    TARVEX_MSG_VOID(WM_VSCROLL, (TARVEX_CHECK(OnVScroll, void(UINT, UINT, CScrollBar*)), \
                                 self->OnVScroll(TARVEX_SCROLL_ARGS)))
// In the scroll bar's (or trackbar's) own map: void HScroll(UINT nSBCode, UINT nPos)
#define TARVEX_REFLECTED_SCROLL_ARGS        \
    static_cast<UINT>(LOWORD(call.wParam)), \
        static_cast<UINT>(static_cast<short>(HIWORD(call.wParam)))
#define ON_WM_HSCROLL_REFLECT()                                                             \
    TARVEX_MSG_VOID(WM_REFLECT_BASE + WM_HSCROLL, (TARVEX_CHECK(HScroll, void(UINT, UINT)), \
                                                   self->HScroll(TARVEX_REFLECTED_SCROLL_ARGS)))
#define ON_WM_VSCROLL_REFLECT()                                                             \
    TARVEX_MSG_VOID(WM_REFLECT_BASE + WM_VSCROLL, (TARVEX_CHECK(VScroll, void(UINT, UINT)), \
                                                   self->VScroll(TARVEX_REFLECTED_SCROLL_ARGS)))

// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) for every WM_CTLCOLOR* message.
#define TARVEX_CTLCOLOR_ENTRY(message)                                                            \
    TARVEX_MSG_VALUE(message,                                                                     \
                     reinterpret_cast<LRESULT>(                                                   \
                         (TARVEX_CHECK(OnCtlColor, HBRUSH(CDC*, CWnd*, UINT)),                    \
                          self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),   \
                                           CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), \
                                           (message)-WM_CTLCOLORMSGBOX))))
// clang-format off
#define ON_WM_CTLCOLOR()                                                                 \
    TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX) TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT)      \
    TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX) TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN)      \
    TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG) TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR)    \
    TARVEX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)
// clang-format on
// In the control's own map: HBRUSH CtlColor(CDC* pDC, UINT nCtlColor); a null brush passes the
// request on to the parent.
#define TARVEX_CTLCOLOR_REFLECT_ENTRY(message)                                              \
    TARVEX_MAP_ENTRY(WM_REFLECT_BASE + (message), 0, 0, 0, {                                \
        HBRUSH brush = (TARVEX_CHECK(CtlColor, HBRUSH(CDC*, UINT)),                         \
                        self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), \
                                       (message)-WM_CTLCOLORMSGBOX));                       \
        if (brush == nullptr) return FALSE;                                                 \
        *call.result = reinterpret_cast<LRESULT>(brush);                                    \
        return TRUE;                                                                        \
    })
#define ON_WM_CTLCOLOR_REFLECT()                        \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORMSGBOX)    \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLOREDIT)      \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORLISTBOX)   \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORBTN)       \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORDLG)       \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSCROLLBAR) \
    TARVEX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSTATIC)

// Owner-draw requests (the records come from platform/owner_draw.h and platform/list_controls.h):
// void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT), void OnMeasureItem(int, LPMEASUREITEMSTRUCT),
// int OnCompareItem(int, LPCOMPAREITEMSTRUCT), void OnDeleteItem(int, LPDELETEITEMSTRUCT).
#define TARVEX_OWNER_DRAW_ENTRY(message, expr) \
    TARVEX_MAP_ENTRY(message, 0, 0, 0, {       \
        expr;                                  \
        *call.result = TRUE;                   \
        return TRUE;                           \
    })
#define ON_WM_DRAWITEM()                                                            \
    TARVEX_OWNER_DRAW_ENTRY(WM_DRAWITEM,                                            \
                            (TARVEX_CHECK(OnDrawItem, void(int, LPDRAWITEMSTRUCT)), \
                             self->OnDrawItem(static_cast<int>(call.wParam),        \
                                              reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam))))
#define ON_WM_MEASUREITEM()                                                           \
    TARVEX_OWNER_DRAW_ENTRY(                                                          \
        WM_MEASUREITEM, (TARVEX_CHECK(OnMeasureItem, void(int, LPMEASUREITEMSTRUCT)), \
                         self->OnMeasureItem(static_cast<int>(call.wParam),           \
                                             reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam))))
#define ON_WM_COMPAREITEM()                                                       \
    TARVEX_MSG_VALUE(WM_COMPAREITEM,                                              \
                     (TARVEX_CHECK(OnCompareItem, int(int, LPCOMPAREITEMSTRUCT)), \
                      self->OnCompareItem(static_cast<int>(call.wParam),          \
                                          reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam))))
#define ON_WM_DELETEITEM()                                                         \
    TARVEX_OWNER_DRAW_ENTRY(                                                       \
        WM_DELETEITEM, (TARVEX_CHECK(OnDeleteItem, void(int, LPDELETEITEMSTRUCT)), \
                        self->OnDeleteItem(static_cast<int>(call.wParam),          \
                                           reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam))))
// In the control's own map: void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT),
// int CompareItem(LPCOMPAREITEMSTRUCT), void DeleteItem(LPDELETEITEMSTRUCT).
#define ON_WM_DRAWITEM_REFLECT()                                             \
    TARVEX_OWNER_DRAW_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM,                   \
                            (TARVEX_CHECK(DrawItem, void(LPDRAWITEMSTRUCT)), \
                             self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam))))
#define ON_WM_MEASUREITEM_REFLECT()                            \
    TARVEX_OWNER_DRAW_ENTRY(                                   \
        WM_REFLECT_BASE + WM_MEASUREITEM,                      \
        (TARVEX_CHECK(MeasureItem, void(LPMEASUREITEMSTRUCT)), \
         self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam))))
#define ON_WM_COMPAREITEM_REFLECT()                                        \
    TARVEX_MSG_VALUE(WM_REFLECT_BASE + WM_COMPAREITEM,                     \
                     (TARVEX_CHECK(CompareItem, int(LPCOMPAREITEMSTRUCT)), \
                      self->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam))))
#define ON_WM_DELETEITEM_REFLECT()                                               \
    TARVEX_OWNER_DRAW_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM,                     \
                            (TARVEX_CHECK(DeleteItem, void(LPDELETEITEMSTRUCT)), \
                             self->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam))))

// void OnParentNotify(UINT message, LPARAM lParam)
#define ON_WM_PARENTNOTIFY()                                           \
    TARVEX_MSG_VOID(WM_PARENTNOTIFY,                                   \
                    (TARVEX_CHECK(OnParentNotify, void(UINT, LPARAM)), \
                     self->OnParentNotify(static_cast<UINT>(call.wParam), call.lParam)))
// void OnInitMenu(CMenu* pMenu) / void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL
// bSysMenu) (the map's file includes the menu classes)
#define ON_WM_INITMENU()                                     \
    TARVEX_MSG_VOID(WM_INITMENU,                             \
                    (TARVEX_CHECK(OnInitMenu, void(CMenu*)), \
                     self->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)))))
#define ON_WM_INITMENUPOPUP()                                                           \
    TARVEX_MSG_VOID(                                                                    \
        WM_INITMENUPOPUP,                                                               \
        (TARVEX_CHECK(OnInitMenuPopup, void(CMenu*, UINT, BOOL)),                       \
         self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), \
                               static_cast<UINT>(LOWORD(call.lParam)),                  \
                               static_cast<BOOL>(HIWORD(call.lParam)))))
