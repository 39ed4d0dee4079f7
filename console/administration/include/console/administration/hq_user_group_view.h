// CHqUserGroupView: the user-group page (centre page 33) for the group the settings tree (pane
// 11) names with 2137: the groups directly below it (list 900: name, description, members) and
// its members (list 901: name, login name, status, description), for an operator who may manage
// users. Sub-groups are added, edited and deleted with the group dialog (490, 491, 492; the
// administrators' group "UG" is never edited or deleted, 34835), users as on the user page (487,
// 488, 489, CUserRowCommands; a new user starts in the shown group); 309 refreshes, 344 exports
// both lists to a workbook, 277 the group list to a text file. Adding needs a shown group.
//
// Groups belong to the logged-in user's directory. A new group is saved first and only then
// joins the directory and the shown group's children; the settings tree is told (2144 posted,
// 2230 sent) and shows it. A group is taken out of memory and the tree (2231 posted) only once
// its stored deletion succeeded; a refused deletion shows 33625 and keeps it. Groups taken out
// stay alive in the directory's unlinked list, since posted messages still name them.
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/administration/user_row_commands.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CUser;
class CUserGroup;
class CUserGroupDlg;
struct DSMenuItem;

class CHqUserGroupView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqUserGroupView)
public:
    static constexpr int kPageCode = 33;
    static constexpr int kSettingsTreeCode = 11;
    static constexpr UINT kGroupListId = 900;
    static constexpr UINT kMemberListId = 901;
    static constexpr const char* kGroupBarKey = "TOOL_USERGROUP";
    static constexpr const char* kUserBarKey = "TOOL_USER";
    static constexpr UINT kShowGroupMessage = 0x859;
    static constexpr UINT kServerChangeMessage = 0x817;
    static constexpr UINT kRebuildTreeMessage = 0x80B;
    static constexpr UINT kGroupMembersMessage = 0x860;
    static constexpr UINT kGroupEditedMessage = 0x863;
    static constexpr UINT kGroupAddedMessage = 0x8B6;
    static constexpr UINT kGroupRemovedMessage = 0x8B7;
    enum Command : UINT {
        kCmdRefresh = 309,
        kCmdExcel = 344,
        kCmdText = 277,
        kCmdAddUser = 487,
        kCmdEditUser = 488,
        kCmdDeleteUsers = 489,
        kCmdAddGroup = 490,
        kCmdEditGroup = 491,
        kCmdDeleteGroups = 492
    };
    static constexpr int kAddGroupTitle = 34092;
    static constexpr int kEditGroupTitle = 34834;
    static constexpr int kAddFailedText = 33519;
    static constexpr int kEditFailedText = 34833;
    static constexpr int kAdministratorsText = 34835;
    static constexpr int kDeleteQuestion = 33308;
    static constexpr int kDeleteCaption = 195;
    static constexpr int kDeleteFailedText = 33625;
    static constexpr int kExcelTitle = 33547;
    static constexpr int kNothingToExportText = 34557;
    static constexpr int kTextFileName = 34596;

    CHqUserGroupView();
    ~CHqUserGroupView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    std::function<CUser*()> m_user;
    std::function<INT_PTR(CUserGroupDlg& dialog)> m_runGroupDialog;
    std::function<bool(CUserGroup& group)> m_saveGroup;
    std::function<bool(CUserGroup& group)> m_deleteGroup;
    CUserRowCommands m_commands;  // the users of the member list

    void ShowGroup();
    void AddGroup();
    void EditGroup(CUserGroup* group);
    void DeleteSelectedGroups();
    void ClickGroupRow(int row, bool raiseEvent);
    void ClickMemberRow(int row, bool raiseEvent);
    // The pop-up menu of a list (its edit and delete greyed without a selected row or the
    // right); the caller owns it.
    DSMenuItem* BuildMenu(bool groups);
    bool CanManage();

    CUserGroup* ShownGroup() const { return m_pShown; }
    CDSListCtrl& Groups() { return m_groups; }
    CDSListCtrl& Members() { return m_members; }
    CUserGroup* RowGroup(int row);

    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnShowGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnServerChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillGroupRow(int row, CUserGroup& group);
    void AppendGroupRow(CUserGroup& group);
    void ShowMenu(bool groups);
    void Reload();

    CDSListCtrl m_groups;
    CDSListCtrl m_members;
    CUserGroup* m_pShown = nullptr;
    int m_nGroupRow = -1;
    int m_nMemberRow = -1;
};
