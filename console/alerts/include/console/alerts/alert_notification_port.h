// What the alert dialogs need of the notification settings, whose area lies above this one: the
// alert queue's change commands, and the receivers and senders the e-mail and SMS action pages
// offer.
// console/notification fills it in RegisterNotification; unfilled, a command is never sent.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace alerts {

// A receiver or sender as an action page lists it: its id and the text shown.
struct AlertContact {
    int id = -1;
    std::string name;
};

struct AlertNotificationPort {
    // Puts one change command on the alert service's queue of the console's server: 1 when it
    // was pushed, else 0 (a client-log line says why).
    std::function<int(const std::string& body, const std::string& label)> pushAlertQueueCommand;
    // The receivers of a kind (0 e-mail, 1 SMS) in the settings' order, read from the server
    // when the settings were not loaded yet.
    std::function<std::vector<AlertContact>(int kind)> receivers;
    // The senders of a kind: the e-mail senders (shown by their administrators' names, else
    // their user name, else their address); for SMS every modem, then every library, by label.
    std::function<std::vector<AlertContact>(int kind)> senders;
};

void SetAlertNotificationPort(AlertNotificationPort port);
const AlertNotificationPort& GetAlertNotificationPort();
// The command through the installed port; 0 when none is installed.
int PushAlertCommand(const std::string& body, const std::string& label);
// The receivers and senders through the installed port; none when it is not installed.
std::vector<AlertContact> AlertReceivers(int kind);
std::vector<AlertContact> AlertSenders(int kind);

}  // namespace alerts
