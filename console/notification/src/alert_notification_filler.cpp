#include "console/notification/alert_notification_filler.h"

#include "console/alerts/alert_notification_port.h"
#include "console/notification/communicate.h"
#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/push_alert_queue_command.h"
#include "console/notification/sms.h"
#include "platform/cstring.h"

namespace {

constexpr int kStoreWebPort = 8121;

// The document's store, loaded from the server when it holds nothing yet.
CCommunicate* LoadedStore() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (store != nullptr && !store->CheckLoaded(kStoreWebPort))
        store->Connect(host.ServerAddress());
    return store;
}

std::vector<alerts::AlertContact> StoreReceivers(int kind) {
    std::vector<alerts::AlertContact> out;
    CCommunicate* store = LoadedStore();
    if (store == nullptr) return out;
    for (const auto& receiver : kind == 0 ? store->m_emailReceivers : store->m_smsReceivers)
        if (receiver) out.push_back({receiver->m_nId, receiver->m_strName});
    return out;
}

std::vector<alerts::AlertContact> StoreSenders(int kind) {
    std::vector<alerts::AlertContact> out;
    CCommunicate* store = LoadedStore();
    if (store == nullptr) return out;
    if (kind == 0) {
        for (const auto& sender : store->m_emailSenders)
            if (sender) out.push_back({sender->m_nId, EmailSenderText(*sender)});
        return out;
    }
    for (const auto* list : {&store->m_smsModems, &store->m_smsLibraries})
        for (const auto& device : *list)
            if (device) out.push_back({device->m_nId, device->m_strLabel});
    return out;
}

}  // namespace

std::string EmailSenderText(const CEmail& sender) {
    CString admins(sender.m_strAdminNames.c_str());
    if (!admins.Trim().IsEmpty()) return sender.m_strAdminNames;
    CString user(sender.m_strUserName.c_str());
    if (!user.Trim().IsEmpty()) return sender.m_strUserName;
    return sender.m_strEmailAddr;
}

void InstallAlertNotificationPort() {
    alerts::AlertNotificationPort port;
    port.pushAlertQueueCommand = [](const std::string& body, const std::string& label) {
        return PushAlertQueueCommand(body, label);
    };
    port.receivers = &StoreReceivers;
    port.senders = &StoreSenders;
    alerts::SetAlertNotificationPort(std::move(port));
}
