// The list-view records and values the product's own report lists speak: item, column,
// notification and hit-test records, the item, state, column and style flags. There is no
// list-view control behind them: the skinned lists keep their rows themselves and use these
// records so that owners written against the platform list view read them unchanged.
//
// The records travel by pointer in messages (WM_NOTIFY, the lists' own messages), between the
// console and plug-ins built apart, so their field order is fixed.
#pragma once

#include "platform/notify_codes.h"
#include "platform/owner_draw_records.h"
#include "platform/win_types.h"

#define WC_LISTVIEW "SysListView32"
#define WC_LISTVIEWA "SysListView32"

// ---- Item records (LVITEMA) ------------------------------------------------------------------
constexpr UINT LVIF_TEXT = 0x0001;    // pszText / cchTextMax
constexpr UINT LVIF_IMAGE = 0x0002;   // iImage
constexpr UINT LVIF_PARAM = 0x0004;   // lParam, the row's item data
constexpr UINT LVIF_STATE = 0x0008;   // state under stateMask
constexpr UINT LVIF_INDENT = 0x0010;  // iIndent
constexpr UINT LVIF_NORECOMPUTE = 0x0800;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_CUT = 0x0004;
constexpr UINT LVIS_DROPHILITED = 0x0008;
constexpr UINT LVIS_OVERLAYMASK = 0x0F00;     // overlay image index << 8
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;  // state image index << 12

// The state bits that select state image `index` (0: none; check boxes use 1 unchecked and
// 2 checked), and back.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return (index << 12) & LVIS_STATEIMAGEMASK; }
constexpr UINT STATEIMAGEMASKTOINDEX(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }
constexpr UINT INDEXTOOVERLAYMASK(UINT index) { return (index << 8) & LVIS_OVERLAYMASK; }

struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;   // in: the text to set; out: the caller's buffer of cchTextMax bytes
    int cchTextMax;  // bytes of pszText including the terminator (reads)
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LVITEM = LVITEMA;
using LPLVITEMA = LVITEMA*;

// ---- Column records (LVCOLUMNA) --------------------------------------------------------------
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
constexpr int LVCFMT_IMAGE = 0x0800;

struct LVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LVCOLUMN = LVCOLUMNA;
using LPLVCOLUMNA = LVCOLUMNA*;

// ---- Styles (LVS_*) --------------------------------------------------------------------------
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_NOLABELWRAP = 0x0080;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_ALIGNTOP = 0x0000;
constexpr DWORD LVS_ALIGNLEFT = 0x0800;
constexpr DWORD LVS_OWNERDATA = 0x1000;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles (set by the lists' own "extended style" services).
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// ---- Next-item flags, image lists ------------------------------------------------------------
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

// ---- Hit tests (LVHITTESTINFO) ---------------------------------------------------------------
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr UINT LVHT_ABOVE = 0x0008;  // shares its bit with LVHT_ONITEMSTATEICON
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;

struct LVHITTESTINFO {
    POINT pt;  // in: the point, client coordinates unless a list says otherwise
    UINT flags;
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// ---- Notifications (WM_NOTIFY) ---------------------------------------------------------------
// LVN_ITEMCHANGED, LVN_COLUMNCLICK (the column in iSubItem for the platform list view; the
// skinned report list documents where it puts it), NM_CLICK and friends.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;  // the LVIF_* parts that changed
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// LVN_KEYDOWN.
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;
