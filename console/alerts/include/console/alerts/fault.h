// One category of a fault report: the category as read for the build, its devices with the
// monitors it covers, the counted periods for its event table and its sums.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/device_fault.h"
#include "console/alerts/error_event.h"
#include "console/alerts/fault_category.h"

namespace alerts {

class CFault {
public:
    // Sums each device (CDeviceFault::SumFaults) and adds the devices' counts and minutes to the
    // category's.
    void SumFaults();

    std::int32_t m_nFaultCount = 0;
    std::int32_t m_nFaultMinutes = 0;
    std::unique_ptr<CFaultCategory> m_pCategory;
    std::vector<CErrorEvent> m_lstErrorEvents;                       // in the order made
    std::map<std::string, std::unique_ptr<CDeviceFault>> m_devices;  // by device id
};

}  // namespace alerts
