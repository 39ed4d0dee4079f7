// What the notification pages put on the alert service's queue "alertmq" of the console's data
// server: the change commands of the SMS pages ("SMSPortAdd", "SMSPortEdit", "SMSPortDel",
// "SMSCustAdd", "SMSCustEdit", "SMSCustDel", the body the record's id as decimal text) and the
// test requests ("EmailTest", "SmsSend", the body the whole request record). Each call opens the
// queue, pushes one message and closes it, on the calling thread.
//
// A message that cannot be sent is not lost silently: a line goes to the client log, and the
// result lets the page say so in its status text.
#pragma once

#include <string>

class AlertTestRequest;

// 1 when the command was pushed, else 0. `server` empty: the login's data server.
int PushAlertQueueCommand(const std::string& body, const std::string& label,
                          const std::string& server = std::string());
// 1 when the request was pushed, else 0.
int PushAlertTestRequest(const AlertTestRequest& request, const std::string& label,
                         const std::string& server);
