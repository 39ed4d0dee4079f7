// CScrollBar: the framework's object over a ScrollBar control. The members send the control's
// SBM_* messages; a window's own scroll bars (WS_HSCROLL / WS_VSCROLL) are reached through
// CWnd's scroll members instead.
#pragma once

#include "platform/wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;

    // A ScrollBar child (SBS_HORZ or SBS_VERT in dwStyle; WS_CHILD is added).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    // The previous position; the new one is kept inside the range (less the page).
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    // The highest position the thumb can take: the maximum less the page (plus one).
    int GetScrollLimit() const;
    void ShowScrollBar(BOOL bShow = TRUE);
    // ESB_DISABLE_BOTH disables the control; any other value enables it.
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
};
