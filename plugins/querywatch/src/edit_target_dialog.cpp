/*
 * Edits one output column, with the members as the working copy: PutControls writes them to the
 * controls and TakeControls reads them back. The data type takes a separate path, from stored name
 * to combo index on opening and back through ChosenType and kStoredTypes on a change or OK. A text
 * column has no chart, so choosing text clears that flag and disables its box.
 */
#include "edit_target_dialog.h"

#include "platform/list_controls.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_notice.h"
#include "querywatch_ids.h"

BEGIN_MESSAGE_MAP(CEditTargetDialog, CDSDialog)
ON_CBN_SELCHANGE(IDC_QW_TYPE, OnTypeChanged)
END_MESSAGE_MAP()

namespace {

// Indexed by combo position, so the order must match the texts 402 to 404 added in OnInitDialog.
const char* const kStoredTypes[3] = {"int32", "double", "text"};

std::string TargetItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

}  // namespace

CEditTargetDialog::CEditTargetDialog(CWnd* parent) : CDSDialog(IDD_QW_TARGET, parent) {}

void CEditTargetDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QW_TYPE, m_type);
}

BOOL CEditTargetDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_QW_TARGET, help, m_strServer) == 1)
        m_strHelpFile = help;
    HWND type = ::GetDlgItem(m_hWnd, IDC_QW_TYPE);
    ::SendMessage(type, CB_RESETCONTENT, 0, 0);
    for (UINT id : {402u, 403u, 404u}) {
        CString text;
        text.LoadString(id);
        ::SendMessage(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // Two spellings are accepted: "Float" selects entry 1, and OK then stores "double". An empty
    // or unknown type selects int32.
    int choice = 0;
    if (m_strDataType == "double" || m_strDataType == "Float") choice = 1;
    if (m_strDataType == "text" || m_strDataType == "String") {
        choice = 2;
        m_bChart = 0;
    }
    ::SendMessage(type, CB_SETCURSEL, choice, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QW_CHART), choice != 2);
    SetWindowText(m_strCaption.c_str());
    SetTitleText(m_strCaption.c_str());
    PutControls();
    return TRUE;
}

int CEditTargetDialog::ChosenType() const {
    const int sel =
        static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, IDC_QW_TYPE), CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 with nothing selected; that becomes 0, which keeps the kStoredTypes
    // lookup in range.
    return sel >= 0 && sel < 3 ? sel : 0;
}

void CEditTargetDialog::TakeControls() {
    m_strTitle = TargetItemText(*this, IDC_QW_TITLE);
    if (m_bNameEdit) m_strName = TargetItemText(*this, IDC_QW_LABEL);
    m_strUnit = TargetItemText(*this, IDC_QW_UNIT);
    m_bChart = ::IsDlgButtonChecked(m_hWnd, IDC_QW_CHART) == BST_CHECKED ? 1 : 0;
}

void CEditTargetDialog::PutControls() {
    SetDlgItemText(IDC_QW_TITLE, m_strTitle.c_str());
    if (m_bNameEdit) SetDlgItemText(IDC_QW_LABEL, m_strName.c_str());
    SetDlgItemText(IDC_QW_UNIT, m_strUnit.c_str());
    ::CheckDlgButton(m_hWnd, IDC_QW_CHART, m_bChart ? BST_CHECKED : BST_UNCHECKED);
}

void CEditTargetDialog::OnTypeChanged() {
    // Typed text is saved first, since PutControls below rewrites the fields from the members. The
    // chart flag just read is then replaced: a change to a numeric type turns it on, even if the
    // user had cleared it.
    TakeControls();
    const int type = ChosenType();
    m_strDataType = kStoredTypes[type];
    m_bChart = type != 2 ? 1 : 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QW_CHART), type != 2);
    PutControls();
}

void CEditTargetDialog::OnOK() {
    TakeControls();
    const int type = ChosenType();
    m_strDataType = kStoredTypes[type];
    if (type == 2) m_bChart = 0;
    if (m_strTitle.empty()) {
        tarvex::plugins::ShowPluginNoticeText(405, 0);
        GetDlgItem(IDC_QW_TITLE)->SetFocus();
        return;
    }
    if (m_bNameEdit && m_strName.empty()) {
        tarvex::plugins::ShowPluginNoticeText(406, 0);
        GetDlgItem(IDC_QW_LABEL)->SetFocus();
        return;
    }
    CDSDialog::OnOK();
}
