// The header's HDM_ messages: items, their order, layout in a parent, hit testing and images.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "control_util.h"
#include "header_control_state.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"

namespace tarvex::controls::header_control {
// Applies the fields of `in` to item `index`, asking the parent first; false when refused.
bool SetItem(Header& h, int index, const HDITEMA& in, bool notify) {
    if (index < 0 || index >= static_cast<int>(h.items.size())) return false;
    // The parent gets a copy, so what it writes there does not reach the item: the fields below
    // are taken from `in`.
    HDITEMA copy = in;
    if (notify && Notify(h, HDN_ITEMCHANGING, index, 0, &copy) != 0) return false;
    HeaderItem& item = h.items[index];
    if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
    // Null text and the callback marker are both stored as an empty string.
    if (in.mask & HDI_TEXT)
        item.text = in.pszText && in.pszText != LPSTR_TEXTCALLBACKA ? in.pszText : "";
    if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
    if (in.mask & HDI_LPARAM) item.lParam = in.lParam;
    if (in.mask & HDI_IMAGE) item.image = in.iImage;
    // Only the display order changes; the item keeps its index. With order {0, 1, 2}, giving item
    // 2 the position 0 makes it {2, 0, 1}.
    if (in.mask & HDI_ORDER) {
        int pos = PositionOf(h, index);
        int to = std::clamp(in.iOrder, 0, static_cast<int>(h.order.size()) - 1);
        h.order.erase(h.order.begin() + pos);
        h.order.insert(h.order.begin() + to, index);
    }
    Redraw(h);
    if (notify) {
        // Filled again because the parent may have altered the copy during the first notification.
        copy = in;
        Notify(h, HDN_ITEMCHANGED, index, 0, &copy);
    }
    return true;
}

LRESULT OnInsertItem(Header* h, WPARAM wp, LPARAM lp) {
    auto* in = reinterpret_cast<const HDITEMA*>(lp);
    if (!in) return -1;
    int count = static_cast<int>(h->items.size());
    // An index past the end appends.
    int index = std::clamp(static_cast<int>(wp), 0, count);
    HeaderItem item;
    if (in->mask & HDI_WIDTH) item.width = std::max(0, in->cxy);
    if ((in->mask & HDI_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACKA)
        item.text = in->pszText;
    if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
    if (in->mask & HDI_LPARAM) item.lParam = in->lParam;
    if (in->mask & HDI_IMAGE) item.image = in->iImage;
    // Items from `index` on move up by one, so their entries in the order must follow before the
    // new one goes in. Inserting at 1 with order {1, 0} first gives {2, 0}, then, without
    // HDI_ORDER, {2, 1, 0}.
    for (int& idx : h->order)
        if (idx >= index) ++idx;
    int pos = (in->mask & HDI_ORDER) ? std::clamp(in->iOrder, 0, count) : std::min(index, count);
    h->items.insert(h->items.begin() + index, item);
    h->order.insert(h->order.begin() + pos, index);
    Redraw(*h);
    return index;
}

LRESULT OnDeleteItem(Header* h, WPARAM wp) {
    int index = static_cast<int>(wp);
    if (index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
    // Comes before the erase, because cancelling a resize may write the starting width back into
    // the tracked item. A press or drag is simply dropped, as its index may no longer fit.
    if (h->tracking >= 0) EndTrack(*h, false);
    h->pressed = -1;
    h->dragging = -1;
    h->items.erase(h->items.begin() + index);
    // The position is looked up with the old numbering, so this has to precede the renumbering.
    // Deleting item 0 from {2, 0, 1} leaves {2, 1}, which becomes {1, 0}.
    h->order.erase(h->order.begin() + PositionOf(*h, index));
    for (int& idx : h->order)
        if (idx > index) --idx;
    Redraw(*h);
    return TRUE;
}

LRESULT OnGetItem(Header* h, WPARAM wp, LPARAM lp) {
    int index = static_cast<int>(wp);
    auto* out = reinterpret_cast<HDITEMA*>(lp);
    if (!out || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
    const HeaderItem& item = h->items[index];
    if (out->mask & HDI_WIDTH) out->cxy = item.width;
    if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
    if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
    if (out->mask & HDI_ORDER) out->iOrder = PositionOf(*h, index);
    if (out->mask & HDI_IMAGE) out->iImage = item.image;
    if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
        // One byte is kept for the terminator: with cchTextMax 4, "abcdef" comes back as "abc".
        size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        item.text.copy(out->pszText, n);
        out->pszText[n] = '\0';
    }
    return TRUE;
}

LRESULT OnSetItem(Header* h, WPARAM wp, LPARAM lp) {
    return lp && SetItem(*h, static_cast<int>(wp), *reinterpret_cast<const HDITEMA*>(lp), true)
               ? TRUE
               : FALSE;
}

// Moves nothing itself: it fills in the placement for the caller to apply and takes the header's
// strip off the top of the rectangle. A font height of 13 gives a strip of 19. With HDS_HIDDEN the
// height is 0 and the rectangle stays whole.
LRESULT OnLayout(Header* h, HWND hwnd, LPARAM lp) {
    auto* layout = reinterpret_cast<HDLAYOUT*>(lp);
    if (!layout || !layout->prc || !layout->pwpos) return FALSE;
    int height = (GetWindowLong(hwnd, GWL_STYLE) & HDS_HIDDEN) ? 0 : FontHeight(*h) + 6;
    RECT* rc = layout->prc;
    *layout->pwpos = WINDOWPOS{hwnd,
                               nullptr,
                               rc->left,
                               rc->top,
                               rc->right - rc->left,
                               height,
                               SWP_NOZORDER | SWP_NOACTIVATE};
    rc->top += height;
    return TRUE;
}

// The item is both stored in the structure and returned; it is -1 when the point is on no item or
// divider.
LRESULT OnHitTest(Header* h, LPARAM lp) {
    auto* info = reinterpret_cast<HDHITTESTINFO*>(lp);
    if (!info) return -1;
    info->flags = HitTest(*h, info->pt, &info->iItem);
    return info->iItem;
}

LRESULT OnGetItemRect(Header* h, WPARAM wp, LPARAM lp) {
    int index = static_cast<int>(wp);
    auto* out = reinterpret_cast<RECT*>(lp);
    if (!out || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
    *out = ItemRect(*h, index);
    return TRUE;
}

LRESULT OnOrderToIndex(Header* h, WPARAM wp) {
    int pos = static_cast<int>(wp);
    // A position out of range is returned unchanged.
    return pos >= 0 && pos < static_cast<int>(h->order.size()) ? h->order[pos] : pos;
}

LRESULT OnGetOrderArray(Header* h, WPARAM wp, LPARAM lp) {
    auto* out = reinterpret_cast<int*>(lp);
    // `wp` is the number of entries the caller's array holds; a shorter one gets nothing rather
    // than a part.
    if (!out || wp < h->order.size()) return FALSE;
    std::copy(h->order.begin(), h->order.end(), out);
    return TRUE;
}

LRESULT OnSetOrderArray(Header* h, WPARAM wp, LPARAM lp) {
    auto* in = reinterpret_cast<const int*>(lp);
    if (!in || wp != h->order.size()) return FALSE;
    std::vector<int> order(in, in + wp);
    // The new order must hold each index exactly once, or PositionOf would fail for a missing one.
    // Sorted, it has to read 0, 1, 2 and so on: {2, 0, 0} becomes {0, 0, 2} and fails at position
    // 1. Sorting a copy keeps the requested order.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i)) return FALSE;
    h->order = order;
    Redraw(*h);
    return TRUE;
}

LRESULT OnSetImageList(Header* h, WPARAM wp, LPARAM lp) {
    if (wp != HDSIL_NORMAL) return 0;
    // The previous list is handed back, not destroyed here.
    HIMAGELIST old = h->images;
    h->images = reinterpret_cast<HIMAGELIST>(lp);
    Redraw(*h);
    return reinterpret_cast<LRESULT>(old);
}

}  // namespace tarvex::controls::header_control
