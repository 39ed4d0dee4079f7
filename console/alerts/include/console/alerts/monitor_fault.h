// One monitor of a fault report: its state changes over the range, framed by the range's begin
// and end, and the faults counted from them. One record per monitor id, shared by every device
// entry and category that covers the monitor; the report (CFaultStaticData) owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/stat_event.h"

namespace alerts {

class CMonitorFault {
public:
    // Counts the fault periods of the state changes: each consecutive pair (p, q) whose first
    // state is 3 or 4 lasts q - p (0 when q is earlier) in whole minutes, and counts (once, with
    // its minutes) when those are at least the minimum; a minimum of 0 counts every period.
    // Counts add to what the record holds.
    void CountFaults();

    // The whole minutes from `from` to `to`, 0 when `to` is earlier.
    static std::int32_t WholeMinutes(const vorn::TimeFace& from, const vorn::TimeFace& to);

    // The first change after the range, for a monitor without one inside it.
    std::unique_ptr<CStatEvent> m_pNextChange;
    std::vector<CStatEvent> m_lstStateChanges;  // oldest first once built
    std::string m_strMonitorId;
    std::string m_strMonitorName;
    std::int32_t m_nFaultCount = 0;
    std::int32_t m_nFaultMinutes = 0;
    std::int32_t m_nMinFaultMinutes = 0;
};

}  // namespace alerts
