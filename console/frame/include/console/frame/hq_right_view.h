// CHqRightView: the right pane of the main window (tool window 14). It holds the tool-bar view
// (view code 16) as its only child, made once at creation and never replaced, and otherwise
// shows the frame's background colour around it. The collapsed right bar (tool window 15)
// replaces it when the tool-bar view's title button is pressed or a page shows no bar.
//
// User-interface thread only.
#pragma once

#include <memory>

#include "console/core/view_codes.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/render/ds_back_buffer.h"

class CHqToolBarView;

class CHqRightView : public CDSChildWnd {
public:
    // The window text (and container tab label) the main frame gives the pane.
    static constexpr int kTextWindow = 34726;

    CHqRightView();
    ~CHqRightView() override;

    // The tool-bar view, or null when its window could not be made.
    CHqToolBarView* GetToolBarView() const;
    int GetCurrentChildCode() const { return m_nCurrentCode; }

    // The width range the main frame gives the pane in its container: 185 to 200 when the
    // interface is in English, 135 to 200 otherwise.
    static void GetDefaultWidthRange(bool english, int& minimum, int& maximum);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_buffer;
    int m_nCurrentCode = kViewCodeToolBarView;
    std::unique_ptr<CHqToolBarView> m_pToolBarView;
};
