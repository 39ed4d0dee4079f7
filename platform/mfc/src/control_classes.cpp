// CEdit, CButton and CStatic, and the creation step every control class shares.
#include "platform/control_classes.h"

#include <algorithm>
#include <vector>

#include "control_classes_internal.h"
#include "platform/controls.h"

namespace tarvex::mfc::controls {

BOOL CreateControl(CWnd& wnd, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id) {
    // The classes register when the controls library loads; a program that unloaded and
    // reloaded modules gets them back here.
    if (!tarvex::controls::EnsureControlsRegistered()) return FALSE;
    return wnd.CWnd::Create(className, text, style, rect, parent, id);
}

}  // namespace tarvex::mfc::controls

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::CreateControl;

// ---- CEdit --------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(*this, WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    SetSel(static_cast<int>(LOWORD(dwSelection)), static_cast<int>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo),
                reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}

BOOL CEdit::CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }
BOOL CEdit::Undo() { return SendMessage(EM_UNDO) != 0; }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

void CEdit::LimitText(int nChars) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(nChars, 0)));
}
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

int CEdit::GetLineCount() const { return AsInt(SendMessage(EM_GETLINECOUNT)); }

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    if (lpszBuffer == nullptr || nMaxLength <= 0) return 0;
    // The control reads the room from the buffer's first WORD; a buffer smaller than that word
    // is served through a scratch copy.
    int room = std::min(nMaxLength, 0xFFFF);
    std::vector<char> scratch(static_cast<size_t>(std::max<int>(room, sizeof(WORD))));
    auto word = static_cast<WORD>(room);
    std::copy_n(reinterpret_cast<const char*>(&word), sizeof word, scratch.data());
    int copied = AsInt(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex),
                                   reinterpret_cast<LPARAM>(scratch.data())));
    copied = std::clamp(copied, 0, room);
    std::copy_n(scratch.data(), copied, lpszBuffer);
    return copied;
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
    if (lpszBuffer == nullptr) return 0;
    return AsInt(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CEdit::LineIndex(int nLine) const {
    return AsInt(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const {
    return AsInt(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const {
    return AsInt(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
void CEdit::LineScroll(int nLines, int nChars) {
    SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), static_cast<LPARAM>(nLines));
}
int CEdit::GetFirstVisibleLine() const { return AsInt(SendMessage(EM_GETFIRSTVISIBLELINE)); }

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)) != 0;
}
void CEdit::SetPasswordChar(char ch) {
    SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)));
}
char CEdit::GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }

void CEdit::SetMargins(UINT nLeft, UINT nRight) {
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                MAKELPARAM(static_cast<WORD>(nLeft), static_cast<WORD>(nRight)));
}
DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }

void CEdit::GetRect(LPRECT lpRect) const {
    if (lpRect != nullptr) SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}
void CEdit::SetRect(LPCRECT lpRect) {
    SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}
void CEdit::SetRectNP(LPCRECT lpRect) {
    SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect));
}

CPoint CEdit::PosFromChar(UINT nChar) const {
    LRESULT r = SendMessage(EM_POSFROMCHAR, nChar);
    if (r == -1) return CPoint(-1, -1);
    return CPoint(static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint pt) const {
    return AsInt(SendMessage(EM_CHARFROMPOS, 0,
                             MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
}

void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
BOOL CEdit::GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }

BOOL CEdit::SetTabStops(int nTabStops, LPINT rgTabStops) {
    if (nTabStops < 0 || (nTabStops > 0 && rgTabStops == nullptr)) return FALSE;
    return SendMessage(EM_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                       reinterpret_cast<LPARAM>(rgTabStops)) != 0;
}
void CEdit::SetTabStops() { SendMessage(EM_SETTABSTOPS); }
BOOL CEdit::SetTabStops(const int& cxEachStop) {
    int stop = cxEachStop;
    return SetTabStops(1, &stop);
}

// ---- CButton ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CreateControl(*this, WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return AsInt(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight));
}
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFFu; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, MAKELPARAM(bRedraw ? 1 : 0, 0));
}
void CButton::Click() { SendMessage(BM_CLICK); }

HICON CButton::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON));
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM || lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr) *pResult = TRUE;
    return TRUE;
}

// ---- CStatic ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(*this, WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM || lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr) *pResult = TRUE;
    return TRUE;
}
