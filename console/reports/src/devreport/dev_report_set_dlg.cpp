#include "console/reports/devreport/dev_report_set_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "platform/window.h"

namespace {
// The tree's first level below the root: groups down to devices.
constexpr int kDevReportTreeLevel = 2;
}  // namespace

CDevReportSetDlg::CDevReportSetDlg() : CDSDialog(kTemplate, nullptr) {
    m_tell = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CDevReportSetDlg::~CDevReportSetDlg() = default;

void CDevReportSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPeriodList, m_cbPeriod);
    DDX_Text(pDX, kTitleEdit, m_strTitle);
    DDX_Text(pDX, kDescriptionEdit, m_strDescription);
}

BOOL CDevReportSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect place;
    if (CWnd* placeholder = GetDlgItem(kTreePlace)) {
        placeholder->GetWindowRect(&place);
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
    m_cbPeriod.AddString(host.LoadText(kDailyText).c_str());
    m_cbPeriod.AddString(host.LoadText(kWeeklyText).c_str());
    m_cbPeriod.AddString(host.LoadText(kMonthlyText).c_str());
    m_cbPeriod.SetCurSel(m_nType >= 0 && m_nType <= 2 ? m_nType : -1);

    m_tree.m_presetIds = m_presetIds;
    if (TreeData* root = document != nullptr ? document->GetRootNode() : nullptr) {
        m_tree.InsertChildren(root, root->GetName().GetString(), kDevReportTreeLevel);
        m_tree.Expand(m_tree.GetRootItem(), 2);
        m_tree.RecalcLayout();
    }
    if (m_bEdit != 0) m_tree.m_presetIds = m_presetIds;
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CDevReportSetDlg::OnOK() {
    CString title;
    CString description;
    GetDlgItemText(kTitleEdit, title);
    GetDlgItemText(kDescriptionEdit, description);
    if (title.IsEmpty()) {
        if (m_tell) m_tell(kNoTitleText);
        return;
    }
    if (description.IsEmpty()) {
        if (m_tell) m_tell(kNoDescriptionText);
        return;
    }
    UpdateData(TRUE);
    m_checked.clear();
    if (m_tree.m_hWnd != nullptr) m_tree.CollectCheckedObjects(DSTI_ROOTITEM, m_checked);
    m_nType = m_cbPeriod.GetCurSel();
    EndDialog(IDOK);
}
