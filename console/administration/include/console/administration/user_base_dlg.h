// CUserBaseDlg: one user's properties and groups (template 4116). The caller sets the title (text
// 34451 to add, 34703 to edit), for an edit the user record, and for a new user optionally a group
// to enter; after OK a new user's record is in `m_created` (the caller's from then on) and an
// edit has changed `m_pUser` in place. The dialog never writes to the server.
//
// OK checks, in this order, stopping at the first refusal with its text: name empty (33293) or
// over 20 bytes (34211); login name empty (33662), taken by another account (34335: a new user's
// and an edited user's alike, the user's own name excepted), over 20 bytes (32910); the passwords
// differ (34074); the user with id 1 disabled (34814); no group (61255). Lengths are bytes of the
// process code page: ten GBK or six UTF-8 three-byte characters fit.
//
// Passwords: the edits open empty; on an edit both left empty keep the stored password. The
// logged-in user's groups cannot be changed here (34571).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/table_record_obj.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CUser;
class CUserGroupTree;

class CUserBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4116;
    static constexpr UINT kNameEdit = 4013;
    static constexpr UINT kLoginEdit = 4121;
    static constexpr UINT kPasswordEdit = 4012;
    static constexpr UINT kPasswordAgainEdit = 4122;
    static constexpr UINT kDescriptionEdit = 4019;
    static constexpr UINT kEmailEdit = 4008;
    static constexpr UINT kSmsEdit = 4038;
    static constexpr UINT kDisabledBox = 4120;
    static constexpr UINT kLdapBox = 4127;
    static constexpr UINT kGroupList = 500;
    static constexpr UINT kAddGroupButton = 4115;
    static constexpr UINT kRemoveGroupButton = 4116;
    static constexpr RECT kGroupListRect = {30, 250, 400, 375};
    static constexpr std::size_t kMaxBytes = 20;
    static constexpr int kAddTitle = 34451;
    static constexpr int kEditTitle = 34703;
    static constexpr int kAddButtonText = 34430;
    static constexpr int kSaveButtonText = 33158;
    static constexpr int kNameEmptyText = 33293;
    static constexpr int kNameLongText = 34211;
    static constexpr int kLoginEmptyText = 33662;
    static constexpr int kLoginTakenText = 34335;
    static constexpr int kLoginLongText = 32910;
    static constexpr int kPasswordsDifferText = 34074;
    static constexpr int kFirstUserDisabledText = 34814;
    static constexpr int kNoGroupText = 61255;
    static constexpr int kOwnGroupsText = 34571;

    explicit CUserBaseDlg(CWnd* parent = nullptr);
    ~CUserBaseDlg() override;

    std::string m_strTitle;
    CUser* m_pUser = nullptr;
    std::string m_strGroupKey;
    std::string m_strGroupName;
    // The logged-in user (whose groups stay as they are, and whose list of login names is
    // checked) and the directory the group chooser lists; the console's unless set.
    CUser* m_pLoggedIn = nullptr;
    const CUserGroupTree* m_pDirectory = nullptr;
    std::function<void(const std::string&)> m_notice;
    // Runs the group chooser: the keys to leave out -> the chosen groups (CUserSelectDlg
    // unless set).
    std::function<std::vector<CTableRecordObj>(const std::vector<std::string>&)> m_chooseGroups;

    std::unique_ptr<CUser> m_created;
    bool m_bNameChanged = false;
    std::vector<CTableRecordObj> m_groups;
    CDSListBox m_groupList;

    // The refusal of the controls' values (its text), empty when they may be stored.
    std::string CheckInput();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnAddGroup();
    void OnRemoveGroup();
    void AddGroupEntry(const CTableRecordObj& entry);

private:
    CUser* LoggedIn() const;
    bool IsLoggedInUser() const;
};
