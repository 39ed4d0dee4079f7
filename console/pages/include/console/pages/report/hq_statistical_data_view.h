// CHqStatisticalDataView: the statistical data page (page code 127). It shows one averaged
// report as the original data page shows an analysis report, but averaged over time buckets of
// the chosen mode (5, 10 or 30 minutes, hours, days, weeks, months): above the parameter list
// (918) either the chart (916), a point per bucket and parameter as line, bar or area, or the
// average table (917), a row per bucket with each parameter's average, maximum and minimum in the
// field's own unit.
//
// Model. Everything about the report, its parameters and the query's load is the original data
// page's (CHqOriginalDataView), with the report kind "avgreport", a gap for a record without the
// field, and a label saved only for a stored report. The page adds the averaging mode, the chart
// kind and the upper area's mode, which stay as last chosen; each query aligns its range to whole
// buckets, builds the boundaries and averages every parameter over them. User-interface thread
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/controls/flow_list_ctrl.h"
#include "console/pages/report/history_chart.h"
#include "console/pages/report/hq_original_data_view.h"

class CHqStatisticalDataView : public CHqOriginalDataView {
    DECLARE_DYNAMIC(CHqStatisticalDataView)
public:
    static constexpr int kPageCode = 127;
    static constexpr UINT kChartId = 916;
    static constexpr UINT kTableId = 917;
    static constexpr UINT kListId = 918;
    // Commands of its own.
    static constexpr UINT kCommandArea = 497;
    static constexpr UINT kCommandBar = 498;
    static constexpr UINT kCommandLine = 499;
    static constexpr UINT kCommandSwitch = 500;
    static constexpr UINT kCommandQuery = 915;
    static constexpr UINT kCommandSave = 902;
    // Texts.
    static constexpr int kHeaderText = 34235;
    static constexpr int kEndBeforeStartText = 33207;
    static constexpr int kBucketLabelText = 185;
    static constexpr int kTimeCaptionText = 32964;
    static constexpr int kSaveTitleText = 61285;
    static constexpr int kBucketsBuiltText = 32825;
    static constexpr int kNothingToExportText = 34557;

    CHqStatisticalDataView();
    ~CHqStatisticalDataView() override;

    static const HistoryPageSetup kSetup;

    AverageMode Mode() const { return m_mode; }
    void SetMode(AverageMode mode) { m_mode = mode; }
    HistoryChartKind Kind() const { return m_kind; }
    bool TableShown() const { return m_tableShown; }
    CFlowListCtrl& Table() { return m_table; }
    const std::vector<std::int64_t>& Boundaries() const { return m_boundaries; }

protected:
    void CreateUpperWindows() override;
    HistoryRange AlignQuery(HistoryRange query) override;
    void ShowQueryResult() override;
    void LayoutUpperArea(int x, int y, int width, int height) override;
    bool OnPageCommand(UINT id) override;
    void ChooseRange() override;
    void OnQueryStage(QueryStage stage, int rows) override;
    void ExportToExcel() override;

private:
    void BuildBuckets();
    void DrawAverageChart();
    void FillAverageTable();
    void SetKind(HistoryChartKind kind);
    void Switch();

    CFlowListCtrl m_table;
    AverageMode m_mode = AverageMode::Hour;
    HistoryChartKind m_kind = HistoryChartKind::Area;
    bool m_tableShown = false;
    AlignedRange m_aligned;
    std::vector<std::int64_t> m_boundaries;
    std::vector<std::string> m_labels;
};
