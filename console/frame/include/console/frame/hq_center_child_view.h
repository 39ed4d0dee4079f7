// CHqCenterChildView: the base of every page the centre frame shows. It gives each page the same
// frame: a 1-pixel border, a 30-pixel title strip with the page's title, optionally a band of
// tabs below the strip (24 pixels, tabs from y 32 to 54) and optionally the back and forward
// history buttons at the right end of the strip. The rest, the body, belongs to the page, which
// places its controls on GetBodyRect().
//
// A page tells the base what it is through the virtual operations below: its tabs (count,
// titles, which are enabled, what choosing one does), whether it shows the history buttons, and
// what it does when another page is shown (HideOnClose). The centre frame calls, each time the
// page is shown, ReapplyTab, UpdateToolbarForTab and SetTitleText; each time another page is
// shown, HideOnClose. Title, current tab and the buttons' enabled state survive hiding.
//
// The back, forward and history-menu buttons (commands 200, 201, 202) act on the main frame's
// navigation history (GetNavigationHistory) while one exists; the history enables and disables
// back and forward with messages 2079 to 2082.
//
// Tabs follow the mouse as buttons do: a tab is chosen only when the left button is released
// over the tab it went down on, and only when that tab is not the current one and is enabled. A
// disabled tab refuses the click with a notice box and shows a tooltip while hovered.
//
// Painting goes through a back buffer of the client size (CDSBackBuffer), composed from skin
// colours, fonts and images and copied in one blit. User-interface thread only.
#pragma once

#include <cstddef>

#include "console/frame/page_tab_band.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "skin/controls/ds_button.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CHqCenterChildView : public CWnd {
    DECLARE_DYNAMIC(CHqCenterChildView)
public:
    // Command ids of the title buttons.
    static constexpr UINT kBackId = 200;
    static constexpr UINT kForwardId = 201;
    static constexpr UINT kHistoryMenuId = 202;
    // What the navigation history sends the pages of slots 18, 19 and 20 (both parameters 0).
    static constexpr UINT kEnableForwardMessage = 2079;
    static constexpr UINT kEnableBackMessage = 2080;
    static constexpr UINT kDisableBackMessage = 2081;
    static constexpr UINT kDisableForwardMessage = 2082;
    // Geometry of the frame every page shares.
    static constexpr int kTitleHeight = 30;
    static constexpr int kTabBandBottom = 54;
    static constexpr int kTabTop = 32;
    static constexpr int kTabMargin = 10;
    // The title holds at most this many bytes before its terminator.
    static constexpr std::size_t kTitleCapacity = 2048;
    // Texts of a disabled tab: the notice of a click on it, and its tooltip.
    static constexpr int kDisabledTabNoticeText = 34844;
    static constexpr int kDisabledTabTipText = 33444;

    CHqCenterChildView();
    ~CHqCenterChildView() override;

    // ---- What a page tells the base ----------------------------------------------------------
    // Shows the section of tab `index`; nothing in the base.
    virtual void SelectTab(int index);
    // The number of tabs; 0 (no tab band) in the base.
    virtual int GetTabCount();
    virtual CString GetTabTitle(int index);
    // No centre page draws tab icons; null in the base.
    virtual const char* GetTabIcon(int index);
    // Keeps at most 2047 bytes of `text` (never half a character of the process code page) and
    // repaints the page at once. Null is taken as an empty title.
    virtual void SetTitleText(const char* text);
    // Publishes the command bar of the current tab (as a rule by firing view event 9); nothing
    // in the base.
    virtual void UpdateToolbarForTab();
    // SelectTab with the current tab.
    virtual void ReapplyTab();
    // Whether the back and forward buttons show in the title strip; FALSE in the base.
    virtual BOOL HasHistoryButtons();
    // Draws the page frame into the back buffer and copies it to `dc`.
    virtual void DrawBackBuffer(CDC* dc);
    // Border, title strip and tab band into `buffer` (width x height pixels).
    virtual void DrawTitle(CDSBufferDC* buffer, int width, int height);
    // Places or hides the history buttons; pages extend it to lay out their own controls,
    // calling the base first.
    virtual void RecalcTitleLayout();
    // The client rectangle less the border and the title strip (and the tab band with
    // `withTabs`); returns `rect`.
    virtual RECT* GetBodyRect(RECT* rect, BOOL withTabs);
    // Hides the page; pages that run timers, threads or editors stop them first.
    virtual void HideOnClose();
    // Whether tab `index` can be chosen; TRUE in the base.
    virtual BOOL IsTabEnabled(int index);

    // ---- State -------------------------------------------------------------------------------
    CString GetTitleText() const;
    // The rectangle of tab `index`: the width less 20 pixels shared equally (integer division)
    // by max(GetTabCount(), 1) tabs, starting 10 pixels in; y from 32 to 54.
    CRect GetTabRect(int index);
    // The tab under a client point, -1 for none (also for a page without tabs).
    int TabFromPoint(CPoint point);
    int GetCurrentTab() const { return m_tabs.Current(); }
    int GetHoverTab() const { return m_tabs.Hover(); }
    int GetPressedTab() const { return m_tabs.Pressed(); }
    CDSButton& BackButton() { return m_btnBack; }
    CDSButton& ForwardButton() { return m_btnForward; }
    CDSButton& HistoryMenuButton() { return m_btnHistoryMenu; }

    // The tooltip over a disabled tab (text 33444); no tool elsewhere.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnMouseLeave();
    LRESULT OnEnableForward(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableBack(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisableBack(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisableForward(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    // The tabs' mouse handling asks the page to repaint and to refuse a disabled tab.
    friend class CPageTabBand;

    // The tabs the mouse handlers work on: the band at the top here; a page that places its tabs
    // elsewhere gives its own band.
    virtual CPageTabBand& MouseTabs() { return m_tabs; }
    // Repaints through a device context of the page window (DrawBackBuffer).
    void RepaintNow();
    // Tells the operator that a disabled tab cannot be chosen (text 34844 in a notice box).
    virtual void ShowDisabledTabNotice();

    CDSBackBuffer m_backBuffer;
    // The tabs' mouse state, over the band's rectangles (GetTabRect).
    CPageTabBand m_tabs{*this, [this](CPoint point) { return TabFromPoint(point); },
                        [this](int index) { return GetTabRect(index); }};
    CDSButton m_btnBack;
    CDSButton m_btnForward;
    CDSButton m_btnHistoryMenu;
    char m_szTitle[kTitleCapacity] = {};
};

// Moves and sizes `child` onto the body rectangle of `page` (without tabs), z-order unchanged;
// nothing when `child` is not a window.
void FitToPageBody(CHqCenterChildView* page, CWnd* child);
