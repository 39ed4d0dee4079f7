// The list box's items: adding (sorted by text, or by the owner's WM_COMPAREITEM), removing
// (owner-draw items reported with WM_DELETEITEM), searching, and the owner's measurements.
// The owner may destroy the list while it answers: every step after a message to it checks
// that the list still exists.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "list_box_state.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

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

}  // namespace

void Notify(ListBox* lb, UINT code) {
    if (!(lb->style & LBS_NOTIFY) && !(lb->style & LBS_COMBOBOX)) return;
    if (!lb->notify) return;
    SendMessage(lb->notify, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(lb->ctlId), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(lb->hwnd));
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

}  // namespace tarvex::controls::lists
