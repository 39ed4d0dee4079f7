// CListCtrl.
#include "platform/list_ctrl.h"

#include <vector>

#include "control_classes_internal.h"

using tarvex::mfc::controls::AsInt;

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

LPARAM AsParam(const void* p) { return reinterpret_cast<LPARAM>(p); }

}  // namespace

CListCtrl::~CListCtrl() {
    if (m_header.m_hWnd != nullptr) m_header.Detach();
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, WC_LISTVIEW, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    if (pColumn == nullptr) return -1;
    return AsInt(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), AsParam(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
    std::string heading = lpszColumnHeading != nullptr ? lpszColumnHeading : "";
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = heading.data();
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    return SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)) != 0;
}
int CListCtrl::GetColumnWidth(int nCol) const {
    return AsInt(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)) != 0;
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header == nullptr || !::IsWindow(header)) return nullptr;
    if (m_header.m_hWnd != header) {
        if (m_header.m_hWnd != nullptr) m_header.Detach();
        if (!m_header.Attach(header)) return nullptr;
    }
    return &m_header;
}

int CListCtrl::InsertItem(const LVITEM* pItem) {
    if (pItem == nullptr) return -1;
    return AsInt(SendMessage(LVM_INSERTITEM, 0, AsParam(pItem)));
}
int CListCtrl::InsertItem(int nItem, const char* lpszItem) {
    std::string text = lpszItem != nullptr ? lpszItem : "";
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = text.data();
    return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem) {
    return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)) != 0;
}
BOOL CListCtrl::DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
int CListCtrl::GetItemCount() const { return AsInt(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const {
    return pItem != nullptr && SendMessage(LVM_GETITEM, 0, AsParam(pItem)) != 0;
}
BOOL CListCtrl::SetItem(const LVITEM* pItem) {
    return pItem != nullptr && SendMessage(LVM_SETITEM, 0, AsParam(pItem)) != 0;
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText) {
    std::string text = lpszText != nullptr ? lpszText : "";
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = text.data();
    return SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), AsParam(&item)) != 0;
}
std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // Grows the buffer until the text fits with room to spare.
    for (int size = 256;; size *= 4) {
        std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
        LVITEM item{};
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        const int length =
            AsInt(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), AsParam(&item)));
        if (length < size - 4 || size >= (1 << 20)) return std::string(buffer.data(), length);
    }
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), AsParam(&item)) != 0;
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    return AsInt(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), nFlags));
}
UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    if (lpRect == nullptr) return FALSE;
    lpRect->left = static_cast<LONG>(nCode);
    return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), AsParam(lpRect)) != 0;
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    RECT r{nArea, iSubItem, 0, 0};
    if (!SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), AsParam(&r))) return FALSE;
    ref = r;
    return TRUE;
}
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return pHitTestInfo != nullptr ? AsInt(SendMessage(LVM_HITTEST, 0, AsParam(pHitTestInfo))) : -1;
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
    return pInfo != nullptr ? AsInt(SendMessage(LVM_SUBITEMHITTEST, 0, AsParam(pInfo))) : -1;
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK) != 0;
}
int CListCtrl::GetTopIndex() const { return AsInt(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return AsInt(SendMessage(LVM_GETCOUNTPERPAGE)); }

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}
DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}
HIMAGELIST CListCtrl::SetImageList(HIMAGELIST hImageList, int nImageListType) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), AsParam(hImageList)));
}
BOOL CListCtrl::SetBkColor(COLORREF cr) { return SendMessage(LVM_SETBKCOLOR, 0, cr) != 0; }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return SendMessage(LVM_SETTEXTCOLOR, 0, cr) != 0; }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return SendMessage(LVM_SETTEXTBKCOLOR, 0, cr) != 0; }
