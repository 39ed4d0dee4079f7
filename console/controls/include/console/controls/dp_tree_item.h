// DPTreeItem: an item of the check-box tree (CDPTreeCtrl): the toolkit's tree node (mask in
// dwShow: 0x1 text, 0x2 image, 0x4 check box, 0x8 radio, 0x10 text block; state: 0x2 expanded,
// 0x4 checked, 0x8 indeterminate, 0x10 check box not clickable) with the text block's values.
// A text block keeps copies of its texts: the caller's buffers may go right after insertion.
//
// DPTreeInsert: what an insertion needs besides the item's text.
#pragma once

#include <string>

#include "skin/controls/ds_tree_item.h"

class CDPTreeCtrl;

inline constexpr DWORD DPTIS_SHOW_BLOCK = 0x10;

struct DPTreeItem : tag_DSTreeItem_Node {
    int nBlockLines = 0;
    int nBlockHeight = 0;         // set by the layout
    int nBlockWidth = 0;          // set by the layout
    std::string strBlockMeasure;  // its length in characters gives the block's width
    std::string strBlockText;

    bool IsBlock() const { return (dwShow & DPTIS_SHOW_BLOCK) != 0; }
    DPTreeItem* Parent() const { return static_cast<DPTreeItem*>(pParent); }
    DPTreeItem* Child() const { return static_cast<DPTreeItem*>(pChild); }
    DPTreeItem* Next() const { return static_cast<DPTreeItem*>(pNext); }
    DPTreeItem* Prev() const { return static_cast<DPTreeItem*>(pPrev); }
};

struct DPTreeInsert {
    CDPTreeCtrl* pTree = nullptr;
    // An item: appended as its last child; DSTI_ROOTITEM: as the first top-level item's last
    // child; null: at the end of the top level; DSTI_TOPFIRST: before the first top-level item.
    tag_DSTreeItem_Node* pParent = nullptr;
    DWORD dwMask = DSTIS_SHOW_TEXT;
    DWORD dwState = 0;
    const char* pszTip = nullptr;
    const char* pszImageKey = nullptr;
    // Text blocks (mask 0x10) only.
    const char* pszBlockText = nullptr;
    int nBlockLines = 0;
    const char* pszBlockMeasure = nullptr;
};
