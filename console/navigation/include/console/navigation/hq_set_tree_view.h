// CHqSetTreeView: the settings pane (pane code 11): users and user groups, e-mail, SMS, alert
// message templates, task plans, system settings, syslog and SNMP trap. Eight tabs; tab 0 shows
// the users tree (the logged-in user's model of groups, kept in step with the user page 32 and
// the user-group page 33 by their messages), tabs 1 to 7 short fixed trees in one settings tree
// rebuilt on every tab change. Items are told apart by their texts, as the operator reads them.
// Every page opens only with the right for it: "usermanager" for users and groups, "setting"
// for the rest.
//
// Groups (CUserGroup) belong to the user's group tree (CUserGroupTree, in CUser); the group
// items point at them, and each group remembers its item. Group changes the pane makes go to the
// server first: a group joins the tree only once it was saved, leaves it only once it was
// deleted; refusals and failures are told with the texts below.
//
// Messages (from pages 32 and 33, lParam the user or group; all answered 0):
//   2059 rebuild the users tree (only while the pane is visible)
//   2144 the group's members changed      2145 the user's groups changed
//   2146 the user's name changed          2147 the group was edited
//   2230 a new group under the current group (the pane's model takes it; ignored without a
//        current group)
//   2231 the group was removed (ignored for a group without an item); its id, and the ids below
//        it, leave every user's group list: exactly those, never an id that merely starts alike
//
// User-interface thread only. The pane lives as long as the left frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_left_child_view.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCustomMenu;
class CUser;
class CUserGroup;

class CHqSetTreeView : public CHqLeftChildView {
public:
    static constexpr int kTabCount = 8;
    static constexpr UINT kTreeId = 301;
    static constexpr int kRowHeight = 20;

    // Messages.
    static constexpr UINT kRebuildUsersMessage = 2059;
    static constexpr UINT kGroupMembersMessage = 2144;
    static constexpr UINT kUserGroupsMessage = 2145;
    static constexpr UINT kUserNameMessage = 2146;
    static constexpr UINT kGroupEditedMessage = 2147;
    static constexpr UINT kGroupAddedMessage = 2230;
    static constexpr UINT kGroupRemovedMessage = 2231;
    static constexpr UINT kReloadPageMessage = 2137;

    // Commands.
    static constexpr UINT kAddGroupCommand = 490;
    static constexpr UINT kEditGroupCommand = 491;
    static constexpr UINT kDeleteGroupCommand = 492;
    static constexpr UINT kAddUserCommand = 487;

    // Pages.
    static constexpr int kUserPage = 32;
    static constexpr int kUserGroupPage = 33;

    // Texts.
    static constexpr unsigned kUsersText = 33558;
    static constexpr unsigned kGroupsText = 34596;
    static constexpr unsigned kAddGroupTitle = 34092;
    static constexpr unsigned kEditGroupTitle = 34834;
    static constexpr unsigned kNewMenuText = 34198;
    static constexpr unsigned kEditAdministratorsText = 34835;
    static constexpr unsigned kEditTopLevelText = 33315;
    static constexpr unsigned kDeleteAdministratorsText = 33064;
    static constexpr unsigned kDeleteQuestion = 34483;
    static constexpr unsigned kDeleteCaption = 195;
    static constexpr unsigned kDeleteTopLevelText = 33689;
    static constexpr unsigned kAddFailedText = 33519;
    static constexpr unsigned kEditFailedText = 34833;
    static constexpr unsigned kDeleteFailedText = 33625;
    static constexpr unsigned kAnswerNo = 7;

    // The rights the pane asks about; by default the logged-in user's.
    struct Rights {
        std::function<bool()> manageUsers;   // "usermanager"
        std::function<bool()> openSettings;  // "setting"
    };
    // The user whose model of groups tab 0 shows; by default the logged-in user.
    using UserSource = std::function<CUser*()>;
    // How the pane shows a box (text, caption, type; the button pressed); by default
    // ShowNoticeBox.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&, int)>;

    CHqSetTreeView();
    ~CHqSetTreeView() override;

    BOOL SelectTab(int index) override;
    int GetTabCount() override;
    CString GetTabTitle(int index) override;
    const char* GetTabIcon(int index) override;
    void RecalcTitleLayout() override;

    void SetRights(Rights rights) { m_rights = std::move(rights); }
    void SetUserSource(UserSource source) { m_userSource = std::move(source); }
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // Builds the tree of the current tab (the users tree only once).
    void LoadSetTree();
    CDSTreeCtrl& UsersTree() { return m_usersTree; }
    CDSTreeCtrl& SettingsTree() { return m_settingsTree; }
    CDSTreeCtrl::Node* GroupRoot() const { return m_pGroupRoot; }
    CUserGroup* CurrentGroup() const { return m_pCurrentGroup; }
    CDSTreeCtrl::Node* MenuItem() const { return m_pMenuItem; }

    // What a right click on `item` of the visible tree shows: the commands in order (empty for
    // no menu).
    std::vector<UINT> MenuCommandsFor(CDSTreeCtrl::Node* item);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnRebuildUsers(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupMembers(WPARAM wParam, LPARAM lParam);
    LRESULT OnUserGroups(WPARAM wParam, LPARAM lParam);
    LRESULT OnUserName(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupEdited(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupRemoved(WPARAM wParam, LPARAM lParam);
    void OnTreeSelect(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeRClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Trees, tabs and selection (hq_set_tree_view.cpp).
    void BuildUsersTree();
    void InsertGroupItems(CDSTreeCtrl::Node* parent, const std::vector<CUserGroup*>& groups);
    CDSTreeCtrl::Node* InsertGroupItem(CDSTreeCtrl::Node* parent, CUserGroup& group);
    void BuildSettingsTree(int tab);
    CDSTreeCtrl& VisibleTree();
    void OpenItem(CDSTreeCtrl::Node* item);
    void ShowMenu(std::vector<std::pair<UINT, unsigned>> rows, POINT point,
                  const char* const* icons);
    bool MayManageUsers() const;
    bool MayOpenSettings() const;
    CUser* User() const;
    void ShowPage(int page, const std::string& title);
    void ShowBar(const char* key);
    void PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);
    void Repaint(CDSTreeCtrl& tree);

    // Groups (hq_set_tree_view_groups.cpp).
    void AddGroup();
    void EditGroup();
    void DeleteGroup();
    CUserGroup* MenuGroup() const;
    CUserGroup* ParentGroupOf(CDSTreeCtrl::Node* item) const;
    bool IsTopLevel(CDSTreeCtrl::Node* item) const;
    void ApplyMembersChanged(CUserGroup& group);
    void ApplyGroupEdited(CUserGroup& group);
    void ApplyGroupAdded(CUserGroup& group);
    void ApplyGroupRemoved(CUserGroup& group);
    unsigned ShowNotice(unsigned text, unsigned caption = 0, int type = 0);

    CDSTreeCtrl m_usersTree;
    CDSTreeCtrl m_settingsTree;
    CDSTreeCtrl::Node* m_pGroupRoot = nullptr;
    CUserGroup* m_pCurrentGroup = nullptr;
    CDSTreeCtrl::Node* m_pMenuItem = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;

    Rights m_rights;
    UserSource m_userSource;
    NoticeShower m_showNotice;
};
