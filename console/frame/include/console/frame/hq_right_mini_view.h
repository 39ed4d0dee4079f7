// CHqRightMiniView: the collapsed right side (tool window 15), a 50-pixel band with a title and
// the button that brings the right pane (tool window 14) back. The mouse over the band changes
// nothing; only its title button acts.
//
// User-interface thread only.
#pragma once

#include "console/frame/frame_back_buffer.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/controls/ds_button.h"

class CDSBufferDC;

class CHqRightMiniView : public CDSChildWnd {
public:
    static constexpr int kWindowCode = 15;
    static constexpr int kWidth = 50;
    // The window text the main frame gives the bar, and the text drawn on it.
    static constexpr int kTextWindow = 34608;
    static constexpr int kTextTitle = 33435;

    CHqRightMiniView();
    ~CHqRightMiniView() override;

    // Composes the whole client area into `buffer` (width x height pixels).
    void Draw(CDSBufferDC& buffer, int width, int height);
    CDSButton& GetTitleButton() { return m_btnTitle; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnContextMenu(CWnd* wnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CFrameBackBuffer m_buffer;
    CDSButton m_btnTitle;
};
