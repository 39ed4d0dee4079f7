// The "ListBox" window class (and "ComboLBox", the drop-down list of a combo box).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "list_box.h"
#include "control_util.h"
#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

constexpr LRESULT kDlgcWantArrows = 0x0001;
constexpr LRESULT kDlgcWantChars = 0x0080;

struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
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
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;   // button held in the list
    bool comboTrack = false; // a dropped combo list following the mouse
    bool redraw = true;
};

ListBox* Get(HWND hwnd) { return support::StateOf<ListBox>(hwnd); }

bool Multi(const ListBox* lb) { return (lb->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool HasStrings(const ListBox* lb) {
    return (lb->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 || (lb->style & LBS_HASSTRINGS);
}
bool OwnerDraw(const ListBox* lb) { return (lb->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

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
    SendMessage(lb->notify, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(lb->ctlId), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(lb->hwnd));
}

int VisibleRows(ListBox* lb) {
    RECT rc;
    GetClientRect(lb->hwnd, &rc);
    int rows = (rc.bottom - rc.top) / std::max(1, lb->itemHeight);
    return std::max(1, rows);
}

void UpdateScroll(ListBox* lb) {
    if (!(lb->style & WS_VSCROLL)) return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (lb->style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = static_cast<int>(lb->items.size()) - 1;
    if (si.nMax < 0) si.nMax = 0;
    si.nPage = static_cast<UINT>(VisibleRows(lb));
    si.nPos = lb->top;
    SetScrollInfo(lb->hwnd, SB_VERT, &si, TRUE);
}

void Invalidate(ListBox* lb) {
    if (lb->redraw) InvalidateRect(lb->hwnd, nullptr, TRUE);
}

int MaxTop(ListBox* lb) {
    return std::max(0, static_cast<int>(lb->items.size()) - VisibleRows(lb));
}

void SetTop(ListBox* lb, int top) {
    top = std::clamp(top, 0, MaxTop(lb));
    if (top == lb->top) return;
    lb->top = top;
    UpdateScroll(lb);
    Invalidate(lb);
}

void EnsureVisible(ListBox* lb, int index) {
    if (index < 0) return;
    int rows = VisibleRows(lb);
    if (index < lb->top) SetTop(lb, index);
    else if (index >= lb->top + rows) SetTop(lb, index - rows + 1);
}

void Changed(ListBox* lb) {
    lb->top = std::clamp(lb->top, 0, MaxTop(lb));
    UpdateScroll(lb);
    Invalidate(lb);
}

int Count(const ListBox* lb) { return static_cast<int>(lb->items.size()); }

UINT MeasureItem(ListBox* lb, int index, ULONG_PTR data) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = lb->ctlType;
    mis.CtlID = lb->ctlId;
    mis.itemID = static_cast<UINT>(index);
    mis.itemHeight = static_cast<UINT>(lb->itemHeight);
    RECT rc;
    GetClientRect(lb->hwnd, &rc);
    mis.itemWidth = static_cast<UINT>(rc.right);
    mis.itemData = data;
    if (lb->notify) SendMessage(lb->notify, WM_MEASUREITEM, lb->ctlId, reinterpret_cast<LPARAM>(&mis));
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
        auto it = std::upper_bound(lb->items.begin(), lb->items.end(), item,
                                   [](const Item& a, const Item& b) { return CompareNoCase(a.text, b.text) < 0; });
        index = static_cast<int>(it - lb->items.begin());
    } else if (add || index < 0 || index > Count(lb)) {
        if (!add && index > Count(lb)) return LB_ERR;
        index = Count(lb);
    }
    lb->items.insert(lb->items.begin() + index, item);
    if (lb->selected >= index) ++lb->selected;
    if (lb->caret >= index && Count(lb) > 1) ++lb->caret;
    if (lb->anchor >= index && Count(lb) > 1) ++lb->anchor;
    Changed(lb);
    return index;
}

LRESULT Delete(ListBox* lb, int index) {
    if (index < 0 || index >= Count(lb)) return LB_ERR;
    lb->items.erase(lb->items.begin() + index);
    if (lb->selected == index) lb->selected = -1;
    else if (lb->selected > index) --lb->selected;
    if (lb->caret >= Count(lb)) lb->caret = Count(lb) - 1;
    else if (lb->caret > index) --lb->caret;
    if (lb->anchor >= Count(lb)) lb->anchor = Count(lb) - 1;
    else if (lb->anchor > index) --lb->anchor;
    Changed(lb);
    return Count(lb);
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

// Single selection, or in extended mode a selection of just this item. Returns true when it changed.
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
        bool want = (i >= from && i <= to) || (keepOthers && lb->items[static_cast<size_t>(i)].selected);
        if (lb->items[static_cast<size_t>(i)].selected != want) changed = true;
        lb->items[static_cast<size_t>(i)].selected = want;
    }
    Invalidate(lb);
    return changed;
}

RECT ItemRect(ListBox* lb, int index) {
    RECT rc;
    GetClientRect(lb->hwnd, &rc);
    rc.top = (index - lb->top) * lb->itemHeight;
    rc.bottom = rc.top + lb->itemHeight;
    return rc;
}

// The item under a client point, clamped to the existing items; -1 for an empty list.
int ItemAt(ListBox* lb, int y, bool* outside) {
    RECT rc;
    GetClientRect(lb->hwnd, &rc);
    int idx = lb->top + (y < 0 ? -1 : y / std::max(1, lb->itemHeight));
    bool out = y < 0 || y >= rc.bottom || idx >= Count(lb);
    if (outside) *outside = out;
    if (Count(lb) == 0) return -1;
    return std::clamp(idx, 0, Count(lb) - 1);
}

void Paint(ListBox* lb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lb->hwnd, &ps);
    HBRUSH bg = nullptr;
    if (lb->notify)
        bg = reinterpret_cast<HBRUSH>(SendMessage(lb->notify, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(lb->hwnd)));
    if (!bg) {
        bg = GetSysColorBrush(COLOR_WINDOW);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    }
    RECT client;
    GetClientRect(lb->hwnd, &client);
    FillRect(dc, &client, bg);
    HGDIOBJ oldFont = lb->font ? SelectObject(dc, lb->font) : nullptr;
    bool enabled = IsWindowEnabled(lb->hwnd) != FALSE;
    for (int i = lb->top; i < Count(lb); ++i) {
        RECT rc = ItemRect(lb, i);
        if (rc.top >= client.bottom) break;
        bool sel = IsSelected(lb, i);
        bool focus = lb->focused && i == lb->caret;
        if (OwnerDraw(lb)) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = lb->ctlType;
            dis.CtlID = lb->ctlId;
            dis.itemID = static_cast<UINT>(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = (sel ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
            dis.hwndItem = lb->hwnd;
            dis.hDC = dc;
            dis.rcItem = rc;
            dis.itemData = lb->items[static_cast<size_t>(i)].data;
            SendMessage(lb->notify, WM_DRAWITEM, lb->ctlId, reinterpret_cast<LPARAM>(&dis));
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
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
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
    EndPaint(lb->hwnd, &ps);
}

void ComputeItemHeight(ListBox* lb) {
    HDC dc = GetDC(lb->hwnd);
    HGDIOBJ old = lb->font ? SelectObject(dc, lb->font) : nullptr;
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) lb->itemHeight = std::max<int>(1, tm.tmHeight);
    if (old) SelectObject(dc, old);
    ReleaseDC(lb->hwnd, dc);
}

void ApplyIntegralHeight(ListBox* lb) {
    if ((lb->style & LBS_NOINTEGRALHEIGHT) || (lb->style & LBS_COMBOBOX)) return;
    RECT client, win;
    GetClientRect(lb->hwnd, &client);
    GetWindowRect(lb->hwnd, &win);
    int extra = client.bottom % std::max(1, lb->itemHeight);
    if (extra == 0 || client.bottom <= lb->itemHeight) return;
    SetWindowPos(lb->hwnd, nullptr, 0, 0, win.right - win.left, win.bottom - win.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Keyboard or mouse moved the focus item to `index`, with the modifier state.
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
            if (press) changed = SelectOnly(lb, index);
            else changed = SelectRange(lb, lb->anchor, index, false);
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
        case VK_UP: target = lb->caret < 0 ? 0 : cur - 1; break;
        case VK_DOWN: target = lb->caret < 0 ? 0 : cur + 1; break;
        case VK_LEFT: target = cur - 1; break;
        case VK_RIGHT: target = cur + 1; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = n - 1; break;
        case VK_PRIOR: target = cur == lb->top ? cur - rows + 1 : lb->top; break;
        case VK_NEXT: target = cur == lb->top + rows - 1 ? cur + rows - 1 : lb->top + rows - 1; break;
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
        default: return;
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

void ScrollMessage(ListBox* lb, int code) {
    int rows = VisibleRows(lb);
    switch (code) {
        case SB_LINEUP: SetTop(lb, lb->top - 1); break;
        case SB_LINEDOWN: SetTop(lb, lb->top + 1); break;
        case SB_PAGEUP: SetTop(lb, lb->top - rows); break;
        case SB_PAGEDOWN: SetTop(lb, lb->top + rows); break;
        case SB_TOP: SetTop(lb, 0); break;
        case SB_BOTTOM: SetTop(lb, MaxTop(lb)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            GetScrollInfo(lb->hwnd, SB_VERT, &si);
            SetTop(lb, si.nTrackPos);
            break;
        }
        default: break;
    }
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
            if (lb->style & LBS_OWNERDRAWVARIABLE) lb->style = (lb->style & ~LBS_OWNERDRAWVARIABLE) | LBS_OWNERDRAWFIXED;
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
            if (OwnerDraw(lb)) lb->itemHeight = static_cast<int>(MeasureItem(lb, 0, 0));
            ApplyIntegralHeight(lb);
            UpdateScroll(lb);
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
            if (lb->comboTrack) SetCapture(hwnd);
            else if (GetCapture() == hwnd) ReleaseCapture();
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
                int idx = ItemAt(lb, y, &outside);
                if (!outside) MouseSelect(lb, idx, 0, true);
                return 0;
            }
            if (!(lb->style & LBS_COMBOBOX)) SetFocus(hwnd);
            bool outside = false;
            int idx = ItemAt(lb, y, &outside);
            if (outside && y >= 0 && idx == Count(lb) - 1 && lb->top + y / std::max(1, lb->itemHeight) >= Count(lb)) {
                return 0;  // below the last item
            }
            lb->tracking = true;
            SetCapture(hwnd);
            MouseSelect(lb, idx, wp, true);
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (!lb->tracking && !lb->comboTrack) return 0;
            int y = GET_Y_LPARAM(lp);
            bool outside = false;
            int idx = ItemAt(lb, y, &outside);
            if (idx < 0) return 0;
            if (lb->comboTrack) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                POINT pt{GET_X_LPARAM(lp), y};
                if (!PtInRect(&rc, pt) && !lb->tracking) return 0;
                if (y < 0) idx = std::max(0, lb->top - 1);
                else if (y >= rc.bottom) idx = std::min(Count(lb) - 1, lb->top + VisibleRows(lb));
                else if (outside) return 0;
                MouseSelect(lb, idx, 0, false);
                return 0;
            }
            if (!(lb->style & LBS_MULTIPLESEL) && idx != lb->caret) MouseSelect(lb, idx, wp & ~MK_CONTROL, false);
            return 0;
        }
        case WM_LBUTTONUP: {
            if (lb->comboTrack) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                bool outside = false;
                ItemAt(lb, pt.y, &outside);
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
            int y = GET_Y_LPARAM(lp);
            int idx = ItemAt(lb, y, &outside);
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
            SetTop(lb, lb->top - (delta / 120) * 3);
            return 0;
        }
        case WM_VSCROLL:
            ScrollMessage(lb, LOWORD(wp));
            return 0;
        case WM_MOUSEACTIVATE:
            if (lb->style & LBS_COMBOBOX) return MA_NOACTIVATE;
            break;
        case WM_KEYDOWN:
            if (lb->comboTrack || (lb->style & LBS_COMBOBOX)) {
                if (wp == VK_ESCAPE) { EndComboTrack(lb, false); return 0; }
                if (wp == VK_RETURN) { EndComboTrack(lb, true); return 0; }
            }
            KeyDown(lb, static_cast<int>(wp));
            return 0;
        case WM_CHAR:
            CharTyped(lb, static_cast<char>(wp));
            return 0;

        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            int idx = Insert(lb, msg == LB_INSERTSTRING ? static_cast<int>(static_cast<INT_PTR>(wp)) : -1, lp,
                             msg == LB_ADDSTRING);
            if (idx >= 0 && OwnerDraw(lb) && (lb->style & LBS_OWNERDRAWVARIABLE)) MeasureItem(lb, idx, lb->items[static_cast<size_t>(idx)].data);
            return idx;
        }
        case LB_DELETESTRING:
            return Delete(lb, static_cast<int>(static_cast<INT_PTR>(wp)));
        case LB_RESETCONTENT:
            lb->items.clear();
            lb->selected = lb->caret = lb->anchor = -1;
            lb->top = 0;
            Changed(lb);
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
            return Find(lb, static_cast<int>(static_cast<INT_PTR>(wp)), reinterpret_cast<const char*>(lp),
                        msg == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            if (Multi(lb)) return LB_ERR;
            LRESULT i = Find(lb, static_cast<int>(static_cast<INT_PTR>(wp)), reinterpret_cast<const char*>(lp), false);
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
            for (int i = std::max(0, from); i <= to && i < Count(lb); ++i) lb->items[static_cast<size_t>(i)].selected = select;
            Invalidate(lb);
            return LB_OKAY;
        }
        case LB_GETSELCOUNT: {
            if (!Multi(lb)) return LB_ERR;
            return std::count_if(lb->items.begin(), lb->items.end(), [](const Item& it) { return it.selected; });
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
        case LB_GETITEMHEIGHT:
            return lb->itemHeight;
        case LB_SETITEMHEIGHT: {
            int h = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lp)));
            if (h <= 0 || h > 255) return LB_ERR;
            lb->itemHeight = h;
            Changed(lb);
            return LB_OKAY;
        }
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
            int idx = ItemAt(lb, y, &out);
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
}  // namespace tarvex::controls::lists
