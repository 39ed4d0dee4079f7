// The report-mode list view's state and what its files share: the window procedure, layout and
// scrolling in list_view.cpp, the LVM_ item and column messages in list_view_items.cpp, painting
// and custom draw in list_view_paint.cpp, mouse, keys, selection and notifications in
// list_view_input.cpp.
//
// The rows keep their texts by sub-item number (cell 0 is the item); the columns map header
// items to sub-item numbers; the column widths live in the header, which is the one place they
// change (a drag on a divider, LVM_SETCOLUMNWIDTH). Rows are `rowHeight` high from just below the
// header; `top` is the first row shown, `scrollX` the pixels scrolled to the left.
#pragma once

#include <string>
#include <vector>

#include "platform/image_list.h"
#include "platform/list_view.h"
#include "platform/window.h"

namespace tarvex::controls::list_view {

constexpr int kCellPadding = 6;  // between a cell's edge and its text
constexpr int kImageGap = 2;     // between an image and the text after it
constexpr int kWheelRows = 3;    // rows per wheel notch

struct Cell {
    std::string text;
    int image = -1;
};

struct Row {
    std::vector<Cell> cells;  // by sub-item number
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
};

struct Column {
    int fmt = LVCFMT_LEFT;
    int subItem = 0;
};

struct ListView {
    HWND hwnd = nullptr;
    HWND header = nullptr;
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD exStyle = 0;
    HFONT font = nullptr;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    COLORREF back;
    COLORREF text;
    COLORREF textBack;
    int top = 0;
    int scrollX = 0;
    int focus = -1;
    int anchor = -1;
    int rowHeight = 16;
    int headerHeight = 0;
    bool hasFocus = false;
    ListView();
};

// ---- list_view.cpp -----------------------------------------------------------------------
DWORD Style(const ListView& v);
// Header, row height and scroll bars after a change of size, font, columns or rows.
void Layout(ListView& v);
void Redraw(const ListView& v);
// The client area below the header.
RECT RowsArea(const ListView& v);
int RowsPerPage(const ListView& v);
int TotalWidth(const ListView& v);
void ScrollTo(ListView& v, int top, int scrollX);
void EnsureVisible(ListView& v, int row);

// ---- list_view_items.cpp -----------------------------------------------------------------
int ColumnCount(const ListView& v);
// The header's rectangle of column `index`, moved by the horizontal scroll; false for none.
bool ColumnRect(const ListView& v, int index, RECT* rect);
// The column showing sub-item `subItem`, or -1.
int ColumnOfSubItem(const ListView& v, int subItem);
const Cell* CellOf(const ListView& v, int row, int subItem);
RECT RowRect(const ListView& v, int row);
// A cell's rectangle for a column, and its image and label parts.
bool CellParts(const ListView& v, int row, int column, RECT* bounds, RECT* image, RECT* label);
int HitTest(const ListView& v, POINT pt, UINT* flags, int* subItem);
LRESULT OnItemMessage(ListView* v, UINT msg, WPARAM wp, LPARAM lp);

// ---- list_view_input.cpp -----------------------------------------------------------------
LRESULT Notify(const ListView& v, NMHDR& hdr);
// Changes row `row`'s state bits under `mask` and tells the parent (LVN_ITEMCHANGED).
void ChangeState(ListView& v, int row, UINT state, UINT mask);
LRESULT OnMouseMessage(ListView* v, UINT msg, WPARAM wp, LPARAM lp);
LRESULT OnKeyDown(ListView* v, WPARAM wp, LPARAM lp);
LRESULT OnHeaderNotify(ListView* v, WPARAM wp, LPARAM lp);

// ---- list_view_paint.cpp -----------------------------------------------------------------
void Paint(ListView& v, HDC dc);

}  // namespace tarvex::controls::list_view
