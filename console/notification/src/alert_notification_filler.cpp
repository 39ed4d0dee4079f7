#include "console/notification/alert_notification_filler.h"

#include "console/alerts/alert_notification_port.h"
#include "console/notification/push_alert_queue_command.h"

void InstallAlertNotificationPort() {
    alerts::AlertNotificationPort port;
    port.pushAlertQueueCommand = [](const std::string& body, const std::string& label) {
        return PushAlertQueueCommand(body, label);
    };
    alerts::SetAlertNotificationPort(std::move(port));
}
