// The monitor tree's context commands and the object messages they send: the questions (disable
// and delete only on Yes, enable unless No), the records written once the server took a change,
// the clipboard and paste, deleting a list up to the root, the root's page after the current
// node went, and the sorts of a node's children (equal nodes keep their order).
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "console/common/node_clipboard.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/device_export_request.h"
#include "console/common/requests/timed_disable_request.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/navigation/monitor_tree_menus.h"
#include "console/navigation/monitor_tree_sorts.h"
#include "context_node_click.h"
#include "monitor_tree_fixture.h"

namespace left_test {
namespace {

class MonitorTreeCommandsTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        // A group whose children the sorts put in order: {id, kind, name, state, index}.
        Add("1.3", TreeData::kKindGroup, "Sorts", 1);
        struct Child {
            const char* id;
            int kind;
            const char* name;
            int state;
            int index;
        } children[] = {{"1.3.1", TreeData::kKindDevice, "b", 3, 2},
                        {"1.3.2", TreeData::kKindGroup, "a", 0, 5},
                        {"1.3.3", TreeData::kKindDevice, "b", 1, 1},
                        {"1.3.4", TreeData::kKindDevice, "a", 3, 1}};
        for (const Child& c : children) {
            Add(c.id, c.kind, c.name, c.state);
            Node(c.id)->m_nState = c.state;
            Node(c.id)->m_nIndex = c.index;
        }
    }
    CHqMonitorTreeView& MakePane() {
        CHqMonitorTreeView& pane = MakeView();
        pane.SetNoticeShower([this](const std::string& text, const std::string& caption, int) {
            asked.push_back({text, caption});
            return answer;
        });
        pane.SetObjectSaver([this](CCommObj* object) {
            saved.push_back(object->m_strId.str());
            savedIndexes.push_back(object->m_nIndex);
            return saveResult;
        });
        pane.SetObjectDeleter([this](const std::string& id) {
            deleted.push_back(id);
            return id == refusedDelete ? -1 : 0;
        });
        pane.SetOperationLog([this](int code, const std::string& text) {
            records.push_back({code, text});
        });
        return pane;
    }
    // The command as the context menu of `id` sends it.
    void Command(CHqMonitorTreeView& pane, const char* id, UINT command) {
        RightClickNode(*display, pane, Node(id));
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        pane.SendMessage(WM_COMMAND, command, 0);
        display->PumpUntilIdle();
    }
    // The ids of the items under `id`'s item, in the tree's order.
    std::vector<std::string> ChildIds(CHqMonitorTreeView& pane, const char* id) {
        std::vector<std::string> out;
        for (CDSTreeCtrl::Node* child = pane.FindItem(Node(id))->pChild; child != nullptr;
             child = child->pNext)
            out.push_back(static_cast<TreeData*>(child->pData)->GetId().str());
        return out;
    }

    unsigned answer = 6;
    int saveResult = 0;
    std::string refusedDelete;
    std::vector<std::pair<std::string, std::string>> asked;
    std::vector<std::string> saved;
    std::vector<int> savedIndexes;
    std::vector<std::string> deleted;
    std::vector<std::pair<int, std::string>> records;
};

TEST_F(MonitorTreeCommandsTest, DisableAndDeleteNeedYesEnableGoesOnUnlessNo) {
    struct Case {
        UINT command;
        const char* id;
        unsigned answer;  // (unsigned)-1: no box could be shown
        bool saved;       // the object went to the server
        bool deleted;
    } cases[] = {
        {264, "1.1.1", 6, true, false},    {264, "1.1.1", 7, false, false},
        {264, "1.1.1", ~0u, false, false}, {267, "1.1.1", 7, false, false},
        {267, "1.1.1", ~0u, true, false},  {597, "1.1.1", 6, true, false},
        {271, "1.1.1", 7, false, false},   {271, "1.1.1", ~0u, false, false},
        {287, "1.1", ~0u, false, false},   {271, "1.2.1.1", 6, false, true},
    };
    CHqMonitorTreeView& pane = MakePane();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " answer " + std::to_string(c.answer));
        asked.clear();
        saved.clear();
        deleted.clear();
        answer = c.answer;
        Command(pane, c.id, c.command);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].first.find(Node(c.id)->GetName().str()), std::string::npos);
        EXPECT_EQ(!saved.empty(), c.saved);
        EXPECT_EQ(!deleted.empty(), c.deleted);
    }
    // The question's texts around the name, with the kind's caption.
    answer = 7;
    asked.clear();
    Command(pane, "1.1.1", 264);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, Text(61260) + " core-switch " + Text(33633));
    EXPECT_EQ(asked[0].second, Text(61258));
}

TEST_F(MonitorTreeCommandsTest, DisableRecordsThePathOnlyOnceTheServerTookIt) {
    CHqMonitorTreeView& pane = MakePane();
    saveResult = -1;
    Command(pane, "1.1.1", 264);
    EXPECT_TRUE(records.empty()) << "refused by the server: no record";
    saveResult = 0;
    Command(pane, "1.1.1", 264);
    // A monitor of a disabled device stays off: its owner has to be enabled.
    Command(pane, "1.1.1.2", 267);
    Command(pane, "1.2.1.1", 267);
    Command(pane, "1.1", 264);
    EXPECT_EQ(records,
              (std::vector<std::pair<int, std::string>>{{24, "Beijing\\core-switch"},
                                                        {35, "Shanghai\\edge-router\\latency"},
                                                        {14, "Beijing"}}));
}

TEST_F(MonitorTreeCommandsTest, CutCopyAndPasteOfDevicesEmptyTheClipboard) {
    CHqMonitorTreeView& pane = MakePane();
    std::vector<std::pair<std::string, std::string>> pasted;
    pane.SetDevicePaster([&](TreeData* source, TreeData* target) -> TreeData* {
        pasted.push_back({source->GetId().str(), target->GetId().str()});
        return nullptr;  // the server made nothing
    });
    Command(pane, "1.1.1", 262);
    EXPECT_EQ(pane.GetClipboard().Nodes(), std::list<TreeData*>{Node("1.1.1")});
    EXPECT_FALSE(pane.IsClipboardCut());
    Command(pane, "1.2.1", 261);
    EXPECT_EQ(pane.GetClipboard().Nodes(), std::list<TreeData*>{Node("1.2.1")});
    EXPECT_TRUE(pane.IsClipboardCut());
    // A group and two devices: the group is refused once, both devices go, nothing stays.
    pane.GetClipboard().Copy({Node("1.2"), Node("1.1.1"), Node("1.2.1")});
    Command(pane, "1.3", 263);
    EXPECT_EQ(pasted, (std::vector<std::pair<std::string, std::string>>{{"1.1.1", "1.3"},
                                                                        {"1.2.1", "1.3"}}));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].first, Text(34057));
    EXPECT_NE(asked[1].first.find("core-switch"), std::string::npos) << "each failure named";
    EXPECT_TRUE(pane.GetClipboard().IsEmpty());
    EXPECT_FALSE(pane.IsClipboardCut());
    // A single node that is no device stays for another try.
    asked.clear();
    pane.GetClipboard().Copy({Node("1.2")});
    Command(pane, "1.3", 263);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(pane.GetClipboard().Nodes(), std::list<TreeData*>{Node("1.2")});
}

TEST_F(MonitorTreeCommandsTest, APasteAfterCutDeletesTheSourceAfterCopyKeepsIt) {
    CHqMonitorTreeView& pane = MakePane();
    // The copy the server makes: a new device with the source's name under the target.
    Add("1.3.9", TreeData::kKindDevice, "core-switch", 1);
    pane.SetDevicePaster([&](TreeData*, TreeData*) { return Node("1.3.9"); });
    for (UINT fill : {262u, 261u}) {
        SCOPED_TRACE(fill);
        deleted.clear();
        Command(pane, "1.1.1", fill);
        Command(pane, "1.3", 263);
        EXPECT_EQ(deleted,
                  fill == 261 ? std::vector<std::string>{"1.1.1"} : std::vector<std::string>{});
    }
}

// The pages cut and copy into the same clipboard: a device cut on a page and pasted in the tree,
// or cut in the tree and pasted by a page (2186 per device), moves; a deleted node leaves it.
TEST_F(MonitorTreeCommandsTest, ACutOnAPageMovesWhereverItIsPasted) {
    CHqMonitorTreeView& pane = MakePane();
    Add("1.3.9", TreeData::kKindDevice, "core-switch", 1);
    pane.SetDevicePaster([&](TreeData*, TreeData*) { return Node("1.3.9"); });
    const struct {
        const char* name;
        bool cutOnPage;
        bool pasteOnPage;
    } cases[] = {{"page cut, tree paste", true, false}, {"tree cut, page paste", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deleted.clear();
        if (c.cutOnPage)
            GetNodeClipboard().Cut({Node("1.1.1")});
        else
            Command(pane, "1.1.1", 261);
        if (c.pasteOnPage) {
            PasteSeams seams;
            seams.paste = [&](TreeData* device, TreeData* target) {
                return pane.SendMessage(CHqMonitorTreeView::kPasteObjectMessage,
                                        reinterpret_cast<WPARAM>(device),
                                        reinterpret_cast<LPARAM>(target));
            };
            EXPECT_EQ(PasteClipboard(GetNodeClipboard(), Node("1.3"), seams), 1);
            display->PumpUntilIdle();  // the state notices the paste posted
        } else {
            Command(pane, "1.3", 263);
        }
        EXPECT_EQ(deleted, std::vector<std::string>{"1.1.1"});
        EXPECT_TRUE(GetNodeClipboard().IsEmpty());
    }
    // A node the tree removes is no longer lent to a later paste.
    GetNodeClipboard().Copy({Node("1.2.1")});
    pane.SendMessage(CHqMonitorTreeView::kNodeRemovedMessage, 0,
                     reinterpret_cast<LPARAM>(Node("1.2.1")));
    display->PumpUntilIdle();
    EXPECT_TRUE(GetNodeClipboard().IsEmpty());
}

TEST_F(MonitorTreeCommandsTest, ADeleteListStopsAtTheRootAndTheRootsPageFollowsTheCurrentNode) {
    CHqMonitorTreeView& pane = MakePane();
    pane.SendMessage(CHqMonitorTreeView::kShowTreeDataMessage, 0,
                     reinterpret_cast<LPARAM>(Node("1.1.1")));
    display->PumpUntilIdle();
    ASSERT_EQ(document->m_pCurrentNode, Node("1.1.1"));
    pages.shown.clear();
    auto* list = new std::list<TreeData*>{Node("1.1.1"), Node("1"), Node("1.2.1")};
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kDeleteObjectsMessage, 0,
                               reinterpret_cast<LPARAM>(list)),
              0);
    display->PumpUntilIdle();
    EXPECT_EQ(deleted, std::vector<std::string>{"1.1.1"});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, 23);
    EXPECT_EQ(pane.FindItem(Node("1.1.1")), nullptr);
    EXPECT_NE(pane.FindItem(Node("1.2")), nullptr);
    // The device shown went: the root is current and its group page shows.
    EXPECT_EQ(document->m_pCurrentNode, Node("1"));
    ASSERT_FALSE(pages.shown.empty());
    EXPECT_EQ(pages.shown.back(), (PageProbe::Shown{6, 18, "All objects"}));
    // A refused delete ends the list there and says so.
    refusedDelete = "1.2.1.1";
    deleted.clear();
    Command(pane, "1.2.1.1", 271);
    EXPECT_EQ(deleted, std::vector<std::string>{"1.2.1.1"});
    EXPECT_EQ(asked.back().first, Text(33520) + Text(34482));
    EXPECT_NE(pane.FindItem(Node("1.2.1.1")), nullptr);
}

TEST_F(MonitorTreeCommandsTest, RemoteToolsRunForDevicesOnly) {
    CHqMonitorTreeView& pane = MakePane();
    std::vector<std::pair<unsigned, std::string>> ran;
    SetRemoteToolRunner([&](unsigned command, const std::string& device) {
        ran.emplace_back(command, device);
        return true;
    });
    struct Case {
        const char* id;
        UINT command;
        bool runs;
    };
    for (const Case& c :
         {Case{"1.1.1", 382, true}, Case{"1.1.1", 389, true}, Case{"1.1.1", 387, false},
          Case{"1.1.1", 381, false}, Case{"1.1.1.1", 383, false}, Case{"1.1", 384, false}}) {
        ran.clear();
        Command(pane, c.id, c.command);
        EXPECT_EQ(ran.size(), c.runs ? 1u : 0u) << c.id << " " << c.command;
        if (c.runs && !ran.empty()) {
            EXPECT_EQ(ran[0], (std::pair<unsigned, std::string>{c.command, c.id}));
        }
    }
    // Without the area that knows the tools, nothing runs.
    SetRemoteToolRunner({});
    EXPECT_FALSE(RunRemoteTool(382, "1.1.1"));
}

TEST_F(MonitorTreeCommandsTest, OperatorsOrderTakesEachIdsFirstPlaceAndPutsOthersLast) {
    MonitorTreeSortContext context;
    context.order = {"1.3.3", "1.3.1", "1.3.3"};
    struct Case {
        const char* first;
        const char* second;
        int answer;
    };
    for (const Case& c :
         {Case{"1.3.3", "1.3.1", -1}, Case{"1.3.1", "1.3.3", 1}, Case{"1.3.1", "1.3.4", -1},
          Case{"1.3.4", "1.3.1", 1}, Case{"1.3.4", "1.3.2", 1}, Case{"1.3.3", "1.3.3", 1}}) {
        EXPECT_EQ(CompareByCustomOrder(Node(c.first), Node(c.second), &context), c.answer)
            << c.first << " " << c.second;
    }
}

TEST_F(MonitorTreeCommandsTest, SortsKeepEqualNodesInOrderAndTheStateSortAlternates) {
    CHqMonitorTreeView& pane = MakePane();
    pane.LoadChildren(Node("1.3"));
    // As the document orders them (by index).
    ASSERT_EQ(ChildIds(pane, "1.3"),
              (std::vector<std::string>{"1.3.4", "1.3.3", "1.3.2", "1.3.1"}));
    struct Step {
        UINT command;
        std::vector<std::string> order;
    } steps[] = {
        // Groups first, then by index; the two devices of index 1 keep their order. The new
        // order is saved: each child's index is its place.
        {303, {"1.3.2", "1.3.4", "1.3.3", "1.3.1"}},
        // By name; the two "a" and the two "b" keep theirs.
        {304, {"1.3.2", "1.3.4", "1.3.3", "1.3.1"}},
        // The first state sort puts the higher states first, the next the lower ones.
        {307, {"1.3.4", "1.3.1", "1.3.3", "1.3.2"}},
        {307, {"1.3.2", "1.3.3", "1.3.4", "1.3.1"}},
        // Kind first; devices without a type label keep their order.
        {305, {"1.3.2", "1.3.3", "1.3.4", "1.3.1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        saved.clear();
        savedIndexes.clear();
        Command(pane, "1.3", step.command);
        EXPECT_EQ(ChildIds(pane, "1.3"), step.order);
        // The state sort is the operator's view only; the others are saved in their order, each
        // object with its place as the order index its save writes.
        EXPECT_EQ(saved, step.command == 307 ? std::vector<std::string>{} : step.order);
        const std::vector<int> places = {1, 2, 3, 4};
        EXPECT_EQ(savedIndexes, step.command == 307 ? std::vector<int>() : places);
    }
    EXPECT_EQ(Node("1.3.3")->m_nIndex, 2);
}

TEST_F(MonitorTreeCommandsTest, ExportDevicesAsksThenNamesEachTypeBelowTheGroupOnce) {
    CHqMonitorTreeView& pane = MakePane();
    std::vector<std::vector<std::string>> exported;
    RegisterDialog<DeviceExportRequest>([&](HWND, DeviceExportRequest& request) {
        exported.push_back(request.deviceTypes);
        return static_cast<INT_PTR>(IDOK);
    });
    // Types below a group and a group inside it: each once, in the order met.
    for (const auto& [id, type] : std::vector<std::pair<const char*, const char*>>{
             {"1.3.1", "Switch"}, {"1.3.3", "Router"}, {"1.3.4", "Switch"}}) {
        CCommObj* object = nullptr;
        ASSERT_EQ(document->FindCommObj(id, object), 0);
        object->m_props["zqdevicetype"] = PropertyValue(type);
    }
    Add("1.3.2.1", TreeData::kKindDevice, "inner", 1, {{"zqdevicetype", "Firewall"}});
    struct Case {
        const char* id;
        unsigned answer;
        bool asked;
        std::vector<std::string> types;  // empty: no export
    } cases[] = {
        {"1.3", 1, true, {"Switch", "Router", "Firewall"}},
        {"1.3", 2, true, {}},
        // Not a group: nothing, not even the question.
        {"1.1.1", 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        exported.clear();
        asked.clear();
        answer = c.answer;
        Command(pane, c.id, 343);
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.types.empty())
            EXPECT_TRUE(exported.empty());
        else
            EXPECT_EQ(exported, std::vector<std::vector<std::string>>{c.types});
    }
    RegisterDialog<DeviceExportRequest>(nullptr);
}

TEST_F(MonitorTreeCommandsTest, DisableForATimeNeedsAMonitorsDeviceKnownAndEnabled) {
    CHqMonitorTreeView& pane = MakePane();
    std::vector<TreeData*> opened;
    RegisterDialog<TimedDisableRequest>([&](HWND, TimedDisableRequest& request) {
        opened.push_back(request.node);
        request.savedNodes = {request.node};
        return static_cast<INT_PTR>(IDOK);
    });
    Command(pane, "1.1.1.1", 596);
    Command(pane, "1.2.1", 596);
    EXPECT_EQ(opened, (std::vector<TreeData*>{Node("1.1.1.1"), Node("1.2.1")}));
    EXPECT_TRUE(asked.empty());
    // The device of the monitor switched off: the operator is told, no window opens.
    CCommObj* device = nullptr;
    ASSERT_EQ(document->FindCommObj("1.2.1", device), 0);
    device->m_nDisabled = 1;
    opened.clear();
    Command(pane, "1.2.1.1", 596);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().first, Text(61245));
    RegisterDialog<TimedDisableRequest>(nullptr);
}

TEST_F(MonitorTreeCommandsTest, ASingleTestOfTwoMonitorsDoesNothingADisabledDeviceRefuses) {
    CHqMonitorTreeView& pane = MakePane();
    auto send = [&](WPARAM mode, std::list<TreeData*> nodes) {
        return pane.SendMessage(CHqMonitorTreeView::kTestMonitorsMessage, mode,
                                reinterpret_cast<LPARAM>(new std::list<TreeData*>(nodes)));
    };
    EXPECT_EQ(send(1, {Node("1.1.1.1"), Node("1.1.1.2")}), 1);
    CCommObj* device = nullptr;
    ASSERT_EQ(document->FindCommObj("1.1.1", device), 0);
    device->m_nDisabled = 1;
    EXPECT_EQ(send(0, {Node("1.1.1.1")}), 0);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kTestMonitorsMessage, 0, 0), 0);
}

}  // namespace
}  // namespace left_test
