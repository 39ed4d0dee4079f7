// Live information about the clicked device: its state pop-up (451), and what its front panel
// needs from the editor and the network-management service: the peers of its ports along the
// map's IP lines, the drawing related to it and its port states (command 16).
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "console/controls/device_pop_wnd.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/mapeditors/panel_port_states.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/ip_line.h"
#include "console/maps/topo_dev_obj.h"
#include "platform/wnd.h"

namespace {

constexpr DISPID kChartBoxes = 15;
constexpr DISPID kBoxId = 11;
constexpr DISPID kBoxKey = 61;

CCommObj* KnownObject(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
    return object;
}

std::string PeerText(const std::string& id, int port) {
    char text[32];
    std::snprintf(text, sizeof text, ":%d", port);
    return id + text;
}

}  // namespace

void CTopoFormView::OnNodeStatePopup() { ShowNodeStatePopup(); }

void CTopoFormView::ShowNodeStatePopup() {
    CTopoDevObj* node = FindNodeByBoxId(m_nClickedId);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (node == nullptr || app == nullptr) return;
    CCommObj* device = KnownObject(node->GetKey());
    TreeData* tree = nullptr;
    if (device == nullptr ||
        app->GetDataDocument().FindTreeData(std::string(device->m_strId.GetString()), tree) != 0 ||
        tree == nullptr)
        return;
    if (!m_pDevicePop) m_pDevicePop = std::make_unique<CDevicePopWnd>();
    m_pDevicePop->m_pOwnerView = this;
    const POINT screen = ScreenPointOf(m_ptPopup);
    m_pDevicePop->ShowSizable(this, tree, screen.x, screen.y);
}

void CTopoFormView::FillPanelPortLinks(std::map<std::string, std::string>& peers) const {
    std::string key;
    for (long i = ChartCount(m_chartDispatch, kChartBoxes) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(m_chartDispatch, kChartBoxes, i);
        if (ChartLong(box, kBoxId) == m_nClickedId) {
            key = ChartText(box, kBoxKey);
            break;
        }
    }
    if (key.empty()) return;
    for (const auto& line : m_ipLines.m_lines) {
        if (line->m_strSrcId == key && line->m_nSrcIf != -1 &&
            KnownObject(line->m_strDestId) != nullptr)
            peers[std::to_string(line->m_nSrcIf)] = PeerText(line->m_strDestId, line->m_nDestIf);
        if (line->m_strDestId == key && line->m_nDestIf != -1 &&
            KnownObject(line->m_strSrcId) != nullptr)
            peers[std::to_string(line->m_nDestIf)] = PeerText(line->m_strSrcId, line->m_nSrcIf);
    }
}

std::string CTopoFormView::PanelNameFor(CCommObj& device) {
    std::string name = device.GetPropByName("zq_relatepanel").GetString();
    if (name.empty()) name = device.GetTemplatePropText("Auto\\BaseInfo\\sysObjectID").GetString();
    return name;
}

int CTopoFormView::QueryPanelPortStates(std::map<std::string, std::string>& states,
                                        const std::string& deviceId) {
    states.clear();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return 0;
    std::string taskServer;
    app->GetDataDocument().ResolveFixedTaskServer(taskServer, CString(deviceId.c_str()));
    CWaitCursor wait;
    return QueryPortStates(deviceId, taskServer, m_nPortStateWaitMs, states);
}

CCommObj* CTopoFormView::FindKeyDeviceAnchor(const std::string& deviceId) const {
    for (const std::string& key : m_markedDevices)
        if (key == deviceId) return nullptr;
    for (long i = ChartCount(m_chartDispatch, kChartBoxes) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(m_chartDispatch, kChartBoxes, i);
        CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(box, kBoxId)));
        if (node == nullptr || node->m_pDevice == nullptr) continue;
        const std::string id = node->m_pDevice->m_strId.GetString();
        for (const std::string& key : m_markedDevices)
            if (key == id) return node->m_pDevice;
    }
    return nullptr;
}
