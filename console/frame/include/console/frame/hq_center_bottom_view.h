// CHqCenterBottomView: a centre page with its tabs along the bottom edge instead of a title strip
// and a tab band at the top. The body is the whole page above a 20-pixel strip at the bottom; the
// tabs sit in that strip, 200 pixels wide each, starting 10 pixels in from the left (the last
// ones may run past the right edge of a narrow page). The page keeps a title (SetTitleText) but
// draws none, and has no history buttons.
//
// Pages embedded in other pages derive from it (the monitor information panel, the alert and
// event list of a device) and place their content on GetUpperRect.
//
// The tabs follow the mouse as the top tabs of the page base do: capture on a press, a tab chosen
// on a release over the tab it went down on when it is not the current one, hover with a hover
// time of 1 millisecond, a repaint after each change. The tab strip's images show only with two
// tabs or more. Painting goes through the page's own back buffer. User-interface thread only.
#pragma once

#include "console/frame/hq_center_child_view.h"

class CHqCenterBottomView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqCenterBottomView)
public:
    static constexpr int kTabStripHeight = 20;
    static constexpr int kBottomTabWidth = 200;

    CHqCenterBottomView();
    ~CHqCenterBottomView() override;

    void DrawBackBuffer(CDC* dc) override;
    void DrawTitle(CDSBufferDC* buffer, int width, int height) override;
    // Nothing here: derived pages lay out their content on GetUpperRect.
    void RecalcTitleLayout() override;
    // The client rectangle with left, top and right 1 pixel in and the bottom 21 pixels up: the
    // body above the tab strip. Returns `rect`.
    virtual RECT* GetUpperRect(RECT* rect);

    // Tab i: x from i * 200 + 10 to i * 200 + 210, y from the client's bottom - 20 to its bottom.
    CRect GetBottomTabRect(int index);
    // The tab under a client point, -1 for none (also without tabs).
    int BottomTabFromPoint(CPoint point);
    int GetBottomCurrentTab() const { return m_bottomTabs.Current(); }
    int GetBottomHoverTab() const { return m_bottomTabs.Hover(); }
    int GetBottomPressedTab() const { return m_bottomTabs.Pressed(); }

    // The tooltip over a disabled bottom tab; no tool elsewhere.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The mouse, size and paint messages are the page base's, on the bottom tabs.
    CPageTabBand& MouseTabs() override { return m_bottomTabs; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The history messages are not this page's: they get the default handling.
    LRESULT OnHistoryMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_bottomBuffer;
    // The bottom tabs' mouse state, over the strip's rectangles (GetBottomTabRect).
    CPageTabBand m_bottomTabs{*this, [this](CPoint point) { return BottomTabFromPoint(point); },
                              [this](int index) { return GetBottomTabRect(index); }};
};
