// HqAlertEvntHstryView: the closed alert events of one monitor (HisAlertEventLog), as the history
// dialog shows them. Message 2029 with a row loads the closed events of that row's monitor; a
// click hands the parent the clicked event (2083) for its detail pane; command 335 opens the
// processing dialog (by its request) on the selected event.
//
// Ownership: the view owns its rows; the list's row data is the row itself. The list is emptied
// before the rows are freed, so it never shows a freed row, and a load that stops early (no
// database, table or cursor) leaves an empty list. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert_event_row.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

class HqAlertEvntHstryView : public CWnd {
    DECLARE_DYNAMIC(HqAlertEvntHstryView)
public:
    static constexpr UINT kLoadMessage = 2029;
    static constexpr UINT kRowClickedMessage = 2083;
    static constexpr UINT kCmdProcess = 335;
    static constexpr UINT kListId = 900;
    static constexpr int kProcessMode = 2;

    HqAlertEvntHstryView();
    ~HqAlertEvntHstryView() override;

    // The history dialog's user-name table; null: no confirmer names.
    AlertUserNames* m_pUserNames = nullptr;
    std::function<std::string()> m_server;

    CDSListCtrl& List() { return m_list; }
    const std::vector<std::unique_ptr<AlertEventRow>>& Rows() const { return m_rows; }
    // Loads the closed events of `monitorId` and fills the list.
    void LoadHistory(const std::string& monitorId);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FreeRows();
    int FirstSelected();

    CDSListCtrl m_list;
    std::vector<std::unique_ptr<AlertEventRow>> m_rows;
};

}  // namespace alerts
