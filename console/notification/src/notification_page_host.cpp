#include "console/notification/notification_page_host.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_main_frame.h"
#include "console/notification/communicate.h"
#include "platform/dialog.h"

namespace {

NotificationPageHost g_consolePageHost;
NotificationPageHost* g_pageHost = nullptr;

CUser* LoggedInUser() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetCurrentUser() : nullptr;
}

}  // namespace

CCommunicate* NotificationPageHost::Store() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetDataDocument().GetDocumentSlot<CCommunicate>() : nullptr;
}

std::string NotificationPageHost::ServerAddress() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetServerAddress() : std::string();
}

int NotificationPageHost::WebPort() { return GetDataHost().GetWebPort(); }

bool NotificationPageHost::CanOpenSettings() {
    CUser* user = LoggedInUser();
    return user && user->CanOpenSettings();
}

bool NotificationPageHost::CanManage(bool sms, const std::string& id) {
    CUser* user = LoggedInUser();
    if (!user) return false;
    return sms ? user->CanManageSms(id) : user->CanManageEmail(id);
}

void NotificationPageHost::RemoveRights(bool sms, const std::string& id) {
    CUser* user = LoggedInUser();
    if (!user) return;
    if (sms)
        user->RemoveSmsRights(id);
    else
        user->RemoveEmailRights(id);
}

void NotificationPageHost::GrantRights(bool sms, const std::string& id) {
    CUser* user = LoggedInUser();
    if (!user) return;
    if (sms)
        user->GrantSmsRights(id);
    else
        user->GrantEmailRights(id);
}

std::vector<std::pair<int, std::string>> NotificationPageHost::UserNames() {
    std::vector<std::pair<int, std::string>> names;
    CUser* user = LoggedInUser();
    if (!user) return names;
    // The user pages load the map when they first need it; a receiver may need it before them.
    if (!user->m_groupTree.IsLoaded()) user->Load(false);
    for (const auto& [id, account] : user->m_groupTree.m_users)
        if (account) names.emplace_back(id, account->m_strName);
    return names;
}

void NotificationPageHost::SetStatusText(const std::string& text) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (!app) return;
    if (auto* frame = dynamic_cast<CHqMainFrame*>(app->GetMainFrame()))
        frame->SetStatusText(text.c_str());
}

std::string NotificationPageHost::ClientGuid() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetDataDocument().GetClientGuid() : std::string();
}

INT_PTR NotificationPageHost::RunModal(CDialog& dialog) { return dialog.DoModal(); }

int NotificationPageHost::ShowNotice(int textId, int captionId, int type) {
    return static_cast<int>(
        ShowNoticeBox(Text(textId), captionId ? Text(captionId) : std::string(), type));
}

void NotificationPageHost::EnableBarItems(const char* barKey, const std::vector<int>& positions,
                                          bool enable) {
    EnableCommandBarItems(barKey, positions.data(), static_cast<int>(positions.size()),
                          enable ? 1 : 0);
}

std::string NotificationPageHost::Text(int id) { return GetDataHost().LoadText(id); }

NotificationPageHost& GetNotificationPageHost() {
    return g_pageHost ? *g_pageHost : g_consolePageHost;
}

void SetNotificationPageHost(NotificationPageHost* host) { g_pageHost = host; }
