#include "console/frame/tool_bar_rows.h"

namespace toolbar_rows {

int MeasureRows(DSMenuItem* bar) {
    return WalkRows(bar, 0, [](const Row&) { return true; });
}

DSMenuItem* HitTestRows(DSMenuItem* bar, int offset, int clientRight, POINT point,
                        DSMenuItem** parent) {
    if (parent != nullptr) *parent = nullptr;
    // The title strip covers whatever row was scrolled up under it.
    if (point.y < kTitleHeight || point.x < kRowLeft || point.x >= clientRight - 1) return nullptr;
    DSMenuItem* hit = nullptr;
    WalkRows(bar, kFirstRowTop + offset, [&](const Row& row) {
        if (row.top > point.y) return false;  // rows only go further down from here
        if (point.y >= row.top + row.height) return true;
        if (!IsSeparator(row.item) && !IsDisabled(row.item)) {
            hit = row.item;
            if (parent != nullptr) *parent = row.parent;
        }
        return false;
    });
    return hit;
}

bool ContainsItem(const DSMenuItem* bar, const DSMenuItem* item) {
    if (bar == nullptr || item == nullptr) return false;
    const int count = GetDSMenuSubItemCount(bar);
    for (int i = 0; i < count; ++i) {
        const DSMenuItem* child = GetDSMenuSubItem(bar, i);
        if (child == nullptr) continue;
        if (child == item || ContainsItem(child, item)) return true;
    }
    return false;
}

int DirectChildRowsHeight(const DSMenuItem* group) {
    int height = 0;
    const int count = GetDSMenuSubItemCount(group);
    for (int i = 0; i < count; ++i) {
        const DSMenuItem* child = GetDSMenuSubItem(group, i);
        if (child != nullptr && !IsHidden(child)) height += RowHeight(child);
    }
    return height;
}

void ClearRadioGroupSelection(DSMenuItem* parent, const DSMenuItem* item) {
    if (parent == nullptr || item == nullptr || item->nValue == 0) return;
    const int count = GetDSMenuSubItemCount(parent);
    for (int i = 0; i < count; ++i) {
        DSMenuItem* child = GetDSMenuSubItem(parent, i);
        if (child == nullptr) continue;
        if (child->nValue == item->nValue && (child->nState & kStateSelected) != 0) {
            child->nState &= ~kStateSelected;
            return;
        }
        ClearRadioGroupSelection(child, item);
    }
}

}  // namespace toolbar_rows
