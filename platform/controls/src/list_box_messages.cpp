// The list box's LB_ messages: adding, removing and reading items, selection, scrolling,
// heights, tab stops, locale and geometry queries. Indexes come in as signed values; a bad one
// answers LB_ERR and changes nothing.
#include <algorithm>
#include <cstring>

#include "list_box_state.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

constexpr WPARAM kMaxInitStorage = 1u << 24;  // LB_INITSTORAGE beyond this answers LB_ERRSPACE

int IndexOf(WPARAM wp) { return static_cast<int>(static_cast<INT_PTR>(wp)); }
bool Exists(const ListBox* lb, int i) { return i >= 0 && i < Count(lb); }

}  // namespace

LRESULT OnAddString(ListBox* lb, LPARAM lp) { return Insert(lb, -1, lp, true); }

LRESULT OnInsertString(ListBox* lb, WPARAM wp, LPARAM lp) {
    return Insert(lb, IndexOf(wp), lp, false);
}

LRESULT OnDeleteString(ListBox* lb, WPARAM wp) { return Delete(lb, IndexOf(wp)); }

LRESULT OnResetContent(ListBox* lb) {
    const HWND hwnd = lb->hwnd;
    RemoveAll(lb);
    if (IsWindow(hwnd)) Changed(lb);
    return LB_OKAY;
}

LRESULT OnGetText(ListBox* lb, WPARAM wp, LPARAM lp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    const Item& it = lb->items[static_cast<size_t>(i)];
    if (!HasStrings(lb)) {
        if (lp) std::memcpy(reinterpret_cast<void*>(lp), &it.data, sizeof(it.data));
        return sizeof(it.data);
    }
    if (lp) std::memcpy(reinterpret_cast<char*>(lp), it.text.c_str(), it.text.size() + 1);
    return static_cast<LRESULT>(it.text.size());
}

LRESULT OnGetTextLen(ListBox* lb, WPARAM wp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    if (!HasStrings(lb)) return sizeof(ULONG_PTR);
    return static_cast<LRESULT>(lb->items[static_cast<size_t>(i)].text.size());
}

LRESULT OnFindString(ListBox* lb, WPARAM wp, LPARAM lp) {
    return Find(lb, IndexOf(wp), reinterpret_cast<const char*>(lp), false);
}

LRESULT OnFindStringExact(ListBox* lb, WPARAM wp, LPARAM lp) {
    return Find(lb, IndexOf(wp), reinterpret_cast<const char*>(lp), true);
}

LRESULT OnSelectString(ListBox* lb, WPARAM wp, LPARAM lp) {
    if (Multi(lb)) return LB_ERR;
    LRESULT i = Find(lb, IndexOf(wp), reinterpret_cast<const char*>(lp), false);
    if (i < 0) return LB_ERR;
    SelectOnly(lb, static_cast<int>(i));
    EnsureVisible(lb, static_cast<int>(i));
    return i;
}

LRESULT OnGetCurSel(ListBox* lb) { return Multi(lb) ? lb->caret : lb->selected; }

LRESULT OnSetCurSel(ListBox* lb, WPARAM wp) {
    if (Multi(lb)) return LB_ERR;
    int i = IndexOf(wp);
    if (i < -1 || i >= Count(lb)) {
        SelectOnly(lb, -1);
        return LB_ERR;
    }
    SelectOnly(lb, i);
    EnsureVisible(lb, i);
    return i < 0 ? LB_ERR : i;
}

LRESULT OnGetSel(ListBox* lb, WPARAM wp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    return IsSelected(lb, i) ? 1 : 0;
}

LRESULT OnSetSel(ListBox* lb, WPARAM wp, LPARAM lp) {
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

namespace {

LRESULT SelectItems(ListBox* lb, int from, int to, bool select) {
    for (int i = std::max(0, from); i <= to && i < Count(lb); ++i)
        lb->items[static_cast<size_t>(i)].selected = select;
    Invalidate(lb);
    return LB_OKAY;
}

}  // namespace

// The range in the words of `lp`, selected or not as `wp` says.
LRESULT OnSelItemRange(ListBox* lb, WPARAM wp, LPARAM lp) {
    if (!Multi(lb)) return LB_ERR;
    int from = LOWORD(static_cast<DWORD_PTR>(lp));
    int to = HIWORD(static_cast<DWORD_PTR>(lp));
    return SelectItems(lb, from, to, wp != 0);
}

// From `wp` to `lp`: selected when they ascend, unselected when they descend.
LRESULT OnSelItemRangeEx(ListBox* lb, WPARAM wp, LPARAM lp) {
    if (!Multi(lb)) return LB_ERR;
    int from = IndexOf(wp);
    int to = static_cast<int>(lp);
    bool select = from <= to;
    if (from > to) std::swap(from, to);
    return SelectItems(lb, from, to, select);
}

LRESULT OnGetSelCount(ListBox* lb) {
    if (!Multi(lb)) return LB_ERR;
    return std::count_if(lb->items.begin(), lb->items.end(),
                         [](const Item& it) { return it.selected; });
}

LRESULT OnGetSelItems(ListBox* lb, WPARAM wp, LPARAM lp) {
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

LRESULT OnGetItemData(ListBox* lb, WPARAM wp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    return static_cast<LRESULT>(lb->items[static_cast<size_t>(i)].data);
}

LRESULT OnSetItemData(ListBox* lb, WPARAM wp, LPARAM lp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    lb->items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lp);
    return LB_OKAY;
}

LRESULT OnSetTopIndex(ListBox* lb, WPARAM wp) {
    int i = IndexOf(wp);
    if (i < 0 || (i >= Count(lb) && Count(lb) > 0)) return LB_ERR;
    SetTop(lb, i);
    return LB_OKAY;
}

LRESULT OnGetItemHeight(ListBox* lb, WPARAM wp) {
    if (!Variable(lb)) return lb->itemHeight;
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    return HeightOf(lb, i);
}

LRESULT OnSetItemHeight(ListBox* lb, WPARAM wp, LPARAM lp) {
    int h = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lp)));
    if (h <= 0 || h > 255) return LB_ERR;
    if (Variable(lb)) {
        int i = IndexOf(wp);
        if (!Exists(lb, i)) return LB_ERR;
        lb->items[static_cast<size_t>(i)].height = h;
    } else {
        lb->itemHeight = h;
    }
    Changed(lb);
    return LB_OKAY;
}

LRESULT OnSetColumnWidth(ListBox* lb, WPARAM wp) {
    int w = IndexOf(wp);
    if (w <= 0 || w > 0x7FFF) return LB_ERR;
    lb->columnWidth = w;
    Changed(lb);
    return LB_OKAY;
}

LRESULT OnSetHorizontalExtent(ListBox* lb, WPARAM wp) {
    lb->hExtent = std::clamp(IndexOf(wp), 0, 0x7FFF);
    Changed(lb);
    return 0;
}

LRESULT OnSetTabStops(ListBox* lb, WPARAM wp, LPARAM lp) {
    return SetTabStops(lb, IndexOf(wp), reinterpret_cast<const int*>(lp)) ? TRUE : FALSE;
}

LRESULT OnInitStorage(ListBox* lb, WPARAM wp) {
    if (wp > kMaxInitStorage) return LB_ERRSPACE;
    lb->items.reserve(lb->items.size() + wp);
    return static_cast<LRESULT>(lb->items.capacity());
}

LRESULT OnSetLocale(ListBox* lb, WPARAM wp) {
    if (wp == 0 || wp > 0xFFFFFFFF) return LB_ERR;
    DWORD old = lb->locale;
    lb->locale = static_cast<DWORD>(wp);
    return old;
}

// The item's rectangle into `lp`; 1 when some of it is in the client area.
LRESULT OnGetItemRect(ListBox* lb, WPARAM wp, LPARAM lp) {
    int i = IndexOf(wp);
    if (i < 0 || i >= std::max(1, Count(lb))) return LB_ERR;
    RECT rc = ItemRect(lb, i);
    if (lp) *reinterpret_cast<RECT*>(lp) = rc;
    RECT client;
    GetClientRect(lb->hwnd, &client);
    return (rc.bottom > 0 && rc.top < client.bottom) ? 1 : 0;
}

// The nearest item in the low word, 1 in the high word when the point is outside the items.
LRESULT OnItemFromPoint(ListBox* lb, LPARAM lp) {
    int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    RECT client;
    GetClientRect(lb->hwnd, &client);
    bool out = false;
    int idx = ItemAt(lb, POINT{x, y}, &out);
    if (idx < 0) return MAKELONG(0xFFFF, 1);
    if (x < 0 || x >= client.right) out = true;
    return MAKELONG(static_cast<WORD>(idx), out ? 1 : 0);
}

LRESULT OnSetCaretIndex(ListBox* lb, WPARAM wp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    lb->caret = i;
    EnsureVisible(lb, i);
    Invalidate(lb);
    return LB_OKAY;
}

LRESULT OnSetAnchorIndex(ListBox* lb, WPARAM wp) {
    int i = IndexOf(wp);
    if (!Exists(lb, i)) return LB_ERR;
    lb->anchor = i;
    return LB_OKAY;
}

}  // namespace tarvex::controls::lists
