// CDSContainerWnd: the dockable bar holding the console's main views (CDSChildWnd windows), one
// shown at a time, with a tab strip to switch between them. Its size follows the current view:
// the view's ranges become the container's limits and selecting a view refits it.
//
// Records. One record per hosted view (id, window, the window's parent before it came here,
// visible flag). Visible records come first, in tab order, so a visible record's index is its
// tab's index; hidden records follow. Every operation keeps records and tabs in step.
//
// The tab strip is 22 pixels high, 28 while the tabs need their arrow buttons, 0 while it is not
// shown (never with DSCBS_NOTABS); views lie below it. The container does not own its views:
// when its window goes, they go back to the parents they came from, hidden.
#pragma once

#include <memory>
#include <vector>

#include "skin/bars/ds_control_bar.h"
#include "skin/controls/ds_tab_ctrl.h"

class CDSChildWnd;

class CDSContainerWnd : public CDSControlBar {
    DECLARE_DYNAMIC(CDSContainerWnd)
public:
    static constexpr UINT kTabId = 210;
    static constexpr UINT kFitToViewMessage = 0x6D11;
    static constexpr UINT kTabClosedMessage = 0x10E4;
    static constexpr int kTabHeight = 22;
    static constexpr int kTabHeightArrows = 28;

    struct ViewRecord {
        int nViewId = 0;
        CWnd* pView = nullptr;  // not owned
        HWND hOldParent = nullptr;
        int bVisible = 1;
    };

    CDSContainerWnd();
    ~CDSContainerWnd() override;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    void FitChildToClient() override;
    void NcCalcClient(LPRECT pRc, UINT nDockBarID) override;

    virtual void DrawTitleBand(CDC* pDC, CRect rect);
    virtual void FitToView();
    virtual BOOL NegotiateContainerRow(int nLengthTotal, BOOL bHorz);
    // Folded to its strip, a docked container keeps that length through later layouts.
    BOOL HoldsRowLength() const override { return m_bCollapsed && !IsFloating(); }

    void AddView(int nIndex, CWnd* pView, int nViewId);
    void AppendView(CWnd* pView, int nViewId);
    int FindView(int nViewId) const;
    void SelectTab(int nIndex);
    CWnd* GetCurrentView() const;
    int ShowViewTab(int nViewId, BOOL bShow);
    void MoveViewRecord(int nFrom, int nTo);
    void UpdateSizeLimits();
    void FitToCurrentView();
    void CollapseToTabs(BOOL bMark);

    int GetTabStripHeight() const;
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    const ViewRecord* GetRecord(int index) const;
    int GetCurrentIndex() const { return m_nCurrent; }
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsTabStripShown() const { return m_bTabShown; }
    CDSTabCtrl& GetTabCtrl() { return m_wndTab; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int VisibleCount() const;
    CDSChildWnd* CurrentChild() const;
    // Window minus client size of the container.
    CSize NonClientSize() const;
    void ShowTabStrip();
    // The frame the container is shown and hidden in (its dock site).
    void ShowInFrame(BOOL bShow, BOOL bDelay);
    // The platform floating frame around a floating container, or null.
    CWnd* FloatingFrame() const;
    void SizeFloatingFrame();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    // Docked on a new side (or floated), the container takes its view's size at once.
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    // The thick frame only says that the current view may be resized: the container's size is
    // its dock bar's or floating frame's within the view's limits, never held to the system's
    // least tracking size (a 50-pixel bar stays 50 pixels wide).
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnFitToViewMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnswerZero(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnswerOne(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bTabShown = FALSE;
    CDSTabCtrl m_wndTab;
    std::vector<std::unique_ptr<ViewRecord>> m_views;
    int m_nCurrent = -1;
    BOOL m_bCollapsed = FALSE;
    int m_nCaptionHeight = 0;
    int m_nExpandedWidth = 0, m_nExpandedHeight = 0;
    CDSBackBuffer m_pixels;
    // The container whose own refit started the row check now running (SelectTab).
    static CDSContainerWnd* s_pResizing;
};
