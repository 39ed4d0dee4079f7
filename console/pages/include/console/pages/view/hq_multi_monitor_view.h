// CHqMultiMonitorView: centre page 67, one hand-tailored view as up to 25 chart panes laid out
// by the multi-pane page (HqCenterMultiChildView). Every build makes 25 panes (ids 900-924): a
// chart pane from the pane factory's chart kind where the program offers one, else an empty
// pane; each of the view's chart records goes to the pane of its window number. The operator
// picks the layout (commands 1-15), adds, edits and removes charts, changes a chart's kind,
// maximises and moves panes, and saves (301).
//
// Loaders: each chart pane owns its one loader (CMyViewChartPane::StartLoad starts none while
// the last still runs). Timer 1 starts the loaders of the laid-out panes every
// Interval x 1000 / pane count ms (none for an interval of 0). Before the panes are destroyed
// (a build, the view going, the page going) every loader is stopped and joined.
//
// Ownership: the view is the document's hand-tailored set's (lent); the panes point at its
// chart records. 2036 with 0 lets go of the view and its panes (the user views pane and page 66
// send it before they delete the view). Storage first: adding, editing or removing a chart
// writes its key before the page changes; a refusal shows 34301 (add, edit, save) or 33625
// (removal) and leaves the view as it was. A failed save keeps the modified flag.
//
// User-interface thread only; the loaders run on their own threads (the chart panes').
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/core/child_chart_data.h"
#include "console/frame/hq_center_multi_child_view.h"

class CCustomMenu;
class CHandtailorReport;
class CHandtailorSet;
class CMyViewChartPane;

struct MultiMonitorHooks {
    // A question or a notice (text, caption, type); the button pressed.
    std::function<unsigned(const std::string&, const std::string&, int)> notice;
    // The view's properties saved; false when the server refused.
    std::function<bool(CHandtailorReport& view)> saveView;
    // A chart record appended under the view's key, rewritten, deleted; false when refused.
    std::function<bool(CHandtailorReport& view, const CHandtaillor& chart)> appendChart;
    std::function<bool(CHandtailorReport& view, const CHandtaillor& chart)> saveChart;
    std::function<bool(CHandtailorReport& view, const CHandtaillor& chart)> deleteChart;
    // The document's set reloaded from the server.
    std::function<CHandtailorSet*()> reloadSet;
    // The main frame's status text.
    std::function<void(const std::string& text)> status;
    // Shows the page menu that BuildPaneMenu filled, at the cursor; the choice comes back as a
    // WM_COMMAND. The menu object may go once this returns.
    std::function<void(CCustomMenu& menu)> trackMenu;
};

class CHqMultiMonitorView : public HqCenterMultiChildView {
    DECLARE_DYNAMIC(CHqMultiMonitorView)
public:
    static constexpr int kPageCode = 67;
    static constexpr UINT_PTR kLoadTimer = 1;
    static constexpr UINT kShowViewMessage = 2036;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kViewSavedMessage = 2054;
    static constexpr UINT kViewsChangedMessage = 2071;
    static constexpr UINT kChartKindMessage = 2052;
    // Commands.
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kAddCommand = 258;
    static constexpr UINT kRemoveCommand = 271;
    static constexpr UINT kSaveCommand = 301;
    static constexpr UINT kRefreshCommand = 309;
    static constexpr UINT kFullScreenCommand = 333;
    static constexpr UINT kMaximizeCommand = 334;
    static constexpr const char* kBarKey = "TOOL_HANDTAIL_VIEW";
    // Texts.
    static constexpr unsigned kSaveQuestion = 33637;
    static constexpr unsigned kSavedText = 33018;
    static constexpr unsigned kSaveFailedText = 34301;
    static constexpr unsigned kRemoveQuestion = 33767;
    static constexpr unsigned kRemoveCaption = 193;
    static constexpr unsigned kRemoveFailedText = 33625;
    static constexpr unsigned kChangedElsewhereQuestion = 227;
    static constexpr unsigned kGroupTitle = 34062;
    static constexpr unsigned kAnswerYes = 6;
    static constexpr unsigned kAnswerNo = 7;

    CHqMultiMonitorView();
    ~CHqMultiMonitorView() override;

    MultiMonitorHooks& Hooks() { return m_hooks; }
    CHandtailorReport* CurrentView() const { return m_pView; }
    bool IsModified() const { return m_bModified; }
    bool IsBuilt() const { return m_bBuilt; }
    // The timer's period in ms, 0 while none runs.
    UINT TimerPeriod() const { return m_nTimerPeriod; }
    CMyViewChartPane* ChartPane(int paneId) const;

    int RebuildPanes() override;
    void CreatePaneWindows() override {}
    void HideOnClose() override;
    // Starts the loaders of the laid-out chart panes; the number started.
    int StartLoaders();
    // The selected pane's menu: with a chart, edit (112, text 33158), remove (113, 33520), a
    // separator and the chart kinds under a sub-menu (text 33917: line 120, area 121, bar 122,
    // the fourth kind 123); without one, add (112, 34430); then a separator, full screen (110)
    // and maximise or restore (111). False, and nothing appended, without a selected pane or
    // without a menu window.
    bool BuildPaneMenu(CCustomMenu& menu);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnDestroy();
    void OnTimer(UINT_PTR id);
    LRESULT OnShowView(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewSaved(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeaveFullScreen(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaneRButtonUp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BuildPanes();
    void StopAllLoaders();
    void RestartTimer();
    bool Save();
    void AddChart(int paneId);
    void EditChart(int paneId);
    void RemoveChart(int paneId);
    void UpdateToolBar();
    unsigned Ask(unsigned text, unsigned caption, int type);

    MultiMonitorHooks m_hooks;
    CHandtailorReport* m_pView = nullptr;
    bool m_bModified = false;
    bool m_bBuilt = false;
    UINT m_nTimerPeriod = 0;
};
