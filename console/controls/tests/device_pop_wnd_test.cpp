// The device state pop-up over a small document: the listing by state, one refresh per device,
// the pop-up's size and place by the longest name and the point, devices opening into their
// monitors once, a monitor double click, and the pop-up going with the focus; its picture at the
// bottom right corner of the screen (<build>/artefacts/console/controls/device-pop-<language>.png).
#include "console/controls/device_pop_wnd.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "local_tree.h"
#include "object_document.h"

namespace device_pop_wnd_test {

using controls_test::SampleObject;
using Node = CDSTreeCtrl::Node;

const std::vector<SampleObject> kPopObjects = {
    {"1.SD.1", 2, "Windows server", 2},
    {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", 3},
    {"1.SD.1.SubMonitor.Memory_1", 1, "Memory", 1},
    {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", 0},
    {"1.SD.2", 2, "Oracle database", 3},
    {"1.SD.2.SubMonitor.OracleSession_1", 1, "Oracle sessions", 5},
    {"1.SD.3", 2, "WebLogic server", 1},
};

class DevicePopWndTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        document_.Fill(kPopObjects);
        pop_.m_pOwnerView = &parent;
        pop_.UseRefresh([this](const std::string& id) { ++refreshed_[id]; });
    }
    void TearDown() override {
        pop_.Close();
        ControlsTest::TearDown();
    }
    static TreeData* N(const char* id) { return controls_test::ObjectDocument::Node(id); }
    static std::vector<std::string> Names(const std::vector<TreeData*>& nodes) {
        std::vector<std::string> out;
        for (TreeData* node : nodes) out.push_back(node->GetName().GetString());
        return out;
    }
    static std::vector<std::string> Texts(Node* first) { return controls_test::ItemTexts(first); }
    std::vector<int> PopupRect() {
        CRect r;
        ::GetWindowRect(pop_.m_hPopup, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    Node* ItemNamed(const std::string& text) {
        for (const auto& record : pop_.m_pTree->GetLayoutRecords())
            if (text == record.pItem->szText) return record.pItem;
        return nullptr;
    }
    // A point of the item's expand button (part 1) or body (part 0), in tree client coordinates.
    CPoint PartPoint(Node* item, int wanted) {
        POINT at{0, 0};
        EXPECT_TRUE(controls_test::ItemPartPoint(*pop_.m_pTree, item, wanted, at))
            << "no part " << wanted << " on " << (item != nullptr ? item->szText : "(none)");
        return CPoint(at.x, at.y);
    }
    void ClickExpand(Node* item) {
        EXPECT_TRUE(controls_test::ClickItemPart(*pop_.m_pTree, item, 1));
        display->PumpUntilIdle();
    }

    controls_test::ObjectDocument document_;
    CDevicePopWnd pop_;
    std::map<std::string, int> refreshed_;
};

TEST_F(DevicePopWndTest, TheListingRunsFromState3To0ThenOthersKeepingTheOrderWithinAState) {
    TreeData* memory = N("1.SD.1.SubMonitor.Memory_1");
    TreeData* session = N("1.SD.2.SubMonitor.OracleSession_1");
    TreeData* cpu = N("1.SD.1.SubMonitor.Cpu_1");
    TreeData* ping = N("1.SD.1.SubMonitor.Ping_1");
    TreeData* server = N("1.SD.1");
    TreeData* oracle = N("1.SD.2");
    TreeData* weblogic = N("1.SD.3");
    pop_.SortByState({memory, session, weblogic, ping, cpu, server, oracle});
    EXPECT_EQ(Names(pop_.m_listing),
              (std::vector<std::string>{"CPU", "Oracle database", "Windows server", "Memory",
                                        "WebLogic server", "Ping", "Oracle sessions"}));
    EXPECT_EQ(std::vector<int>(std::begin(pop_.m_nStateCounts), std::end(pop_.m_nStateCounts)),
              (std::vector<int>{2, 1, 2, 1, 1}));
}

TEST_F(DevicePopWndTest, EachDeviceIsRefreshedOnceAndEveryFoundObjectListed) {
    pop_.ShowForObject(
        &parent,
        {"1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Ping_1", "1.SD.1", "1.SD.77", "1.SD.2"}, 100,
        100);
    display->PumpUntilIdle();
    EXPECT_EQ(refreshed_, (std::map<std::string, int>{{"1.SD.1", 1}, {"1.SD.2", 1}}));
    ASSERT_NE(pop_.m_pTree, nullptr);
    Node* top = pop_.m_pTree->GetRootItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(std::string(top->szText), host_.LoadText(CDevicePopWnd::kTextRoot));
    EXPECT_EQ(Texts(top->pChild),
              (std::vector<std::string>{"CPU", "Oracle database", "Windows server", "Ping"}));
    for (Node* row = top->pChild; row != nullptr; row = row->pNext)
        EXPECT_EQ(Texts(row->pChild), (std::vector<std::string>{"Loading"}));
}

TEST_F(DevicePopWndTest, ThePopupIsSizedByTheLongestNameAndKeptOnTheScreen) {
    const RECT desktop{0, 0, 800, 600};
    const struct {
        int x, y, textWidth, left;
        RECT place;
    } cases[] = {
        {100, 100, 100, 100, {100, 100, 300, 400}},  // 150 fits 200
        {100, 100, 150, 100, {100, 100, 300, 400}}, {100, 100, 151, 100, {100, 100, 301, 400}},
        {100, 100, 700, 100, {100, 100, 500, 400}},  // at most 400 wide
        {700, 500, 100, 700, {500, 200, 700, 500}},  // corner: above and left of the point
        {700, 500, 300, 700, {350, 200, 700, 500}},  // wide: its right edge at the point
        {100, 300, 100, 100, {100, 300, 300, 600}},  // 300 just fit below
        {100, 301, 100, 100, {100, 1, 300, 301}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " w" +
                     std::to_string(c.textWidth));
        const RECT got = CDevicePopWnd::PlacePopup(c.x, c.y, c.textWidth, c.left, desktop);
        EXPECT_EQ(CRect(got), CRect(c.place));
    }
}

TEST_F(DevicePopWndTest, ADeviceOpensIntoItsMonitorsOnceAndAMonitorDoubleClickShowsIt) {
    pop_.ShowSizable(&parent, N("1.SD.1"), 50, 50);
    display->PumpUntilIdle();
    ASSERT_NE(pop_.m_pTree, nullptr);
    // The node's descendants by state below its own item, already open.
    Node* device = pop_.m_pTree->GetRootItem();
    EXPECT_EQ(Texts(device->pChild), (std::vector<std::string>{"CPU", "Memory", "Ping"}));
    EXPECT_EQ(refreshed_, (std::map<std::string, int>{{"1.SD.1", 1}}));
    EXPECT_EQ(PopupRect(), (std::vector<int>{51, 51, 251, 351}));
    // The tree fills the pop-up but for its 1-pixel frame.
    CRect tree;
    pop_.m_pTree->GetWindowRect(&tree);
    EXPECT_EQ(tree.Width(), 198);
    EXPECT_EQ(tree.Height(), 298);

    // A monitor's values come with the first expand (none here: no servers); its thresholds
    // only outside the states 0, 1 and 5 (CPU is red).
    Node* cpu = ItemNamed("CPU");
    ClickExpand(cpu);
    EXPECT_EQ(Texts(cpu->pChild).size(), 2u);
    ClickExpand(cpu);
    ClickExpand(cpu);
    EXPECT_EQ(Texts(cpu->pChild).size(), 2u);
    Node* memory = ItemNamed("Memory");
    ClickExpand(memory);
    EXPECT_TRUE(Texts(memory->pChild).empty());

    const CPoint body = PartPoint(ItemNamed("Ping"), 0);
    pop_.m_pTree->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(body.x, body.y));
    display->PumpUntilIdle();
    const auto shown = parent.Of(CDeviceStateTree::kShowMonitorMessage);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(reinterpret_cast<TreeData*>(shown[0].lParam), N("1.SD.1.SubMonitor.Ping_1"));
    EXPECT_FALSE(::IsWindowVisible(pop_.m_hPopup));
}

TEST_F(DevicePopWndTest, ADeviceRowLoadsItsMonitorsOnceAndThePopupGoesWithTheFocus) {
    pop_.ShowForObject(&parent, {"1.SD.1", "1.SD.2"}, 100, 100);
    display->PumpUntilIdle();
    Node* server = ItemNamed("Windows server");
    ASSERT_NE(server, nullptr);
    ClickExpand(server);
    EXPECT_EQ(Texts(server->pChild), (std::vector<std::string>{"CPU", "Memory", "Ping"}));
    ClickExpand(server);
    ClickExpand(server);
    EXPECT_EQ(Texts(server->pChild), (std::vector<std::string>{"CPU", "Memory", "Ping"}));
    // Each monitor waits for its own first expand.
    EXPECT_EQ(Texts(server->pChild->pChild), (std::vector<std::string>{"Loading"}));

    const HWND popup = pop_.m_hPopup;
    ASSERT_TRUE(::IsWindow(popup));
    parent.SetFocus();
    display->PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(popup));
}

// A monitor of way 1 lists its plug-in's outputs; they belong to the plug-in data cache, so
// every later pop-up lists them again.
TEST_F(DevicePopWndTest, EveryPopupListsAPluginMonitorsOutputsAgain) {
    LocalTree tree;
    tree.Put("PluginData", "PopProbe", {{"zq_monitorway", "1"}});
    tree.Put("PluginData", "PopProbe\\Output\\usage", {{"zqlabel", "Usage"}, {"zqunit", "%"}});
    tree.Put("PluginData", "PopProbe\\Output\\queue", {{"zqlabel", "Queue"}});
    host_.treeFile = tree.File();
    CCommObj* cpu = nullptr;
    ASSERT_EQ(controls_test::ObjectDocument::Document().FindCommObj("1.SD.1.SubMonitor.Cpu_1", cpu),
              0);
    cpu->SetProp(CString(""), CString("zqpluginname"), false, PropertyValue("PopProbe"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pop_.ShowSizable(&parent, N("1.SD.1"), 50, 50);
        display->PumpUntilIdle();
        Node* item = ItemNamed("CPU");
        ASSERT_NE(item, nullptr);
        ClickExpand(item);
        const std::vector<std::string> lines = Texts(item->pChild);
        // Each output's line (no servers here, so no values), then the red monitor's thresholds.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].rfind("Usage(%)", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("Queue", 0), 0u) << lines[1];
        pop_.Close();
        display->PumpUntilIdle();
    }
    host_.treeFile = reinterpret_cast<void*>(-1);
}

TEST_F(DevicePopWndTest, PictureAtTheBottomRightCorner) {
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        pop_.ShowForObject(&parent,
                           {"1.SD.1", "1.SD.2", "1.SD.3", "1.SD.1.SubMonitor.Cpu_1",
                            "1.SD.2.SubMonitor.OracleSession_1"},
                           780, 590);
        display->PumpUntilIdle();
        // Above and left of the point.
        const std::vector<int> place = PopupRect();
        EXPECT_EQ(std::vector<int>(place.begin() + 2, place.end()), (std::vector<int>{780, 590}));
        ClickExpand(ItemNamed("Windows server"));
        Shot(std::string("device-pop-") + tag);
    }
}

}  // namespace device_pop_wnd_test
