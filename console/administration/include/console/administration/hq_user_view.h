// CHqUserView: the user list page (centre page 32): one row per user of the logged-in user's
// directory (name, login name, status, description, groups, e-mail, SMS, LDAP), and the add,
// edit, delete, refresh and exports of the bar "TOOL_USER" (487, 488, 489, 309, 344, 277), for an
// operator who may manage users (the list stays empty otherwise).
//
// The rows point at the directory's records; the user commands are CUserRowCommands'. Messages:
// 2071 (the server changed USER: reload and refill), 2137 (the settings tree applied a change:
// refill from memory). User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/administration/user_row_commands.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CUser;

class CHqUserView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqUserView)
public:
    static constexpr int kPageCode = 32;
    static constexpr int kSettingsTreeCode = 11;
    static constexpr UINT kListId = 900;
    static constexpr const char* kBarKey = "TOOL_USER";
    static constexpr UINT kServerChangeMessage = 0x817;
    static constexpr UINT kTreeAppliedMessage = 0x859;
    enum Command : UINT {
        kCmdAdd = 487,
        kCmdEdit = 488,
        kCmdDelete = 489,
        kCmdRefresh = 309,
        kCmdExcel = 344,
        kCmdText = 277
    };
    static constexpr int kExcelTitle = 33799;
    static constexpr int kNothingToExportText = 34557;
    static constexpr int kTextFileName = 33558;

    CHqUserView();
    ~CHqUserView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // The logged-in user (the console's unless set), whose directory the page lists.
    std::function<CUser*()> m_user;
    // The add, edit and delete of users, with their own seams.
    CUserRowCommands m_commands;

    // Empties the list and, for a manager, reloads the directory and fills a row per user.
    void RefreshList();
    // The rows again from the directory in memory.
    void FillRows();
    void ExportToExcel();
    void ExportToText();
    void ClickRow(int row, bool raiseEvent);
    bool CanManage();

    CDSListCtrl& List() { return m_list; }
    int SelectedRow() const { return m_nSelected; }
    CUser* RowUser(int row) { return m_commands.RowUser(row); }

    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnServerChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeApplied(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillRow(int row, CUser& user);

    CDSListCtrl m_list;
    int m_nSelected = -1;
};

// Disables the bar's edit and delete (a manager) or everything but the text export.
void UpdateUserToolBar(bool canManage);
// The user's columns 0-7 (0-3 unless `allColumns`) (`groups`: the names of its groups found in the
// directory, joined by commas) written into row `row` of `list`, with their sort values.
void FillUserRow(CDSListCtrl& list, int row, const CUser& user, const std::string& groups,
                 bool allColumns);
// The names of the user's groups that the directory still has, joined by commas.
std::string UserGroupNames(const CUser& user, const CUser* directoryOwner);
