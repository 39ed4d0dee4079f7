// What the IP-MAC binding page makes of one observation (a row of IpMac) against the authorised
// bindings (RightIpMac) and the event settings of NNM\IpMacEvent. The results are kept in the
// observation's record:
//
//   m_nPageValue1  bound: 1 when a binding has the observation's MAC, else 0
//   m_nPageValue2  alarm: 1 when m_nPageValue4 names an alarm, else 0
//   m_nPageValue3  outdated: 1 when the last update lies more than zq_days days before now
//   m_nPageValue4  the alarm's code, 0 for none:
//       803  bound, and the binding's IP differs (zq_diffip 1); with zq_diffip off and
//            zq_different on also when the port or the switch address differs from the
//            binding's port or device address
//       804  not bound, with zq_haveNewIp on
//       805  (replacing the above) the observation's IP lies within one of the ranges of
//            zq_alertip, with zq_haveTheseIp on
//
// Range texts are pieces separated by ";", each "first-last" in dotted addresses (bounds
// included); empty pieces and pieces without a "-" after their first character are skipped. An
// address that does not read counts as 0 (ParseIpv4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"

class CIpMac;
class CIpMacEventConfig;

constexpr std::int32_t kIpMacChangedAlarm = 803;
constexpr std::int32_t kIpMacNewAlarm = 804;
constexpr std::int32_t kIpMacRangeAlarm = 805;

struct IpAlertRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool operator==(const IpAlertRange&) const = default;
};

// The ranges of a zq_alertip text, in their order (a reversed range is kept: it holds nothing).
std::vector<IpAlertRange> ParseIpAlertRanges(const std::string& text);
// Whether the dotted address lies within one of the ranges.
bool IsInIpAlertRanges(const std::string& ip, const std::vector<IpAlertRange>& ranges);

// Sets the four results of `record` as told above; `binding` is the authorised binding of the
// record's MAC (null: none); `ranges` the parsed zq_alertip of `config`.
void EvaluateIpMac(CIpMac& record, const CIpMac* binding, const CIpMacEventConfig& config,
                   const std::vector<IpAlertRange>& ranges, vorn::TimeFace now);
