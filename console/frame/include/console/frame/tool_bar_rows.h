// The rows of the tool-bar view: how a command bar's DSMenuItem tree lies out as a vertical list.
// Every item that exists and is not hidden (0x10) takes one row, 9 pixels for a separator (kind
// 256) and 23 for anything else; below an open pop-up (kind 1 with 0x10000) come the rows of its
// own items, not indented. Rows are stacked without gaps in tree order.
//
// Everything here is one walk over the rows from the top: painting, hit testing and measuring a
// bar cost one pass however many rows it has, and painting stops at the first row below the
// window. The walk reads the tree only (it is the registry's); it never keeps a pointer.
#pragma once

#include <utility>

#include "platform/win_types.h"
#include "skin/controls/ds_menu_item.h"

namespace toolbar_rows {

constexpr int kRowHeight = 23;
constexpr int kSeparatorHeight = 9;
// The title strip across the top of the view, and the first row three pixels below it.
constexpr int kTitleHeight = 30;
constexpr int kFirstRowTop = 33;
constexpr int kRowLeft = 1;

constexpr int kKindPopup = 1;
constexpr int kKindCommandBit = 0x10;
constexpr int kKindSeparator = 256;
constexpr int kStateDisabled = 0x2;
constexpr int kStateHidden = 0x10;
constexpr int kStateSelected = 0x1000;
constexpr int kStateOpen = 0x10000;

inline bool IsSeparator(const DSMenuItem* item) { return item->nKind == kKindSeparator; }
inline bool IsPopup(const DSMenuItem* item) { return item->nKind == kKindPopup; }
inline bool IsCommand(const DSMenuItem* item) {
    return !IsSeparator(item) && (item->nKind & kKindCommandBit) != 0;
}
inline bool IsHidden(const DSMenuItem* item) { return (item->nState & kStateHidden) != 0; }
inline bool IsDisabled(const DSMenuItem* item) { return (item->nState & kStateDisabled) != 0; }
inline bool IsOpenGroup(const DSMenuItem* item) {
    return IsPopup(item) && (item->nState & kStateOpen) != 0;
}
inline int RowHeight(const DSMenuItem* item) {
    return IsSeparator(item) ? kSeparatorHeight : kRowHeight;
}

// One shown row: its item, the item whose child it is, and its vertical extent.
struct Row {
    DSMenuItem* item;
    DSMenuItem* parent;
    int top;
    int height;
};

namespace detail {
// Walks the shown children of `parent` from `y`; false once `visit` asked to stop.
template <class Visit>
bool WalkLevel(DSMenuItem* parent, int& y, Visit& visit) {
    const int count = GetDSMenuSubItemCount(parent);
    for (int i = 0; i < count; ++i) {
        DSMenuItem* item = GetDSMenuSubItem(parent, i);
        if (item == nullptr || IsHidden(item)) continue;
        const Row row{item, parent, y, RowHeight(item)};
        y += row.height;
        if (!visit(row)) return false;
        if (IsOpenGroup(item) && !WalkLevel(item, y, visit)) return false;
    }
    return true;
}
}  // namespace detail

// Calls `visit(const Row&)` for every shown row of `bar` in display order, the first row at `top`;
// `visit` answers false to stop the walk. Returns the y just past the last row visited. A null
// bar has no rows.
template <class Visit>
int WalkRows(DSMenuItem* bar, int top, Visit&& visit) {
    int y = top;
    if (bar != nullptr) detail::WalkLevel(bar, y, visit);
    return y;
}

// The height of every shown row of `bar` (open groups' rows included).
int MeasureRows(DSMenuItem* bar);

// The row that can be clicked under `point` (client coordinates) when the rows start at
// kFirstRowTop moved by `offset` and reach from kRowLeft to `clientRight` - 1; null when none.
// Separators and disabled items cannot be hit, nor can a row where it lies under the title strip.
// `parent` (when given) receives the hit item's parent.
DSMenuItem* HitTestRows(DSMenuItem* bar, int offset, int clientRight, POINT point,
                        DSMenuItem** parent = nullptr);

// Whether `item` is somewhere in `bar`'s tree (hidden items and closed groups' items included).
bool ContainsItem(const DSMenuItem* bar, const DSMenuItem* item);

// The height of the rows of `group`'s own shown items, without their open children's rows: what
// the list loses from below the group when it closes.
int DirectChildRowsHeight(const DSMenuItem* group);

// Clears the selected flag (0x1000) of the item of `item`'s radio group (its nValue) that carries
// it: among `parent`'s items in order, the first of that group with the flag loses it and the
// search of that level ends; the items before it are searched the same way, level by level,
// whatever their kind. Nothing for radio group 0.
void ClearRadioGroupSelection(DSMenuItem* parent, const DSMenuItem* item);

}  // namespace toolbar_rows
