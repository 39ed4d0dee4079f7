// CEdit: the framework's window object over the edit control (see platform/control_classes.h for
// what all the control classes share).
#pragma once

#include "platform/edit.h"
#include "platform/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection: the packed form holds the start in the low word and the end in the high word
    // (each capped at 0xFFFF); the two-int form gives the full positions.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Selects [start, end) (-1 as start removes the selection, -1 as end means the end of the
    // text) and scrolls the caret into view unless bNoScroll.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);

    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    // 0 chars lifts the limit to the largest text the control takes.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;

    int GetLineCount() const;
    // Copies line nIndex (without terminator) into the buffer, at most nMaxLength bytes; the
    // number of bytes copied. 0 for a null buffer, a non-positive length or a missing line.
    int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
    // The buffer's first WORD holds its size, as the control reads it.
    int GetLine(int nIndex, LPSTR lpszBuffer) const;
    // -1 means the line of the caret (LineIndex, LineLength) or the selection (LineFromChar).
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    void LineScroll(int nLines, int nChars = 0);
    int GetFirstVisibleLine() const;

    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetPasswordChar(char ch);
    char GetPasswordChar() const;
    void SetMargins(UINT nLeft, UINT nRight);
    // Left margin in the low word, right margin in the high word.
    DWORD GetMargins() const;
    void GetRect(LPRECT lpRect) const;
    void SetRect(LPCRECT lpRect);
    void SetRectNP(LPCRECT lpRect);
    // The client point of the character's top left; (-1, -1) for a position past the text.
    CPoint PosFromChar(UINT nChar) const;
    // The character nearest to the point in the low word and its line in the high word.
    int CharFromPos(CPoint pt) const;
    void SetModify(BOOL bModified = TRUE);
    BOOL GetModify() const;
    // Tab stops in dialog units (the control expands tabs with them).
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
};
