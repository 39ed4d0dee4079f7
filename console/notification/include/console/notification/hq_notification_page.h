// CHqNotificationPage: what the five notification settings pages share (e-mail senders and
// receivers, SMS modems, libraries and receivers), written once against the page's row of
// kNotificationPages. The page lists the records of its store list (the page keeps pointers;
// the store owns the records), fills on its first showing (message 2137) for a user with the
// settings right, refreshes on command 309 and when the server announces a change (message
// 2071), and deletes, disables and enables the selected rows with the server deciding first.
// A click publishes the page's command bar (view event 9) and enables the items that need a
// row; a right-click shows that bar as a skinned pop-up menu whose choice comes back as
// WM_COMMAND.
//
// User-interface thread only; the store's requests block it for their time.
#pragma once

#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/notification/notification_cells.h"
#include "console/notification/notification_page_table.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommunicate;

class CHqNotificationPage : public CHqCenterChildView {
public:
    static constexpr UINT kFirstShowMessage = 2137;
    static constexpr UINT kSettingsChangedMessage = 2071;
    static constexpr UINT kBarCommandMessage = 2045;  // a tool-bar command, its id in wParam
    static constexpr int kToolBarSourceCode = 6;
    static constexpr int kToolBarEventCode = 11;

    explicit CHqNotificationPage(const NotificationPageRow& row);
    ~CHqNotificationPage() override;

    const NotificationPageRow& Row() const { return m_row; }
    CDSListCtrl& List() { return m_list; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    bool IsLoaded() const { return m_bLoaded; }

    // The commands of the family.
    void Refresh();
    void DeleteSelected();
    void SetSelectedDisabled(bool disable);
    // The SMS pages' test of the current row's modem or library; the current row is cleared.
    void TestSmsDevice();
    // The centre showed the page: its command bar goes to the tool bar and it has its first
    // showing (message 2137), as when the settings tree shows it.
    void OnCentreShown();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void RecalcTitleLayout() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnFirstShow(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    void OnListClick(int row);
    void OnListRightClick(int row, POINT screen);
    DECLARE_MESSAGE_MAP()

    // The row of a new record at the end of the list; a row's cells again after an edit.
    void AppendRow(void* record, class UserAddressBook* users);
    void RefreshRowCells(int row);
    void NoSelectionUpdate();
    // The record of the current row, null when there is none.
    void* CurrentRecord();
    // Puts a change command for record `id` on the alert service's queue; one that cannot be
    // sent is in the client log and said in the main frame's status text.
    void TellAlertService(int id, const char* command);

    const NotificationPageRow& m_row;
    CDSListCtrl m_list;
    std::string m_strServer;
    int m_nCurrentRow = -1;

private:
    void FillList();
    bool RereadList(CCommunicate& store);
    std::vector<void*> Records(CCommunicate& store) const;
    std::vector<NotificationCell> CellsOf(void* record, class UserAddressBook* users);
    std::string IdOf(void* record) const;
    bool DeleteRecord(CCommunicate& store, void* record);
    void UpdateSelection(int row);
    void PublishCommandBar();
    void EnableItems(const std::vector<int>& positions, bool enable);

    bool m_bLoaded = false;
};
