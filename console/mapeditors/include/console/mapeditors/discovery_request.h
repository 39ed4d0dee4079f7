// The pieces of a network discovery started from the topology editor, apart from the window:
// the task server it runs on, the list of the chart's selected devices the service starts from,
// and the block that starts the auto-topology tree's listener on the reply queue.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace discovery {

// The listener start block's size and the part of it cleared before it is written.
constexpr std::size_t kListenerStartSize = 1000;
constexpr std::size_t kListenerStartCleared = 200;
// The listener's kind: a topology discovery.
constexpr int kListenerKind = 2;

// The task server chosen in the options dialog, or the console's server when the choice is
// empty, "127.0.0.1" or "localhost" (any case); anything else (also with blanks) as it stands.
std::string ResolveTaskServer(const std::string& chosen, const std::string& consoleServer);

// The device list message's bytes: each non-empty key followed by one zero byte, then two more
// zero bytes (an empty selection gives the two alone).
std::vector<char> BuildDeviceList(const std::vector<std::string>& keys);

// The listener start block: "2", the task server and the reply queue, each ended by a zero
// byte, in a block of kListenerStartSize bytes. Texts that would not fit are cut short so that
// the block keeps its three zero bytes.
std::vector<char> BuildListenerStart(const std::string& taskServer, const std::string& replyQueue);

}  // namespace discovery
