// VisioLinkRequest: the operator chooses the Visio drawing a node of a logic map links to. The
// dialog is CLogicSetDlg, owned by the map editors' area.
#pragma once

#include <string>

class CVisioTopo;

struct VisioLinkRequest {
    // In: the name of the drawing linked so far (empty: none).
    std::string linked;
    // Out, after IDOK: the drawing chosen, the data document's record (never freed by the
    // opener); null when the root or nothing was chosen.
    CVisioTopo* chosen = nullptr;
};
