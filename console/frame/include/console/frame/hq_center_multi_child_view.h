// HqCenterMultiChildView: a centre page whose body holds up to 25 panes, each a child window of
// its own, laid out by one of fifteen layouts (multi_pane_layout.h). It is the base of the my-view
// page and the multi-monitor chart page; on its own it fills every pane from the pane factory
// (pane_factory.h).
//
// A pane id (0-24) is a pane's slot in the pane-window table; the pane order says which pane id
// sits at which position of the layout. The operator selects a pane with either button (a
// one-pixel black frame drawn in the page background around it), exchanges two panes by dragging
// one onto the other, maximises one within the page by a double click, and shows one pane or the
// whole page on the full screen (ToggleMaximize, through the main frame's CFullScreenSwitch).
//
// Display modes: 0 the layout, 1 one pane maximised within the page, 2 one pane on the full
// screen, 3 the whole page on the full screen. While the mode is 1 or 2 the left button selects
// nothing and drags exchange nothing.
//
// Panes send their mouse messages with wParam = their pane id (the pane protocol); the page
// takes the point from the cursor, never from lParam. The layout area is the client area below
// the 30-pixel title strip (the whole client area while the page is on the full screen); its left
// edge is always 0. The page owns its pane windows and destroys them with itself.
// User-interface thread only.
#pragma once

#include <array>
#include <memory>

#include "console/frame/hq_center_child_view.h"
#include "console/frame/multi_pane_layout.h"

class HqCenterMultiChildView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqCenterMultiChildView)
public:
    // Sent to a pane window after an exchange moved it (both parameters 0), and to the page after
    // an exchange with wParam = the dragged pane and lParam = the target.
    static constexpr UINT kPaneMovedMessage = 2051;
    // Sent to the selected pane on the Delete key (pages using OnPaneKeyDown).
    static constexpr UINT kPaneClearMessage = 2050;
    // Posted by the main frame to the window it showed on the full screen when that mode ends.
    static constexpr UINT kFullScreenEndedMessage = 2078;

    enum Mode { kLayout = 0, kMaximized = 1, kPaneFullScreen = 2, kPageFullScreen = 3 };

    HqCenterMultiChildView();
    ~HqCenterMultiChildView() override;

    // Sets the pane order to 0 .. count - 1 and returns the count; pages override it to rebuild
    // their panes from their data.
    virtual int RebuildPanes();
    // Makes the window of every pane id that has none (pane factory, compact kind); called at
    // creation. Pages override it to make their own panes.
    virtual void CreatePaneWindows();

    // Lays the panes out for `layoutType` (which it does not store).
    void RecalcLayout(int layoutType);
    // Stores `layoutType` and lays the page out with it when the window exists.
    void SetLayoutType(int layoutType);
    // The position of `paneId` among the first count positions, -1 when none.
    int FindPane(int paneId) const;
    // The pane id at the position under the cursor, -1 when none.
    int PaneAtCursor();
    // Whether the pane under the cursor is `paneId`.
    BOOL IsPaneAtCursor(int paneId);
    void MaximizePane(int paneId);
    void RestoreLayout();
    void ToggleMaximize(int paneId);
    // Moves and sizes the window of `paneId` to `rect` with repainting and shows it.
    void MovePane(int paneId, const RECT* rect);
    void SwapPanes(int targetId, int draggedId);
    // Fills the body white and frames the selected pane in black.
    void DrawSelectionFrame();
    // The layout area (see above) into `rect`; returns it.
    RECT* GetLayoutArea(RECT* rect);

    // Hands the window of `paneId` to the page (which then owns it); false for an id outside
    // 0-24. An earlier window of the slot is destroyed.
    bool SetPaneWindow(int paneId, std::unique_ptr<CWnd> window);
    CWnd* GetPaneWindow(int paneId) const;

    int GetLayoutType() const { return m_nLayoutType; }
    int GetPaneCount() const { return m_nPaneCount; }
    int GetMode() const { return m_nMode; }
    int GetSelectedPane() const { return m_nSelectedPane; }
    void SetSelectedPane(int paneId) { m_nSelectedPane = paneId; }
    BOOL IsFullScreen() const { return m_bFullScreen; }
    const std::array<int, kMultiPaneMax>& GetPaneOrder() const { return m_nPaneOrder; }
    // Replaces the pane order (a permutation of 0-24 is kept, anything else gives 0-24).
    void SetPaneOrder(const std::array<int, kMultiPaneMax>& order);

    // The size step of the page (also its WM_SIZE handler).
    void OnSize(UINT nType, int cx, int cy);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    // The key handling of the derived pages: Escape as OnKeyDown, and Delete sends 2050 to the
    // selected pane's window.
    LRESULT OnPaneKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnFullScreenEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nLayoutType = -1;
    int m_nPaneCount = 0;
    std::array<std::unique_ptr<CWnd>, kMultiPaneMax> m_pPanes;
    int m_nMode = kLayout;
    int m_nSelectedPane = -1;
    std::array<int, kMultiPaneMax> m_nPaneOrder{};
    bool m_bButtonDown = false;
    bool m_bMoved = false;
    BOOL m_bFullScreen = FALSE;
};

// Registers the multi-pane page for the my-view page's code, 69, when its own class has not
// registered one; the number of codes registered (0 or 1). The multi-monitor chart page, 67, is
// the pages area's own class.
int RegisterMultiPanePages();
