// The logic map editor's information pop-ups of the view mode: a quota's device, monitor and
// latest value, a device's name and address (with its load figures for an SNMP device), and
// the traffic of a line's interface monitors. Each is a CCustomMenu of text rows.
#include <algorithm>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/frame/custom_menu.h"
#include "console/mapeditors/logic_click_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/topo_info_card.h"
#include "console/maps/monitor_quota.h"
#include "editor_lookups.h"
#include "platform/codepage.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kTextQuotaDevice = 34856;
constexpr int kTextQuotaMonitor = 34739;
constexpr int kTextDeviceName = 34491;
constexpr int kTextDeviceAddress = 34260;
constexpr int kTextDeviceCpu = 34855;
constexpr int kTextDeviceMemory = 33457;
constexpr int kTextDeviceLastTime = 34619;

}  // namespace

void CLogicFormView::ShowInfoPopup(const std::vector<std::string>& rows, POINT screen) {
    if (rows.empty()) return;
    // When m_showPopup is set it takes the rows and no menu is built.
    if (m_showPopup) {
        m_showPopup(rows, screen);
        return;
    }
    DSMenuItem* root = MakeCardMenu(rows);
    if (root == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        // Until SetMenuItem the menu tree belongs to this method and must be freed here when the
        // window cannot be created. After that call it is left to the menu.
        FreeDSMenuItem(root);
        return;
    }
    menu.SetMenuItem(root, true);
    menu.TrackPopupMenu(0, screen.x, screen.y, this);
}

void CLogicFormView::ShowQuotaPopup(const CMonitorQuota& quota, POINT screen) {
    std::vector<std::string> rows;
    CDataHost& host = GetDataHost();
    // The quota stores the monitor's id alone; the device is the monitor's parent in the tree.
    const std::string deviceId = GetParentId(quota.m_strMonitorId);
    CCommObj* device = EditorObject(deviceId);
    if (device != nullptr)
        rows.push_back(FillLogicCardText(host.LoadText(kTextQuotaDevice),
                                         CardValue::Text(EditorTreeName(deviceId))));
    CCommObj* monitor = EditorObject(quota.m_strMonitorId);
    // A missing device costs one row, but without the monitor there is no value to show and the
    // pop-up does not open.
    if (monitor == nullptr) return;
    rows.push_back(FillLogicCardText(host.LoadText(kTextQuotaMonitor),
                                     CardValue::Text(EditorTreeName(quota.m_strMonitorId))));
    const std::string plugin = monitor->GetPropByName("zqpluginname").str();
    std::string value;
    // With a single server the value is asked for through its address and web port. Otherwise the
    // device's log server has to be found first, so without the device the value stays empty.
    if (host.IsSingleServer()) {
        value = monitor
                    ->GetLatestValueText(quota.m_strParam.c_str(), m_serverAddress.c_str(),
                                         host.GetWebPort())
                    .str();
    } else if (device != nullptr) {
        // The lock covers both the search for the log server and the reading of the value. It ends
        // with this block, so it is not held while the pop-up is open.
        CAppDataLock lock;
        const std::string logServer =
            device
                ->GetLogDBServer(m_serverAddress.c_str(), host.GetDataSource(), false,
                                 host.GetEntityRootKey())
                .str();
        value = monitor->GetLatestValue(quota.m_strParam.c_str(), logServer.c_str()).str();
    }
    std::list<CReturn*> definitions;
    GetPluginReturnList(host.GetPluginLabelCache(), plugin.c_str(), definitions,
                        host.GetLocalTreeFile());
    for (const CReturn* definition : definitions) {
        // The row's label and unit come from the first definition named like the quota's
        // parameter. With the label "Load", the value "42" and the unit "%", the row reads "Load",
        // the padding, then ":42%". Without a match there is no value row.
        if (definition->m_strName.str() != quota.m_strParam) continue;
        rows.push_back(definition->m_strLabel.str() + "                  :" + value +
                       definition->m_strUnit.str());
        break;
    }
    ShowInfoPopup(rows, screen);
}

void CLogicFormView::GetSnmpDeviceLoad(CCommObj& device, double& cpu, double& memory,
                                       std::string& lastTime) {
    // The outputs are reset first: -1 means no figure and an empty text means no time, which
    // ShowDevicePopup tests before adding a row.
    cpu = -1;
    memory = -1;
    lastTime.clear();
    CHqDataDocoment* document = EditorDocument();
    const std::string id = device.m_strId.GetString();
    const auto figure = [&](const char* name, double& out) {
        // The monitor's id is built from the device's: "d1" and "NetWorkCPU" give
        // "d1.SubMonitor.NetWorkCPU_". A monitor in a state outside 1 to 3 leaves its figure at
        // -1.
        CCommObj* monitor = EditorObject(id + ".SubMonitor." + name + "_");
        if (monitor == nullptr || monitor->m_nState < 1 || monitor->m_nState > 3) return;
        // The dynamic data is fetched before the text is read. Without a document, the text comes
        // from what the monitor already holds.
        if (document != nullptr) document->FetchObjectDynamicData(monitor);
        const std::string text = SecondLatestValueText(*monitor);
        // Text that does not start with a number turns into 0, which is shown as a figure; an
        // empty text keeps the -1.
        if (!text.empty()) out = std::atof(text.c_str());
    };
    figure("NetWorkCPU", cpu);
    figure("NetWorkMemory", memory);
    // The polling time is read whatever the monitor's state, unlike the two figures above.
    if (CCommObj* poll = EditorObject(id + ".SubMonitor.SnmpLastStringTime_")) {
        if (document != nullptr) document->FetchObjectDynamicData(poll);
        lastTime = SecondLatestValueText(*poll);
    }
}

void CLogicFormView::ShowDevicePopup(const std::string& id, POINT screen) {
    CDataHost& host = GetDataHost();
    CCommObj* device = EditorObject(id);
    if (device == nullptr) return;
    std::vector<std::string> rows;
    std::string snmpType;
    const std::string address = device->GetTargetIp().str();
    // Having the property is what makes a device count as SNMP here; its value is not used.
    if (device->GetPropValueText("_snmpdevicetype", snmpType)) {
        double cpu = -1;
        double memory = -1;
        std::string lastTime;
        GetSnmpDeviceLoad(*device, cpu, memory, lastTime);
        rows.push_back(
            FillLogicCardText(host.LoadText(kTextDeviceName), CardValue::Text(EditorTreeName(id))));
        rows.push_back(
            FillLogicCardText(host.LoadText(kTextDeviceAddress), CardValue::Text(address)));
        // A load of 0 is a valid figure and gets its row; the -1 for no figure does not.
        if (cpu >= 0)
            rows.push_back(
                FillLogicCardText(host.LoadText(kTextDeviceCpu), CardValue::Number(cpu)));
        if (memory >= 0)
            rows.push_back(
                FillLogicCardText(host.LoadText(kTextDeviceMemory), CardValue::Number(memory)));
        if (!lastTime.empty())
            rows.push_back(
                FillLogicCardText(host.LoadText(kTextDeviceLastTime), CardValue::Text(lastTime)));
    } else {
        // The labels are UTF-8 literals, so they go through from_utf8 before being joined with the
        // device's own texts.
        rows.push_back(tarvex::from_utf8("名称               :") + device->m_strId.GetString());
        rows.push_back(tarvex::from_utf8("IP地址            :") + address);
    }
    ShowInfoPopup(rows, screen);
}
