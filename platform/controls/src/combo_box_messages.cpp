// The combo box's CB_ messages: most pass to the list's LB_ messages; the selection field, the
// drop-down and the text field answer the rest.
#include <algorithm>
#include <string>
#include "combo_box_state.h"
#include "control_util.h"
#include "list_box.h"
#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
LRESULT Forward(Combo* cb, UINT lbMsg, WPARAM wp, LPARAM lp) {
    return SendMessage(cb->list, lbMsg, wp, lp);
}

LRESULT OnDeleteString(Combo* cb, WPARAM wp, LPARAM lp) {
    int before = CurSel(cb);
    LRESULT r = Forward(cb, LB_DELETESTRING, wp, lp);
    if (r >= 0 && !HasEdit(cb) && before != CurSel(cb)) TextFromSelection(cb);
    return r;
}

LRESULT OnResetContent(Combo* cb) {
    Forward(cb, LB_RESETCONTENT, 0, 0);
    if (!HasEdit(cb)) SetText(cb, "");
    return CB_OKAY;
}

LRESULT OnSelectString(Combo* cb, WPARAM wp, LPARAM lp) {
    LRESULT r = Forward(cb, LB_SELECTSTRING, wp, lp);
    if (r >= 0) TextFromSelection(cb);
    return r;
}

LRESULT OnSetCurSel(Combo* cb, WPARAM wp) {
    LRESULT r = Forward(cb, LB_SETCURSEL, wp, 0);
    TextFromSelection(cb);
    if (cb->dropped) cb->selAtDrop = CurSel(cb);
    return r;
}

LRESULT OnShowDropDown(Combo* cb, WPARAM wp) {
    if (wp)
        Drop(cb);
    else
        Close(cb, true, false);
    return TRUE;
}

LRESULT OnGetDroppedControlRect(Combo* cb, LPARAM lp) {
    if (!lp) return CB_ERR;
    RECT wr;
    GetWindowRect(cb->hwnd, &wr);
    if (Kind(cb) != CBS_SIMPLE) wr.bottom = wr.top + cb->fieldHeight + cb->dropHeight + 2;
    *reinterpret_cast<RECT*>(lp) = wr;
    return TRUE;
}

// Index -1 is the selection field, others the list's items.
LRESULT OnSetItemHeight(Combo* cb, WPARAM wp, LPARAM lp) {
    int h = static_cast<int>(lp);
    if (h <= 0 || h > 255) return CB_ERR;
    if (static_cast<int>(static_cast<INT_PTR>(wp)) == -1) {
        cb->fieldHeight = h + 6;
        if (Kind(cb) != CBS_SIMPLE) {
            RECT wr;
            GetWindowRect(cb->hwnd, &wr);
            SetWindowPos(cb->hwnd, nullptr, 0, 0, wr.right - wr.left, cb->fieldHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        InvalidateRect(cb->hwnd, nullptr, TRUE);
        return CB_OKAY;
    }
    return Forward(cb, LB_SETITEMHEIGHT, wp, MAKELPARAM(static_cast<WORD>(h), 0));
}

LRESULT OnGetItemHeight(Combo* cb, WPARAM wp) {
    if (static_cast<int>(static_cast<INT_PTR>(wp)) == -1) return cb->fieldHeight - 6;
    return Forward(cb, LB_GETITEMHEIGHT, wp, 0);
}

LRESULT OnSetExtendedUI(Combo* cb, WPARAM wp) {
    cb->extendedUI = wp != 0;
    return CB_OKAY;
}

LRESULT OnGetDroppedWidth(Combo* cb) {
    RECT wr;
    GetWindowRect(cb->hwnd, &wr);
    return std::max(static_cast<int>(wr.right - wr.left), cb->droppedWidth);
}

LRESULT OnSetDroppedWidth(Combo* cb, WPARAM wp) {
    int w = static_cast<int>(static_cast<INT_PTR>(wp));
    if (w < 0 || w > 0x7FFF) return CB_ERR;
    cb->droppedWidth = w;
    if (cb->dropped) {
        RECT r = DroppedRect(cb);
        SetWindowPos(cb->list, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return OnGetDroppedWidth(cb);
}

LRESULT OnSetTopIndex(Combo* cb, WPARAM wp) {
    return Forward(cb, LB_SETTOPINDEX, wp, 0) == LB_ERR ? CB_ERR : CB_OKAY;
}

LRESULT OnGetComboBoxInfo(Combo* cb, LPARAM lp) {
    auto* info = reinterpret_cast<COMBOBOXINFO*>(lp);
    if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
    RECT field;
    GetClientRect(cb->hwnd, &field);
    field.bottom = std::min<LONG>(field.bottom, cb->fieldHeight);
    if (Kind(cb) == CBS_SIMPLE) {
        info->rcButton = RECT{0, 0, 0, 0};
        info->stateButton = STATE_SYSTEM_INVISIBLE;
    } else {
        info->rcButton = ButtonRect(cb);
        info->stateButton = cb->dropped ? STATE_SYSTEM_PRESSED : 0;
        field.right = info->rcButton.left;
    }
    InflateRect(&field, -2, -2);
    info->rcItem = field;
    info->hwndCombo = cb->hwnd;
    info->hwndItem = cb->edit;
    info->hwndList = cb->list;
    return TRUE;
}

LRESULT OnLimitText(Combo* cb, WPARAM wp) {
    if (!HasEdit(cb)) return CB_ERR;
    if (cb->edit) SendMessage(cb->edit, EM_LIMITTEXT, wp, 0);
    cb->limit = wp == 0 ? 0x7FFFFFFE : static_cast<size_t>(wp);
    return TRUE;
}

LRESULT OnGetEditSel(Combo* cb, WPARAM wp, LPARAM lp) {
    if (!HasEdit(cb)) return CB_ERR;
    if (cb->edit) return SendMessage(cb->edit, EM_GETSEL, wp, lp);
    DWORD a = static_cast<DWORD>(std::min(cb->editStart, cb->editEnd));
    DWORD b = static_cast<DWORD>(std::max(cb->editStart, cb->editEnd));
    if (wp) *reinterpret_cast<DWORD*>(wp) = a;
    if (lp) *reinterpret_cast<DWORD*>(lp) = b;
    return MAKELONG(static_cast<WORD>(a), static_cast<WORD>(b));
}

// Start and end in the signed words of `lp`: a start of -1 selects nothing, an end of -1 (or past
// the text) runs to the end.
LRESULT OnSetEditSel(Combo* cb, LPARAM lp) {
    if (!HasEdit(cb)) return CB_ERR;
    if (cb->edit) {
        SendMessage(cb->edit, EM_SETSEL,
                    static_cast<WPARAM>(static_cast<INT_PTR>(
                        static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))))),
                    static_cast<LPARAM>(static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp)))));
        return TRUE;
    }
    int len = GetWindowTextLength(cb->hwnd);
    int a = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
    int b = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp)));
    if (a < 0) {
        a = b = len;  // -1 start: no selection
    } else if (b < 0 || b > len) {
        b = len;
    }
    cb->editStart = std::min(a, len);
    cb->editEnd = b;
    InvalidateRect(cb->hwnd, nullptr, TRUE);
    return TRUE;
}

}  // namespace tarvex::controls::lists
