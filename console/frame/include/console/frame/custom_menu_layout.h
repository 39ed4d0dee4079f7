// The skinned pop-up menu's arithmetic, apart from its windows: the rows a menu shows and where,
// the text its width is measured from, its size and its place on the desktop, the row under a
// point, the arrow keys' next row and whether a row can be chosen. Over trees of DSMenuItem: a
// root's sub-items are the rows; kinds 16 command, 1 pop-up, 256 separator; state 0x2 disabled,
// 0x8 checked, 0x10 hidden.
//
// Rows follow each other from y = 0, separators 9 pixels high, other rows 23; hidden rows take
// no height and are never hit, but the arrow keys still land on them. The width comes from the
// visible text with the most characters (characters of the process code page, not bytes; the
// first of equal counts wins) plus 70 for the icon column and 15 for a pop-up arrow, at least 90.
// A menu that would leave the desktop at the bottom opens upwards; at the right a sub-menu opens
// left of its parent, flags 8 keep it flush with the desktop's right edge, and otherwise it ends
// at the point. Pure functions: no windows, no state.
#pragma once

#include <vector>

#include "platform/geometry.h"

struct DSMenuItem;

namespace custom_menu_layout {

inline constexpr int kRowHeight = 23;
inline constexpr int kSeparatorHeight = 9;
inline constexpr int kIconColumnWidth = 70;
inline constexpr int kPopupArrowWidth = 15;
inline constexpr int kMinWidth = 90;
inline constexpr unsigned kAlignRight = 8;

inline constexpr int kKindPopup = 1;
inline constexpr int kKindCommand = 16;
inline constexpr int kKindSeparator = 256;
inline constexpr int kStateDisabled = 0x2;
inline constexpr int kStateChecked = 0x8;
inline constexpr int kStateHidden = 0x10;

struct Row {
    DSMenuItem* item;
    int index;   // among the root's sub-items, hidden ones counted
    CRect rect;  // client coordinates of the menu window
};

// The visible rows of `root` in a menu window `width` wide (each row spans 0 .. width - 1).
std::vector<Row> Rows(const DSMenuItem* root, int width);

// What the menu's size is made of: the text to measure, whether a pop-up row shows, the height.
struct Measure {
    const char* longestText = "";
    bool hasPopup = false;
    int height = 0;
};
Measure MeasureRows(const DSMenuItem* root);
// The characters of `text` in the process code page.
int CharacterCount(const char* text);
// The menu's width for its measured text.
int MenuWidth(int textWidth, bool showIcons, bool hasPopup);
// The menu's rectangle on the desktop for the point (x, y): see the model above. `parentLeft`
// is the left edge of the parent menu window (sub-menus only).
CRect PlaceMenu(int x, int y, int width, int height, const CRect& desktop, unsigned flags,
                bool subMenu, int parentLeft);

// The visible row under a client point, with its rectangle; null for none.
DSMenuItem* HitRow(const DSMenuItem* root, int width, CPoint point, CRect* rect);
// The row the arrow keys go to from `hot` (null: none): Down the next row, or the one after a
// separator; Up the same backwards; with no such row `hot` stays; with none hot Down takes the
// first row and Up the last. Hidden rows are not skipped.
DSMenuItem* NextRow(const DSMenuItem* root, const DSMenuItem* hot, bool down);
// Whether a row can be chosen: a command that is not disabled (not a pop-up, not a separator).
bool CanChoose(const DSMenuItem* item);

}  // namespace custom_menu_layout
