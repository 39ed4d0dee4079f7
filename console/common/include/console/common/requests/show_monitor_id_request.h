// ShowMonitorIdRequest: shows one text, in practice the id of a monitor just added, in a field
// the operator can copy it from. The dialog is CMonitorIdShowDlg, owned by the configuration
// area.
#pragma once

#include <string>

struct ShowMonitorIdRequest {
    // In: the text to show. No outputs; the dialog ends with IDOK.
    std::string text;
};
