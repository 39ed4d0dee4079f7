// CHqEventLogView: the event log (centre page 55). The event tree hands it a query with message
// 2029 (a span and the objects, sent synchronously from the sender's stack: the page copies it
// before anything else); the page lists the monitor state changes of the span whose monitor
// lies under one of the objects, newest first as the log view gives them, with the level's
// picture, the time, device, monitor and monitor type. Events are deleted on the server (opt=1 of
// the log view, one request per row, last selected row first), shown in detail, lead to their
// monitor, are fetched again for the kept query (309) and exported.
//
// Ownership: the page owns its kept query and its rows (EventLogRow; each list row's data is the
// row's CEventInfo); the list is emptied before they are freed. The load holds the calling
// thread's Datalane time-out at "no bound" for its fetch only (DatalaneThreadTimeout), so other
// threads keep theirs. User-interface thread only; the fetch and the deletes block it.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/event_log_row.h"
#include "console/common/event_query_param.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

class CHqEventLogView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqEventLogView)
public:
    static constexpr int kPageCode = 55;
    static constexpr UINT kListId = 900;
    static constexpr const char* kBarKey = "TOOL_EVENTVIEW";
    static constexpr UINT kShowMessage = 2029;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr int kTitleText = 34911;
    enum Command : UINT {
        kCmdDetail = 335,
        kCmdLocate = 591,
        kCmdDelete = 271,
        kCmdRefresh = 309,
        kCmdExcel = 276,
        kCmdText = 277,
    };
    using Records = std::list<EventLogRecord>;

    CHqEventLogView();
    ~CHqEventLogView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    // The log view's EventLog records of the span; false when the fetch failed.
    std::function<bool(vorn::TimeFace begin, vorn::TimeFace end, Records& records)> m_fetch;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<void(const std::string& text)> m_status;
    // A progress report (value and its text) for the main frame.
    std::function<void(int value, const std::string& text)> m_progress;
    // Deletes record `id` on the server: -1 when the request failed, else the reply's number.
    std::function<int(std::int64_t id)> m_deleteRecord;
    std::function<bool(std::string& path)> m_chooseTextFile;
    std::function<void(const std::string& title, CDSListCtrl& list)> m_exportExcel;
    std::function<void(TreeData* node)> m_openNode;
    // The monitor type label of a monitor the document holds.
    std::function<std::string(CCommObj& monitor)> m_pluginLabel;
    // Shows the detail dialog on `row` of the list.
    std::function<void(int row)> m_showDetail;

    CDSListCtrl& List() { return m_list; }
    const EventQueryParam* Query() const { return m_pQuery.get(); }
    EventLogRow* RowAt(int row);
    // The positions of the bar hidden for the present selection.
    std::vector<int> HiddenBarItems();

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
    void LoadEvents(const EventQueryParam& query);
    void ClearRows();
    void AppendRow(std::unique_ptr<EventLogRow> row);
    void DeleteSelectedEvents();
    void ShowDetail();
    void ExportText();
    std::vector<int> SelectedIndexes();

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<EventLogRow>> m_rows;
    std::unique_ptr<EventQueryParam> m_pQuery;
};

}  // namespace alerts
