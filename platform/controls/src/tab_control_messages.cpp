// The tab control's TCM_ messages: items, selection and focus, hit testing, sizes and padding,
// the display area, images.
#include <algorithm>
#include <string>
#include <vector>
#include "control_util.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "tab_control_state.h"

namespace tarvex::controls::tab_control {
LRESULT OnInsertItem(Tab* t, WPARAM wp, LPARAM lp) {
    int count = static_cast<int>(t->items.size());
    auto* in = reinterpret_cast<const TCITEMA*>(lp);
    if (!in || static_cast<int>(wp) < 0) return -1;
    int index = std::min(static_cast<int>(wp), count);
    TabItem item;
    if ((in->mask & TCIF_TEXT) && in->pszText) item.text = in->pszText;
    if (in->mask & TCIF_PARAM) item.lParam = in->lParam;
    if (in->mask & TCIF_STATE) item.state = in->dwState & in->dwStateMask;
    if (in->mask & TCIF_IMAGE) item.image = in->iImage;
    t->items.insert(t->items.begin() + index, item);
    if (t->cursel >= index) ++t->cursel;
    if (t->focus >= index) ++t->focus;
    if (count == 0) t->cursel = t->focus = 0;
    Layout(*t);
    Redraw(*t);
    return index;
}

LRESULT OnDeleteItem(Tab* t, WPARAM wp) {
    int count = static_cast<int>(t->items.size());
    int index = static_cast<int>(wp);
    if (index < 0 || index >= count) return FALSE;
    t->items.erase(t->items.begin() + index);
    if (t->cursel == index)
        t->cursel = -1;
    else if (t->cursel > index)
        --t->cursel;
    if (t->focus == index)
        t->focus = -1;
    else if (t->focus > index)
        --t->focus;
    Layout(*t);
    Redraw(*t);
    return TRUE;
}

LRESULT OnDeleteAllItems(Tab* t) {
    t->items.clear();
    t->cursel = t->focus = -1;
    Layout(*t);
    Redraw(*t);
    return TRUE;
}

LRESULT OnGetItem(Tab* t, WPARAM wp, LPARAM lp) {
    int count = static_cast<int>(t->items.size());
    int index = static_cast<int>(wp);
    auto* out = reinterpret_cast<TCITEMA*>(lp);
    if (!out || index < 0 || index >= count) return FALSE;
    const TabItem& item = t->items[index];
    if (out->mask & TCIF_PARAM) out->lParam = item.lParam;
    if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
    if (out->mask & TCIF_IMAGE) out->iImage = item.image;
    if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        item.text.copy(out->pszText, n);
        out->pszText[n] = '\0';
    }
    return TRUE;
}

LRESULT OnSetItem(Tab* t, WPARAM wp, LPARAM lp) {
    int count = static_cast<int>(t->items.size());
    int index = static_cast<int>(wp);
    auto* in = reinterpret_cast<const TCITEMA*>(lp);
    if (!in || index < 0 || index >= count) return FALSE;
    TabItem& item = t->items[index];
    if (in->mask & TCIF_TEXT) item.text = in->pszText ? in->pszText : "";
    if (in->mask & TCIF_PARAM) item.lParam = in->lParam;
    if (in->mask & TCIF_STATE)
        item.state = (item.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
    if (in->mask & TCIF_IMAGE) item.image = in->iImage;
    Layout(*t);
    Redraw(*t);
    return TRUE;
}

LRESULT OnGetItemRect(Tab* t, WPARAM wp, LPARAM lp) {
    int count = static_cast<int>(t->items.size());
    int index = static_cast<int>(wp);
    auto* out = reinterpret_cast<RECT*>(lp);
    if (!out || index < 0 || index >= count) return FALSE;
    *out = t->items[index].rect;
    return TRUE;
}

LRESULT OnSetCurSel(Tab* t, WPARAM wp) {
    int count = static_cast<int>(t->items.size());
    int index = static_cast<int>(wp);
    if (index < 0 || index >= count) return -1;
    int old = t->cursel;
    t->cursel = t->focus = index;
    Layout(*t);
    Redraw(*t);
    return old;
}

LRESULT OnSetCurFocus(Tab* t, WPARAM wp) {
    int count = static_cast<int>(t->items.size());
    int index = static_cast<int>(wp);
    if (index < 0 || index >= count) return 0;
    if (Style(*t) & TCS_BUTTONS) {
        t->focus = index;
        Redraw(*t);
    } else {
        Select(*t, index);
    }
    return 0;
}

LRESULT OnHitTest(Tab* t, LPARAM lp) {
    auto* info = reinterpret_cast<TCHITTESTINFO*>(lp);
    return info ? HitTest(*t, info->pt, &info->flags) : -1;
}

LRESULT OnAdjustRect(Tab* t, WPARAM wp, LPARAM lp) {
    auto* rc = reinterpret_cast<RECT*>(lp);
    if (!rc) return 0;
    int top = TabAreaHeight(*t);
    if (wp) {  // display rectangle to window rectangle
        rc->left -= kBorder;
        rc->right += kBorder;
        rc->bottom += kBorder;
        rc->top -= top + kBorder;
    } else {
        rc->left += kBorder;
        rc->right -= kBorder;
        rc->bottom -= kBorder;
        rc->top += top + kBorder;
    }
    return 0;
}

LRESULT OnSetItemSize(Tab* t, LPARAM lp) {
    LRESULT old = MAKELPARAM(static_cast<WORD>(t->itemSize.cx), static_cast<WORD>(t->itemSize.cy));
    t->itemSize = SIZE{LOWORD(static_cast<DWORD_PTR>(lp)), HIWORD(static_cast<DWORD_PTR>(lp))};
    Layout(*t);
    Redraw(*t);
    return old;
}

LRESULT OnSetPadding(Tab* t, LPARAM lp) {
    t->padding = SIZE{LOWORD(static_cast<DWORD_PTR>(lp)), HIWORD(static_cast<DWORD_PTR>(lp))};
    Layout(*t);
    Redraw(*t);
    return 0;
}

LRESULT OnSetMinTabWidth(Tab* t, LPARAM lp) {
    int old = t->minWidth;
    // Negative widths other than -1 (the default) are treated as no minimum.
    int asked = static_cast<int>(lp);
    t->minWidth = asked == -1 ? kDefaultMinWidth : std::clamp(asked, 0, 0x7FFF);
    Layout(*t);
    Redraw(*t);
    return old;
}

LRESULT OnSetImageList(Tab* t, LPARAM lp) {
    HIMAGELIST old = t->images;
    t->images = reinterpret_cast<HIMAGELIST>(lp);
    Layout(*t);
    Redraw(*t);
    return reinterpret_cast<LRESULT>(old);
}

}  // namespace tarvex::controls::tab_control
