#include "journalfetch/agent_log_device.h"

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "journalfetch/agent_log.h"

namespace {

struct DeviceKey {
    ~DeviceKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

bool ReadText(void* key, const char* name, std::string& out) {
    vorn::VariableData value;
    if (GetKeyProperty(key, name, value) != 1) return false;
    out = VariableDataToString(value);
    return true;
}

}  // namespace

AgentDeviceRead ReadAgentLogDevice(const std::string& server, const std::string& monitorKey,
                                   bool unixHost, AgentLogRequest& request) {
    request = AgentLogRequest{};
    request.taskId = monitorKey;
    request.server = server;
    request.function = unixHost ? "BriskletUnix" : "Brisklet";
    DeviceKey key;
    if (OpenKey(server, "ZQSE", DeviceKeyOfMonitor(monitorKey), key.handle, 40) != 1)
        return AgentDeviceRead::kNoKey;
    if (!unixHost && !ReadText(key.handle, "_agent_port", request.agentPort))
        return AgentDeviceRead::kNoPort;
    if (!ReadText(key.handle, "_target_ip", request.targetIp)) return AgentDeviceRead::kNoProperty;
    if (!unixHost && !ReadText(key.handle, "zqdevicetype", request.deviceType))
        return AgentDeviceRead::kNoProperty;
    return AgentDeviceRead::kReady;
}
