#include "console/alerts/passive_monitor_dlg.h"

#include "console/alerts/passive_monitor_fields.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "platform/edit.h"

namespace {

constexpr int kPassiveButtonWidth = 80;
constexpr int kPassiveButtonHeight = 25;
constexpr int kPassiveOkLeft = 150;
constexpr int kPassiveCancelLeft = 250;
constexpr int kPassiveButtonsAboveBottom = 80;
constexpr int kPassiveAddShrink = 20;
constexpr int kPassiveMonitorType = 1;

std::string PassiveDlgText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

std::unique_ptr<CCommObj> NewPassiveObject() {
    CDataHost& host = GetDataHost();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string guid = app != nullptr ? app->GetDataDocument().GetClientGuid() : "";
    auto monitor = std::make_unique<CCommObj>(SharedText(host.GetServerAddress()),
                                              host.GetWebPort(), SharedText(guid));
    monitor->m_nType = kPassiveMonitorType;
    return monitor;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPassiveMonitorDlg, CDSDialog)
ON_BN_CLICKED(CPassiveMonitorDlg::kIntervalCheck, OnIntervalCheck)
END_MESSAGE_MAP()

CPassiveMonitorDlg::CPassiveMonitorDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_newMonitor(&NewPassiveObject),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CPassiveMonitorDlg::CPassiveMonitorDlg(EditPassiveMonitorRequest& request) : CPassiveMonitorDlg() {
    m_strPlugin = request.plugin;
    m_strParentName = request.parentName;
    m_pParent = request.device;
    m_pMonitor = request.monitor;
    m_strName = request.zqname;
    m_strDescription = request.zqhelp;
    m_bViewOnly = request.viewOnly != 0;
}

CPassiveMonitorDlg::~CPassiveMonitorDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

void CPassiveMonitorDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kUnitCombo, m_cbUnit);
}

void CPassiveMonitorDlg::EnableInterval(BOOL enable) {
    m_cbUnit.EnableWindow(enable);
    m_cbUnit.Repaint();
    if (CWnd* interval = GetDlgItem(kIntervalEdit)) interval->EnableWindow(enable);
}

void CPassiveMonitorDlg::MoveButtonsForAdd() {
    CRect client;
    GetClientRect(&client);
    const int top = client.Height() - kPassiveButtonsAboveBottom;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->MoveWindow(kPassiveOkLeft, top, kPassiveButtonWidth, kPassiveButtonHeight);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->MoveWindow(kPassiveCancelLeft, top, kPassiveButtonWidth, kPassiveButtonHeight);
    // Keep the place; the client area loses 20 pixels of height.
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - kPassiveAddShrink,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPassiveMonitorDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CDataHost& host = GetDataHost();
    for (int i = 0; i < alerts::kPassiveUnitCount; ++i)
        m_cbUnit.AddString(alerts::PassiveUnitText(i).c_str());
    m_cbUnit.SetCurSel(0);
    EnableInterval(FALSE);
    std::string title;
    if (m_pMonitor != nullptr) {
        SetDlgItemText(kIdEdit, std::string(m_pMonitor->m_strId.view()).c_str());
        SetDlgItemText(kNameEdit, m_strName.c_str());
        SetDlgItemText(kDescriptionEdit, m_strDescription.c_str());
        title = host.LoadText(kTextEditTitle) + std::string(m_pMonitor->m_strName.view());
        const std::string check = alerts::PassiveProp(*m_pMonitor, "zq_checkerr");
        if (m_strInterval.empty())
            m_strInterval = alerts::PassiveProp(*m_pMonitor, "_distancetime");
        if (m_strUnit.empty()) m_strUnit = alerts::PassiveProp(*m_pMonitor, "_distancetime_unit");
        SetDlgItemText(kIntervalEdit, m_strInterval.c_str());
        m_cbUnit.SetCurSel(alerts::PassiveUnitIndex(m_strUnit));
        if (check == "0") {
            EnableInterval(TRUE);
            ::CheckDlgButton(m_hWnd, kIntervalCheck, 1);
        }
    } else {
        if (CWnd* label = GetDlgItem(kIdLabel)) label->ShowWindow(SW_HIDE);
        if (CWnd* id = GetDlgItem(kIdEdit)) id->ShowWindow(SW_HIDE);
        MoveButtonsForAdd();
        title = host.LoadText(kTextAddTitle);
    }
    if (!title.empty()) SetTitleText(title.c_str());
    if (CWnd* id = GetDlgItem(kIdEdit)) id->SendMessage(EM_SETREADONLY, TRUE, 0);
    if (m_bViewOnly)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    return TRUE;
}

void CPassiveMonitorDlg::OnIntervalCheck() {
    EnableInterval(::IsDlgButtonChecked(m_hWnd, kIntervalCheck) != 0 ? TRUE : FALSE);
}

void CPassiveMonitorDlg::OnOK() {
    if (m_bViewOnly) return;
    CDataHost& host = GetDataHost();
    const std::string name = PassiveDlgText(*this, kNameEdit);
    const std::string description = PassiveDlgText(*this, kDescriptionEdit);
    const std::string interval = PassiveDlgText(*this, kIntervalEdit);
    const bool checked = ::IsDlgButtonChecked(m_hWnd, kIntervalCheck) != 0;
    if (name.empty()) {
        m_refuse(host.LoadText(kTextNoName));
        return;
    }
    if (description.empty()) {
        m_refuse(host.LoadText(kTextNoDescription));
        return;
    }
    if (checked && interval.empty()) {
        m_refuse(host.LoadText(kTextNoInterval));
        return;
    }
    const std::string unit = alerts::PassiveUnitValue(m_cbUnit.GetCurSel());
    CCommObj* monitor = m_pMonitor;
    if (monitor != nullptr) {
        alerts::SetPassiveProp(*monitor, "", "zqname", name);
        alerts::SetPassiveProp(*monitor, "", "zqhelp", description);
        monitor->m_strName = name;
        if (checked) {
            alerts::SetPassiveProp(*monitor, "", "_distancetime", interval);
            alerts::SetPassiveProp(*monitor, "", "_distancetime_unit", unit);
        }
    } else {
        m_pCreated = m_newMonitor();
        if (!m_pCreated) return;
        monitor = m_pCreated.get();
        alerts::SetNewPassiveMonitor(*monitor, name, m_strPlugin, description);
        alerts::SetPassiveProp(*monitor, "", "_distancetime", checked ? interval : "10");
        alerts::SetPassiveProp(*monitor, "", "_distancetime_unit", checked ? unit : "minute");
    }
    m_strName = name;
    m_strDescription = description;
    alerts::SetPassiveProp(*monitor, "page2", "zq_checkerr", checked ? "0" : "1");
    EndDialog(IDOK);
}
