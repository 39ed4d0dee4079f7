// One device within one category of a fault report: the monitors of the device that the
// category covers (the report owns them) and their summed faults.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace alerts {

class CMonitorFault;

class CDeviceFault {
public:
    // Adds each monitor's count and minutes to the device's.
    void SumFaults();

    std::map<std::string, CMonitorFault*> m_monitors;  // by monitor id; not owned
    std::string m_strDeviceId;
    std::string m_strDeviceName;
    std::int32_t m_nFaultCount = 0;
    std::int32_t m_nFaultMinutes = 0;
    std::string m_strTargetAddress;  // the device's _target_ip, empty without one
};

}  // namespace alerts
