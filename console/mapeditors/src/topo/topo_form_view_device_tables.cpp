// The device table commands of the editor's node menu (462 interfaces, 463 address forwarding,
// 464 ARP) and the hosts connected to the device (465): the network-management service is asked
// to read the tables afresh by a request worker while a modal wait box runs; on its answer the
// table dialog or the connected-hosts window opens.
#include <memory>
#include <string>

#include "console/controls/wait_dialog.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/connected_host_dialog.h"
#include "console/maps/ip_line.h"
#include "console/maps/snmp_device_aft.h"
#include "console/maps/snmp_device_arp.h"
#include "console/maps/snmp_device_int_face.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_line.h"

namespace {

std::string DeviceTableText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

struct DeviceTableCommand {
    UINT command;
    int code;
    unsigned captionText;
    unsigned waitText;  // 0: the wait box's own
};
constexpr DeviceTableCommand kDeviceTables[] = {
    {CTopoFormView::kCmdInterfaceTable, 23, 33282, 33656},
    {CTopoFormView::kCmdForwardingTable, 19, 33170, 0},
    {CTopoFormView::kCmdArpTable, 20, 34195, 0},
};

// The caption text's two "%s" replaced by the device's address and tree name, in that order;
// any other '%' stays as it is.
std::string FillCaption(const std::string& pattern, const std::string& address,
                        const std::string& name) {
    std::string out;
    const std::string* next[] = {&address, &name};
    std::size_t used = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && used < 2) {
            out += *next[used++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::unique_ptr<CSnmpDeviceTableView> MakeTableView(UINT command, CWnd* parent) {
    switch (command) {
        case CTopoFormView::kCmdInterfaceTable:
            return std::make_unique<CSnmpDeviceIntFace>(parent);
        case CTopoFormView::kCmdForwardingTable:
            return std::make_unique<CSnmpDeviceAFT>(parent);
        default:
            return std::make_unique<CSnmpDeviceARP>(parent);
    }
}

}  // namespace

std::string CTopoFormView::DeviceTableCaption(UINT command, CCommObj& device) {
    unsigned text = 0;
    for (const DeviceTableCommand& entry : kDeviceTables)
        if (entry.command == command) text = entry.captionText;
    std::string name;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        TreeData* node = nullptr;
        if (app->GetDataDocument().FindTreeData(std::string(device.m_strId.GetString()), node) ==
                0 &&
            node != nullptr)
            name = node->GetName().str();
    }
    return FillCaption(DeviceTableText(text), device.GetTargetIp().GetString(), name);
}

CCommObj* CTopoFormView::ClickedDevice() const {
    CTopoDevObj* node = FindNodeByBoxId(m_nClickedId);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* device = nullptr;
    if (node == nullptr || app == nullptr ||
        app->GetDataDocument().FindCommObj(node->GetKey(), device) != 0)
        return nullptr;
    return device;
}

void CTopoFormView::OnInterfaceTable() { RunDeviceTable(kCmdInterfaceTable); }
void CTopoFormView::OnForwardingTable() { RunDeviceTable(kCmdForwardingTable); }
void CTopoFormView::OnArpTable() { RunDeviceTable(kCmdArpTable); }

void CTopoFormView::RunDeviceTable(UINT command) {
    const DeviceTableCommand* entry = nullptr;
    for (const DeviceTableCommand& candidate : kDeviceTables)
        if (candidate.command == command) entry = &candidate;
    CCommObj* device = entry != nullptr ? ClickedDevice() : nullptr;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (device == nullptr || app == nullptr) return;
    auto table = MakeTableView(command, this);
    table->SetDevice(device);
    table->SetCaption(DeviceTableCaption(command, *device));

    NnmRequestStart start;
    start.deviceId = device->m_strId.GetString();
    start.code = entry->code;
    app->GetDataDocument().ResolveFixedTaskServer(start.taskServer,
                                                  CString(start.deviceId.c_str()));
    start.view = m_hWnd;
    m_nnmWorker.Start(std::move(start));

    HWND self = m_hWnd;
    INT_PTR answer = IDCANCEL;
    {
        CWaitDialog box(this);
        if (entry->waitText != 0) box.m_strMessage = DeviceTableText(entry->waitText);
        m_pNnmWaitBox = &box;
        answer = m_runWaitBox ? m_runWaitBox(box) : box.DoModal();
        m_pNnmWaitBox = nullptr;
    }
    // Nothing the worker could still post about may outlive this command's wait.
    m_nnmWorker.Stop();
    if (answer != IDOK || !::IsWindow(self)) return;
    if (m_runTableView)
        m_runTableView(*table);
    else
        table->DoModal();
}

// True when the wait box is up: the worker's message is for it. While the box is still being
// made, the message goes round the queue again, so that an answer arriving before the modal
// loop shows the box is not lost.
bool CTopoFormView::NnmWaitBoxReady(UINT message) {
    if (m_pNnmWaitBox == nullptr) return false;
    if (::IsWindow(m_pNnmWaitBox->m_hWnd) && m_pNnmWaitBox->IsWindowVisible()) return true;
    ::PostMessage(m_hWnd, message, 0, 0);
    return false;
}

LRESULT CTopoFormView::OnNnmReplyArrived(WPARAM, LPARAM) {
    if (NnmWaitBoxReady(CNnmRequestWorker::kReplyArrived))
        m_pNnmWaitBox->SendMessage(WM_COMMAND, IDOK, 0);
    return 0;
}

LRESULT CTopoFormView::OnNnmReplyTimeout(WPARAM, LPARAM) {
    if (m_pNnmWaitBox != nullptr && !NnmWaitBoxReady(CNnmRequestWorker::kReplyTimeout)) return 0;
    const std::string text = DeviceTableText(CNnmRequestWorker::kTextNnmNoAnswer);
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text, std::string(), 0);
    if (m_pNnmWaitBox != nullptr && ::IsWindow(m_pNnmWaitBox->m_hWnd))
        m_pNnmWaitBox->SendMessage(WM_COMMAND, IDCANCEL, 0);
    return 0;
}

std::vector<int> CTopoFormView::CollectLinkedInterfaces(const std::string& deviceId) const {
    std::vector<int> interfaces;
    CTopoDevObj* node = FindNodeByBoxId(m_nClickedId);
    if (node == nullptr) return interfaces;
    const COleDispatchDriver box = node->FindBox(m_chartDispatch);
    if (!box.IsAttached()) return interfaces;
    for (DISPID side : {DISPID{2}, DISPID{3}}) {  // incoming, then outgoing links
        for (long i = 0; i < ChartCount(box, side); ++i) {
            const CTopoLine* line = LineOfArrow(ChartItem(box, side, i));
            if (line == nullptr || line->m_pIpLine == nullptr) continue;
            const CIpLine& ip = *line->m_pIpLine;
            interfaces.push_back(ip.m_strSrcId == deviceId ? ip.m_nSrcIf : ip.m_nDestIf);
        }
    }
    return interfaces;
}

void CTopoFormView::OnConnectedHosts() {
    CCommObj* device = ClickedDevice();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (device == nullptr || app == nullptr) return;
    const std::string id = device->m_strId.GetString();
    CConnectedHostDialog hosts(this);
    hosts.SetDevice(device);
    m_pKeyAnchor = FindKeyDeviceAnchor(id);
    hosts.SetAnchor(m_pKeyAnchor);
    std::string name;
    TreeData* tree = nullptr;
    if (app->GetDataDocument().FindTreeData(id, tree) == 0 && tree != nullptr)
        name = tree->GetName().str();
    hosts.SetCaption(
        FillCaption(DeviceTableText(kTextHostsCaption), device->GetTargetIp().GetString(), name));
    hosts.ExcludedInterfaces() = CollectLinkedInterfaces(id);

    NnmRequestStart start;
    start.deviceId = id;
    start.code = 28;
    if (m_pKeyAnchor != nullptr) start.anchorId = m_pKeyAnchor->m_strId.GetString();
    app->GetDataDocument().ResolveFixedTaskServer(start.taskServer, CString(id.c_str()));
    start.view = m_hWnd;
    m_nnmWorker.Start(std::move(start));
    HWND self = m_hWnd;
    INT_PTR answer = IDCANCEL;
    {
        CWaitDialog box(this);
        m_pNnmWaitBox = &box;
        answer = m_runWaitBox ? m_runWaitBox(box) : box.DoModal();
        m_pNnmWaitBox = nullptr;
    }
    m_nnmWorker.Stop();
    if (!::IsWindow(self)) return;
    if (answer == IDOK) {
        if (m_runHostsDialog)
            m_runHostsDialog(hosts);
        else
            hosts.DoModal();
    }
    if (::IsWindow(self)) m_pKeyAnchor = nullptr;
}
