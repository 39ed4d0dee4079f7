// CTabCtrl.
#include "platform/tab_ctrl.h"

#include "control_classes_internal.h"
#include "platform/image_list_object.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::PackPair;

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, WC_TABCONTROL, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

int CTabCtrl::GetItemCount() const { return AsInt(SendMessage(TCM_GETITEMCOUNT)); }
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    // Answers -1 for a null item, the same value the control gives for a failed insertion, so
    // callers have one failure check.
    if (pTabCtrlItem == nullptr) return -1;
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
    // The mask names text alone, so the control disregards the zero image index and the zero
    // lParam passed along.
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}
// The two shorter text overloads end here. nMask decides which members of the record the control
// reads, so a value passed without its TCIF_ bit has no effect.
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam) {
    TCITEM item{};
    item.mask = nMask;
    // The control copies the caption; it never writes through the pointer on insertion.
    item.pszText = const_cast<LPSTR>(lpszItem != nullptr ? lpszItem : "");
    item.iImage = nImage;
    item.lParam = lParam;
    // The address selects the TCITEM* overload. The record can live on the stack because
    // SendMessage returns after the control has handled it.
    return InsertItem(nItem, &item);
}
BOOL CTabCtrl::DeleteItem(int nItem) {
    return SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)) != 0;
}
BOOL CTabCtrl::DeleteAllItems() { return SendMessage(TCM_DELETEALLITEMS) != 0; }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    if (pTabCtrlItem == nullptr) return FALSE;
    return SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(pTabCtrlItem)) != 0;
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
    if (pTabCtrlItem == nullptr) return FALSE;
    return SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(pTabCtrlItem)) != 0;
}
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    if (lpRect == nullptr) return FALSE;
    return SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(lpRect)) != 0;
}
int CTabCtrl::GetCurSel() const { return AsInt(SendMessage(TCM_GETCURSEL)); }
// Returns the index that was selected before, or -1 if there was none, not the new index.
int CTabCtrl::SetCurSel(int nItem) {
    return AsInt(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
}
int CTabCtrl::GetCurFocus() const { return AsInt(SendMessage(TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
// Converts in place: TRUE turns a display area into the window rectangle that surrounds it, FALSE
// turns a window rectangle into its display area.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
    if (lpRect != nullptr)
        SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
    if (pHitTestInfo == nullptr) return -1;
    return AsInt(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
CSize CTabCtrl::SetItemSize(CSize size) {
    // The previous size comes back packed in one value, width in the low word and height in the
    // high word: 0x00140060 unpacks to 96 by 20.
    auto old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, PackPair(size.cx, size.cy)));
    return CSize(LOWORD(old), HIWORD(old));
}
void CTabCtrl::SetPadding(CSize size) {
    SendMessage(TCM_SETPADDING, 0, PackPair(size.cx, size.cy));
}
int CTabCtrl::GetRowCount() const { return AsInt(SendMessage(TCM_GETROWCOUNT)); }
int CTabCtrl::SetMinTabWidth(int cx) {
    return AsInt(SendMessage(TCM_SETMINTABWIDTH, 0, static_cast<LPARAM>(cx)));
}
HIMAGELIST CTabCtrl::SetImageList(HIMAGELIST hImageList) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList)));
}
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
    // The conditional has type HIMAGELIST, so this calls the handle overload rather than itself. A
    // null object is sent as a null handle, which removes the list; the result wraps the previous
    // one.
    return CImageList::FromHandle(
        SetImageList(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CTabCtrl::GetImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}
