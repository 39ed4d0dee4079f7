/*
 * Edits the title, count, sorting, calculation choice and object selection of a top-N alert set.
 * OnInitDialog fills the combo box and puts an object tree where the template has a placeholder.
 * OnOK checks the input, gathers the checked tree nodes and writes everything to the request in
 * one go, so a refused OK changes nothing in it.
 */
#include "console/reports/definitions/topn_alert_rset_dlg.h"

#include <list>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "platform/window.h"

CTopNAlertRSetDlg::CTopNAlertRSetDlg(TopNAlertRSetRequest& request)
    : CDSDialog(kTemplate, nullptr),
      m_strTitle(request.title.c_str()),
      m_nCount(request.count),
      m_nSort(request.sort),
      m_nCalc(request.calc),
      m_request(request) {
    m_tell = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CTopNAlertRSetDlg::~CTopNAlertRSetDlg() = default;

void CTopNAlertRSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kCalcList, m_cbCalc);
    DDX_Text(pDX, kTitleEdit, m_strTitle);
    DDX_Text(pDX, kCountEdit, m_nCount);
    DDX_Radio(pDX, kFirstSort, m_nSort);
}

BOOL CTopNAlertRSetDlg::OnInitDialog() {
    // The base call comes first because its data exchange attaches m_cbCalc to the combo box,
    // which the AddString calls below rely on.
    CDSDialog::OnInitDialog();
    CRect place;
    if (CWnd* placeholder = GetDlgItem(kTreePlace)) {
        placeholder->GetWindowRect(&place);
        // A child window is placed in its parent's client coordinates, while GetWindowRect reports
        // screen coordinates.
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
        // The tree takes the id: the placeholder gives it up.
        placeholder->SetDlgCtrlID(0);
    }
    CHqDataDocoment* document = CHqBaseApp::PeekInstance() != nullptr
                                    ? &CHqBaseApp::PeekInstance()->GetDataDocument()
                                    : nullptr;
    if (document != nullptr) m_tree.UseDocument(document, GetDataHost().GetServerAddress());
    m_tree.Create(CObjTree::kStyle, place, this, kTreePlace);

    CDataHost& host = GetDataHost();
    m_cbCalc.AddString(host.LoadText(kWarningText).c_str());
    m_cbCalc.AddString(host.LoadText(kErrorText).c_str());
    m_cbCalc.AddString(host.LoadText(kBothText).c_str());
    // A stored choice outside 0 to 2 shows as no selection; 3, for instance, becomes -1.
    m_cbCalc.SetCurSel(m_nCalc >= 0 && m_nCalc <= 2 ? m_nCalc : -1);

    m_tree.m_presetIds.assign(m_request.objectIds.begin(), m_request.objectIds.end());
    // Without an application object or a root node the tree stays empty, but the dialog still
    // opens.
    if (TreeData* root = document != nullptr ? document->GetRootNode() : nullptr) {
        m_tree.InsertChildren(root, root->GetName().GetString(), TreeData::kKindMonitor);
        m_tree.Expand(m_tree.GetRootItem(), 2);
        m_tree.RecalcLayout();
    }
    SetDlgItemText(
        IDOK,
        (m_request.edit != 0 ? host.LoadText(kEditOkText) : host.LoadText(kAddOkText)).c_str());
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CTopNAlertRSetDlg::OnOK() {
    CString title;
    CString count;
    // The raw texts are read before UpdateData, so that an empty count gets its own message rather
    // than the numeric exchange's refusal.
    GetDlgItemText(kTitleEdit, title);
    GetDlgItemText(kCountEdit, count);
    if (title.IsEmpty()) {
        if (m_tell) m_tell(GetDataHost().LoadText(kNoTitleText));
        return;
    }
    if (count.IsEmpty()) {
        if (m_tell) m_tell(GetDataHost().LoadText(kNoCountText));
        return;
    }
    // The count's exchange refuses a text that is no number and keeps the dialog open.
    if (!UpdateData(TRUE)) return;
    std::list<TreeData*> nodes;
    if (m_tree.m_hWnd != nullptr) m_tree.CollectCheckedObjects(DSTI_ROOTITEM, nodes);
    // The combo box's index is not part of the exchange, so it is fetched by hand; with nothing
    // selected it is -1.
    m_nCalc = m_cbCalc.GetCurSel();
    m_request.title = m_strTitle.str();
    m_request.count = m_nCount;
    m_request.sort = m_nSort;
    m_request.calc = m_nCalc;
    m_request.objectIds.clear();
    for (const TreeData* node : nodes) m_request.objectIds.push_back(node->GetId().str());
    EndDialog(IDOK);
}
