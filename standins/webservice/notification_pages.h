// The alert service's notification settings, as the web service pages them:
//
//   test.json?command=Send|Receive&server=&record=    e-mail senders and receivers: an empty
//                                                    record lists them, a record saves one
//   test.json?command=Send|Receive&server=&id=        deletes one
//   getCSmsCom.json, getCSmsDll.json, getCSmsReceiver.json ?opt=&ID=&json=
//                                                    SMS modems, sending libraries, receivers
//   defaultemail.web                                  the default sender's mail settings
//
// The records are data of ZQ_INI (one property per JSON member), under tongxun\email\send\<key>,
// tongxun\email\receive\email_<id> and tongxun\SMSCommConfig\comsend|dllsend|receive\sms_<id>;
// the last ids handed out are kept under the main key _STANDIN. `server` names the alert
// service's server and is not read (the stand-in is one server).
#pragma once

#include <list>
#include <map>
#include <string>

#include "foundation/values/variable_data.h"
#include "web_pages.h"

namespace standins::web {

// True for the five pages; `reply` then holds the answer.
bool AnswerNotificationPage(const std::string& path,
                            const std::map<std::string, std::string>& query,
                            const PageContext& context, HttpReply& reply);

// The kinds of record the pages keep.
enum class NotificationKind { kSender, kReceiver, kSmsModem, kSmsLibrary, kSmsReceiver };

// A record's JSON text as the properties it is stored as (its members by type: texts from JSON
// strings, numbers from integers within 32 bits, flags from booleans or integers; a member of
// another type is stored as its default) and the id it names (-1 when none). False when the text
// is not a JSON object.
bool NotificationRecordFromJson(NotificationKind kind, const std::string& json,
                                std::list<std::pair<std::string, vorn::VariableData>>& props,
                                int& id);

}  // namespace standins::web
