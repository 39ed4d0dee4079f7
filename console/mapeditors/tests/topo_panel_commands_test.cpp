// The front-panel commands of the device menu against the stand-in data server (the sample's
// drawings) and network-management service: which drawing the panel gets, the port states and
// peers it is given, test mode, and the relate dialog opened for the device.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/data/comm_obj_parts.h"
#include "console/data/entity_tree_node.h"
#include "console/maps/net_panel.h"
#include "console/maps/net_panel_show_dialog.h"
#include "console/maps/select_net_panel_dialog.h"
#include "standins/nnm_service.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

using PortTexts = std::map<std::string, std::string>;

class PanelHost : public TopoTextHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "admin"; }
};

struct OpenedPanel {
    std::string device;
    std::string panel;  // the drawing's name, empty for none
    std::string sysName;
    PortTexts states;
    PortTexts peers;
};

class TopoPanelCommandsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        panelHost_.texts.UseTextModule(textModule_);
        panelHost_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&panelHost_);
        standins::NnmServiceOptions options;
        options.data_port = server_->port();
        options.poll_ms = 20;
        nnm_ = std::make_unique<standins::NnmService>(options);
        std::string error;
        ASSERT_TRUE(nnm_->Start(&error)) << error;
        // The switch's base information, as discovery stored it.
        switch_ = app_->GetDataDocument().LookupCommObj("1.SD.4");
        EntityTree& data = *switch_->Parts().m_deviceData;
        auto* base = new EntityTreeNode();
        base->m_strPath = "Auto\\BaseInfo";
        base->m_props["sysObjectID"] = "1.3.6.1.4.1.9.1.717";
        base->m_pParent = &data;
        data.m_children.push_back(base);
        // The port pictures the build draws, where the panel looks for them.
        for (const char* picture : {"greenp.gif", "yellowp.gif", "redp.gif"}) {
            std::error_code ec;
            std::filesystem::copy_file(tarvex_test::BuildPath(std::string("bin/devimg/") + picture),
                                       dir_ / "program" / "devimg" / picture, ec);
        }
        view_->m_openPanel = [this](CCommObj& device, const CNetPanel* panel,
                                    const PortTexts& states, const PortTexts& peers) {
            opened_.push_back({device.m_strId.str(), panel ? panel->m_strName : "",
                               panel ? panel->m_strSysName : "", states, peers});
        };
        view_->ShowTopology(&MainMap());
        CTopoDevObj* node = view_->FindNodeByKey("1.SD.4");
        ASSERT_NE(node, nullptr);
        view_->m_nClickedId = node->m_nBoxId;
    }
    void TearDown() override {
        nnm_.reset();
        SetDataHost(&host_);
        TopoEditorFixture::TearDown();
    }

    PanelHost panelHost_;
    std::unique_ptr<standins::NnmService> nnm_;
    CCommObj* switch_ = nullptr;
    std::vector<OpenedPanel> opened_;
};

TEST_F(TopoPanelCommandsTest, ThePanelGetsTheRelatedDrawingElseTheOneOfItsKind) {
    struct Case {
        const char* related;  // "zq_relatepanel"; null: not set
        const char* panel;
        const char* sysName;
    };
    const Case cases[] = {
        {nullptr, "1.3.6.1.4.1.9.1.717", "ws-24p"},
        {"S3750-24", "S3750-24", "s3750"},
        {"no such drawing", "", ""},  // the grid
    };
    for (const Case& c : cases) {
        if (c.related != nullptr) switch_->m_props["zq_relatepanel"] = PropertyValue(c.related);
        opened_.clear();
        view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdShowPanel, 0);
        ASSERT_EQ(opened_.size(), 1u) << c.panel;
        EXPECT_EQ(opened_[0].device, "1.SD.4");
        EXPECT_EQ(opened_[0].panel, c.panel);
        EXPECT_EQ(opened_[0].sysName, c.sysName);
    }
    // The service's states of every port, and the peers of the switch's IP lines.
    EXPECT_EQ(opened_[0].states.size(), 26u);
    EXPECT_EQ(opened_[0].states["3"], "2");
    std::map<std::string, std::string> peers;
    view_->FillPanelPortLinks(peers);
    EXPECT_FALSE(peers.empty());
    EXPECT_EQ(opened_[0].peers, peers);

    // Test mode: the service is not asked.
    std::ofstream(dir_ / "program" / "config.ini") << "[test]\ntestnnm=1\n";
    // The service logs a command after it answered it: the three port-state queries are all
    // counted before the count is taken.
    ASSERT_TRUE(nnm_->WaitForHandled(3, 10000));
    const std::size_t asked = nnm_->requests().Entries().size();
    opened_.clear();
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdShowPanel, 0);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(opened_[0].states.empty());
    EXPECT_EQ(nnm_->requests().Entries().size(), asked);

    // A stale node: nothing.
    view_->m_nClickedId = 9999;
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdShowPanel, 0);
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdRelatePanel, 0);
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(TopoPanelCommandsTest, ThePanelWindowOpensWithTheDrawingAndTheRelateDialogForTheDevice) {
    CNetPanelShowDialog* shown = nullptr;
    view_->m_openPanel = [&](CCommObj& device, const CNetPanel* panel, const PortTexts& states,
                             const PortTexts& peers) {
        shown = CNetPanelShowDialog::Open(nullptr, &device, panel, states, peers);
    };
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        panelHost_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
        view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdShowPanel, 0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->IsDrawingLoaded(), 1);
        EXPECT_EQ(shown->PortStateMap.size(), 26u);
        Shot(locale == 1033 ? "topo_show_panel_en" : "topo_show_panel_zh");
        shown->DestroyWindow();  // the window deletes itself
        shown = nullptr;
    }

    std::vector<int> listed;
    view_->m_runRelateDialog = [&](CSelectNetPanelDialog& dialog) {
        EXPECT_TRUE(dialog.Create(CSelectNetPanelDialog::kTemplate, nullptr));
        listed.push_back(dialog.List().GetCount());
        dialog.DestroyWindow();
        return static_cast<INT_PTR>(IDCANCEL);
    };
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdRelatePanel, 0);
    EXPECT_EQ(listed, (std::vector<int>{2}));  // the sample's two drawings, for the device
}

}  // namespace
}  // namespace topo_editor_test
