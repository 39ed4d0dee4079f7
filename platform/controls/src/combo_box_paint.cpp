// Painting the combo box's selection field: the owner's colours, the selected item's text (or
// the owner's drawing of it for owner-draw lists without a text field) and the drop button.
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
LRESULT OnPaint(Combo* cb) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(cb->hwnd, &ps);
    RECT field;
    GetClientRect(cb->hwnd, &field);
    field.bottom = std::min<LONG>(field.bottom, cb->fieldHeight);
    HBRUSH bg = nullptr;
    if (cb->parent)
        bg = reinterpret_cast<HBRUSH>(
            SendMessage(cb->parent, HasEdit(cb) ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX,
                        reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(cb->hwnd)));
    if (!bg) {
        bg = GetSysColorBrush(COLOR_WINDOW);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    FillRect(dc, &field, bg);
    HGDIOBJ oldFont = cb->font ? SelectObject(dc, cb->font) : nullptr;
    RECT text = field;
    if (Kind(cb) != CBS_SIMPLE) text.right = ButtonRect(cb).left;
    InflateRect(&text, -2, -2);
    int sel = CurSel(cb);
    bool highlight = cb->focused && !cb->dropped && Kind(cb) == CBS_DROPDOWNLIST;
    if (OwnerDraw(cb) && !HasEdit(cb)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = cb->id;
        dis.itemID = static_cast<UINT>(sel);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) |
                        (IsWindowEnabled(cb->hwnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = cb->hwnd;
        dis.hDC = dc;
        dis.rcItem = text;
        dis.itemData = sel >= 0 ? static_cast<ULONG_PTR>(SendMessage(cb->list, LB_GETITEMDATA,
                                                                     static_cast<WPARAM>(sel), 0))
                                : 0;
        if (cb->parent)
            SendMessage(cb->parent, WM_DRAWITEM, cb->id, reinterpret_cast<LPARAM>(&dis));
    } else if (!cb->edit) {
        std::string s = Text(cb);
        if (highlight) {
            FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawText(dc, s.c_str(), static_cast<int>(s.size()), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SetBkMode(dc, oldMode);
        if (highlight) DrawFocusRect(dc, &text);
    }
    if (Kind(cb) != CBS_SIMPLE) {
        RECT b = ButtonRect(cb);
        FillRect(dc, &b, GetSysColorBrush(COLOR_BTNFACE));
        int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2 - 2;
        for (int i = 0; i < 4; ++i) {
            RECT line{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
            FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
        }
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(cb->hwnd, &ps);
    return 0;
}

}  // namespace tarvex::controls::lists
