// CDSMiniDockFrameWnd: the floating frame of skinned bars. It has no caption, system menu or
// sizing frame of its own: a 13-pixel band on top (drawn from "MINIFRAME_BACK") moves it and
// never docks the bar, and 2 pixels frame the other sides. Resizing it stores the new size plus 4
// in each direction as the hosted bar's floating size.
#pragma once

#include "platform/mini_dock_frame_wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDSControlBar;

class CDSMiniDockFrameWnd : public CMiniDockFrameWnd {
    DECLARE_DYNCREATE(CDSMiniDockFrameWnd)
public:
    static constexpr int kBand = 13;   // the moving band on top
    static constexpr int kBorder = 2;  // left, right and bottom

    CDSMiniDockFrameWnd();
    ~CDSMiniDockFrameWnd() override;

    // Window style WS_POPUP with snap-to-bars, blocked system menu and synchronised activation,
    // plus the move-frame style for bars without a dynamic size. FALSE when the frame or its
    // dock bar cannot be made.
    BOOL Create(CWnd* pParent, DWORD dwBarStyle) override;
    // The skinned bar the frame holds: the first child of its dock bar, when it is one.
    CDSControlBar* GetHostedBar() const;

    CDSBackBuffer m_ncPixels;  // the non-client area

protected:
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    DECLARE_MESSAGE_MAP()
};
