#include "console/navigation/device_tree_ctrl.h"

#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

BEGIN_MESSAGE_MAP(CDeviceTreeCtrl, CMonitorTreeCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// The mark is kept one up in the item's first spare word, so a fresh item (all zero) has none.
void CDeviceTreeCtrl::SetExpandMark(Node* item, int mark) {
    if (item == nullptr || item == DSTI_ROOTITEM || item == DSTI_FIRST || item == DSTI_TOPFIRST)
        return;
    item->nReserved1 = (mark == kShowsButton || mark == kNoButton) ? mark + 1 : 0;
}

int CDeviceTreeCtrl::GetExpandMark(const Node* item) {
    if (item == nullptr || item == DSTI_ROOTITEM || item == DSTI_FIRST || item == DSTI_TOPFIRST ||
        item->nReserved1 == 0)
        return kNoMark;
    return item->nReserved1 - 1;
}

CDSTreeCtrl::Node* CDeviceTreeCtrl::InsertDeviceItem(void* data, const char* imageKey, Node* parent,
                                                     Node* insertAfter, const char* text,
                                                     const char* tip, int mark, int user1,
                                                     int user2) {
    Node* item = InsertItem(text, parent, insertAfter, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, tip,
                            imageKey, user1, user2, data);
    SetExpandMark(item, mark);
    return item;
}

void CDeviceTreeCtrl::DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top,
                               int right, int bottom) {
    CMonitorTreeCtrl::DrawItem(dc, item, dx, dy, left, top, right, bottom);
    // Children not loaded yet: the collapsed button where the base draws it for a parent.
    if (item->pChild != nullptr || GetExpandMark(item) != kShowsButton) return;
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage("COMMON_FOLD_NOR", &pixels, &info);
    if (info == nullptr) return;
    const int x = left + 8, y = top + (m_cyItem - 9) / 2;
    skin::DrawSkinImage(dc, pixels, info, x, y, x + info->width, y + info->height);
}

void CDeviceTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
    SetExpandMark(HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y), kNoMark);
    CDSTreeCtrl::OnLButtonDown(flags, point);
}
