#include "snmp_plug_dialog.h"

#include "output_dlg.h"
#include "platform/list_controls.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_notice.h"
#include "test_dlg.h"
#include "varbindwatch/oid_test_read.h"
#include "varbindwatch_ids.h"

namespace varbindwatch {

BEGIN_MESSAGE_MAP(CSnmpPlugDialog, CDSDialog)
ON_COMMAND(IDC_VW_ADD_OID, OnAddOid)
ON_COMMAND(IDC_VW_DELETE_OID, OnDeleteOid)
ON_COMMAND(IDC_VW_EDIT_OID, OnEditOid)
ON_COMMAND(IDC_VW_TEST, OnTest)
ON_NOTIFY(NM_CLICK, IDC_VW_OIDS, OnListClick)
END_MESSAGE_MAP()

namespace {

CSnmpPlugDialog::OutputRunner g_outputRunner = nullptr;
CSnmpPlugDialog::TestRunner g_testRunner = nullptr;

std::string PlugText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

void PlugNote(UINT id) { tarvex::plugins::ShowPluginNoticeOnce(PlugText(id).c_str(), "", 0); }

std::string PlugItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

// The list's type column: only the three stored names have a text.
std::string TypeColumnText(const std::string& dataType) {
    if (dataType == "text") return PlugText(IDS_VW_TEXT);
    if (dataType == "int32") return PlugText(IDS_VW_INTEGER);
    if (dataType == "double") return PlugText(IDS_VW_FLOAT);
    return std::string();
}

}  // namespace

void CSnmpPlugDialog::SetRunners(OutputRunner output, TestRunner test) {
    g_outputRunner = output;
    g_testRunner = test;
}

CSnmpPlugDialog::CSnmpPlugDialog(CWnd* parent) : CDSDialog(IDD_VW_PLUG, parent) {}

void CSnmpPlugDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VW_LABEL, m_label);
    DDX_Control(pDX, IDC_VW_TYPE_ID, m_typeId);
    DDX_Control(pDX, IDC_VW_HELP, m_description);
}

BOOL CSnmpPlugDialog::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_VW_PLUG, help, m_strServer) == 1)
        m_strHelpFile = help;
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 0x201,
                  RECT{12, 115, 545, 350}, this, IDC_VW_OIDS);
    m_list.InsertColumn(0, "OID", LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, PlugText(IDS_VW_COLUMN_NAME).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, PlugText(IDS_VW_COLUMN_UNIT).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(3, PlugText(IDS_VW_COLUMN_TYPE).c_str(), LVCFMT_LEFT, 100);
    for (int id : {IDC_VW_TYPE_ID_LABEL, IDC_VW_TYPE_ID_STAR, IDC_VW_TYPE_ID})
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, SW_HIDE);
    if (m_bEditMode) {
        m_definition.Load(m_strServer, m_strMonitorKeyPath);
        m_strLabel = m_definition.m_strLabel;
        m_strDescription = m_definition.m_strHelp;
        m_strTypeId = m_definition.m_strName;
        for (const auto& item : m_definition.m_outputs) AddRow(item.get());
    }
    CenterWindow(GetParent());
    SetDlgItemText(IDC_VW_LABEL, m_strLabel.c_str());
    SetDlgItemText(IDC_VW_TYPE_ID, m_strTypeId.c_str());
    SetDlgItemText(IDC_VW_HELP, m_strDescription.c_str());
    if (m_bEditMode)
        for (int id : {IDC_VW_TYPE_ID, IDC_VW_LABEL})
            ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    return TRUE;
}

void CSnmpPlugDialog::PutRow(int row, const OidOutputItem& item) {
    m_list.SetItemText(row, 0, item.oid.c_str());
    m_list.SetItemText(row, 1, item.returnName.c_str());
    m_list.SetItemText(row, 2, item.unit.c_str());
    m_list.SetItemText(row, 3, TypeColumnText(item.dataType).c_str());
}

void CSnmpPlugDialog::AddRow(OidOutputItem* item) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), item->oid.c_str());
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(item));
    PutRow(row, *item);
}

OidOutputItem* CSnmpPlugDialog::SelectedItem() {
    if (m_nSelectedRow < 0 || m_nSelectedRow >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<OidOutputItem*>(m_list.GetItemData(m_nSelectedRow));
}

INT_PTR CSnmpPlugDialog::RunOutput(COutputDlg& dialog) {
    return g_outputRunner ? g_outputRunner(dialog) : dialog.DoModal();
}

void CSnmpPlugDialog::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_nSelectedRow = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
}

void CSnmpPlugDialog::OnAddOid() {
    COutputDlg dialog(this);
    dialog.m_strServer = m_strServer;
    dialog.m_strTitle = PlugText(IDS_VW_ADD_OID_TITLE);
    if (RunOutput(dialog) != IDOK) return;
    auto item = std::make_unique<OidOutputItem>();
    item->oid = dialog.m_strOid;
    item->returnName = dialog.m_strReturnName;
    item->unit = dialog.m_strUnit;
    item->dataType = dialog.m_strDataType;
    OidOutputItem* added = item.get();
    if (!m_definition.AddOutput(item)) {
        PlugNote(IDS_VW_OID_EXISTS);
        return;
    }
    AddRow(added);
    m_list.Invalidate();
}

void CSnmpPlugDialog::OnEditOid() {
    OidOutputItem* item = SelectedItem();
    if (item == nullptr) return;
    COutputDlg dialog(this);
    dialog.m_strServer = m_strServer;
    dialog.m_strTitle = PlugText(IDS_VW_EDIT_OID_TITLE);
    dialog.m_strOid = item->oid;
    dialog.m_strReturnName = item->returnName;
    dialog.m_strUnit = item->unit;
    dialog.m_strDataType = item->dataType;
    if (RunOutput(dialog) != IDOK) return;
    item->oid = dialog.m_strOid;
    item->returnName = dialog.m_strReturnName;
    item->unit = dialog.m_strUnit;
    item->dataType = dialog.m_strDataType;
    PutRow(m_nSelectedRow, *item);
    m_list.Invalidate();
}

void CSnmpPlugDialog::OnDeleteOid() {
    if (tarvex::plugins::ShowPluginNoticeOnce(PlugText(IDS_VW_DELETE_OID_QUESTION).c_str(),
                                              PlugText(IDS_VW_DELETE_OID_CAPTION).c_str(), 4) != 6)
        return;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        m_definition.RemoveOutput(reinterpret_cast<OidOutputItem*>(m_list.GetItemData(row)));
        m_list.DeleteItem(row);
    }
    m_nSelectedRow = -1;
    m_list.Invalidate();
}

void CSnmpPlugDialog::OnTest() {
    OidOutputItem* item = SelectedItem();
    if (item == nullptr) return;
    CTestDlg dialog(this);
    dialog.m_strServer = m_strServer;
    dialog.m_strTaskServer = m_strTaskServer;
    // The device's entries and this test's own two only.
    dialog.m_parameters = OidTestEntries(m_deviceProperties, item->oid,
                                         m_bEditMode ? m_strTypeId : m_definition.m_strName);
    if (g_testRunner)
        g_testRunner(dialog);
    else
        dialog.DoModal();
}

void CSnmpPlugDialog::OnOK() {
    m_strLabel = PlugItemText(*this, IDC_VW_LABEL);
    m_strDescription = PlugItemText(*this, IDC_VW_HELP);
    if (m_list.GetItemCount() == 0) return PlugNote(IDS_VW_OID_EMPTY);
    if (m_strLabel.empty()) return PlugNote(IDS_VW_LABEL_EMPTY);
    if (m_strTypeId.empty()) {
        m_strTypeId = NextOidTemplateName(m_strServer);
        if (m_strTypeId.empty()) return PlugNote(kSnmpNameFailed);
        m_strNewTypeId = m_strTypeId;
    }
    if (m_strDescription.empty()) return PlugNote(IDS_VW_HELP_EMPTY);
    m_definition.SetTarget(m_strServer, m_strDeviceType, m_strTypeId);
    const SnmpSaveResult saved =
        m_bEditMode ? m_definition.SaveEdited(m_strTypeId, m_strLabel, m_strDescription)
                    : m_definition.SaveNew(m_strTypeId, m_strLabel, m_strDescription);
    if (saved != kSnmpSaved) {
        if (saved != kSnmpUnreachable) PlugNote(static_cast<UINT>(saved));
        PlugNote(m_bEditMode ? IDS_VW_EDIT_FAILED : IDS_VW_ADD_FAILED);
        EndDialog(static_cast<int>(kSaveFailed));
        return;
    }
    EndDialog(IDOK);
}

}  // namespace varbindwatch
