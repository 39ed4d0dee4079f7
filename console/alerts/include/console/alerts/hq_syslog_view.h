// HqSyslogView: the syslog records (centre page 56). The event tree hands it a query with message
// 2029 (wParam 1: every message of the span; wParam 0: filtered by the query's first text, the
// sender, and its second, the content; sent synchronously from the sender's stack); the page
// reads the span's SysLog records of zqdb through Datalane and lists time, sender, content,
// facility and level. Selected messages are deleted in SysLog by their record ids (last selected
// row first); a row goes only when its record was deleted. Details, Excel and text exports.
//
// Ownership: the page owns its rows (SyslogRow, each list row's data); the list is emptied before
// they are freed. It keeps no query: each one replaces every row. The read holds the calling
// thread's Datalane time-out at "no bound" for its own calls only (DatalaneThreadTimeout).
// User-interface thread only; reading and deleting block it.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/syslog_row.h"
#include "console/common/event_query_param.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

class HqSyslogView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqSyslogView)
public:
    static constexpr int kPageCode = 56;
    static constexpr UINT kListId = 900;
    static constexpr const char* kBarKey = "TOOL_SYSLOGVIEW";
    static constexpr const char* kTable = "SysLog";
    static constexpr UINT kShowMessage = 2029;
    static constexpr UINT kCommandMessage = 2045;
    enum Command : UINT {
        kCmdDelete = 271,
        kCmdExcel = 276,
        kCmdText = 277,
    };
    using Records = std::list<SyslogRecord>;

    HqSyslogView();
    ~HqSyslogView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    // The SysLog records of the span (none when the database cannot be read).
    std::function<void(vorn::TimeFace begin, vorn::TimeFace end, Records& records)> m_load;
    // Opens zqdb for deleting; false when it does not open.
    std::function<bool()> m_openDatabase;
    // Deletes one record of SysLog in the opened database; true when it was deleted.
    std::function<bool(std::int64_t id)> m_deleteRecord;
    std::function<void()> m_closeDatabase;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<void(const std::string& text)> m_status;
    std::function<void(int value, const std::string& text)> m_progress;
    std::function<bool(std::string& path)> m_chooseTextFile;
    std::function<void(const std::string& title, CDSListCtrl& list)> m_exportExcel;
    std::function<void(int row)> m_showDetail;
    std::function<void(POINT at)> m_popupMenu;

    CDSListCtrl& List() { return m_list; }
    SyslogRow* RowAt(int row);
    int Mode() const { return m_nMode; }

    int RunCommand(UINT command);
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
    void LoadSyslog(const EventQueryParam& query);
    void ClearRows();
    void AppendRow(std::unique_ptr<SyslogRow> row);
    void DeleteSelectedSyslog();
    int FirstSelected();
    std::vector<int> SelectedIndexes();

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<SyslogRow>> m_rows;
    int m_nMode = 1;
    void* m_hDatabase = reinterpret_cast<void*>(-1);
};

}  // namespace alerts
