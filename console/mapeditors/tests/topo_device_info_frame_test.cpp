// The sample switch's live information from the topology editor inside the logged-in console,
// with the stand-in network-management service answering on the data server's queues: its
// address-forwarding table, the hosts connected to it and its front panel (the drawing of its
// kind, its ports by state). Pictures under <build>/artefacts/console-frame/
// topo_switch_panel_<en|zh>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/wait_dialog.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_view.h"
#include "console/mapeditors/register.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/connected_host_dialog.h"
#include "console/maps/net_panel_show_dialog.h"
#include "console/maps/register.h"
#include "console/maps/snmp_device_aft.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "console/navigation/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "standins/nnm_service.h"
#include "testing/test_paths.h"

namespace topo_device_info_frame_test {

using PortTexts = std::map<std::string, std::string>;

class TopoDeviceInfoFrameTest : public main_frame_test::MainFrameTest,
                                public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterMaps();
        RegisterMapEditors();
    }
    void TearDown() override {
        nnm_.reset();
        MainFrameTest::TearDown();
    }
    CTopoFormView* OpenMainMap() {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        CTopoTree* root = GetDocumentTopoTree(app->GetDataDocument());
        if (root == nullptr) return nullptr;
        if (!Settle([&] { return CTopoTree::FindTopoly(root, "Topo.1") != nullptr; }))
            return nullptr;
        CTopoly* map = CTopoTree::FindTopoly(root, "Topo.1");
        ShowPageData data;
        data.sourceCode = kViewCodeViewTree;
        data.pageCode = CTopoFormView::kPageCode;
        data.title = map->m_strLabel.c_str();
        data.mapObject = map;
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeViewTree);
        auto* editor = dynamic_cast<CTopoFormView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kViewCodeTopology)));
        if (editor == nullptr ||
            !Settle([&] { return editor->IsWindowVisible() && editor->CurrentMap() == map; }))
            return nullptr;
        return editor;
    }

    std::unique_ptr<standins::NnmService> nnm_;
};

TEST_P(TopoDeviceInfoFrameTest, TheSwitchsTablesHostsAndPanelOpenFromTheMap) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    standins::NnmServiceOptions options;
    options.data_port = port_;
    options.poll_ms = 20;
    nnm_ = std::make_unique<standins::NnmService>(options);
    std::string error;
    ASSERT_TRUE(nnm_->Start(&error)) << error;
    // The port pictures the build draws, in the program folder's devimg.
    std::filesystem::create_directories(program_ / "devimg");
    for (const char* picture : {"greenp.gif", "yellowp.gif", "redp.gif"}) {
        std::error_code ec;
        std::filesystem::copy_file(tarvex_test::BuildPath(std::string("bin/devimg/") + picture),
                                   program_ / "devimg" / picture,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    CTopoFormView* editor = OpenMainMap();
    ASSERT_NE(editor, nullptr);
    CTopoDevObj* node = editor->FindNodeByKey("1.SD.4");
    ASSERT_NE(node, nullptr);
    editor->m_nClickedId = node->m_nBoxId;
    editor->m_runWaitBox = [](CWaitDialog& wait) { return wait.DoModal(); };

    // The forwarding table as the service read it afresh.
    std::vector<int> rows;
    editor->m_runTableView = [&](CSnmpDeviceTableView& table) {
        EXPECT_TRUE(table.Create(CSnmpDeviceAFT::kTemplate, nullptr));
        rows.push_back(table.List().GetItemCount());
        table.DestroyWindow();
        return static_cast<INT_PTR>(IDOK);
    };
    editor->SendMessage(WM_COMMAND, CTopoFormView::kCmdForwardingTable, 0);
    EXPECT_EQ(rows, (std::vector<int>{10}));

    // The hosts connected to it. The sample's key device (the Windows server, read from the
    // service's list when the view was made) is the anchor the request names: the service writes
    // the anchor's ARP table too, which alone knows the address of the host on port 7.
    EXPECT_EQ(editor->m_markedDevices, (std::list<std::string>{"1.SD.1"}));
    struct HostsSeen {
        std::string anchor;
        std::map<std::string, std::string> addressByMac;
    };
    std::vector<HostsSeen> hosts;
    editor->m_runHostsDialog = [&](CConnectedHostDialog& dialog) {
        HostsSeen seen;
        if (editor->m_pKeyAnchor != nullptr)
            seen.anchor = editor->m_pKeyAnchor->m_strId.GetString();
        EXPECT_TRUE(dialog.Create(CConnectedHostDialog::kTemplate, nullptr));
        for (const CHost& host : dialog.Hosts())
            seen.addressByMac[host.m_strMac] = host.m_strAddress;
        hosts.push_back(std::move(seen));
        dialog.DestroyWindow();
        return static_cast<INT_PTR>(IDOK);
    };
    editor->SendMessage(WM_COMMAND, CTopoFormView::kCmdConnectedHosts, 0);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].anchor, "1.SD.1");
    EXPECT_EQ(hosts[0].addressByMac["00:50:56:00:07:01"], "10.10.5.13");  // the anchor's row
    EXPECT_EQ(hosts[0].addressByMac["00:50:56:00:05:01"], "10.10.5.11");  // the switch's own
    ASSERT_EQ(hosts[0].addressByMac.count("00:50:56:00:0b:01"), 1u);
    EXPECT_EQ(hosts[0].addressByMac["00:50:56:00:0b:01"], "");  // known to neither
    // On the key device itself: no anchor, and no ARP table of another device is asked for.
    CTopoDevObj* keyNode = editor->FindNodeByKey("1.SD.1");
    ASSERT_NE(keyNode, nullptr);
    editor->m_nClickedId = keyNode->m_nBoxId;
    editor->SendMessage(WM_COMMAND, CTopoFormView::kCmdConnectedHosts, 0);
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[1].anchor, "");
    EXPECT_TRUE(hosts[1].addressByMac.empty());
    editor->m_nClickedId = node->m_nBoxId;

    // Its front panel: the drawing of its kind (named by its sysObjectID), its ports by state.
    CNetPanelShowDialog* panel = nullptr;
    editor->m_openPanel = [&](CCommObj& device, const CNetPanel* drawing, const PortTexts& states,
                              const PortTexts& peers) {
        panel = CNetPanelShowDialog::Open(nullptr, &device, drawing, states, peers);
    };
    editor->SendMessage(WM_COMMAND, CTopoFormView::kCmdShowPanel, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IsDrawingLoaded(), 1);
    EXPECT_EQ(panel->PortStateMap.size(), 26u);
    EXPECT_EQ(panel->PortStateMap["12"], "3");
    EXPECT_FALSE(panel->PortPeerMap.empty());
    display_->PumpUntilIdle();
    EXPECT_TRUE(
        frame_shots::Keep(frame_shots::Compose(*display_),
                          std::string("topo_switch_panel_") + (GetParam() == 1 ? "en" : "zh")));
    panel->DestroyWindow();
    display_->PumpUntilIdle();
    editor->m_bModified = 0;
}

INSTANTIATE_TEST_SUITE_P(Languages, TopoDeviceInfoFrameTest, ::testing::Values(1, 0));

}  // namespace topo_device_info_frame_test
