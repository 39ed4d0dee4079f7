// MonitorConfigRequest: the operator chooses which monitors a device has. The dialog is
// CMonitorConfigDlg, owned by the configuration area: a check tree of the monitor types the
// device's template offers (with the instances of the device's own data for the groups among
// them), and a list of the further types that are added one at a time through their parameter
// dialog. It changes nothing itself; the opener creates or removes the monitors after IDOK.
#pragma once

#include <string>
#include <vector>

class CCommObj;

// One monitor the operator asked for (or asked to remove).
struct MonitorConfigChoice {
    // The monitor type (plug-in) and its shown label.
    std::string type;
    std::string label;
    // The text after "<device id>.SubMonitor." of the monitor's id.
    std::string keyText;
    // The values an instance of a group gives its monitor: (property name, value), in the
    // group's order.
    std::vector<std::pair<std::string, std::string>> values;
};

struct MonitorConfigRequest {
    // In: the device (the document's; its data tree gives the groups' instances), its id and
    // type path (zqdevicetype), whether the health monitors come ticked, and whether only the
    // list of further types is shown.
    CCommObj* device = nullptr;
    std::string deviceId;
    std::string deviceType;
    int healthMode = 0;
    int otherTypesOnly = 0;
    // Out, after IDOK. multiMode 1: the monitors to add and those to remove. multiMode 0: the one
    // type chosen from the list (empty: none), to be added through its parameter dialog, and
    // whether it is the passive group type "MorePassive".
    int multiMode = 1;
    std::vector<MonitorConfigChoice> toAdd;
    std::vector<MonitorConfigChoice> toRemove;
    std::string chosenType;
    int passiveGroup = 0;
};
