// HqAlertGChooseDlg: the group chooser page of the alert definition sheet (template 4096), shown
// when a rule is made for a selected object. A check-box tree (900) holds a root item (text
// 34189) and one item per group of the collection's map, in the map's order; the choice is
// single: checking a group clears the one checked before, and the last one checked is the
// chosen group. Without a collection only the root is listed, collapsed. A page of a sheet:
// Enter and Escape are left to the sheet's dialog.
#pragma once

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace alerts {

class CAlertCollection;
class CAlertGroup;

class HqAlertGChooseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4096;
    static constexpr UINT kTreeId = 900;
    static constexpr RECT kTreeRect = {38, 26, 518, 270};
    static constexpr DWORD kTreeStyle = 0x103;  // buttons, lines, check boxes
    static constexpr int kTextRoot = 34189;
    static constexpr const char* kGroupIcon = "FOLDER_S_GREEN";

    // `collection`: the document's alert collection (null: none), read while the page is made.
    explicit HqAlertGChooseDlg(CAlertCollection* collection = nullptr)
        : CDSDialog(kTemplate, nullptr), m_pCollection(collection) {}

    BOOL OnInitDialog() override;
    // The collection listed when the page is made.
    void UseCollection(CAlertCollection* collection) { m_pCollection = collection; }
    CDSTreeCtrl& Tree() { return m_tree; }

    CAlertGroup* m_pGroup = nullptr;  // the chosen group
    CDSTreeCtrl::Node* m_pChecked = nullptr;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CAlertCollection* m_pCollection;
    CDSTreeCtrl m_tree;
};

}  // namespace alerts
