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
//
// A function's stored reply may depend on the call's parameters: a sub-key of
// TalkWithQueue\<dll>\<fun> is a choice, each of its properties other than "reply", "repeat",
// "ran", "block" and "form" a condition that the parameter of that name has exactly that value
// (QueryWatch's test runs are chosen by "_SqlCommand"). The first sub-key, in the store's order,
// whose conditions all hold and that has a reply answers; else the key's own properties. "repeat" n
// sends the reply n times (large replies without large fixtures). "form" says how a task server
// sends the reply: "lines" as a binary block of NUL-terminated lines (the reply split at its
// line feeds: an agent's log), "text" as a text value; without it each task server sends the
// reply as it always did (the stand-in task server a binary block of the bytes, the one of the
// plug-ins' tests a text, or with "block" 1 a binary block of the bytes). The task server of the
// plug-ins' tests answers remote plug-in calls from the same store by the same rule.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace standins::web {

// A task server is dead when not seen for this long (the HqU's own default).
constexpr std::int64_t kTaskServerDeadSeconds = 180;

// True when the verb is GETERRORTSDEV; `reply` then holds the answer. `now` in seconds since
// 1970.
bool AnswerTaskServerVerb(const std::string& dataHost, const std::string& verb,
                          const std::string& data, std::int64_t now, std::string& reply);

// The stored properties of one choice, as texts, in the store's order.
using StoredChoice = std::vector<std::pair<std::string, std::string>>;

// The index of the first choice whose conditions all hold for `parameters` and that has a
// "reply"; -1 when none does.
int ChooseStoredReply(const std::vector<StoredChoice>& choices,
                      const std::map<std::string, std::string>& parameters);

// "reply" of a chosen key (or choice) repeated "repeat" times (at most kMaxReplyRepeat; 1 when
// absent or not positive), and its "ran" (1 when absent).
constexpr int kMaxReplyRepeat = 16 * 1024 * 1024;
enum class StoredReplyForm { kAsStored, kText, kLines };
struct StoredReply {
    bool found = false;  // a reply or a run state was stored
    std::string reply;
    int ran = 0;
    bool block = false;  // "block" 1: a task server answers the bytes as a binary block
    StoredReplyForm form = StoredReplyForm::kAsStored;
};
StoredReply StoredReplyOf(const StoredChoice& properties);

// The reply's lines as an agent sends them: each piece between line feeds with a NUL behind it
// ("a\n\nb" gives "a", "", "b"; a final line feed ends the last line, it makes no empty one).
std::string StoredReplyLines(const std::string& reply);

// The stored reply of a function for a call's parameters (the rule above). Not found for a
// module or function name that is empty or holds '\\', or that has no key.
StoredReply FindStoredReply(const std::string& dataHost, const std::string& dll,
                            const std::string& function,
                            const std::map<std::string, std::string>& parameters);

// The body of TalkWithQueue.dyn for a decoded query.
std::string TalkWithQueueBody(const std::string& dataHost,
                              const std::map<std::string, std::string>& query);

}  // namespace standins::web
