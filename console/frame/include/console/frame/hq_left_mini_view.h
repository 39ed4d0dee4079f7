// CHqLeftMiniView: the collapsed left side (tool window 5), a 50-pixel band that takes the left
// frame's place when a pane's collapse button is pressed. It shows the title of the current main
// mode written downwards, one character a line, and at its bottom a stack of icon buttons, one
// per tab of that mode's pane, with which the operator switches the hidden pane's tab without
// expanding the side. Its own title button brings the left frame (tool window 4) back.
//
// Like the left frame it follows view event 10 (message 2044): the pane code the event carries
// chooses the title and the icons from the bar's own table (not from the panes). The selected
// tab is the bar's own: set only by clicks on it, kept when the pane changes.
//
// A click on an icon opens that tab of the pane the bar shows, addressed by the pane's window
// code (left_pane_tabs.h).
//
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "console/frame/hq_mini_bar_view.h"

class CHqLeftMiniView : public CHqMiniBarView {
public:
    static constexpr int kWidth = 50;
    // The message of view event 10: lParam points to a LeftPaneData (view_event_bus.h).
    static constexpr UINT kShowPaneMessage = 2044;  // 0x7FC
    // The window text the main frame gives the bar, and the title before the first event 10.
    static constexpr int kTextWindow = 34246;
    static constexpr int kTextInitialTitle = 33321;
    // The user-views pane's titles: with its tab 1 (my views) selected, and otherwise.
    static constexpr int kTextMyViews = 34304;
    static constexpr int kTextUserViews = 34550;
    static constexpr int kTabHeight = 29;
    // A line of the downward title.
    static constexpr int kTitleLineHeight = 20;

    // One row of the bar's table: a pane, its title and its tab icons.
    struct PaneRow {
        int paneCode;
        int titleId;
        int tabCount;
        const char* icons[8];
    };
    // The row of pane index -1 (before the first event 10) and rows 0 to 5 (panes 6, 7, 8, 9,
    // 11 and 12); null outside.
    static const PaneRow* GetPaneRow(int paneIndex);
    // The pane index of a pane code, -1 for a code without a row (13 among them).
    static int PaneIndexOfCode(int paneCode);

    // The pieces of the downward title: one character of the process code page each.
    static std::vector<std::string> SplitTitle(const std::string& text);

    CHqLeftMiniView();
    ~CHqLeftMiniView() override;

    int GetPaneIndex() const { return m_nPaneIndex; }
    int GetSelectedTab() const { return m_nSelectedTab; }
    int GetHoverTab() const { return m_nHoverTab; }
    int GetPressedTab() const { return m_nPressedTab; }
    const std::string& GetTitle() const { return m_strTitle; }
    int GetTabCount() const;
    // The rectangle of icon button `index` in client coordinates.
    void GetTabRect(int index, RECT* rect) const;
    int TabFromPoint(POINT point) const;

    // The panel, the downward title and the icon buttons.
    void Draw(CDSBufferDC& buffer, int width, int height) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseHover(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnShowPane(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void Repaint();
    // The user-views pane's title for the bar's selected tab.
    int UserViewsTitle() const;

    int m_nSelectedTab = 0;
    int m_nHoverTab = -1;
    int m_nPressedTab = -1;
    BOOL m_bPressed = FALSE;
    BOOL m_bTracking = FALSE;
    std::string m_strTitle;
    int m_nPaneIndex = -1;
};
