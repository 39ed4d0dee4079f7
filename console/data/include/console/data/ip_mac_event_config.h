// The network-management service's settings for IP-MAC change events, kept under NNM\IpMacEvent
// on the data server, and the dotted IPv4 reader the binding page uses.
#pragma once

#include <cstdint>
#include <string>

class CIpMacEventConfig {
public:
    virtual ~CIpMacEventConfig() = default;

    // Reads the key's properties; 1 when read, 0 (members unchanged) when the key does not open
    // or its properties cannot be listed. A property missing from the key takes the default of
    // the load (agent port 0, frequency 1, unit 60, days 30); the three "0"/"1" flags keep their
    // value for any other text.
    std::int32_t Load(const std::string& server);

    std::int32_t m_nDifferent = 0;    // zq_different
    std::int32_t m_nHaveNewIp = 0;    // zq_haveNewIp
    std::int32_t m_nHaveTheseIp = 0;  // zq_haveTheseIp
    std::int32_t m_nDiffIp = 0;       // zq_diffip, 1 when not 0
    std::int32_t m_nSendAlert = 0;    // zq_sendalert, 1 when not 0
    std::string m_strAlertIp;         // zq_alertip
    std::string m_strAlertSound;      // zq_alertsound
    std::int32_t m_nAgentPort = 2198;
    std::int32_t m_nFreq = 1;
    std::int32_t m_nFreqUnit = 60;  // seconds per unit
    std::string m_strIpList;        // zq_iplist
    std::int32_t m_nDays = 30;      // zq_days
};

// "a.b.c.d" as a·2^24 + b·2^16 + c·2^8 + d in unsigned 32-bit arithmetic; 0 when the text does
// not start with four dotted decimal numbers. Parts outside 0-255 are not refused.
std::uint32_t ParseIpv4(const std::string& text);
