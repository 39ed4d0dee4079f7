// CMonitorTreeEx: the tree inside a combo tree's pop-up (CMonitorComboEx). Items carry their
// document nodes. A click makes the clicked node the combo's current node; a double click
// chooses it (path text, pop-up hidden, selection applied, 2116 with the node's id to the combo);
// losing the focus hides the pop-up and applies the selection.
#pragma once

#include "platform/cstring.h"
#include "skin/controls/ds_tree_ctrl.h"

class CMonitorComboEx;
struct TreeData;

class CMonitorTreeEx : public CDSTreeCtrl {
public:
    static constexpr UINT kChosenMessage = 2116;

    CMonitorTreeEx() = default;
    ~CMonitorTreeEx() override = default;

    // The names from below the top group (kind 4) down to `node`, joined by ":"; empty for null
    // and for a top group.
    static CString GetItemPath(const TreeData* node);

    CMonitorComboEx* m_pOwnerCombo = nullptr;
    TreeData* m_pChosenNode = nullptr;
    CString m_strPath;

protected:
    // The node of the selected item, null when none.
    TreeData* SelectedNode() const;
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};
