// CFlatEdit: the platform's edit control with a flat border of its own drawn over the standard
// one, typing that can be switched off (text set by the owner still shows), and a message to an
// owner when it takes the focus. The ping and trace-route dialogs use it for their output.
//
// Looks. Flat (the default): a white strip 3 pixels wide along the top and the left inside a
// one-pixel frame in the border colour, over the edit's own border. Framed: two black and two
// border-coloured frames around the field, with optional decoration bars left (two) and right
// (one). Drawn through the window's context after each default paint, and on WM_TIMER for an
// owner that runs timer 1 (the control never starts it; it stops it once the cursor has left).
//
// Focus. After the default focus handling the focus message (2110 unless changed; 1224 sends
// nothing) goes, wParam 0 and lParam the control's window, to the notify window, or without one
// to the window three levels up (the dialog of a panel on a page), when there is one.
//
// Keys. Key-up shortcuts act only when Ctrl was the last key pressed before the released key:
// C copies; unless read only, V pastes, Z undoes and X cuts. The edit's own Ctrl shortcuts work
// as always. User-interface thread only.
#pragma once

#include "platform/edit_ctrl.h"

class CFlatEdit : public CEdit {
public:
    static constexpr UINT kMsgFocus = 2110;
    static constexpr UINT kNoFocusMessage = 1224;
    static constexpr COLORREF kBorderColour = 0xA55523;
    static constexpr UINT_PTR kHoverTimer = 1;

    CFlatEdit();
    ~CFlatEdit() override;

    // Draws the border at once.
    void PaintBorder();

    BYTE m_bLeftBars = 0;
    BYTE m_bRightBar = 0;
    BYTE m_bFlat = 1;
    int m_nReadOnly = 0;  // typed characters are ignored
    int m_nFlag = 0;
    CWnd* m_pNotifyWnd = nullptr;
    UINT m_nFocusMessage = kMsgFocus;
    BYTE m_bButtonDown = 0;
    // Highlight, shadow, light and border colours (COLORREF).
    COLORREF m_clrColours[4];
    UINT m_nLastKeyDown = 0;
    UINT m_nLastKeyUp = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    void OnSysColorChange();
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};
