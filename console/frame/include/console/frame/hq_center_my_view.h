// HqCenterMyView: the centre page of page code 69, showing one of the operator's my views
// (HqMyView, owned by the data document) on the multi-pane page: 25 panes made from the pane
// factory, laid out by the view's window style, in the view's pane order.
//
// Binding: message 2034 (lParam the view, null to unbind; a changed page asks first whether to
// save) and 2054 (the view, rebuilt without anything else). The view's window list is the pane
// order only when it is a permutation of 0-24; any other list gives 0-24, so a list from the
// server never names a pane that does not exist or one twice. Every binding rebuilds all 25
// panes: compact panes for every id, then the view's chart records as chart panes in their slots
// (when the program offers chart panes) and its other records handed to their compact panes.
//
// Timers: showing a view (2034) starts timer 1 of the page at the view's refresh interval, and
// timer 2 of every Visio view window a compact pane holds at the same period. On timer 1, and on
// showing, the chart panes of the view's layouts start a load while the page is visible (a pane
// whose last load still runs starts none). An interval below one second starts no timer.
//
// Commands come as 2045 (wParam) from the tool-bar view and from the page's own menu: 1-15 the
// layout, 257 edit, 258 fill with a compact view, 271 clear, 301 save, 309 reload, 328-331 chart
// styles, 333 full screen, 334 maximise or restore, 593 make a chart pane (nothing while no chart
// pane is offered). Exchanges (2051), layout and style changes and edits mark the page changed;
// saving, 2036 and the save question on hiding clear the mark. Saving reports its outcome in the
// main frame's status bar (2170 to window code 1; the text stays the page's).
//
// A right-button release over a selected pane opens the page menu (fill for an empty pane, edit
// and delete for a filled one, chart styles for a chart, then full screen and maximise), unless
// the pane handled the click itself (2053). Its commands 110-113 and 120-123 run as 333, 334,
// 257, 271 and 328-331.
//
// Selecting a pane updates the page title to "<title>.<pane name>" (the title remembered at the
// first selection) and enables the edit and delete items of TOOL_MYVIEW for a filled pane, the
// fill item for an empty one. A selected chart pane puts the page's chart-style pop-up at
// position 1 of TOOL_MYVIEW (the bar's later items then sit one further); a compact pane takes
// it out again. The page owns the pop-up while it is out of the bar and takes it back from the
// bar when it goes. State changes (2182) reach the views the compact panes hold while the page
// is visible. User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "console/core/child_chart_data.h"
#include "console/frame/hq_center_multi_child_view.h"

class CCustomMenu;
class CMyViewChartPane;
class CMyViewCompactPane;
class HqMyView;
class MyViewList;
struct DSMenuItem;

class HqCenterMyView : public HqCenterMultiChildView {
    DECLARE_DYNAMIC(HqCenterMyView)
public:
    static constexpr UINT kShowViewMessage = 2034;
    static constexpr UINT kHideMessage = 2035;
    static constexpr UINT kSavedMessage = 2036;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kSkipMenuMessage = 2053;
    static constexpr UINT kBindViewMessage = 2054;
    // Asked of a compact pane to let the operator choose its content; 1 when something was chosen.
    static constexpr UINT kEditPaneMessage = 2054;
    static constexpr const char* kToolBarKey = "TOOL_MYVIEW";
    // Texts: the save question on hiding.
    static constexpr int kSaveQuestionText = 34912;
    // The data document posts it after the operator's my views changed on the server.
    static constexpr UINT kReloadMessage = 2071;
    // A tree node's state changed (lParam the node).
    static constexpr UINT kStateChangeMessage = 2182;
    // The page's chart refresh, and the refresh of a Visio view a compact pane holds.
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT_PTR kViewRefreshTimer = 2;
    // The main frame's status text (window code 1; lParam the text, kept by the sender).
    static constexpr UINT kStatusTextMessage = 2170;
    // Texts: saving failed, saved; replace a filled pane by a chart; delete a chart (caption).
    static constexpr int kSaveFailedText = 34366;
    static constexpr int kSavedText = 33018;
    static constexpr int kReplacePaneText = 33019;
    static constexpr int kDeleteChartText = 33767;
    static constexpr int kDeleteChartCaption = 193;

    HqCenterMyView();
    ~HqCenterMyView() override;

    int RebuildPanes() override;
    void HideOnClose() override;

    // Runs a page command as message 2045 does; false when it is none of the page's.
    bool RunCommand(int command);
    // Copies the pane order and layout into the view and saves it; the save's result. The
    // main frame's status bar tells the outcome.
    int SaveView();
    // Starts a load in the chart pane of every layout of the view while the page is visible;
    // the number of loads started.
    int RefreshChartPanes();

    HqMyView* GetView() const { return m_pView; }
    BOOL IsBuilt() const { return m_bBuilt; }
    BOOL IsChanged() const { return m_bChanged; }
    BOOL IsMenuSkipped() const { return m_bSkipMenu; }
    const std::string& GetRememberedTitle() const { return m_strPageTitle; }
    // Whether the chart-style pop-up sits in TOOL_MYVIEW, and the pop-up (null until needed).
    BOOL IsChartPopupInserted() const { return m_bPopupInserted; }
    DSMenuItem* GetChartPopup() const { return m_pChartPopup; }

protected:
    // Stores the view on the server (SaveMyView with the login's server); its number or -1.
    virtual int StoreView(HqMyView& view);
    // The operator's my views, reloaded from the server; null when there is no document.
    virtual MyViewList* ReloadMyViews();
    // Reloads the shown view (command 309): rebuilt when it is still there and the page shows,
    // else unbound, with the group list told and, when the page shows, opened instead.
    void ReloadView();
    LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    // Asks whether to save the changes before the page goes; true for yes.
    virtual bool AskToSave();
    // Asks a yes/no question under `caption` (may be empty); true for yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption);
    // Stores a chart layout below the view's key with a leased ZQ_INI handle: appended as a new
    // Child<n> key, or saved into its existing one. False when a step failed.
    virtual bool StoreChartLayout(const CHandtaillor& layout, bool append);
    // The pane's compact or chart interface (null when it is not one).
    CMyViewCompactPane* CompactPane(int paneId) const;
    CMyViewChartPane* ChartPane(int paneId) const;
    // Runs the pane-changing commands on the selected pane; 1 when something changed.
    int EditSelectedPane();
    int FillSelectedPane();
    int ClearSelectedPane();
    int MakeChartPane();
    // The chart pane steps: choose a chart for a pane without a layout, edit one, clear one.
    int ChooseChart(int paneId, CMyViewChartPane& pane);
    int EditChart(int paneId, CMyViewChartPane& pane);
    int ClearChart(int paneId, CMyViewChartPane& pane);
    // A chart pane for `paneId` placed over its slot's position; null when none is offered.
    std::unique_ptr<CWnd> NewChartPane(int paneId);
    // The rectangle a new pane window of `paneId` takes: its position's, one pixel inside.
    RECT PaneWindowRect(int paneId);
    // Starts timer 1 and the Visio views' timer 2 at the view's refresh interval.
    void StartTimers();
    // Shows `text` as the main frame's status text.
    void ShowStatusText(const std::string& text);
    // Puts the chart-style pop-up into TOOL_MYVIEW or takes it out.
    void InsertChartPopup();
    void RemoveChartPopup();
    // TOOL_MYVIEW's fill position and its edit and delete positions as the bar stands now.
    int FillPosition() const;
    void EditPositions(int (&positions)[2]) const;
    // Updates the title and the tool bar's items for the selected pane.
    void UpdateSelectionState();
    // The name a pane shows in the title: its window text.
    std::string PaneName(int paneId) const;
    // Fills `menu` with the rows of the selected pane's menu; false when no menu is due.
    bool BuildPaneMenu(CCustomMenu& menu);
    // Shows the pane menu at the screen point and tracks it; the choice comes as WM_COMMAND.
    virtual void TrackPaneMenu(CCustomMenu& menu, POINT screenPoint);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Whether the pane shows nothing (an empty pane answers 2054's query with its content: the
    // empty pane has none).
    bool IsPaneEmpty(int paneId) const;
    void EnableToolBarItems(bool filled);

    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnStateChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowView(WPARAM wParam, LPARAM lParam);
    LRESULT OnBindView(WPARAM wParam, LPARAM lParam);
    LRESULT OnSaved(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkipMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnHide(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HqMyView* m_pView = nullptr;
    BOOL m_bBuilt = FALSE;
    BOOL m_bSkipMenu = FALSE;
    BOOL m_bChanged = FALSE;
    std::string m_strPageTitle;
    DSMenuItem* m_pChartPopup = nullptr;
    BOOL m_bPopupInserted = FALSE;
};

// Registers the my-view page for page code 69.
bool RegisterMyViewPage();
