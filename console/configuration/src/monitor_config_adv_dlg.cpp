#include "console/configuration/monitor_config_adv_dlg.h"

#include <strings.h>

#include "arborstore/arborstore.h"
#include "console/configuration/monitor_config_dlg.h"
#include "console/configuration/monitor_property.h"
#include "console/configuration/scale_child_rect.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "platform/dialog_codes.h"
#include "platform/list_controls.h"

BEGIN_MESSAGE_MAP(CMonitorConfigAdvDlg, CDSDialog)
ON_LBN_DBLCLK(CMonitorConfigAdvDlg::kList, OnDblClk)
ON_WM_SIZE()
END_MESSAGE_MAP()

CMonitorConfigAdvDlg::CMonitorConfigAdvDlg() : CDSDialog(kTemplate) {}

CMonitorConfigAdvDlg::~CMonitorConfigAdvDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CMonitorConfigAdvDlg::CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

BOOL CMonitorConfigAdvDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

bool CMonitorConfigAdvDlg::LoadTypeList() {
    m_labels.clear();
    m_types.clear();
    if (m_strDeviceType.empty()) return false;
    CDataHost& host = GetDataHost();
    const TypeLabelLookup label = [&host](const std::string& type) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text;
        if (ARB_OpenKey(host.GetLocalTreeFile(), key, "PluginData", type, 8) == 1)
            text = GetTreePropertyString("zqlabel", "", key);
        ARB_CloseARBHandle(key);
        return CPluginLabelCache::TranslateName(host.GetPluginLabelCache(), text);
    };
    const MonitorPropertyList entries =
        ReadOtherTypes(host.GetLocalTreeFile(), m_strDeviceType, label);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_labels.push_back(entries[i]->m_strLabel);
        m_types[static_cast<int>(i)] = entries[i]->m_strName;
    }
    return !entries.empty();
}

BOOL CMonitorConfigAdvDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    if (CWnd* placeholder = GetDlgItem(kList)) {
        placeholder->ShowWindow(SW_HIDE);
        placeholder->SetDlgCtrlID(0);
    }
    m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY,
                  CRect(10, 10, client.right - 105, client.bottom - 10), this, kList);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow(client.right - 95, client.top + 30, 80, 27);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->MoveWindow(client.right - 95, client.top + 60, 80, 27);
    for (const std::string& text : m_labels) m_list.AddString(text.c_str());
    UpdateData(FALSE);
    GetClientRect(&m_rcLast);
    m_bLaidOut = true;
    return TRUE;
}

void CMonitorConfigAdvDlg::ChooseType(bool onlyValid) {
    const int at = m_list.GetCurSel();
    auto it = m_types.find(at);
    if (it != m_types.end() && m_pOwner != nullptr) {
        m_pOwner->m_nMultiMode = 0;
        m_pOwner->m_strChosenType = it->second;
        if (strcasecmp(it->second.c_str(), "MorePassive") == 0) m_pOwner->m_bPassiveGroup = 1;
    }
    if (onlyValid && it == m_types.end()) return;
    if (m_pOwner != nullptr) m_pOwner->EndWith(IDOK);
}

void CMonitorConfigAdvDlg::OnOK() { ChooseType(false); }

void CMonitorConfigAdvDlg::OnCancel() {
    if (m_pOwner != nullptr) m_pOwner->EndWith(IDCANCEL);
}

void CMonitorConfigAdvDlg::OnDblClk() { ChooseType(true); }

void CMonitorConfigAdvDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (!m_bLaidOut || cx <= 0 || cy <= 0 || m_list.m_hWnd == nullptr) return;
    CRect r;
    m_list.GetWindowRect(&r);
    ScreenToClient(&r);
    m_list.MoveWindow(r.left, r.top, r.Width() + cx - m_rcLast.Width(),
                      r.Height() + cy - m_rcLast.Height());
    for (int id : {IDOK, IDCANCEL}) ReLayChild(*this, id, m_rcLast, cx, cy, kScaleFollowRight);
    m_rcLast = CRect(0, 0, cx, cy);
}
