// CHqLeftChildView: the base of every pane the left frame holds. A pane is a 30-pixel title strip
// (the current tab's title and the collapse button), a body where the pane puts its own controls,
// and a stack of 29-pixel tab buttons at the bottom edge with which the operator switches the
// pane between its sections. The base draws all of it through its back buffer with skin
// colours, fonts and images, and handles hover, press and selection of the tab buttons; a pane
// says how many tabs it has, their titles and icons, which may be chosen and what choosing one
// does.
//
// Geometry (client coordinates, n = GetTabCount()): tab i spans the full width from
// (i - n) * 29 + bottom - 1 down 29 pixels, so the last tab ends one pixel above the bottom edge
// and tab 0 is the highest; an 8-pixel separator band sits right above tab 0; the body runs from
// 30 pixels below the top down to the band, one pixel in from the left and right edges. Without
// tabs the band ends one pixel above the bottom edge.
//
// The collapse button (command 200) hides the left frame (tool window 4) and shows the
// collapsed left bar (tool window 5) through the main frame's container manager
// (tool_window_switch.h).
//
// Panes are created by the left frame, hidden and shown, never destroyed while the program runs.
// User-interface thread only.
#pragma once

#include "platform/tool_tip_ctrl.h"
#include "platform/wnd.h"
#include "skin/controls/ds_button.h"
#include "skin/render/ds_back_buffer.h"

class CDC;
class CDSBufferDC;

class CHqLeftChildView : public CWnd {
public:
    static constexpr int kTitleHeight = 30;
    static constexpr int kTabHeight = 29;
    static constexpr int kSeparatorHeight = 8;
    // The collapse button in the title strip: its command id, size and place from the right.
    static constexpr UINT kTitleButtonId = 200;
    static constexpr int kTitleButtonWidth = 18;
    static constexpr int kTitleButtonHeight = 17;
    static constexpr int kTitleButtonRight = 35;
    static constexpr int kTitleButtonTop = 7;
    // Texts: the refusal of a disabled tab and the tooltip over one.
    static constexpr unsigned kDisabledTabText = 34844;
    static constexpr unsigned kDisabledTabTip = 33444;

    CHqLeftChildView();
    ~CHqLeftChildView() override;

    // The current tab. Others write it (the main menu's page choice, the collapsed bar) and
    // then call SelectTab with it; the base never checks it against GetTabCount.
    int GetCurrentTab() const { return m_nCurrentTab; }
    void SetCurrentTab(int tab) { m_nCurrentTab = tab; }

    // ---- What a pane tells the base (overridden by the panes) --------------------------------
    // Shows the section of tab `index`. The base answers IsTabEnabled(index) and does nothing.
    virtual BOOL SelectTab(int index);
    // The number of tab buttons; 0 in the base.
    virtual int GetTabCount();
    // The title of tab `index`: shown on its button and, for the current tab, in the title strip.
    virtual CString GetTabTitle(int index);
    // The skin image key of the tab's icon, or null for none.
    virtual const char* GetTabIcon(int index);
    // SelectTab with the current tab.
    virtual void ReapplyTab();
    // Composes the pane in the back buffer (DrawPane) and copies it to `dc` in one blit.
    virtual void DrawBackBuffer(CDC* dc);
    // Draws frame, title strip, separator band and tab buttons into `buffer`.
    virtual void DrawPane(CDSBufferDC* buffer, int width, int height);
    // Places the collapse button; panes extend it to place their controls on the body.
    virtual void RecalcTitleLayout();
    // The body rectangle, written to `rect` and returned.
    virtual RECT* GetBodyRect(RECT* rect);
    // Whether tab `index` may be chosen; TRUE in the base.
    virtual BOOL IsTabEnabled(int index);
    // Draws the pane now on a device context of its window; TRUE.
    virtual BOOL RedrawNow();

    // The rectangle of tab `index` (any index; see the geometry above).
    void GetTabRect(int index, RECT* rect);
    // The tab whose rectangle holds the client point, -1 for none.
    int TabFromPoint(POINT point);

    // Read-only views of the transient state, for the collapsed bar and tests.
    int GetHoverTab() const { return m_nHoverTab; }
    int GetPressedTab() const { return m_nPressedTab; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsTracking() const { return m_bTracking; }
    const CDSBackBuffer& GetBackBuffer() const { return m_buffer; }
    CDSButton& GetTitleButton() { return m_btnTitle; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    // Draws one tab button: `image` (by IsTabEnabled of the tab's index or of the current tab,
    // as the caller chose) into `rect`, then its caption and icon.
    void DrawTabButton(CDSBufferDC* buffer, int index, const char* image, const RECT& rect);

    // Members in the order the panes have always had them.
    int m_nCurrentTab = 0;
    BOOL m_bPressed = FALSE;
    CDSBackBuffer m_buffer;
    int m_nHoverTab = -1;
    int m_nPressedTab = -1;
    BOOL m_bTracking = FALSE;
    CDSButton m_btnTitle;
    CToolTipCtrl m_toolTip;
};

// Moves and sizes `child` onto the pane's body rectangle, keeping its z-order. Nothing when the
// child has no window.
void FitToPaneBody(CHqLeftChildView* pane, CWnd* child);
