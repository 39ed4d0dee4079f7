// The combo box's state and what its files share: the window procedure and the selection
// field's behaviour in combo_box.cpp, painting in combo_box_paint.cpp, the CB_ messages in
// combo_box_messages.cpp.
#pragma once

#include <string>

#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {

constexpr WPARAM kVkF4 = 0x73;

struct Combo {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    HWND list = nullptr;
    HWND edit = nullptr;
    bool settingText = false;
    DWORD style = 0;
    UINT id = 0;
    bool dropped = false;
    bool focused = false;
    int selAtDrop = -1;
    int fieldHeight = 20;
    int dropHeight = 100;
    int editStart = 0, editEnd = 0;
    size_t limit = 0x7FFFFFFE;
    HFONT font = nullptr;
    bool extendedUI = false;  // CB_SETEXTENDEDUI: F4 does nothing, Down opens the list
    int droppedWidth = 0;     // CB_SETDROPPEDWIDTH; the list is never narrower than the combo box
};

inline DWORD Kind(const Combo* cb) { return cb->style & 3; }

inline bool HasEdit(const Combo* cb) { return Kind(cb) == CBS_DROPDOWN || Kind(cb) == CBS_SIMPLE; }

inline bool OwnerDraw(const Combo* cb) {
    return (cb->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// ---- combo_box.cpp -----------------------------------------------------------------------
std::string Text(Combo* cb);
void SetText(Combo* cb, const std::string& text);
int CurSel(Combo* cb);
void TextFromSelection(Combo* cb);
RECT ButtonRect(Combo* cb);
RECT DroppedRect(Combo* cb);
void Drop(Combo* cb);
void Close(Combo* cb, bool ok, bool notifyEnd = true);

// ---- combo_box_paint.cpp -----------------------------------------------------------------
LRESULT OnPaint(Combo* cb);

// ---- combo_box_messages.cpp --------------------------------------------------------------
LRESULT Forward(Combo* cb, UINT lbMsg, WPARAM wp, LPARAM lp);
LRESULT OnDeleteString(Combo* cb, WPARAM wp, LPARAM lp);
LRESULT OnResetContent(Combo* cb);
LRESULT OnSelectString(Combo* cb, WPARAM wp, LPARAM lp);
LRESULT OnSetCurSel(Combo* cb, WPARAM wp);
LRESULT OnShowDropDown(Combo* cb, WPARAM wp);
LRESULT OnGetDroppedControlRect(Combo* cb, LPARAM lp);
LRESULT OnSetItemHeight(Combo* cb, WPARAM wp, LPARAM lp);
LRESULT OnGetItemHeight(Combo* cb, WPARAM wp);
LRESULT OnSetExtendedUI(Combo* cb, WPARAM wp);
LRESULT OnGetDroppedWidth(Combo* cb);
LRESULT OnSetDroppedWidth(Combo* cb, WPARAM wp);
LRESULT OnSetTopIndex(Combo* cb, WPARAM wp);
LRESULT OnGetComboBoxInfo(Combo* cb, LPARAM lp);
LRESULT OnLimitText(Combo* cb, WPARAM wp);
LRESULT OnGetEditSel(Combo* cb, WPARAM wp, LPARAM lp);
LRESULT OnSetEditSel(Combo* cb, LPARAM lp);

}  // namespace tarvex::controls::lists
