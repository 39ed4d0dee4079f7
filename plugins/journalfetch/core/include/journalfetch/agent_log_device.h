// The device of an agent-log fetch: what the viewer sends the task side about the monitored
// host, read from the device's ZQSE key (the monitor key without its last two parts).
#pragma once

#include <string>

// What one fetch asks of the task side ("Brisklet" or "BriskletUnix" of Brisklet.dll).
struct AgentLogRequest {
    std::string taskId;      // the monitor key as the console passed it
    std::string agentPort;   // `_agent_port` (empty for a Unix host)
    std::string targetIp;    // `_target_ip`
    std::string deviceType;  // `zqdevicetype` (empty for a Unix host)
    std::string server;      // the data server's address
    std::string function;    // "Brisklet" or "BriskletUnix"
};

enum class AgentDeviceRead {
    kReady,
    kNoKey,       // the device key does not open: "OpenKey error" (plain box)
    kNoPort,      // `_agent_port` missing: "GetKeyProperty failed" (plain box)
    kNoProperty,  // `_target_ip` or `zqdevicetype` missing: "GetKeyProperty failed" (NoticeBox)
};

constexpr const char* kAgentOpenKeyError = "OpenKey error";
constexpr const char* kAgentPropertyError = "GetKeyProperty failed";

// Fills `request` for the monitor: the Windows fetch reads `_agent_port`, `_target_ip` and
// `zqdevicetype`; the Unix fetch only `_target_ip`.
AgentDeviceRead ReadAgentLogDevice(const std::string& server, const std::string& monitorKey,
                                   bool unixHost, AgentLogRequest& request);
