// CHqChildFrame: the one MDI child frame of the main frame's MDI client. It carries the centre
// frame (CHqCenterView) as its only pane, control id AFX_IDW_PANE_FIRST, and enters it on the
// view bus under code 17, where view event 1 reaches it. The child frame has no caption, system
// menu, sizing frame, minimise or maximise box and no edges of its own, and its window class no
// cursor, background or icon: the main window shows only the centre frame through it.
//
// The main frame creates it at its creation and reaches the centre frame through it (for
// CreatePage). Created on the heap; the framework deletes it after its window is gone, the
// embedded centre frame first. User-interface thread only.
#pragma once

#include "console/frame/hq_center_view.h"
#include "platform/frame_wnd.h"

class CHqChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CHqChildFrame)
public:
    // The styles PreCreateWindow removes.
    static constexpr DWORD kRemovedExStyles = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
    static constexpr DWORD kRemovedStyles =
        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // The centre frame's window text.
    static constexpr int kCenterTextId = 34732;

    CHqChildFrame();
    ~CHqChildFrame() override;

    CHqCenterView& GetCenterView() { return m_wndCenterView; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CHqCenterView m_wndCenterView;
};
