/*
 * Lets the user pick one node of the document tree, at the device level or the monitor level.
 * OnLevelChange turns the combo box index into a level number, and FillTree rebuilds the tree for
 * that level from the document that Document returns. OnOK hands the chosen node over in
 * m_pResult, which can be null although the dialog ends with IDOK.
 */
#include "console/administration/ts_find_dlg.h"

#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(CTsFindDlg, CDSDialog)
ON_CBN_SELCHANGE(CTsFindDlg::kLevelCombo, OnLevelChange)
END_MESSAGE_MAP()

CTsFindDlg::CTsFindDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CTsFindDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLevelCombo, m_cbLevel);
}

// A document set on the dialog wins over the application's own; the result is null when neither
// can be had, and FillTree then leaves the tree empty.
CHqDataDocoment* CTsFindDlg::Document() {
    if (m_pDocument != nullptr) return m_pDocument;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

BOOL CTsFindDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const std::string devices = GetDataHost().LoadText(kDevicesText);
    m_cbLevel.InsertString(0, devices.c_str());
    m_cbLevel.InsertString(1, GetDataHost().LoadText(kMonitorsText).c_str());
    m_cbLevel.SetCurSel(0);
    if (m_pDocument != nullptr) m_tree.UseDocument(m_pDocument, m_strServer);
    m_tree.Create(CObjTree::kStyle, CRect(33, 50, 435, 330), this, kTreeId);
    // SetCurSel sends no CBN_SELCHANGE, so the first fill, level 2 for index 0, has to be asked
    // for here.
    FillTree(2);
    return TRUE;
}

void CTsFindDlg::FillTree(int level) {
    m_nLevel = level;
    m_tree.DeleteAllItems();
    CHqDataDocoment* document = Document();
    TreeData* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr) return;
    // A single choice: no check boxes; the lazy expansion offers the same objects.
    m_tree.m_dwSelectMask = 0;
    m_tree.m_nTargetKind = level;
    const CString rootName = root->GetName();
    CDSTreeCtrl::Node* top = m_tree.InsertItem(rootName.GetString(), nullptr, nullptr,
                                               m_tree.m_dwItemMask | m_tree.m_dwSelectMask, 0,
                                               rootName.GetString(), "FOLDER_S_GREEN", 0, 0, root);
    std::vector<TreeData*> children;
    TreeData::CopyChildren(root, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        const CString name = child->GetName();
        // With level 2, a child of type 2 goes in as it stands, one of type 3 gets a placeholder
        // below it so that it can be expanded, and one of type 1 is left out.
        if (child->m_nType == level) {
            m_tree.InsertNode(top, child, name.GetString());
        } else if (child->m_nType > level) {
            CDSTreeCtrl::Node* item = m_tree.InsertNode(top, child, name.GetString());
            m_tree.InsertItem(CObjTree::kLoadingText, item, nullptr, m_tree.m_dwItemMask, 0,
                              CObjTree::kLoadingText, nullptr, 0, 0, nullptr);
        }
    }
    m_tree.Expand(top, 2);
    m_tree.Invalidate(FALSE);
}

void CTsFindDlg::OnLevelChange() {
    const int selection = m_cbLevel.GetCurSel();
    // Index 1 gives level 1; anything else, including -1 for no selection, gives level 2.
    FillTree(selection == 1 ? 1 : 2);
}

void CTsFindDlg::OnOK() {
    CDSTreeCtrl::Node* item = m_tree.GetSelectedItem();
    m_pResult = item != nullptr ? static_cast<TreeData*>(item->pData) : nullptr;
    EndDialog(IDOK);
}
