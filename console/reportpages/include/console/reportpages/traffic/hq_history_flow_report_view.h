// CHqHistoryFlowReportView: the centre page (126) that shows one stored history traffic report
// (CTrafficReport): its network interfaces, their received and sent traffic over a chosen range
// as a chart (710) or a data table (712) in the upper two thirds, and below them the interface
// list (711), one row per interface with its device, its name and the shares of its records by
// status. The reports tree opens a report on the page with 2125 and renames it with 2129.
//
// Model. The report belongs to the tree's collection: the page holds it by its number and looks
// it up at each use, so a report the tree or the list page deleted meanwhile clears the page
// instead of being read. The rows' data are the report's interfaces (CTrafficMonitor, owned by
// its monitor map); an interface the page removes is freed only after its row is gone. The
// operator edits the interfaces (choose 348, remove 349, edit 257) only with the report right;
// viewing, building (361-364, 366, 708) and exporting stay for every user. An edit the server
// refuses is put back (text 34477). The build is RunTrafficBuild on the user-interface thread
// under the wait cursor; the chart, the table and the hover tip draw from its data.
//
// Dialogs, notices, the clock, the collection and the record source go through
// HistoryFlowHooks (the console's by default; tests replace them). User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/controls/flow_list_ctrl.h"
#include "console/controls/history_list_ctrl.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/t_chart.h"
#include "console/reportpages/traffic/traffic_report_build.h"
#include "platform/tool_tip_ctrl.h"

class CCustomMenu;
class CTrafficDevice;
class CTrafficMonitor;
class CTrafficReport;
class CTrafficReportCollection;
class TrafficInterfaceTree;
struct ReportTimeRequest;
struct SelectMonitorsRequest;
struct StatisParamRequest;

struct HistoryFlowHooks {
    std::function<bool()> canUseReports;
    // "Now" in seconds since 1970: the server's clock, else the workstation's.
    std::function<std::int64_t()> now;
    // The collection the reports tree owns; null when there is none.
    std::function<CTrafficReportCollection*()> collection;
    std::function<INT_PTR(SelectMonitorsRequest& request)> chooseMonitors;
    std::function<INT_PTR(StatisParamRequest& request)> editInterface;
    std::function<INT_PTR(ReportTimeRequest& request)> chooseRange;
    std::function<void(const std::string& text)> notice;
    std::function<void(const char* barKey, POINT point)> popupMenu;
    // A report's entries written to the server.
    std::function<bool(CTrafficReport& report)> save;
    // The records of a build.
    std::function<std::unique_ptr<TrafficRecordSource>()> recordSource;
    // The workbook exports: the chart's picture with the interface list, the data table.
    std::function<void(const std::string& title, CDSListCtrl& list, const std::string& picture)>
        exportChartList;
    std::function<void(const std::string& title, CDSListCtrl& list)> exportTable;
    // Build progress for the main frame's status bar.
    std::function<void(const std::string& text, int percent)> progress;
};

class CHqHistoryFlowReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqHistoryFlowReportView)
public:
    static constexpr int kPageCode = 126;
    static constexpr UINT kChartId = 710;
    static constexpr UINT kInterfaceListId = 711;
    static constexpr UINT kTableId = 712;
    static constexpr UINT kOpenReportMessage = 2125;
    static constexpr UINT kReportRenamedMessage = 2129;
    enum Command : UINT {
        kCmdEdit = 257,
        kCmdExport = 344,
        kCmdChoose = 348,
        kCmdRemove = 349,
        kCmdArea = 350,
        kCmdBar = 351,
        kCmdSwitch = 352,
        kCmdToday = 361,
        kCmdYesterday = 362,
        kCmdThreeDays = 363,
        kCmdSevenDays = 364,
        kCmdCustom = 366,
        kCmdBuild = 708,
        kCmdNothing = 709,
    };
    static constexpr const char* kChartBar = "TOOL_HISTORYFLOW_TCHART";
    static constexpr const char* kTableBar = "TOOL_HISTORYFLOW_LIST";
    static constexpr const char* kEditMenu = "TOOL_HISTORYFLOW_EDIT";
    enum class ChartKind { Area, Bar };
    static constexpr std::int64_t kDay = 86400;

    CHqHistoryFlowReportView();
    ~CHqHistoryFlowReportView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    HistoryFlowHooks& Hooks() { return m_hooks; }
    CHistoryListCtrl& Interfaces() { return m_interfaces; }
    CFlowListCtrl& Table() { return m_table; }
    CTChart& Chart() { return m_chart; }
    CToolTipCtrl& ChartTip() { return m_chartTip; }
    // The report shown, looked up afresh: null without one; one no longer in the collection
    // clears the page.
    CTrafficReport* CurrentReport();
    // The interface of list row `row` (null without a current report).
    CTrafficMonitor* InterfaceOfRow(int row);
    const std::vector<COLORREF>& SeriesColours() const { return m_seriesColours; }
    const TrafficBuildState& Build() const { return m_build; }
    bool ChartMode() const { return m_nChartMode == 1; }
    ChartKind Kind() const { return m_kind; }
    int ClickedRow() const { return m_nClickedRow; }

    // Runs a command; false for one the page does not know.
    bool RunCommand(UINT command);
    void OpenReport(CTrafficReport* report);
    void OnReportRenamed(CTrafficReport* report);
    void FillInterfaceList();
    void AddInterface(const CTrafficDevice& entry, const std::string& monitorId);
    void FillInterfaceRow(int row, CTrafficMonitor& monitor);
    void ChooseInterfaces();
    void RemoveInterfaces();
    void EditInterface();
    void Export();
    void BuildReport();
    void BuildChart();
    void BuildDataTable();
    void ShowDataTable();
    void ShowChart();
    void SetAreaChart();
    void SetBarChart();
    // The tip for the cursor at (x, y), chart client coordinates.
    void ShowHoverTip(POINT cursor);
    std::string ChartTipText();

    // The build's fields: start and end dates and times, and the granularity (0-6).
    TrafficBuildFields m_fields;

    void RecalcTitleLayout() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnOpenReport(WPARAM wParam, LPARAM lParam);
    LRESULT OnReportRenamedMessage(WPARAM wParam, LPARAM lParam);
    void OnInterfaceClick(NMHDR* notify, LRESULT* result);
    void OnInterfaceRClick(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ClearPage();
    void ClearChart();
    void RefreshInterfaces();
    void SetFieldsSpan(std::int64_t begin, std::int64_t end);
    bool Held(const CTrafficReport* report);
    // A stored report written again; a refusal tells 34477 (the caller puts the edit back).
    bool SaveReport(CTrafficReport& report);
    std::vector<CTrafficMonitor*> RowInterfaces();
    void RedrawFromMemory();
    // The names of a row's interface as its cells show them.
    std::string DeviceNameOfRow(int row);
    std::string InterfaceNameOfRow(int row);

    HistoryFlowHooks m_hooks;
    CTChart m_chart;
    CHistoryListCtrl m_interfaces;
    CFlowListCtrl m_table;
    CToolTipCtrl m_chartTip;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::unique_ptr<TrafficInterfaceTree> m_tree;
    // The report shown: its number and the collection's object of that number when opened.
    std::optional<int> m_reportId;
    CTrafficReport* m_pReport = nullptr;
    TrafficBuildState m_build;
    ChartKind m_kind = ChartKind::Area;
    int m_nChartMode = 1;
    int m_nClickedRow = -1;
    std::vector<COLORREF> m_seriesColours;
    std::string m_strTip;
};
