// CHqEmptyPane: the pane a multi-pane page shows where the program has no compact view to offer.
// It follows the pane protocol (pane_factory.h): its mouse, cursor, context-menu and system-key
// messages go to the page with wParam = its pane id and lParam unchanged, Escape as WM_KEYDOWN
// VK_ESCAPE; it repaints on 2051, has nothing to clear on 2050 and answers 2054 with 0. It
// paints a plain light surface, so the page's background shows between panes.
#pragma once

#include "platform/wnd.h"

class CHqEmptyPane : public CWnd {
public:
    static constexpr UINT kClearMessage = 2050;
    static constexpr UINT kMovedMessage = 2051;
    static constexpr UINT kQueryMessage = 2054;
    static constexpr COLORREF kSurface = RGB(240, 240, 240);

    // Creates the pane hidden, as child 900 + `paneId` of `parent`.
    BOOL CreatePane(CWnd* parent, int paneId);
    int GetPaneId() const { return m_nPaneId; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuery(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Sends `message` to the page with wParam = the pane id and `lParam`; the page's answer.
    LRESULT ForwardToPage(UINT message, LPARAM lParam);

    int m_nPaneId = -1;
};
