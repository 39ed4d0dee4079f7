// The port states a device's front panel is drawn with: the network-management service reads
// them from the device (command 16) and answers with a block of NUL-terminated "port=state"
// texts on the request's private reply queue. The editor asks on the user-interface thread
// before the panel opens; no answer, another label or an unreachable queue leave the states
// empty (every port then shows in the colour of an unknown state) and nothing is shown.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace vorn {
class VariableData;
}

// The largest answer taken: a longer block is dropped whole (no state read).
constexpr std::size_t kPortStateListLimit = 1024 * 1024;

// The port states of an answer: its binary body as "name=value" texts; an empty map for an
// answer that is not a block, an empty one or one over `limit` bytes.
std::map<std::string, std::string> ReadPortStateList(const vorn::VariableData& answer,
                                                     std::size_t limit = kPortStateListLimit);

// Asks the service for the states of `deviceId`'s ports through its task server `taskServer`
// (routed as every command to the service is) and waits up to `waitMs` for the answer labelled
// 16. Returns the request's outcome (1 answered; see RequestNnmAnswer); `states` gets the
// answer's states, and stays empty on any other outcome. The reply queue is gone afterwards.
int QueryPortStates(const std::string& deviceId, const std::string& taskServer, unsigned waitMs,
                    std::map<std::string, std::string>& states);
