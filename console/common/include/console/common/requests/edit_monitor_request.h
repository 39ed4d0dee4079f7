// EditMonitorRequest: the operator edits a monitor (its schedule, thresholds and the parameters
// of its plug-in). The dialog is CMonitorDialog, owned by the configuration area. It changes the
// monitor's object in place; the opener saves it to the server after IDOK. With no monitor given
// the dialog adds one: after IDOK `created` holds the new object, which the opener then owns and
// adds under the device.
#pragma once

#include <string>

class CCommObj;

struct EditMonitorRequest {
    // In: the opener's mode value (0 from the tree), 1 when the user may only look at it, the
    // monitor's plug-in, its device's display name, the monitor's and the device's objects (the
    // document's; the monitor's is edited in place), and whether the plug-in is a passive one
    // fed by its devices (SyslogPassive, SnmpTrapPassive, VlanPassive, VADari).
    int modeValue = 0;
    int viewOnly = 0;
    std::string plugin;
    std::string parentName;
    CCommObj* monitor = nullptr;
    CCommObj* device = nullptr;
    bool passive = false;
    // Out, after IDOK when `monitor` was null: the new monitor's object (the opener's from here
    // on; null otherwise).
    CCommObj* created = nullptr;
};
