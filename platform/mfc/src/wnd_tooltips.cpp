// Tool tips of CWnd: one tooltip control per thread, fed by FilterToolTipMessage with the mouse
// messages of the windows that enabled tool tips. The tool under the mouse (OnToolHitTest) is
// the only tool the control holds; it is replaced when the mouse reaches another tool.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "platform/gdi.h"
#include "platform/header_controls.h"
#include "platform/tool_tip_ctrl.h"
#include "platform/wnd.h"

namespace {

// The thread's tooltip object: it deletes itself with its window (which goes with the window
// that owns it).
class ThreadToolTip;

struct ToolTipState {
    ThreadToolTip* tip = nullptr;
    bool has_tool = false;
    HWND owner = nullptr;  // the window whose hit test gave the tool
    INT_PTR hit = -1;
    TOOLINFO tool{};  // hwnd, uId and flags of the tool in the control
    // The last message filtered: the same message is offered by every window of the chain.
    MSG last{};
    bool has_last = false;
};

thread_local ToolTipState t_tips;

class ThreadToolTip : public CToolTipCtrl {
protected:
    void PostNcDestroy() override {
        if (t_tips.tip == this) {
            t_tips.tip = nullptr;
            t_tips.has_tool = false;
            t_tips.owner = nullptr;
        }
        delete this;
    }
};

CToolTipCtrl* ensure_tip(CWnd* owner) {
    if (t_tips.tip != nullptr && ::IsWindow(t_tips.tip->m_hWnd)) return t_tips.tip;
    auto* tip = new ThreadToolTip;
    t_tips.tip = tip;
    t_tips.has_tool = false;
    if (!tip->Create(owner, TTS_ALWAYSTIP)) {
        // PostNcDestroy ran for the failed creation and deleted the object.
        t_tips.tip = nullptr;
        return nullptr;
    }
    return tip;
}

void remove_tool() {
    if (!t_tips.has_tool) return;
    t_tips.has_tool = false;
    t_tips.owner = nullptr;
    t_tips.hit = -1;
    if (t_tips.tip != nullptr && t_tips.tip->m_hWnd != nullptr)
        t_tips.tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&t_tips.tool));
}

bool is_mouse_message(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_MOUSELEAVE ||
           (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

bool same_message(const MSG& a, const MSG& b) {
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
           a.lParam == b.lParam && a.time == b.time && a.pt.x == b.pt.x && a.pt.y == b.pt.y;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
    bool on = bEnable != FALSE;
    if (on == m_bToolTips) return FALSE;
    m_bToolTips = on;
    if (on) {
        if (m_hWnd != nullptr) ensure_tip(this);
    } else if (t_tips.has_tool && t_tips.owner == m_hWnd) {
        CancelToolTips();
        remove_tool();
    }
    return TRUE;
}

void CWnd::CancelToolTips(BOOL) {
    if (t_tips.tip != nullptr && t_tips.tip->m_hWnd != nullptr) t_tips.tip->Pop();
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    if (m_hWnd == nullptr) return -1;
    HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == m_hWnd) return -1;
    int id = ::GetDlgCtrlID(child);
    if (id == 0) return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(child);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return id;
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
    if (pMsg == nullptr || m_hWnd == nullptr) return;
    UINT message = pMsg->message;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        CancelToolTips(TRUE);
        return;
    }
    if (!is_mouse_message(message)) return;
    if (t_tips.has_last && same_message(t_tips.last, *pMsg)) return;
    t_tips.last = *pMsg;
    t_tips.has_last = true;

    HWND target = pMsg->hwnd;
    if (target != m_hWnd && !::IsChild(m_hWnd, target)) return;
    if (message == WM_MOUSELEAVE) {
        // The mouse left this window: its tool goes.
        if (target == m_hWnd && t_tips.owner == m_hWnd) {
            CancelToolTips();
            remove_tool();
        }
        return;
    }
    CToolTipCtrl* tip = ensure_tip(this);
    if (tip == nullptr) return;

    CPoint point(pMsg->pt);
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    INT_PTR hit = OnToolHitTest(point, &ti);
    LPSTR given = ti.lpszText;
    bool owned_text = given != nullptr && given != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(given);
    if (hit == -1) {
        if (t_tips.has_tool && (t_tips.owner == m_hWnd || ::IsChild(m_hWnd, t_tips.owner))) {
            CancelToolTips();
            remove_tool();
        }
        if (owned_text) std::free(given);
        return;
    }
    ti.uFlags &= ~TTF_SUBCLASS;  // the messages come from here
    if (ti.hwnd == nullptr) ti.hwnd = m_hWnd;
    bool same = t_tips.has_tool && t_tips.owner == m_hWnd && t_tips.hit == hit &&
                t_tips.tool.hwnd == ti.hwnd && t_tips.tool.uId == ti.uId;
    if (!same) {
        remove_tool();
        if (tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) {
            t_tips.tool = ti;
            t_tips.tool.lpszText = nullptr;
            t_tips.has_tool = true;
            t_tips.owner = m_hWnd;
            t_tips.hit = hit;
        }
    } else if (!(ti.uFlags & TTF_IDISHWND) && !::EqualRect(&ti.rect, &t_tips.tool.rect)) {
        t_tips.tool.rect = ti.rect;
        tip->SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&t_tips.tool));
    }
    if (owned_text) std::free(given);
    if (!t_tips.has_tool) return;

    // The control finds the tool by the window the message is for, at that window's point.
    MSG relay = *pMsg;
    HWND tool_window = (ti.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti.uId) : ti.hwnd;
    POINT at = pMsg->pt;
    ::ScreenToClient(tool_window, &at);
    relay.hwnd = tool_window;
    if (relay.message == WM_NCMOUSEMOVE) relay.message = WM_MOUSEMOVE;
    relay.lParam = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
    tip->RelayEvent(&relay);
}

namespace {
// The tip requests this thread's windows are handing to their owners, innermost last.
struct ToolTipForward {
    HWND window;
    const NMHDR* request;
};
thread_local std::vector<ToolTipForward> t_forwarding;
}  // namespace

BOOL CWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    if (pNMHDR == nullptr) return FALSE;
    bool wide = pNMHDR->code == TTN_NEEDTEXTW;
    UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags
                      : reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags;
    // A handler before this one gave a text and let the request go on: it stands.
    bool answered;
    if (wide) {
        const auto* info = reinterpret_cast<const NMTTDISPINFOW*>(pNMHDR);
        answered =
            info->szText[0] != 0 || (info->lpszText != nullptr && info->lpszText != info->szText &&
                                     reinterpret_cast<LONG_PTR>(info->lpszText) != -1);
    } else {
        const auto* info = reinterpret_cast<const NMTTDISPINFOA*>(pNMHDR);
        answered = info->szText[0] != '\0' ||
                   (info->lpszText != nullptr && info->lpszText != info->szText &&
                    info->lpszText != LPSTR_TEXTCALLBACK);
    }
    if (answered) return FALSE;
    // Only a window tool names a control whose id is a string id; other tools' ids are the
    // window's own business.
    UINT_PTR id = 0;
    if (flags & TTF_IDISHWND)
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
    CString text;
    if (id != 0 && id <= 0xFFFFu && text.LoadString(static_cast<UINT>(id))) {
        // "prompt\ntip": the tip is the part after the line feed.
        int newline = text.Find('\n');
        if (newline >= 0) text = text.Mid(newline + 1);
        if (wide) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
            int n = MultiByteToWideChar(CP_ACP, 0, text.GetString(), text.GetLength(), info->szText,
                                        79);
            info->szText[n > 0 ? n : 0] = 0;
            info->lpszText = info->szText;
        } else {
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
            std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), 79);
            std::memcpy(info->szText, text.GetString(), n);
            info->szText[n] = '\0';
            info->lpszText = info->szText;
        }
        if (pResult) *pResult = 0;
        return TRUE;
    }
    // No text of ours: the owner (a child's parent) may know it. An owner that routes the request
    // back down (a frame hands notifications to its active view first) reaches windows that are
    // already asking their owners for this request: those do not ask again, so the request goes
    // up the chain once instead of round it for ever.
    for (const ToolTipForward& asking : t_forwarding)
        if (asking.window == m_hWnd && asking.request == pNMHDR) return FALSE;
    HWND up = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CWnd* owner = FromHandlePermanent(up);
    if (owner == nullptr || owner == this) return FALSE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    t_forwarding.push_back(ToolTipForward{m_hWnd, pNMHDR});
    const BOOL handled = owner->OnCmdMsg(
        static_cast<UINT>(pNMHDR->idFrom),
        static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), WM_NOTIFY)), &notify, nullptr);
    t_forwarding.pop_back();
    return handled;
}

namespace tarvex::mfc {

void forget_tool_tips_of(HWND hwnd) {
    if (t_tips.has_tool && t_tips.owner == hwnd) remove_tool();
}

}  // namespace tarvex::mfc
