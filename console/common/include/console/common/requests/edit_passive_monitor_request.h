// EditPassiveMonitorRequest: the operator edits a passive monitor of the plug-ins MonitorPassive
// or MorePassive, whose form its own properties name. The dialog is CPassiveMonitorDlg, owned by
// the rule and template pages. It changes the monitor's object in place; the opener saves it to
// the server after IDOK.
#pragma once

#include <string>

class CCommObj;

struct EditPassiveMonitorRequest {
    // In: the plug-in, the device's display name, the monitor's and the device's objects (the
    // document's; the monitor's is edited in place), the monitor's zqname and zqhelp (both
    // non-empty), and 1 when the user may only look at it.
    std::string plugin;
    std::string parentName;
    CCommObj* monitor = nullptr;
    CCommObj* device = nullptr;
    std::string zqname;
    std::string zqhelp;
    int viewOnly = 0;
};
