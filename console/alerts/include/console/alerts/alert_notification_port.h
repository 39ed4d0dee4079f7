// What the alert dialogs need of the notification settings, whose area lies above this one: the
// alert queue's change commands (and, as the action pages come, the receivers and senders).
// console/notification fills it in RegisterNotification; unfilled, a command is never sent.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

namespace alerts {

struct AlertNotificationPort {
    // Puts one change command on the alert service's queue of the console's server: 1 when it
    // was pushed, else 0 (a client-log line says why).
    std::function<int(const std::string& body, const std::string& label)> pushAlertQueueCommand;
};

void SetAlertNotificationPort(AlertNotificationPort port);
const AlertNotificationPort& GetAlertNotificationPort();
// The command through the installed port; 0 when none is installed.
int PushAlertCommand(const std::string& body, const std::string& label);

}  // namespace alerts
