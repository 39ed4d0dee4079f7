#include "console/data/ip_mac_event_config.h"

#include <cstdlib>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

// A decimal number as strtol reads it, kept to 32 bits.
std::int32_t ToInt32(long value) { return static_cast<std::int32_t>(value); }

void ApplyFlag(const std::string& text, std::int32_t& flag) {
    if (text == "1") flag = 1;
    if (text == "0") flag = 0;
}

}  // namespace

std::int32_t CIpMacEventConfig::Load(const std::string& server) {
    void* key = reinterpret_cast<void*>(-1);
    PropertyList props;
    if (OpenDatalaneKey(server, "NNM", "IpMacEvent", key, 8) != 1 ||
        SelectKeyPropertys(key, props) != 1) {
        CloseCTHandle(key);
        return 0;
    }
    const std::string different = FindPropertyString(props, "zq_different", "");
    const std::string haveNewIp = FindPropertyString(props, "zq_haveNewIp", "");
    const std::string haveTheseIp = FindPropertyString(props, "zq_haveTheseIp", "");
    const std::string ipList = FindPropertyString(props, "zq_iplist", "");
    const std::string days = FindPropertyString(props, "zq_days", "");

    m_nSendAlert = FindPropertyInt(props, "zq_sendalert", 0) != 0 ? 1 : 0;
    m_nAgentPort = FindPropertyInt(props, "zq_agentport", 0);
    m_nFreqUnit = FindPropertyInt(props, "zq_frequnit", 60);
    m_nFreq = FindPropertyInt(props, "zq_freq", 1);
    m_strAlertIp = FindPropertyString(props, "zq_alertip", "");
    m_strAlertSound = FindPropertyString(props, "zq_alertsound", "");

    ApplyFlag(different, m_nDifferent);
    ApplyFlag(haveNewIp, m_nHaveNewIp);
    ApplyFlag(haveTheseIp, m_nHaveTheseIp);
    m_nDiffIp = FindPropertyInt(props, "zq_diffip", 0) != 0 ? 1 : 0;
    m_strIpList = ipList;
    m_nDays = days.empty() ? 30 : ToInt32(std::strtol(days.c_str(), nullptr, 10));
    CloseCTHandle(key);
    return 1;
}

std::uint32_t ParseIpv4(const std::string& text) {
    // Four decimal numbers separated by full stops, each read as "%d" reads it.
    std::uint32_t parts[4] = {};
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*at != '.') return 0;
            ++at;
        }
        char* end = nullptr;
        long value = std::strtol(at, &end, 10);
        if (end == at) return 0;
        parts[i] = static_cast<std::uint32_t>(value);
        at = end;
    }
    // Unsigned throughout: 128.0.0.0 and above overflow a signed multiplication.
    return parts[0] * 16777216u + parts[1] * 65536u + parts[2] * 256u + parts[3];
}
