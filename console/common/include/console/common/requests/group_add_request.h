// GroupAddRequest: the operator adds a group of monitored objects under a node (its name,
// remark, disable switch and the other properties of the group template). The dialog is
// CGroupAddDlg, owned by the configuration area; editing an existing group is EditGroupRequest.
// The dialog makes the group's object on OK and writes nothing to the server; the opener adds it
// under the parent (CHqDataDocoment::AddMonitor).
#pragma once

#include <memory>
#include <string>

#include "console/data/comm_obj.h"

struct GroupAddRequest {
    // In: the id of the node the group goes under (carried for the opener).
    std::string parentId;
    // Out, after IDOK: the new group's object (kind 3), which the opener takes over. Any other
    // result leaves it empty.
    std::unique_ptr<CCommObj> group;
};
