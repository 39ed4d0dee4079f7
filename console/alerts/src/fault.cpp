/*
 * Adds each device's fault count and minutes to this object's totals, after the device has summed
 * its own.
 */
#include "console/alerts/fault.h"

namespace alerts {

void CFault::SumFaults() {
    for (const auto& [id, device] : m_devices) {
        device->SumFaults();
        m_nFaultCount += device->m_nFaultCount;
        m_nFaultMinutes += device->m_nFaultMinutes;
    }
}

}  // namespace alerts
