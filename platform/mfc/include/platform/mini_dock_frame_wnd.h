// CMiniDockFrameWnd: the floating frame of docking bars. It holds one floating dock bar
// (`m_wndDockBar`, id AFX_IDW_DOCKBAR_FLOAT) in which the floated bars live, and it takes the
// size that dock bar's layout gives (RecalcLayout). A frame makes it from its
// `m_pFloatingFrameClass` (dynamic creation), so a program may name a derived class.
//
// It is shown while one of its bars is visible and hidden while none is (its bars hidden, or
// the last one docked elsewhere); at the next idle time after it holds no bar and no
// placeholder it is destroyed.
// Pressing its caption starts a docking drag of its bar, a double click on the caption docks the
// bar back, and closing it hides its bars.
#pragma once

#include "platform/dock_bar.h"
#include "platform/mini_frame_wnd.h"

class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // Creates the frame owned by pParent's top-level frame and its floating dock bar, aligned
    // left for a bar style with CBRS_ALIGN_LEFT or CBRS_ALIGN_RIGHT, else top; dwBarStyle's
    // CBRS_FLOAT_MULTI goes to the dock bar. The frame is sizable (MFS_4THICKFRAME) for a bar
    // with CBRS_SIZE_DYNAMIC, else moved by dragging anywhere (MFS_MOVEFRAME).
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);

    // Sizes the frame to its dock bar's layout, and shows or hides it by its bars.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Shows the frame when a bar in it is visible, hides it when none is.
    void UpdateVisibility();

    CDockBar m_wndDockBar{TRUE};

protected:
    void OnClose();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnNcHitTest(CPoint point);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // The idle work, then the end of a frame left with neither bars nor placeholders.
    LRESULT OnIdleUpdateFrame(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
