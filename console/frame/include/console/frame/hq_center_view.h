// CHqCenterView: the centre of the main window (view code 17), the only pane of the MDI child
// frame. It owns every centre page, one object per row of the page table, and shows exactly one
// page at a time: the page of the current page code.
//
// Pages are shown by view event 1 (message 2025 carrying a ShowPageData), never by calling the
// centre frame. All 75 page objects are built when the centre frame is created; only the windows
// of rows 11 and 69 are made then, every other page window the first time its page is shown. A
// page window, once made, is hidden when another page shows and lives as long as the centre
// frame. CreatePage makes a page's window ahead of its first show, for windows that must talk to
// the page before the operator ever opened it.
//
// Every event 1 for code 18 runs the whole switch again (the current code starts as 18 before any
// page window exists); for another code, an event for the page already shown only gives it the
// event's title and runs its per-class step. A code no row has becomes current all the same and
// leaves no page visible.
//
// Pages lie on the client area less 4 pixels at the top and at the bottom (the strips show the
// frame's own background); in full-screen mode the main frame clears the page-margin flag and a
// resize lays the visible page over the whole client area. User-interface thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/frame/center_page_table.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/render/ds_back_buffer.h"

class CHqCenterView : public CDSChildWnd {
    DECLARE_DYNAMIC(CHqCenterView)
public:
    // View event 1's message: lParam a ShowPageData (console/core/view_event_bus.h).
    static constexpr UINT kShowPageMessage = 2025;
    // The refresh message (view event 4) the maintenance and attendant pages get on every show.
    static constexpr UINT kRefreshMessage = 2029;
    static constexpr int kPageMargin = 4;

    CHqCenterView();
    ~CHqCenterView() override;

    // Makes the window of one page when it has none yet: `row` -1 looks the first row with
    // `pageCode` up. The window is visible only when its code is the current one; it is entered
    // on the view bus under its code. FALSE for an unknown code, a page whose window exists or a
    // failed creation (tried again on the next show).
    BOOL CreatePage(int row, int pageCode);

    // The page object of a row / of a code; null outside the table (or before creation).
    CHqCenterChildView* GetPage(int row) const;
    CHqCenterChildView* FindPage(int pageCode) const;
    int GetCurrentCode() const { return m_nCurrentCode; }

    // The main frame clears it in full-screen mode; only the size layout reads it.
    void SetPageMargin(BOOL margin) { m_bPageMargin = margin; }
    BOOL GetPageMargin() const { return m_bPageMargin; }

    // Where a page switch clears the main frame's status text. The main frame sets it; without
    // one, a switch leaves the status text alone.
    void SetStatusTextHandler(std::function<void(const std::string&)> handler) {
        m_statusText = std::move(handler);
    }

    // The page rectangle of the current client area (4-pixel margins at top and bottom).
    CRect GetPageRect() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_backBuffer;
    int m_nCurrentCode = kViewCodeMonitorGroupPage;
    std::array<std::unique_ptr<CHqCenterChildView>, kCenterPageCount> m_pages;
    BOOL m_bPageMargin = TRUE;
    std::function<void(const std::string&)> m_statusText;
};
