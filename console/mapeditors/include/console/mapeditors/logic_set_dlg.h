// CLogicSetDlg: the Visio drawing a node of a logic map links to (template 4123). A tree (control
// id 1, made in code) shows a root item (text 33256) and one item per drawing of the document's
// Visio collection, in its order; the drawing linked so far is marked and selected. Choosing an
// item marks it instead. After IDOK m_pChosen is the chosen drawing (a record of the collection,
// not owned), null when the root or nothing was chosen.
#pragma once

#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CVisioCollection;
class CVisioTopo;

class CLogicSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4123;
    static constexpr UINT kTreeId = 1;
    static constexpr RECT kTreeRect = {24, 30, 492, 300};
    static constexpr int kTextRoot = 33256;
    // The item state of the marked drawing.
    static constexpr DWORD kMarked = 4;

    explicit CLogicSetDlg(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CDSTreeCtrl m_tree;
    CDSTreeCtrl::Node* m_pMarked = nullptr;
    CVisioTopo* m_pChosen = nullptr;
    std::string m_strLinked;  // the name of the drawing linked so far
    // The drawings shown (the data document's collection, made and loaded on first use, when
    // unset).
    CVisioCollection* m_pCollection = nullptr;

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void FillVisioTree();
    void MarkItem(CDSTreeCtrl::Node* item);
};
