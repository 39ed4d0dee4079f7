#include "console/configuration/scale_child_rect.h"

#include "platform/wnd.h"

void ScaleChildRect(RECT& child, const RECT& reference, int width, int height, unsigned flags) {
    // 64-bit products: a child far out on a large screen must not overflow before the division.
    const long long oldWidth = static_cast<long long>(reference.right) - reference.left;
    const long long oldHeight = static_cast<long long>(reference.bottom) - reference.top;
    const RECT was = child;
    auto scale = [](LONG edge, int now, long long before) {
        return static_cast<LONG>(static_cast<long long>(edge) * now / before);
    };
    if (!(flags & kScaleKeepLeft) && oldWidth > 0) child.left = scale(was.left, width, oldWidth);
    if (!(flags & kScaleKeepTop) && oldHeight > 0) child.top = scale(was.top, height, oldHeight);
    if (flags & kScaleAnchorRight)
        child.right = was.right + (width - reference.right);
    else if (oldWidth > 0)
        child.right = scale(was.right, width, oldWidth);
    if (flags & kScaleAnchorBottom)
        child.bottom = was.bottom + (height - reference.bottom);
    else if (oldHeight > 0)
        child.bottom = scale(was.bottom, height, oldHeight);
    if ((flags & kScaleKeepWidth) && (flags & kScaleAnchorRight))
        child.left = child.right - (was.right - was.left);
    if (flags & kScaleKeepHeight) {
        if (flags & kScaleKeepTop)
            child.bottom = child.top - was.top + was.bottom;
        else if (flags & kScaleAnchorBottom)
            child.top = child.bottom - (was.bottom - was.top);
    }
}

bool ReLayChild(CWnd& dialog, int id, const RECT& reference, int width, int height,
                unsigned flags) {
    CWnd* child = dialog.GetDlgItem(id);
    if (child == nullptr || child->m_hWnd == nullptr) return false;
    CRect rect;
    child->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    RECT moved = rect;
    ScaleChildRect(moved, reference, width, height, flags);
    child->MoveWindow(moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top,
                      TRUE);
    return true;
}
