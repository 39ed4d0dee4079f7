// CHqLeftView: the left frame, tool window 4 of the main frame. It holds the seven navigation
// panes of the left pane table (left_pane_table.h), one per main mode of the console, and shows
// exactly one of them: the monitored objects' pane (6) first, then whichever pane view event 10
// names (the main-menu strip fires it with {3, pane code}).
//
// Creation makes every pane of the table in row order as a child window (the row's text, the
// row number as control id, visible only for the current pane) and enters it on the view bus
// under its code; a pane that cannot be created ends the creation of the later ones, while the
// left frame itself still exists. Every pane sits 4 pixels in from the left, top and bottom
// edges of the frame's client area.
//
// Ownership: the left frame owns its pane objects and deletes them when it is deleted.
// User-interface thread only.
#pragma once

#include <array>
#include <memory>

#include "console/frame/left_pane_table.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/render/ds_back_buffer.h"

class CHqLeftChildView;

class CHqLeftView : public CDSChildWnd {
public:
    static constexpr int kPaneInset = 4;
    // View event 10's message: show the pane whose code the event carries.
    static constexpr UINT kShowPaneMessage = 2044;

    CHqLeftView();
    ~CHqLeftView() override;

    // The code of the pane shown now.
    int GetCurrentPaneCode() const { return m_nCurrentPane; }
    // The pane object of a row (null when the row was not made), and of a pane code.
    CHqLeftChildView* GetPane(int row) const;
    CHqLeftChildView* GetPaneByCode(int code) const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    // View event 10: lParam points to a LeftPaneData {sender code, pane code}. 1.
    LRESULT OnShowPane(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_buffer;
    int m_nCurrentPane = kViewCodeMonitorTree;
    std::array<std::unique_ptr<CHqLeftChildView>, kLeftPaneRows.size()> m_panes;
};
