// EditGroupRequest: the operator edits a group of monitored objects (its name, remark and the
// other properties of its template). The dialog is CGroupAddDlg, owned by the configuration
// area. It changes the object in place; the opener saves it to the server after IDOK.
#pragma once

#include <string>

class CCommObj;

struct EditGroupRequest {
    // In: the group's object (the document's; the dialog edits it, never frees it), 1 when the
    // user may only look at it, the group's id, and its name as the dialog's title shows it (a
    // long name cut to 35 bytes and "...").
    CCommObj* object = nullptr;
    int viewOnly = 0;
    std::string id;
    std::string name;
};
