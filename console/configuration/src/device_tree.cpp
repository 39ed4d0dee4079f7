#include "console/configuration/device_tree.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

namespace {

using Node = CDSTreeCtrl::Node;

struct TreeImage {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    int w() const { return info ? info->width : 0; }
    int h() const { return info ? info->height : 0; }
};

TreeImage FindImage(const char* key) {
    TreeImage image;
    skin::GetSkinImage(key, &image.pixels, &image.info);
    return image;
}

void DrawImageAt(CDSBufferDC* dc, const TreeImage& image, int x, int y) {
    skin::DrawSkinImage(dc, image.pixels, image.info, x, y, x + image.w(), y + image.h());
}

// The node field that holds an item's font index (the base tree never uses it).
int& FontIndex(Node* item) { return item->nReserved1; }
int FontIndex(const Node* item) { return item->nReserved1; }

}  // namespace

CDeviceTree::CDeviceTree() = default;
CDeviceTree::~CDeviceTree() = default;

Node* CDeviceTree::InsertItemWithFont(void* data, const char* imageKey, Node* parent,
                                      Node* insertAfter, DWORD show, const char* text,
                                      const char* tip, const char* fontKey) {
    Node* item = InsertItem(text, parent, insertAfter, show, 0, tip, imageKey, 0, 0, data);
    if (item == nullptr) return nullptr;
    const std::string key = fontKey != nullptr && fontKey[0] != 0 ? fontKey : kDefaultFontKey;
    auto found = std::find(m_fontKeys.begin(), m_fontKeys.end(), key);
    if (found == m_fontKeys.end()) found = m_fontKeys.insert(m_fontKeys.end(), key);
    FontIndex(item) = static_cast<int>(found - m_fontKeys.begin()) + 1;
    return item;
}

std::string CDeviceTree::GetItemFontKey(const Node* item) const {
    const int index = item != nullptr ? FontIndex(item) : 0;
    if (index > 0 && static_cast<std::size_t>(index) <= m_fontKeys.size())
        return m_fontKeys[index - 1];
    return m_szFontKey[0] != 0 ? m_szFontKey : kDefaultFontKey;
}

bool CDeviceTree::IsGridChain(const Node* first) const {
    if (!(m_dwTreeStyle & DSTS_LEAFGRID)) return false;
    for (const Node* c = first; c != nullptr; c = c->pNext)
        if (c->pChild != nullptr) return false;
    return true;
}

int CDeviceTree::ItemWidth(Node* item) {
    return (m_dwTreeStyle & DSTS_FULLROW) ? TextWidth(item) + kRowTextRoom : m_cxItem;
}

int CDeviceTree::LabelWidth(const Node* item) const {
    SIZE size{0, 0};
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) return 0;
    HGDIOBJ old = ::SelectObject(dc, skin::GetSkinFontHandle(GetItemFontKey(item).c_str()));
    ::GetTextExtentPoint32(dc, item->szText, static_cast<int>(std::strlen(item->szText)), &size);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return size.cx;
}

int CDeviceTree::LayoutChain(Node* first, int x, int top) {
    const int H = m_cyItem, W = m_cxItem;
    const int columns = std::max(1, m_nColumns);
    int y = top;
    if (IsGridChain(first)) {
        int index = 0;
        for (Node* c = first; c != nullptr; c = c->pNext, ++index) {
            const int left = x + (index % columns) * W;
            m_listItemRect.push_back(ItemRect{c, RECT{left, y, left + ItemWidth(c), y + H}});
            if (index % columns == columns - 1 || c->pNext == nullptr) y += H + kGridGap;
        }
        return y - top;
    }
    for (Node* c = first; c != nullptr; c = c->pNext) {
        // A row has the width to itself: a label longer than the grid's item width is not cut.
        const int width = std::max(ItemWidth(c), LabelWidth(c) + kRowTextRoom);
        m_listItemRect.push_back(ItemRect{c, RECT{x, y, x + width, y + H}});
        y += H + kRowGap;
        if ((c->dwState & DSTIS_EXPANDED) && c->pChild != nullptr)
            y += LayoutChain(c->pChild, x + m_nIndent, y) + kBranchGap;
    }
    return y - top;
}

void CDeviceTree::LayoutItems(int& y) { y += LayoutChain(m_pRoot, 0, y); }

int CDeviceTree::ChainHeight(const Node* first) const {
    const int H = m_cyItem;
    const int columns = std::max(1, m_nColumns);
    const bool grid = IsGridChain(first);
    int height = 0, index = 0;
    for (const Node* c = first; c != nullptr; c = c->pNext, ++index) {
        if (!grid)
            height += H + kRowGap;
        else if (index % columns == columns - 1 || c->pNext == nullptr)
            height += H + kGridGap;
        if ((c->dwState & DSTIS_EXPANDED) && c->pChild != nullptr)
            height += ChainHeight(c->pChild) + kBranchGap;
    }
    return height;
}

int CDeviceTree::GetContentHeight(Node* item) {
    ReadTreeStyle();
    if (item == nullptr) return ChainHeight(m_pRoot);
    item = Resolve(item);
    return item != nullptr ? ChainHeight(item->pChild) : 0;
}

int CDeviceTree::GetContentWidth(Node* item, int level) {
    ReadTreeStyle();
    const int indents = level * m_nIndent;
    if (!(m_dwTreeStyle & DSTS_LEAFGRID)) return indents;
    Node* first = item == nullptr ? m_pRoot : (Resolve(item) ? Resolve(item)->pChild : nullptr);
    // The chain's last run of childless items.
    int run = 0;
    for (Node* c = first; c != nullptr; c = c->pNext) run = c->pChild == nullptr ? run + 1 : 0;
    int width = indents + std::min(run, std::max(1, m_nColumns)) * m_cxItem;
    // The laid-out childless items below `item`, over the whole expanded part (the layout
    // asks for this width right after it made the records).
    for (const ItemRect& record : m_listItemRect) {
        if (record.pItem->pChild != nullptr) continue;
        bool below = item == nullptr;
        for (Node* p = record.pItem->pParent; !below && p != nullptr; p = p->pParent)
            below = p == Resolve(item);
        if (below) width = std::max(width, static_cast<int>(record.rc.right));
    }
    return width;
}

void CDeviceTree::DrawItem(CDSBufferDC* dc, Node* item, int, int, int left, int top, int right,
                           int bottom) {
    const int H = m_cyItem;
    const DWORD style = TreeStyle();
    const TreeImage check = FindImage("CHECKBOX_UNCHECKED_NOR");
    const bool showsImage = (item->dwShow & DSTIS_SHOW_IMAGE) && item->szImageKey[0] != 0;
    const TreeImage icon = showsImage ? FindImage(item->szImageKey) : TreeImage();
    // 1. The background of the selected and the hovered item.
    int from = left + 23, to = right;
    if (style & DSTS_FULLROW) {
        RECT client;
        GetClientRect(&client);
        from = client.left;
        to = client.right - (m_bVScrollShown ? kBar : 0);
    } else {
        if (item->dwShow & DSTIS_SHOW_CHECK) from += 5 + check.w();
        if (showsImage) from += icon.w() + 9;
        from -= 2;
    }
    const char* backKey = item == m_pCurItem   ? "TOOLBARVIEW_ITEM_BACK_SEL"
                          : item == m_pHotItem ? "TOOLBARVIEW_ITEM_BACK_OVER"
                                               : nullptr;
    if (backKey != nullptr) {
        const TreeImage back = FindImage(backKey);
        skin::DrawSkinImage(dc, back.pixels, back.info, from, top, to, bottom);
    }
    // 2. The check box, 3. the image.
    int x = left + 23;
    if (item->dwShow & DSTIS_SHOW_CHECK) {
        const TreeImage box =
            FindImage((item->dwState & DSTIS_CHECKED)         ? "CHECKBOX_CHECKED_NOR"
                      : (item->dwState & DSTIS_INDETERMINATE) ? "CHECKBOX_INDETERMINATE_NOR"
                                                              : "CHECKBOX_UNCHECKED_NOR");
        DrawImageAt(dc, box, x, top + (H - box.h()) / 2);
        x += box.w();
    }
    if (showsImage) {
        DrawImageAt(dc, icon, x, top + (H - icon.h()) / 2);
        x += icon.w();
    }
    // 4. The text in the item's own font, opaque black on a transparent background.
    if ((item->dwShow & DSTIS_SHOW_TEXT) && item->szText[0] != 0) {
        const std::uint32_t oldColour = dc->m_clrText;
        const int oldMode = dc->m_nBkMode;
        HFONT oldFont = dc->SelectFont(skin::GetSkinFontHandle(GetItemFontKey(item).c_str()));
        dc->m_clrText = 0xFF000000;
        dc->m_nBkMode = 1;
        RECT text{x + 9, top + 5, right, bottom};
        dc->DrawText(item->szText, static_cast<int>(std::strlen(item->szText)), &text,
                     DT_SINGLELINE | DT_VCENTER | DT_LEFT, FALSE);
        dc->SelectFont(oldFont);
        dc->m_clrText = oldColour;
        dc->m_nBkMode = oldMode;
    }
    // 5. The expand button of an item with children.
    if (item->pChild != nullptr) {
        const bool hot = item == m_pHotButtonItem;
        const TreeImage button = FindImage((item->dwState & DSTIS_EXPANDED)
                                               ? (hot ? "COMMON_EXPAND_OVER" : "COMMON_EXPAND_NOR")
                                               : (hot ? "COMMON_FOLD_OVER" : "COMMON_FOLD_NOR"));
        DrawImageAt(dc, button, left + 8, top + (H - 9) / 2);
    }
}
