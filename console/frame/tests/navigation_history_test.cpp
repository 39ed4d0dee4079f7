// The navigation history: visits appended after the current entry, a page and object already
// held made current instead of added, the oldest dropped at ten, the title strips told when back
// and forward can be used, and opening an entry: the main-menu item, the object made current,
// selected in the tree, its page shown and its pages told, by kind. An entry whose object was
// removed from the document since only brings back its main-menu item.
#include "console/frame/hq_navigation_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bus_recorder.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "skin/controls/ds_menu_item.h"

namespace history_test {

using frame_bus_test::BusRecorder;
using frame_bus_test::Fired;
using frame_bus_test::Received;

// The recorder comes first because SetUp registers windows with it. The history is initialised
// with the document, so the document has to be declared above it. The nodes are owned by the
// vector, while the document is handed plain pointers to them.
class NavigationHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        frame = bus.Add(kViewCodeMainFrame);
        // Codes without a recorder here, such as page 30, can still be visited, but what they are
        // told is not recorded. The tests use 30 where the page itself does not matter.
        for (int code : {6, 18, 19, 20, 85, 86, 94, 96, 97}) bus.Add(code);
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->SetName("Network");
        root->m_nType = TreeData::kKindTopGroup;
        document.SetTreeData("1", root);
        // Nodes n0..n11: a monitor, a device and groups, so every kind is at hand.
        for (int i = 0; i < 12; ++i) {
            // Moving the unique_ptr into the vector leaves the TreeData where it is, so the plain
            // pointer given to the document stays good when the vector grows.
            auto node = std::make_unique<TreeData>();
            node->SetId("1." + std::to_string(i));
            node->SetName("n" + std::to_string(i));
            // Index 0 is the monitor, 1 the device and 2 to 11 are groups. The tests pick nodes by
            // these indexes, so changing the order changes which kind they exercise.
            node->m_nType = i == 0   ? TreeData::kKindMonitor
                            : i == 1 ? TreeData::kKindDevice
                                     : TreeData::kKindGroup;
            node->m_pParent = root;
            document.SetTreeData(node->GetId().str(), node.get());
            nodes.push_back(std::move(node));
        }
    }
    // Undoes the registration of the root under "1" before the members are destroyed.
    void TearDown() override { document.RemoveTreeData("1"); }

    TreeData* Node(int i) { return nodes[static_cast<size_t>(i)].get(); }
    // A negative node stands for a page without an object: the entry gets a null object and the
    // title "page". Otherwise the node's name is the title. The kind is the tree-data one in both
    // cases.
    void Visit(int page, int node) {
        history.AddHistoryPage(page, node < 0 ? nullptr : Node(node), kHistoryKindTreeData,
                               node < 0 ? "page" : Node(node)->GetName(), 0, 0);
    }
    // The button messages pages 18, 19 and 20 received, page 18's as the record.
    std::vector<UINT> ButtonMessages() {
        // The messages have to be pumped before the journal is read. The range test below relies
        // on the back-on and back-off values lying between forward-on and forward-off; a value
        // outside would be dropped from the record and the expected lists would no longer match.
        bus.Pump();
        std::vector<UINT> out;
        for (const Received& r : bus.To(18))
            if (r.message >= kMsgHistoryForwardOn && r.message <= kMsgHistoryForwardOff)
                out.push_back(r.message);
        // Pages 19 and 20 are compared with page 18 by number of messages, not by content or
        // order.
        const auto count = [&](int code) {
            size_t n = 0;
            for (const Received& r : bus.To(code))
                if (r.message >= kMsgHistoryForwardOn && r.message <= kMsgHistoryForwardOff) ++n;
            return n;
        };
        EXPECT_EQ(count(19), out.size());
        EXPECT_EQ(count(20), out.size());
        return out;
    }
    // The object ids of entries 0..last.
    std::vector<std::string> Ids() {
        // An empty history has last index -1, so the loop does not run and the result is an empty
        // list.
        std::vector<std::string> out;
        for (int i = 0; i <= history.GetLastIndex(); ++i)
            out.push_back(history.GetEntry(i).strObjectId);
        return out;
    }

    BusRecorder bus;
    HWND frame = nullptr;
    CHqDataDocoment document;
    CHqNavigationHistory history{document};
    std::vector<std::unique_ptr<TreeData>> nodes;
};

// One history runs through the whole table, so a row's expected indexes depend on the rows before
// it. Inserting or moving a row means working out the later ones again.
TEST_F(NavigationHistoryTest, VisitsBackAndForwardMoveTheIndexesAndTellThePages) {
    enum Action { kVisit, kBack, kForward };
    struct Step {
        const char* what;
        Action action;
        int page, node;  // kVisit only
        // The indexes expected after the step; -1 for both means the history is empty.
        int last, current;
        std::vector<UINT> messages;  // to each of pages 18, 19, 20, in order
    };
    // The three visits make entries 0 (page 18, n2), 1 (page 19, n2) and 2 (page 30, no object).
    // Going back from 2 to 1 only switches forward on, while going from 1 to 0 also switches back
    // off, and that message comes first. Later, with 1 current, visiting page 30 again matches the
    // last entry and moves nothing, but visiting page 18 with n2 matches entry 0 and cuts the
    // history down to it.
    const Step steps[] = {
        {"back on an empty history", kBack, 0, 0, -1, -1, {}},
        {"forward on an empty history", kForward, 0, 0, -1, -1, {}},
        {"first visit", kVisit, 18, 2, 0, 0, {kMsgHistoryBackOn}},
        {"the same page and object again", kVisit, 18, 2, 0, 0, {}},
        {"same object, other page", kVisit, 19, 2, 1, 1, {kMsgHistoryBackOn}},
        {"a page without object", kVisit, 30, -1, 2, 2, {kMsgHistoryBackOn}},
        {"forward at the last entry", kForward, 0, 0, 2, 2, {}},
        {"back", kBack, 0, 0, 2, 1, {kMsgHistoryForwardOn}},
        {"back to the first", kBack, 0, 0, 2, 0, {kMsgHistoryBackOff, kMsgHistoryForwardOn}},
        {"back at the first", kBack, 0, 0, 2, 0, {}},
        {"forward", kForward, 0, 0, 2, 1, {kMsgHistoryBackOn}},
        {"forward to the last", kForward, 0, 0, 2, 2, {kMsgHistoryForwardOff, kMsgHistoryBackOn}},
        {"back again", kBack, 0, 0, 2, 1, {kMsgHistoryForwardOn}},
        {"the last entry visited again: nothing moves", kVisit, 30, -1, 2, 1, {}},
        {"an earlier entry visited again drops what follows", kVisit, 18, 2, 0, 0, {}},
        {"a new visit after going back drops the forward part",
         kVisit,
         18,
         3,
         1,
         1,
         {kMsgHistoryBackOn}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Limits the record to this step. The step before was already pumped by ButtonMessages, so
        // none of its messages arrive late.
        bus.ClearJournal();
        switch (step.action) {
            case kVisit:
                Visit(step.page, step.node);
                break;
            case kBack:
                history.GoBack();
                break;
            case kForward:
                history.GoForward();
                break;
        }
        EXPECT_EQ(history.GetLastIndex(), step.last);
        EXPECT_EQ(history.GetCurrentIndex(), step.current);
        EXPECT_EQ(ButtonMessages(), step.messages);
    }
    // What is left is entry 0 with n2 and the n3 visit that took the place of the dropped forward
    // part.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"1.2", "1.3"}));
}

// Visiting n0 to n10 makes eleven entries for ten places. n0 falls out and n1 to n10 move down to
// indexes 0 to 9, so both indexes stay at 9 instead of reaching 10.
TEST_F(NavigationHistoryTest, TheEleventhVisitDropsTheOldest) {
    for (int i = 0; i < 11; ++i) Visit(18, i);
    EXPECT_EQ(history.GetLastIndex(), 9);
    EXPECT_EQ(history.GetCurrentIndex(), 9);
    std::vector<std::string> want;
    for (int i = 1; i < 11; ++i) want.push_back("1." + std::to_string(i));
    EXPECT_EQ(Ids(), want);
    EXPECT_EQ(history.GetEntry(0).strTitle, "n1");
    // A twelfth after going back three keeps the older entries and drops the forward part.
    history.GoBack();
    // Three steps back take the current index from 9 to 6, where n7 is. The new visit then goes to
    // index 7 and n8, n9 and n10 are gone.
    history.GoBack();
    history.GoBack();
    Visit(18, 11);
    EXPECT_EQ(history.GetLastIndex(), 7);
    EXPECT_EQ(history.GetEntry(7).strObjectId, "1.11");
    EXPECT_EQ(history.GetEntry(6).strObjectId, "1.7");
}

// AddHistoryObject adds the root as entry 0 when item and tab are both 0, and leaves the history
// empty for the other pairs tried, including -1 and -1.
TEST_F(NavigationHistoryTest, TheFirstEntryIsTheRootOnlyForItemAndTabZero) {
    struct Case {
        int item, tab;
        bool adds;
    };
    for (const Case& c :
         {Case{1, 0, false}, Case{0, 2, false}, Case{-1, -1, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.item << "," << c.tab);
        // Each case needs its own history, because an entry left by an earlier case would hide
        // whether this one added anything.
        CHqNavigationHistory fresh(document);
        fresh.AddHistoryObject(c.item, c.tab);
        ASSERT_EQ(fresh.GetLastIndex(), c.adds ? 0 : -1);
        EXPECT_EQ(fresh.GetCurrentIndex(), c.adds ? 0 : -1);
        // GetEntry(0) is read only where an entry was added.
        if (!c.adds) continue;
        const HistoryEntry& entry = fresh.GetEntry(0);
        EXPECT_EQ(entry.nPageCode, 18);
        EXPECT_EQ(entry.strObjectId, "1");
        EXPECT_EQ(entry.strKind, kHistoryKindTreeData);
        EXPECT_EQ(entry.strTitle, "Network");
        EXPECT_EQ(entry.nMainMenu, 0);
    }
}

TEST_F(NavigationHistoryTest, OpeningAnEntryShowsItsObjectAndTellsItsPagesByKind) {
    struct Case {
        const char* what;
        int node;                                // -1: the root
        bool reopen;                             // the object is the current one already
        std::vector<std::pair<int, UINT>> told;  // (code, message) besides 6's selection
        // True when the told pages get the node's pointer in lParam. A group that is merely
        // selected again sends 0.
        bool nodeInLParam;
    };
    const Case cases[] = {
        {"monitor", 0, false, {{96, kMsgMonitorChanged}, {97, kMsgMonitorChanged}}, true},
        {"device", 1, false, {{19, kMsgDeviceChanged}}, true},
        {"group",
         2,
         false,
         {{94, kMsgGroupChanged}, {85, kMsgGroupChanged}, {86, kMsgGroupChanged}},
         true},
        {"group opened again",
         2,
         true,
         {{94, kMsgGroupReselected}, {85, kMsgGroupReselected}},
         false},
        {"top group (root)",
         -1,
         false,
         {{94, kMsgGroupChanged}, {85, kMsgGroupChanged}, {86, kMsgGroupChanged}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeData* node = c.node < 0 ? document.GetRootNode() : Node(c.node);
        // Entry 0 is a filler page with main-menu item 4, so the entry under test sits at index 1
        // with item 0. The two adds already leave index 1 current; opening it must still do the
        // full work and not stop because the index is unchanged.
        history.Clear();
        history.AddHistoryPage(30, nullptr, "Page", "other", 4, 0);
        history.AddHistoryPage(c.node == 1 ? 19 : 18, node, kHistoryKindTreeData, node->GetName(),
                               0, 0);
        // n5 is a group that no case opens, so it differs from the node under test unless the case
        // asks for a reopening.
        TreeData* before = c.reopen ? node : Node(5);
        document.m_pCurrentNode = before;
        // Drops what the two adds caused. Their button messages would otherwise be counted among
        // the pages told by the opening.
        bus.ClearJournal();

        history.OpenHistoryEntry(1);
        bus.Pump();
        EXPECT_EQ(history.GetCurrentIndex(), 1);
        EXPECT_EQ(document.m_pCurrentNode, node);
        // The previous object is the one that was current just before the opening. For the
        // reopened group that is the group itself.
        EXPECT_EQ(history.GetPreviousObjectId(), before->GetId().str());
        // Main-menu item 0 selected (event 10 from the frame, no strip: pane 6), then the page.
        const std::vector<Fired>& events = BusRecorder::Events();
        // The checks below index both events, so a wrong count has to end the test here.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].event, 10);
        EXPECT_EQ(events[0].sender, frame);
        EXPECT_EQ(events[0].dataTarget, 6);
        EXPECT_EQ(events[1].event, 1);
        EXPECT_EQ(events[1].senderCode, 6);
        EXPECT_EQ(events[1].dataSource, 6);
        // The page event asks for the page code stored in the entry: 19 for the device, 18 for the
        // others.
        EXPECT_EQ(events[1].dataTarget, c.node == 1 ? 19 : 18);
        EXPECT_EQ(events[1].title, node->GetName().str());
        // The tree selects the node.
        const std::vector<Received> tree = bus.To(6);
        // The tree gets exactly one message, with the node's pointer in wParam, also when the node
        // was current already.
        ASSERT_EQ(tree.size(), 1u);
        EXPECT_EQ(tree[0].message, kMsgTreeSelectNode);
        EXPECT_EQ(tree[0].wParam, reinterpret_cast<WPARAM>(node));
        // The object's pages, and nobody else.
        std::vector<std::pair<int, UINT>> told;
        for (const Received& r : bus.received) {
            // The tree's selection was checked above and is not part of the case's list.
            if (r.code == 6) continue;
            told.emplace_back(r.code, r.message);
            EXPECT_EQ(r.lParam, c.nodeInLParam ? reinterpret_cast<LPARAM>(node) : 0);
        }
        // Sorting both sides leaves the order among the pages out of the test. The list is taken
        // by value because the case's own list is const.
        auto sorted = [](std::vector<std::pair<int, UINT>> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sorted(told), sorted(c.told));
    }
}

// Opening such an entry still moves the current index and fires event 10, but fires no page event,
// sends no message and leaves the document's current node alone.
TEST_F(NavigationHistoryTest, EntriesWithoutALiveObjectOnlySelectTheirMenuItem) {
    struct Case {
        const char* what;
        bool removeNode;
        const char* kind;
        int item;
        int pane;  // the pane event 10 asks for (no strip: always the monitored objects)
    };
    const Case cases[] = {
        {"object removed from the document", true, kHistoryKindTreeData, 2, 6},
        {"a page of another kind", false, "Report", 3, 6},
        {"an item out of range is item 0", true, kHistoryKindTreeData, 9, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The node belongs to the loop body and not to the fixture's vector, so a case can free it
        // while the history still has its entry.
        auto doomed = std::make_unique<TreeData>();
        doomed->SetId("1.99");
        doomed->SetName("doomed");
        doomed->m_nType = TreeData::kKindDevice;
        document.SetTreeData("1.99", doomed.get());
        history.Clear();
        history.AddHistoryPage(19, doomed.get(), c.kind, "doomed", c.item, 0);
        // Makes entry 1 current, so that opening entry 0 is a visible move of the index.
        Visit(18, 3);
        // In the "Report" case the node stays in the document, so it is the entry's kind alone
        // that keeps the object from being opened.
        if (c.removeNode) {
            document.RemoveTreeData("1.99");
            doomed.reset();  // the entry must not reach it any more
        }
        document.m_pCurrentNode = Node(3);
        bus.ClearJournal();

        history.OpenHistoryEntry(0);
        bus.Pump();
        EXPECT_EQ(history.GetCurrentIndex(), 0);
        ASSERT_EQ(BusRecorder::Events().size(), 1u);
        EXPECT_EQ(BusRecorder::Events()[0].event, 10);
        EXPECT_EQ(BusRecorder::Events()[0].dataTarget, c.pane);
        // Not even the tree at code 6 is told, although a live object would be selected there.
        EXPECT_TRUE(bus.received.empty());
        EXPECT_EQ(document.m_pCurrentNode, Node(3));
        // The node is freed at the end of this pass, so its key has to leave the document first or
        // the document would be left with a dead pointer.
        if (!c.removeNode) document.RemoveTreeData("1.99");
    }
}

// With entries 0 and 1 and the current index at 0, the loop tries the index before the first, the
// one just past the last, the last of the ten places and the one past them.
TEST_F(NavigationHistoryTest, OpeningOutsideTheEntriesDoesNothing) {
    Visit(18, 2);
    Visit(18, 3);
    history.GoBack();
    bus.ClearJournal();
    for (int index : {-1, 2, 9, 10}) {
        history.OpenHistoryEntry(index);
        EXPECT_EQ(history.GetCurrentIndex(), 0) << index;
    }
    EXPECT_TRUE(BusRecorder::Events().empty());
    // Entry commands beyond the last are the history's but open nothing.
    EXPECT_TRUE(history.OnHistoryCommand(kCmdHistoryEntry + 5));
    EXPECT_EQ(history.GetCurrentIndex(), 0);
    EXPECT_TRUE(history.OnHistoryCommand(kCmdHistoryEntry + 1));
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    // The values just outside the range, below the first entry command and above the clear
    // command, are refused so that the caller can route them elsewhere.
    EXPECT_FALSE(history.OnHistoryCommand(kCmdHistoryEntry - 1));
    EXPECT_FALSE(history.OnHistoryCommand(kCmdHistoryClear + 1));
}

TEST_F(NavigationHistoryTest, TheMenuListsEveryEntryAndTheClearItem) {
    EXPECT_EQ(history.BuildHistoryMenu(), nullptr);
    history.ShowHistoryMenu(100, 100);  // empty: nothing shown, nothing breaks
    Visit(18, 2);
    Visit(19, 1);
    Visit(30, -1);
    // Index 1 is current when the menu is built, yet entry 2 is still listed: the menu covers the
    // forward part too.
    history.GoBack();
    DSMenuItem* menu = history.BuildHistoryMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetDSMenuSubItemCount(menu), 4);
    // Entry commands count up from 632 by index, so entry 2 is 634. The clear item has 642, just
    // past the ten values 632 to 641 that entries can take. Its caption is not compared.
    const std::pair<int, std::string> want[] = {{632, "n2"}, {633, "n1"}, {634, "page"}, {642, ""}};
    for (int i = 0; i < 4; ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(menu, i);
        EXPECT_EQ(item->nCommandId, want[i].first);
        EXPECT_EQ(item->nKind, 16);
        if (i < 3) {
            EXPECT_STREQ(item->szCaption, want[i].second.c_str());
        }
    }
    // BuildHistoryMenu hands the menu to the caller, who has to free it.
    FreeDSMenuItem(menu);
    // Clearing and then visiting starts over at entry 0.
    history.Clear();
    // After Clear the current index is back at -1 and there is no menu to build, just as for a
    // history that was never used.
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(history.GetCurrentIndex(), -1);
    EXPECT_EQ(history.BuildHistoryMenu(), nullptr);
    Visit(18, 4);
    EXPECT_EQ(history.GetLastIndex(), 0);
    EXPECT_EQ(history.GetEntry(0).strObjectId, "1.4");
}

TEST_F(NavigationHistoryTest, TheProcessHistoryIsTheOneTheFrameSets) {
    EXPECT_EQ(GetNavigationHistory(), nullptr);
    SetNavigationHistory(&history);
    EXPECT_EQ(GetNavigationHistory(), &history);
    // The pointer is shared by the process and this history dies with the test, so it is set back
    // to null. The first check above also relies on finding it null.
    SetNavigationHistory(nullptr);
    EXPECT_EQ(GetNavigationHistory(), nullptr);
}

// OpenTreeObject makes the node current, fires event 10 and has the tree select the node, but adds
// nothing to the history.
TEST_F(NavigationHistoryTest, OpeningAnObjectDirectlySelectsItWithoutAnEntry) {
    struct Case {
        const char* what;
        bool listPageVisible;
    };
    for (const Case& c : {Case{"page 20 hidden", false}, Case{"page 20 shown", true}}) {
        SCOPED_TRACE(c.what);
        // This recorder puts its own windows under the frame's and pages' codes, so the event's
        // sender must be its frame and not the fixture's.
        BusRecorder local;
        HWND frameWnd = local.Add(kViewCodeMainFrame);
        for (int code : {6, 96, 97, 98}) local.Add(code);
        local.Add(20, c.listPageVisible);
        OpenTreeObject(Node(4), document);
        local.Pump();
        EXPECT_EQ(document.m_pCurrentNode, Node(4));
        EXPECT_TRUE(history.IsEmpty());
        ASSERT_EQ(BusRecorder::Events().size(), 1u);
        EXPECT_EQ(BusRecorder::Events()[0].event, 10);
        EXPECT_EQ(BusRecorder::Events()[0].sender, frameWnd);
        EXPECT_EQ(BusRecorder::Events()[0].dataTarget, 6);
        std::vector<std::pair<int, UINT>> told;
        for (const Received& r : local.received) told.emplace_back(r.code, r.message);
        std::vector<std::pair<int, UINT>> want = {{6, kMsgTreeSelectNode}};
        // With page 20 visible, pages 98, 96 and 97 are told as well, in that order and after the
        // tree. n4 is a group, yet the message is the monitor one: here the page's visibility
        // decides, not the node's kind.
        if (c.listPageVisible) {
            for (int code : {98, 96, 97}) want.emplace_back(code, kMsgMonitorChanged);
        }
        EXPECT_EQ(told, want);
        ASSERT_FALSE(local.received.empty());
        EXPECT_EQ(local.received[0].wParam, reinterpret_cast<WPARAM>(Node(4)));
    }
    OpenTreeObject(nullptr, document);  // nothing to open
    // A null object leaves the node opened by the loop current.
    EXPECT_EQ(document.m_pCurrentNode, Node(4));
}

}  // namespace history_test
