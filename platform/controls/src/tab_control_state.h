// The tab control's state and what its files share: the window procedure, layout, mouse and
// keys in tab_control.cpp, painting in tab_control_paint.cpp, the TCM_ messages in
// tab_control_messages.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "platform/window.h"

namespace tarvex::controls::tab_control {

constexpr int kMargin = 2;         // around the tab row
constexpr int kButtonSpacing = 3;  // between TCS_BUTTONS buttons
constexpr int kDefaultFixedWidth = 96;
constexpr int kDefaultMinWidth = 0;  // without TCM_SETMINTABWIDTH an item is as wide as its text
constexpr int kBorder = 4;           // the display area's frame

struct TabItem {
    std::string text;
    LPARAM lParam = 0;
    DWORD state = 0;
    RECT rect{};
    int row = 0;
    int image = -1;  // index in the image list, -1 for none
};

struct Tab {
    HWND hwnd = nullptr;
    std::vector<TabItem> items;
    int cursel = -1;
    int focus = -1;
    HFONT font = nullptr;
    SIZE itemSize{0, 0};
    SIZE padding{6, 3};
    int minWidth = kDefaultMinWidth;
    int rows = 0;
    int rowHeight = 0;
    HIMAGELIST images = nullptr;
};

constexpr int kImageGap = 3;  // between an item's image and its text

// ---- tab_control.cpp ---------------------------------------------------------------------
void ItemParts(const Tab& t, HDC dc, const TabItem& item, RECT* image, RECT* text);
DWORD Style(const Tab& t);
void Layout(Tab& t);
int TabAreaHeight(const Tab& t);
void Redraw(const Tab& t);
bool Select(Tab& t, int index);
int HitTest(const Tab& t, POINT pt, UINT* flags);

// ---- tab_control_paint.cpp ---------------------------------------------------------------
LRESULT OnPaint(Tab* t);

// ---- tab_control_messages.cpp ------------------------------------------------------------
LRESULT OnInsertItem(Tab* t, WPARAM wp, LPARAM lp);
LRESULT OnDeleteItem(Tab* t, WPARAM wp);
LRESULT OnDeleteAllItems(Tab* t);
LRESULT OnGetItem(Tab* t, WPARAM wp, LPARAM lp);
LRESULT OnSetItem(Tab* t, WPARAM wp, LPARAM lp);
LRESULT OnGetItemRect(Tab* t, WPARAM wp, LPARAM lp);
LRESULT OnSetCurSel(Tab* t, WPARAM wp);
LRESULT OnSetCurFocus(Tab* t, WPARAM wp);
LRESULT OnHitTest(Tab* t, LPARAM lp);
LRESULT OnAdjustRect(Tab* t, WPARAM wp, LPARAM lp);
LRESULT OnSetItemSize(Tab* t, LPARAM lp);
LRESULT OnSetPadding(Tab* t, LPARAM lp);
LRESULT OnSetMinTabWidth(Tab* t, LPARAM lp);
LRESULT OnSetImageList(Tab* t, LPARAM lp);

}  // namespace tarvex::controls::tab_control
