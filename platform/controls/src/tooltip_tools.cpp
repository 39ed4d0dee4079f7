// The tooltip's tools: finding them by id or by point, their texts (given, from resources or
// asked of the owner), the records TTM_ messages exchange, and the subclassing of tool windows
// (TTF_SUBCLASS) that forwards their mouse messages to the tooltip.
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

namespace {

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

}  // namespace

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

}  // namespace tarvex::controls::tooltip
