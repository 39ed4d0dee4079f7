// Fills the alert area's view of the notification settings (alerts::AlertNotificationPort): the
// alert dialogs' change commands go out through PushAlertQueueCommand to the console's server;
// the action pages' receivers and senders come from the document's store (loaded from the
// server the first time it is found empty).
#pragma once

#include <string>

class CEmail;

void InstallAlertNotificationPort();
// How an e-mail sender is listed: its administrators' names, else (both blank after trimming)
// its user name, else its sender address.
std::string EmailSenderText(const CEmail& sender);
