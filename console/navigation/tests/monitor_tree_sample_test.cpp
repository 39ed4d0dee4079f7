// The monitored-objects pane over documents the monitor loader fetched from the stand-ins, as a
// console gets them: the sample set with a disabled group, a monitor's timed disable and a
// passive monitor beside an active one, and a generated set of 10k objects whose branches are
// filled only when opened. The loader's own 2056 builds the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/main_frame_signal.h"
#include "console/core/monitor_load_status.h"
#include "console/core/monitor_loader.h"
#include "console/core/user.h"
#include "console/data/web_handle_pool.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "foundation/values/time_face.h"
#include "monitor_tree_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/object_fixture.h"
#include "standins/web_service.h"

namespace left_test {
namespace {

// The command ids of a menu's rows, separators left out.
std::vector<unsigned> LoadedMenuCommands(const DSMenuItem* item) {
    std::vector<unsigned> out;
    const int count = GetDSMenuSubItemCount(item);
    for (int i = 0; i < count; ++i) {
        const DSMenuItem* row = GetDSMenuSubItem(item, i);
        if (row->nKind != 256) out.push_back(row->nCommandId);
    }
    return out;
}

bool LoadedMenuHas(const std::vector<unsigned>& commands, unsigned id) {
    return std::find(commands.begin(), commands.end(), id) != commands.end();
}

// Every item below `item` (itself included), counted.
int CountShownItems(const CDSTreeCtrl::Node* item) {
    int n = 0;
    for (; item != nullptr; item = item->pNext) n += 1 + CountShownItems(item->pChild);
    return n;
}

class MonitorTreeLoadedTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
        // The timed names are read at a fixed moment inside the sample's maintenance window.
        TreeData::SetClock([] { return vorn::TimeFace(2026, 12, 19, 12, 0, 0); });
    }
    void TearDown() override {
        view.reset();
        if (display) display->PumpUntilIdle();
        document.reset();
        FreeWebHandlePool();
        web_.reset();
        TreeData::SetClock(nullptr);
        MonitorTreeTest::TearDown();
    }
    // `lines` as a fixture file of its own, loaded over the sample.
    void AddFixture(const std::string& name, const std::string& lines) {
        const std::filesystem::path folder = dir_ / name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "50_extra.txt") << lines;
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
    }
    // The pane waiting for its tree, then the loader's run into a fresh document; the loader's
    // messages handled.
    CHqMonitorTreeView& LoadThroughStandIns() {
        document = std::make_unique<CHqDataDocoment>();
        TreeData* top = document->GetRootNode();
        top->SetId("1");
        document->SetTreeData("1", top);
        DocumentLoadContext& context = document->GetLoadContext();
        context.server = server;
        context.webPort = web_->port();
        context.administrator = true;
        document->GetMainFrameSignal().SetNoneToCome();
        view = std::make_unique<CHqLeftView>();
        EXPECT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 250, 600), &host, 1));
        RegisterViewWindow(kViewCodeLeftView, view->m_hWnd);
        auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
        EXPECT_NE(pane, nullptr);
        pane->UseDocument(document.get(), server);
        MonitorLoaderControl control(*document);
        LoadMonitorsThreadProc(control);
        EXPECT_EQ(document->GetMonitorLoadStatus().GetOutcome(),
                  CMonitorLoadStatus::Outcome::kLoaded)
            << document->GetMonitorLoadStatus().Reason();
        display->PumpUntilIdle();
        CCommObj* topObject = nullptr;
        EXPECT_EQ(document->FindCommObj("1", topObject), 0);
        root = topObject;
        return *pane;
    }
    // The rows of the menu a right click on the node's item opens.
    std::vector<unsigned> MenuOfItem(CHqMonitorTreeView& pane, const char* id) {
        CDSTreeCtrl& tree = pane.GetTree();
        RECT r;
        EXPECT_TRUE(tree.LookupItemRect(pane.FindItem(Node(id)), &r)) << id;
        POINT p{r.left + tree.GetOrigin().x + 60, r.top + tree.GetOrigin().y + 10};
        ::ClientToScreen(tree.m_hWnd, &p);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        display->Press(1);
        display->PumpUntilIdle();
        display->Release(1);
        display->PumpUntilIdle();
        std::vector<unsigned> rows;
        if (pane.GetContextMenu() != nullptr && pane.GetContextMenu()->GetMenuItem() != nullptr)
            rows = LoadedMenuCommands(pane.GetContextMenu()->GetMenuItem());
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        return rows;
    }
    // Opens the node's branch as its expand button does.
    void Open(CHqMonitorTreeView& pane, const char* id) {
        pane.LoadChildren(Node(id));
        if (CDSTreeCtrl::Node* item = pane.FindItem(Node(id))) pane.GetTree().Expand(item, 2);
        display->PumpUntilIdle();
    }

    std::unique_ptr<standins::WebService> web_;
};

constexpr const char* kLoadedSampleAdditions =
    "# A group switched off with what it holds, and a passive monitor beside an active one.\n"
    "entity ZQSE 1.SG.9\n"
    "prop zqname text Retired sites\n"
    "prop zqindex text 9\n"
    "prop zqdisable text 1\n"
    "entity ZQSE 1.SG.9.SD.1\n"
    "prop zqname text old-gateway\n"
    "prop zqdevicetype text Network\\\\Networkset\\\\Router\n"
    "prop zqdisable text 0\n"
    "entity ZQSE 1.SG.9.SD.1.SubMonitor.Ping_1\n"
    "prop zqname text Ping\n"
    "prop zqpluginname text Ping\n"
    "prop zqdisable text 0\n"
    "entity ZQSE 1.SD.1.SubMonitor.SyslogPassive_1\n"
    "prop zqname text System log\n"
    "prop zqpluginname text SyslogPassive\n"
    "prop zqdisable text 0\n";

TEST_F(MonitorTreeLoadedTest, TheSampleShowsItsDisabledGroupTimedDisableAndPassiveMonitor) {
    AddFixture("sample-additions", kLoadedSampleAdditions);
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CHqMonitorTreeView& pane = LoadThroughStandIns();
        CUser user;
        user.m_objectRights["1"] = {"group"};
        pane.UseUser(&user);
        ASSERT_NE(pane.FindItem(Node("1")), nullptr);

        // The group and everything below it show disabled; only the group carries its own flag.
        for (const char* id : {"1.SG.9", "1.SG.9.SD.1", "1.SG.9.SD.1.SubMonitor.Ping_1"}) {
            SCOPED_TRACE(id);
            ASSERT_NE(Node(id), nullptr);
            EXPECT_EQ(Node(id)->m_nState.load(), 5);
            CCommObj* object = nullptr;
            ASSERT_EQ(document->FindCommObj(id, object), 0);
            EXPECT_EQ(object->m_nDisabled, std::string(id) == "1.SG.9" ? 1 : 0);
        }
        Open(pane, "1.SG.9");
        Open(pane, "1.SG.9.SD.1");
        // Its device's menu offers to enable it again, not to disable it.
        const std::vector<unsigned> gateway = MenuOfItem(pane, "1.SG.9.SD.1");
        EXPECT_TRUE(LoadedMenuHas(gateway, 267));
        EXPECT_FALSE(LoadedMenuHas(gateway, 264));

        // The switch's interface monitor is inside its maintenance window: a timed name.
        Open(pane, "1.SD.4");
        TreeData* uplink = Node("1.SD.4.SubMonitor.Interface_1");
        ASSERT_NE(uplink, nullptr);
        EXPECT_EQ(uplink->m_bTimedName.load(), 1);
        ASSERT_NE(pane.FindItem(uplink), nullptr);
        EXPECT_STRNE(pane.FindItem(uplink)->szText, "Uplink traffic");
        EXPECT_EQ(std::string(pane.FindItem(uplink)->szText).rfind("Uplink traffic", 0), 0u);

        // The passive monitor cannot be tested; the Ping beside it can.
        Open(pane, "1.SD.1");
        const std::vector<unsigned> passive = MenuOfItem(pane, "1.SD.1.SubMonitor.SyslogPassive_1");
        const std::vector<unsigned> ping = MenuOfItem(pane, "1.SD.1.SubMonitor.Ping_1");
        EXPECT_FALSE(LoadedMenuHas(passive, 259));
        EXPECT_TRUE(LoadedMenuHas(passive, 298));
        EXPECT_TRUE(LoadedMenuHas(ping, 259));
        Shot(language == 1 ? "monitor_tree_sample_en" : "monitor_tree_sample_zh");
        pane.UseUser(nullptr);
        view.reset();
        display->PumpUntilIdle();
    }
}

TEST_F(MonitorTreeLoadedTest, TenThousandObjectsFillOnlyTheBranchesOpened) {
    const std::filesystem::path folder = dir_ / "generated";
    std::filesystem::create_directories(folder);
    standins::ObjectFixtureShape shape;
    shape.objects = 10000;
    shape.devicesPerGroup = 100;
    shape.monitorsPerDevice = 4;
    shape.firstGroup = 2;  // the sample has 1.SG.1
    shape.withTop = false;
    ASSERT_EQ(standins::WriteObjectFixture((folder / "20_objects.txt").string(), shape), 10000);
    std::string error;
    ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
    CHqMonitorTreeView& pane = LoadThroughStandIns();
    EXPECT_GE(document->CommObjCount(), 10000u);
    const std::vector<std::string> ids = standins::GeneratedObjectIds(shape);
    for (const std::string& id : ids) ASSERT_NE(Node(id.c_str()), nullptr) << id;
    // Shown: the root, its children and one loading line per unopened group or device.
    CDSTreeCtrl::Node* top = pane.FindItem(Node("1"));
    ASSERT_NE(top, nullptr);
    const int shown = CountShownItems(top);
    EXPECT_LT(shown, 100);
    const char* group = "1.SG.5";
    ASSERT_NE(pane.FindItem(Node(group)), nullptr);
    EXPECT_EQ(pane.FindItem(Node("1.SG.5.SD.1")), nullptr);
    // One group opened: at most a loading line before, its 100 devices after, nothing deeper
    // (their expand marks give them their buttons).
    const int before = static_cast<int>(ChildTexts(pane, group).size());
    EXPECT_LE(before, 1);
    Open(pane, group);
    EXPECT_EQ(ChildTexts(pane, group).size(), 100u);
    EXPECT_EQ(CountShownItems(top), shown - before + 100);
    const char* device = "1.SG.5.SD.7";
    EXPECT_TRUE(ChildTexts(pane, device).empty());
    Open(pane, device);
    EXPECT_EQ(ChildTexts(pane, device).size(), 4u);
    // Every item shown points at its node and back.
    std::vector<CDSTreeCtrl::Node*> stack{top};
    while (!stack.empty()) {
        CDSTreeCtrl::Node* item = stack.back();
        stack.pop_back();
        for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
            stack.push_back(child);
        auto* node = static_cast<TreeData*>(item->pData);
        if (node != nullptr) {
            EXPECT_EQ(pane.FindItem(node), item) << item->szText;
        }
    }
    Shot("monitor_tree_10k");
}

}  // namespace
}  // namespace left_test
