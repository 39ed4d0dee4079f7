// The editor's live device information: the state pop-up (451), the port states the
// network-management service reads for the front panel (16), the panel's port peers from the
// map's IP lines, the drawing named for a device and the key-device anchor of the hosts request.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/device_pop_wnd.h"
#include "console/controls/wait_dialog.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/nnm_commands.h"
#include "console/mapeditors/panel_port_states.h"
#include "console/maps/connected_host_dialog.h"
#include "foundation/values/variable_data.h"
#include "standins/nnm_service.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

using StateMap = std::map<std::string, std::string>;

vorn::VariableData Block(const std::string& bytes) {
    vorn::VariableData value;
    value.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
    return value;
}

// The bytes of a literal with its inner NULs (its own closing NUL left out).
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

TEST(PortStateListTest, ReadsTheBlockAndDropsWhatIsNotOne) {
    const std::string list = Bytes(
        "1=1\0"
        "2=2\0"
        "3=3\0"
        "4=x\0");
    EXPECT_EQ(ReadPortStateList(Block(list)),
              (StateMap{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "x"}}));
    // A later entry of a port replaces the earlier one; texts without a name are skipped.
    EXPECT_EQ(ReadPortStateList(Block(Bytes("5=1\0=2\0"
                                            "5=2\0"))),
              (StateMap{{"5", "2"}}));
    // An answer over the limit is dropped whole, one at the limit is read.
    EXPECT_TRUE(ReadPortStateList(Block(list), list.size() - 1).empty());
    EXPECT_EQ(ReadPortStateList(Block(list), list.size()).size(), 4u);
    // A block without its closing text still ends at the block.
    EXPECT_EQ(ReadPortStateList(Block(Bytes("7=1"))), (StateMap{{"7", "1"}}));
    // Not a block, or an empty one: no state.
    vorn::VariableData text;
    text.SetString("1=1");
    EXPECT_TRUE(ReadPortStateList(text).empty());
    EXPECT_TRUE(ReadPortStateList(vorn::VariableData()).empty());
    EXPECT_TRUE(ReadPortStateList(Block(std::string())).empty());
}

class InfoHost : public TopoTextHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "admin"; }
};

class TopoDeviceInfoTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        infoHost_.texts.UseTextModule(textModule_);
        infoHost_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&infoHost_);
        standins::NnmServiceOptions options;
        options.data_port = server_->port();
        options.poll_ms = 20;
        nnm_ = std::make_unique<standins::NnmService>(options);
        std::string error;
        ASSERT_TRUE(nnm_->Start(&error)) << error;
    }
    void TearDown() override {
        nnm_.reset();
        SetDataHost(&host_);
        TopoEditorFixture::TearDown();
    }
    static bool NoReplyQueueLeft() {
        std::list<std::string> names;
        if (GetMQAllNames("127.0.0.1", names) != 1) return false;
        for (const std::string& name : names)
            if (name.find("-NNM") != std::string::npos) return false;
        return true;
    }
    int ClickDevice(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        EXPECT_NE(node, nullptr) << key;
        view_->m_nClickedId = node != nullptr ? node->m_nBoxId : -1;
        return view_->m_nClickedId;
    }
    std::unique_ptr<CIpLine> Line(const std::string& src, int srcIf, const std::string& dest,
                                  int destIf) {
        auto line = std::make_unique<CIpLine>();
        line->m_strSrcId = src;
        line->m_nSrcIf = srcIf;
        line->m_strDestId = dest;
        line->m_nDestIf = destIf;
        return line;
    }

    InfoHost infoHost_;
    std::unique_ptr<standins::NnmService> nnm_;
};

TEST_F(TopoDeviceInfoTest, PortStatesComeFromTheServiceAndNothingElseFillsThem) {
    StateMap states;
    ASSERT_EQ(view_->QueryPanelPortStates(states, "1.SD.4"), 1);
    // Each port's operational state; a port switched off by its administrative state is down.
    ASSERT_EQ(states.size(), 26u);
    EXPECT_EQ(states["1"], "1");
    EXPECT_EQ(states["3"], "2");
    EXPECT_EQ(states["4"], "2");
    EXPECT_EQ(states["12"], "3");
    EXPECT_EQ(states["100"], "1");
    EXPECT_TRUE(NoReplyQueueLeft());

    struct Case {
        const char* what;
        standins::NnmFault fault;
        int result;
    };
    const Case cases[] = {
        {"another label", {standins::NnmFaultKind::kOtherLabel, 18, 0}, kNnmOtherLabel},
        {"no answer", {standins::NnmFaultKind::kNoAnswer, 0, 0}, 236},
    };
    view_->m_nPortStateWaitMs = 400;
    for (const Case& c : cases) {
        nnm_->SetFault(16, c.fault);
        states = {{"9", "1"}};
        EXPECT_EQ(view_->QueryPanelPortStates(states, "1.SD.4"), c.result) << c.what;
        EXPECT_TRUE(states.empty()) << c.what;
        EXPECT_TRUE(NoReplyQueueLeft()) << c.what;
    }
    // A device the service has no view of: an empty list.
    nnm_->SetFault(16, {});
    EXPECT_EQ(view_->QueryPanelPortStates(states, "1.SD.1"), 1);
    EXPECT_TRUE(states.empty());
}

TEST_F(TopoDeviceInfoTest, PanelPeersFollowTheIpLinesAtTheClickedBox) {
    view_->ShowTopology(&MainMap());
    ClickDevice("1.SD.4");
    view_->IpLines().RemoveAll();
    auto& lines = view_->IpLines().m_lines;
    lines.push_back(Line("1.SD.4", 3, "1.SD.1", 5));    // source side: port 3
    lines.push_back(Line("1.SD.2", 2, "1.SD.4", 7));    // destination side: port 7
    lines.push_back(Line("1.SD.4", -1, "1.SD.2", 9));   // no interface on this side
    lines.push_back(Line("1.SD.4", 11, "9.SD.9", 1));   // the far end is not known
    lines.push_back(Line("1.SD.1", 4, "1.SD.2", 6));    // not at this device
    lines.push_back(Line("1.SD.4", 12, "1.SD.4", 13));  // both ends here: both ports
    StateMap peers;
    view_->FillPanelPortLinks(peers);
    EXPECT_EQ(
        peers,
        (StateMap{{"3", "1.SD.1:5"}, {"7", "1.SD.2:2"}, {"12", "1.SD.4:13"}, {"13", "1.SD.4:12"}}));
    // No box of the clicked id: no peers.
    view_->m_nClickedId = 9999;
    peers.clear();
    view_->FillPanelPortLinks(peers);
    EXPECT_TRUE(peers.empty());
}

TEST_F(TopoDeviceInfoTest, PanelNameIsTheRelatedDrawingElseTheSystemObjectId) {
    CCommObj* device = app_->GetDataDocument().LookupCommObj("1.SD.4");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(CTopoFormView::PanelNameFor(*device), "");
    // Discovery's base information as the device data hold it (no Auto node of its own).
    EntityTree& data = *device->Parts().m_deviceData;
    auto* base = new EntityTreeNode();
    base->m_strPath = "Auto\\BaseInfo";
    base->m_props["sysObjectID"] = "1.3.6.1.4.1.9.1.717";
    base->m_pParent = &data;
    data.m_children.push_back(base);
    EXPECT_EQ(CTopoFormView::PanelNameFor(*device), "1.3.6.1.4.1.9.1.717");
    device->m_props["zq_relatepanel"] = PropertyValue("Catalyst 3750");
    EXPECT_EQ(CTopoFormView::PanelNameFor(*device), "Catalyst 3750");
}

TEST_F(TopoDeviceInfoTest, StatePopupOpensForAKnownDeviceOnly) {
    view_->ShowTopology(&MainMap());
    // A stale node: nothing is made.
    view_->m_nClickedId = 9999;
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdNodeStatePopup, 0);
    EXPECT_EQ(view_->DevicePopup(), nullptr);

    InterfaceMonitor("1.SD.4", 2, 3);
    ClickDevice("1.SD.4");
    view_->m_ptPopup = POINT{200, 150};
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdNodeStatePopup, 0);
    CDevicePopWnd* popup = view_->DevicePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_pOwnerView, view_.get());
    ASSERT_TRUE(::IsWindow(popup->m_hPopup));
    EXPECT_TRUE(::IsWindowVisible(popup->m_hPopup));
    ASSERT_EQ(popup->m_listing.size(), 1u);
    EXPECT_EQ(popup->m_listing[0]->GetId().str(), "1.SD.4.SubMonitor.networkinterface_2");
    Shot("topo_state_popup_en");
    popup->Close();
    UseLanguage(2052);
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdNodeStatePopup, 0);
    ASSERT_TRUE(::IsWindow(view_->DevicePopup()->m_hPopup));
    Shot("topo_state_popup_zh");
}

TEST_F(TopoDeviceInfoTest, HostsAnchorIsTheLastKeyDeviceBoxUnlessTheDeviceIsOne) {
    view_->ShowTopology(&MainMap());
    CCommObj* first = app_->GetDataDocument().LookupCommObj("1.SD.1");
    CCommObj* second = app_->GetDataDocument().LookupCommObj("1.SD.2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The boxes' order on the chart decides: the one nearest the chart's end wins.
    long firstIndex = -1, secondIndex = -1;
    for (long i = 0; i < Boxes(); ++i) {
        const std::string key = ChartText(ChartItem(Chart(), 15, i), 61);
        if (key == "1.SD.1") firstIndex = i;
        if (key == "1.SD.2") secondIndex = i;
    }
    ASSERT_GE(firstIndex, 0);
    ASSERT_GE(secondIndex, 0);
    CCommObj* last = firstIndex > secondIndex ? first : second;

    struct Case {
        std::vector<std::string> keys;
        CCommObj* anchor;
    };
    const Case cases[] = {
        {{}, nullptr},
        {{"1.SD.1"}, first},
        {{"1.SD.2", "1.SD.1"}, last},
        {{"1.SD.1", "1.SD.4"}, nullptr},  // the device is a key device itself
        {{"7.SD.7"}, nullptr},            // a key device without a box
    };
    for (const Case& c : cases) {
        view_->m_markedDevices.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(view_->FindKeyDeviceAnchor("1.SD.4"), c.anchor) << c.keys.size();
    }

    // The hosts command sends the anchor with its request and hands it to the dialog.
    view_->m_markedDevices = {"1.SD.1"};
    ClickDevice("1.SD.4");
    view_->m_runWaitBox = [](CWaitDialog& wait) { return wait.DoModal(); };
    std::vector<CCommObj*> anchors;
    view_->m_runHostsDialog = [&](CConnectedHostDialog& dialog) {
        anchors.push_back(view_->m_pKeyAnchor);
        (void)dialog;
        return IDOK;
    };
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdConnectedHosts, 0);
    EXPECT_EQ(anchors, (std::vector<CCommObj*>{first}));
    EXPECT_EQ(view_->m_pKeyAnchor, nullptr);
    EXPECT_TRUE(NoReplyQueueLeft());
}

}  // namespace
}  // namespace topo_editor_test
