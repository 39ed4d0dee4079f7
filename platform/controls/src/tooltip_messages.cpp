// The tooltip's TTM_ messages: tools, tracking, texts, delays, margins and colours.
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

// The tool a TOOLINFOA names (its window and id), or -1.
int ToolOf(const Tooltip& t, LPARAM lp) {
    auto* info = reinterpret_cast<const TOOLINFOA*>(lp);
    return info ? Find(t, info->hwnd, info->uId) : -1;
}

}  // namespace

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

}  // namespace tarvex::controls::tooltip
