// Showing the tip: its size and place, the delays between resting on a tool and showing or
// hiding, the mouse messages relayed from tools, and painting.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "control_util.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "tooltip_state.h"

namespace tarvex::controls::tooltip {
namespace {

UINT TextFormat(const Tooltip& t) {
    UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    if (GetWindowLong(t.hwnd, GWL_STYLE) & TTS_NOPREFIX) format |= DT_NOPREFIX;
    format |= t.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

// The frame is one pixel on each side, the margins inside it.
int FrameWidth(const Tooltip& t) { return t.margin.left + t.margin.right + 2; }

int FrameHeight(const Tooltip& t) { return t.margin.top + t.margin.bottom + 2; }

}  // namespace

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

namespace {

// Tips for the mouse show only while the owner is active, unless TTS_ALWAYSTIP.
bool OwnerAllowsTips(const Tooltip& t) {
    if (GetWindowLong(t.hwnd, GWL_STYLE) & TTS_ALWAYSTIP) return true;
    HWND owner = GetParent(t.hwnd);
    if (!owner) return true;
    return GetAncestor(owner, GA_ROOT) == GetActiveWindow();
}

}  // namespace

// The initial (or reshow) delay ran out with the mouse on a tool.
void Show(Tooltip& t) {
    KillTimer(t.hwnd, kShowTimer);
    if (!t.active || t.tracking || t.current < 0 || t.current >= static_cast<int>(t.tools.size()))
        return;
    if ((t.tools[t.current].flags & TTF_TRACK) || !OwnerAllowsTips(t)) return;
    ShowTool(t, t.current);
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

}  // namespace tarvex::controls::tooltip
