// What the web service answers about task servers and the plug-in functions they run:
//
//   GETERRORTSDEV (command channel)   data: a task-server name or nothing. "ok..=" and packed
//                                     values: the number of servers, then per server its name,
//                                     the number of its devices and the device ids. The servers
//                                     are the ones the HqU registered (HQU\TS) that have not been
//                                     seen for the dead limit: the named one only, or all of them
//                                     for an empty name. Devices are those HQU\Placement puts
//                                     on the server, in id order.
//
//   TalkWithQueue.dyn (HTTP page)     query Id, dll, fun, ip and the device's properties. The
//                                     reply of the function is stored in the tree: ZQ_INI key
//                                     TalkWithQueue\<dll>\<fun>, text "reply" and integer "ran"
//                                     (1 when absent). "${name}" in the reply is replaced by the
//                                     query's value of that name; properties the device's
//                                     zq_decyitem names arrive enciphered and are deciphered
//                                     first. Body: "zq_TalkWithQueue_runstate=<ran>", a zero
//                                     byte, the reply. An unknown function answers the run
//                                     state 0 and no reply bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace standins::web {

// A task server is dead when not seen for this long (the HqU's own default).
constexpr std::int64_t kTaskServerDeadSeconds = 180;

// True when the verb is GETERRORTSDEV; `reply` then holds the answer. `now` in seconds since
// 1970.
bool AnswerTaskServerVerb(const std::string& dataHost, const std::string& verb,
                          const std::string& data, std::int64_t now, std::string& reply);

// The body of TalkWithQueue.dyn for a decoded query.
std::string TalkWithQueueBody(const std::string& dataHost,
                              const std::map<std::string, std::string>& query);

}  // namespace standins::web
