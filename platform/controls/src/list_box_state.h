// The state of one list box ("ListBox", or "ComboLBox", the drop-down list of a combo box) and
// what the files of the list box share: layout and scrolling (list_box_layout.cpp), items
// (list_box_items.cpp), selection (list_box_selection.cpp), painting (list_box_paint.cpp),
// mouse and keyboard (list_box_input.cpp), the LB_ messages (list_box_messages.cpp) and folder
// listings (list_box_dir.cpp). The window procedure is in list_box.cpp.
//
// Layout: one column of rows of the item height (LBS_OWNERDRAWVARIABLE: each item's own height,
// measured by the owner when it is added), or with LBS_MULTICOLUMN columns of the column width
// filled top to bottom and scrolled sideways a column at a time. `top` is always the first
// visible item (in multicolumn lists the first item of the first visible column).
#pragma once

#include <string>
#include <vector>

#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {

constexpr DWORD kDefaultLocale = 0x0409;

struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;  // LBS_OWNERDRAWVARIABLE only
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
    int aveCharWidth = 8;       // of the font: dialog units for tab stops, horizontal line steps
    int columnWidth = 0;        // LBS_MULTICOLUMN; 0 = the client width
    int hExtent = 0;            // LB_SETHORIZONTALEXTENT, pixels
    int hOffset = 0;            // horizontal scroll of a single-column list, pixels
    std::vector<int> tabStops;  // dialog units, ascending; empty = every 32
    bool tabEvery = false;      // a single stop repeats
    DWORD locale = kDefaultLocale;
    std::string dirFolder;  // the folder LB_DIR listed last
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;    // button held in the list
    bool comboTrack = false;  // a dropped combo list following the mouse
    bool redraw = true;
};

inline bool Multi(const ListBox* lb) {
    return (lb->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
inline bool HasStrings(const ListBox* lb) {
    return (lb->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 ||
           (lb->style & LBS_HASSTRINGS);
}
inline bool OwnerDraw(const ListBox* lb) {
    return (lb->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
inline bool Variable(const ListBox* lb) { return (lb->style & LBS_OWNERDRAWVARIABLE) != 0; }
inline bool MultiColumn(const ListBox* lb) { return (lb->style & LBS_MULTICOLUMN) != 0; }
inline int Count(const ListBox* lb) { return static_cast<int>(lb->items.size()); }

// ---- Layout and scrolling (list_box_layout.cpp) --------------------------------------------
RECT Client(const ListBox* lb);
// An item's height: its own for LBS_OWNERDRAWVARIABLE, else the list's; at least 1.
int HeightOf(const ListBox* lb, int i);
// Multicolumn geometry: rows in a column, the column width, the columns that fit.
int RowsPerColumn(const ListBox* lb);
int VisibleColumns(const ListBox* lb);
// Items shown from the top (whole ones, at least one): the keyboard's page and the scroll page.
int VisibleRows(ListBox* lb);
int MaxTop(ListBox* lb);
void UpdateScroll(ListBox* lb);
// Repaints the whole list unless WM_SETREDRAW turned drawing off.
void Invalidate(ListBox* lb);
// Scrolls so `top` is the first visible item (clamped; a column start in multicolumn lists).
void SetTop(ListBox* lb, int top);
// Scrolls the least that shows item `index` whole.
void EnsureVisible(ListBox* lb, int index);
// After items, heights or sizes changed: clamps the scroll positions, updates the bars, repaints.
void Changed(ListBox* lb);
RECT ItemRect(ListBox* lb, int index);
// The item row a client point falls on, before clamping to the items: below the last item it
// is Count() or more, above the first visible one less than `top`.
int RawItemAt(ListBox* lb, POINT pt);
// The item under a client point, clamped to the existing items; -1 for an empty list.
int ItemAt(ListBox* lb, POINT pt, bool* outside);
// The item height and average character width of the list's font.
void ComputeItemHeight(ListBox* lb);
// Without LBS_NOINTEGRALHEIGHT the list shrinks to show whole items only.
void ApplyIntegralHeight(ListBox* lb);
// Scroll requests (the scroll code in the low word of `wp`): rows, or columns and pixels sideways.
LRESULT OnVScroll(ListBox* lb, WPARAM wp);
LRESULT OnHScroll(ListBox* lb, WPARAM wp);

// ---- Items (list_box_items.cpp) --------------------------------------------------------------
// WM_COMMAND `code` to the owner (LBS_NOTIFY lists and drop-down lists only).
void Notify(ListBox* lb, UINT code);
// Asks the owner the height of an owner-draw item (WM_MEASUREITEM).
UINT MeasureItem(ListBox* lb, int index, ULONG_PTR data);
// Adds (at its sorted place with `add` and LBS_SORT, else at the end) or inserts at `index` the
// item `lparam` (its text, or its data for lists without strings). Returns its index or LB_ERR.
int Insert(ListBox* lb, int index, LPARAM lparam, bool add);
// Removes item `index`; the count left or LB_ERR.
LRESULT Delete(ListBox* lb, int index);
// Every item leaves (reset or destruction): each owner-draw item is reported once.
void RemoveAll(ListBox* lb);
// The next item after `start` (wrapping) whose text begins with `text`, or with `exact` equals
// it, ignoring case; lists without strings compare item data. LB_ERR when none.
LRESULT Find(ListBox* lb, int start, const char* text, bool exact);

// ---- Selection (list_box_selection.cpp) ----------------------------------------------------
bool IsSelected(const ListBox* lb, int i);
// Single selection, or in extended mode a selection of just this item. Returns true when it
// changed.
bool SelectOnly(ListBox* lb, int index);
// Moves the focus item to `index` from the keyboard, selecting as the style and Shift and Ctrl
// say; `notify` sends LBN_SELCHANGE when the selection changed.
void MoveTo(ListBox* lb, int index, bool shift, bool ctrl, bool notify);
// A click (`press`) on item `index`, or the mouse dragged onto it, with the keys of `keys`.
void MouseSelect(ListBox* lb, int index, WPARAM keys, bool press);

// ---- Painting (list_box_paint.cpp) ---------------------------------------------------------
LRESULT OnPaint(ListBox* lb);
// LB_SETTABSTOPS: no stops restores every 32 dialog units, one stop repeats, several must
// ascend. Bad arrays change nothing.
bool SetTabStops(ListBox* lb, int count, const int* stops);

// ---- Mouse and keyboard (list_box_input.cpp) -------------------------------------------------
LRESULT OnSetFocus(ListBox* lb);
LRESULT OnKillFocus(ListBox* lb);
LRESULT OnLButtonDown(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnMouseMove(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnLButtonUp(ListBox* lb, LPARAM lp);
LRESULT OnLButtonDblClk(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnCaptureChanged(ListBox* lb, LPARAM lp);
LRESULT OnMouseWheel(ListBox* lb, WPARAM wp);
LRESULT OnKeyDown(ListBox* lb, WPARAM wp);
LRESULT OnChar(ListBox* lb, WPARAM wp);

// ---- Folder listings (list_box_dir.cpp) ----------------------------------------------------
// LB_DIR: adds the entries of a folder that match a pattern.
LRESULT OnDir(ListBox* lb, WPARAM wp, LPARAM lp);

// ---- The LB_ messages (list_box_messages.cpp) ------------------------------------------------
LRESULT OnAddString(ListBox* lb, LPARAM lp);
LRESULT OnInsertString(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnDeleteString(ListBox* lb, WPARAM wp);
LRESULT OnResetContent(ListBox* lb);
LRESULT OnGetText(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnGetTextLen(ListBox* lb, WPARAM wp);
LRESULT OnFindString(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnFindStringExact(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnSelectString(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnGetCurSel(ListBox* lb);
LRESULT OnSetCurSel(ListBox* lb, WPARAM wp);
LRESULT OnGetSel(ListBox* lb, WPARAM wp);
LRESULT OnSetSel(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnSelItemRange(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnSelItemRangeEx(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnGetSelCount(ListBox* lb);
LRESULT OnGetSelItems(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnGetItemData(ListBox* lb, WPARAM wp);
LRESULT OnSetItemData(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnSetTopIndex(ListBox* lb, WPARAM wp);
LRESULT OnGetItemHeight(ListBox* lb, WPARAM wp);
LRESULT OnSetItemHeight(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnSetColumnWidth(ListBox* lb, WPARAM wp);
LRESULT OnSetHorizontalExtent(ListBox* lb, WPARAM wp);
LRESULT OnSetTabStops(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnInitStorage(ListBox* lb, WPARAM wp);
LRESULT OnSetLocale(ListBox* lb, WPARAM wp);
LRESULT OnGetItemRect(ListBox* lb, WPARAM wp, LPARAM lp);
LRESULT OnItemFromPoint(ListBox* lb, LPARAM lp);
LRESULT OnSetCaretIndex(ListBox* lb, WPARAM wp);
LRESULT OnSetAnchorIndex(ListBox* lb, WPARAM wp);

}  // namespace tarvex::controls::lists
