// CHqRightMiniView: the collapsed right side (tool window 15), a 50-pixel band with a title and
// the button that brings the right pane (tool window 14) back. The mouse over the band changes
// nothing; only its title button acts.
//
// User-interface thread only.
#pragma once

#include "console/frame/hq_mini_bar_view.h"

class CHqRightMiniView : public CHqMiniBarView {
public:
    static constexpr int kWidth = 50;
    // The window text the main frame gives the bar, and the text drawn on it.
    static constexpr int kTextWindow = 34608;
    static constexpr int kTextTitle = 33435;

    CHqRightMiniView();
    ~CHqRightMiniView() override;

    // The panel and the title, cut at the bar's right edge.
    void Draw(CDSBufferDC& buffer, int width, int height) override;

protected:
    // The title button brings the right pane back.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
