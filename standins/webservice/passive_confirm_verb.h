// The command-channel verb PassiveConfirm: an operator confirms a passive monitor (one whose
// state comes from arriving events: plug-in "MonitorPassive", "SyslogPassive",
// "SnmpTrapPassive" or "MorePassive"). The body is two packed values, the monitor's dotted id
// (text) and the web port the console uses (32-bit integer), and nothing after them.
//
//   "ok..="      the confirmation is recorded on the monitor's key: `zq_passiveconfirm` the
//                time (seconds since 1970, the service's clock), `zq_passiveconfirmcount`
//                one more than before
//   "error=14"   no such monitor
//   "error=2"    the object is not a passive monitor
//   "error=400"  an id that is not acceptable; "error=5001" a body that does not read whole;
//   "error=500"  a write the tree refused
#pragma once

#include <cstdint>
#include <string>

namespace standins::web {

bool AnswerPassiveConfirmVerb(const std::string& dataHost, const std::string& verb,
                              const std::string& data, std::int64_t now, std::string& reply);

// The body's reader, for fuzzing: 0 when it reads whole (id and port out), else 5001.
int ReadPassiveConfirmBody(const std::string& data, std::string& id, int& port);

}  // namespace standins::web
