// TestMonitorsRequest: the operator runs monitors now, on the task servers that run them, and
// watches their states and latest values come back (the monitor tree: one or several monitors;
// a device's monitor view: its current monitor). The dialog is CTestMonitorDlg, owned by the
// configuration area. It changes nothing stored: the states it learns go to the trees the way a
// state refresh does.
#pragma once

#include <string>
#include <vector>

struct TestMonitorsRequest {
    // In: the monitor ids, in the order the request names them; and the force flag (1: a forced
    // refresh, which the task server runs even where a schedule would not).
    std::vector<std::string> ids;
    int force = 0;
    // Out: the number of answers shown when the dialog closed (any result).
    int answers = 0;
};
