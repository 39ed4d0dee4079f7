// Fills the alert area's view of the notification settings (alerts::AlertNotificationPort): the
// alert dialogs' change commands go out through PushAlertQueueCommand to the console's server.
#pragma once

void InstallAlertNotificationPort();
