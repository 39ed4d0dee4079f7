/*
 * Fills the console's lookup tables with what the network configuration screens need: the node
 * document's slot and maker, the job model's slot, one left pane, the center pages, the tab
 * windows and the menu tables. No view is made here. The tables receive function pointers, and
 * each factory builds a new view when it is called. Each entry is keyed by a code constant, so a
 * screen is reached through its code.
 */
#include "console/netconfig/register.h"

#include <memory>

#include "console/core/document_slots.h"
#include "console/core/node_document_maker.h"
#include "console/core/view_codes.h"
#include "console/frame/center_page_table.h"
#include "console/frame/left_pane_table.h"
#include "console/netconfig/hq_net_config_manager_view.h"
#include "console/netconfig/hq_net_icon_list_view.h"
#include "console/netconfig/net_cfg_d_total_view.h"
#include "console/netconfig/net_cfg_d_virsion_view.h"
#include "console/netconfig/net_cfg_device_view.h"
#include "console/netconfig/net_cfg_group_view.h"
#include "console/netconfig/net_config_job_model.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/net_detail_report_view.h"
#include "console/netconfig/net_job_set_view.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "console/pages/node/tab_window_table.h"

namespace {

// The factories return the base class the table works with, not the class they build. Ownership
// goes to the caller with the unique_ptr.
std::unique_ptr<CHqLeftChildView> MakeNetworkCfgView() {
    return std::make_unique<CNetworkCfgView>();
}

std::unique_ptr<CHqCenterChildView> MakeNetCfgGroupView() {
    return std::make_unique<CNetCfgGroupView>();
}

std::unique_ptr<CHqCenterChildView> MakeNetCfgDeviceView() {
    return std::make_unique<CNetCfgDeviceView>();
}

std::unique_ptr<CWnd> MakeNetIconListView() { return std::make_unique<HqNetIconListView>(); }

std::unique_ptr<CWnd> MakeNetDetailReportView() { return std::make_unique<CNETDetailReportView>(); }
std::unique_ptr<CWnd> MakeNetCfgDTotalView() { return std::make_unique<CNetCfgDTotalView>(); }
std::unique_ptr<CWnd> MakeNetCfgDVirsionView() { return std::make_unique<CNetCfgDVirsionView>(); }
std::unique_ptr<CWnd> MakeNetConfigManagerView() {
    return std::make_unique<CHqNetConfigManagerView>();
}

}  // namespace

void RegisterNetConfig() {
    // The node document is the data document's, made and linked before its load.
    DocumentSlotType<CNodeDocument> nodes;
    // Set before the slot is registered: the next line moves `nodes` away, so a setting made after
    // it would not reach the registered slot.
    nodes.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(nodes));
    SetNodeDocumentMaker(MakeNodeDocument);
    RegisterNetJobModelSlot();
    RegisterLeftPane(kViewCodeNetworkConfig, &MakeNetworkCfgView);
    // The group and device page codes belong to the tree class, while the job set page brings both
    // its own code and its own Make.
    RegisterCenterPageConstructor(CNetCnfTree::kGroupPageCode, &MakeNetCfgGroupView);
    RegisterCenterPageConstructor(CNetCnfTree::kDevicePageCode, &MakeNetCfgDeviceView);
    RegisterCenterPageConstructor(CNetJobSetView::kPageCode, &CNetJobSetView::Make);
    // The tab windows use the kViewCode of the view itself, so the code and the factory on one
    // line must name the same class.
    RegisterTabWindowConstructor(HqNetIconListView::kViewCode, &MakeNetIconListView);
    RegisterTabWindowConstructor(CNETDetailReportView::kViewCode, &MakeNetDetailReportView);
    RegisterTabWindowConstructor(CNetCfgDTotalView::kViewCode, &MakeNetCfgDTotalView);
    RegisterTabWindowConstructor(CNetCfgDVirsionView::kViewCode, &MakeNetCfgDVirsionView);
    RegisterTabWindowConstructor(CHqNetConfigManagerView::kViewCode, &MakeNetConfigManagerView);
    SetNetConfigMenuTables();
}
