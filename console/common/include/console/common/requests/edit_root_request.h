// EditRootRequest: the operator renames the root of the monitored objects. The dialog is
// CEditRootDlg, owned by the map editors' area. It changes nothing itself: the opener writes the
// new name to the server after IDOK.
#pragma once

#include <string>

struct EditRootRequest {
    // In: 1 when the user may only look at it, and the root's name now.
    int viewOnly = 0;
    std::string name;
    // Out, after IDOK: the new name.
    std::string newName;
};
