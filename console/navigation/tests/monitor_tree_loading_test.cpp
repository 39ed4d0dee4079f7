// The monitored-objects pane's lazy tree: one "Loading..." child while the document has not
// fetched a node's children, the expand marks that give unopened items their button, the labels
// of objects without a task server, items the loader delivers later, a chain of parents still
// loading, and the nimbus view.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/error_task_servers.h"
#include "console/navigation/device_tree_ctrl.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "monitor_tree_fixture.h"

namespace left_test {
namespace {

class MonitorTreeLoadingTest : public MonitorTreeTest {
protected:
    // The pane made before the loader's whole tree came: the document has fetched the children
    // of the nodes listed only.
    CHqMonitorTreeView& MakeLoadingView(std::initializer_list<const char*> fetched) {
        for (const char* id : fetched) Node(id)->m_bLoaded = 1;
        view = std::make_unique<CHqLeftView>();
        EXPECT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 250, 600), &host, 1));
        auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
        EXPECT_NE(pane, nullptr);
        pane->UseDocument(document.get(), server);
        pane->BuildTree();
        display->PumpUntilIdle();
        return *pane;
    }
};

TEST_F(MonitorTreeLoadingTest, AnUnfetchedBranchShowsOneLoadingChildHoweverOftenOpened) {
    CHqMonitorTreeView& pane = MakeLoadingView({"1", "1.1"});
    EXPECT_FALSE(pane.IsTreeReady());
    EXPECT_EQ(ChildTexts(pane, "1"), (std::vector<std::string>{"Beijing", "Shanghai"}));
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
    // The device's monitors are not fetched: a click, the expand button, a selection from
    // outside, each once more: still one loading child, flag 1.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pane.LoadChildren(Node("1.1.1"));
        ClickItem(pane, "1.1.1", 60 + round * 12);
        EXPECT_EQ(ChildTexts(pane, "1.1.1"), std::vector<std::string>{"Loading..."});
        EXPECT_EQ(Node("1.1.1")->m_nFillState.load(), 1);
    }
    CDSTreeCtrl::Node* loading = CHqMonitorTreeView::FindLoadingChild(pane.FindItem(Node("1.1.1")));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(CDeviceTreeCtrl::GetExpandMark(loading), CDeviceTreeCtrl::kNoButton);
    // Fetched now: the next opening puts the monitors in and takes the line away.
    Node("1.1.1")->m_bLoaded = 1;
    pane.LoadChildren(Node("1.1.1"));
    EXPECT_EQ(ChildTexts(pane, "1.1.1"), (std::vector<std::string>{"ping", "cpu"}));
    EXPECT_EQ(Node("1.1.1")->m_nFillState.load(), 2);
}

TEST_F(MonitorTreeLoadingTest, AChainOfParentsStillLoadingInsertsNothingElsewhere) {
    // Beijing's devices are not fetched: the device cannot get an item, so its children have
    // nowhere to go; nothing lands at the top level.
    CHqMonitorTreeView& pane = MakeLoadingView({"1"});
    pane.LoadChildren(Node("1.1.1"));
    std::vector<std::string> shown;
    Walk(pane.GetTree().GetRootItem(), 0, shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"All objects", "  Beijing", "    Loading...",
                                               "  Shanghai"}));
    EXPECT_EQ(pane.FindItem(Node("1.1.1")), nullptr);
    // Selecting it from outside stops there too.
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                               reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0),
              1);
    EXPECT_EQ(pane.FindItem(Node("1.1.1.1")), nullptr);
    EXPECT_EQ(pane.GetTree().GetRootItem()->pNext, nullptr);
}

TEST_F(MonitorTreeLoadingTest, ExpandMarksGiveUnopenedItemsTheirButton) {
    GetErrorDeviceSets()["TS1"] = {"1.2.1"};
    CHqMonitorTreeView& pane = MakeView();
    for (const char* id : {"1.1.1.1", "1.2.1"})
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, reinterpret_cast<WPARAM>(Node(id)),
                         0);
    const struct {
        const char* id;
        int mark;
    } marks[] = {{"1", CDeviceTreeCtrl::kShowsButton},     {"1.1", CDeviceTreeCtrl::kShowsButton},
                 {"1.1.1", CDeviceTreeCtrl::kShowsButton}, {"1.1.1.1", CDeviceTreeCtrl::kNoButton},
                 {"1.2.1", CDeviceTreeCtrl::kNoMark},      {"1.2", CDeviceTreeCtrl::kShowsButton}};
    for (const auto& m : marks)
        EXPECT_EQ(CDeviceTreeCtrl::GetExpandMark(pane.FindItem(Node(m.id))), m.mark) << m.id;
    // Without a task server: the name with the suffix, marked in red; the plain one otherwise.
    CDSTreeCtrl::Node* router = pane.FindItem(Node("1.2.1"));
    EXPECT_EQ(std::string(router->szText),
              CHqMonitorTreeView::NoTaskServerDeviceLabel("edge-router"));
    EXPECT_TRUE(router->bMarked);
    EXPECT_EQ(router->crMarked, CHqMonitorTreeView::kNoTaskServerColour);
    EXPECT_FALSE(pane.FindItem(Node("1.1.1"))->bMarked);
    // A press on an unopened item takes its mark away (it is opened now).
    ClickItem(pane, "1.2", 60);
    EXPECT_EQ(CDeviceTreeCtrl::GetExpandMark(pane.FindItem(Node("1.2"))), CDeviceTreeCtrl::kNoMark);
    // The root without a task server: its own suffix, red.
    GetErrorDeviceSets()["all"] = {"1"};
    pane.BuildTree();
    CDSTreeCtrl::Node* top = pane.GetTree().GetRootItem();
    EXPECT_EQ(std::string(top->szText), CHqMonitorTreeView::NoTaskServerRootLabel("All objects"));
    EXPECT_EQ(top->crMarked, CHqMonitorTreeView::kNoTaskServerColour);
    EXPECT_EQ(CDeviceTreeCtrl::GetExpandMark(top), CDeviceTreeCtrl::kNoMark);
    Shot("monitor_tree_no_task_server");
}

// The first click on the button an unopened item shows opens it: its children are filled and
// shown at once, not only after a second click.
TEST_F(MonitorTreeLoadingTest, TheFirstClickOnAnUnopenedItemsButtonOpensIt) {
    CHqMonitorTreeView& pane = MakeView();
    CDSTreeCtrl::Node* shanghai = pane.FindItem(Node("1.2"));
    ASSERT_NE(shanghai, nullptr);
    ASSERT_EQ(CDeviceTreeCtrl::GetExpandMark(shanghai), CDeviceTreeCtrl::kShowsButton);
    ASSERT_EQ(shanghai->pChild, nullptr);
    CDSTreeCtrl::Node* selected = pane.GetTree().GetSelectedItem();
    ClickItem(pane, "1.2", 4);  // on the button, left of the icon
    shanghai = pane.FindItem(Node("1.2"));
    ASSERT_NE(shanghai, nullptr);
    EXPECT_NE(pane.FindItem(Node("1.2.1")), nullptr) << "the branch is filled";
    EXPECT_NE(shanghai->dwState & DSTIS_EXPANDED, 0u) << "and shown";
    EXPECT_EQ(CDeviceTreeCtrl::GetExpandMark(shanghai), CDeviceTreeCtrl::kNoMark);
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), selected) << "a button click selects nothing";
    // A click on the text of another unopened item still selects it, as before.
    ClickItem(pane, "1.1", 60);
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(Node("1.1")));
}

TEST_F(MonitorTreeLoadingTest, ItemsTheLoaderDeliversLaterKeepTheDocumentsOrder) {
    CHqMonitorTreeView& pane = MakeLoadingView({"1", "1.1", "1.1.1"});
    pane.LoadChildren(Node("1.1.1"));
    // A monitor that arrives later: its item where the document files it among its siblings.
    CCommObj* disk = Add("1.1.1.3", TreeData::kKindMonitor, "disk", 1);
    EXPECT_EQ(
        pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, reinterpret_cast<LPARAM>(disk)),
        0);
    std::vector<std::string> order;
    std::list<TreeData*> children;
    TreeData::CopyChildren(Node("1.1.1"), children);
    for (TreeData* child : children) order.push_back(child->GetName().str());
    EXPECT_EQ(ChildTexts(pane, "1.1.1"), order);
    EXPECT_NE(pane.FindItem(Node("1.1.1.3")), nullptr);
    // One whose parent shows nothing gets no item.
    CCommObj* distant = Add("1.2.1.2", TreeData::kKindMonitor, "distant", 1);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0,
                               reinterpret_cast<LPARAM>(distant)),
              0);
    EXPECT_EQ(pane.FindItem(Node("1.2.1.2")), nullptr);
    EXPECT_EQ(pane.InsertNewNode("1.2.1.2"), nullptr);
    EXPECT_EQ(pane.InsertNewNode("no.such.id"), nullptr);
}

TEST_F(MonitorTreeLoadingTest, TheNimbusViewOpensTheClusterPageOnADoubleClickOfItsItem) {
    CHqMonitorTreeView& pane = MakeView();
    pages.shown.clear();
    EXPECT_TRUE(pane.SelectTab(1));
    EXPECT_EQ(pane.GetShownView(), 1);
    EXPECT_FALSE(pane.GetTree().IsWindowVisible());
    ASSERT_TRUE(pane.GetNimbusTree().IsWindowVisible());
    ASSERT_TRUE(pane.GetNimbusTree().IsBuilt());
    const std::string cluster = Text(HqNimbusTreeView::kItemText);
    EXPECT_EQ(pages.shown, (std::vector<PageProbe::Shown>{{20, 21, cluster}}));
    // A double click on the item: the cluster page; below it, nothing.
    HqNimbusTreeView& nimbus = pane.GetNimbusTree();
    RECT r;
    ASSERT_TRUE(nimbus.LookupItemRect(nimbus.GetClusterItem(), &r));
    ::SetDoubleClickTime(60000);
    for (int y : {r.top + 10, r.bottom + 60}) {
        pages.shown.clear();
        POINT p{r.left + nimbus.GetOrigin().x + 40, y + nimbus.GetOrigin().y};
        ::ClientToScreen(nimbus.m_hWnd, &p);
        display->Click(p.x, p.y);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
        if (y == r.top + 10) {
            EXPECT_EQ(pages.shown, (std::vector<PageProbe::Shown>{{6, 21, cluster}}));
            EXPECT_EQ(nimbus.GetClickedItem(), nimbus.GetClusterItem());
        } else {
            EXPECT_TRUE(pages.shown.empty());
        }
    }
    ::SetDoubleClickTime(500);
    // While the nimbus shows, 2060 neither switches back nor selects.
    CDSTreeCtrl::Node* selected = pane.GetTree().GetSelectedItem();
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                               reinterpret_cast<WPARAM>(Node("1.2")), 0),
              1);
    EXPECT_EQ(pane.GetShownView(), 1);
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), selected);
    // Tab 0 again: the device tree, and the current node's page once more.
    pages.shown.clear();
    EXPECT_TRUE(pane.SelectTab(0));
    EXPECT_TRUE(pane.GetTree().IsWindowVisible());
    EXPECT_FALSE(nimbus.IsWindowVisible());
    EXPECT_EQ(pages.shown, (std::vector<PageProbe::Shown>{{6, 18, "All objects"}}));
}

TEST_F(MonitorTreeLoadingTest, AGroupsExpandButtonFillsItAndTurnsItsFolder) {
    CHqMonitorTreeView& pane = MakeView();
    const std::string closed =
        GetEntityIconKey(*document, server, Node("1.2"), false, false, false).str();
    const std::string open =
        GetEntityIconKey(*document, server, Node("1.2"), false, true, false).str();
    ASSERT_NE(open, closed);
    // The first press on the unopened group's button fills and opens it; the next ones close
    // and open the branch.
    auto pressButton = [&] {
        CDSTreeCtrl& tree = pane.GetTree();
        RECT r;
        ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node("1.2")), &r));
        POINT p{r.left + tree.GetOrigin().x + 12, r.top + tree.GetOrigin().y + 10};
        ::ClientToScreen(tree.m_hWnd, &p);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
        // Presses apart in time: no double click.
        display->MoveMouse(0, 0);
        display->PumpUntilIdle();
    };
    ::SetDoubleClickTime(1);
    pressButton();
    EXPECT_EQ(ChildTexts(pane, "1.2"), std::vector<std::string>{"edge-router"});
    CDSTreeCtrl::Node* item = pane.FindItem(Node("1.2"));
    EXPECT_NE(item->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(std::string(item->szImageKey), open);
    pressButton();
    EXPECT_EQ(item->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(std::string(item->szImageKey), closed);
    pressButton();
    EXPECT_NE(item->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(std::string(item->szImageKey), open);
    ::SetDoubleClickTime(500);
}

TEST_F(MonitorTreeLoadingTest, TemplateChangesOfAPluginAnswerWhatTheTemplateCacheDid) {
    CHqMonitorTreeView& pane = MakeView();
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPrepareTemplateMessage, 0, 0), 0);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kDeleteTemplateMessage, 0, 0), 0);
    // Names the local cache does not hold: nothing prepared, nothing deleted.
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPrepareTemplateMessage, 0,
                               reinterpret_cast<LPARAM>("NoSuchPlugin")),
              0);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kDeleteTemplateMessage, 0,
                               reinterpret_cast<LPARAM>("NoSuchTemplate")),
              0);
}

}  // namespace
}  // namespace left_test
