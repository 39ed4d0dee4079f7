// CHqStatisticsView: the statistics tab of the group page (window code 86) and of the device page
// (88). It counts the monitors below the application's current node by state and shows the
// counts three ways: a summary panel (totals and shares, drawn through the back buffer), a pie
// chart (the chart control, id 400) and a statistics list (id 301) with one row per child node.
// The operator may restrict the count to chosen monitor types, refresh, and export the list to a
// workbook or a text file (command bar TOOL_STATISTIC_VIEW).
//
// Model. The node shown is always the current node, read at each refresh; rows point at the
// document's nodes (item data) and are kept in step by the monitor tree's notices (2048, 2177,
// 2179, 2182). The chosen types live as long as the view. A device page refreshes every user
// refresh interval while shown (timer 1, from 2039 to 2040); a group page refreshes on 2037.
//
// Where the page leaves the console (notices, the workbook, the log-server lookup, a monitor's
// plug-in name and a type's label, a device's type) goes through StatisticsViewHooks, which
// default to the console's services; tests replace them. User-interface thread only; the page
// starts no thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/frame/t_chart.h"
#include "console/pages/report/device_state_counts.h"
#include "console/pages/report/statistics_geometry.h"
#include "platform/wnd.h"
#include "skin/controls/ds_statistic_list.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;
struct TreeData;

struct StatisticsViewHooks {
    std::function<int()> refreshSeconds;
    std::function<void(const std::string& text)> notice;
    std::function<void(const std::string& title, CDSStatisticList& list)> exportToExcel;
    std::function<void(const std::string& id)> startLogServerLookup;
    PluginNameLookup pluginName;
    std::function<std::string(const std::string& type)> pluginLabel;
    std::function<std::string(const TreeData* node)> deviceType;
};

class CHqStatisticsView : public CWnd {
public:
    static constexpr int kGroupTabCode = 86;
    static constexpr int kDeviceTabCode = 88;
    static constexpr UINT kChartId = 400;
    static constexpr UINT kListId = 301;
    static constexpr DWORD kListStyle = 0x40D;
    static constexpr UINT_PTR kRefreshTimer = 1;
    // Messages.
    static constexpr UINT kShowGroup = 2037;
    static constexpr UINT kShowDevice = 2039;
    static constexpr UINT kLeavePage = 2040;
    static constexpr UINT kNodeStateChanged = 2048;
    static constexpr UINT kNodeAdded = 2177;
    static constexpr UINT kNodeRemoved = 2179;
    static constexpr UINT kNodeChanged = 2182;
    // Commands of TOOL_STATISTIC_VIEW.
    static constexpr UINT kCommandExportText = 277;
    static constexpr UINT kCommandRefresh = 309;
    static constexpr UINT kCommandExportExcel = 344;
    static constexpr UINT kCommandChooseTypes = 631;
    // Percentage bar colours as the list takes them, and the summary legend's pixel words.
    static constexpr std::uint32_t kBarFault = 14515376;
    static constexpr std::uint32_t kBarWarning = 0xFFFF00;
    static constexpr std::uint32_t kBarNormal = 64154;
    static constexpr std::uint32_t kBarOther = 2516139;
    static constexpr std::uint32_t kLegendFault = 0xF08080;
    static constexpr std::uint32_t kLegendWarning = 0xFFFF00;
    static constexpr std::uint32_t kLegendNormal = 0x00FA9A;
    static constexpr std::uint32_t kLegendOther = 0x2664AB;
    // Chart points (Windows RGB).
    static constexpr int kPointFault = 0x8080F0;
    static constexpr int kPointWarning = 0x00FFFF;
    static constexpr int kPointNormal = 0x9AFA00;
    static constexpr int kPointOther = 0xAB6426;

    CHqStatisticsView();
    ~CHqStatisticsView() override;

    // A hidden child of `parent` (WS_CHILD | WS_CLIPCHILDREN, an empty rectangle).
    BOOL Create(CWnd* parent, UINT id);

    StatisticsViewHooks& Hooks() { return m_hooks; }
    CDSStatisticList& List() { return m_list; }
    CTChart& Chart() { return m_chart; }
    const StatisticsTypeChoice& Choice() const { return m_choice; }
    bool TimerRunning() const { return m_bTimer; }

    // The counts of `node` under the current choice.
    DeviceStateCounts Count(const TreeData* node) const;
    // The six summary lines as drawn for the current node (empty without a node or for a
    // monitor).
    std::vector<std::string> SummaryLines() const;
    bool PcSubnetWording() const;

    void RefreshAll(bool listFirst);
    void FillList();
    void BuildChart();
    void Layout();

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    LRESULT OnShowGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowDevice(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeavePage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeStateChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetupChart();
    void InsertColumns();
    void FillRow(int row, TreeData* node);
    void SetRowName(int row, TreeData* node);
    bool DrawSummary(CDSBufferDC& dc, int width, int height);
    void RedrawSummaryNow();
    void RefreshTitle();
    void ExportToExcel();
    void ExportToText();
    void ChooseTypes();

    StatisticsViewHooks m_hooks;
    CTChart m_chart;
    CDSStatisticList m_list;
    CDSBackBuffer m_buffer;
    StatisticsTypeChoice m_choice;
    bool m_bTimer = false;
};
