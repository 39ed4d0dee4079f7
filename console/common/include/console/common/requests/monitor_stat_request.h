// MonitorStatRequest: the parameters of a monitor statistics listing. The dialog is
// CMonitorStatDlg, owned by the configuration area: the monitors (a tick tree of the monitored
// objects), and by mode an interval from the calling page's list or a start time.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The calling page's interval entries (mode 1): the value given back and the text shown, each.
class MonitorStatIntervals {
public:
    virtual ~MonitorStatIntervals() = default;
    virtual std::vector<std::pair<std::string, std::string>> IntervalEntries() const = 0;
};

struct MonitorStatRequest {
    // In: 1 an interval (from `intervals`, not owned), 2 a start time, 3 the monitors only,
    // 4 a monitor type from `monitorTypes` (plug-in name, label) and the monitors.
    int mode = 1;
    const MonitorStatIntervals* intervals = nullptr;
    std::vector<std::pair<std::string, std::string>> monitorTypes;
    // Out, after IDOK: the ticked monitors, and the ticked devices and groups; mode 1 the value
    // of the chosen interval; mode 2 whether the start time counts and the start time
    // ("%d-%02d-%02d %02d:%02d:%02d", read whatever the flag says).
    std::vector<std::string> monitorIds;
    std::vector<std::string> deviceIds;
    std::string intervalValue;
    bool useStartTime = false;
    std::string startTime;
    // Mode 4: the chosen type's plug-in name (empty: every type).
    std::string pluginName;
};
