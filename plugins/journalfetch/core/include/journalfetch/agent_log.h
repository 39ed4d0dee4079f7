// What JournalFetch asks of an agent's log and how it shows the answer: the device of a
// monitor, the parameter block of the task-side call (Brisklet.dll, "Brisklet" or
// "BriskletUnix") and the text of its reply.
#pragma once

#include <string>

#include "foundation/values/variable_data.h"

// The text the viewer shows until a reply has been read.
constexpr const char* kAgentLogLoading = "loading...";
// The most reply lines shown.
constexpr int kAgentLogMostLines = 100;

// The monitor key without its last two dot-separated parts ("1.SD.1.SubMonitor.x_1" gives
// "1.SD.1", "1.SD" gives "1", a key without a dot stays whole).
std::string DeviceKeyOfMonitor(const std::string& monitorKey);

// "_task_id=", "_monitor_type=1", "_agent_port=", "_target_ip=", "zqdevicetype=" with the
// values, each NUL-terminated, then the final NUL: a block sized to its texts, whatever their
// length.
std::string AgentLogBlock(const std::string& taskId, const std::string& agentPort,
                          const std::string& targetIp, const std::string& deviceType);

// The viewer's text for a reply: a binary block read as NUL-terminated lines, each shown with
// CR LF, up to the first empty line, the end of the block or 100 lines. False for a reply of
// another type (the text stays "loading...").
bool AgentLogText(const vorn::VariableData& reply, std::string& text);
