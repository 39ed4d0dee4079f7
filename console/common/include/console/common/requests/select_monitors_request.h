// SelectMonitorsRequest: the operator picks devices, or single monitors of them, among the
// devices that have monitors of one plug-in (the history traffic report picks network
// interfaces). The dialog is CSelMonitorDlg, owned by the configuration area.
#pragma once

#include <string>
#include <vector>

struct SelectMonitorsRequest {
    struct Choice {
        std::string deviceId;
        bool whole = false;                   // the device itself was ticked (all its monitors)
        std::vector<std::string> monitorIds;  // the ticked monitors when not whole, in tree order
    };
    // In: the plug-in whose monitors are offered.
    std::string pluginName = "networkinterface";
    // In: ids (devices or monitors) ticked when the dialog opens.
    std::vector<std::string> tickedIds;
    // Out, after IDOK: one choice per device with a tick, in tree order (never empty: OK with
    // nothing ticked is refused). Any other result leaves it empty.
    std::vector<Choice> choices;
};
