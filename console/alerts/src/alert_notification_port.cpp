/*
 * Holds one process-wide set of callbacks through which alert code sends commands and asks for
 * contacts. A callback that is not set yields 0 or an empty list, so callers need no check of
 * their own.
 */
#include "console/alerts/alert_notification_port.h"

namespace alerts {

namespace {

AlertNotificationPort& InstalledPort() {
    // Built on first use, so it can be reached during static initialization too. Installing a port
    // replaces the whole set of callbacks.
    static AlertNotificationPort port;
    return port;
}

}  // namespace

void SetAlertNotificationPort(AlertNotificationPort port) { InstalledPort() = std::move(port); }

const AlertNotificationPort& GetAlertNotificationPort() { return InstalledPort(); }

int PushAlertCommand(const std::string& body, const std::string& label) {
    const AlertNotificationPort& port = InstalledPort();
    return port.pushAlertQueueCommand ? port.pushAlertQueueCommand(body, label) : 0;
}

std::vector<AlertContact> AlertReceivers(int kind) {
    const AlertNotificationPort& port = InstalledPort();
    return port.receivers ? port.receivers(kind) : std::vector<AlertContact>();
}

std::vector<AlertContact> AlertSenders(int kind) {
    const AlertNotificationPort& port = InstalledPort();
    return port.senders ? port.senders(kind) : std::vector<AlertContact>();
}

}  // namespace alerts
