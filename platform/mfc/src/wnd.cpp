/*
 * Connects window handles to CWnd objects and routes their messages. A process-wide map holds one
 * permanent object per handle; FromHandle makes thread-local temporary ones for the rest. CreateEx
 * sets a pending object and a hook, which binds that object on the window's first message;
 * SubclassWindow binds an existing window. AfxWndProc then looks up the object and calls
 * WindowProc, which tries OnWndMsg and falls back to DefWindowProc. Notifications go first to the
 * control's own object, then to the parent's map. WM_NCDESTROY ends the binding and may delete the
 * object.
 */
#include "platform/wnd.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "mfc_internal.h"
#include "platform/common_controls.h"
#include "platform/dc.h"
#include "platform/header_controls.h"
#include "platform/menu_object.h"
#include "platform/owner_draw.h"
#include "platform/resources.h"
#include "platform/threads.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFFu, OnToolTipText)
END_MESSAGE_MAP()

namespace {

// The permanent map: one per process.
struct HandleMap {
    // Guards windows for the length of one map operation. It is not held while a window procedure
    // or handler runs, so handlers may bind and unbind windows themselves.
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> windows;
};

HandleMap& handle_map() {
    // Allocated once and not destroyed, so window objects with static lifetime can still look
    // themselves up while the process exits.
    static HandleMap* m = new HandleMap;
    return *m;
}

CWnd* lookup(HWND hwnd) {
    HandleMap& m = handle_map();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.windows.find(hwnd);
    return it == m.windows.end() ? nullptr : it->second;
}

bool bind(HWND hwnd, CWnd* wnd) {
    HandleMap& m = handle_map();
    std::lock_guard<std::mutex> lock(m.mutex);
    // emplace leaves an existing entry alone and reports false, so a handle cannot be taken over
    // from another object.
    return m.windows.emplace(hwnd, wnd).second;
}

void unbind(HWND hwnd, CWnd* wnd) {
    HandleMap& m = handle_map();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.windows.find(hwnd);
    // The owner is compared as well, so a stale object cannot remove the entry of the one now
    // bound to the handle.
    if (it != m.windows.end() && it->second == wnd) m.windows.erase(it);
}

// Temporary objects of this thread (FromHandle of an unbound window).
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporaryWindows;

// The message being handled on this thread, for Default().
struct CurrentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
thread_local CurrentMessage t_current;

// The object whose window CreateEx is creating on this thread; bound by the creation hook on
// the window's first message.
thread_local CWnd* t_pending = nullptr;

// WM_COMPAREITEM and WM_DELETEITEM (the list controls' owner messages).
constexpr UINT kCompareItemMessage = 0x0039;
constexpr UINT kDeleteItemMessage = 0x002D;

// The leading members of COMPAREITEMSTRUCT and DELETEITEMSTRUCT, up to the control's window.
struct CompareItemHead {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
};
struct DeleteItemHead {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
};

// The control a colour, scroll or owner-draw request of `parent` comes from (null for none).
HWND reflection_source(HWND parent, UINT message, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_HSCROLL:
        case WM_VSCROLL:
            // A null lParam, as sent for the window's own scroll bars, comes back as null and the
            // message stays with the window.
            return reinterpret_cast<HWND>(lParam);
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // For menu items hwndItem holds a menu handle rather than a window, so those requests
            // are not reflected.
            return item != nullptr && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
        }
        case WM_MEASUREITEM: {
            // The record names no window: the control is the child with the id.
            const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            return item != nullptr && item->CtlType != ODT_MENU
                       ? ::GetDlgItem(parent, static_cast<int>(item->CtlID))
                       : nullptr;
        }
        case kCompareItemMessage: {
            if (lParam == 0) return nullptr;
            CompareItemHead head;
            std::memcpy(&head, reinterpret_cast<const void*>(lParam), sizeof head);
            return head.hwndItem;
        }
        case kDeleteItemMessage: {
            if (lParam == 0) return nullptr;
            DeleteItemHead head;
            std::memcpy(&head, reinterpret_cast<const void*>(lParam), sizeof head);
            return head.hwndItem;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// Gives the free functions of this file access to the protected hooks.
struct CWndAccess {
    static void nc_destroyed(CWnd* w) { w->OnNcDestroy(); }
    // Binds first, then routes the window's messages to AfxWndProc. If the handle is already bound
    // nothing changes, and w->m_hWnd stays as it was, which CreateEx checks at its end.
    static void claim(CWnd* w, HWND hwnd) {
        if (!bind(hwnd, w)) return;
        w->m_hWnd = hwnd;
        auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
        // Windows of the framework's classes already have AfxWndProc. Storing it as m_pfnSuper
        // would make DefWindowProc call back into AfxWndProc without end.
        if (old != &AfxWndProc) {
            w->m_pfnSuper = old;
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
        }
    }
    static void failed(CWnd* w) { w->PostNcDestroy(); }
};

namespace {

thread_local HHOOK t_create_hook = nullptr;

LRESULT creation_hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && t_pending != nullptr) {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (cwp->hwnd != nullptr && lookup(cwp->hwnd) == nullptr) {
            CWnd* w = t_pending;
            // Cleared before the claim, so that messages for other windows made during this
            // creation are not bound to the same object.
            t_pending = nullptr;
            CWndAccess::claim(w, cwp->hwnd);
        }
    }
    return CallNextHookEx(t_create_hook, code, wParam, lParam);
}

}  // namespace

namespace tarvex::mfc {

// Remembers the enclosing creation's state, which the destructor puts back; bindings must
// therefore end in reverse order of their start, as scoped locals do.
CreationBinding::CreationBinding(CWnd* wnd)
    : wnd_(wnd), outer_pending_(t_pending), outer_hook_(t_create_hook) {
    t_pending = wnd;
    // One hook serves nested creations (a window created while another is being created, as a
    // frame makes its view in WM_CREATE): a second one would hand each message back to the first.
    if (outer_hook_ == nullptr)
        t_create_hook =
            SetWindowsHookEx(WH_CALLWNDPROC, &creation_hook, nullptr, GetCurrentThreadId());
}

CreationBinding::~CreationBinding() {
    if (outer_hook_ == nullptr && t_create_hook) UnhookWindowsHookEx(t_create_hook);
    t_create_hook = outer_hook_;
    t_pending = outer_pending_;
}

// The hook or AfxWndProc clears t_pending on claiming. The answer has meaning while the binding
// exists, since its destructor overwrites t_pending.
bool CreationBinding::claimed() const { return t_pending != wnd_; }

void CreationBinding::bind_now(CWnd* wnd, HWND hwnd) { CWndAccess::claim(wnd, hwnd); }

}  // namespace tarvex::mfc

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* w = lookup(hwnd);
    if (w == nullptr && t_pending != nullptr) {
        // A window of the framework's class whose first message came before the hook saw it.
        CWnd* pending = t_pending;
        t_pending = nullptr;
        CWndAccess::claim(pending, hwnd);
        w = lookup(hwnd);
    }
    if (w == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
    // A handler may send further messages to this thread's windows. Saving and restoring the
    // record makes Default() in the outer handler see the outer message again.
    CurrentMessage saved = t_current;
    t_current = CurrentMessage{hwnd, message, wParam, lParam};
    LRESULT result = w->WindowProc(message, wParam, lParam);
    t_current = saved;
    // Runs after the handlers, so they still have a bound object. The map is asked first because
    // the object may have been unbound meanwhile, and w is not used afterwards since OnNcDestroy
    // can end in its deletion.
    if (message == WM_NCDESTROY && lookup(hwnd) == w) CWndAccess::nc_destroyed(w);
    return result;
}

// Pointers obtained from FromHandle on this thread are invalid afterwards. Called in idle time
// between messages and when a thread or the application ends.
void AfxDeleteTempMap() {
    t_temporaryWindows.clear();
    CMenu::DeleteTempMap();
    tarvex::mfc::delete_temporary_scroll_bars();
    tarvex::mfc::delete_temporary_gdi();
}

LPCSTR tarvex::mfc::register_framework_class(LPCSTR name, UINT style, HBRUSH background) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    return name;
}

LPCSTR AfxDefaultWndClass() {
    // The static initialiser registers the class on first use and not again. With a null
    // background brush, default erasing paints nothing.
    static const LPCSTR name =
        tarvex::mfc::register_framework_class("TarvexWnd", CS_DBLCLKS, nullptr);
    return name;
}

// ---- Binding ------------------------------------------------------------------------------------

CWnd::~CWnd() {
    // A temporary object has a handle but no map entry, so deleting it leaves the window alone.
    // For a bound object the window goes too; virtual calls now reach CWnd's own versions, so a
    // derived PostNcDestroy cannot delete the object a second time.
    if (m_hWnd != nullptr && lookup(m_hWnd) == this) DestroyWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? lookup(hwnd) : nullptr; }

// Prefers the permanent object. Otherwise one temporary wrapper per handle is made and reused
// until AfxDeleteTempMap; it is neither bound nor subclassed, so messages do not reach it.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (hwnd == nullptr) return nullptr;
    if (CWnd* w = lookup(hwnd)) return w;
    auto& slot = t_temporaryWindows[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

BOOL CWnd::Attach(HWND hwnd) {
    // An object holds one window at a time and a window one permanent object; a breach of either
    // gives FALSE with nothing changed.
    if (hwnd == nullptr || !::IsWindow(hwnd) || m_hWnd != nullptr) return FALSE;
    if (!bind(hwnd, this)) return FALSE;
    m_hWnd = hwnd;
    // A temporary object of the same window is now stale.
    t_temporaryWindows.erase(hwnd);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr) unbind(hwnd, this);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return FALSE;
    // Runs with m_hWnd set but before the window procedure is exchanged, so an override can use
    // the window while its messages still go to the old procedure.
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // When AfxWndProc was already installed, m_pfnSuper stays null and unhandled messages go to
    // the system's default procedure.
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (parent == nullptr) return FALSE;
    HWND child = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return child != nullptr && SubclassWindow(child);
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd == nullptr) return nullptr;
    // The old procedure is put back while the object is still bound; in the other order a message
    // in between would reach AfxWndProc without an object and get default handling.
    if (m_pfnSuper != nullptr) {
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// ---- Creation -----------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) cs.lpszClass = AfxDefaultWndClass();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd != nullptr) return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // Derived classes may edit cs or refuse. A refusal runs PostNcDestroy, so an object that
    // deletes itself there, as CView does, must not be used after FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HWND hwnd;
    bool claimed;
    {
        // The scope confines the hook to this one call, and claimed is read before the binding
        // ends.
        tarvex::mfc::CreationBinding binding(this);
        hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
        claimed = binding.claimed();
    }
    if (hwnd == nullptr) {
        // Creation failed. A window that got its first messages was bound, and its WM_NCDESTROY
        // unbound it and ran PostNcDestroy (an object that owns itself is gone: not touched).
        if (!claimed) PostNcDestroy();
        return FALSE;
    }
    if (m_hWnd == nullptr) {
        // The window got no message during creation: bind it now.
        tarvex::mfc::CreationBinding::bind_now(this, hwnd);
    }
    return m_hWnd == hwnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // The rectangle becomes position and size: (10, 20, 110, 70) gives a window at 10, 20
    // measuring 100 by 50. The child id travels in the menu parameter, as CreateWindowEx expects
    // for WS_CHILD windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() {
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr) return FALSE;
    // Noted beforehand, because the object may no longer exist once the system call returns.
    BOOL bound = lookup(hwnd) == this;
    BOOL result = ::DestroyWindow(hwnd);
    // An object bound without subclassing sees no WM_NCDESTROY: unbind it here. One that saw it
    // is unbound already and may have deleted itself, so only the map is asked.
    if (bound && lookup(hwnd) == this && !::IsWindow(hwnd)) Detach();
    return result;
}

// Clears what ties the object to the handle before PostNcDestroy, which comes last because an
// override may delete the object. Tool tips are dropped while the handle is still known.
void CWnd::OnNcDestroy() {
    HWND hwnd = m_hWnd;
    tarvex::mfc::forget_tool_tips_of(hwnd);
    if (m_pfnSuper) m_pfnSuper = nullptr;
    unbind(hwnd, this);
    m_hWnd = nullptr;
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// ---- Message handling ---------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT local = 0;
    if (pResult == nullptr) pResult = &local;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        *pResult = 0;
        return OnNotify(wParam, lParam, pResult);
    }
    // Colour, scroll and owner-draw requests from a control go to the control's object first.
    HWND control = reflection_source(m_hWnd, message, lParam);
    // The self comparison prevents a window from reflecting to itself; an unreflected request
    // falls through to this window's own map.
    if (control != nullptr && control != m_hWnd &&
        ReflectLastMsg(control, message, wParam, lParam, pResult))
        return TRUE;
    return DispatchMapMessage(message, wParam, lParam, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Replays the message as it arrived, whatever the handler did with its own arguments. Must be
    // called on the object handling the message, since the handle comes from this object and the
    // rest from t_current.
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

const MSG* CWnd::GetCurrentMessage() {
    thread_local MSG current{};
    if (t_current.hwnd == nullptr) return nullptr;
    // Packed screen position; GET_X_LPARAM and GET_Y_LPARAM keep the sign, which matters on
    // monitors left of or above the primary one.
    DWORD pos = ::GetMessagePos();
    current = MSG{t_current.hwnd,
                  t_current.message,
                  t_current.wParam,
                  t_current.lParam,
                  ::GetMessageTime(),
                  {GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))}};
    return &current;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control == nullptr) {
        // Menus (0) and accelerators (1) carry plain commands.
        code = CN_COMMAND;
    } else {
        // Reflected handlers have no say in the result: OnWndMsg answers 1 for a handled command.
        LRESULT ignored = 0;
        if (ReflectLastMsg(control, WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr == nullptr) return FALSE;
    if (hdr->hwndFrom != nullptr && ReflectLastMsg(hdr->hwndFrom, WM_NOTIFY, 0, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, hdr};
    // The code goes in the low word and WM_NOTIFY in the high word, which keeps notify entries
    // apart from command codes: NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(hdr->idFrom),
                    static_cast<int>(MAKELONG(static_cast<WORD>(hdr->code), WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hwndChild, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult) {
    // Temporary wrappers do not count: for a control without a permanent object this returns FALSE
    // and the parent handles the message.
    CWnd* child = FromHandlePermanent(hwndChild);
    return child != nullptr && child->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        // Reflected entries are matched under id 0, not the control's id. The high word marks the
        // code as reflected, so it does not match an ordinary command entry.
        return OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)),
                        nullptr, nullptr);
    }
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, hdr};
        return OnCmdMsg(
            0,
            static_cast<int>(MAKELONG(static_cast<WORD>(hdr->code), WM_REFLECT_BASE + WM_NOTIFY)),
            &notify, nullptr);
    }
    // Other messages a parent reflects (WM_CTLCOLOR..., WM_DRAWITEM ...) arrive as
    // WM_REFLECT_BASE + message in the control's own map.
    return DispatchMapMessage(WM_REFLECT_BASE + message, wParam, lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_bToolTips && pMsg != nullptr) FilterToolTipMessage(pMsg);
    return FALSE;
}

// ---- Wrappers -----------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const {
    // An owner destroyed meanwhile fails IsWindow, and the system's owner is used instead.
    // SetOwner stores a handle rather than the pointer, which could be a temporary wrapper.
    if (m_hWndOwner != nullptr && ::IsWindow(m_hWndOwner)) return FromHandle(m_hWndOwner);
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}
void CWnd::SetOwner(CWnd* pOwnerWnd) {
    m_hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPSTR buffer, int size) const {
    return ::GetWindowText(m_hWnd, buffer, size);
}
void CWnd::GetWindowText(CString& text) const {
    int n = ::GetWindowTextLength(m_hWnd);
    char* buffer = text.GetBuffer(n);
    // One more than the length, for the terminator. got may be smaller than n, and ReleaseBuffer
    // cuts the string to it.
    int got = ::GetWindowText(m_hWnd, buffer, n + 1);
    text.ReleaseBuffer(got);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetWindowText(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, CString& text) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    text.Empty();
    if (item == nullptr) return 0;
    FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL bSigned) {
    CString s;
    // The same bits read differently: 0xFFFFFFFF is shown as -1 when signed and as 4294967295
    // otherwise.
    if (bSigned)
        s.Format("%d", static_cast<int>(value));
    else
        s.Format("%u", value);
    SetDlgItemText(id, s);
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL bSigned) const {
    // Set first, so that each early return of 0 reports failure; a real 0 is told apart by TRUE.
    if (translated) *translated = FALSE;
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    if (s.IsEmpty()) return 0;
    const char* p = s.GetString();
    char* end = nullptr;
    errno = 0;
    long long v =
        bSigned ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
    // Rejects text without digits, text with trailing characters such as 12x, and overflow.
    if (end == p || *end != '\0' || errno != 0) return 0;
    // strtoull accepts a minus sign and wraps, so -18446744073709551615 would come out as 1; the
    // check of the first character refuses it. 4294967296 fails the upper bound.
    if (bSigned ? (v < INT32_MIN || v > INT32_MAX)
                : (v < 0 || v > UINT32_MAX) || (!bSigned && p[0] == '-'))
        return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
static BOOL modify(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
    DWORD old = static_cast<DWORD>(::GetWindowLong(hwnd, index));
    // Removal comes first, so a bit in both masks ends up set: 0x5 with remove 0x1 and add 0x2
    // gives 0x6.
    DWORD now = (old & ~remove) | add;
    if (old == now) return FALSE;
    ::SetWindowLong(hwnd, index, static_cast<LONG>(now));
    // A caller passes SWP_FRAMECHANGED, for example, to have the frame recalculated after a border
    // change; position, size and order stay.
    if (flags != 0)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT nFlags) {
    return modify(m_hWnd, GWL_STYLE, remove, add, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT nFlags) {
    return modify(m_hWnd, GWL_EXSTYLE, remove, add, nFlags);
}
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null pWndInsertAfter equals HWND_TOP, so keeping the present order takes SWP_NOZORDER in
    // nFlags.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
// The rectangle is passed as two points, its top left and bottom right corners.
void CWnd::ClientToScreen(LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL bErase) { ::InvalidateRect(m_hWnd, rect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN rgn, UINT flags) {
    return ::RedrawWindow(m_hWnd, rect, rgn, flags);
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, elapse, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

CWaitCursor::CWaitCursor() : m_previous(::SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
CWaitCursor::~CWaitCursor() { ::SetCursor(m_previous); }
void CWaitCursor::Restore() { ::SetCursor(LoadCursor(nullptr, IDC_WAIT)); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::SetFont(CFont* font, BOOL bRedraw) {
    // The window does not take ownership of the font, which must outlive its use there; null
    // selects the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), bRedraw);
}
CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}
HICON CWnd::SetIcon(HICON icon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0); }
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
// SB_CTL: this window is a ScrollBar control itself.
int CWnd::GetScrollPos(int bar) const {
    if (bar == SB_CTL) return static_cast<int>(SendMessage(SBM_GETPOS));
    return ::GetScrollPos(m_hWnd, bar);
}
int CWnd::SetScrollPos(int bar, int pos, BOOL bRedraw) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(pos), bRedraw));
    return ::SetScrollPos(m_hWnd, bar, pos, bRedraw);
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
    if (lpScrollInfo == nullptr) return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    if (nBar == SB_CTL)
        return static_cast<BOOL>(
            SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    if (lpScrollInfo == nullptr || m_hWnd == nullptr) return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    if (nBar == SB_CTL) {
        SendMessage(SBM_SETSCROLLINFO, static_cast<WPARAM>(bRedraw),
                    reinterpret_cast<LPARAM>(lpScrollInfo));
        // The message answers with the thumb position, for which 0 is valid, so it cannot serve as
        // a success value.
        return TRUE;
    }
    if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE)) info.nMin = info.nMax = 0;
    if (lpMinPos) *lpMinPos = info.nMin;
    if (lpMaxPos) *lpMaxPos = info.nMax;
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    // SIF_RANGE limits the change to the two bounds; the zero page and position are not applied.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(nBar, &info, bRedraw);
}
int CWnd::GetScrollLimit(int nBar) const {
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) return 0;
    int page = static_cast<int>(info.nPage);
    // The last position that still fills a page: a range of 0 to 99 with page 10 gives 90. Without
    // a page it is nMax itself.
    return page > 0 ? info.nMax - page + 1 : info.nMax;
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    if (nBar == static_cast<UINT>(SB_CTL))
        ::ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
    else
        ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    if (nSBFlags == SB_CTL) return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, nArrowFlags));
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    CRect mine;
    GetWindowRect(&mine);
    CRect area;
    HWND parent = ::GetParent(m_hWnd);
    bool child = (GetStyle() & WS_CHILD) != 0;
    // A child is centred in its parent's client area, converted to screen coordinates so that it
    // compares with the window's own rectangle.
    if (child && parent != nullptr) {
        ::GetClientRect(parent, &area);
        ::MapWindowPoints(parent, nullptr, reinterpret_cast<LPPOINT>(static_cast<RECT*>(&area)), 2);
    } else {
        HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd : parent;
        // A hidden or minimised owner gives no useful place, so the work area is used instead.
        if (over != nullptr && ::IsWindowVisible(over) && !::IsIconic(over)) {
            ::GetWindowRect(over, &area);
        } else {
            RECT work{0, 0, 0, 0};
            // Falls back to the whole screen when the work area is unavailable or empty.
            if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) || work.right <= work.left) {
                SIZE screen = tarvex::user::ScreenSize();
                work = RECT{0, 0, screen.cx, screen.cy};
            }
            area = work;
        }
    }
    // Half of the spare room goes before the window: an area from 100 to 900 and a width of 300
    // give 100 + 500 / 2 = 350. A larger window gets a negative offset and overhangs on both
    // sides.
    CPoint pos(area.left + (area.Width() - mine.Width()) / 2,
               area.top + (area.Height() - mine.Height()) / 2);
    // SetWindowPos takes a child's position in the parent's client coordinates.
    if (child && parent != nullptr) ::ScreenToClient(parent, &pos);
    ::SetWindowPos(m_hWnd, nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
