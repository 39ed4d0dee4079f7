#include "console/frame/custom_menu_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "skin/controls/ds_menu_item.h"

namespace custom_menu_layout {

namespace {

bool Hidden(const DSMenuItem* item) { return (item->nState & kStateHidden) != 0; }

int RowHeightOf(const DSMenuItem* item) {
    return item->nKind == kKindSeparator ? kSeparatorHeight : kRowHeight;
}

}  // namespace

std::vector<Row> Rows(const DSMenuItem* root, int width) {
    std::vector<Row> rows;
    if (root == nullptr) return rows;
    int y = 0;
    const int count = GetDSMenuSubItemCount(root);
    for (int i = 0; i < count; ++i) {
        DSMenuItem* item = GetDSMenuSubItem(root, i);
        if (item == nullptr || Hidden(item)) continue;
        const int h = RowHeightOf(item);
        rows.push_back(Row{item, i, CRect(0, y, width - 1, y + h)});
        y += h;
    }
    return rows;
}

int CharacterCount(const char* text) {
    if (text == nullptr) return 0;
    const std::size_t length = std::strlen(text);
    int characters = 0;
    for (std::size_t at = 0; at < length; ++characters)
        at += static_cast<std::size_t>(std::max(1, tarvex::ansi_char_length(text + at)));
    return characters;
}

Measure MeasureRows(const DSMenuItem* root) {
    Measure m;
    if (root == nullptr) return m;
    int most = -1;
    const int count = GetDSMenuSubItemCount(root);
    for (int i = 0; i < count; ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(root, i);
        if (item == nullptr || Hidden(item)) continue;
        const int characters = CharacterCount(item->szCaption);
        if (characters > most) {
            most = characters;
            m.longestText = item->szCaption;
        }
        if (item->nKind == kKindPopup) m.hasPopup = true;
        m.height += RowHeightOf(item);
    }
    return m;
}

int MenuWidth(int textWidth, bool showIcons, bool hasPopup) {
    const int width =
        textWidth + (showIcons ? kIconColumnWidth : 0) + (hasPopup ? kPopupArrowWidth : 0);
    return std::max(width, kMinWidth);
}

CRect PlaceMenu(int x, int y, int width, int height, const CRect& desktop, unsigned flags,
                bool subMenu, int parentLeft) {
    CRect r(x, y, x + width, y + height);
    if (r.bottom > desktop.bottom) {
        r.bottom = y;
        r.top = y - height;
        if (r.top < desktop.top) {
            r.bottom = desktop.bottom;
            r.top = desktop.bottom - height;
        }
    }
    if (r.right > desktop.right) {
        if (subMenu)
            r.right = parentLeft - 2;
        else if (flags == kAlignRight)
            r.right = desktop.right;
        else
            r.right = x;
        r.left = r.right - width;
    }
    return r;
}

DSMenuItem* HitRow(const DSMenuItem* root, int width, CPoint point, CRect* rect) {
    for (const Row& row : Rows(root, width)) {
        if (!row.rect.PtInRect(point)) continue;
        if (rect != nullptr) *rect = row.rect;
        return row.item;
    }
    return nullptr;
}

DSMenuItem* NextRow(const DSMenuItem* root, const DSMenuItem* hot, bool down) {
    if (root == nullptr) return nullptr;
    const int count = GetDSMenuSubItemCount(root);
    if (count <= 0) return const_cast<DSMenuItem*>(hot);
    if (hot == nullptr) return GetDSMenuSubItem(root, down ? 0 : count - 1);
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (GetDSMenuSubItem(root, i) == hot) at = i;
    if (at < 0) return const_cast<DSMenuItem*>(hot);
    const int step = down ? 1 : -1;
    int next = at + step;
    if (next >= 0 && next < count) {
        const DSMenuItem* item = GetDSMenuSubItem(root, next);
        if (item != nullptr && item->nKind == kKindSeparator) next += step;
    }
    if (next < 0 || next >= count) return const_cast<DSMenuItem*>(hot);
    return GetDSMenuSubItem(root, next);
}

bool CanChoose(const DSMenuItem* item) {
    return item != nullptr && item->nKind != kKindPopup && item->nKind != kKindSeparator &&
           !(item->nState & kStateDisabled);
}

}  // namespace custom_menu_layout
