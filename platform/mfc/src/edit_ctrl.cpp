// CEdit.
#include "platform/edit_ctrl.h"

#include <algorithm>
#include <vector>

#include "control_classes_internal.h"
#include "platform/controls.h"

using tarvex::mfc::controls::AsInt;

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, WC_EDIT, nullptr, dwStyle, rect, pParentWnd,
                                                nID);
}

// Both ends come packed in one value, start in the low word and end in the high word, so this form
// suits positions that fit in 16 bits. The overload below receives full 32-bit positions.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    // Unpacks the layout that GetSel() returns: 0x00050002 selects from 2 to 5.
    SetSel(static_cast<int>(LOWORD(dwSelection)), static_cast<int>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    // A start of 0 with an end of -1 selects all the text; a start of -1 removes the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

// A null text is sent as an empty string and so deletes the selection. Without bCanUndo the user
// cannot undo the replacement.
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
    // A negative limit would turn into a huge unsigned value, so it is sent as 0, which asks the
    // control for its own maximum.
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(nChars, 0)));
}
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

int CEdit::GetLineCount() const { return AsInt(SendMessage(EM_GETLINECOUNT)); }

// Copies one line and returns its length. No terminating zero is added, so the caller must go by
// the returned count.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    if (lpszBuffer == nullptr || nMaxLength <= 0) return 0;
    // The control reads the room from the buffer's first WORD; a buffer smaller than that word
    // is served through a scratch copy.
    int room = std::min(nMaxLength, 0xFFFF);
    // For nMaxLength 1 the scratch still has two bytes, enough for the size word, while the word
    // itself says 1.
    std::vector<char> scratch(static_cast<size_t>(std::max<int>(room, sizeof(WORD))));
    auto word = static_cast<WORD>(room);
    std::copy_n(reinterpret_cast<const char*>(&word), sizeof word, scratch.data());
    int copied = AsInt(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex),
                                   reinterpret_cast<LPARAM>(scratch.data())));
    // Keeps the copy below within the caller's buffer whatever count comes back.
    copied = std::clamp(copied, 0, room);
    std::copy_n(scratch.data(), copied, lpszBuffer);
    return copied;
}

// The caller must have stored the buffer's size in its first WORD before calling; the overload
// with nMaxLength does this itself.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
    if (lpszBuffer == nullptr) return 0;
    return AsInt(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

// A line of -1 stands for the line with the caret.
int CEdit::LineIndex(int nLine) const {
    return AsInt(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
// The message expects the index of a character in the line, not the line's number; LineIndex turns
// a number into such an index.
int CEdit::LineLength(int nLine) const {
    return AsInt(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const {
    return AsInt(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
void CEdit::LineScroll(int nLines, int nChars) {
    // The message takes characters first and lines second, the reverse of this method's
    // parameters.
    SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), static_cast<LPARAM>(nLines));
}
int CEdit::GetFirstVisibleLine() const { return AsInt(SendMessage(EM_GETFIRSTVISIBLELINE)); }

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)) != 0;
}
void CEdit::SetPasswordChar(char ch) {
    // Going through unsigned char keeps codes above 127 from being sign-extended: 0xB7 is sent as
    // 0xB7. A zero character turns the masking off.
    SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)));
}
char CEdit::GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }

void CEdit::SetMargins(UINT nLeft, UINT nRight) {
    // Both flags are set, so the two margins change together; each is cut to 16 bits by the
    // packing.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                MAKELPARAM(static_cast<WORD>(nLeft), static_cast<WORD>(nRight)));
}
DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }

void CEdit::GetRect(LPRECT lpRect) const {
    if (lpRect != nullptr) SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}
void CEdit::SetRect(LPCRECT lpRect) {
    // A null rect is passed on and restores the default text area. This form redraws the control,
    // and SetRectNP does not.
    SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}
void CEdit::SetRectNP(LPCRECT lpRect) {
    SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect));
}

CPoint CEdit::PosFromChar(UINT nChar) const {
    LRESULT r = SendMessage(EM_POSFROMCHAR, nChar);
    if (r == -1) return CPoint(-1, -1);
    // Read as signed words, because a character scrolled out above or to the left has negative
    // coordinates: 0xFFF6 becomes -10.
    return CPoint(static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r)));
}

// An edit control answers with two packed values, the character index in the low word and the line
// in the high word, so callers must split the result.
int CEdit::CharFromPos(CPoint pt) const {
    return AsInt(SendMessage(EM_CHARFROMPOS, 0,
                             MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
}

void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
BOOL CEdit::GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }

BOOL CEdit::SetTabStops(int nTabStops, LPINT rgTabStops) {
    // A count of 0 needs no array and asks for the default stops; a positive count without an
    // array is refused.
    if (nTabStops < 0 || (nTabStops > 0 && rgTabStops == nullptr)) return FALSE;
    return SendMessage(EM_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                       reinterpret_cast<LPARAM>(rgTabStops)) != 0;
}
void CEdit::SetTabStops() { SendMessage(EM_SETTABSTOPS); }
// A single stop is taken by the control as the spacing for all of them. The local copy is there
// because the array overload wants a non-const pointer.
BOOL CEdit::SetTabStops(const int& cxEachStop) {
    int stop = cxEachStop;
    return SetTabStops(1, &stop);
}
