// CHeaderCtrl.
#include "platform/header_ctrl.h"

#include "control_classes_internal.h"
#include "platform/image_list_object.h"

using tarvex::mfc::controls::AsInt;

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, WC_HEADER, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const { return AsInt(SendMessage(HDM_GETITEMCOUNT)); }
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
    if (phdi == nullptr) return -1;
    return AsInt(
        SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) {
    return SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos)) != 0;
}
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
    if (pHeaderItem == nullptr) return FALSE;
    return SendMessage(HDM_GETITEM, static_cast<WPARAM>(nPos),
                       reinterpret_cast<LPARAM>(pHeaderItem)) != 0;
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
    if (pHeaderItem == nullptr) return FALSE;
    return SendMessage(HDM_SETITEM, static_cast<WPARAM>(nPos),
                       reinterpret_cast<LPARAM>(pHeaderItem)) != 0;
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (lpRect == nullptr) return FALSE;
    return SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(lpRect)) != 0;
}
BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout) {
    if (pHeaderLayout == nullptr || pHeaderLayout->prc == nullptr ||
        pHeaderLayout->pwpos == nullptr)
        return FALSE;
    return SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)) != 0;
}
int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
    if (pHeaderHitTestInfo == nullptr) return -1;
    return AsInt(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const {
    if (piArray == nullptr) return FALSE;
    if (iCount == -1) iCount = GetItemCount();
    if (iCount < 0) return FALSE;
    return SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount),
                       reinterpret_cast<LPARAM>(piArray)) != 0;
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
    if (piArray == nullptr || iCount < 0) return FALSE;
    return SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount),
                       reinterpret_cast<LPARAM>(piArray)) != 0;
}
int CHeaderCtrl::OrderToIndex(int nOrder) const {
    return AsInt(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
}

HIMAGELIST CHeaderCtrl::SetImageList(HIMAGELIST hImageList) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(hImageList)));
}
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
    return CImageList::FromHandle(
        SetImageList(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CHeaderCtrl::GetImageList() const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST, HDSIL_NORMAL)));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM || lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr) *pResult = TRUE;
    return TRUE;
}
