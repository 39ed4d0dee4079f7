// UserGroupRequest: the operator adds or edits a user group (its name, description, members
// and rights). The dialog is CUserGroupDlg, owned by the administration area. The opener saves
// the group after IDOK.
#pragma once

#include <memory>

class CUserGroup;

struct UserGroupRequest {
    // In: the dialog's title text id (34092 to add, 34834 to edit).
    unsigned titleText = 0;
    // In: the group to edit (the opener's; the dialog changes it in place and never frees it),
    // null to make a new group.
    CUserGroup* group = nullptr;
    // In: the group under which the group lies (always given).
    CUserGroup* parent = nullptr;
    // Out, after IDOK for a new group: the group the dialog made, now the opener's.
    std::unique_ptr<CUserGroup> created;
    // Out, after IDOK: 1 when the group's name was changed.
    int nameChanged = 0;
};
