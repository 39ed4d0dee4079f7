// Painting the list box: the background from the owner's WM_CTLCOLORLISTBOX, then each visible
// item, drawn by the list (text with tab stops, highlight, focus rectangle) or by the owner
// (WM_DRAWITEM).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "list_box_state.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

constexpr int kDefaultTabDialogUnits = 32;

// Tab stops in pixels from the text's left edge.
int NextTabStop(const ListBox* lb, int x) {
    auto pixels = [lb](int dialogUnits) { return std::max(1, dialogUnits * lb->aveCharWidth / 4); };
    if (lb->tabStops.empty() || lb->tabEvery) {
        int step = pixels(lb->tabStops.empty() ? kDefaultTabDialogUnits : lb->tabStops.front());
        return (x / step + 1) * step;
    }
    for (int stop : lb->tabStops)
        if (pixels(stop) > x) return pixels(stop);
    // Past the last stop the last interval repeats.
    int last = pixels(lb->tabStops.back());
    int step = lb->tabStops.size() > 1
                   ? std::max(1, last - pixels(lb->tabStops[lb->tabStops.size() - 2]))
                   : last;
    return last + ((x - last) / step + 1) * step;
}

// Item text with LBS_USETABSTOPS: each tab moves the next piece to the following stop.
void DrawTabbedText(ListBox* lb, HDC dc, const std::string& text, const RECT& rc) {
    int x = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t tab = text.find('\t', start);
        size_t end = tab == std::string::npos ? text.size() : tab;
        std::string_view piece(text.data() + start, end - start);
        RECT pieceRc{rc.left + x, rc.top, rc.right, rc.bottom};
        if (!piece.empty()) {
            DrawText(dc, piece.data(), static_cast<int>(piece.size()), &pieceRc,
                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            SIZE size{};
            GetTextExtentPoint32(dc, piece.data(), static_cast<int>(piece.size()), &size);
            x += size.cx;
        }
        if (tab == std::string::npos) break;
        x = NextTabStop(lb, x);
        start = tab + 1;
    }
}

}  // namespace

LRESULT OnPaint(ListBox* lb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lb->hwnd, &ps);
    HBRUSH bg = nullptr;
    if (lb->notify)
        bg = reinterpret_cast<HBRUSH>(SendMessage(lb->notify, WM_CTLCOLORLISTBOX,
                                                  reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(lb->hwnd)));
    if (!bg) {
        bg = GetSysColorBrush(COLOR_WINDOW);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    }
    RECT client = Client(lb);
    FillRect(dc, &client, bg);
    HGDIOBJ oldFont = lb->font ? SelectObject(dc, lb->font) : nullptr;
    bool enabled = IsWindowEnabled(lb->hwnd) != FALSE;
    const HWND self = lb->hwnd;
    for (int i = lb->top; i < Count(lb); ++i) {
        RECT rc = ItemRect(lb, i);
        if (MultiColumn(lb) ? rc.left >= client.right : rc.top >= client.bottom) break;
        bool sel = IsSelected(lb, i);
        bool focus = lb->focused && i == lb->caret;
        if (OwnerDraw(lb)) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = lb->ctlType;
            dis.CtlID = lb->ctlId;
            dis.itemID = static_cast<UINT>(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState =
                (sel ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
            dis.hwndItem = lb->hwnd;
            dis.hDC = dc;
            dis.rcItem = rc;
            dis.itemData = lb->items[static_cast<size_t>(i)].data;
            SendMessage(lb->notify, WM_DRAWITEM, lb->ctlId, reinterpret_cast<LPARAM>(&dis));
            if (!IsWindow(self) || i >= Count(lb)) break;
            continue;
        }
        COLORREF oldText = 0, oldBk = 0;
        if (sel) {
            FillRect(dc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
            oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            oldBk = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        } else if (!enabled) {
            oldText = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        int oldMode = SetBkMode(dc, TRANSPARENT);
        RECT textRc = rc;
        textRc.left += 2;
        const std::string& text = lb->items[static_cast<size_t>(i)].text;
        if (lb->style & LBS_USETABSTOPS)
            DrawTabbedText(lb, dc, text, textRc);
        else
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRc,
                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SetBkMode(dc, oldMode);
        if (sel) {
            SetTextColor(dc, oldText);
            SetBkColor(dc, oldBk);
        } else if (!enabled) {
            SetTextColor(dc, oldText);
        }
        if (focus) DrawFocusRect(dc, &rc);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(self, &ps);
    return 0;
}

// LB_SETTABSTOPS: no stops restores every 32 dialog units, one stop repeats, several must
// ascend. Bad arrays change nothing.
bool SetTabStops(ListBox* lb, int count, const int* stops) {
    if (!(lb->style & LBS_USETABSTOPS) || count < 0) return false;
    if (count == 0) {
        lb->tabStops.clear();
        lb->tabEvery = false;
    } else {
        if (!stops) return false;
        std::vector<int> next(stops, stops + count);
        for (size_t i = 0; i < next.size(); ++i)
            if (next[i] <= 0 || (i > 0 && next[i] <= next[i - 1])) return false;
        lb->tabStops = std::move(next);
        lb->tabEvery = count == 1;
    }
    Invalidate(lb);
    return true;
}

}  // namespace tarvex::controls::lists
