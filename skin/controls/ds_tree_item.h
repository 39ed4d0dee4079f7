// The records the skinned tree shares with the trees built on it: the item node (callers hold
// plain pointers to it and read its fields directly), the notification record, the special item
// values, the display and state flags, the tree styles and the notification codes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/notify_codes.h"
#include "platform/win_types.h"

struct tag_DSTreeItem_Node {
    DWORD dwShow;   // DSTIS_SHOW_*: which parts are drawn
    DWORD dwState;  // DSTIS_*: selected, expanded, checked, indeterminate, locked
    char szText[128];
    char szTip[128];
    char szImageKey[64];
    int nUser1, nUser2;
    int nReserved1, nReserved2, nReserved3, nReserved4;
    BOOL bMarked;            // text in the bold font and crMarked
    std::uint32_t crMarked;  // a toolkit colour value
    int nReserved5;
    void* pData;  // the caller's; sorting compares these
    tag_DSTreeItem_Node* pParent;
    tag_DSTreeItem_Node* pChild;
    tag_DSTreeItem_Node* pNext;
    tag_DSTreeItem_Node* pPrev;
};

// Special values in place of a node pointer (pointer-sized, as callers pass them as pointers).
inline tag_DSTreeItem_Node* const DSTI_ROOTITEM =
    reinterpret_cast<tag_DSTreeItem_Node*>(static_cast<std::intptr_t>(-1));
inline tag_DSTreeItem_Node* const DSTI_FIRST =
    reinterpret_cast<tag_DSTreeItem_Node*>(static_cast<std::intptr_t>(-2));
inline tag_DSTreeItem_Node* const DSTI_TOPFIRST =
    reinterpret_cast<tag_DSTreeItem_Node*>(static_cast<std::intptr_t>(-4));

// dwShow
constexpr DWORD DSTIS_SHOW_TEXT = 0x1;
constexpr DWORD DSTIS_SHOW_IMAGE = 0x2;
constexpr DWORD DSTIS_SHOW_CHECK = 0x4;
constexpr DWORD DSTIS_SHOW_RADIO = 0x8;  // radio items stay out of the tri-state propagation
// dwState
constexpr DWORD DSTIS_SELECTED = 0x1;
constexpr DWORD DSTIS_EXPANDED = 0x2;
constexpr DWORD DSTIS_CHECKED = 0x4;
constexpr DWORD DSTIS_INDETERMINATE = 0x8;
constexpr DWORD DSTIS_CHECKLOCKED = 0x10;

// Tree styles (low 16 bits of the window style); the low four bits are the view type.
constexpr DWORD DSTS_VIEWTYPEMASK = 0x000F;
constexpr DWORD DSTS_TOOLTIPS = 0x0010;
constexpr DWORD DSTS_LEAFGRID = 0x0080;
constexpr DWORD DSTS_FULLROW = 0x0100;

// Notification codes of WM_NOTIFY from the tree.
constexpr UINT DSTN_HOTCHANGED = 1;
constexpr UINT DSTN_SELCHANGED = 2;
constexpr UINT DSTN_CLICK = 3;
constexpr UINT DSTN_EXPANDCLICK = 4;
constexpr UINT DSTN_DBLCLK = 5;
constexpr UINT DSTN_CHECKCLICK = 6;
constexpr UINT DSTN_RCLICK = 10;
constexpr UINT DSTN_RBUTTONDOWN = 516;

struct NMDSTREE {
    NMHDR hdr;
    tag_DSTreeItem_Node* pCurItem;
    std::vector<tag_DSTreeItem_Node*> selected;  // a copy of the tree's selection list
    tag_DSTreeItem_Node* pClickItem;
    POINT pt;  // screen coordinates
};
