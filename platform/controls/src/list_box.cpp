// The "ListBox" window class (and "ComboLBox", the drop-down list of a combo box).
//
// Layout: one column of rows of the item height (LBS_OWNERDRAWVARIABLE: each item's own height,
// measured by the owner when it is added), or with LBS_MULTICOLUMN columns of the column width
// filled top to bottom and scrolled sideways a column at a time. `top` is always the first
// visible item (in multicolumn lists the first item of the first visible column).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "control_util.h"
#include "list_box.h"
#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

constexpr LRESULT kDlgcWantArrows = 0x0001;
constexpr LRESULT kDlgcWantChars = 0x0080;
constexpr int kDefaultTabDialogUnits = 32;
constexpr WPARAM kMaxInitStorage = 1u << 24;  // LB_INITSTORAGE beyond this answers LB_ERRSPACE
constexpr DWORD kDefaultLocale = 0x0409;

struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;  // LBS_OWNERDRAWVARIABLE only
};

struct ListBox {
    HWND hwnd = nullptr;
    HWND notify = nullptr;  // parent, or the combo box of a drop-down list
    DWORD style = 0;
    UINT ctlType = ODT_LISTBOX;
    UINT ctlId = 0;
    std::vector<Item> items;
    int caret = -1;     // focus item
    int anchor = -1;    // start of an extended range
    int selected = -1;  // single-selection mode
    int top = 0;
    int itemHeight = 16;
    int aveCharWidth = 8;       // of the font: dialog units for tab stops, horizontal line steps
    int columnWidth = 0;        // LBS_MULTICOLUMN; 0 = the client width
    int hExtent = 0;            // LB_SETHORIZONTALEXTENT, pixels
    int hOffset = 0;            // horizontal scroll of a single-column list, pixels
    std::vector<int> tabStops;  // dialog units, ascending; empty = every 32
    bool tabEvery = false;      // a single stop repeats
    DWORD locale = kDefaultLocale;
    std::string dirFolder;  // the folder LB_DIR listed last
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;    // button held in the list
    bool comboTrack = false;  // a dropped combo list following the mouse
    bool redraw = true;
};

ListBox* Get(HWND hwnd) { return support::StateOf<ListBox>(hwnd); }

bool Multi(const ListBox* lb) { return (lb->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool HasStrings(const ListBox* lb) {
    return (lb->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 ||
           (lb->style & LBS_HASSTRINGS);
}
bool OwnerDraw(const ListBox* lb) {
    return (lb->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
bool Variable(const ListBox* lb) { return (lb->style & LBS_OWNERDRAWVARIABLE) != 0; }
bool MultiColumn(const ListBox* lb) { return (lb->style & LBS_MULTICOLUMN) != 0; }

int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    return CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

void Notify(ListBox* lb, UINT code) {
    if (!(lb->style & LBS_NOTIFY) && !(lb->style & LBS_COMBOBOX)) return;
    if (!lb->notify) return;
    SendMessage(lb->notify, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(lb->ctlId), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(lb->hwnd));
}

int Count(const ListBox* lb) { return static_cast<int>(lb->items.size()); }

RECT Client(const ListBox* lb) {
    RECT rc;
    GetClientRect(lb->hwnd, &rc);
    return rc;
}

int HeightOf(const ListBox* lb, int i) {
    if (Variable(lb) && i >= 0 && i < Count(lb))
        return std::max(1, lb->items[static_cast<size_t>(i)].height);
    return std::max(1, lb->itemHeight);
}

// Multicolumn geometry: rows in a column, the column width, the columns that fit.
int RowsPerColumn(const ListBox* lb) {
    return std::max(1, static_cast<int>(Client(lb).bottom) / std::max(1, lb->itemHeight));
}
int ColumnWidth(const ListBox* lb) {
    return lb->columnWidth > 0 ? lb->columnWidth : std::max(1, static_cast<int>(Client(lb).right));
}
int VisibleColumns(const ListBox* lb) {
    return std::max(1, static_cast<int>(Client(lb).right) / ColumnWidth(lb));
}
int ColumnCount(const ListBox* lb) {
    return (Count(lb) + RowsPerColumn(lb) - 1) / RowsPerColumn(lb);
}

// Items shown from the top (whole ones, at least one): the keyboard's page and the scroll page.
int VisibleRows(ListBox* lb) {
    if (MultiColumn(lb)) return RowsPerColumn(lb) * VisibleColumns(lb);
    int height = Client(lb).bottom;
    if (Variable(lb)) {
        int rows = 0, used = 0;
        for (int i = lb->top; i < Count(lb); ++i) {
            used += HeightOf(lb, i);
            if (used > height) break;
            ++rows;
        }
        if (lb->top + rows >= Count(lb))
            rows += std::max(0, height - used) / std::max(1, lb->itemHeight);
        return std::max(1, rows);
    }
    return std::max(1, height / std::max(1, lb->itemHeight));
}

int MaxTop(ListBox* lb) {
    if (MultiColumn(lb))
        return std::max(0, ColumnCount(lb) - VisibleColumns(lb)) * RowsPerColumn(lb);
    if (Variable(lb)) {
        int height = Client(lb).bottom, used = 0, first = Count(lb);
        while (first > 0 && used + HeightOf(lb, first - 1) <= height) used += HeightOf(lb, --first);
        return std::min(first, std::max(0, Count(lb) - 1));
    }
    return std::max(0, Count(lb) - VisibleRows(lb));
}

void UpdateScroll(ListBox* lb) {
    RECT client = Client(lb);
    if ((lb->style & WS_VSCROLL) && !MultiColumn(lb)) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (lb->style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = std::max(0, Count(lb) - 1);
        si.nPage = static_cast<UINT>(VisibleRows(lb));
        if (Variable(lb) && MaxTop(lb) > 0) si.nPage = static_cast<UINT>(Count(lb) - MaxTop(lb));
        si.nPos = lb->top;
        SetScrollInfo(lb->hwnd, SB_VERT, &si, TRUE);
    }
    if (lb->style & WS_HSCROLL) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (lb->style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        if (MultiColumn(lb)) {
            si.nMax = std::max(0, ColumnCount(lb) - 1);
            si.nPage = static_cast<UINT>(VisibleColumns(lb));
            si.nPos = lb->top / RowsPerColumn(lb);
        } else {
            si.nMax = std::max(0, lb->hExtent - 1);
            si.nPage = static_cast<UINT>(std::max<LONG>(0, client.right));
            si.nPos = lb->hOffset;
        }
        SetScrollInfo(lb->hwnd, SB_HORZ, &si, TRUE);
    }
}

void Invalidate(ListBox* lb) {
    if (lb->redraw) InvalidateRect(lb->hwnd, nullptr, TRUE);
}

void SetTop(ListBox* lb, int top) {
    top = std::clamp(top, 0, MaxTop(lb));
    if (MultiColumn(lb)) top -= top % RowsPerColumn(lb);
    if (top == lb->top) return;
    lb->top = top;
    UpdateScroll(lb);
    Invalidate(lb);
}

int MaxHOffset(ListBox* lb) {
    return std::max(0, lb->hExtent - static_cast<int>(Client(lb).right));
}

void SetHOffset(ListBox* lb, int offset) {
    offset = std::clamp(offset, 0, MaxHOffset(lb));
    if (offset == lb->hOffset) return;
    lb->hOffset = offset;
    UpdateScroll(lb);
    Invalidate(lb);
}

void EnsureVisible(ListBox* lb, int index) {
    if (index < 0) return;
    if (MultiColumn(lb)) {
        int rows = RowsPerColumn(lb), column = index / rows, first = lb->top / rows,
            shown = VisibleColumns(lb);
        if (column < first)
            SetTop(lb, column * rows);
        else if (column >= first + shown)
            SetTop(lb, (column - shown + 1) * rows);
        return;
    }
    if (index < lb->top) {
        SetTop(lb, index);
        return;
    }
    if (Variable(lb)) {
        int height = Client(lb).bottom, bottom = 0;
        for (int i = lb->top; i <= index && i < Count(lb); ++i) bottom += HeightOf(lb, i);
        int top = lb->top;
        while (bottom > height && top < index) bottom -= HeightOf(lb, top++);
        SetTop(lb, top);
        return;
    }
    int rows = VisibleRows(lb);
    if (index >= lb->top + rows) SetTop(lb, index - rows + 1);
}

void Changed(ListBox* lb) {
    lb->top = std::clamp(lb->top, 0, MaxTop(lb));
    if (MultiColumn(lb)) lb->top -= lb->top % RowsPerColumn(lb);
    lb->hOffset = std::clamp(lb->hOffset, 0, MaxHOffset(lb));
    UpdateScroll(lb);
    Invalidate(lb);
}

UINT MeasureItem(ListBox* lb, int index, ULONG_PTR data) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = lb->ctlType;
    mis.CtlID = lb->ctlId;
    mis.itemID = static_cast<UINT>(index);
    mis.itemHeight = static_cast<UINT>(lb->itemHeight);
    mis.itemWidth = static_cast<UINT>(Client(lb).right);
    mis.itemData = data;
    if (lb->notify)
        SendMessage(lb->notify, WM_MEASUREITEM, lb->ctlId, reinterpret_cast<LPARAM>(&mis));
    return mis.itemHeight;
}

// The owner's order of a new item's data against item `index` (WM_COMPAREITEM).
int CompareWithOwner(ListBox* lb, ULONG_PTR data, int index) {
    if (!lb->notify) return 1;
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = lb->ctlType;
    cis.CtlID = lb->ctlId;
    cis.hwndItem = lb->hwnd;
    cis.itemID1 = static_cast<UINT>(-1);
    cis.itemData1 = data;
    cis.itemID2 = static_cast<UINT>(index);
    cis.itemData2 = lb->items[static_cast<size_t>(index)].data;
    cis.dwLocaleId = lb->locale;
    return static_cast<int>(
        SendMessage(lb->notify, WM_COMPAREITEM, lb->ctlId, reinterpret_cast<LPARAM>(&cis)));
}

// An owner-draw item leaves the list: its owner hears of it once, while the item still exists.
void SendDeleteItem(ListBox* lb, int index) {
    if (!OwnerDraw(lb) || !lb->notify || !IsWindow(lb->notify)) return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = lb->ctlType;
    dis.CtlID = lb->ctlId;
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = lb->hwnd;
    dis.itemData = lb->items[static_cast<size_t>(index)].data;
    SendMessage(lb->notify, WM_DELETEITEM, lb->ctlId, reinterpret_cast<LPARAM>(&dis));
}

int Insert(ListBox* lb, int index, LPARAM lparam, bool add) {
    Item item;
    if (HasStrings(lb)) {
        const char* s = reinterpret_cast<const char*>(lparam);
        item.text = s ? s : "";
    } else {
        item.data = static_cast<ULONG_PTR>(lparam);
    }
    if (add && (lb->style & LBS_SORT) && HasStrings(lb)) {
        auto it = std::upper_bound(
            lb->items.begin(), lb->items.end(), item,
            [](const Item& a, const Item& b) { return CompareNoCase(a.text, b.text) < 0; });
        index = static_cast<int>(it - lb->items.begin());
    } else if (add && (lb->style & LBS_SORT) && OwnerDraw(lb)) {
        // Binary search with the owner's order; equal items keep their order of arrival. An
        // owner that destroys the list meanwhile ends the insertion.
        HWND self = lb->hwnd;
        int lo = 0, hi = Count(lb);
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            int order = CompareWithOwner(lb, item.data, mid);
            if (!IsWindow(self)) return LB_ERR;
            if (order >= 0)
                lo = mid + 1;
            else
                hi = mid;
            hi = std::min(hi, Count(lb));
            lo = std::min(lo, hi);
        }
        index = std::min(lo, Count(lb));
    } else if (add || index < 0 || index > Count(lb)) {
        if (!add && index > Count(lb)) return LB_ERR;
        index = Count(lb);
    }
    lb->items.insert(lb->items.begin() + index, item);
    if (lb->selected >= index) ++lb->selected;
    if (lb->caret >= index && Count(lb) > 1) ++lb->caret;
    if (lb->anchor >= index && Count(lb) > 1) ++lb->anchor;
    if (Variable(lb)) {
        HWND self = lb->hwnd;
        lb->items[static_cast<size_t>(index)].height = lb->itemHeight;
        int h = static_cast<int>(MeasureItem(lb, index, item.data));
        if (!IsWindow(self)) return LB_ERR;
        if (index < Count(lb)) lb->items[static_cast<size_t>(index)].height = std::clamp(h, 1, 255);
    }
    Changed(lb);
    return index;
}

LRESULT Delete(ListBox* lb, int index) {
    if (index < 0 || index >= Count(lb)) return LB_ERR;
    HWND self = lb->hwnd;
    SendDeleteItem(lb, index);
    if (!IsWindow(self) || index >= Count(lb))
        return LB_ERR;  // the owner emptied or destroyed the list
    lb->items.erase(lb->items.begin() + index);
    if (lb->selected == index)
        lb->selected = -1;
    else if (lb->selected > index)
        --lb->selected;
    if (lb->caret >= Count(lb))
        lb->caret = Count(lb) - 1;
    else if (lb->caret > index)
        --lb->caret;
    if (lb->anchor >= Count(lb))
        lb->anchor = Count(lb) - 1;
    else if (lb->anchor > index)
        --lb->anchor;
    Changed(lb);
    return Count(lb);
}

// Every item leaves (reset or destruction): each owner-draw item is reported once.
void RemoveAll(ListBox* lb) {
    std::vector<Item> leaving;
    leaving.swap(lb->items);
    lb->selected = lb->caret = lb->anchor = -1;
    lb->top = 0;
    lb->hOffset = 0;
    if (OwnerDraw(lb) && lb->notify) {
        // Reported from the taken list and with copies of what the record needs, so an owner
        // that adds, deletes or even destroys the list meanwhile cannot make an item be
        // reported twice or skipped.
        const HWND self = lb->hwnd, owner = lb->notify;
        const UINT type = lb->ctlType, id = lb->ctlId;
        for (size_t i = 0; i < leaving.size(); ++i) {
            if (!IsWindow(owner)) break;
            DELETEITEMSTRUCT dis{type, id, static_cast<UINT>(i), self, leaving[i].data};
            SendMessage(owner, WM_DELETEITEM, id, reinterpret_cast<LPARAM>(&dis));
        }
    }
}

LRESULT Find(ListBox* lb, int start, const char* text, bool exact) {
    int n = Count(lb);
    if (n == 0) return LB_ERR;
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const Item& it = lb->items[static_cast<size_t>(i)];
        if (!HasStrings(lb)) {
            if (it.data == reinterpret_cast<ULONG_PTR>(text)) return i;
            continue;
        }
        std::string s = text ? text : "";
        if (exact ? CompareNoCase(it.text, s) == 0 : StartsWithNoCase(it.text, s)) return i;
    }
    return LB_ERR;
}

bool IsSelected(const ListBox* lb, int i) {
    if (Multi(lb)) return lb->items[static_cast<size_t>(i)].selected;
    return i == lb->selected;
}

// Single selection, or in extended mode a selection of just this item. Returns true when it
// changed.
bool SelectOnly(ListBox* lb, int index) {
    bool changed = false;
    if (!Multi(lb)) {
        changed = lb->selected != index;
        lb->selected = index;
    } else {
        for (int i = 0; i < Count(lb); ++i) {
            bool want = i == index;
            if (lb->items[static_cast<size_t>(i)].selected != want) changed = true;
            lb->items[static_cast<size_t>(i)].selected = want;
        }
    }
    if (index >= 0) {
        lb->caret = index;
        lb->anchor = index;
    }
    Invalidate(lb);
    return changed;
}

bool SelectRange(ListBox* lb, int from, int to, bool keepOthers) {
    if (from > to) std::swap(from, to);
    bool changed = false;
    for (int i = 0; i < Count(lb); ++i) {
        bool want =
            (i >= from && i <= to) || (keepOthers && lb->items[static_cast<size_t>(i)].selected);
        if (lb->items[static_cast<size_t>(i)].selected != want) changed = true;
        lb->items[static_cast<size_t>(i)].selected = want;
    }
    Invalidate(lb);
    return changed;
}

RECT ItemRect(ListBox* lb, int index) {
    RECT rc = Client(lb);
    if (MultiColumn(lb)) {
        int rows = RowsPerColumn(lb), width = ColumnWidth(lb);
        int column = index / rows - lb->top / rows, row = index % rows;
        rc.left = column * width;
        rc.right = rc.left + width;
        rc.top = row * lb->itemHeight;
        rc.bottom = rc.top + lb->itemHeight;
        return rc;
    }
    if (Variable(lb)) {
        int y = 0;
        if (index >= lb->top) {
            for (int i = lb->top; i < index; ++i) y += HeightOf(lb, i);
        } else {
            for (int i = index; i < lb->top; ++i) y -= HeightOf(lb, i);
        }
        rc.top = y;
    } else {
        rc.top = (index - lb->top) * lb->itemHeight;
    }
    rc.bottom = rc.top + HeightOf(lb, index);
    if (lb->style & WS_HSCROLL) {
        rc.right = std::max<LONG>(rc.right, lb->hExtent) - lb->hOffset;
        rc.left = -lb->hOffset;
    }
    return rc;
}

// The item row a client point falls on, before clamping to the items: below the last item it
// is Count() or more, above the first visible one less than `top`.
int RawItemAt(ListBox* lb, POINT pt) {
    if (MultiColumn(lb)) {
        int rows = RowsPerColumn(lb);
        int column = pt.x < 0 ? -1 : pt.x / ColumnWidth(lb);
        int row = std::clamp(pt.y < 0 ? 0 : pt.y / std::max(1, lb->itemHeight), 0, rows - 1);
        return lb->top + column * rows + row;
    }
    if (pt.y < 0) return lb->top - 1;
    if (Variable(lb)) {
        int y = 0, i = lb->top;
        for (; i < Count(lb); ++i) {
            y += HeightOf(lb, i);
            if (pt.y < y) return i;
        }
        return Count(lb);
    }
    return lb->top + pt.y / std::max(1, lb->itemHeight);
}

// The item under a client point, clamped to the existing items; -1 for an empty list.
int ItemAt(ListBox* lb, POINT pt, bool* outside) {
    RECT rc = Client(lb);
    int idx = RawItemAt(lb, pt);
    bool out = pt.y < 0 || pt.y >= rc.bottom || idx < 0 || idx >= Count(lb);
    if (MultiColumn(lb))
        out = out || pt.x < 0 || pt.x >= rc.right || pt.y >= RowsPerColumn(lb) * lb->itemHeight;
    if (outside) *outside = out;
    if (Count(lb) == 0) return -1;
    return std::clamp(idx, 0, Count(lb) - 1);
}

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

void Paint(ListBox* lb) {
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
}

void ComputeItemHeight(ListBox* lb) {
    HDC dc = GetDC(lb->hwnd);
    HGDIOBJ old = lb->font ? SelectObject(dc, lb->font) : nullptr;
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        lb->itemHeight = std::max<int>(1, tm.tmHeight);
        lb->aveCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(lb->hwnd, dc);
}

void ApplyIntegralHeight(ListBox* lb) {
    if ((lb->style & LBS_NOINTEGRALHEIGHT) || (lb->style & LBS_COMBOBOX) || Variable(lb)) return;
    RECT client, win;
    GetClientRect(lb->hwnd, &client);
    GetWindowRect(lb->hwnd, &win);
    int extra = client.bottom % std::max(1, lb->itemHeight);
    if (extra == 0 || client.bottom <= lb->itemHeight) return;
    SetWindowPos(lb->hwnd, nullptr, 0, 0, win.right - win.left, win.bottom - win.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveTo(ListBox* lb, int index, bool shift, bool ctrl, bool notify) {
    if (Count(lb) == 0) return;
    index = std::clamp(index, 0, Count(lb) - 1);
    bool changed = false;
    if (lb->style & LBS_NOSEL) {
        lb->caret = index;
    } else if (lb->style & LBS_EXTENDEDSEL) {
        if (shift) {
            if (lb->anchor < 0) lb->anchor = index;
            changed = SelectRange(lb, lb->anchor, index, ctrl);
            lb->caret = index;
        } else if (ctrl) {
            lb->caret = index;  // moves the focus only
        } else {
            changed = SelectOnly(lb, index);
        }
    } else if (lb->style & LBS_MULTIPLESEL) {
        lb->caret = index;
    } else {
        changed = SelectOnly(lb, index);
    }
    EnsureVisible(lb, index);
    Invalidate(lb);
    if (changed && notify) Notify(lb, LBN_SELCHANGE);
}

void MouseSelect(ListBox* lb, int index, WPARAM keys, bool press) {
    if (index < 0) return;
    bool changed = false;
    if (lb->style & LBS_NOSEL) {
        lb->caret = index;
    } else if (lb->style & LBS_MULTIPLESEL) {
        if (press) {
            Item& it = lb->items[static_cast<size_t>(index)];
            it.selected = !it.selected;
            changed = true;
            lb->anchor = index;
        }
        lb->caret = index;
    } else if (lb->style & LBS_EXTENDEDSEL) {
        bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
        if (shift) {
            if (lb->anchor < 0) lb->anchor = index;
            changed = SelectRange(lb, lb->anchor, index, ctrl);
        } else if (ctrl && press) {
            Item& it = lb->items[static_cast<size_t>(index)];
            it.selected = !it.selected;
            changed = true;
            lb->anchor = index;
        } else if (press || !ctrl) {
            if (press)
                changed = SelectOnly(lb, index);
            else
                changed = SelectRange(lb, lb->anchor, index, false);
        }
        lb->caret = index;
    } else {
        changed = SelectOnly(lb, index);
    }
    EnsureVisible(lb, index);
    Invalidate(lb);
    if (changed && !lb->comboTrack) Notify(lb, LBN_SELCHANGE);
}

void KeyDown(ListBox* lb, int vkey) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    int n = Count(lb);
    if (n == 0) return;
    int cur = lb->caret < 0 ? (lb->selected >= 0 ? lb->selected : 0) : lb->caret;
    int rows = VisibleRows(lb);
    int target = -1;
    switch (vkey) {
        case VK_UP:
            target = lb->caret < 0 ? 0 : cur - 1;
            break;
        case VK_DOWN:
            target = lb->caret < 0 ? 0 : cur + 1;
            break;
        // Across the columns of a multicolumn list, along the items of a single column.
        case VK_LEFT:
            target = cur - (MultiColumn(lb) ? RowsPerColumn(lb) : 1);
            break;
        case VK_RIGHT:
            target = cur + (MultiColumn(lb) ? RowsPerColumn(lb) : 1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = n - 1;
            break;
        case VK_PRIOR:
            target = cur == lb->top ? cur - rows + 1 : lb->top;
            break;
        case VK_NEXT:
            target = cur == lb->top + rows - 1 ? cur + rows - 1 : lb->top + rows - 1;
            break;
        case VK_SPACE:
            if ((lb->style & LBS_MULTIPLESEL) || ((lb->style & LBS_EXTENDEDSEL) && ctrl)) {
                if (lb->caret < 0) lb->caret = 0;
                Item& it = lb->items[static_cast<size_t>(lb->caret)];
                it.selected = !it.selected;
                lb->anchor = lb->caret;
                Invalidate(lb);
                Notify(lb, LBN_SELCHANGE);
            }
            return;
        default:
            return;
    }
    MoveTo(lb, target, shift, ctrl, true);
}

void CharTyped(ListBox* lb, char ch) {
    if (!HasStrings(lb) || static_cast<unsigned char>(ch) < 0x20) return;
    char text[2] = {ch, 0};
    int start = lb->caret >= 0 ? lb->caret : -1;
    LRESULT found = Find(lb, start, text, false);
    if (found >= 0) MoveTo(lb, static_cast<int>(found), false, false, true);
}

// Where a scroll request of bar `bar` moves a position: `line` or `page` from `pos`, to 0 or
// `last`, or to the thumb's track position times `unit`; nothing for other codes. (The
// horizontal codes share the vertical ones' values.)
std::optional<int> ScrollTarget(const ListBox* lb, int bar, int code, int pos, int line, int page,
                                int last, int unit = 1) {
    switch (code) {
        case SB_LINEUP:
            return pos - line;
        case SB_LINEDOWN:
            return pos + line;
        case SB_PAGEUP:
            return pos - page;
        case SB_PAGEDOWN:
            return pos + page;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return last;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            GetScrollInfo(lb->hwnd, bar, &si);
            return si.nTrackPos * unit;
        }
        default:
            return std::nullopt;
    }
}

void ScrollMessage(ListBox* lb, int code) {
    if (auto top = ScrollTarget(lb, SB_VERT, code, lb->top, 1, VisibleRows(lb), MaxTop(lb)))
        SetTop(lb, *top);
}

void HorizontalScrollMessage(ListBox* lb, int code) {
    if (MultiColumn(lb)) {
        // Whole columns at a time.
        int rows = RowsPerColumn(lb), column = lb->top / rows;
        if (auto top = ScrollTarget(lb, SB_HORZ, code, column * rows, rows,
                                    VisibleColumns(lb) * rows, MaxTop(lb), rows))
            SetTop(lb, *top);
        return;
    }
    int page = std::max(1, static_cast<int>(Client(lb).right));
    if (auto offset =
            ScrollTarget(lb, SB_HORZ, code, lb->hOffset, lb->aveCharWidth, page, MaxHOffset(lb)))
        SetHOffset(lb, *offset);
}

// LBS_WANTKEYBOARDINPUT: the owner sees keys (WM_VKEYTOITEM) and, for lists without strings,
// characters (WM_CHARTOITEM) first. Drop-down lists of combo boxes never ask.
bool WantsKeyboard(const ListBox* lb) {
    return (lb->style & LBS_WANTKEYBOARDINPUT) && !(lb->style & LBS_COMBOBOX) && lb->notify &&
           IsWindow(lb->notify);
}

// The owner's answer to WM_VKEYTOITEM / WM_CHARTOITEM: -2 it handled the key; an item index
// moves the focus (and selection) there, Space then still toggles that item; anything else
// (-1, an index past the items) leaves the key to the list. True when nothing more is to do.
bool OwnerAnswered(ListBox* lb, LRESULT answer, int vkey) {
    if (answer == -2) return true;
    if (answer < 0 || answer >= Count(lb)) return false;
    MoveTo(lb, static_cast<int>(answer), false, false, true);
    return vkey != VK_SPACE;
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

// '*' any run of characters, '?' one character; "*.*" matches every name, also one without a dot.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// LB_DIR: adds the folder's entries matching the pattern. Without DDL_EXCLUSIVE files come with
// whatever else is asked for; with it only the kinds named. Sub-folders ("[name]", whatever the
// pattern) and "[..]" come with DDL_DIRECTORY. Returns the index of the last entry added, LB_ERR
// for a missing folder or nothing added.
LRESULT ListFolder(ListBox* lb, UINT attributes, const char* wildcard) {
    namespace fs = std::filesystem;
    if (!wildcard) return LB_ERR;
    std::error_code ec;
    fs::path path = *wildcard ? fs::path(wildcard) : fs::path("*");
    fs::path folder;
    std::string pattern;
    if (fs::is_directory(path, ec)) {
        folder = path;
        pattern = "*";
    } else {
        folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        pattern = path.filename().string();
        if (pattern.empty()) pattern = "*";
    }
    fs::path absolute = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || !fs::is_directory(absolute, ec)) return LB_ERR;

    bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    bool hidden = (attributes & DDL_HIDDEN) != 0;
    std::vector<std::string> files, folders;
    fs::directory_iterator it(absolute, fs::directory_options::skip_permission_denied, ec);
    if (ec) return LB_ERR;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        bool dot = !name.empty() && name.front() == '.';
        if (dot && !hidden) continue;
        std::error_code statError;
        if (entry.is_directory(statError)) {
            if (attributes & DDL_DIRECTORY) folders.push_back("[" + name + "]");
            continue;
        }
        if (!MatchesPattern(pattern, name)) continue;
        bool readOnly = access(entry.path().c_str(), W_OK) != 0;
        bool wanted;
        if (!exclusive)
            wanted = true;
        else
            wanted = (dot && hidden) || ((attributes & DDL_READONLY) && readOnly) ||
                     ((attributes & DDL_ARCHIVE) && !readOnly && !dot);
        if (wanted) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> entries;
    if ((attributes & DDL_DIRECTORY) && absolute.has_parent_path() &&
        absolute != absolute.root_path())
        entries.push_back("[..]");
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    lb->dirFolder = absolute.string();
    const HWND self = lb->hwnd;
    LRESULT last = LB_ERR;
    for (const std::string& e : entries) {
        if (!IsWindow(self)) return LB_ERR;
        LRESULT at = SendMessage(self, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
        if (at >= 0) last = at;
    }
    return last;
}

void EndComboTrack(ListBox* lb, bool chosen) {
    lb->comboTrack = false;
    lb->tracking = false;
    if (GetCapture() == lb->hwnd) ReleaseCapture();
    if (lb->notify) SendMessage(lb->notify, kComboListDone, chosen ? 1 : 0, 0);
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ListBox* lb = Get(hwnd);
    if (!lb) {
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
            lb = new ListBox;
            lb->hwnd = hwnd;
            lb->style = static_cast<DWORD>(cs->style);
            // Variable heights have no meaning across columns: such a list is fixed.
            if ((lb->style & LBS_OWNERDRAWVARIABLE) && (lb->style & LBS_MULTICOLUMN))
                lb->style = (lb->style & ~LBS_OWNERDRAWVARIABLE) | LBS_OWNERDRAWFIXED;
            if (lb->style & LBS_EXTENDEDSEL) lb->style &= ~LBS_MULTIPLESEL;
            lb->notify = cs->hwndParent;
            lb->ctlId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs->hMenu));
            if (!(lb->style & WS_CHILD)) lb->ctlId = 0;
            SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(lb));
        }
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    switch (msg) {
        case WM_CREATE:
            ComputeItemHeight(lb);
            if (OwnerDraw(lb) && !Variable(lb))
                lb->itemHeight = std::clamp(static_cast<int>(MeasureItem(lb, 0, 0)), 1, 255);
            ApplyIntegralHeight(lb);
            UpdateScroll(lb);
            return 0;
        case WM_DESTROY:
            RemoveAll(lb);
            return 0;
        case WM_NCDESTROY: {
            SetWindowLongPtr(hwnd, 0, 0);
            delete lb;
            return DefWindowProc(hwnd, msg, wp, lp);
        }
        case kListSetCombo:
            lb->notify = reinterpret_cast<HWND>(wp);
            lb->ctlId = static_cast<UINT>(lp);
            lb->ctlType = ODT_COMBOBOX;
            return 0;
        case kListTrack:
            lb->comboTrack = wp != 0;
            if (lb->comboTrack)
                SetCapture(hwnd);
            else if (GetCapture() == hwnd)
                ReleaseCapture();
            return 0;
        case WM_SIZE:
            lb->top = std::clamp(lb->top, 0, MaxTop(lb));
            UpdateScroll(lb);
            return 0;
        case WM_PAINT:
            Paint(lb);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            lb->font = reinterpret_cast<HFONT>(wp);
            if (!OwnerDraw(lb)) ComputeItemHeight(lb);
            Changed(lb);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(lb->font);
        case WM_SETREDRAW:
            lb->redraw = wp != 0;
            if (lb->redraw) Changed(lb);
            return 0;
        case WM_GETDLGCODE:
            return kDlgcWantArrows | kDlgcWantChars;
        case WM_SETFOCUS:
            lb->focused = true;
            Invalidate(lb);
            Notify(lb, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            lb->focused = false;
            Invalidate(lb);
            Notify(lb, LBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: {
            int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
            if (lb->comboTrack) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                POINT pt{x, y};
                if (!PtInRect(&rc, pt)) {
                    EndComboTrack(lb, false);
                    return 0;
                }
                lb->tracking = true;
                bool outside = false;
                int idx = ItemAt(lb, pt, &outside);
                if (!outside) MouseSelect(lb, idx, 0, true);
                return 0;
            }
            if (!(lb->style & LBS_COMBOBOX)) SetFocus(hwnd);
            bool outside = false;
            POINT pt{x, y};
            int idx = ItemAt(lb, pt, &outside);
            if (outside && y >= 0 && RawItemAt(lb, pt) >= Count(lb))
                return 0;  // below the last item
            lb->tracking = true;
            SetCapture(hwnd);
            MouseSelect(lb, idx, wp, true);
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (!lb->tracking && !lb->comboTrack) return 0;
            int y = GET_Y_LPARAM(lp);
            bool outside = false;
            int idx = ItemAt(lb, POINT{GET_X_LPARAM(lp), y}, &outside);
            if (idx < 0) return 0;
            if (lb->comboTrack) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                POINT pt{GET_X_LPARAM(lp), y};
                if (!PtInRect(&rc, pt) && !lb->tracking) return 0;
                if (y < 0)
                    idx = std::max(0, lb->top - 1);
                else if (y >= rc.bottom)
                    idx = std::min(Count(lb) - 1, lb->top + VisibleRows(lb));
                else if (outside)
                    return 0;
                MouseSelect(lb, idx, 0, false);
                return 0;
            }
            if (!(lb->style & LBS_MULTIPLESEL) && idx != lb->caret)
                MouseSelect(lb, idx, wp & ~MK_CONTROL, false);
            return 0;
        }
        case WM_LBUTTONUP: {
            if (lb->comboTrack) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                bool outside = false;
                ItemAt(lb, pt, &outside);
                if (PtInRect(&rc, pt) && !outside) EndComboTrack(lb, true);
                lb->tracking = false;
                return 0;
            }
            if (!lb->tracking) return 0;
            lb->tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            if (lb->comboTrack) return ListProc(hwnd, WM_LBUTTONDOWN, wp, lp);
            bool outside = false;
            int idx = ItemAt(lb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
            if (idx < 0 || outside) return 0;
            lb->tracking = true;
            SetCapture(hwnd);
            MouseSelect(lb, idx, wp, true);
            Notify(lb, LBN_DBLCLK);
            return 0;
        }
        case WM_CAPTURECHANGED:
            lb->tracking = false;
            if (lb->comboTrack && reinterpret_cast<HWND>(lp) != hwnd) {
                lb->comboTrack = false;
                if (lb->notify) SendMessage(lb->notify, kComboListDone, 0, 0);
            }
            return 0;
        case WM_MOUSEWHEEL: {
            int delta = static_cast<SHORT>(HIWORD(wp));
            if (MultiColumn(lb))
                SetTop(lb, lb->top - (delta / 120) * RowsPerColumn(lb));
            else
                SetTop(lb, lb->top - (delta / 120) * 3);
            return 0;
        }
        case WM_VSCROLL:
            ScrollMessage(lb, LOWORD(wp));
            return 0;
        case WM_HSCROLL:
            HorizontalScrollMessage(lb, LOWORD(wp));
            return 0;
        case WM_MOUSEACTIVATE:
            if (lb->style & LBS_COMBOBOX) return MA_NOACTIVATE;
            break;
        case WM_KEYDOWN:
            if (lb->comboTrack || (lb->style & LBS_COMBOBOX)) {
                if (wp == VK_ESCAPE) {
                    EndComboTrack(lb, false);
                    return 0;
                }
                if (wp == VK_RETURN) {
                    EndComboTrack(lb, true);
                    return 0;
                }
            }
            if (WantsKeyboard(lb)) {
                LRESULT answer =
                    SendMessage(lb->notify, WM_VKEYTOITEM,
                                MAKEWPARAM(static_cast<WORD>(wp), static_cast<WORD>(lb->caret)),
                                reinterpret_cast<LPARAM>(hwnd));
                if (!IsWindow(hwnd)) return 0;
                if (OwnerAnswered(lb, answer, static_cast<int>(wp))) return 0;
            }
            KeyDown(lb, static_cast<int>(wp));
            return 0;
        case WM_CHAR:
            if (WantsKeyboard(lb) && !HasStrings(lb)) {
                LRESULT answer = SendMessage(lb->notify, WM_CHARTOITEM,
                                             MAKEWPARAM(static_cast<WORD>(static_cast<BYTE>(wp)),
                                                        static_cast<WORD>(lb->caret)),
                                             reinterpret_cast<LPARAM>(hwnd));
                if (!IsWindow(hwnd)) return 0;
                if (OwnerAnswered(lb, answer, -1)) return 0;
            }
            CharTyped(lb, static_cast<char>(wp));
            return 0;

        case LB_ADDSTRING:
        case LB_INSERTSTRING:
            return Insert(lb,
                          msg == LB_INSERTSTRING ? static_cast<int>(static_cast<INT_PTR>(wp)) : -1,
                          lp, msg == LB_ADDSTRING);
        case LB_DELETESTRING:
            return Delete(lb, static_cast<int>(static_cast<INT_PTR>(wp)));
        case LB_RESETCONTENT:
            RemoveAll(lb);
            if (IsWindow(hwnd)) Changed(lb);
            return LB_OKAY;
        case LB_GETCOUNT:
            return Count(lb);
        case LB_GETTEXT: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            const Item& it = lb->items[static_cast<size_t>(i)];
            if (!HasStrings(lb)) {
                if (lp) std::memcpy(reinterpret_cast<void*>(lp), &it.data, sizeof(it.data));
                return sizeof(it.data);
            }
            if (lp) std::memcpy(reinterpret_cast<char*>(lp), it.text.c_str(), it.text.size() + 1);
            return static_cast<LRESULT>(it.text.size());
        }
        case LB_GETTEXTLEN: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            if (!HasStrings(lb)) return sizeof(ULONG_PTR);
            return static_cast<LRESULT>(lb->items[static_cast<size_t>(i)].text.size());
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return Find(lb, static_cast<int>(static_cast<INT_PTR>(wp)),
                        reinterpret_cast<const char*>(lp), msg == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            if (Multi(lb)) return LB_ERR;
            LRESULT i = Find(lb, static_cast<int>(static_cast<INT_PTR>(wp)),
                             reinterpret_cast<const char*>(lp), false);
            if (i < 0) return LB_ERR;
            SelectOnly(lb, static_cast<int>(i));
            EnsureVisible(lb, static_cast<int>(i));
            return i;
        }
        case LB_GETCURSEL:
            if (Multi(lb)) return lb->caret;
            return lb->selected;
        case LB_SETCURSEL: {
            if (Multi(lb)) return LB_ERR;
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < -1 || i >= Count(lb)) {
                SelectOnly(lb, -1);
                return LB_ERR;
            }
            SelectOnly(lb, i);
            EnsureVisible(lb, i);
            return i < 0 ? LB_ERR : i;
        }
        case LB_GETSEL: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            return IsSelected(lb, i) ? 1 : 0;
        }
        case LB_SETSEL: {
            if (!Multi(lb)) return LB_ERR;
            int i = static_cast<int>(static_cast<INT_PTR>(lp));
            if (i < -1 || i >= Count(lb)) return LB_ERR;
            if (i == -1) {
                for (auto& it : lb->items) it.selected = wp != 0;
            } else {
                lb->items[static_cast<size_t>(i)].selected = wp != 0;
                lb->caret = i;
                lb->anchor = i;
            }
            Invalidate(lb);
            return LB_OKAY;
        }
        case LB_SELITEMRANGE:
        case LB_SELITEMRANGEEX: {
            if (!Multi(lb)) return LB_ERR;
            int from, to;
            bool select;
            if (msg == LB_SELITEMRANGE) {
                from = LOWORD(static_cast<DWORD_PTR>(lp));
                to = HIWORD(static_cast<DWORD_PTR>(lp));
                select = wp != 0;
            } else {
                from = static_cast<int>(static_cast<INT_PTR>(wp));
                to = static_cast<int>(lp);
                select = from <= to;
                if (from > to) std::swap(from, to);
            }
            for (int i = std::max(0, from); i <= to && i < Count(lb); ++i)
                lb->items[static_cast<size_t>(i)].selected = select;
            Invalidate(lb);
            return LB_OKAY;
        }
        case LB_GETSELCOUNT: {
            if (!Multi(lb)) return LB_ERR;
            return std::count_if(lb->items.begin(), lb->items.end(),
                                 [](const Item& it) { return it.selected; });
        }
        case LB_GETSELITEMS: {
            if (!Multi(lb)) return LB_ERR;
            int max = static_cast<int>(wp);
            auto* out = reinterpret_cast<int*>(lp);
            int n = 0;
            for (int i = 0; i < Count(lb) && n < max; ++i)
                if (lb->items[static_cast<size_t>(i)].selected) {
                    if (out) out[n] = i;
                    ++n;
                }
            return n;
        }
        case LB_GETITEMDATA: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            return static_cast<LRESULT>(lb->items[static_cast<size_t>(i)].data);
        }
        case LB_SETITEMDATA: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            lb->items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lp);
            return LB_OKAY;
        }
        case LB_GETTOPINDEX:
            return lb->top;
        case LB_SETTOPINDEX: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || (i >= Count(lb) && Count(lb) > 0)) return LB_ERR;
            SetTop(lb, i);
            return LB_OKAY;
        }
        case LB_GETITEMHEIGHT: {
            if (!Variable(lb)) return lb->itemHeight;
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            return HeightOf(lb, i);
        }
        case LB_SETITEMHEIGHT: {
            int h = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lp)));
            if (h <= 0 || h > 255) return LB_ERR;
            if (Variable(lb)) {
                int i = static_cast<int>(static_cast<INT_PTR>(wp));
                if (i < 0 || i >= Count(lb)) return LB_ERR;
                lb->items[static_cast<size_t>(i)].height = h;
            } else {
                lb->itemHeight = h;
            }
            Changed(lb);
            return LB_OKAY;
        }
        case LB_SETCOLUMNWIDTH: {
            int w = static_cast<int>(static_cast<INT_PTR>(wp));
            if (w <= 0 || w > 0x7FFF) return LB_ERR;
            lb->columnWidth = w;
            Changed(lb);
            return LB_OKAY;
        }
        case LB_GETHORIZONTALEXTENT:
            return lb->hExtent;
        case LB_SETHORIZONTALEXTENT:
            lb->hExtent = std::clamp(static_cast<int>(static_cast<INT_PTR>(wp)), 0, 0x7FFF);
            Changed(lb);
            return 0;
        case LB_SETTABSTOPS:
            return SetTabStops(lb, static_cast<int>(static_cast<INT_PTR>(wp)),
                               reinterpret_cast<const int*>(lp))
                       ? TRUE
                       : FALSE;
        case LB_INITSTORAGE: {
            if (wp > kMaxInitStorage) return LB_ERRSPACE;
            lb->items.reserve(lb->items.size() + wp);
            return static_cast<LRESULT>(lb->items.capacity());
        }
        case LB_SETLOCALE: {
            if (wp == 0 || wp > 0xFFFFFFFF) return LB_ERR;
            DWORD old = lb->locale;
            lb->locale = static_cast<DWORD>(wp);
            return old;
        }
        case LB_GETLOCALE:
            return lb->locale;
        case LB_DIR:
            return ListFolder(lb, static_cast<UINT>(wp), reinterpret_cast<const char*>(lp));
        case kListDirFolder:
            return reinterpret_cast<LRESULT>(lb->dirFolder.c_str());
        case LB_GETITEMRECT: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= std::max(1, Count(lb))) return LB_ERR;
            RECT rc = ItemRect(lb, i);
            if (lp) *reinterpret_cast<RECT*>(lp) = rc;
            RECT client;
            GetClientRect(hwnd, &client);
            return (rc.bottom > 0 && rc.top < client.bottom) ? 1 : 0;
        }
        case LB_ITEMFROMPOINT: {
            int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
            RECT client;
            GetClientRect(hwnd, &client);
            bool out = false;
            int idx = ItemAt(lb, POINT{x, y}, &out);
            if (idx < 0) return MAKELONG(0xFFFF, 1);
            if (x < 0 || x >= client.right) out = true;
            return MAKELONG(static_cast<WORD>(idx), out ? 1 : 0);
        }
        case LB_GETCARETINDEX:
            return lb->caret;
        case LB_SETCARETINDEX: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            lb->caret = i;
            EnsureVisible(lb, i);
            Invalidate(lb);
            return LB_OKAY;
        }
        case LB_GETANCHORINDEX:
            return lb->anchor;
        case LB_SETANCHORINDEX: {
            int i = static_cast<int>(static_cast<INT_PTR>(wp));
            if (i < 0 || i >= Count(lb)) return LB_ERR;
            lb->anchor = i;
            return LB_OKAY;
        }
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

bool RegisterListClasses() {
    WNDCLASS probe{};
    bool ok = true;
    for (const char* name : {kListBoxClass, kComboListClass}) {
        if (GetClassInfo(nullptr, name, &probe)) continue;
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | (name == kComboListClass ? CS_SAVEBITS : 0);
        wc.lpfnWndProc = ListProc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        ok = RegisterClass(&wc) != 0 && ok;
    }
    return ok;
}

const bool kRegistered = AddClassRegistrar(RegisterListClasses);

}  // namespace

// Shared by the list and combo forms: `listMsg`/`dirMsg`/`resetMsg` are the control's messages.
int DirList(HWND dlg, LPSTR path, int id, int idStaticPath, UINT fileType, bool combo) {
    namespace fs = std::filesystem;
    HWND control = GetDlgItem(dlg, id);
    if (!control) return FALSE;
    HWND list = control;
    if (combo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (!GetComboBoxInfo(control, &info) || !info.hwndList) return FALSE;
        list = info.hwndList;
    }
    std::string wildcard = path && *path ? path : "*";
    std::error_code ec;
    fs::path full(wildcard);
    if (full.is_relative()) {
        const char* last = reinterpret_cast<const char*>(SendMessage(list, kListDirFolder, 0, 0));
        fs::path base = last && *last ? fs::path(last) : fs::current_path(ec);
        if (ec) return FALSE;
        full = base / full;
    }
    fs::path folder;
    std::string pattern;
    if (fs::is_directory(full, ec)) {
        folder = full;
        pattern = "*";
    } else {
        folder = full.parent_path();
        pattern = full.filename().string();
        if (pattern.empty()) pattern = "*";
    }
    folder = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return FALSE;
    std::string listed = (folder / pattern).string();
    UINT type = fileType & ~static_cast<UINT>(DDL_POSTMSGS);
    if (combo) {
        SendMessage(control, CB_RESETCONTENT, 0, 0);
        SendMessage(control, CB_DIR, type, reinterpret_cast<LPARAM>(listed.c_str()));
    } else {
        SendMessage(control, LB_RESETCONTENT, 0, 0);
        SendMessage(control, LB_DIR, type, reinterpret_cast<LPARAM>(listed.c_str()));
    }
    if (idStaticPath) {
        if (HWND label = GetDlgItem(dlg, idStaticPath))
            SetWindowText(label, folder.string().c_str());
    }
    // The caller's buffer held the whole path; the pattern alone goes back when it fits.
    if (path && std::strlen(path) >= pattern.size())
        std::memcpy(path, pattern.c_str(), pattern.size() + 1);
    return TRUE;
}

BOOL DirSelect(HWND dlg, LPSTR out, int count, int id, bool combo) {
    if (!out || count <= 0) return FALSE;
    out[0] = '\0';
    HWND control = GetDlgItem(dlg, id);
    if (!control) return FALSE;
    UINT getSel = combo ? CB_GETCURSEL : LB_GETCURSEL;
    UINT getLen = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
    LRESULT sel = SendMessage(control, getSel, 0, 0);
    if (sel < 0) return FALSE;
    LRESULT n = SendMessage(control, getLen, static_cast<WPARAM>(sel), 0);
    if (n < 0) return FALSE;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessage(control, getText, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    bool folder = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    if (folder) text = text.substr(1, text.size() - 2) + "/";
    size_t copy = std::min(text.size(), static_cast<size_t>(count - 1));
    std::memcpy(out, text.data(), copy);
    out[copy] = '\0';
    return folder ? TRUE : FALSE;
}

}  // namespace tarvex::controls::lists

int DlgDirList(HWND dlg, LPSTR path, int idListBox, int idStaticPath, UINT fileType) {
    return tarvex::controls::lists::DirList(dlg, path, idListBox, idStaticPath, fileType, false);
}
int DlgDirListComboBox(HWND dlg, LPSTR path, int idComboBox, int idStaticPath, UINT fileType) {
    return tarvex::controls::lists::DirList(dlg, path, idComboBox, idStaticPath, fileType, true);
}
BOOL DlgDirSelectEx(HWND dlg, LPSTR out, int count, int idListBox) {
    return tarvex::controls::lists::DirSelect(dlg, out, count, idListBox, false);
}
BOOL DlgDirSelectComboBoxEx(HWND dlg, LPSTR out, int count, int idComboBox) {
    return tarvex::controls::lists::DirSelect(dlg, out, count, idComboBox, true);
}
