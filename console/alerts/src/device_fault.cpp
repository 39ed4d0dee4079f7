#include "console/alerts/device_fault.h"

#include "console/alerts/monitor_fault.h"

namespace alerts {

void CDeviceFault::SumFaults() {
    for (const auto& [id, monitor] : m_monitors) {
        m_nFaultCount += monitor->m_nFaultCount;
        m_nFaultMinutes += monitor->m_nFaultMinutes;
    }
}

}  // namespace alerts
