// The list box's selection: single, multiple (LBS_MULTIPLESEL: clicks toggle) and extended
// (LBS_EXTENDEDSEL: Shift extends from the anchor, Ctrl adds), from the mouse and the keyboard.
#include <algorithm>
#include <utility>

#include "list_box_state.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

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

}  // namespace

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

}  // namespace tarvex::controls::lists
