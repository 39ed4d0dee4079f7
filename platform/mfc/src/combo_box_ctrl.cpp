// CComboBox.
#include "platform/combo_box_ctrl.h"

#include <algorithm>

#include "control_classes_internal.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::OwnerDrawNotify;
using tarvex::mfc::controls::ReadItemText;
using tarvex::mfc::controls::TextArg;
namespace ctl = tarvex::mfc::controls;

// Supplies the runtime type data behind IsKindOf and RUNTIME_CLASS. It has nothing to do with the
// window class, which CreateControl makes sure is registered.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, tarvex::controls::kComboBoxClass, nullptr,
                                                dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCSTR lpszString) {
    // The answer is the new item's index, or a negative CB_ERR or CB_ERRSPACE. In a sorted list
    // that index is the sorted position, not the end.
    return AsInt(SendMessage(CB_ADDSTRING, 0, TextArg(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
    // An index of -1 appends. Unlike AddString, the message puts the item where it is told even in
    // a sorted list.
    return AsInt(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), TextArg(lpszString)));
}
// On success the result is the number of items left, not the index that was removed.
int CComboBox::DeleteString(UINT nIndex) { return AsInt(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return AsInt(SendMessage(CB_GETCOUNT)); }

int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
    // The message carries no buffer size, so the caller must provide at least GetLBTextLen(nIndex)
    // + 1 characters; only a null buffer is caught here.
    if (lpszText == nullptr) return CB_ERR;
    return AsInt(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    // ReadItemText is given both the length and the text message, so the caller needs no buffer of
    // its own. This overload reports no error code.
    ReadItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}
int CComboBox::GetLBTextLen(int nIndex) const {
    return AsInt(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}

int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
    // Matches by prefix and starts with the item after nStartAfter: 2 begins at item 3 and wraps
    // round to the top, -1 searches from the first item.
    return AsInt(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), TextArg(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    // The whole string must match here, not just its beginning; case is ignored.
    return AsInt(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), TextArg(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
    // Searches as FindString does and also selects the match; without a match the selection stays
    // as it was.
    return AsInt(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), TextArg(lpszString)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    // A failed lookup gives CB_ERR widened to DWORD_PTR, which looks the same as a stored value of
    // -1.
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return AsInt(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CComboBox::GetItemDataPtr(int nIndex) const {
    // Failure therefore shows up as CB_ERR cast to a pointer, not as null.
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
    // Only the pointer's value is stored. Nothing in this class frees the object, so it stays the
    // caller's to delete.
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
int CComboBox::GetCurSel() const { return AsInt(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) {
    // Passing -1 clears the selection, and the message then answers CB_ERR although nothing
    // failed.
    return AsInt(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // Both ends travel as 16-bit words: (0, -1) packs to 0 and 0xFFFF, which selects all text. The
    // result is compared with TRUE because CB_ERR is nonzero too.
    return SendMessage(CB_SETEDITSEL, 0,
                       MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))) ==
           TRUE;
}
BOOL CComboBox::LimitText(int nMaxChars) {
    // A negative limit would turn into a huge WPARAM, so -5 is sent as 0, which the message reads
    // as its default limit.
    return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(std::max(nMaxChars, 0))) == TRUE;
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
    if (lprect != nullptr)
        SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
int CComboBox::SetDroppedWidth(UINT nWidth) {
    return AsInt(SendMessage(CB_SETDROPPEDWIDTH, nWidth));
}
int CComboBox::GetDroppedWidth() const { return AsInt(SendMessage(CB_GETDROPPEDWIDTH)); }
int CComboBox::SetExtendedUI(BOOL bExtended) {
    return AsInt(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended)));
}
BOOL CComboBox::GetExtendedUI() const { return SendMessage(CB_GETEXTENDEDUI) != 0; }
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    // Index -1 addresses the selection field instead of a list item. The height has to fit the low
    // 16 bits.
    return AsInt(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex),
                             MAKELPARAM(static_cast<WORD>(cyItemHeight), 0)));
}
int CComboBox::GetItemHeight(int nIndex) const {
    return AsInt(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
int CComboBox::GetTopIndex() const { return AsInt(SendMessage(CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) {
    return AsInt(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
UINT CComboBox::GetHorizontalExtent() const {
    return static_cast<UINT>(SendMessage(CB_GETHORIZONTALEXTENT));
}
void CComboBox::SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, nExtent); }
int CComboBox::InitStorage(int nItems, UINT nBytes) {
    // Rejected before the cast, which would turn -1 into the largest possible item count.
    if (nItems < 0) return CB_ERRSPACE;
    return AsInt(
        SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(nItems), static_cast<LPARAM>(nBytes)));
}
BOOL CComboBox::GetComboBoxInfo(PCOMBOBOXINFO pcbi) const {
    if (pcbi == nullptr) return FALSE;
    // The message requires cbSize; it is filled in here so that callers need not do it.
    pcbi->cbSize = sizeof(COMBOBOXINFO);
    return SendMessage(CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi)) == TRUE;
}
int CComboBox::Dir(UINT attr, LPCSTR lpszWildCard) {
    if (lpszWildCard == nullptr) return CB_ERR;
    return AsInt(SendMessage(CB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
}

// Empty defaults for the owner-draw hooks: a derived class overrides those its style calls for.
// CompareItem's 0 means equal, so without an override a sorted owner-draw list gets no order.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    // OwnerDrawNotify says whether it handled the message; anything it leaves goes to the base
    // class. A handled one returns TRUE even when the caller passed no pResult.
    if (!OwnerDrawNotify(*this, message, lParam, result))
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult != nullptr) *pResult = result;
    return TRUE;
}
