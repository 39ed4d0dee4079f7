// CRichEditCtrl: the framework's window object over the rich edit control ("RichEdit20A",
// platform/rich_edit.h), a thin CWnd as the other control classes are (control_classes.h).
// Positions are the control's: bytes of the text, a line break "\r\n" counting two.
#pragma once

#include "platform/rich_edit.h"
#include "platform/wnd.h"

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // [nStartChar, nEndChar): -1 as start removes the selection, -1 as end runs to the end.
    void SetSel(long nStartChar, long nEndChar);
    void SetSel(CHARRANGE& cr);
    void GetSel(long& nStartChar, long& nEndChar) const;
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);

    // The colour of the selection (or of the insertion point); the mask tells whether it is one
    // colour over the whole selection (CFM_COLOR set).
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);

    int GetLineCount() const;
    // -1: the line of the caret (LineIndex) or of the selection (LineFromChar).
    int LineIndex(int nLine = -1) const;
    int LineFromChar(long nIndex) const;
    int GetFirstVisibleLine() const;
    // The client point of the character's top left (above the client area when scrolled past);
    // (-1, -1) for a position past the text.
    CPoint PosFromChar(UINT nChar) const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    DWORD SetEventMask(DWORD dwEventMask);
    void LimitText(long nChars = 0);
};
