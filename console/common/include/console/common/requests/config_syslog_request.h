// ConfigSyslogRequest: the operator chooses the syslog rule sets a syslog passive device watches
// (one monitor per rule set). The dialog is CConfigSyslogDlg, owned by the configuration area;
// it writes nothing to the server: the opener adds and removes the monitors it gives back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/data/comm_obj.h"

struct ConfigSyslogRequest {
    // In: the device's id, and the ids of its monitors in tree order.
    std::string deviceId;
    std::vector<std::string> monitorIds;
    // Out, after IDOK: the new monitors (the opener takes them and adds them under the device),
    // and the ids of the monitors to remove.
    std::vector<std::unique_ptr<CCommObj>> newMonitors;
    std::vector<std::string> removals;
};
