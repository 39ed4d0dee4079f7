// CListBox.
#include "platform/list_box_ctrl.h"

#include <algorithm>

#include "control_classes_internal.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::OwnerDrawNotify;
using tarvex::mfc::controls::ReadItemText;
using tarvex::mfc::controls::TextArg;
namespace ctl = tarvex::mfc::controls;

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, tarvex::controls::kListBoxClass, nullptr,
                                                dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCSTR lpszItem) {
    return AsInt(SendMessage(LB_ADDSTRING, 0, TextArg(lpszItem)));
}
int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    return AsInt(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), TextArg(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) { return AsInt(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return AsInt(SendMessage(LB_GETCOUNT)); }

int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    if (lpszBuffer == nullptr) return LB_ERR;
    return AsInt(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const {
    ReadItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}
int CListBox::GetTextLen(int nIndex) const {
    return AsInt(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
    return AsInt(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), TextArg(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return AsInt(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), TextArg(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
    return AsInt(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), TextArg(lpszItem)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return AsInt(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CListBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CListBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CListBox::GetCurSel() const { return AsInt(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) {
    return AsInt(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetSel(int nIndex) const {
    return AsInt(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
    return AsInt(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), static_cast<LPARAM>(nIndex)));
}
int CListBox::GetSelCount() const { return AsInt(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    if (nMaxItems <= 0 || rgIndex == nullptr) return 0;
    return AsInt(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems),
                             reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
    return AsInt(
        SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                    MAKELPARAM(static_cast<WORD>(nFirstItem), static_cast<WORD>(nLastItem))));
}
int CListBox::GetAnchorIndex() const { return AsInt(SendMessage(LB_GETANCHORINDEX)); }
void CListBox::SetAnchorIndex(int nIndex) {
    SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex));
}
int CListBox::GetCaretIndex() const { return AsInt(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    return AsInt(
        SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELPARAM(bScroll ? 1 : 0, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (lpRect == nullptr) return LB_ERR;
    return AsInt(
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0,
                            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}
int CListBox::GetTopIndex() const { return AsInt(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) {
    return AsInt(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return AsInt(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex),
                             MAKELPARAM(static_cast<WORD>(cyItemHeight), 0)));
}
int CListBox::GetItemHeight(int nIndex) const {
    return AsInt(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
void CListBox::SetColumnWidth(int cxWidth) {
    SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth));
}

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops) {
    if (nTabStops < 0 || (nTabStops > 0 && rgTabStops == nullptr)) return FALSE;
    return SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                       reinterpret_cast<LPARAM>(rgTabStops)) != 0;
}
void CListBox::SetTabStops() { SendMessage(LB_SETTABSTOPS); }
BOOL CListBox::SetTabStops(const int& cxEachStop) {
    int stop = cxEachStop;
    return SetTabStops(1, &stop);
}
int CListBox::GetHorizontalExtent() const { return AsInt(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int cxExtent) {
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent));
}
int CListBox::InitStorage(int nItems, UINT nBytes) {
    if (nItems < 0) return LB_ERRSPACE;
    return AsInt(
        SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(nItems), static_cast<LPARAM>(nBytes)));
}
int CListBox::Dir(UINT attr, LPCSTR lpszWildCard) {
    if (lpszWildCard == nullptr) return LB_ERR;
    return AsInt(SendMessage(LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (!OwnerDrawNotify(*this, message, lParam, result))
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult != nullptr) *pResult = result;
    return TRUE;
}
