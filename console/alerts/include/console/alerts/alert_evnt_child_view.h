// CAlertEvntChildView: the list of all open alert events (the body of the alert-event page):
// a report list above a splitter and the detail pane of the selected event, reloaded from
// AlertEventLog on message 2034, on command 309 and on its refresh timer while it is visible.
// The operator confirms, closes (moves to the history), locates and inspects events; the
// confirmations and closings are announced on "alertmq".
//
// Ownership: the view owns its entries and their rows (one per record of the table, also those
// of monitors the document does not know, which are not listed); a list row's data is its entry.
// The rows are taken out of the list before they are freed, so the list never shows a freed row,
// and the detail pane is handed null first. A reload keeps the selection (by record id) and the
// first visible row.
//
// User-interface thread only; the database and queue calls block it for their round trips.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert_event_row.h"
#include "console/alerts/hq_alert_evnt_dtl_view.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_splitter.h"

struct TreeData;

namespace alerts {

class CAlertEvntChildView : public CWnd {
    DECLARE_DYNAMIC(CAlertEvntChildView)
public:
    static constexpr UINT kLoadMessage = 2034;
    static constexpr UINT kListId = 900;
    static constexpr UINT kSplitterId = 202;
    static constexpr UINT kDetailId = 200;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr const char* kBarKey = "TOOL_ALERTEVENTVIEW";
    // Commands and their bar positions.
    static constexpr UINT kCmdConfirm = 258;
    static constexpr UINT kCmdLocate = 591;
    static constexpr UINT kCmdHistory = 592;
    static constexpr UINT kCmdDelete = 271;
    static constexpr UINT kCmdRefresh = 309;
    enum BarPosition { kConfirmItem = 0, kLocateItem, kHistoryItem, kDeleteItem, kRefreshItem };
    static constexpr int kColumnCount = 7;

    // One loaded event: the monitor id, the begin time in the pattern of text 185, the row.
    struct Entry {
        std::string first;
        std::string second;
        std::unique_ptr<AlertEventRow> row;
    };

    CAlertEvntChildView();
    ~CAlertEvntChildView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    // The data server's address and clock, the logged-in user's id, the refresh interval.
    std::function<std::string()> m_server;
    std::function<vorn::TimeFace()> m_now;
    std::function<int()> m_userId;
    std::function<int()> m_refreshSeconds;
    // Asks for the confirmation remark; false when the operator cancelled.
    std::function<bool(std::string& remark)> m_askRemark;
    // Shows a text (the console's notice box); answers the button (IDOK 1 ...).
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // Locates a monitor's node in the monitor tree.
    std::function<void(TreeData* node)> m_locate;

    // ---- Operations --------------------------------------------------------------------------
    // Appends one entry per record of AlertEventLog on `server`; nothing when the database, the
    // table or the cursor cannot be opened.
    void LoadCurrentEvents(const std::string& server);
    // One list row per entry whose monitor the document knows (object and node).
    void FillList();
    // The seven cells of list row `index` from `row`; false (nothing set) when the document does
    // not know the monitor as an object, false with the first three cells set when not as a node.
    bool FillRow(int index, const AlertEventRow& row);
    // Hands the detail pane null, empties the list, then frees the entries.
    void ClearRows();
    // The user-name table from the keys below ZQ_INI "USER".
    void LoadUserNames();
    // Shows and hides the bar's items by the selection; one row goes to the detail pane.
    void UpdateCommandBar();
    // ClearRows, LoadCurrentEvents, FillList, keeping the selection and the first visible row.
    void Reload();
    // Starts (again) the refresh timer of the refresh interval; stops it.
    void RestartTimer();
    void StopTimer();
    bool IsTimerRunning() const { return m_bTimerRunning; }

    CDSListCtrl& List() { return m_list; }
    HqAlertEvntDtlView& Detail() { return m_detail; }
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return m_entries; }
    AlertUserNames& UserNames() { return m_userNames; }
    // The rows of the selected list rows, in list order.
    std::vector<AlertEventRow*> SelectedRows();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void OnConfirm();
    void OnDelete();
    void OnLocate();
    void OnHistory();
    void OnRightClick(POINT screen);

private:
    std::vector<int> SelectedIndexes();
    Entry* EntryAt(int index);

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<Entry>> m_entries;
    bool m_bTimerRunning = false;
    CDSSplitter m_splitter;
    HqAlertEvntDtlView m_detail;
    AlertUserNames m_userNames;
};

}  // namespace alerts
