#include "output_dlg.h"

#include "platform/list_controls.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_notice.h"
#include "varbindwatch/oid_list.h"
#include "varbindwatch_ids.h"

namespace varbindwatch {

BEGIN_MESSAGE_MAP(COutputDlg, CDSDialog)
END_MESSAGE_MAP()

namespace {

std::string OutputText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

std::string OutputItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

void OutputNote(UINT id) { tarvex::plugins::ShowPluginNoticeOnce(OutputText(id).c_str(), "", 0); }

}  // namespace

COutputDlg::COutputDlg(CWnd* parent) : CDSDialog(IDD_VW_OUTPUT, parent) {}

std::string COutputDlg::TypeText(const std::string& dataType) {
    if (dataType == "text") return OutputText(IDS_VW_TEXT);
    if (dataType == "double") return OutputText(IDS_VW_FLOAT);
    if (dataType == "int32") return OutputText(IDS_VW_INTEGER);
    return dataType;
}

void COutputDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VW_OID, m_oid);
    DDX_Control(pDX, IDC_VW_RETURN_NAME, m_returnName);
    DDX_Control(pDX, IDC_VW_UNIT, m_unit);
    DDX_Control(pDX, IDC_VW_DATA_TYPE, m_type);
}

BOOL COutputDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_VW_OUTPUT, help, m_strServer) == 1)
        m_strHelpFile = help;
    if (!m_strTitle.empty()) {
        SetWindowText(m_strTitle.c_str());
        SetTitleText(m_strTitle.c_str());
    }
    HWND combo = ::GetDlgItem(m_hWnd, IDC_VW_DATA_TYPE);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (UINT id : {IDS_VW_TEXT, IDS_VW_FLOAT, IDS_VW_INTEGER}) {
        const std::string text = OutputText(id);
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (!m_strDataType.empty()) {
        const std::string shown = TypeText(m_strDataType);
        const LRESULT line = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(shown.c_str()));
        if (line >= 0)
            ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
        else
            ::SetWindowText(combo, shown.c_str());
    }
    CenterWindow(GetParent());
    SetDlgItemText(IDC_VW_OID, m_strOid.c_str());
    SetDlgItemText(IDC_VW_RETURN_NAME, m_strReturnName.c_str());
    SetDlgItemText(IDC_VW_UNIT, m_strUnit.c_str());
    return TRUE;
}

void COutputDlg::OnOK() {
    m_strOid = OutputItemText(*this, IDC_VW_OID);
    m_strReturnName = OutputItemText(*this, IDC_VW_RETURN_NAME);
    m_strUnit = OutputItemText(*this, IDC_VW_UNIT);
    HWND combo = ::GetDlgItem(m_hWnd, IDC_VW_DATA_TYPE);
    const LRESULT line = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    std::string shown;
    if (line >= 0) {
        const LRESULT length = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(line), 0);
        std::string text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
        ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(line),
                      reinterpret_cast<LPARAM>(text.data()));
        shown = text.c_str();
    } else {
        shown = OutputItemText(*this, IDC_VW_DATA_TYPE);
    }
    if (shown == OutputText(IDS_VW_TEXT))
        m_strDataType = "text";
    else if (shown == OutputText(IDS_VW_FLOAT))
        m_strDataType = "double";
    else if (shown == OutputText(IDS_VW_INTEGER))
        m_strDataType = "int32";
    else
        m_strDataType = shown;
    if (m_strOid.empty()) return OutputNote(IDS_VW_OID_EMPTY);
    if (!IsStorableOid(m_strOid)) return OutputNote(IDS_VW_OID_CHARACTERS);
    if (m_strReturnName.empty()) return OutputNote(IDS_VW_RETURN_NAME_EMPTY);
    if (m_strDataType.empty()) return OutputNote(IDS_VW_RETURN_TYPE_EMPTY);
    CDSDialog::OnOK();
}

}  // namespace varbindwatch
