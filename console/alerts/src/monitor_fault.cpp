#include "console/alerts/monitor_fault.h"

namespace alerts {

std::int32_t CMonitorFault::WholeMinutes(const vorn::TimeFace& from, const vorn::TimeFace& to) {
    const std::int64_t seconds = to.GetTime() - from.GetTime();
    if (seconds <= 0) return 0;
    return static_cast<std::int32_t>(seconds / 60);
}

void CMonitorFault::CountFaults() {
    for (std::size_t i = 0; i + 1 < m_lstStateChanges.size(); ++i) {
        const CStatEvent& p = m_lstStateChanges[i];
        if (!CStatEvent::IsFaultState(p.m_nState)) continue;
        const std::int32_t minutes = WholeMinutes(p.m_time, m_lstStateChanges[i + 1].m_time);
        if (minutes < m_nMinFaultMinutes) continue;
        ++m_nFaultCount;
        m_nFaultMinutes += minutes;
    }
}

}  // namespace alerts
