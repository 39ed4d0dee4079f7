// CheckServer.dyn: the state of the server's components for the console's self-check, one child
// element of <check> per component in a fixed order, each with `state` ("ok" when it works) and,
// when it does not, an <error ErrorInfo=""/> child whose text is percent-encoded:
//
//   zqdm     the data server answers and a DB server of the HqU's registry (HQU\DBS) is alive
//   zqts     a task server of the registry (HQU\TS) is alive and running
//   zqhqu    the HqU accepts a TCP connection on its port (PageContext::hquPort; 0: none)
//   zqagent  a device server (the agents' side, HQU\DS) is registered and alive
//
// "Alive" is seen within the last kCheckAliveSeconds, the HqU's own rule for dead servers.
// ZQ_INI\_STANDIN\CheckServer forces states for tests and demonstrations: a text property named
// after a component replaces its state, `<component>ErrorInfo` its error text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "web_pages.h"

namespace standins::web {

constexpr std::int64_t kCheckAliveSeconds = 180;

struct ComponentState {
    std::string name;
    std::string state;  // "ok", else the reason in a word ("down")
    std::string error;  // plain text; empty when ok
};

// The four components as the stand-ins' data and ports show them now.
std::vector<ComponentState> ReadComponentStates(const PageContext& context);
// The reply body for a list of states.
std::string CheckServerXml(const std::vector<ComponentState>& states);

HttpReply CheckServer(const PageContext& context);

}  // namespace standins::web
