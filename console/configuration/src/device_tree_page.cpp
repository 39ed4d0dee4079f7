#include "console/configuration/device_tree_page.h"

#include <algorithm>

#include "console/configuration/scale_child_rect.h"

namespace {

constexpr int kItemWidth = 160;
constexpr int kItemHeight = 22;
constexpr int kColumns = 3;
constexpr int kIndent = 20;
constexpr int kMargin = 10;
constexpr DWORD kDeviceTreeStyleBits = 0x93;  // tool tips, leaf grid and the view type

}  // namespace

bool CreateDeviceTreeOfPage(CDeviceTree& tree, CWnd& page) {
    CRect client;
    page.GetClientRect(&client);
    client.DeflateRect(kMargin, kMargin);
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kDeviceTreeStyleBits;
    if (!tree.Create(style, client, &page, kDeviceTreePageTree)) return false;
    tree.m_cxItem = kItemWidth;
    tree.m_cyItem = kItemHeight;
    tree.m_nColumns = kColumns;
    tree.m_nIndent = kIndent;
    return true;
}

void ReLayDeviceTreeOfPage(CDeviceTree& tree, CWnd& page, CRect& reference, int width, int height) {
    if (tree.m_hWnd == nullptr) return;
    tree.m_nColumns = std::max(1, (width - 2 * kMargin) / kItemWidth);
    ReLayChild(page, kDeviceTreePageTree, reference, width, height, kScaleStretch);
    tree.RecalcLayout();
    reference = CRect(0, 0, width, height);
}

bool SelectedItemHasTip(const CDeviceTree& tree) {
    const CDeviceTree::Node* item = tree.GetSelectedItem();
    return item != nullptr && item->szTip[0] != '\0';
}
