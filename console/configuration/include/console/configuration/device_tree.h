// CDeviceTree: the tree of device types (entity templates) of the add-device dialogs and the
// device-type choosers. Items carry an image, optional check boxes and a font key of their own;
// a chain of childless siblings is laid out as a grid of N columns. It changes only the tree's
// layout and drawing: the item model, selection, scrolling, hit tests and notifications stay
// those of CDSTreeCtrl.
//
// Layout (W item width, H item height, N columns, I indent):
// - a sibling chain is a grid when the tree has DSTS_LEAFGRID and no item of the chain has
//   children; otherwise each item takes a row of H + 10 pixels;
// - in a grid, items fill N columns of width W from the chain's left edge; a grid row of H + 3
//   pixels ends after every N-th item and after the last;
// - the children of an expanded item start below its row, one indent to the right, and are
//   followed by a gap of 5 pixels.
#pragma once

#include <string>
#include <vector>

#include "skin/controls/ds_tree_ctrl.h"

class CDeviceTree : public CDSTreeCtrl {
public:
    static constexpr const char* kDefaultFontKey = "FONT_COMMOM";
    static constexpr int kRowGap = 10;    // a row is H + 10
    static constexpr int kGridGap = 3;    // a grid row is H + 3
    static constexpr int kBranchGap = 5;  // after the children of an expanded item
    // A row item is at least its text plus this (the button, icon and padding before it).
    static constexpr int kRowTextRoom = 50;

    CDeviceTree();
    ~CDeviceTree() override;

    // Inserts an item (state 0) and records its font key: the empty text gives "FONT_COMMOM".
    Node* InsertItemWithFont(void* data, const char* imageKey, Node* parent, Node* insertAfter,
                             DWORD show, const char* text, const char* tip, const char* fontKey);
    // The item's font key, else the tree's.
    std::string GetItemFontKey(const Node* item) const;

    // Height of the children of `item` (null: the top-level chain; DSTI_ROOTITEM: the root's
    // children), with the nested branches that are expanded.
    int GetContentHeight(Node* item) override;
    // With DSTS_LEAFGRID the greatest right edge of the laid-out childless items below `item`
    // (at least `level` indents plus the chain's last run of childless items); otherwise
    // `level` indents.
    int GetContentWidth(Node* item, int level) override;
    void DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top, int right,
                  int bottom) override;

protected:
    void LayoutItems(int& y) override;

private:
    // Lays out the chain starting at `first` with its top at `top`; the height it takes.
    int LayoutChain(Node* first, int x, int top);
    bool IsGridChain(const Node* first) const;
    int ChainHeight(const Node* first) const;
    int ItemWidth(Node* item);
    // The label's width in the item's own font.
    int LabelWidth(const Node* item) const;

    // Font keys by index: an item's index is kept in its node (0: the tree's font), so a
    // deleted item's key can never be taken by a node made later at its address.
    std::vector<std::string> m_fontKeys;
};
