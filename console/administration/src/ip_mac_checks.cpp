#include "console/administration/ip_mac_checks.h"

#include "console/data/ip_mac.h"
#include "console/data/ip_mac_event_config.h"

namespace {

constexpr std::int64_t kIpMacSecondsPerDay = 86400;

}  // namespace

std::vector<IpAlertRange> ParseIpAlertRanges(const std::string& text) {
    std::vector<IpAlertRange> ranges;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(';', begin);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(begin, end - begin);
        const std::size_t dash = piece.size() > 1 ? piece.find('-', 1) : std::string::npos;
        if (dash != std::string::npos)
            ranges.push_back({ParseIpv4(piece.substr(0, dash)), ParseIpv4(piece.substr(dash + 1))});
        begin = end + 1;
    }
    return ranges;
}

bool IsInIpAlertRanges(const std::string& ip, const std::vector<IpAlertRange>& ranges) {
    const std::uint32_t value = ParseIpv4(ip);
    for (const IpAlertRange& range : ranges)
        if (range.first <= value && value <= range.last) return true;
    return false;
}

void EvaluateIpMac(CIpMac& record, const CIpMac* binding, const CIpMacEventConfig& config,
                   const std::vector<IpAlertRange>& ranges, vorn::TimeFace now) {
    std::int32_t code = 0;
    record.m_nPageValue1 = binding != nullptr ? 1 : 0;
    if (binding != nullptr) {
        const bool ipDiffers = binding->m_strIp != record.m_strIp;
        if (config.m_nDiffIp == 1) {
            if (ipDiffers) code = kIpMacChangedAlarm;
        } else if (config.m_nDifferent == 1) {
            if (ipDiffers || binding->m_nPort != record.m_nPort ||
                binding->m_strSwitchAddr != record.m_strSwitchAddr)
                code = kIpMacChangedAlarm;
        }
    } else if (config.m_nHaveNewIp == 1) {
        code = kIpMacNewAlarm;
    }
    if (config.m_nHaveTheseIp == 1 && !record.m_strIp.IsEmpty() &&
        IsInIpAlertRanges(record.m_strIp.GetString(), ranges))
        code = kIpMacRangeAlarm;
    record.m_nPageValue4 = code;
    record.m_nPageValue2 = code != 0 ? 1 : 0;
    const std::int64_t age = now.GetTime() - record.m_updateTime.GetTime();
    record.m_nPageValue3 =
        age > static_cast<std::int64_t>(config.m_nDays) * kIpMacSecondsPerDay ? 1 : 0;
}
