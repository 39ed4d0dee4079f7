// The tip of a monitor on the monitor view page: its name, a blank line and its latest values,
// then the threshold lines while it is in trouble and the state-time lines unless it is
// unchecked or disabled. The values come from the server for this one monitor only: its dynamic
// data, then its values, or the latest record of its log database server, read under the
// application's data lock.
#pragma once

#include <string>

struct TreeData;

// False (the shown tip stays) when the monitor's device, its log database server or a template
// load stand in the way; an empty tip for a monitor the document has no object for.
bool BuildMonitorViewTip(TreeData* monitor, std::string& tip);
