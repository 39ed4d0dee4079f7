/*
 * Runs the dialog that creates or edits a fault category, made of a label, a name and a tree of
 * checked objects. OnInitDialog fills the fields from m_pCategory when it is set and builds the
 * tree; OnOK reads everything back, validates it with Check and leaves the outcome in m_result.
 * Nothing is stored here, so the caller has to save m_result itself.
 */
#include "console/alerts/fault_category_dlg.h"

#include <list>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

constexpr int kCategoryNoName = 34212;
constexpr int kCategoryNoLabel = 134;
constexpr int kCategoryNothingChecked = 34580;

bool CategoryUserCanUseReports() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    // Without an application object or a current user the answer is no, which disables OK.
    return user != nullptr && user->CanUseReports();
}

std::string CategoryRefusalText(int refusal) {
    switch (refusal) {
        case kCategoryNoName:
            return GetDataHost().LoadText(kCategoryNoName);
        case kCategoryNoLabel:
            return GetDataHost().LoadText(kCategoryNoLabel);
        default:
            return GetDataHost().LoadText(kCategoryNothingChecked);
    }
}

}  // namespace

// Both callables are tested before use: with no m_canUseReports the OK button stays enabled, and
// with no m_refuse a refusal shows no text.
CFaultCategoryDlg::CFaultCategoryDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_canUseReports(&CategoryUserCanUseReports) {}

void CFaultCategoryDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLabelEdit, m_edLabel);
    DDX_Control(pDX, kNameEdit, m_edName);
}

int CFaultCategoryDlg::Check(const std::string& name, const std::string& label,
                             const std::vector<std::string>& ids) {
    // The result is the text id of the first thing missing, or 0 when all is present; with both
    // name and label empty it is 34212, the name's.
    if (name.empty()) return kCategoryNoName;
    if (label.empty()) return kCategoryNoLabel;
    if (ids.empty()) return kCategoryNothingChecked;
    return 0;
}

BOOL CFaultCategoryDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_canUseReports && !m_canUseReports())
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    if (m_pCategory != nullptr) {
        SetDlgItemText(kLabelEdit, m_pCategory->m_strLabel.c_str());
        SetDlgItemText(kNameEdit, m_pCategory->m_strName.c_str());
    }
    CreateScopeTree();
    return TRUE;
}

void CFaultCategoryDlg::CreateScopeTree() {
    CHqDataDocoment* document = m_pDocument;
    // A document set beforehand wins over the application's own.
    if (document == nullptr && CHqBaseApp::PeekInstance() != nullptr)
        document = &CHqBaseApp::PeekInstance()->GetDataDocument();
    if (document != nullptr) m_tree.UseDocument(document, GetDataHost().GetServerAddress());
    CRect client;
    GetClientRect(&client);
    // In a client area of 400 by 300 the tree spans (10, 80) to (390, 290), which leaves the top
    // strip to the edit fields.
    const CRect rect(client.left + 10, client.top + 80, client.right - 10, client.bottom - 10);
    m_tree.Create(CObjTree::kStyle, rect, this, kTreeId);
    TreeData* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr) return;
    if (m_pCategory != nullptr)
        m_tree.m_presetIds.assign(m_pCategory->m_scope.begin(), m_pCategory->m_scope.end());
    const CString name = root->GetName();
    m_tree.InsertChildren(root, name.GetString(), TreeData::kKindMonitor);
    m_tree.Expand(m_tree.GetRootItem(), 2);
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

std::vector<std::string> CFaultCategoryDlg::CheckedIds() {
    std::list<TreeData*> nodes;
    // Before the tree has a window there is nothing to ask, and the id list stays empty.
    if (m_tree.m_hWnd != nullptr) m_tree.CollectCheckedObjects(DSTI_ROOTITEM, nodes);
    std::vector<std::string> ids;
    for (const TreeData* node : nodes) ids.push_back(node->GetId().GetString());
    return ids;
}

void CFaultCategoryDlg::OnOK() {
    CString label, name;
    GetDlgItemText(kLabelEdit, label);
    GetDlgItemText(kNameEdit, name);
    const std::vector<std::string> ids = CheckedIds();
    if (const int refusal = Check(name.GetString(), label.GetString(), ids); refusal != 0) {
        if (m_refuse) m_refuse(CategoryRefusalText(refusal));
        // Returning without the base OnOK keeps the dialog open with the user's input in place.
        return;
    }
    m_result = CFaultCategory();
    // An edited category keeps its id, because saving finds the key by that number; a new one gets
    // its id later from AddFaultCategory.
    if (m_pCategory != nullptr) m_result.m_nCategoryId = m_pCategory->m_nCategoryId;
    m_result.m_strLabel = label.GetString();
    m_result.m_strName = name.GetString();
    m_result.m_nIncludeType = 0;
    m_result.m_scope = ids;
    CDSDialog::OnOK();
}

}  // namespace alerts
