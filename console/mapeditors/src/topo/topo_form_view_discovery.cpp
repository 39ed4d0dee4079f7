// A network discovery started from the chart (484): the options and the task server from the
// discovery dialog, the selected devices as the service's starting list, the auto-topology
// tree's listener started on the reply queue, then the command to the network-management
// service. The answers come back as messages: a device found (2194), the discovery ended
// (2199), a device node replaced by another (2100).
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/scan_method_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/mapeditors/discovery_request.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/ip_line.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr DISPID kSelectedBoxes = 53;
constexpr DISPID kDiscoveryBoxKey = 61;
constexpr int kTimePatternText = 185;
constexpr int kDiscoveryCode = 4;
constexpr int kQueueOpened = 1;

std::string NowText() {
    CDataHost& host = GetDataHost();
    return vorn::TimeFace(host.Now()).FormatPattern(host.LoadText(kTimePatternText));
}

}  // namespace

std::string CTopoFormView::MakeDiscoveryReplyQueue() {
    return GetDataHost().GetUserId() + "_SearchDeviceMq_" + NowText();
}

std::string CTopoFormView::MakeDeviceListQueue() {
    return "searchdevice-" + CreateUuidString() + "-" + NowText();
}

std::vector<std::string> CTopoFormView::SelectedBoxKeys() const {
    std::vector<std::string> keys;
    for (long i = 0; i < ChartCount(m_chartDispatch, kSelectedBoxes); ++i)
        keys.push_back(ChartText(ChartItem(m_chartDispatch, kSelectedBoxes, i), kDiscoveryBoxKey));
    return keys;
}

void CTopoFormView::OnDiscover() {
    // The dialog opens with its "mgline=1" box (1177) ticked: the lines found are drawn.
    ScanMethodRequest request;
    HWND self = m_hWnd;
    const INT_PTR answer =
        m_runDiscoveryDialog ? m_runDiscoveryDialog(request) : RunDialog(self, request);
    if (answer != IDOK || !::IsWindow(self)) return;
    CDataHost& host = GetDataHost();
    const std::string consoleServer = host.GetServerAddress();
    const std::string taskServer = discovery::ResolveTaskServer(request.taskServer, consoleServer);
    const bool single = host.IsSingleServer();
    const std::string pushServer = single ? consoleServer : taskServer;

    NnmLongCommand record;
    const std::string replyQueue = MakeDiscoveryReplyQueue();
    const std::string listQueue = MakeDeviceListQueue();
    record.SetReplyQueue(replyQueue);
    record.SetMethods(request.methods, listQueue);
    record.SetFirstServer(consoleServer);
    if (single) record.SetSecondServer(taskServer);

    std::vector<char> start = discovery::BuildListenerStart(taskServer, replyQueue);
    if (const HWND views = GetViewWindow(kViewTreeCode))
        ::SendMessage(views, kStartListenerMessage, 0, reinterpret_cast<LPARAM>(start.data()));
    if (!::IsWindow(self)) return;
    PushDiscoveryDeviceList(listQueue, pushServer);
    PushNnmCommand(pushServer, kDiscoveryCode, record);
}

bool CTopoFormView::PushDiscoveryDeviceList(const std::string& queue,
                                            const std::string& pushServer) {
    void* handle = nullptr;
    if (OpenMQ(pushServer, queue, "", handle, 2, 4) != kQueueOpened) return false;
    const std::vector<char> bytes = discovery::BuildDeviceList(SelectedBoxKeys());
    vorn::VariableData list;
    list.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
    const int pushed = PushMQMessage(handle, list, "devices", 1);
    // The queue stays for the service; only the handle goes.
    CloseZQHandle(handle);
    return pushed == kQueueOpened;
}

LRESULT CTopoFormView::OnDeviceDiscovered(WPARAM, LPARAM lParam) {
    const char* id = reinterpret_cast<const char*>(lParam);
    if (id == nullptr || m_pTopoly == nullptr || m_pTopoly->m_bMainTopo == 0 || !IsWindowVisible())
        return 1;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* device = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(id, device) != 0 || device == nullptr)
        return 1;
    PlaceDevice(device);
    return 1;
}

LRESULT CTopoFormView::OnDeviceIdChanged(WPARAM wParam, LPARAM lParam) {
    const auto* before = reinterpret_cast<const TreeData*>(wParam);
    const auto* after = reinterpret_cast<const TreeData*>(lParam);
    if (before == nullptr || after == nullptr) return 0;
    if (m_ipLines.m_lines.empty()) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            LoadIpLines(m_ipLines, keys, "line");
        }
    }
    const std::string oldId = before->GetId().str();
    const std::string newId = after->GetId().str();
    for (const auto& line : m_ipLines.m_lines) {
        if (line->m_strDestId == oldId) line->m_strDestId = newId;
        if (line->m_strSrcId == oldId) line->m_strSrcId = newId;
    }
    return 1;
}
