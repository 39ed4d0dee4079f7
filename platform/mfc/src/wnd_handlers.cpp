// CWnd's default message handlers: each hands the message being handled to the window's own
// procedure, so a map entry's member can do its part and then the default processing.
#include "platform/dc.h"
#include "platform/menu_object.h"
#include "platform/wnd.h"

// Gives each message member a base version that an override can call to get the default
// processing. Nearly all of them ignore their arguments and call Default(), which works on the
// message now being handled, so passing different values to the base member changes nothing.
// Members whose message has a meaningful result cast the LRESULT to their own return type; the
// others drop it. Owner-drawn items are first offered to a menu dispatcher, and the help request
// is turned into a command instead of reaching Default().
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }
// DefWindowProc destroys the window on WM_CLOSE, so an override that skips this call keeps such a
// window open.
void CWnd::OnClose() { Default(); }
// DefWindowProc validates the update region here. An override that neither calls this nor paints
// through BeginPaint/EndPaint leaves the region invalid, and WM_PAINT keeps coming.
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
// DefWindowProc sends WM_SIZE and WM_MOVE while processing this message, so an override that skips
// the call can leave OnSize and OnMove without their messages.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
// The message result carries the brush handle itself, hence the reinterpret_cast from an integer
// to a handle.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
// Owner-drawn menu items go to the CMenu object bound to their menu.
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* item) {
    if (!AfxDispatchMenuDrawItem(item)) Default();
}
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT* item) {
    // As with drawing, Default() runs only when the menu dispatch returns false, so sizes filled
    // in by a menu object are not processed a second time.
    if (!AfxDispatchMenuMeasureItem(item)) Default();
}
int CWnd::OnCompareItem(int, COMPAREITEMSTRUCT*) { return static_cast<int>(Default()); }
void CWnd::OnDeleteItem(int, DELETEITEMSTRUCT*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnStyleChanging(int, STYLESTRUCT*) { Default(); }
void CWnd::OnStyleChanged(int, STYLESTRUCT*) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }

// Default() is not called, so DefWindowProc does not also pass WM_HELP up to the parent.
BOOL CWnd::OnHelpInfo(HELPINFO*) {
    // GA_ROOT follows parents, not owners: a control in an owned popup yields the popup, not the
    // popup's owner.
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    if (top == nullptr) top = m_hWnd;
    // With a high word of 0 in wParam and a null lParam, the command looks like a menu choice.
    // SendMessage returns only after the command has been processed.
    if (top != nullptr) ::SendMessage(top, WM_COMMAND, ID_HELP, 0);
    // The request counts as handled even if there was no window to send to, or nothing acted on
    // ID_HELP.
    return TRUE;
}
