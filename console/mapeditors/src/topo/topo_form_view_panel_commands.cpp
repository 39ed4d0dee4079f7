// The front panel of the clicked device (458) and the choice of the drawing related to it
// (459), both windows of console/maps: the panel is modeless and lives on after the command
// (it deletes itself when closed); the choice is modal.
#include <map>
#include <optional>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/entity_tree_node.h"
#include "console/mapeditors/nnm_request_worker.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/net_panel.h"
#include "console/maps/net_panel_show_dialog.h"
#include "console/maps/select_net_panel_dialog.h"

void CTopoFormView::OnShowPanel() {
    CCommObj* device = ClickedDevice();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (device == nullptr || app == nullptr) return;
    const std::string id = device->m_strId.str();
    // Data never fetched: a tree without a node.
    if (device->PartsView().m_deviceData.View().m_children.empty())
        device->LoadFromTree(app->GetServerAddress().c_str(), id.c_str(), device->m_nDisabled);
    std::optional<CNetPanel> panel;
    const std::string name = PanelNameFor(*device);
    if (!name.empty()) {
        panel.emplace();
        if (panel->Load(name) != 1) panel.reset();
    }
    std::map<std::string, std::string> peers;
    FillPanelPortLinks(peers);
    std::map<std::string, std::string> states;
    if (!CNnmRequestWorker::IsTestMode()) QueryPanelPortStates(states, id);
    const CNetPanel* related = panel ? &*panel : nullptr;
    if (m_openPanel)
        m_openPanel(*device, related, states, peers);
    else
        CNetPanelShowDialog::Open(nullptr, device, related, std::move(states), std::move(peers));
}

void CTopoFormView::OnRelatePanel() {
    CCommObj* device = ClickedDevice();
    if (device == nullptr) return;
    CSelectNetPanelDialog dialog(this);
    dialog.SetDevice(device);
    if (m_runRelateDialog)
        m_runRelateDialog(dialog);
    else
        dialog.DoModal();
}
