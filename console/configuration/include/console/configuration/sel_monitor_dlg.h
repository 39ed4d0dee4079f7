// CSelMonitorDlg: a check tree of the devices that have monitors of one plug-in and of those
// monitors (template 4067), opened by SelectMonitorsRequest. Groups and devices that lead to no
// such monitor are left out. OK gives per device either the whole device (ticked itself) or its
// ticked monitors; with nothing ticked it shows 115 and stays open.
#pragma once

#include <functional>
#include <string>

#include "console/common/requests/select_monitors_request.h"
#include "console/data/selection_records.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
struct TreeData;

class CSelMonitorDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4067;
    static constexpr int kTree = 8000;
    static constexpr int kTickAll = 4066;
    static constexpr int kClearAll = 4001;
    static constexpr int kTextNothingPicked = 115;
    static constexpr DWORD kTreeStyle = 0x103;
    // The tree's margins in the client area: the buttons sit at the right.
    static constexpr int kMargin = 5;
    static constexpr int kButtonRoom = 100;

    // What the dialog reads: the tree's root, a monitor's object (null when the document has
    // none) and a node's icon key.
    struct Source {
        std::function<TreeData*()> root;
        std::function<CCommObj*(const std::string& id)> find;
        std::function<std::string(TreeData* node)> iconKey;
    };
    static Source DocumentSource();

    explicit CSelMonitorDlg(SelectMonitorsRequest& request);
    CSelMonitorDlg(SelectMonitorsRequest& request, Source source);
    ~CSelMonitorDlg() override = default;

    BOOL OnInitDialog() override;

    // The devices with a tick below `first` and its siblings, in tree order, into `out`.
    static void CollectChoices(const CDSTreeCtrl::Node* first, CNodeCollection& out);

    CDSTreeCtrl m_tree;
    // The choice of the last OK; owned by the dialog.
    CNodeCollection m_result;

protected:
    void OnOK() override;
    void OnTickAll();
    void OnClearAll();
    DECLARE_MESSAGE_MAP()

private:
    // Inserts `node`'s children below `parent`; true when anything was inserted.
    bool InsertChildren(CDSTreeCtrl::Node* parent, const TreeData* node);
    void TickIds(CDSTreeCtrl::Node* first);
    void SetAllChecks(BOOL check);

    SelectMonitorsRequest& m_request;
    Source m_source;
};
