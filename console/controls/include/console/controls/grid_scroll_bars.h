// CGridScrollBars: the two skinned scroll bars and the two scroll offsets that the owner-drawn
// grids (HqGridCtrl, HqVMwareGridCtrl) share. The offsets are where the content's origin lies
// relative to the client origin, always in [client extent - content extent, 0]; the bars show
// the position -offset. The offsets only move the drawing: the content is never laid out again
// for a scroll.
//
// A bar is needed when the content is larger than the client in its direction (each test
// ignores the other bar's thickness); with both, each is 17 pixels shorter and the owner fills
// the corner. Owned by its grid window; user-interface thread only.
#pragma once

#include "platform/geometry.h"
#include "skin/controls/ds_scroll_bar.h"

class CGridScrollBars {
public:
    static constexpr int kThickness = 17;
    static constexpr UINT kVerticalId = 100;
    static constexpr UINT kHorizontalId = 101;

    // The offset clamped so that the content's far end is not inside the client and the
    // offset is not positive.
    static int ClampOffset(int offset, int clientExtent, int contentExtent);
    // The offset a scroll code gives (not clamped): lines by `lineStep`, pages by the client
    // extent, the thumb to -`thumbPosition`; other codes keep it.
    static int StepOffset(int offset, UINT code, int lineStep, int clientExtent, int thumbPosition);

    // Creates the two hidden bars in `owner` (vertical at the right edge, horizontal at the
    // bottom, each short of the corner).
    bool Create(CWnd* owner);
    // Shows, places and ranges the bars for the content size, clamping the offsets. A bar's
    // visibility is touched only when it changes, so the owner is not made to paint again when
    // nothing moved; the owner repaints for the clamped offsets itself.
    void RecalcLayout(const CRect& client, int contentWidth, int contentHeight);
    // A WM_VSCROLL (`vertical`) or WM_HSCROLL code: the offset moves and is clamped, the bar
    // follows. The owner repaints.
    void Scroll(bool vertical, UINT code, int lineStep, const CRect& client, int contentExtent);
    // A wheel turn: (delta / 120, toward zero) x `lineStep` on the vertical offset.
    void Wheel(int delta, int lineStep, const CRect& client, int contentHeight);

    bool VerticalVisible() const;
    bool HorizontalVisible() const;

    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    CDSScrollBar m_vertical;
    CDSScrollBar m_horizontal;

private:
    void UpdateBar(CDSScrollBar& bar, int clientExtent, int contentExtent, int* offset);
};
