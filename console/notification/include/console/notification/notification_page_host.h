// What the notification pages need of the application: the settings store, the login's server
// and web port, the logged-in user's rights, message boxes, the command bars and texts. The
// console's host answers from CHqBaseApp and the data document; tests install their own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win_types.h"

class CCommunicate;

class NotificationPageHost {
public:
    virtual ~NotificationPageHost() = default;
    // The document's store; null when there is no application.
    virtual CCommunicate* Store();
    virtual std::string ServerAddress();
    virtual int WebPort();
    virtual bool CanOpenSettings();
    // The "smsmanager" (`sms`) or "emailmanager" right on the record of `id`.
    virtual bool CanManage(bool sms, const std::string& id);
    virtual void RemoveRights(bool sms, const std::string& id);
    virtual void GrantRights(bool sms, const std::string& id);
    // The accounts (id, name) of the logged-in user's user map, by id: whom a receiver may name.
    virtual std::vector<std::pair<int, std::string>> UserNames();
    // The main frame's status text (nothing without a main frame).
    virtual void SetStatusText(const std::string& text);
    // This console's client id (the document's GUID).
    virtual std::string ClientGuid();
    // Runs a modal dialog of the page (tests run it by script); its result.
    virtual INT_PTR RunModal(class CDialog& dialog);
    // A message box of texts `textId` and `captionId` (0: no caption), type 0 OK or 1 OK and
    // Cancel; the button chosen (1 OK).
    virtual int ShowNotice(int textId, int captionId, int type);
    virtual void EnableBarItems(const char* barKey, const std::vector<int>& positions, bool enable);
    virtual std::string Text(int id);
};

// The host in use; never null.
NotificationPageHost& GetNotificationPageHost();
// Installs a host (owned by the caller, alive until replaced); null restores the console's.
void SetNotificationPageHost(NotificationPageHost* host);
