#include "journalfetch/agent_log.h"

#include <cstring>

std::string DeviceKeyOfMonitor(const std::string& monitorKey) {
    std::string key = monitorKey;
    for (int cut = 0; cut < 2; ++cut) {
        const std::size_t dot = key.rfind('.');
        if (dot == std::string::npos) break;
        key.resize(dot);
    }
    return key;
}

std::string AgentLogBlock(const std::string& taskId, const std::string& agentPort,
                          const std::string& targetIp, const std::string& deviceType) {
    std::string block;
    for (const std::string& entry :
         {"_task_id=" + taskId, std::string("_monitor_type=1"), "_agent_port=" + agentPort,
          "_target_ip=" + targetIp, "zqdevicetype=" + deviceType}) {
        block += entry;
        block += '\0';
    }
    block += '\0';
    return block;
}

bool AgentLogText(const vorn::VariableData& reply, std::string& text) {
    if (reply.GetType() != vorn::VariableData::kBinary) return false;
    const char* bytes = reinterpret_cast<const char*>(reply.GetBinaryData());
    const std::size_t size = reply.GetBinaryLength() > 0 && bytes
                                 ? static_cast<std::size_t>(reply.GetBinaryLength())
                                 : 0;
    text.clear();
    std::size_t at = 0;
    for (int lines = 0; lines < kAgentLogMostLines && at < size; ++lines) {
        const void* nul = std::memchr(bytes + at, '\0', size - at);
        const std::size_t end =
            nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
        if (end == at) break;  // the first empty line ends the text
        text.append(bytes + at, end - at);
        text += "\r\n";
        at = end + 1;
    }
    return true;
}
