#include "console/configuration/config_syslog_dlg.h"

#include "console/configuration/rule_store_slots.h"

#include <list>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/template_monitors.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/obj_param.h"
#include "foundation/values/variable_data.h"

namespace {
constexpr int kColumnWidth = 80;
// The list's style: report view with tick boxes in column 0.
constexpr DWORD kRuleListStyle = 0x40d;
}  // namespace

CConfigSyslogDlg::CConfigSyslogDlg(ConfigSyslogRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

BOOL CConfigSyslogDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + 10, client.top + 10, client.right - 10, client.bottom - 40);
    if (m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kRuleListStyle, rect,
                      this, kRuleList)) {
        CDataHost& host = GetDataHost();
        int column = 0;
        for (const std::string& heading :
             {host.LoadText(kTextSyslogName), host.LoadText(kTextSyslogFacility),
              host.LoadText(kTextSyslogLevel), host.LoadText(kTextSyslogKey)}) {
            m_list.InsertColumn(column, heading.c_str(), LVCFMT_CENTER, kColumnWidth);
            m_list.EnableColumnSort(column++);
        }
    }
    LoadRuleRows();
    MarkExistingMonitors();
    CenterWindow();
    return TRUE;
}

SyslogRuleStore* CConfigSyslogDlg::Rules() {
    SyslogRuleStore* store = ConsoleSyslogRules();
    if (store != nullptr && store->m_rules.empty()) {
        CDataHost& host = GetDataHost();
        ReadSyslogConfig(*store, host.GetServerAddress(), host.GetWebPort());
    }
    return store;
}

void CConfigSyslogDlg::LoadRuleRows() {
    SyslogRuleStore* store = Rules();
    if (store == nullptr || m_list.m_hWnd == nullptr) return;
    for (const auto& [number, rule] : store->m_rules) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), rule->m_strName.c_str());
        if (row < 0) continue;
        m_list.SetItemText(row, 1, SyslogFacilityName(rule->m_nFacility));
        vorn::VariableData facility;
        facility.SetInt(rule->m_nFacility);
        m_list.SetCellSortValue(row, 1, facility);
        m_list.SetItemText(row, 2, SyslogLevelName(rule->m_nLevel));
        vorn::VariableData level;
        level.SetInt(rule->m_nLevel);
        m_list.SetCellSortValue(row, 2, level);
        m_list.SetItemText(row, 3, rule->m_strKey.c_str());
        m_list.SetCellSortValue(row, 3, vorn::VariableData(rule->m_strKey.c_str()));
        m_list.SetCheck(row, 0, 0);
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(rule.get()));
    }
}

void CConfigSyslogDlg::MarkExistingMonitors() {
    if (m_request.deviceId.empty()) return;
    std::set<int> known;
    if (SyslogRuleStore* store = ConsoleSyslogRules())
        for (const auto& [number, rule] : store->m_rules) known.insert(number);
    m_state = FindSyslogMonitors(m_request.monitorIds, known);
    for (const auto& [rule, id] : m_state.existing) TickRuleRows(rule);
}

void CConfigSyslogDlg::TickRuleRows(int rule) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        auto* data = reinterpret_cast<const SyslogRule*>(m_list.GetItemData(row));
        if (data != nullptr && data->m_nId == rule) m_list.SetCheck(row, 0, 1);
    }
}

std::vector<int> CConfigSyslogDlg::RowRules() {
    std::vector<int> rules;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (auto* data = reinterpret_cast<const SyslogRule*>(m_list.GetItemData(row)))
            rules.push_back(data->m_nId);
    return rules;
}

std::vector<int> CConfigSyslogDlg::TickedRules() {
    std::vector<int> rules;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        auto* data = reinterpret_cast<const SyslogRule*>(m_list.GetItemData(row));
        if (data != nullptr && m_list.GetCheck(row, 0) == 1) rules.push_back(data->m_nId);
    }
    return rules;
}

void CConfigSyslogDlg::AddInputPages(void*& pluginData, CCommObj& monitor) {
    const std::string input = std::string(kSyslogPlugin) + "\\Input";
    std::list<std::string> pages;
    if (ARB_ReopenSubKey(pluginData, input, 8) != 1 || ARB_SelectSubKeys(pluginData, pages) != 1)
        return;
    // The rule comes from the row, never from the template's default.
    const std::list<GivenInput> presets{GivenInput{"_syslogrule", "", ""}};
    for (const std::string& page : pages) {
        const std::string path = input + "\\" + page;
        if (ARB_ReopenSubKey(pluginData, path, 8) != 1) continue;
        PropertyMap own;
        monitor.CopyPropsTo(own);
        PropertyMap values;
        BuildTemplateDefaults(pluginData, path, presets, monitor, own, values);
        monitor.CopyPropMap(own);
        auto* section = new CObjParam(page);
        for (const auto& [name, value] : values) section->Set(name, value);
        monitor.Parts().m_params.push_back(section);
    }
}

void CConfigSyslogDlg::OnOK() {
    // Rule sets that could not be read would list every monitor of the device for removal.
    SyslogRuleStore* store = ConsoleSyslogRules();
    if (store == nullptr || store->m_rules.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoSyslogRules), std::string(), 0);
        return;
    }
    void* pluginData = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), pluginData, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(pluginData);
        ShowNoticeBox(GetDataHost().LoadText(kTextNoPluginData), std::string(), 0);
        return;
    }
    SyslogMonitorPlan plan;
    PlanSyslogMonitors(m_state, TickedRules(), true, plan);
    CDataHost& host = GetDataHost();
    std::string clientGuid;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        clientGuid = app->GetDataDocument().GetClientGuid();
    m_request.newMonitors.clear();
    for (int number : plan.newRules) {
        auto found = store->m_rules.find(number);
        if (found == store->m_rules.end()) continue;
        std::unique_ptr<CCommObj> monitor =
            MakeSyslogMonitor(m_request.deviceId, *found->second, host.GetServerAddress(),
                              host.GetWebPort(), clientGuid);
        AddInputPages(pluginData, *monitor);
        SetSyslogMonitorPages(*monitor, *found->second);
        m_request.newMonitors.push_back(std::move(monitor));
    }
    ARB_CloseARBHandle(pluginData);
    m_request.removals = plan.removals;
    CDSDialog::OnOK();
}
