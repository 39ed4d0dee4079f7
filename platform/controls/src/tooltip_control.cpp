// The tooltip control: a top-most pop-up that never takes the activation. Its owner forwards
// mouse messages (TTM_RELAYEVENT, or the tooltip subclasses the tool window with TTF_SUBCLASS);
// resting on a tool for the initial delay shows the tip, which goes away after the autopop delay,
// on a click or when the mouse leaves the tool. Moving to another tool while a tip shows uses
// the reshow delay. Callback texts are asked with TTN_NEEDTEXTA and, when that answer is empty,
// TTN_NEEDTEXTW (converted from UTF-16 to the process code page).
//
// Without TTS_ALWAYSTIP tips show only while the tooltip's owner window is active. A tip is one
// line unless TTM_SETMAXTIPWIDTH set a width: then it wraps there and breaks at '\n' and "\r\n".
// A TTF_TRACK tool shows only by TTM_TRACKACTIVATE, at the TTM_TRACKPOSITION point (exactly
// there with TTF_ABSOLUTE, else kept on the screen), ignores the mouse and never times out.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_util.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/header_controls.h"

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
constexpr int kCursorOffset = 20;  // the tip shows this far below the pointer
constexpr char kSubclassProp[] = "TarvexTooltipSubclass";
constexpr char kSubclassOwnerProp[] = "TarvexTooltipOfTool";

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    bool callback = false;
    std::string text;
    LPARAM lParam = 0;
};

struct Tooltip {
    HWND hwnd = nullptr;
    std::vector<Tool> tools;
    bool active = true;
    UINT initial = 0;
    UINT autopop = 0;
    UINT reshow = 0;
    int maxWidth = -1;
    COLORREF bk = 0;
    COLORREF fg = 0;
    HFONT font = nullptr;
    RECT margin{kMarginX, kMarginY, kMarginX, kMarginY};  // TTM_SETMARGIN
    int current = -1;  // tool under the mouse, or the tracked tool
    bool shown = false;
    bool tracking = false;  // a TTF_TRACK tool is active
    POINT trackPos{0, 0};
    std::string shownText;
};

int Find(const Tooltip& t, HWND hwnd, UINT_PTR id) {
    for (size_t i = 0; i < t.tools.size(); ++i)
        if (t.tools[i].hwnd == hwnd && t.tools[i].id == id) return static_cast<int>(i);
    return -1;
}

// The tool under a point of `window`'s client area.
int ToolAt(const Tooltip& t, HWND window, POINT pt) {
    for (size_t i = 0; i < t.tools.size(); ++i) {
        const Tool& tool = t.tools[i];
        if (tool.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(tool.id) == window) return static_cast<int>(i);
        } else if (tool.hwnd == window && PtInRect(&tool.rect, pt)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

LRESULT SendToTool(const Tool& tool, NMHDR* hdr) {
    HWND target = tool.hwnd;
    if (!target || !IsWindow(target)) return 0;
    return SendMessage(target, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

std::string ToolText(Tooltip& t, int index) {
    Tool& tool = t.tools[index];
    if (!tool.callback) return tool.text;
    NMTTDISPINFOA a{};
    a.hdr = NMHDR{t.hwnd, tool.id, TTN_NEEDTEXTA};
    a.lpszText = a.szText;
    a.hinst = tool.hinst;
    a.uFlags = tool.flags;
    a.lParam = tool.lParam;
    SendToTool(tool, &a.hdr);
    if (!IsWindow(t.hwnd) || index >= static_cast<int>(t.tools.size())) return {};
    std::string text;
    if (a.lpszText && a.lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(a.lpszText)) {
        text = a.lpszText == a.szText ? std::string(a.szText, strnlen(a.szText, sizeof(a.szText)))
                                      : std::string(a.lpszText);
    }
    if (text.empty()) {
        NMTTDISPINFOW w{};
        w.hdr = NMHDR{t.hwnd, tool.id, TTN_NEEDTEXTW};
        w.lpszText = w.szText;
        w.hinst = tool.hinst;
        w.uFlags = tool.flags;
        w.lParam = tool.lParam;
        SendToTool(tool, &w.hdr);
        if (!IsWindow(t.hwnd) || index >= static_cast<int>(t.tools.size())) return {};
        if (w.lpszText && !IS_INTRESOURCE(reinterpret_cast<LPCSTR>(w.lpszText)) &&
            reinterpret_cast<LONG_PTR>(w.lpszText) != -1) {
            int n = WideCharToMultiByte(CP_ACP, 0, w.lpszText, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                std::string converted(static_cast<size_t>(n), '\0');
                WideCharToMultiByte(CP_ACP, 0, w.lpszText, -1, converted.data(), n, nullptr,
                                    nullptr);
                converted.resize(static_cast<size_t>(n - 1));
                text = converted;
            }
        }
        if (w.uFlags & TTF_DI_SETITEM) {
            tool.text = text;
            tool.callback = false;
        }
    } else if (a.uFlags & TTF_DI_SETITEM) {
        tool.text = text;
        tool.callback = false;
    }
    return text;
}

UINT TextFormat(const Tooltip& t) {
    UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    if (GetWindowLong(t.hwnd, GWL_STYLE) & TTS_NOPREFIX) format |= DT_NOPREFIX;
    format |= t.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

// The frame is one pixel on each side, the margins inside it.
int FrameWidth(const Tooltip& t) { return t.margin.left + t.margin.right + 2; }
int FrameHeight(const Tooltip& t) { return t.margin.top + t.margin.bottom + 2; }

SIZE TipSize(const Tooltip& t, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, t.font ? t.font : GetStockObject(DEFAULT_GUI_FONT));
    int inner = t.maxWidth >= 0 ? std::max(1, t.maxWidth - FrameWidth(t)) : 10000;
    RECT rc{0, 0, inner, 0};
    DrawText(dc, text.c_str(), -1, &rc, TextFormat(t) | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{rc.right - rc.left + FrameWidth(t), rc.bottom - rc.top + FrameHeight(t)};
}

void Pop(Tooltip& t) {
    KillTimer(t.hwnd, kShowTimer);
    KillTimer(t.hwnd, kPopTimer);
    if (!t.shown) return;
    t.shown = false;
    ShowWindow(t.hwnd, SW_HIDE);
    if (t.current >= 0 && t.current < static_cast<int>(t.tools.size())) {
        NMHDR hdr{t.hwnd, t.tools[t.current].id, TTN_POP};
        SendToTool(t.tools[t.current], &hdr);
    }
}

// The tool's window: its own with TTF_IDISHWND, else the window its rectangle is in.
HWND ToolWindow(const Tool& tool) {
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

// Where a tracked tip of `size` goes: the tracking point, kept on the screen unless TTF_ABSOLUTE.
POINT TrackPoint(const Tooltip& t, const Tool& tool, SIZE size) {
    POINT at = t.trackPos;
    if (!(tool.flags & TTF_ABSOLUTE)) {
        SIZE screen = tarvex::user::ScreenSize();
        at.x =
            std::max(0L, std::min(static_cast<long>(at.x), static_cast<long>(screen.cx - size.cx)));
        at.y =
            std::max(0L, std::min(static_cast<long>(at.y), static_cast<long>(screen.cy - size.cy)));
    }
    return at;
}

// Shows tool `index`'s tip now: under the pointer, centred under the tool (TTF_CENTERTIP) or,
// while tracking, at the tracking point.
void ShowTool(Tooltip& t, int index) {
    KillTimer(t.hwnd, kShowTimer);
    KillTimer(t.hwnd, kPopTimer);
    t.current = index;
    std::string text = ToolText(t, index);
    if (!IsWindow(t.hwnd) || text.empty() || t.current != index) return;
    t.shownText = text;
    SIZE size = TipSize(t, text);
    const Tool& tool = t.tools[index];
    POINT at;
    SIZE screen = tarvex::user::ScreenSize();
    if (t.tracking) {
        at = TrackPoint(t, tool, size);
    } else if (tool.flags & TTF_CENTERTIP) {
        RECT r = tool.rect;
        HWND window = tool.hwnd;
        if (tool.flags & TTF_IDISHWND) {
            window = reinterpret_cast<HWND>(tool.id);
            GetClientRect(window, &r);
        }
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        MapWindowPoints(window, nullptr, corners, 2);
        at = POINT{(corners[0].x + corners[1].x) / 2 - size.cx / 2, corners[1].y};
    } else {
        GetCursorPos(&at);
        at.y += kCursorOffset;
    }
    if (!t.tracking) {
        at.x =
            std::max(0L, std::min(static_cast<long>(at.x), static_cast<long>(screen.cx - size.cx)));
        at.y =
            std::max(0L, std::min(static_cast<long>(at.y), static_cast<long>(screen.cy - size.cy)));
    }
    SetWindowPos(t.hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
    // The tip is placed before TTN_SHOW; an owner that answers non-zero has moved it itself, and
    // the showing below keeps whatever position it has then.
    NMHDR hdr{t.hwnd, tool.id, TTN_SHOW};
    SendToTool(t.tools[index], &hdr);
    if (!IsWindow(t.hwnd)) return;
    t.shown = true;
    SetWindowPos(t.hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(t.hwnd, nullptr, TRUE);
    if (!t.tracking) SetTimer(t.hwnd, kPopTimer, t.autopop, nullptr);
}

// Tips for the mouse show only while the owner is active, unless TTS_ALWAYSTIP.
bool OwnerAllowsTips(const Tooltip& t) {
    if (GetWindowLong(t.hwnd, GWL_STYLE) & TTS_ALWAYSTIP) return true;
    HWND owner = GetParent(t.hwnd);
    if (!owner) return true;
    return GetAncestor(owner, GA_ROOT) == GetActiveWindow();
}

// The initial (or reshow) delay ran out with the mouse on a tool.
void Show(Tooltip& t) {
    KillTimer(t.hwnd, kShowTimer);
    if (!t.active || t.tracking || t.current < 0 || t.current >= static_cast<int>(t.tools.size()))
        return;
    if ((t.tools[t.current].flags & TTF_TRACK) || !OwnerAllowsTips(t)) return;
    ShowTool(t, t.current);
}

// The tool whose area holds the screen point, -1 for none.
int ToolAtScreen(const Tooltip& t, POINT screen) {
    for (size_t i = 0; i < t.tools.size(); ++i) {
        const Tool& tool = t.tools[i];
        HWND window = ToolWindow(tool);
        if (!window || !IsWindow(window)) continue;
        POINT pt = screen;
        ScreenToClient(window, &pt);
        RECT area = tool.rect;
        if (tool.flags & TTF_IDISHWND) GetClientRect(window, &area);
        if (PtInRect(&area, pt)) return static_cast<int>(i);
    }
    return -1;
}

void CopyToolInfo(const Tool& tool, TOOLINFOA* info) {
    info->uFlags = tool.flags;
    info->hwnd = tool.hwnd;
    info->uId = tool.id;
    info->rect = tool.rect;
    info->hinst = tool.hinst;
    info->lParam = tool.lParam;
    if (tool.callback) {
        info->lpszText = LPSTR_TEXTCALLBACKA;
    } else if (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKA &&
               !IS_INTRESOURCE(info->lpszText)) {
        // The caller's buffer: at most 80 characters, as for the notification's szText.
        size_t n = std::min(tool.text.size(), static_cast<size_t>(79));
        tool.text.copy(info->lpszText, n);
        info->lpszText[n] = '\0';
    }
}

void Relay(Tooltip& t, const MSG& msg) {
    if (!t.active || t.tracking) return;
    switch (msg.message) {
        case WM_MOUSEMOVE: {
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            int tool = ToolAt(t, msg.hwnd, pt);
            if (tool == t.current) return;
            bool wasShown = t.shown;
            Pop(t);
            t.current = tool;
            if (tool >= 0) SetTimer(t.hwnd, kShowTimer, wasShown ? t.reshow : t.initial, nullptr);
            return;
        }
        case WM_MOUSELEAVE:
            // The window of the current tool lost the mouse (subclassed tools track the leave).
            if (t.current >= 0 && t.current < static_cast<int>(t.tools.size())) {
                const Tool& tool = t.tools[t.current];
                HWND window =
                    (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
                if (window == msg.hwnd) {
                    Pop(t);
                    t.current = -1;
                }
            }
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            Pop(t);  // the tip comes back only after the mouse leaves the tool
            return;
        default:
            return;
    }
}

LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kSubclassProp));
    HWND tip = static_cast<HWND>(GetProp(hwnd, kSubclassOwnerProp));
    if (tip && IsWindow(tip) &&
        ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE)) {
        if (msg == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
        }
        MSG relayed{hwnd, msg, wp, lp, GetMessageTime(), {}};
        DWORD pos = GetMessagePos();
        relayed.pt =
            POINT{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    if (msg == WM_NCDESTROY && old) {
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemoveProp(hwnd, kSubclassProp);
        RemoveProp(hwnd, kSubclassOwnerProp);
    }
    return old ? CallWindowProc(old, hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

HWND SubclassTarget(const Tool& tool) {
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

void Subclass(HWND tip, const Tool& tool) {
    HWND target = SubclassTarget(tool);
    if (!target || !IsWindow(target) || GetProp(target, kSubclassProp)) return;
    LONG_PTR old = GetWindowLongPtr(target, GWLP_WNDPROC);
    SetProp(target, kSubclassProp, reinterpret_cast<HANDLE>(old));
    SetProp(target, kSubclassOwnerProp, reinterpret_cast<HANDLE>(tip));
    SetWindowLongPtr(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
}

void Unsubclass(HWND tip, const Tooltip& t, const Tool& tool) {
    HWND target = SubclassTarget(tool);
    if (!target || !IsWindow(target) ||
        GetProp(target, kSubclassOwnerProp) != reinterpret_cast<HANDLE>(tip))
        return;
    for (const Tool& other : t.tools)  // another tool of this tooltip still needs the window
        if (&other != &tool && (other.flags & TTF_SUBCLASS) && SubclassTarget(other) == target)
            return;
    if (GetWindowLongPtr(target, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(SubclassProc)) {
        SetWindowLongPtr(target, GWLP_WNDPROC,
                         reinterpret_cast<LONG_PTR>(GetProp(target, kSubclassProp)));
        RemoveProp(target, kSubclassProp);
    }
    RemoveProp(target, kSubclassOwnerProp);
}

void ApplyToolInfo(Tool& tool, const TOOLINFOA& info) {
    tool.flags = info.uFlags;
    tool.hwnd = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.hinst = info.hinst;
    tool.lParam = info.lParam;
    tool.callback = info.lpszText == LPSTR_TEXTCALLBACKA;
    tool.text =
        !tool.callback && info.lpszText && !IS_INTRESOURCE(info.lpszText) ? info.lpszText : "";
}

LRESULT OnPaint(Tooltip& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(t.hwnd, &ps);
    RECT client;
    GetClientRect(t.hwnd, &client);
    HBRUSH frame = CreateSolidBrush(t.fg);
    FillRect(dc, &client, frame);
    DeleteObject(frame);
    RECT inside = client;
    InflateRect(&inside, -1, -1);
    HBRUSH bk = CreateSolidBrush(t.bk);
    FillRect(dc, &inside, bk);
    DeleteObject(bk);
    HGDIOBJ oldFont = SelectObject(dc, t.font ? t.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, t.fg);
    RECT text{inside.left + t.margin.left, inside.top + t.margin.top, inside.right - t.margin.right,
              inside.bottom - t.margin.bottom};
    DrawText(dc, t.shownText.c_str(), -1, &text, TextFormat(t));
    SelectObject(dc, oldFont);
    EndPaint(t.hwnd, &ps);
    return 0;
}

void SetDefaultDelays(Tooltip& t, UINT initial) {
    t.initial = initial;
    t.autopop = initial * 10;
    t.reshow = initial / 5;
}

// Always a top-most pop-up that never takes the activation.
void OnNcCreate(Tooltip* t, const CREATESTRUCT*) {
    const HWND hwnd = t->hwnd;
    SetDefaultDelays(*t, GetDoubleClickTime());
    t->bk = GetSysColor(COLOR_INFOBK);
    t->fg = GetSysColor(COLOR_INFOTEXT);
    SetWindowLong(
        hwnd, GWL_STYLE,
        static_cast<LONG>((GetWindowLong(hwnd, GWL_STYLE) & ~(WS_CHILD | WS_CAPTION)) | WS_POPUP));
    SetWindowLong(hwnd, GWL_EXSTYLE,
                  static_cast<LONG>(GetWindowLong(hwnd, GWL_EXSTYLE) | WS_EX_TOPMOST |
                                    WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
}

// The windows the tooltip subclassed get their own procedures back.
void OnNcDestroy(Tooltip* t) {
    for (const Tool& tool : t->tools)
        if (tool.flags & TTF_SUBCLASS) Unsubclass(t->hwnd, *t, tool);
}

// The tool a TOOLINFOA names (its window and id), or -1.
int ToolOf(const Tooltip& t, LPARAM lp) {
    auto* info = reinterpret_cast<const TOOLINFOA*>(lp);
    return info ? Find(t, info->hwnd, info->uId) : -1;
}

LRESULT OnAddTool(Tooltip* t, LPARAM lp) {
    auto* info = reinterpret_cast<const TOOLINFOA*>(lp);
    if (!info || Find(*t, info->hwnd, info->uId) >= 0) return FALSE;
    Tool tool;
    ApplyToolInfo(tool, *info);
    t->tools.push_back(tool);
    if (tool.flags & TTF_SUBCLASS) Subclass(t->hwnd, tool);
    return TRUE;
}

LRESULT OnDelTool(Tooltip* t, LPARAM lp) {
    int index = ToolOf(*t, lp);
    if (index < 0) return 0;
    if (index == t->current) {
        Pop(*t);
        t->current = -1;
        t->tracking = false;
    } else if (t->current > index) {
        --t->current;
    }
    if (t->tools[index].flags & TTF_SUBCLASS) Unsubclass(t->hwnd, *t, t->tools[index]);
    t->tools.erase(t->tools.begin() + index);
    return 0;
}

LRESULT OnNewToolRect(Tooltip* t, LPARAM lp) {
    int index = ToolOf(*t, lp);
    if (index >= 0) t->tools[index].rect = reinterpret_cast<const TOOLINFOA*>(lp)->rect;
    return 0;
}

LRESULT OnGetToolInfo(Tooltip* t, LPARAM lp) {
    int index = ToolOf(*t, lp);
    if (index < 0) return FALSE;
    CopyToolInfo(t->tools[index], reinterpret_cast<TOOLINFOA*>(lp));
    return TRUE;
}

LRESULT OnEnumTools(Tooltip* t, WPARAM wp, LPARAM lp) {
    auto* info = reinterpret_cast<TOOLINFOA*>(lp);
    if (!info || wp >= t->tools.size()) return FALSE;
    CopyToolInfo(t->tools[wp], info);
    return TRUE;
}

LRESULT OnGetCurrentTool(Tooltip* t, LPARAM lp) {
    if (!t->shown || t->current < 0 || t->current >= static_cast<int>(t->tools.size()))
        return FALSE;
    if (auto* info = reinterpret_cast<TOOLINFOA*>(lp)) CopyToolInfo(t->tools[t->current], info);
    return TRUE;
}

LRESULT OnHitTest(Tooltip* t, LPARAM lp) {
    auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lp);
    if (!hit) return FALSE;
    int index = ToolAt(*t, hit->hwnd, hit->pt);
    if (index < 0) return FALSE;
    CopyToolInfo(t->tools[index], &hit->ti);
    return TRUE;
}

LRESULT OnWindowFromPoint(LPARAM lp) {
    auto* pt = reinterpret_cast<const POINT*>(lp);
    return pt ? reinterpret_cast<LRESULT>(WindowFromPoint(*pt)) : 0;
}

// Shows a TTF_TRACK tool where TTM_TRACKPOSITION says (wp nonzero), or ends the tracking.
LRESULT OnTrackActivate(Tooltip* t, WPARAM wp, LPARAM lp) {
    if (!wp) {
        if (!t->tracking) return 0;
        Pop(*t);
        t->tracking = false;
        t->current = -1;
        return 0;
    }
    int index = ToolOf(*t, lp);
    if (index < 0 || !(t->tools[index].flags & TTF_TRACK)) return 0;
    if (t->tracking || t->shown) Pop(*t);
    t->tracking = true;
    ShowTool(*t, index);
    return 0;
}

LRESULT OnTrackPosition(Tooltip* t, LPARAM lp) {
    t->trackPos = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (t->tracking && t->shown && t->current >= 0 &&
        t->current < static_cast<int>(t->tools.size())) {
        RECT r;
        GetWindowRect(t->hwnd, &r);
        POINT at = TrackPoint(*t, t->tools[t->current], SIZE{r.right - r.left, r.bottom - r.top});
        SetWindowPos(t->hwnd, nullptr, at.x, at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

// Shows at once the tip of the tool under the pointer; over no tool nothing shows.
LRESULT OnPopup(Tooltip* t) {
    if (!t->active || t->tracking || t->tools.empty()) return 0;
    POINT cursor;
    GetCursorPos(&cursor);
    int index = ToolAtScreen(*t, cursor);
    if (index < 0) return 0;
    if (t->shown) Pop(*t);
    ShowTool(*t, index);
    return 0;
}

LRESULT OnUpdate(Tooltip* t) {
    if (t->shown && t->current >= 0) ShowTool(*t, t->current);
    return 0;
}

LRESULT OnSetMargin(Tooltip* t, LPARAM lp) {
    auto* r = reinterpret_cast<const RECT*>(lp);
    if (!r || r->left < 0 || r->top < 0 || r->right < 0 || r->bottom < 0) return 0;
    t->margin = *r;
    return 0;
}

LRESULT OnGetMargin(Tooltip* t, LPARAM lp) {
    if (lp) *reinterpret_cast<RECT*>(lp) = t->margin;
    return 0;
}

// The size the tool's tip would have. Its text may come from the owner, who may destroy us.
LRESULT OnGetBubbleSize(Tooltip* t, LPARAM lp) {
    const HWND hwnd = t->hwnd;
    int index = ToolOf(*t, lp);
    if (index < 0) return 0;
    std::string text = ToolText(*t, index);
    if (!IsWindow(hwnd)) return 0;
    SIZE size = TipSize(*t, text);
    return MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

LRESULT OnSetToolInfo(Tooltip* t, LPARAM lp) {
    int index = ToolOf(*t, lp);
    if (index < 0) return 0;
    auto* info = reinterpret_cast<const TOOLINFOA*>(lp);
    bool wasSubclassed = (t->tools[index].flags & TTF_SUBCLASS) != 0;
    ApplyToolInfo(t->tools[index], *info);
    if (!wasSubclassed && (info->uFlags & TTF_SUBCLASS)) Subclass(t->hwnd, t->tools[index]);
    return 0;
}

// Copies the tool's text into the TOOLINFOA's buffer: `wp` bytes with the terminator, or 80
// when `wp` is 0.
LRESULT OnGetText(Tooltip* t, WPARAM wp, LPARAM lp) {
    auto* info = reinterpret_cast<TOOLINFOA*>(lp);
    int index = ToolOf(*t, lp);
    if (index < 0 || !info->lpszText) return 0;
    std::string text = ToolText(*t, index);
    size_t n =
        std::min(text.size(), wp > 0 ? static_cast<size_t>(wp - 1) : static_cast<size_t>(79));
    text.copy(info->lpszText, n);
    info->lpszText[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT OnUpdateTipText(Tooltip* t, LPARAM lp) {
    auto* info = reinterpret_cast<const TOOLINFOA*>(lp);
    int index = ToolOf(*t, lp);
    if (index < 0) return 0;
    Tool& tool = t->tools[index];
    tool.callback = info->lpszText == LPSTR_TEXTCALLBACKA;
    tool.text =
        !tool.callback && info->lpszText && !IS_INTRESOURCE(info->lpszText) ? info->lpszText : "";
    if (t->shown && index == t->current) {
        t->shownText = ToolText(*t, index);
        SIZE size = TipSize(*t, t->shownText);
        SetWindowPos(t->hwnd, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    return 0;
}

LRESULT OnRelayEvent(Tooltip* t, LPARAM lp) {
    if (lp) Relay(*t, *reinterpret_cast<const MSG*>(lp));
    return 0;
}

LRESULT OnActivate(Tooltip* t, WPARAM wp) {
    t->active = wp != 0;
    if (!t->active) {
        Pop(*t);
        t->current = -1;
        t->tracking = false;
    }
    return 0;
}

// A negative time restores that delay's default (from the double-click time).
LRESULT OnSetDelayTime(Tooltip* t, WPARAM wp, LPARAM lp) {
    int value = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
    switch (wp) {
        case TTDT_AUTOMATIC:
            SetDefaultDelays(*t, value < 0 ? GetDoubleClickTime() : static_cast<UINT>(value));
            break;
        case TTDT_INITIAL:
            t->initial = value < 0 ? GetDoubleClickTime() : static_cast<UINT>(value);
            break;
        case TTDT_AUTOPOP:
            t->autopop = value < 0 ? GetDoubleClickTime() * 10 : static_cast<UINT>(value);
            break;
        case TTDT_RESHOW:
            t->reshow = value < 0 ? GetDoubleClickTime() / 5 : static_cast<UINT>(value);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT OnGetDelayTime(Tooltip* t, WPARAM wp) {
    switch (wp) {
        case TTDT_INITIAL:
            return t->initial;
        case TTDT_AUTOPOP:
            return t->autopop;
        case TTDT_RESHOW:
            return t->reshow;
        default:
            return 0;
    }
}

LRESULT OnSetMaxTipWidth(Tooltip* t, LPARAM lp) {
    int old = t->maxWidth;
    t->maxWidth = static_cast<int>(lp);
    return old;
}

LRESULT OnSetTipBkColor(Tooltip* t, WPARAM wp) {
    t->bk = static_cast<COLORREF>(wp);
    InvalidateRect(t->hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSetTipTextColor(Tooltip* t, WPARAM wp) {
    t->fg = static_cast<COLORREF>(wp);
    InvalidateRect(t->hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnPop(Tooltip* t) {
    Pop(*t);
    return 0;
}

// The initial delay ends (the tip shows) or the auto-pop delay ends (it hides).
LRESULT OnTimer(Tooltip* t, WPARAM wp) {
    if (wp == kShowTimer) {
        Show(*t);
    } else if (wp == kPopTimer) {
        Pop(*t);
    }
    return 0;
}

LRESULT OnSetFont(Tooltip* t, WPARAM wp) {
    t->font = reinterpret_cast<HFONT>(wp);
    return 0;
}

LRESULT TooltipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    Tooltip* t = tarvex::controls::support::StateFor<Tooltip>(hwnd, msg, wp, lp, answer,
                                                              {OnNcCreate, OnNcDestroy});
    if (!t) return answer;
    switch (msg) {
        case TTM_ADDTOOLA:
            return OnAddTool(t, lp);
        case TTM_DELTOOLA:
            return OnDelTool(t, lp);
        case TTM_NEWTOOLRECTA:
            return OnNewToolRect(t, lp);
        case TTM_GETTOOLINFOA:
            return OnGetToolInfo(t, lp);
        case TTM_ENUMTOOLSA:
            return OnEnumTools(t, wp, lp);
        case TTM_GETCURRENTTOOLA:
            return OnGetCurrentTool(t, lp);
        case TTM_HITTESTA:
            return OnHitTest(t, lp);
        case TTM_WINDOWFROMPOINT:
            return OnWindowFromPoint(lp);
        case TTM_TRACKACTIVATE:
            return OnTrackActivate(t, wp, lp);
        case TTM_TRACKPOSITION:
            return OnTrackPosition(t, lp);
        case TTM_POPUP:
            return OnPopup(t);
        case TTM_UPDATE:
            return OnUpdate(t);
        case TTM_SETMARGIN:
            return OnSetMargin(t, lp);
        case TTM_GETMARGIN:
            return OnGetMargin(t, lp);
        case TTM_GETBUBBLESIZE:
            return OnGetBubbleSize(t, lp);
        case TTM_SETTOOLINFOA:
            return OnSetToolInfo(t, lp);
        case TTM_GETTEXTA:
            return OnGetText(t, wp, lp);
        case TTM_UPDATETIPTEXTA:
            return OnUpdateTipText(t, lp);
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(t->tools.size());
        case TTM_RELAYEVENT:
            return OnRelayEvent(t, lp);
        case TTM_ACTIVATE:
            return OnActivate(t, wp);
        case TTM_SETDELAYTIME:
            return OnSetDelayTime(t, wp, lp);
        case TTM_GETDELAYTIME:
            return OnGetDelayTime(t, wp);
        case TTM_SETMAXTIPWIDTH:
            return OnSetMaxTipWidth(t, lp);
        case TTM_GETMAXTIPWIDTH:
            return t->maxWidth;
        case TTM_SETTIPBKCOLOR:
            return OnSetTipBkColor(t, wp);
        case TTM_SETTIPTEXTCOLOR:
            return OnSetTipTextColor(t, wp);
        case TTM_GETTIPBKCOLOR:
            return t->bk;
        case TTM_GETTIPTEXTCOLOR:
            return t->fg;
        case TTM_POP:
            return OnPop(t);
        case WM_TIMER:
            return OnTimer(t, wp);
        case WM_SETFONT:
            return OnSetFont(t, wp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(t->font);
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_PAINT:
            return OnPaint(*t);
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterTooltip() {
    return tarvex::controls::support::RegisterControlClass(TOOLTIPS_CLASSA, TooltipProc,
                                                           CS_SAVEBITS);
}

[[maybe_unused]] const bool kRegistered = tarvex::controls::AddClassRegistrar(RegisterTooltip);

}  // namespace
