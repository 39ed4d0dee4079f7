// The device menu's tools for the clicked device (535 ping, 536 Telnet, 537 SSH, 538 trace
// route, 539 remote desktop, 540 web page) and the key devices of the network (436, kept under
// NNM\KeyDevices: one integer property of value 1 per device, named by its id).
#include <list>
#include <string>
#include <utility>

#include "console/common/request_dialogs.h"
#include "console/common/requests/ping_request.h"
#include "console/common/requests/trace_route_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/mapeditors/remote_tool_launch.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/topo_dev_obj.h"
#include "datalane/datalane.h"

namespace {

constexpr char kKeyDevicesKey[] = "KeyDevices";
constexpr unsigned kKeyMode = 8;

// Moves an NNM handle to its "KeyDevices" sub-key, making it below the main key when missing
// (ReopenOrCreateSubKey makes only the levels below a path's first).
bool ReopenKeyDevicesKey(void*& key) {
    int status = ReopenSubKey(key, kKeyDevicesKey, kKeyMode);
    if (status == kKeyMissing && ReopenSubKey(key, std::string(), kKeyMode) == kKeyOk) {
        std::string name = kKeyDevicesKey;
        if (AppendSubKey(key, name) == kKeyOk) status = ReopenSubKey(key, kKeyDevicesKey, kKeyMode);
    }
    return status == kKeyOk;
}

}  // namespace

std::string CTopoFormView::ClickedDeviceAddress() const {
    CCommObj* device = ClickedDevice();
    return device != nullptr ? std::string(device->GetTargetIp().GetString()) : std::string();
}

void CTopoFormView::OnPing() {
    const std::string address = ClickedDeviceAddress();
    if (address.empty()) return;
    PingRequest request;
    request.host = address;
    request.startAtOnce = true;
    RunDialog(m_hWnd, request);
}

void CTopoFormView::OnTraceRoute() {
    const std::string address = ClickedDeviceAddress();
    if (address.empty()) return;
    TraceRouteRequest request;
    request.host = address;
    request.startAtOnce = true;
    RunDialog(m_hWnd, request);
}

void CTopoFormView::OnTelnet() { StartRemoteTool(remote_tool::kCmdTelnet); }
void CTopoFormView::OnSsh() { StartRemoteTool(remote_tool::kCmdSsh); }
void CTopoFormView::OnRemoteDesktop() { StartRemoteTool(remote_tool::kCmdRemoteDesktop); }
void CTopoFormView::OnOpenWebPage() { StartRemoteTool(remote_tool::kCmdWebPage); }

bool CTopoFormView::StartRemoteTool(UINT command) {
    const std::string address = ClickedDeviceAddress();
    if (address.empty()) return false;
    std::string browser;
    if (command == remote_tool::kCmdWebPage) {
        browser = remote_tool::ReadBrowserPath();
        if (browser.empty()) return false;
    }
    const std::string line = remote_tool::CommandLineFor(command, address, browser);
    if (line.empty()) return false;
    return m_startProcess ? m_startProcess(line) : remote_tool::StartToolProcess(line);
}

void CTopoFormView::LoadKeyDevices() {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return;
    void*& key = lease.Key();
    if (ReopenSubKey(key, kKeyDevicesKey, kKeyMode) != 1) return;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key, properties) != 1) return;
    for (const auto& property : properties) m_markedDevices.push_back(property.first);
}

void CTopoFormView::OnSetKeyDevice() {
    CTopoDevObj* node = FindNodeByBoxId(m_nClickedId);
    if (node == nullptr || node->m_pDevice == nullptr) return;
    const std::string id = node->m_pDevice->m_strId.GetString();
    if (id.empty()) return;
    bool stored = false;
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return;
        void*& key = lease.Key();
        if (!ReopenKeyDevicesKey(key)) return;
        stored = PutKeyPropertyInt(id, 1, key);
    }
    if (!stored) return;
    m_markedDevices.push_back(id);
    const std::string text = GetDataHost().LoadText(static_cast<int>(kTextKeyDeviceSet));
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text, std::string(), 0);
}
