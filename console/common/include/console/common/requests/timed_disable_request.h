// TimedDisableRequest: the operator disables monitored objects (monitors, devices, groups) for a
// time window, from a start time for a number of minutes. The dialog is
// CTemporarilyDisabledDlg, owned by the configuration area; it saves each object to the server
// itself and logs the operation.
#pragma once

#include <list>

struct TreeData;

struct TimedDisableRequest {
    // In: the one node to disable, or, when it is null, the nodes of the list, in order (the
    // document's nodes; not owned).
    TreeData* node = nullptr;
    std::list<TreeData*> nodes;
    // Out, after IDOK: the nodes whose disabling was saved, in processing order. The opener asks
    // the monitor-tree pane to redraw them (message 2236).
    std::list<TreeData*> savedNodes;
};
