// CAlertReportView: the alert send log (centre page 54). It lists the notifications the alert
// service sent for a span, either all of one rule's (mode 1, message 2029 with the rule) or those
// of chosen monitors, optionally of one send type (mode 0, 2029 with a query condition, which the
// page copies), with the rule's and the monitor's names from the document. Rows are deleted on
// the server (opt=1 of the log view), exported, shown in detail and lead to their monitor.
//
// Ownership: the page owns its rows (AlertReportRow, the list rows' data); the list is emptied
// before they are freed. The fetch has its own read time-out (the log view's, 60 s); the process'
// Datalane time-out is never touched, so other threads keep their bounds. The time presets keep
// the mode's rule, or the kept condition's objects and type filter, with the preset's span.
// User-interface thread only; the fetch and the deletes block it.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert_report_row.h"
#include "console/common/event_query_param.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

class CAlertReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CAlertReportView)
public:
    static constexpr int kPageCode = 54;
    static constexpr UINT kListId = 900;
    static constexpr const char* kBarKey = "TOOL_ALERTLOGVIEW";
    static constexpr UINT kShowMessage = 2029;
    static constexpr UINT kCommandMessage = 2045;
    enum Command : UINT {
        kCmdDetail = 335,
        kCmdOpenMonitor = 591,
        kCmdDelete = 271,
        kCmdRefresh = 309,
        kCmdExcel = 276,
        kCmdText = 277,
        kCmdToday = 361,
        kCmdThreeDays = 363,
        kCmdSevenDays = 364,
        kCmdThirtyDays = 365,
    };
    using Records = std::list<std::map<std::string, vorn::VariableData>>;

    CAlertReportView();
    ~CAlertReportView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    // The log view's records of the span; false when the fetch failed.
    std::function<bool(vorn::TimeFace begin, vorn::TimeFace end, Records& records)> m_fetch;
    std::function<vorn::TimeFace()> m_serverTime;
    std::function<CAlertCollection*()> m_collection;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<void(const std::string& text)> m_status;
    // A progress report (per cent and its text) for the main frame.
    std::function<void(int percent, const std::string& text)> m_progress;
    // Deletes record `id` on the server: -1 when the request failed, else the reply's number.
    std::function<int(std::int64_t id)> m_deleteRecord;
    std::function<bool(std::string& path)> m_chooseTextFile;
    std::function<void(TreeData* node)> m_openNode;

    CDSListCtrl& List() { return m_list; }
    int Mode() const { return m_nMode; }
    const std::vector<std::unique_ptr<AlertReportRow>>& Rows() const { return m_rows; }
    AlertReportRow* RowAt(int row);

    int RunCommand(UINT command);
    void UpdateCommandBar();
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnShow(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Load(int sendType, const std::list<std::string>& objects, vorn::TimeFace begin,
              vorn::TimeFace end);
    void ShowRule(const CAlert* rule);
    void ShowCondition(const EventQueryParam& condition);
    void ClearRows();
    void AppendRow(std::unique_ptr<AlertReportRow> row);
    void DeleteSelected();
    void ApplyPreset(int days);
    void ShowDetail();
    std::vector<int> SelectedIndexes();

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<AlertReportRow>> m_rows;
    int m_nMode = 0;
    const CAlert* m_pRule = nullptr;
    std::unique_ptr<EventQueryParam> m_pCondition;
};

}  // namespace alerts
