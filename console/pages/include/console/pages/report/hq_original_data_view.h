// CHqOriginalDataView: the original data page (page code 128). It shows one analysis report: a
// chart of the raw values of each parameter over the query range (the chart control, id 966) and
// the parameter list (id 968), one row per parameter whose monitor is in the tree, with its
// scale, device, monitor, field and the shares, average, maximum and minimum of the last query.
//
// Model. The report belongs to the reports tree and is lent by 2150; the parameter handling
// (adding, editing, deleting, saving, the selection) is CHistoryReportParams, which stores first
// and changes memory only when the server took it. Rows point at their parameters (item data).
// A query runs on the user-interface thread: the range's records through the reader hook into
// each parameter's slots, the chart redrawn, every row refilled. Dialogs open by request
// (RunDialog); unregistered, nothing opens.
//
// Where the page leaves itself (the server clock, the records, the tree's nodes, notices and
// questions, the store) goes through OriginalDataHooks, which default to the console's
// services. User-interface thread only; the page starts no thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/history_list_ctrl.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/t_chart.h"
#include "console/pages/report/history_query.h"
#include "console/pages/report/history_range.h"
#include "console/pages/report/history_report_params.h"
#include "platform/dispatch.h"
#include "skin/controls/ds_list_ctrl.h"

class CDBHandleCache;
class COneParam;
class CRealReport;
struct TreeData;

struct OriginalDataHooks {
    // Now: the data server's clock, else the local one.
    std::function<std::int64_t()> now;
    // The records of a parameter over [begin, end].
    std::function<HistoryRead(const COneParam& param, std::int64_t begin, std::int64_t end,
                              RecordRows* rows)>
        read;
    // The label of a parameter's field (the monitor's output of that name); empty when unknown.
    std::function<std::string(const COneParam& param)> fieldLabel;
    // The tree node of a monitor id; null when the tree does not hold it.
    std::function<TreeData*(const std::string& id)> findNode;
    std::function<void(const std::string& text)> notice;
    // A yes-no question; true for yes.
    std::function<bool(const std::string& text)> ask;
    // Whether the user may change report definitions.
    std::function<bool()> canUseReports;
    // The exports: a chart picture (a file) above a list, or a list alone, into a workbook.
    std::function<void(const std::string& title, CDSListCtrl& list, const std::string& picture)>
        exportChartList;
    std::function<void(const std::string& title, CDSListCtrl& list)> exportList;
    // The main frame's progress: a text (already filled) and its percent.
    std::function<void(const std::string& text, int percent)> progress;
    HistoryParamStore store;
};

// What tells the history data pages apart: the report kind, the windows' ids, the chart's
// header, how a record without the field counts, how the report's label is saved, and the
// command bar's ids (the menu's ids are the same on both pages).
struct HistoryPageSetup {
    const char* mainKey;
    UINT chartId;
    UINT listId;
    int headerText;
    MissingField missing;
    CHistoryReportParams::SaveKind saveKind;
    UINT addCommand;    // the bar's add
    UINT todayCommand;  // the bar's today; yesterday, three and seven days follow it
    UINT queryCommand;
    UINT saveCommand;
    int endBeforeStartText;
    bool editTakesName;  // an edit takes the dialog's monitor name back
    int saveTitleText;   // the label dialog's title; 0 for none
    int nothingToExportText;
};

class CHqOriginalDataView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqOriginalDataView)
public:
    static constexpr int kPageCode = 128;
    static constexpr UINT kChartId = 966;
    static constexpr UINT kListId = 968;
    static constexpr DWORD kListStyle = 0x409;
    static constexpr int kColumnCount = 11;
    // Messages.
    static constexpr UINT kSetReport = 2150;
    static constexpr UINT kReportLabelChanged = 2151;
    static constexpr UINT kReportAdded = 2153;
    static constexpr UINT kReportRewritten = 2154;
    // Commands.
    static constexpr UINT kCommandAddParameter = 493;
    static constexpr UINT kCommandAddMonitors = 494;
    static constexpr UINT kCommandEditParameter = 495;
    static constexpr UINT kCommandDeleteParameters = 496;
    static constexpr UINT kCommandSummary = 501;
    static constexpr UINT kCommandToday = 361;
    static constexpr UINT kCommandYesterday = 362;
    static constexpr UINT kCommandThreeDays = 363;
    static constexpr UINT kCommandSevenDays = 364;
    static constexpr UINT kCommandCustomRange = 366;
    static constexpr UINT kCommandQuery = 965;
    static constexpr UINT kCommandSave = 952;
    static constexpr UINT kCommandExport = 344;
    // Texts.
    static constexpr int kHeaderText = 156;
    static constexpr int kAddMonitorsCaptionText = 34223;
    static constexpr int kTimeTitleText = 33151;
    static constexpr int kLabelFormatText = 183;
    static constexpr int kEndBeforeStartText = 152;
    static constexpr int kDeleteQuestionText = 33961;
    static constexpr int kQueryStartText = 34313;
    static constexpr int kQueryLoadedText = 33976;
    static constexpr int kQueryDoneText = 33568;
    static constexpr int kExportTitleText = 33700;
    static constexpr int kNothingToExportText = 34506;
    static constexpr int kColumnTexts[kColumnCount] = {34030, 32983, 33274, 34518, 33614, 33073,
                                                       33326, 34478, 33361, 34642, 33487};

    CHqOriginalDataView();
    ~CHqOriginalDataView() override;

    static const HistoryPageSetup kSetup;

    OriginalDataHooks& Hooks() { return m_hooks; }
    CTChart& Chart() { return m_chart; }
    CHistoryListCtrl& List() { return m_list; }
    CHistoryReportParams& Params() { return m_params; }
    HistoryRange Range() const { return m_range; }
    // The parameters of the rows, in row order.
    std::vector<const COneParam*> RowParams();

    // Sets the range (start, end; the query uses their minutes) and queries it.
    void QueryRange(HistoryRange range);
    void RunQuery();

protected:
    explicit CHqOriginalDataView(const HistoryPageSetup& setup);

    // What a page adds to the shared steps: windows made before the list, the query range made
    // whole buckets, the query's result shown (the raw chart here), the upper area's layout, its
    // own commands (true when handled) and the custom range's dialog.
    virtual void CreateUpperWindows() {}
    virtual HistoryRange AlignQuery(HistoryRange query) { return query; }
    virtual void ShowQueryResult() { DrawChart(); }
    virtual void LayoutUpperArea(int x, int y, int width, int height);
    virtual bool OnPageCommand(UINT id);
    virtual void ChooseRange();
    // Exports the upper area with the list: here the chart's picture above the parameter list.
    virtual void ExportToExcel();
    const HistoryPageSetup& Setup() const { return m_setup; }
    OriginalDataHooks& PageHooks() { return m_hooks; }
    // Runs the query again when rows came or went since the last one or were refilled, else
    // shows its result again; nothing before the first query.
    void RefreshAfterChange();
    std::string Text(int id) const;
    COleDispatchDriver ChartDispatch();
    bool QueryHasRun() const { return m_queryRun; }
    // Progress of the query: text `id` (or `pattern`) with the thread's id in it.
    void Progress(int id, int percent);
    void ProgressPattern(const std::string& pattern, int percent);
    // The stages of a query at which progress goes to the main frame; `rows` for Refilled.
    enum class QueryStage { Started, Loaded, Refilled, Done };
    virtual void OnQueryStage(QueryStage stage, int rows);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RecalcTitleLayout() override;

    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnSetReport(WPARAM wParam, LPARAM lParam);
    LRESULT OnReportLabelChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddParameter(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void AppendRow(COneParam* param);
    void FillParameterRow(int row, COneParam* param);
    int RowOf(const COneParam* param);
    void DrawChart();
    void OpenAddParameterDialog();
    void AddMonitorParameters();
    void EditParameter();
    void DeleteParameters();
    void ShowSummary();
    void SaveReport();

    const HistoryPageSetup& m_setup;
    OriginalDataHooks m_hooks;
    CHistoryReportParams m_params;
    CTChart m_chart;
    CHistoryListCtrl m_list;
    HistoryRange m_range;  // the query's start and end
    // The log database handles of the running query (the console's reader uses them); none
    // between queries.
    std::unique_ptr<CDBHandleCache> m_pQueryCache;
    bool m_queryRun = false;
    bool m_rowsRefilled = false;
    int m_rowsAtLastQuery = -1;
};
