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
#include "platform/win_types.h"

namespace alerts {

class CFault {
public:
    // Sums each device (CDeviceFault::SumFaults) and adds the devices' counts and minutes to the
    // category's.
    void SumFaults();
    // The category's section of the report page from the category template: its charts, its
    // devices with faults, its total and its counted periods (server texts escaped). Empty for a
    // category without faults.
    std::string FormatSection(const std::string& section, const std::string& period) const;
    // Draws the category's count and time pies of its devices with faults into `folder` and
    // appends their names to `images` (count first).
    void DrawCharts(const std::string& folder, std::vector<std::string>& images, HWND owner) const;

    std::int32_t m_nFaultCount = 0;
    std::int32_t m_nFaultMinutes = 0;
    std::unique_ptr<CFaultCategory> m_pCategory;
    std::vector<CErrorEvent> m_lstErrorEvents;                       // in the order made
    std::map<std::string, std::unique_ptr<CDeviceFault>> m_devices;  // by device id
};

}  // namespace alerts
