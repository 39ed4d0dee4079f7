// MyViewWindowRequest: the operator chooses what one pane of a my-view shows (a monitor-view
// group, a management-view group, a logic map, a Visio view or a chart). The dialog is
// HqMyViewWinDlg, owned by the administration area.
#pragma once

#include <string>

struct MyViewWindowRequest {
    // In: 1 when the pane shows something already and the dialog edits it, 0 for a new choice.
    int edit = 0;
    // In: the pane's window item in its text form (empty for a new one). Out, after IDOK: the
    // item the operator chose, in the same form.
    std::string item;
};
