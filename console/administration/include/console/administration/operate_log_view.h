// COperateLogView: the operation log page (centre page 53): the operators' actions of the span the
// event tree asks for (2029 with an EventQueryParam, kept for the refresh), fetched from the web
// service's "getOperateLogView.json" (opt 2), one row each: time, user, operation, description,
// workstation and address. The bar "TOOL_OPERATELOGVIEW": detail (335), 591 (nothing), delete
// (271), refresh (309), Excel (276) and text (277) exports; also as 2045 with the command in
// wParam.
//
// Deleting asks (34556, Yes and No; only Yes deletes: a box that could not be shown deletes
// nothing) and needs the operator to be an administrator or to hold "OperateLog": the records
// are the audit trail. Each selected row, last first, is one opt 1 request with its record id
// and time; a row goes when the answer's number is positive, and the first request that cannot
// be sent or read ends the deletion. Progress goes to the main frame (2209): at most about 100
// reports while fetching, 10 while filling. User-interface thread only; requests block it.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/event_query_param.h"
#include "console/core/operate_action.h"
#include "console/frame/hq_center_child_view.h"
#include "foundation/values/variable_data.h"
#include "skin/controls/ds_list_ctrl.h"

// One fetched record: the operation with the log's record id.
class COperateLogRecord : public COperateAction {
public:
    std::int64_t m_nRecordId = 0;
};

using LogFieldMap = std::map<std::string, vorn::VariableData>;

class COperateLogView : public CHqCenterChildView {
    DECLARE_DYNAMIC(COperateLogView)
public:
    static constexpr int kPageCode = 53;
    static constexpr UINT kListId = 900;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr const char* kBarKey = "TOOL_OPERATELOGVIEW";
    enum Command : UINT {
        kCmdDetail = 335,
        kCmdNothing = 591,
        kCmdDelete = 271,
        kCmdRefresh = 309,
        kCmdExcel = 276,
        kCmdText = 277
    };
    static constexpr int kTimePatternText = 185;
    static constexpr int kNothingSelectedText = 33925;
    static constexpr int kDeleteQuestion = 34556;
    static constexpr int kDeleteCaption = 188;
    static constexpr int kNoRightText = 61991;
    static constexpr int kEmptyListText = 34506;
    static constexpr int kTitleText = 33697;
    static constexpr int kFetchingText = 34313;
    static constexpr int kFetchedText = 34201;
    static constexpr int kFillingText = 32825;
    static constexpr int kRowsText = 33288;
    static constexpr int kYes = 6;

    COperateLogView();
    ~COperateLogView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    // The records of a span (SelectLogViewRecords on the login's server and web port).
    std::function<bool(std::list<LogFieldMap>& rows, vorn::TimeFace first, vorn::TimeFace last)>
        m_fetch;
    // One deletion: 1 deleted, 0 refused by the server, -1 not sent or no answer read.
    std::function<int(const COperateLogRecord& record)> m_deleteRecord;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<bool()> m_mayDelete;
    std::function<void(COperateLogView& page, int row)> m_showDetail;
    // Where progress and the status text go (the main frame unless set).
    std::function<HWND()> m_frame;

    // A record from a fetched field map (missing keys leave fields empty).
    static std::unique_ptr<COperateLogRecord> MakeRecord(const LogFieldMap& fields);
    // The reply of one deletion request: 1 when its leading number is positive, else 0.
    static int ReadDeleteAnswer(const std::string& body);

    void Load(const EventQueryParam& query);
    void DeleteSelected();
    void ExportToExcel();
    void ExportToText();
    void ShowDetail();
    void UpdateBar();
    bool Command(UINT id);

    CDSListCtrl& List() { return m_list; }
    const std::vector<std::unique_ptr<COperateLogRecord>>& Records() const { return m_records; }
    const EventQueryParam* KeptQuery() const { return m_pQuery.get(); }

    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnQuery(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Fetch(vorn::TimeFace first, vorn::TimeFace last);
    void Fill();
    void Progress(const std::string& text, int value);
    void Status(const std::string& text);
    int SelectedRow();

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<COperateLogRecord>> m_records;
    std::unique_ptr<EventQueryParam> m_pQuery;
};
