// MonitorViewSetRequest: the operator names a monitor-view group and chooses its members. The
// dialog is HqMonitorViewSetDlg (template 4066), owned by the administration area; the opener
// (the views tree) stores the result itself.
#pragma once

#include <list>
#include <string>

struct MonitorViewSetRequest {
    // In: the dialog's title (text 34430 to add a group, 33158 to edit one).
    std::string title;
    // In: the group's name and its members, the monitor ids as the group stores them (empty for
    // a new group). Out, after IDOK: the name and members as the operator left them.
    std::string name;
    std::list<std::string> members;
};
