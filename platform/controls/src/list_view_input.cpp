// The list view's mouse and keys: selection and focus by click and arrow keys, the parent's
// notifications (LVN_ITEMCHANGED, NM_CLICK, NM_DBLCLK, NM_RCLICK, LVN_KEYDOWN, LVN_COLUMNCLICK),
// and the header's notifications passed on to the parent.
#include <algorithm>

#include "control_util.h"
#include "list_view_state.h"
#include "platform/header_controls.h"

namespace tarvex::controls::list_view {

namespace {

bool SingleSelection(const ListView& v) { return (Style(v) & LVS_SINGLESEL) != 0; }

// Leaves `row` as the one selected and focused row; -1 clears them all. The others are cleared
// first, so the parent hears the losses before the gain: going from row 1 to row 3 of four sends
// one note for row 1, then one for row 3. Rows that hold neither bit send nothing, since
// ChangeState returns early on an unchanged state.
void SelectOnly(ListView& v, int row) {
    const HWND self = v.hwnd;
    // Each ChangeState may notify the parent, which may destroy the list in its handler. The
    // handle is therefore copied beforehand and tested before `v` is touched again.
    for (int i = 0; IsWindow(self) && i < static_cast<int>(v.rows.size()); ++i)
        if (i != row) ChangeState(v, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (IsWindow(self) && row >= 0)
        ChangeState(v, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void MoveFocus(ListView& v, int row) {
    // The old focus is cleared through ChangeState so that the parent gets an LVN_ITEMCHANGED for
    // it. Setting the new focus alone would drop the old row's bit silently.
    if (v.focus >= 0 && v.focus != row) ChangeState(v, v.focus, 0, LVIS_FOCUSED);
    if (row >= 0) ChangeState(v, row, LVIS_FOCUSED, LVIS_FOCUSED);
}

// Selection by a click on `row` (-1: empty space) with the keys of `flags`.
void ClickSelect(ListView& v, int row, UINT flags) {
    const bool control = (flags & MK_CONTROL) && !SingleSelection(v);
    // Shift needs an anchor to extend from, so without one the click counts as a plain click. Ctrl
    // is tested first below and wins when both keys are held.
    const bool shift = (flags & MK_SHIFT) && !SingleSelection(v) && v.anchor >= 0;
    if (row < 0) {
        if (!control) SelectOnly(v, -1);
        return;
    }
    if (control) {
        const bool selected = (v.rows[row].state & LVIS_SELECTED) != 0;
        ChangeState(v, row, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        MoveFocus(v, row);
        v.anchor = row;
    } else if (shift) {
        // The anchor stays put, so repeated Shift clicks pivot on it: with anchor 5, a click on 8
        // selects 5 to 8, and a following click on 3 selects 3 to 5.
        const int low = std::min(v.anchor, row), high = std::max(v.anchor, row);
        for (int i = 0; i < static_cast<int>(v.rows.size()); ++i)
            ChangeState(v, i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
        MoveFocus(v, row);
    } else {
        SelectOnly(v, row);
        v.anchor = row;
    }
}

void TellActivate(ListView& v, UINT code, int row, int subItem, POINT pt, UINT keys) {
    NMITEMACTIVATE note{};
    note.hdr.code = code;
    note.iItem = row;
    note.iSubItem = subItem;
    note.ptAction = pt;
    note.uKeyFlags = keys;
    // In empty space the note goes out with iItem -1 and lParam 0.
    if (row >= 0) note.lParam = v.rows[row].lParam;
    Notify(v, note.hdr);
}

}  // namespace

// `hdr` is the first member of a larger note, so its address is also that of the whole structure
// the parent reads. SendMessage returns only after the parent has handled the note, and its
// handler may change rows or destroy the list meanwhile. Without a parent the answer is 0.
LRESULT Notify(const ListView& v, NMHDR& hdr) {
    HWND parent = GetParent(v.hwnd);
    if (parent == nullptr) return 0;
    hdr.hwndFrom = v.hwnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(v.hwnd));
    return SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void ChangeState(ListView& v, int row, UINT state, UINT mask) {
    if (row < 0 || row >= static_cast<int>(v.rows.size())) return;
    Row& r = v.rows[row];
    const UINT old = r.state;
    // Bits outside the mask survive: a row with both LVIS_FOCUSED (1) and LVIS_SELECTED (2), given
    // state 0 and mask 2, goes from 3 to 1.
    UINT now = (old & ~mask) | (state & mask);
    if (SingleSelection(v) && (now & LVIS_SELECTED) && !(old & LVIS_SELECTED)) {
        // The recursion ends after one level, because the inner calls only take the selected bit
        // away.
        for (int i = 0; i < static_cast<int>(v.rows.size()); ++i)
            if (i != row && (v.rows[i].state & LVIS_SELECTED)) ChangeState(v, i, 0, LVIS_SELECTED);
    }
    // `v.focus` has to agree with the rows' focused bits, so it follows before the early return
    // for an unchanged state.
    if ((now & LVIS_FOCUSED) && v.focus != row) {
        if (v.focus >= 0 && v.focus < static_cast<int>(v.rows.size()))
            v.rows[v.focus].state &= ~LVIS_FOCUSED;
        v.focus = row;
    } else if (!(now & LVIS_FOCUSED) && v.focus == row) {
        v.focus = -1;
    }
    if (now == old) return;
    r.state = now;
    NMLISTVIEW note{};
    note.hdr.code = LVN_ITEMCHANGED;
    note.iItem = row;
    note.uNewState = now;
    note.uOldState = old;
    note.uChanged = LVIF_STATE;
    note.lParam = r.lParam;
    Notify(v, note.hdr);
}

LRESULT OnMouseMessage(ListView* v, UINT msg, WPARAM wp, LPARAM lp) {
    const HWND self = v->hwnd;
    // Coordinates are signed 16-bit values and can be negative while the mouse is captured: 0xFFFB
    // is -5, not 65531.
    const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    int subItem = 0;
    const int row = HitTest(*v, pt, nullptr, &subItem);
    const UINT keys = static_cast<UINT>(wp);
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetFocus(self);
            // SetFocus runs the focus handlers of both windows before it returns, and one of them
            // may destroy the list.
            if (!IsWindow(self)) return 0;
            // A right press keeps a selection it lands in.
            if (msg == WM_LBUTTONDOWN || row < 0 || !(v->rows[row].state & LVIS_SELECTED))
                ClickSelect(*v, row, keys);
            if (IsWindow(self)) Redraw(*v);
            return 0;
        case WM_LBUTTONUP:
            TellActivate(*v, NM_CLICK, row, subItem, pt, keys);
            return 0;
        case WM_LBUTTONDBLCLK:
            TellActivate(*v, NM_DBLCLK, row, subItem, pt, keys);
            return 0;
        case WM_RBUTTONUP:
            TellActivate(*v, NM_RCLICK, row, subItem, pt, keys);
            return 0;
        default:
            return 0;
    }
}

LRESULT OnKeyDown(ListView* v, WPARAM wp, LPARAM) {
    const HWND self = v->hwnd;
    NMLVKEYDOWN note{};
    note.hdr.code = LVN_KEYDOWN;
    note.wVKey = static_cast<WORD>(wp);
    // The parent hears every key, including those the switch ignores, and before the focus moves.
    Notify(*v, note.hdr);
    // An empty list must stop here: `last` would be -1, and std::clamp needs its lower bound not
    // above the upper one.
    if (!IsWindow(self) || v->rows.empty()) return 0;
    const int last = static_cast<int>(v->rows.size()) - 1;
    const int page = std::max(1, RowsPerPage(*v));
    int to = v->focus;
    switch (wp) {
        case VK_UP:
            to = to < 0 ? 0 : to - 1;
            break;
        case VK_DOWN:
            to = to < 0 ? 0 : to + 1;
            break;
        case VK_PRIOR:
            to = std::max(0, to - page);
            break;
        case VK_NEXT:
            // Without a focus (-1) a page of 10 lands on row 9, the last row of the first page.
            to = to < 0 ? page - 1 : to + page;
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = last;
            break;
        default:
            return 0;
    }
    // The steps above may overshoot either end: from row 15 of 20, a page of 10 gives 25, which
    // becomes 19.
    to = std::clamp(to, 0, last);
    SelectOnly(*v, to);
    if (!IsWindow(self)) return 0;
    v->anchor = to;
    EnsureVisible(*v, to);
    Redraw(*v);
    return 0;
}

LRESULT OnHeaderNotify(ListView* v, WPARAM wp, LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr == nullptr || hdr->hwndFrom != v->header) return 0;
    const HWND self = v->hwnd;
    // The parent hears the header as it is (and may refuse a resize, a drag, a track).
    HWND parent = GetParent(self);
    // The message is passed on untouched, so hwndFrom still names the header, and the parent's
    // answer goes back to the header as its own.
    const LRESULT answer = parent != nullptr ? SendMessage(parent, WM_NOTIFY, wp, lp) : 0;
    if (!IsWindow(self)) return answer;
    if (hdr->code == HDN_ITEMCHANGED || hdr->code == HDN_TRACK || hdr->code == HDN_ENDTRACK) {
        Layout(*v);
        Redraw(*v);
    } else if (hdr->code == HDN_ITEMCLICK) {
        const auto* header = reinterpret_cast<const NMHEADERA*>(lp);
        NMLISTVIEW note{};
        note.hdr.code = LVN_COLUMNCLICK;
        note.iItem = -1;
        note.iSubItem = header->iItem;
        Notify(*v, note.hdr);
    }
    return answer;
}

}  // namespace tarvex::controls::list_view
