// The list box's mouse and keyboard: clicks, drags and double clicks select items, the wheel
// scrolls, keys move the focus item, characters find items by their first letter. A dropped
// combo list follows the mouse without a button held and ends on a click, Return or Escape.
#include <algorithm>

#include "list_box.h"
#include "list_box_state.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

void MoveForKey(ListBox* lb, int vkey) {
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

void EndComboTrack(ListBox* lb, bool chosen) {
    lb->comboTrack = false;
    lb->tracking = false;
    if (GetCapture() == lb->hwnd) ReleaseCapture();
    if (lb->notify) SendMessage(lb->notify, kComboListDone, chosen ? 1 : 0, 0);
}

}  // namespace

LRESULT OnSetFocus(ListBox* lb) {
    lb->focused = true;
    Invalidate(lb);
    Notify(lb, LBN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(ListBox* lb) {
    lb->focused = false;
    Invalidate(lb);
    Notify(lb, LBN_KILLFOCUS);
    return 0;
}

LRESULT OnLButtonDown(ListBox* lb, WPARAM wp, LPARAM lp) {
    const HWND hwnd = lb->hwnd;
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
    if (outside && y >= 0 && RawItemAt(lb, pt) >= Count(lb)) return 0;  // below the last item
    lb->tracking = true;
    SetCapture(hwnd);
    MouseSelect(lb, idx, wp, true);
    return 0;
}

LRESULT OnMouseMove(ListBox* lb, WPARAM wp, LPARAM lp) {
    if (!lb->tracking && !lb->comboTrack) return 0;
    int y = GET_Y_LPARAM(lp);
    bool outside = false;
    int idx = ItemAt(lb, POINT{GET_X_LPARAM(lp), y}, &outside);
    if (idx < 0) return 0;
    if (lb->comboTrack) {
        RECT rc;
        GetClientRect(lb->hwnd, &rc);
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

LRESULT OnLButtonUp(ListBox* lb, LPARAM lp) {
    if (lb->comboTrack) {
        RECT rc;
        GetClientRect(lb->hwnd, &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        bool outside = false;
        ItemAt(lb, pt, &outside);
        if (PtInRect(&rc, pt) && !outside) EndComboTrack(lb, true);
        lb->tracking = false;
        return 0;
    }
    if (!lb->tracking) return 0;
    lb->tracking = false;
    if (GetCapture() == lb->hwnd) ReleaseCapture();
    return 0;
}

LRESULT OnLButtonDblClk(ListBox* lb, WPARAM wp, LPARAM lp) {
    if (lb->comboTrack) return OnLButtonDown(lb, wp, lp);
    bool outside = false;
    int idx = ItemAt(lb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
    if (idx < 0 || outside) return 0;
    lb->tracking = true;
    SetCapture(lb->hwnd);
    MouseSelect(lb, idx, wp, true);
    Notify(lb, LBN_DBLCLK);
    return 0;
}

LRESULT OnCaptureChanged(ListBox* lb, LPARAM lp) {
    lb->tracking = false;
    if (lb->comboTrack && reinterpret_cast<HWND>(lp) != lb->hwnd) {
        lb->comboTrack = false;
        if (lb->notify) SendMessage(lb->notify, kComboListDone, 0, 0);
    }
    return 0;
}

LRESULT OnMouseWheel(ListBox* lb, WPARAM wp) {
    int delta = static_cast<SHORT>(HIWORD(wp));
    if (MultiColumn(lb))
        SetTop(lb, lb->top - (delta / 120) * RowsPerColumn(lb));
    else
        SetTop(lb, lb->top - (delta / 120) * 3);
    return 0;
}

LRESULT OnKeyDown(ListBox* lb, WPARAM wp) {
    const HWND hwnd = lb->hwnd;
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
    MoveForKey(lb, static_cast<int>(wp));
    return 0;
}

LRESULT OnChar(ListBox* lb, WPARAM wp) {
    const HWND hwnd = lb->hwnd;
    if (WantsKeyboard(lb) && !HasStrings(lb)) {
        LRESULT answer = SendMessage(
            lb->notify, WM_CHARTOITEM,
            MAKEWPARAM(static_cast<WORD>(static_cast<BYTE>(wp)), static_cast<WORD>(lb->caret)),
            reinterpret_cast<LPARAM>(hwnd));
        if (!IsWindow(hwnd)) return 0;
        if (OwnerAnswered(lb, answer, -1)) return 0;
    }
    CharTyped(lb, static_cast<char>(wp));
    return 0;
}

}  // namespace tarvex::controls::lists
