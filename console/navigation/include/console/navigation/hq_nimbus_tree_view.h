// HqNimbusTreeView: the monitored-objects pane's second view (control id 302): one item, the
// central-control units' cluster (text 34908, no image). A double click on that item fires view
// event 1 for the cluster page (21) from the pane's code (6); a double click elsewhere only runs
// the tree's own handling. User-interface thread only.
#pragma once

#include "skin/controls/ds_tree_ctrl.h"

class HqNimbusTreeView : public CDSTreeCtrl {
public:
    static constexpr unsigned kItemText = 34908;
    static constexpr int kClusterPage = 21;

    // Inserts the one item (once); true when the tree has it.
    bool Build();
    bool IsBuilt() const { return m_pItem != nullptr; }
    Node* GetClusterItem() const { return m_pItem; }
    // The item the last double click hit (null when it hit none).
    Node* GetClickedItem() const { return m_pClicked; }

protected:
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    Node* m_pItem = nullptr;
    Node* m_pClicked = nullptr;
};
