// CMonitorDlg: a check tree of the monitored-object tree down to one node kind (template 4023),
// opened by PickObjectsRequest. Nodes of the picked kind are leaves; excluded ids are left out
// with everything below them; ticking an item ticks everything below it. OK gives the ids of
// the ticked nodes of the kind, in tree order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/common/requests/pick_objects_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

struct TreeData;

class CMonitorDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4023;
    static constexpr int kTree = 300;
    static constexpr int kPlaceholder = 4014;
    static constexpr int kTextCaption = 33291;
    static constexpr int kTextRoot = 33393;
    static constexpr int kTextOk = 34430;
    // Where the tree sits in the client area, and its style bits.
    static constexpr RECT kTreeRect{21, 37, 528, 312};
    static constexpr DWORD kTreeStyle = 0x103;

    // What the dialog reads: the root of the monitored-object tree and a node's icon key.
    struct Source {
        std::function<TreeData*()> root;
        std::function<std::string(TreeData* node)> iconKey;
    };
    // The application's data document.
    static Source DocumentSource();

    explicit CMonitorDlg(PickObjectsRequest& request);
    CMonitorDlg(PickObjectsRequest& request, Source source);
    ~CMonitorDlg() override = default;

    BOOL OnInitDialog() override;

    // Inserts `node`'s children below `parent` (the tree's top item for the root): an excluded
    // node is skipped with everything below it, a node of the kind is a leaf, any other node's
    // children follow in the document's order. Items carry their node; ticked ids are ticked.
    static void FillTree(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent, const TreeData* node,
                         const PickObjectsRequest& request,
                         const std::function<std::string(TreeData*)>& iconKey);
    // The ids of the ticked items whose nodes are of `kind`, from `first` and its siblings down,
    // in tree order.
    static std::vector<std::string> CollectPicked(const CDSTreeCtrl::Node* first, int kind);

    CDSTreeCtrl m_tree;

protected:
    void OnOK() override;

private:
    PickObjectsRequest& m_request;
    Source m_source;
};
