#include "monitor_config_dlg.h"

#include <algorithm>
#include <list>

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "platform/list_controls.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_messages.h"
#include "plugins/common/plugin_notice.h"
#include "plugins/common/threshold_dlg.h"
#include "snmp_plug_dialog.h"
#include "varbindwatch/custom_type_list.h"
#include "varbindwatch/oid_list.h"
#include "varbindwatch/snmp_monitor_definition.h"
#include "varbindwatch_ids.h"

namespace varbindwatch {

BEGIN_MESSAGE_MAP(CMonitorConfigDlg, CDSDialog)
ON_COMMAND(IDC_VW_ADD, OnAdd)
ON_COMMAND(IDC_VW_EDIT, OnEdit)
ON_COMMAND(IDC_VW_DELETE, OnDelete)
ON_COMMAND(IDC_VW_THRESHOLD, OnThreshold)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

namespace {

CMonitorConfigDlg::PlugRunner g_plugRunner = nullptr;
CMonitorConfigDlg::ThresholdRunner g_thresholdRunner = nullptr;
// ZQ_INI\Config has been reached once since the module was loaded.
bool g_configReached = false;

std::string ListText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

int ListNote(UINT id, int type = 0) {
    return tarvex::plugins::ShowPluginNoticeOnce(ListText(id).c_str(), "", type);
}

// A key handle closed when it goes out of scope.
struct ListKey {
    void* handle = reinterpret_cast<void*>(-1);
    ListKey() = default;
    ListKey(const ListKey&) = delete;
    ListKey& operator=(const ListKey&) = delete;
    ~ListKey() { CloseCTHandle(handle); }
};

}  // namespace

void CMonitorConfigDlg::SetRunners(PlugRunner plug, ThresholdRunner threshold) {
    g_plugRunner = plug;
    g_thresholdRunner = threshold;
}

CMonitorConfigDlg::CMonitorConfigDlg(CWnd* parent) : CDSDialog(IDD_VW_CONFIG, parent) {}

BOOL CMonitorConfigDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_VW_CONFIG, help, m_strServer) == 1)
        m_strHelpFile = help;
    m_list.Create(WS_CHILD | WS_VISIBLE | 9, RECT{38, 30, 511, 231}, this, IDC_VW_LIST);
    FillList();
    BuildDeviceProperties();
    return TRUE;
}

void CMonitorConfigDlg::FillList() {
    if (!g_configReached) {
        ListKey config;
        if (OpenKey(m_strServer, "ZQ_INI", "Config", config.handle, 8) != 1) return;
        g_configReached = true;
    }
    m_rows.clear();
    while (m_list.GetCount() > 0) m_list.DeleteString(0);
    {
        ListKey device;
        vorn::VariableData type;
        if (OpenKey(m_strServer, "ZQSE", m_strDeviceKey, device.handle, 40) != 1 ||
            GetKeyProperty(device.handle, "zqdevicetype", type) != 1)
            return;
        m_strDeviceType = VariableDataToString(type);
    }
    ReadCustomTypeRows(m_strServer, m_strDeviceType, m_rows);
    for (const TypeRow& row : m_rows) m_list.AddString(row.label.c_str());
    m_list.Invalidate();
}

void CMonitorConfigDlg::BuildDeviceProperties() {
    m_deviceProperties.clear();
    ListKey device;
    if (OpenKey(m_strServer, "ZQSE", m_strDeviceKey, device.handle, 40) != 1) {
        ListNote(IDS_VW_OPEN_FAILED);
        return;
    }
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(device.handle, properties) != 1) {
        ListNote(IDS_VW_PROPERTY_FAILED);
        return;
    }
    // Protected values go as stored (enciphered): they are deciphered on the task side only.
    for (const auto& [name, value] : properties)
        m_deviceProperties.push_back(name + "=" + VariableDataToString(value));
}

int CMonitorConfigDlg::SelectedRow() const {
    const int row = m_list.GetCurSel();
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CMonitorConfigDlg::Notify(UINT message, const std::string& typeId) {
    if (m_hNotify == nullptr || !::IsWindow(m_hNotify)) return;
    char text[260] = {};
    const std::string full = m_strDeviceType + "\\MonitorEx\\" + typeId;
    full.copy(text, sizeof text - 1);
    ::SendMessage(m_hNotify, message, 0, reinterpret_cast<LPARAM>(text));
}

void CMonitorConfigDlg::OnAdd() {
    CSnmpPlugDialog dialog(this);
    dialog.m_strDeviceType = m_strDeviceType;
    dialog.m_strServer = m_strServer;
    dialog.m_strTaskServer = m_strTaskServer;
    dialog.m_hNotify = m_hNotify;
    dialog.m_deviceProperties = m_deviceProperties;
    const INT_PTR result = g_plugRunner ? g_plugRunner(dialog) : dialog.DoModal();
    // A failed save answers its own result: no row and nothing pending for a type not there.
    if (result != IDOK) return;
    m_rows.push_back({dialog.m_strNewTypeId, dialog.m_strLabel});
    m_list.AddString(dialog.m_strLabel.c_str());
    m_pendingThresholds.push_back(dialog.m_strNewTypeId);
    m_list.Invalidate();
}

void CMonitorConfigDlg::OnEdit() {
    const int row = SelectedRow();
    if (row < 0) return;
    CSnmpPlugDialog dialog(this);
    dialog.m_strDeviceType = m_strDeviceType;
    dialog.m_strMonitorKeyPath = m_strDeviceType + "\\MonitorEx\\" + m_rows[row].typeId;
    dialog.m_strServer = m_strServer;
    dialog.m_strTaskServer = m_strTaskServer;
    dialog.m_hNotify = m_hNotify;
    dialog.m_deviceProperties = m_deviceProperties;
    dialog.m_bEditMode = true;
    const INT_PTR result = g_plugRunner ? g_plugRunner(dialog) : dialog.DoModal();
    if (result != IDOK) return;
    m_rows[row].typeId = dialog.m_strTypeId;
    m_rows[row].label = dialog.m_strLabel;
}

void CMonitorConfigDlg::OnDelete() {
    const int row = SelectedRow();
    if (row < 0) return;
    // The question is modal: while it waits, other messages may change the rows, so the type
    // is taken before it and its row found again after the server's answer.
    const std::string typeId = m_rows[row].typeId;
    if (ListNote(IDS_VW_CONFIRM_DELETE, 1) != 1) return;
    SnmpMonitorDefinition definition;
    definition.SetTarget(m_strServer, m_strDeviceType, m_strDeviceType + "\\MonitorEx\\" + typeId);
    if (!definition.Delete(typeId)) {
        // The type may still be there: the row stays and the console is told nothing.
        ListNote(IDS_VW_DELETE_FAILED);
        return;
    }
    const auto gone = std::find_if(m_rows.begin(), m_rows.end(), [&typeId](const CustomTypeRow& r) {
        return r.typeId == typeId;
    });
    if (gone != m_rows.end()) {
        m_list.DeleteString(static_cast<int>(gone - m_rows.begin()));
        m_rows.erase(gone);
    }
    Notify(tarvex::plugins::kMsgDefinitionDeleted, typeId);
    m_pendingThresholds.erase(
        std::remove(m_pendingThresholds.begin(), m_pendingThresholds.end(), typeId),
        m_pendingThresholds.end());
    m_list.Invalidate();
}

void CMonitorConfigDlg::OnThreshold() {
    const int row = SelectedRow();
    if (row < 0) return;
    const std::string typeId = m_rows[row].typeId;
    auto pending = std::find(m_pendingThresholds.begin(), m_pendingThresholds.end(), typeId);
    if (pending == m_pendingThresholds.end()) {
        ListNote(IDS_VW_CHOOSE_NEW);
        return;
    }
    tarvex::plugins::CThresholdDlg dialog(IDD_VW_THRESHOLD, this);
    dialog.m_strServer = m_strServer;
    dialog.SetModalForm({IDS_VW_AND, IDS_VW_OR, IDS_VW_CHECK_THRESHOLD, IDS_VW_EDIT_FAILED},
                        {typeId, m_strDeviceType});
    const INT_PTR result = g_thresholdRunner ? g_thresholdRunner(dialog) : dialog.DoModal();
    if (result != IDOK) return;
    m_pendingThresholds.erase(pending);
    Notify(tarvex::plugins::kMsgDefinitionSaved, typeId);
}

bool CMonitorConfigDlg::EndIfNothingPending() {
    if (!m_pendingThresholds.empty()) {
        ListNote(IDS_VW_SET_THRESHOLDS);
        return false;
    }
    EndDialog(IDOK);
    return true;
}

void CMonitorConfigDlg::OnOK() { EndIfNothingPending(); }

void CMonitorConfigDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) != SC_CLOSE) {
        CDSDialog::OnSysCommand(id, lParam);
        return;
    }
    EndIfNothingPending();
}

}  // namespace varbindwatch
