// CPageTabBand: how the tabs of a centre page follow the mouse, shared by the page base's tab band
// at the top and the bottom page's tab strip. The band keeps the mouse state (current, hovered
// and pressed tab, whether a press is on, whether leave and hover notices are asked for); the
// page gives the tabs' places and its own answers (count, enabled, choosing, the notice of a
// refused tab, the repaint).
//
// Model. A press takes the page's mouse capture and, over a tab, remembers it as pressed. The
// release gives the capture back and chooses the pressed tab when the button comes up over it
// and it is not the current one: an enabled tab becomes current and the page selects it, a
// disabled one gets the page's notice and stays as it was. While no tab is pressed the hover
// follows the mouse; the page asks once per entry for the leave and hover notices (hover time 1
// millisecond), and leaving clears the hover. Every press, release and hover change repaints the
// page at once. User-interface thread only.
#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CHqCenterChildView;

class CPageTabBand {
public:
    // The tab under a client point (-1 for none) and a tab's rectangle in client coordinates.
    using TabAt = std::function<int(CPoint)>;
    using TabRect = std::function<CRect(int)>;

    CPageTabBand(CHqCenterChildView& page, TabAt tabAt, TabRect tabRect);

    // The page's mouse messages, handed on by its handlers before the default handling.
    void Press(CPoint point);
    void Release(CPoint point);
    void Move(CPoint point);
    void Leave();

    int Current() const { return m_current; }
    // Makes `tab` the current tab without choosing it (a page that keeps its own tab state puts
    // the strip back on the tab it shows); repaints nothing.
    void SetCurrent(int tab) { m_current = tab; }
    int Hover() const { return m_hover; }
    int Pressed() const { return m_pressed; }
    BOOL IsPressed() const { return m_isPressed; }

private:
    CHqCenterChildView& m_page;
    TabAt m_tabAt;
    TabRect m_tabRect;
    int m_current = 0;
    int m_hover = -1;
    int m_pressed = -1;
    BOOL m_isPressed = FALSE;
    BOOL m_tracking = FALSE;
};
