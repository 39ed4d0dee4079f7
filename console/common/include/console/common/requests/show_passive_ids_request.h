// ShowPassiveIdsRequest: lists passive monitors just added to a device (name, description, id,
// interval) so the operator can copy their ids, edit each and export the list to a text file.
// The dialog is CShowPassiveIdDlg, owned by the rule and template pages; it saves an edited
// monitor itself.
#pragma once

#include <vector>

class CCommObj;

struct ShowPassiveIdsRequest {
    // In: the monitors, the document's objects, in the order they were added. No outputs.
    std::vector<CCommObj*> monitors;
};
