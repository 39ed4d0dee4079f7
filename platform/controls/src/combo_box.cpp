// The "ComboBox" window class: a selection field (a text field of its own for CBS_DROPDOWN and
// CBS_SIMPLE) over a "ComboLBox" list, which drops down as a top-most pop-up window (or stays
// below the field as a child with CBS_SIMPLE). The items live in the list; the combo box
// forwards its CB_ messages to the list's LB_ messages. When the "Edit" class is registered the
// text field of CBS_DROPDOWN/CBS_SIMPLE is an Edit child (id 1001), otherwise a field of its own.
#include <algorithm>
#include <string>
#include "combo_box_state.h"
#include "control_util.h"
#include "list_box.h"
#include "platform/controls.h"
#include "platform/dialog_codes.h"
#include "platform/edit.h"
#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

Combo* Get(HWND hwnd) { return support::StateOf<Combo>(hwnd); }

void Notify(Combo* cb, UINT code) {
    if (!cb->parent) return;
    SendMessage(cb->parent, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(cb->id), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(cb->hwnd));
}

}  // namespace

std::string Text(Combo* cb) {
    int n = GetWindowTextLength(cb->hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(cb->hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

void SetText(Combo* cb, const std::string& text) {
    if (cb->edit) {
        cb->settingText = true;
        SetWindowText(cb->edit, text.c_str());
        SendMessage(cb->edit, EM_SETSEL, 0, -1);
        cb->settingText = false;
        return;
    }
    DefWindowProc(cb->hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    cb->editStart = 0;
    cb->editEnd = static_cast<int>(text.size());
    InvalidateRect(cb->hwnd, nullptr, TRUE);
}

int CurSel(Combo* cb) { return static_cast<int>(SendMessage(cb->list, LB_GETCURSEL, 0, 0)); }

// The field shows the selected item.
void TextFromSelection(Combo* cb) {
    int sel = CurSel(cb);
    std::string text;
    if (sel >= 0 && (!OwnerDraw(cb) || (cb->style & CBS_HASSTRINGS))) {
        LRESULT n = SendMessage(cb->list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
        if (n > 0) {
            text.assign(static_cast<size_t>(n) + 1, '\0');
            SendMessage(cb->list, LB_GETTEXT, static_cast<WPARAM>(sel),
                        reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(n));
        }
    }
    SetText(cb, text);
}

RECT ButtonRect(Combo* cb) {
    RECT rc;
    GetClientRect(cb->hwnd, &rc);
    rc.bottom = std::min<LONG>(rc.bottom, cb->fieldHeight);
    rc.left = rc.right - GetSystemMetrics(SM_CXVSCROLL);
    return rc;
}

RECT DroppedRect(Combo* cb) {  // screen coordinates of the list when dropped
    RECT wr;
    GetWindowRect(cb->hwnd, &wr);
    int itemH = static_cast<int>(SendMessage(cb->list, LB_GETITEMHEIGHT, 0, 0));
    int count = static_cast<int>(SendMessage(cb->list, LB_GETCOUNT, 0, 0));
    int h;
    if (cb->style & CBS_OWNERDRAWVARIABLE) {
        // The items' own heights, up to the drop height; at least the first item shows.
        auto heightOf = [cb](int i) {
            return std::max(1, static_cast<int>(SendMessage(cb->list, LB_GETITEMHEIGHT,
                                                            static_cast<WPARAM>(i), 0)));
        };
        int total = 0;
        for (int i = 0; i < count && total < cb->dropHeight; ++i) total += heightOf(i);
        h = std::max(count > 0 ? heightOf(0) : itemH, std::min(total, cb->dropHeight));
    } else {
        h = std::max(itemH, std::min(cb->dropHeight, std::max(1, count) * itemH));
    }
    h += 2;
    int w = std::max(static_cast<int>(wr.right - wr.left), cb->droppedWidth);
    RECT r{wr.left, wr.bottom, wr.left + w, wr.bottom + h};
    SIZE screen = tarvex::user::ScreenSize();
    if (r.bottom > screen.cy && wr.top - h >= 0) {
        r.top = wr.top - h;
        r.bottom = wr.top;
    }
    return r;
}

void Drop(Combo* cb) {
    if (cb->dropped || Kind(cb) == CBS_SIMPLE) return;
    Notify(cb, CBN_DROPDOWN);
    cb->dropped = true;
    cb->selAtDrop = CurSel(cb);
    RECT r = DroppedRect(cb);
    SetWindowPos(cb->list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (cb->selAtDrop >= 0)
        SendMessage(cb->list, LB_SETTOPINDEX, static_cast<WPARAM>(cb->selAtDrop), 0);
    SendMessage(cb->list, kListTrack, 1, 0);
    InvalidateRect(cb->hwnd, nullptr, TRUE);
}

// Closes the list: `ok` keeps the selection made in it, otherwise the one before the drop returns.
void Close(Combo* cb, bool ok, bool notifyEnd) {
    if (!cb->dropped) return;
    cb->dropped = false;
    SendMessage(cb->list, kListTrack, 0, 0);
    SetWindowPos(cb->list, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    int sel = CurSel(cb);
    if (ok) {
        if (sel != cb->selAtDrop) {
            TextFromSelection(cb);
            Notify(cb, CBN_SELCHANGE);
        }
        if (notifyEnd) Notify(cb, CBN_SELENDOK);
    } else {
        if (sel != cb->selAtDrop) {
            SendMessage(cb->list, LB_SETCURSEL, static_cast<WPARAM>(cb->selAtDrop), 0);
            TextFromSelection(cb);
        }
        if (notifyEnd) Notify(cb, CBN_SELENDCANCEL);
    }
    Notify(cb, CBN_CLOSEUP);
    InvalidateRect(cb->hwnd, nullptr, TRUE);
}

namespace {

void EditChar(Combo* cb, char ch) {
    std::string s = Text(cb);
    int a = std::min(cb->editStart, cb->editEnd), b = std::max(cb->editStart, cb->editEnd);
    a = std::clamp(a, 0, static_cast<int>(s.size()));
    b = std::clamp(b, 0, static_cast<int>(s.size()));
    if (ch == '\b') {
        if (a == b && a > 0) --a;
        if (a == b) return;
        s.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    } else {
        if (static_cast<unsigned char>(ch) < 0x20) return;
        if (s.size() - static_cast<size_t>(b - a) + 1 > cb->limit) return;
        s.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), 1, ch);
        ++a;
    }
    DefWindowProc(cb->hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
    cb->editStart = cb->editEnd = a;
    Notify(cb, CBN_EDITUPDATE);
    InvalidateRect(cb->hwnd, nullptr, TRUE);
    Notify(cb, CBN_EDITCHANGE);
}

WNDPROC gEditProc = nullptr;  // the Edit class procedure, under the combo's subclass

// The edit field of a combo box: the keys that work the list go to the combo box, and focus
// changes are reported as the combo box's.
LRESULT EditSubclass(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    HWND combo = GetParent(edit);
    Combo* cb = combo ? Get(combo) : nullptr;
    if (cb && cb->edit == edit) {
        switch (msg) {
            case WM_KEYDOWN:
                if (wp == VK_UP || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT ||
                    wp == kVkF4 || ((wp == VK_ESCAPE || wp == VK_RETURN) && cb->dropped)) {
                    SendMessage(combo, WM_KEYDOWN, wp, lp);
                    return 0;
                }
                break;
            case WM_SYSKEYDOWN:
                if (wp == VK_UP || wp == VK_DOWN) {
                    SendMessage(combo, WM_SYSKEYDOWN, wp, lp);
                    return 0;
                }
                break;
            case WM_SETFOCUS: {
                LRESULT r = CallWindowProc(gEditProc, edit, msg, wp, lp);
                cb->focused = true;
                Notify(cb, CBN_SETFOCUS);
                return r;
            }
            case WM_KILLFOCUS: {
                LRESULT r = CallWindowProc(gEditProc, edit, msg, wp, lp);
                if (reinterpret_cast<HWND>(wp) != combo) {
                    cb->focused = false;
                    Close(cb, false);
                    Notify(cb, CBN_KILLFOCUS);
                }
                return r;
            }
            default:
                break;
        }
    }
    return CallWindowProc(gEditProc, edit, msg, wp, lp);
}

void OnNcCreate(Combo* cb, const CREATESTRUCT* cs) {
    cb->style = static_cast<DWORD>(cs->style);
    if (!(cb->style & 3)) cb->style |= CBS_DROPDOWN;
    cb->parent = cs->hwndParent;
    cb->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs->hMenu));
    // Scroll-bar styles belong to the drop-down list; the box itself shows none.
    if (cs->style & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLong(cb->hwnd, GWL_STYLE,
                      static_cast<LONG>(cs->style & ~(WS_VSCROLL | WS_HSCROLL)));
}

// Makes the list (a pop-up, or a child below the field for CBS_SIMPLE) and the text field, and
// sizes the box to its field.
LRESULT OnCreate(Combo* cb, const CREATESTRUCT* cs) {
    const HWND hwnd = cb->hwnd;
    DWORD lbStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT;
    if (cb->style & CBS_SORT) lbStyle |= LBS_SORT;
    if (cb->style & CBS_HASSTRINGS) lbStyle |= LBS_HASSTRINGS;
    if (cb->style & CBS_OWNERDRAWVARIABLE)
        lbStyle |= LBS_OWNERDRAWVARIABLE;
    else if (OwnerDraw(cb))
        lbStyle |= LBS_OWNERDRAWFIXED;
    if (cb->style & WS_HSCROLL) lbStyle |= WS_HSCROLL;
    if (cb->style & CBS_DISABLENOSCROLL) lbStyle |= LBS_DISABLENOSCROLL;
    if (Kind(cb) == CBS_SIMPLE) {
        cb->list = CreateWindowEx(0, kComboListClass, "", WS_CHILD | WS_VISIBLE | lbStyle, 0, 0,
                                  cs->cx, 10, hwnd, nullptr, nullptr, nullptr);
    } else {
        cb->list =
            CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kComboListClass, "",
                           WS_POPUP | lbStyle, 0, 0, cs->cx, 10, hwnd, nullptr, nullptr, nullptr);
    }
    if (!cb->list) return -1;
    SendMessage(cb->list, kListSetCombo, reinterpret_cast<WPARAM>(hwnd),
                static_cast<LPARAM>(cb->id));
    int itemH = static_cast<int>(SendMessage(cb->list, LB_GETITEMHEIGHT, 0, 0));
    cb->fieldHeight = itemH + 6;
    if (OwnerDraw(cb) && cb->parent) {
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                              cb->id,
                              static_cast<UINT>(-1),
                              static_cast<UINT>(cs->cx),
                              static_cast<UINT>(itemH),
                              0};
        SendMessage(cb->parent, WM_MEASUREITEM, cb->id, reinterpret_cast<LPARAM>(&mis));
        cb->fieldHeight = static_cast<int>(mis.itemHeight) + 6;
    }
    cb->dropHeight = std::max(itemH, cs->cy - cb->fieldHeight);
    WNDCLASS editClass{};
    if (HasEdit(cb) && GetClassInfo(nullptr, WC_EDIT, &editClass)) {
        int w = Kind(cb) == CBS_SIMPLE ? cs->cx : cs->cx - GetSystemMetrics(SM_CXVSCROLL);
        cb->edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL,
                                  2, 2, std::max(0, w - 4), std::max(0, cb->fieldHeight - 4), hwnd,
                                  reinterpret_cast<HMENU>(1001), nullptr, nullptr);
        if (cb->edit) {
            WNDPROC old = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(cb->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditSubclass)));
            if (old != EditSubclass) gEditProc = old;
        }
    }
    if (Kind(cb) == CBS_SIMPLE) {
        MoveWindow(cb->list, 0, cb->fieldHeight, cs->cx, std::max(0, cs->cy - cb->fieldHeight),
                   FALSE);
    } else {
        SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, cb->fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

// The drop-down goes while the combo box can still pass its WM_DELETEITEMs on.
LRESULT OnDestroy(Combo* cb, WPARAM wp, LPARAM lp) {
    if (cb->dropped) {
        cb->dropped = false;
        SendMessage(cb->list, kListTrack, 0, 0);
    }
    if (cb->list && !(GetWindowLong(cb->list, GWL_STYLE) & WS_CHILD)) {
        HWND list = cb->list;
        cb->list = nullptr;
        DestroyWindow(list);
    }
    return DefWindowProc(cb->hwnd, WM_DESTROY, wp, lp);
}

// A pop-up list still there (its creation went wrong halfway) goes with the box.
void OnNcDestroy(Combo* cb) {
    if (cb->list && !(GetWindowLong(cb->list, GWL_STYLE) & WS_CHILD)) DestroyWindow(cb->list);
}

LRESULT OnSetFont(Combo* cb, WPARAM wp, LPARAM lp) {
    cb->font = reinterpret_cast<HFONT>(wp);
    SendMessage(cb->list, WM_SETFONT, wp, lp);
    if (cb->edit) SendMessage(cb->edit, WM_SETFONT, wp, lp);
    InvalidateRect(cb->hwnd, nullptr, TRUE);
    return 0;
}

// WM_GETTEXT and WM_GETTEXTLENGTH: the text field's text when there is an Edit child.
LRESULT OnGetText(Combo* cb, UINT msg, WPARAM wp, LPARAM lp) {
    if (cb->edit) return SendMessage(cb->edit, msg, wp, lp);
    return DefWindowProc(cb->hwnd, msg, wp, lp);
}

LRESULT OnSetText(Combo* cb, WPARAM wp, LPARAM lp) {
    if (cb->edit) {
        cb->settingText = true;
        LRESULT r = SendMessage(cb->edit, WM_SETTEXT, wp, lp);
        cb->settingText = false;
        return r;
    }
    LRESULT r = DefWindowProc(cb->hwnd, WM_SETTEXT, wp, lp);
    const char* t = reinterpret_cast<const char*>(lp);
    cb->editStart = 0;
    cb->editEnd = t ? static_cast<int>(std::string(t).size()) : 0;
    InvalidateRect(cb->hwnd, nullptr, TRUE);
    return r;
}

LRESULT OnSetFocus(Combo* cb) {
    if (cb->edit) {
        SetFocus(cb->edit);
        return 0;
    }
    cb->focused = true;
    InvalidateRect(cb->hwnd, nullptr, TRUE);
    Notify(cb, CBN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(Combo* cb) {
    if (cb->edit) return 0;
    cb->focused = false;
    Close(cb, false);
    InvalidateRect(cb->hwnd, nullptr, TRUE);
    Notify(cb, CBN_KILLFOCUS);
    return 0;
}

void ToggleDrop(Combo* cb) {
    if (cb->dropped)
        Close(cb, true);
    else
        Drop(cb);
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK: a drop-down list box drops anywhere, a drop-down box on
// its button.
LRESULT OnLButtonDown(Combo* cb, LPARAM lp) {
    SetFocus(cb->hwnd);
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    RECT b = ButtonRect(cb);
    if (Kind(cb) == CBS_DROPDOWNLIST || (Kind(cb) == CBS_DROPDOWN && PtInRect(&b, pt)))
        ToggleDrop(cb);
    return 0;
}

// Alt+Up and Alt+Down open and close the list.
LRESULT OnSysKeyDown(Combo* cb, WPARAM wp, LPARAM lp) {
    if ((wp == VK_DOWN || wp == VK_UP) && Kind(cb) != CBS_SIMPLE) {
        ToggleDrop(cb);
        return 0;
    }
    return DefWindowProc(cb->hwnd, WM_SYSKEYDOWN, wp, lp);
}

LRESULT OnKeyDown(Combo* cb, WPARAM wp, LPARAM lp) {
    switch (wp) {
        case kVkF4:
            if (Kind(cb) == CBS_SIMPLE || cb->extendedUI) return 0;
            ToggleDrop(cb);
            return 0;
        case VK_ESCAPE:
            if (cb->dropped) Close(cb, false);
            return 0;
        case VK_RETURN:
            if (cb->dropped) Close(cb, true);
            return 0;
        case VK_DOWN:
            if (cb->extendedUI && !cb->dropped && Kind(cb) != CBS_SIMPLE) {
                Drop(cb);
                return 0;
            }
            SendMessage(cb->list, WM_KEYDOWN, wp, lp);
            return 0;
        case VK_UP:
        case VK_PRIOR:
        case VK_NEXT:
            SendMessage(cb->list, WM_KEYDOWN, wp, lp);
            return 0;
        case VK_HOME:
        case VK_END:
            if (!HasEdit(cb)) {
                SendMessage(cb->list, WM_KEYDOWN, wp, lp);
            } else {
                cb->editStart = cb->editEnd = wp == VK_HOME ? 0 : GetWindowTextLength(cb->hwnd);
                InvalidateRect(cb->hwnd, nullptr, TRUE);
            }
            return 0;
        default:
            return 0;
    }
}

LRESULT OnChar(Combo* cb, WPARAM wp, LPARAM lp) {
    if (HasEdit(cb))
        EditChar(cb, static_cast<char>(wp));
    else if (wp >= 0x20)
        SendMessage(cb->list, WM_CHAR, wp, lp);
    return 0;
}

// Notifications from the text field and the list become the combo box's own.
LRESULT OnCommand(Combo* cb, WPARAM wp, LPARAM lp) {
    if (cb->edit && reinterpret_cast<HWND>(lp) == cb->edit) {
        if (!cb->settingText && HIWORD(wp) == EN_CHANGE) Notify(cb, CBN_EDITCHANGE);
        if (!cb->settingText && HIWORD(wp) == EN_UPDATE) Notify(cb, CBN_EDITUPDATE);
        return 0;
    }
    if (reinterpret_cast<HWND>(lp) == cb->list) {
        UINT code = HIWORD(wp);
        if (code == LBN_SELCHANGE) {
            if (cb->dropped) cb->selAtDrop = CurSel(cb);  // keys in the list commit at once
            TextFromSelection(cb);
            Notify(cb, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK && Kind(cb) == CBS_SIMPLE) {
            Notify(cb, CBN_DBLCLK);
        }
        return 0;
    }
    return DefWindowProc(cb->hwnd, WM_COMMAND, wp, lp);
}

// The list ends a drop: wp nonzero when an item was chosen.
LRESULT OnComboListDone(Combo* cb, WPARAM wp) {
    Close(cb, wp != 0);
    return 0;
}

LRESULT OnMeasureItem(Combo* cb, LPARAM lp) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    mis->CtlType = ODT_COMBOBOX;
    mis->CtlID = cb->id;
    return cb->parent ? SendMessage(cb->parent, WM_MEASUREITEM, cb->id, lp) : 0;
}

// The list's items are the combo box's: the owner sees the combo box as the control (and a
// framework reflects the drawing to the combo box's object).
LRESULT OnDrawItem(Combo* cb, LPARAM lp) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    dis->CtlType = ODT_COMBOBOX;
    dis->CtlID = cb->id;
    dis->hwndItem = cb->hwnd;
    return cb->parent ? SendMessage(cb->parent, WM_DRAWITEM, cb->id, lp) : 0;
}

// The list's order and deletion questions name the combo box to its owner.
LRESULT OnCompareItem(Combo* cb, LPARAM lp) {
    auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
    cis->CtlType = ODT_COMBOBOX;
    cis->CtlID = cb->id;
    cis->hwndItem = cb->hwnd;
    return cb->parent && IsWindow(cb->parent) ? SendMessage(cb->parent, WM_COMPAREITEM, cb->id, lp)
                                              : 0;
}

LRESULT OnDeleteItem(Combo* cb, LPARAM lp) {
    auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lp);
    dis->CtlType = ODT_COMBOBOX;
    dis->CtlID = cb->id;
    dis->hwndItem = cb->hwnd;
    return cb->parent && IsWindow(cb->parent) ? SendMessage(cb->parent, WM_DELETEITEM, cb->id, lp)
                                              : 0;
}

// WM_CTLCOLORLISTBOX and WM_CTLCOLOREDIT from the children: the owner colours them.
LRESULT OnCtlColor(Combo* cb, UINT msg, WPARAM wp, LPARAM lp) {
    return cb->parent ? SendMessage(cb->parent, msg, wp, lp) : 0;
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    Combo* cb = support::StateFor<Combo>(hwnd, msg, wp, lp, answer, {OnNcCreate, OnNcDestroy});
    if (!cb) return answer;
    switch (msg) {
        case WM_CREATE:
            return OnCreate(cb, reinterpret_cast<const CREATESTRUCT*>(lp));
        case WM_DESTROY:
            return OnDestroy(cb, wp, lp);
        case WM_PAINT:
            return OnPaint(cb);
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            return OnSetFont(cb, wp, lp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(cb->font);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return OnGetText(cb, msg, wp, lp);
        case WM_SETTEXT:
            return OnSetText(cb, wp, lp);
        case WM_SETFOCUS:
            return OnSetFocus(cb);
        case WM_KILLFOCUS:
            return OnKillFocus(cb);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnLButtonDown(cb, lp);
        case WM_SYSKEYDOWN:
            return OnSysKeyDown(cb, wp, lp);
        case WM_KEYDOWN:
            return OnKeyDown(cb, wp, lp);
        case WM_CHAR:
            return OnChar(cb, wp, lp);
        case WM_COMMAND:
            return OnCommand(cb, wp, lp);
        case kComboListDone:
            return OnComboListDone(cb, wp);
        case WM_MEASUREITEM:
            return OnMeasureItem(cb, lp);
        case WM_DRAWITEM:
            return OnDrawItem(cb, lp);
        case WM_COMPAREITEM:
            return OnCompareItem(cb, lp);
        case WM_DELETEITEM:
            return OnDeleteItem(cb, lp);
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
            return OnCtlColor(cb, msg, wp, lp);

        case CB_ADDSTRING:
            return Forward(cb, LB_ADDSTRING, wp, lp);
        case CB_INSERTSTRING:
            return Forward(cb, LB_INSERTSTRING, wp, lp);
        case CB_DELETESTRING:
            return OnDeleteString(cb, wp, lp);
        case CB_RESETCONTENT:
            return OnResetContent(cb);
        case CB_GETCOUNT:
            return Forward(cb, LB_GETCOUNT, 0, 0);
        case CB_GETLBTEXT:
            return Forward(cb, LB_GETTEXT, wp, lp);
        case CB_GETLBTEXTLEN:
            return Forward(cb, LB_GETTEXTLEN, wp, lp);
        case CB_FINDSTRING:
            return Forward(cb, LB_FINDSTRING, wp, lp);
        case CB_FINDSTRINGEXACT:
            return Forward(cb, LB_FINDSTRINGEXACT, wp, lp);
        case CB_SELECTSTRING:
            return OnSelectString(cb, wp, lp);
        case CB_GETCURSEL:
            return Forward(cb, LB_GETCURSEL, 0, 0);
        case CB_SETCURSEL:
            return OnSetCurSel(cb, wp);
        case CB_GETITEMDATA:
            return Forward(cb, LB_GETITEMDATA, wp, 0);
        case CB_SETITEMDATA:
            return Forward(cb, LB_SETITEMDATA, wp, lp);
        case CB_SHOWDROPDOWN:
            return OnShowDropDown(cb, wp);
        case CB_GETDROPPEDSTATE:
            return cb->dropped ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT:
            return OnGetDroppedControlRect(cb, lp);
        case CB_SETITEMHEIGHT:
            return OnSetItemHeight(cb, wp, lp);
        case CB_GETITEMHEIGHT:
            return OnGetItemHeight(cb, wp);
        case CB_SETEXTENDEDUI:
            return OnSetExtendedUI(cb, wp);
        case CB_GETEXTENDEDUI:
            return cb->extendedUI ? TRUE : FALSE;
        case CB_DIR:
            return Forward(cb, LB_DIR, wp, lp);
        case CB_SETDROPPEDWIDTH:
            return OnSetDroppedWidth(cb, wp);
        case CB_GETDROPPEDWIDTH:
            return OnGetDroppedWidth(cb);
        case CB_SETHORIZONTALEXTENT:
            return Forward(cb, LB_SETHORIZONTALEXTENT, wp, 0);
        case CB_GETHORIZONTALEXTENT:
            return Forward(cb, LB_GETHORIZONTALEXTENT, 0, 0);
        case CB_GETTOPINDEX:
            return Forward(cb, LB_GETTOPINDEX, 0, 0);
        case CB_SETTOPINDEX:
            return OnSetTopIndex(cb, wp);
        case CB_INITSTORAGE:
            return Forward(cb, LB_INITSTORAGE, wp, lp);
        case CB_SETLOCALE:
            return Forward(cb, LB_SETLOCALE, wp, 0);
        case CB_GETLOCALE:
            return Forward(cb, LB_GETLOCALE, 0, 0);
        case kListDirFolder:
            return Forward(cb, kListDirFolder, 0, 0);
        case CB_GETCOMBOBOXINFO:
            return OnGetComboBoxInfo(cb, lp);
        case CB_LIMITTEXT:
            return OnLimitText(cb, wp);
        case CB_GETEDITSEL:
            return OnGetEditSel(cb, wp, lp);
        case CB_SETEDITSEL:
            return OnSetEditSel(cb, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterComboClass() {
    WNDCLASS probe{};
    if (GetClassInfo(nullptr, kComboBoxClass, &probe)) return true;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ComboProc;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kComboBoxClass;
    return RegisterClass(&wc) != 0;
}

const bool kComboClassRegistered = AddClassRegistrar(RegisterComboClass);

}  // namespace
}  // namespace tarvex::controls::lists

BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
    if (!info || !IsWindow(combo)) return FALSE;
    return SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)) ? TRUE : FALSE;
}
