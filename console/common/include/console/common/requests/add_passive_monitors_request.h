// AddPassiveMonitorsRequest: the operator adds a number of passive monitors of one plug-in
// (MorePassive, MonitorPassive) to a device at once, their names made from the plug-in's. The
// dialog is CMorePassiveDlg, owned by the rule and template pages. It writes nothing to the
// server: the opener takes the monitors it made after IDOK and adds them under the device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/data/comm_obj.h"

struct AddPassiveMonitorsRequest {
    // In: the plug-in, the device's display name and its object (the document's; not changed).
    std::string plugin;
    std::string parentName;
    CCommObj* device = nullptr;
    // Out, after IDOK: the new monitors, in the order made (the opener's from here on).
    std::vector<std::unique_ptr<CCommObj>> monitors;
};
