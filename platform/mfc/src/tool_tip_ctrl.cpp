/*
 * Wraps a tooltip window and keeps the tools registered in it addressable by window and id.
 * Methods that name a tool first build its TOOLINFO through FillInToolInfo, add the text or
 * rectangle they need, and send it as a message. Since the control finds a tool by the pair in
 * that record, a tool must be updated, queried or deleted with the same pWnd and nIDTool it was
 * added with. The tooltip window must exist before tools are added.
 */
#include "platform/tool_tip_ctrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

// An id of 0 stands for the whole window: the window handle itself becomes the id and TTF_IDISHWND
// says so. Another id names an area inside pWnd. The record is reset first, so callers may pass an
// uninitialised one.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) {
    ti = TOOLINFO{};
    ti.cbSize = sizeof(TOOLINFO);
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hwnd);
        // A window without a parent serves as its own container.
        if (ti.hwnd == nullptr) ti.hwnd = hwnd;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        ti.hwnd = hwnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || m_hWnd == nullptr) return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // With TTF_SUBCLASS the control watches the window's mouse messages itself, so these tools do
    // not depend on RelayEvent.
    ti.uFlags |= TTF_SUBCLASS;
    // Without a rectangle, an id tool covers the client area as it is now and does not follow
    // later resizing; SetToolRect changes it. A window tool keeps the zero rectangle, since its
    // area is the window.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    CString text;
    if (!text.LoadString(nIDText)) return FALSE;
    // text is released on return, so its characters are valid only for the duration of the
    // message.
    return AddTool(pWnd, text.GetString(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    if (pWnd == nullptr) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    if (pWnd == nullptr) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    CString text;
    if (text.LoadString(nIDText)) UpdateTipText(text.GetString(), pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    if (pWnd == nullptr || lpRect == nullptr) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& info, CWnd* pWnd, UINT_PTR nIDTool) const {
    if (pWnd == nullptr) return FALSE;
    FillInToolInfo(info, pWnd, nIDTool);
    info.lpszText = nullptr;  // the text is not copied here: GetText reads it
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    str.Empty();
    if (pWnd == nullptr) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Room for 255 characters and the terminator; zero-filled, so an unanswered request yields an
    // empty string.
    char buffer[256] = {};
    ti.lpszText = buffer;
    SendMessage(TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
    str = buffer;
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    if (lpMsg != nullptr && m_hWnd != nullptr)
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Activate(BOOL bActivate) {
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const {
    return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH));
}

void CToolTipCtrl::SetDelayTime(UINT nDelay) {
    // Just the low 16 bits are sent: 500 travels as 0x000001F4. TTDT_AUTOMATIC makes the control
    // derive its other delays from this one value.
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC,
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(nDelay), 0)));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    SendMessage(TTM_SETDELAYTIME, dwDuration,
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(iTime), 0)));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr); }
COLORREF CToolTipCtrl::GetTipBkColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR));
}
COLORREF CToolTipCtrl::GetTipTextColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR));
}

void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
