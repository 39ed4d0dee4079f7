// NetSetLabelRequest: the operator labels the configurations of a node of the network-
// configuration tree (CNetSetLabelDlg, template 21033, owned by the map pages' area): the node's
// path is shown (control 21059), a label (21038) and a comment (21060) are typed.
#pragma once

#include <string>

struct NetSetLabelRequest {
    // In: the node's path as the tree writes it ("Root\Group\Device\").
    std::string path;
    // Out, after a result of 1: the label and the comment typed. Any other result leaves both
    // as they were.
    std::string label;
    std::string comment;
};
