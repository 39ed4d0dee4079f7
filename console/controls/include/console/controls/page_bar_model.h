// CPageBarModel: what the page bar (CPageBarView) knows apart from its window: the page count,
// the current page, the button metrics and the buttons with their places and looks, and how a
// layout, a press, a move and a release change them. Client coordinates throughout.
//
// Model. The buttons are always [previous, page numbers in ascending order, next] after a layout.
// The bar keeps as much horizontal space free as the reserve limit allows and fills the rest
// with page buttons; when all pages fit, the run is centred. The run is re-centred on the
// current page only when the current page reaches the run's first or last button (or when the
// layout is forced), so stepping one page at a time does not make the numbers jump.
//
// Plain value; no window, no locks.
#pragma once

#include <vector>

#include "console/controls/page_button.h"

class CPageBarModel {
public:
    // The page count (at least 1) and the current page (1-based, kept within 1..count).
    void SetPageCount(int count);
    void SetCurrentPage(int page);
    int GetPageCount() const { return m_nPageCount; }
    int GetCurrentPage() const { return m_nCurPage; }

    // Rebuilds the buttons for a bar whose client area is `client`. Not forced, a run that does
    // not hold every page is kept unless the current page is its first or last number (an empty
    // list stays empty). Disables previous on page 1 and next on the last page.
    void LayoutButtons(const CRect& client, bool force);
    // Gives `state` to the buttons of page `value`; the current state (3) puts every other
    // enabled button back to normal.
    void SetButtonState(int value, int state);

    // Left button down at `point`: the enabled button under it is pressed, the others not
    // current or disabled go back to normal; a disabled button under it ends the walk there.
    void Press(CPoint point);
    // The same walk with the hover look (the current page's button keeps its look).
    void Move(CPoint point);
    // Left button up at `point`: the enabled button under it changes the current page (next +1,
    // previous -1, a number to itself) and the buttons follow (previous enabled exactly when the
    // page is above 1, next when it is below the count, the current page's button current, a
    // layout that is not forced). Answers the new current page, or 0 when no enabled button was
    // under the point (the buttons then only lose their pressed or hover look).
    int Release(CPoint point, const CRect& client);

    bool IsPressed() const { return m_bPressed; }
    const std::vector<PageButton>& Buttons() const { return m_buttons; }

    int m_nButtonWidth = 50;
    int m_nButtonHeight = 20;
    int m_nReserveLimit = 450;  // the widest space kept free of page buttons

private:
    // Walks the buttons for a press (`under` = kPressed) or a move (kHover); answers the button
    // under the point that ended the walk, or null.
    PageButton* Walk(CPoint point, int under);

    int m_nPageCount = 1;
    int m_nCurPage = 1;
    bool m_bPressed = false;
    std::vector<PageButton> m_buttons;
};
