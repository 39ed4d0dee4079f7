#include "console/administration/user_row_commands.h"

#include <algorithm>
#include <utility>

#include "console/administration/user_base_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"

namespace {

constexpr int kTemplateKeyLost = 105;
void* const kNoTemplateKey = reinterpret_cast<void*>(-1);

std::string UserRowText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

CUserRowCommands::CUserRowCommands(CWnd& owner, CDSListCtrl& list,
                                   std::function<void(int row, CUser&)> fillRow)
    : m_user([]() -> CUser* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetCurrentUser() : nullptr;
      }),
      m_runDialog([](CUserBaseDlg& dialog) { return dialog.DoModal(); }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_save([](CUser& user) { return user.Save(); }),
      m_delete([](CUser& user) { return user.Delete(); }),
      m_log([](int type, const std::string& text) {
          if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) WriteOperateLog(*app, type, text);
      }),
      m_owner(owner),
      m_list(list),
      m_fillRow(std::move(fillRow)),
      m_hTemplateKey(kNoTemplateKey) {}

CUserRowCommands::~CUserRowCommands() {
    if (m_hTemplateKey != kNoTemplateKey) CloseCTHandle(m_hTemplateKey);
}

CUser* CUserRowCommands::RowUser(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CUser*>(m_list.GetItemData(row));
}

int CUserRowCommands::AppendRow(CUser& user) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), user.m_strName.c_str());
    if (row < 0) return row;
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&user));
    if (m_fillRow) m_fillRow(row, user);
    return row;
}

CUser* CUserRowCommands::AddUser(const std::string& groupKey, const std::string& groupName) {
    CUser* self = m_user ? m_user() : nullptr;
    if (self == nullptr) return nullptr;
    CUserBaseDlg dialog(&m_owner);
    dialog.m_strTitle = UserRowText(kAddTitle);
    dialog.m_pLoggedIn = self;
    dialog.m_pDirectory = &self->m_groupTree;
    dialog.m_strGroupKey = groupKey;
    dialog.m_strGroupName = groupName;
    if (m_runDialog(dialog) != IDOK || dialog.m_created == nullptr) return nullptr;
    std::unique_ptr<CUser> user = std::move(dialog.m_created);
    if (!m_save(*user)) {
        m_notice(UserRowText(kAddFailedText), std::string(), 0);
        return nullptr;
    }
    CUser& kept = *user;
    self->m_groupTree.m_users[kept.m_nId] = std::move(user);
    self->m_loginNames.push_back(kept.m_strLoginName);
    AppendRow(kept);
    if (HWND tree = GetViewWindow(kSettingsTreeCode))
        ::SendMessage(tree, kUserGroupsMessage, 0, reinterpret_cast<LPARAM>(&kept));
    m_log(kLogAdded, kept.m_strLoginName);
    m_list.Invalidate(FALSE);
    return &kept;
}

void CUserRowCommands::EditUser(CUser* user) {
    CUser* self = m_user ? m_user() : nullptr;
    if (user == nullptr || self == nullptr) return;
    CUserBaseDlg dialog(&m_owner);
    dialog.m_strTitle = UserRowText(kEditTitle);
    dialog.m_pUser = user;
    dialog.m_pLoggedIn = self;
    dialog.m_pDirectory = &self->m_groupTree;
    if (m_runDialog(dialog) != IDOK) return;
    if (!m_save(*user)) {
        m_notice(UserRowText(kEditFailedText), std::string(), 0);
        return;
    }
    const int row = m_list.FindItemByData(reinterpret_cast<LPARAM>(user));
    if (row >= 0 && m_fillRow) m_fillRow(row, *user);
    HWND tree = GetViewWindow(kSettingsTreeCode);
    if (tree != nullptr) ::SendMessage(tree, kUserGroupsMessage, 0, reinterpret_cast<LPARAM>(user));
    if (tree != nullptr && dialog.m_bNameChanged)
        ::PostMessage(tree, kUserNameMessage, 0, reinterpret_cast<LPARAM>(user));
    m_log(kLogEdited, user->m_strLoginName);
    m_list.Invalidate(FALSE);
}

void CUserRowCommands::DeleteCommDeviceKey(std::int32_t id) {
    const std::string server = GetDataHost().GetServerAddress();
    const std::string path = "CommDevice\\" + std::to_string(id);
    if (m_hTemplateKey == kNoTemplateKey &&
        OpenKey(server, "EntityTemplate", "CommDevice", m_hTemplateKey, 8) != 1) {
        CloseCTHandle(m_hTemplateKey);
        m_hTemplateKey = kNoTemplateKey;
    }
    int status = m_hTemplateKey != kNoTemplateKey ? ReopenSubKey(m_hTemplateKey, path, 8) : 0;
    if (status == kTemplateKeyLost || m_hTemplateKey == kNoTemplateKey) {
        if (m_hTemplateKey != kNoTemplateKey) CloseCTHandle(m_hTemplateKey);
        m_hTemplateKey = kNoTemplateKey;
        status = OpenKey(server, "EntityTemplate", path, m_hTemplateKey, 8);
        if (status != 1) {
            CloseCTHandle(m_hTemplateKey);
            m_hTemplateKey = kNoTemplateKey;
        }
    }
    if (status == 1) {
        DeleteKey(m_hTemplateKey);
        // The handle stood on the key just deleted: a fresh one is opened next time.
        CloseCTHandle(m_hTemplateKey);
        m_hTemplateKey = kNoTemplateKey;
    }
}

void CUserRowCommands::DeleteSelected() {
    CUser* self = m_user ? m_user() : nullptr;
    if (self == nullptr) return;
    if (m_notice(UserRowText(kDeleteQuestion), UserRowText(kDeleteCaption), 1) != 1) return;
    HWND owner = m_owner.m_hWnd;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        CUser* user = RowUser(row);
        if (user == nullptr) continue;
        if (user->m_nId == 1) {
            m_notice(UserRowText(kFirstUserText), std::string(), 0);
            continue;
        }
        if (user == self || user->m_nId == self->m_nId) {
            m_notice(UserRowText(kSelfText), std::string(), 0);
            continue;
        }
        if (!m_delete(*user)) continue;
        const std::string login = user->m_strLoginName;
        auto& names = self->m_loginNames;
        if (auto it = std::find(names.begin(), names.end(), login); it != names.end())
            names.erase(it);
        m_list.DeleteItem(row);
        if (HWND tree = GetViewWindow(kSettingsTreeCode))
            ::SendMessage(tree, kUserGroupsMessage, 0, reinterpret_cast<LPARAM>(user));
        if (!::IsWindow(owner)) return;
        const std::int32_t id = user->m_nId;
        DeleteCommDeviceKey(id);
        // The user leaves every group of the directory, then the directory (which frees it).
        for (auto& [key, group] : self->m_groupTree.m_groups)
            if (group != nullptr) group->m_members.erase(id);
        self->m_groupTree.m_users.erase(id);
        m_log(kLogDeleted, login);
    }
    m_list.Invalidate(FALSE);
}
