// The node commands of the topology editor on the sample main map and its child map: deleting
// nodes by kind and map, a static device's properties, opening a child map by command and by a
// double click, and selecting the linked nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/common/requests/edit_device_request.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/mapeditors/sub_topo_config_dialog.h"
#include "console/maps/hub.h"
#include "console/maps/static_dev.h"
#include "topo_editor_fixture.h"

namespace topo_node_commands_test {

using topo_editor_test::TopoEditorFixture;

// The views tree's window at slot 7: keeps the maps it is asked to select.
class ViewsTreeWindow : public CWnd {
public:
    // Records the request and still passes it on, so the window keeps its default handling for
    // every message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTopoFormView::kSelectMapMessage)
            selected.push_back(reinterpret_cast<CTopoTree*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Kept in order of arrival and not owned; the tests read m_pMap through these pointers while
    // the editor still holds its trees.
    std::vector<CTopoTree*> selected;
};

// The helpers look at two sides that can disagree: the view's nodes, found by key, and the chart's
// boxes, found by the node's box id. Commands go in as window messages, the way a menu would send
// them.
class TopoNodeCommandsTest : public TopoEditorFixture {
protected:
    // SendMessage returns only after the handler has run, so a test can check the outcome on the
    // next line without pumping messages.
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }
    // Goes from key to node to box id to chart object. A missing node records a failure but does
    // not stop the test; the caller then gets an empty driver.
    COleDispatchDriver BoxOfKey(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        EXPECT_NE(node, nullptr) << key;
        return node != nullptr ? ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)})
                               : COleDispatchDriver();
    }
    // Unlike BoxOfKey, a missing node is a plain false here and no failure. The node and its box
    // are checked separately because a deletion can remove the box while the node stays.
    bool HasBox(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        return node != nullptr &&
               ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)}).IsAttached();
    }
    // Replaces the selection: call 56 empties it first, otherwise boxes picked by an earlier step
    // would still take part in the next command.
    void Select(const std::vector<std::string>& keys) {
        ChartCall(Chart(), 56, {});
        for (const std::string& key : keys)
            ChartCall(Chart(), 54, {COleVariant(BoxOfKey(key).m_lpDispatch)});
    }
    // False also when the key handle cannot be acquired, so a false result alone does not prove a
    // deletion. The rows of the deletion test that expect true show that the handle works. The
    // lease is declared before the keys that use it, so it is released after them.
    bool HubKeyExists(int number) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return false;
        CServerMapKeys keys(lease.Key());
        return keys.ReopenSubKey("Hub\\" + std::to_string(number), kMapModePath) == 1;
    }
    // Translates the chart's selected boxes back to node keys. A box without a node is skipped,
    // and sorting makes the result independent of the order in which the chart lists the
    // selection.
    std::vector<std::string> SelectedKeys() {
        std::vector<std::string> keys;
        for (long i = 0; i < ChartCount(Chart(), 53); ++i)
            if (CTopoDevObj* node = view_->FindNodeByBoxId(
                    static_cast<int>(ChartLong(ChartItem(Chart(), 53, i), 11))))
                keys.push_back(node->GetKey());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(TopoNodeCommandsTest, DeletingNodesByKindAndMap) {
    // The rows run in this order against one fixture and build on each other: the third row
    // removes the hub's key, which is why the fourth expects it gone although it deletes something
    // else.
    const struct {
        bool mainMap;
        const char* key;
        bool boxGoes;
        bool hubKeyLeft;
    } cases[] = {
        // The map's own objects first: the main map forgets its list when shown.
        {false, "1.SD.1", true, true},
        {true, "1.SD.1", false, true},  // the main map shows every device
        {true, "Hub1", true, false},    // and the hub's key
        {true, "Topo.1.ST.1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.mainMap ? " main" : " other"));
        // One map object plays both roles; the flag has to be set before the map is shown so that
        // the load and the command see the same kind of map.
        MainMap().m_bMainTopo = c.mainMap ? 1 : 0;
        view_->m_bModified = 0;
        view_->ShowTopology(&MainMap());
        // Drops whatever the load left behind, so that the flag check at the end of the round and
        // the count of questions reflect the delete commands alone.
        view_->m_bModified = 0;
        questions_.clear();
        Select({c.key});
        answer_ = 7;  // No keeps everything
        Command(CTopoFormView::kCmdDeleteNodes);
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_EQ(questions_[0].second, 4);
        EXPECT_TRUE(HasBox(c.key));
        // 6 is IDYES. The refused command left the selection alone, so the same command is sent
        // again without a new Select.
        answer_ = 6;
        Command(CTopoFormView::kCmdDeleteNodes);
        EXPECT_EQ(HasBox(c.key), !c.boxGoes);
        EXPECT_EQ(HubKeyExists(1), c.hubKeyLeft);
        // The node stays until the next load; the map is not marked.
        EXPECT_NE(view_->FindNodeByKey(c.key), nullptr);
        EXPECT_FALSE(view_->m_bModified);
    }
    ASSERT_FALSE(questions_.empty());
}

TEST_F(TopoNodeCommandsTest, TheQuestionNamesAHubANodeOrTheSelection) {
    view_->ShowTopology(&MainMap());
    // Must hold before the table below is built, because its second row dereferences this node to
    // make the label.
    ASSERT_NE(view_->FindNodeByKey("1.SD.4"), nullptr);
    // Answering No keeps the nodes in place, so each row finds the map as the one before it did.
    answer_ = 7;
    const struct {
        std::vector<std::string> keys;
        std::string question;
    } cases[] = {
        {{"Hub1"}, "Delete hub Hub1 from the map?"},
        {{"1.SD.4"},
         "Delete " + view_->FindNodeByKey("1.SD.4")->MakeLabel(MainMap().m_nShowDeviceType) +
             " from the map?"},
        {{"1.SD.1", "Hub2"}, "Delete the selected nodes from the map?"},
    };
    for (const auto& c : cases) {
        questions_.clear();
        Select(c.keys);
        Command(CTopoFormView::kCmdDeleteNodes);
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_EQ(questions_[0].first, c.question);
    }
    // No selection: no question.
    questions_.clear();
    ChartCall(Chart(), 56, {});
    Command(CTopoFormView::kCmdDeleteNodes);
    EXPECT_TRUE(questions_.empty());
}

TEST_F(TopoNodeCommandsTest, AStaticDevicesPropertiesComeFromItsDialog) {
    view_->ShowTopology(&MainMap());
    CStaticDev still;
    still.m_strText = "Printer";
    still.m_strKey = "static.1";
    AddBox(900, "static.1", 700, 500);
    auto node = std::make_unique<CTopoDevObj>();
    node->m_pStaticDev = &still;
    node->m_nBoxId = 900;
    view_->AddNode(std::move(node));
    // With no clicked node set, the command has to find its target from the box id; 900 matches
    // both the added box and the node's m_nBoxId.
    view_->m_nClickedId = 900;
    view_->m_pClickedNode = nullptr;
    std::vector<std::string> offered;
    INT_PTR result = IDCANCEL;
    // The hook captures result by reference, so changing that variable later switches between
    // Cancel and OK without a new hook. It writes its edits in either case, so the cancelled pass
    // proves that they are discarded.
    view_->m_runStaticDialog = [&](CStaticDevDialog& dialog) {
        offered.push_back(dialog.m_strName.GetString());
        dialog.m_strName = "Plotter";
        dialog.m_strPicture = "";
        return result;
    };
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdNodeProperties);
    EXPECT_EQ(offered, std::vector<std::string>{"Printer"});
    EXPECT_EQ(still.m_strText, "Printer");
    EXPECT_EQ(still.m_nEditState, 3);
    EXPECT_FALSE(view_->m_bModified);
    // The same edits are now accepted: they reach the device, its edit state goes from 3 to 2, the
    // box takes the new text and the map is marked modified.
    result = IDOK;
    Command(CTopoFormView::kCmdNodeProperties);
    EXPECT_EQ(still.m_strText, "Plotter");
    EXPECT_EQ(still.m_nEditState, 2);
    EXPECT_EQ(still.m_bHaveImg, 0);
    EXPECT_FALSE(still.m_strUpdateTime.empty());
    EXPECT_EQ(ChartText(ChartObject(Chart(), 24, {COleVariant(900)}), 7), "Plotter");
    EXPECT_TRUE(view_->m_bModified);
    // A device node has no static dialog.
    view_->m_nClickedId = view_->FindNodeByKey("1.SD.1")->m_nBoxId;
    Command(CTopoFormView::kCmdNodeProperties);
    // Still the two calls from the cancelled and the accepted pass.
    EXPECT_EQ(offered.size(), 2u);
}

TEST_F(TopoNodeCommandsTest, AChildMapOpensByCommandAndByADoubleClick) {
    ViewsTreeWindow tree;
    ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Registered before any command is sent, since the view finds the tree's window through this
    // code.
    RegisterViewWindow(CTopoFormView::kViewTreeCode, tree.m_hWnd);
    view_->ShowTopology(&MainMap());
    view_->m_bModified = 0;
    // Not a child map, and no clicked item: nothing.
    view_->m_nClickedId = view_->FindNodeByKey("1.SD.1")->m_nBoxId;
    Command(CTopoFormView::kCmdOpenChildMap);
    view_->m_nClickedId = -1;
    Command(CTopoFormView::kCmdOpenChildMap);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    EXPECT_TRUE(tree.selected.empty());
    view_->m_nClickedId = view_->FindNodeByKey("Topo.1.ST.1")->m_nBoxId;
    Command(CTopoFormView::kCmdOpenChildMap);
    EXPECT_EQ(view_->CurrentMap(), &ChildMap());
    ASSERT_EQ(tree.selected.size(), 1u);
    EXPECT_EQ(tree.selected[0]->m_pMap.get(), &ChildMap());
    // Back on the main map, a double click on the child map's box.
    view_->m_bModified = 0;
    view_->ShowTopology(&MainMap());
    view_->m_bModified = 0;
    // The click needs a screen point, reached in three steps: the middle of the box in chart
    // units, the chart's conversion to client pixels, then ClientToScreen. A box from 100 to 180
    // across, for instance, is aimed at 140 before conversion.
    const RECT r = ChartBounds(BoxOfKey("Topo.1.ST.1"), 26);
    const COleDispatchDriver at =
        ChartObject(Chart(), 57,
                    {COleVariant(static_cast<int>((r.left + r.right) / 2)),
                     COleVariant(static_cast<int>((r.top + r.bottom) / 2))});
    POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
    ::ClientToScreen(view_->ChartWindow(), &point);
    display_->Click(point.x, point.y, 0);
    display_->Click(point.x, point.y, 0);
    // Lets the input from both clicks be handled before the current map is read.
    display_->PumpUntilIdle();
    EXPECT_EQ(view_->CurrentMap(), &ChildMap());
    // One request from the command and one from the double click; going back to the main map with
    // ShowTopology adds none.
    EXPECT_EQ(tree.selected.size(), 2u);
    view_->m_bModified = 0;
    // Unregistered before the window is destroyed, so the code never refers to a dead handle.
    RegisterViewWindow(CTopoFormView::kViewTreeCode, nullptr);
    tree.DestroyWindow();
}

TEST_F(TopoNodeCommandsTest, LinkedNodesJoinTheSelectionWithoutClearingIt) {
    view_->ShowTopology(&MainMap());
    Select({"Hub2"});
    // The IP lines of the sample join 1.SD.1 with the others.
    std::vector<std::string> expected{"Hub2"};
    const std::string clicked = "1.SD.1";
    // A line counts from either end: one from 1.SD.4 to 1.SD.1 would add 1.SD.4, just as the
    // reverse would. Ends without a node on this map are left out, as they have no box to select.
    for (const auto& line : view_->IpLines().m_lines) {
        if (line->m_strSrcId == clicked && view_->FindNodeByKey(line->m_strDestId) != nullptr)
            expected.push_back(line->m_strDestId);
        if (line->m_strDestId == clicked && view_->FindNodeByKey(line->m_strSrcId) != nullptr)
            expected.push_back(line->m_strSrcId);
    }
    // Sorted to match SelectedKeys; duplicates go because several lines may join the same two
    // nodes, or a line may lead to Hub2, which is already listed.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    // With Hub2 alone expected, the test would pass even if the command did nothing.
    ASSERT_GT(expected.size(), 1u) << "the sample has no line at " << clicked;
    view_->m_pClickedNode = view_->FindNodeByKey(clicked);
    Command(CTopoFormView::kCmdSelectRelated);
    EXPECT_EQ(SelectedKeys(), expected);
    // Repeating the command must neither toggle nodes off nor add further ones.
    Command(CTopoFormView::kCmdSelectRelated);
    EXPECT_EQ(SelectedKeys(), expected);
}

}  // namespace topo_node_commands_test

namespace topo_node_commands_test {

TEST_F(TopoNodeCommandsTest, TheChosenMapIsSelectedInTheTreeAndShown) {
    ViewsTreeWindow tree;
    ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    RegisterViewWindow(CTopoFormView::kViewTreeCode, tree.m_hWnd);
    view_->ShowTopology(&MainMap());
    view_->m_bModified = 0;
    std::vector<std::string> offered;
    std::string choice;
    INT_PTR result = IDCANCEL;
    view_->m_runMapChoiceDialog = [&](CSubTopoConfigDialog& dialog) {
        for (CTopoly* map : dialog.m_maps) offered.push_back(map->m_strId);
        dialog.m_strMapId = choice;
        return result;
    };
    // A valid choice together with Cancel, so that staying on the main map can only come from the
    // cancelled dialog.
    choice = "Topo.1.ST.1";
    Command(CTopoFormView::kCmdChooseMap);
    EXPECT_EQ(offered, (std::vector<std::string>{"Topo.1", "Topo.1.ST.1"}));
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    result = IDOK;
    choice = "Topo.9";  // not in the tree: nothing
    Command(CTopoFormView::kCmdChooseMapToo);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    // Covers both earlier passes: neither the cancelled choice nor the unknown id sent a request
    // to the tree.
    EXPECT_TRUE(tree.selected.empty());
    choice = "Topo.1.ST.1";
    Command(CTopoFormView::kCmdChooseMapToo);
    EXPECT_EQ(view_->CurrentMap(), &ChildMap());
    ASSERT_EQ(tree.selected.size(), 1u);
    EXPECT_EQ(tree.selected[0]->m_pMap.get(), &ChildMap());
    view_->m_bModified = 0;
    RegisterViewWindow(CTopoFormView::kViewTreeCode, nullptr);
    tree.DestroyWindow();
}

}  // namespace topo_node_commands_test

namespace topo_node_commands_test {

TEST_F(TopoNodeCommandsTest, ADevicesPropertiesAreEditedAndAFailedSaveIsTold) {
    view_->ShowTopology(&MainMap());
    view_->m_nClickedId = view_->FindNodeByKey("1.SD.1")->m_nBoxId;
    view_->m_pClickedNode = nullptr;
    std::vector<EditDeviceRequest> asked;
    INT_PTR result = IDCANCEL;
    std::string typed = "Core switch";
    // Stores a copy of each request for the checks below; on OK it changes the object behind the
    // request's pointer, as typing a new name would.
    view_->m_runEditDevice = [&](EditDeviceRequest& request) {
        asked.push_back(request);
        if (result == IDOK && request.object != nullptr)
            request.object->m_props["zqname"] = PropertyValue(typed);
        return result;
    };
    const COleDispatchDriver box =
        ChartObject(Chart(), 24, {COleVariant(view_->FindNodeByKey("1.SD.1")->m_nBoxId)});
    const std::string before = ChartText(box, 7);
    Command(CTopoFormView::kCmdNodeProperties);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, host_.LoadText(32835));
    EXPECT_EQ(asked[0].entityKey, "1.SD.1");
    CCommObj* device = nullptr;
    ASSERT_EQ(app_->GetDataDocument().FindCommObj("1.SD.1", device), 0);
    // Pointer equality: the request has to carry the document's own object, not a copy of it.
    EXPECT_EQ(asked[0].object, device);
    // rfind with position 0 matches only at the start, so this is a prefix test:
    // "Server\UnixServer\A" passes, "My\Server\UnixServer\A" does not.
    EXPECT_EQ(asked[0].unixServer, asked[0].templateName.rfind("Server\\UnixServer\\", 0) == 0);
    EXPECT_EQ(ChartText(box, 7), before);
    // OK: the save needs the entity root key of a logged-in console, which this page has not:
    // it fails, the notice tells it and the box keeps its text.
    result = IDOK;
    questions_.clear();
    Command(CTopoFormView::kCmdNodeProperties);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, "The device's settings could not be saved.");
    EXPECT_EQ(ChartText(box, 7), before);
    // An object the document no longer knows: nothing.
    app_->GetDataDocument().SetCommObj("1.SD.1", nullptr);
    Command(CTopoFormView::kCmdNodeProperties);
    // Still the cancelled and the accepted call; the node is found but no dialog is offered for
    // it.
    EXPECT_EQ(asked.size(), 2u);
    // Puts back the pointer fetched earlier, so the document holds its device again when the
    // fixture is torn down.
    app_->GetDataDocument().SetCommObj("1.SD.1", device);
}

}  // namespace topo_node_commands_test
