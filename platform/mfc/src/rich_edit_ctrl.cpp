// CRichEditCtrl.
#include "platform/rich_edit_ctrl.h"

#include "control_classes_internal.h"
#include "platform/controls.h"

using tarvex::mfc::controls::AsInt;

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, RICHEDIT_CLASSA, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

// The two positions are packed into a named local because the CHARRANGE overload takes a non-const
// reference. The range runs from the first position up to, but not including, the second; 0 and -1
// select the whole text.
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
    CHARRANGE cr{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
    SetSel(cr);
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) {
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

// The range starts as zeros, so both outputs are defined even if the control does not fill it.
// Equal values mean that there is only a caret and no selected text.
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE cr{0, 0};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
    // A null text is sent as an empty string, so it deletes the selection.
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo),
                reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
    // The control reads cbSize to learn which structure layout it was given, so it must be set
    // before the message goes out. The size is that of the plain CHARFORMAT, even if the caller's
    // object is a larger derived one.
    cf.cbSize = sizeof cf;
    return static_cast<DWORD>(
        SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

// Only the attributes whose bits are set in cf.dwMask are changed, so the caller must fill the
// mask as well as the values.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof cf;
    return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)) != 0;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
    cf.cbSize = sizeof cf;
    return static_cast<DWORD>(
        SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof cf;
    return SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)) != 0;
}

int CRichEditCtrl::GetLineCount() const { return AsInt(SendMessage(EM_GETLINECOUNT)); }

// A line of -1 asks for the line that holds the caret. The result is -1 when the line number is
// past the end of the text.
int CRichEditCtrl::LineIndex(int nLine) const {
    return AsInt(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}

int CRichEditCtrl::LineFromChar(long nIndex) const {
    return AsInt(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}

int CRichEditCtrl::GetFirstVisibleLine() const {
    return AsInt(SendMessage(EM_GETFIRSTVISIBLELINE));
}

CPoint CRichEditCtrl::PosFromChar(UINT nChar) const {
    const LRESULT r = SendMessage(EM_POSFROMCHAR, nChar);
    if (r == -1) return CPoint(-1, -1);
    // Each half is narrowed to a signed 16-bit value, because text scrolled out above or to the
    // left has negative coordinates: a low word of 0xFFF6 becomes x = -10, not 65526.
    return CPoint(static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r)));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) {
    return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)) != 0;
}

// When bSysColor is nonzero the control uses the system window colour and ignores cr. The previous
// background colour is returned.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
    return static_cast<COLORREF>(
        SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), static_cast<LPARAM>(cr)));
}

// The new mask replaces the old one as a whole. To add one notification, combine its flag with the
// mask that was set before, which this call returns.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) {
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
}

void CRichEditCtrl::LimitText(long nChars) {
    SendMessage(EM_EXLIMITTEXT, 0, static_cast<LPARAM>(nChars));
}
