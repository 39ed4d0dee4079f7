// CUserRowCommands: the add, edit and delete of users that the user page and the user-group page
// share, over the page's list of user rows (row data: the directory's CUser). Each stored change
// is told to the settings tree (pane 11): 2145 (sent) for a user added, edited or deleted, 2146
// (posted) for a new name; the operation log gets 41, 42 or 43 with the login name. Deleting a
// user also removes its key "CommDevice\<id>" of EntityTemplate (a missing key is no failure);
// the user with id 1 and the logged-in user are never deleted, and a refused deletion leaves the
// user, its row and its login name. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "skin/controls/ds_list_ctrl.h"

class CUser;
class CUserBaseDlg;

class CUserRowCommands {
public:
    static constexpr int kSettingsTreeCode = 11;
    static constexpr UINT kUserGroupsMessage = 0x861;
    static constexpr UINT kUserNameMessage = 0x862;
    static constexpr int kAddTitle = 34451;
    static constexpr int kEditTitle = 34703;
    static constexpr int kAddFailedText = 33951;
    static constexpr int kEditFailedText = 34833;
    static constexpr int kDeleteQuestion = 33800;
    static constexpr int kDeleteCaption = 194;
    static constexpr int kFirstUserText = 33058;
    static constexpr int kSelfText = 33186;
    static constexpr int kLogAdded = 41;
    static constexpr int kLogEdited = 42;
    static constexpr int kLogDeleted = 43;

    CUserRowCommands(CWnd& owner, CDSListCtrl& list, std::function<void(int row, CUser&)> fillRow);
    ~CUserRowCommands();
    CUserRowCommands(const CUserRowCommands&) = delete;
    CUserRowCommands& operator=(const CUserRowCommands&) = delete;

    // ---- Seams (the console's by default) -----------------------------------------------------
    std::function<CUser*()> m_user;  // the logged-in user, whose directory the rows show
    std::function<INT_PTR(CUserBaseDlg& dialog)> m_runDialog;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<bool(CUser& user)> m_save;
    std::function<bool(CUser& user)> m_delete;
    std::function<void(int type, const std::string& text)> m_log;

    // A new user (starting in the group given, when one is) saved and appended as a row; the
    // record, or null.
    CUser* AddUser(const std::string& groupKey = {}, const std::string& groupName = {});
    void EditUser(CUser* user);
    // The selected rows, from the last to the first.
    void DeleteSelected();
    CUser* RowUser(int row);
    int AppendRow(CUser& user);

private:
    void DeleteCommDeviceKey(std::int32_t id);

    CWnd& m_owner;
    CDSListCtrl& m_list;
    std::function<void(int row, CUser&)> m_fillRow;
    void* m_hTemplateKey;
};
