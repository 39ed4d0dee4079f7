// A new child map made from the selection on the sample main map (445): which boxes move, the
// new map's key and settings, the views tree's notice, the new box and the sub-lines derived
// towards what stays; a key that cannot be made; the tree's notice of a map made below the shown
// one (2143); and a device that cannot get a node in 391.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/new_child_map_request.h"
#include "console/common/requests/pick_objects_request.h"
#include "console/core/text_format.h"
#include "console/mapeditors/register.h"
#include "console/mapeditors/subo_topo_dialog.h"
#include "console/maps/sub_line.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace topo_child_maps_test {

using topo_editor_test::TopoEditorFixture;

// The views tree's window at slot 7: keeps the maps it is told of.
class AddedMapsWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTopoFormView::kChildMapAddedMessage)
            added.push_back(
                {reinterpret_cast<CTopoTree*>(wParam), reinterpret_cast<CTopoTree*>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<CTopoTree*, CTopoTree*>> added;
};

class TopoChildMapsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(
            tree_window_.CreateEx(0, nullptr, "tree", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterViewWindow(CTopoFormView::kViewTreeCode, tree_window_.m_hWnd);
    }
    void TearDown() override {
        RegisterViewWindow(CTopoFormView::kViewTreeCode, nullptr);
        if (::IsWindow(tree_window_.m_hWnd)) tree_window_.DestroyWindow();
        TopoEditorFixture::TearDown();
    }
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }
    COleDispatchDriver BoxOfKey(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        return node != nullptr ? ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)})
                               : COleDispatchDriver();
    }
    bool HasBox(const std::string& key) { return BoxOfKey(key).IsAttached(); }
    void Select(const std::vector<std::string>& keys) {
        ChartCall(Chart(), 56, {});
        for (const std::string& key : keys) {
            const COleDispatchDriver box = BoxOfKey(key);
            ASSERT_TRUE(box.IsAttached()) << key;
            ChartCall(Chart(), 54, {COleVariant(box.m_lpDispatch)});
        }
    }
    CTopoTree& MainNode() { return *tree_.m_children.front(); }
    // The sub-lines of the shown map that start at `id` and have an arrow: (other end, line).
    std::set<std::pair<std::string, int>> DrawnSubLinesOf(const std::string& id) {
        std::set<std::pair<std::string, int>> drawn;
        for (const CTopoLine* line : view_->ChartLines())
            if (line->m_pSubLine != nullptr && line->m_pSubLine->m_strSrcId == id)
                drawn.insert({line->m_pSubLine->m_strDestId, line->m_pSubLine->m_nLineId});
        return drawn;
    }
    AddedMapsWindow tree_window_;
};

TEST_F(TopoChildMapsTest, TheSelectionBecomesAChildMapWithItsSubLines) {
    const struct {
        const char* name;
        std::vector<std::string> removed;    // boxes taken off the chart first
        std::vector<std::string> selection;  // in the order selected
        std::string clicked;
        std::map<int, std::string> objects;  // of the new map
        std::vector<std::string> gone;       // boxes that leave the chart
        std::vector<std::string> stay;
        std::set<std::pair<std::string, int>> subLines;  // from the new map: (other end, line)
    } cases[] = {
        // The switch joins the server by lines 1 and 2 and the child map's database server
        // by line 3 (its own box taken off first): two sub-lines to the server, one between the
        // two child maps.
        {"switch and child map",
         {"1.SD.2"},
         {"1.SD.4", "Topo.1.ST.1"},
         "1.SD.4",
         {{1, "1.SD.4"}},
         {"1.SD.4"},
         {"Topo.1.ST.1", "1.SD.1", "Hub1"},
         {{"1.SD.1", 1}, {"1.SD.1", 2}, {"Topo.1.ST.1", 3}}},
        // The main map shows the database server too: line 3 goes to its box instead.
        {"switch beside the database server",
         {},
         {"1.SD.4"},
         "1.SD.4",
         {{1, "1.SD.4"}},
         {"1.SD.4"},
         {"Topo.1.ST.1", "1.SD.1", "1.SD.2"},
         {{"1.SD.1", 1}, {"1.SD.1", 2}, {"1.SD.2", 3}}},
        // The hub and the server, walked from the last selected: only the server has lines.
        {"server and hub",
         {},
         {"1.SD.1", "Hub1"},
         "1.SD.1",
         {{1, "Hub1"}, {2, "1.SD.1"}},
         {"1.SD.1", "Hub1"},
         {"1.SD.4", "Topo.1.ST.1"},
         {{"1.SD.4", 1}, {"1.SD.4", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree_window_.added.clear();
        view_->ShowTopology(&MainMap());
        view_->m_bModified = 0;
        view_->m_bBinding = 1;
        for (const std::string& key : c.removed)
            ChartCall(Chart(), 58, {COleVariant(BoxOfKey(key).m_lpDispatch)});
        view_->m_bBinding = 0;
        MainMap().m_bReadOnly = 1;
        MainMap().m_nEditorOption = 7;
        MainMap().m_bShowToolTip = 1;
        Select(c.selection);
        view_->m_pClickedNode = view_->FindNodeByKey(c.clicked);
        const std::string clickedText = ChartText(BoxOfKey(c.clicked), 7);
        std::string proposed;
        view_->m_runNewChildMap = [&](NewChildMapRequest& request) {
            proposed = request.label;
            request.label = "Rack A";
            return static_cast<INT_PTR>(IDOK);
        };
        const std::size_t before = MainNode().m_children.size();
        view_->m_nPlaceX = 700;
        view_->m_nPlaceY = 600;
        Command(CTopoFormView::kCmdNewChildMap);
        EXPECT_EQ(proposed,
                  FormatText(host_.LoadText(CTopoFormView::kTextChildMapName), {clickedText}));

        ASSERT_EQ(MainNode().m_children.size(), before + 1);
        CTopoTree* added = MainNode().m_children.back().get();
        ASSERT_TRUE(added->m_pMap);
        const CTopoly& made = *added->m_pMap;
        EXPECT_EQ(made.m_strId.rfind("Topo.1.ST.", 0), 0u) << made.m_strId;
        EXPECT_EQ(made.m_strLabel, "Rack A");
        EXPECT_EQ(made.m_objects, c.objects);
        EXPECT_EQ(std::tie(made.m_bReadOnly, made.m_nEditorOption, made.m_bShowToolTip),
                  std::make_tuple(1, 7, 1));
        // Stored below the shown map's ".ST", and the views tree told with both nodes.
        EXPECT_EQ(ServerProp(made.m_strId, "Label"), "Rack A");
        EXPECT_EQ(ServerProp(made.m_strId, "TopoReadOnly"), "1");
        ASSERT_EQ(tree_window_.added.size(), 1u);
        EXPECT_EQ(tree_window_.added[0].first, &MainNode());
        EXPECT_EQ(tree_window_.added[0].second, added);

        for (const std::string& key : c.gone) EXPECT_FALSE(HasBox(key)) << key;
        for (const std::string& key : c.stay) EXPECT_TRUE(HasBox(key)) << key;
        // The new map's box at the placement cursor, bound to the map the tree holds.
        CTopoDevObj* node = view_->FindNodeByKey(made.m_strId);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_pSubTopo, &made);
        const RECT r = ChartBounds(BoxOfKey(made.m_strId), 26);
        EXPECT_EQ(std::make_pair(r.left, r.top), std::make_pair(LONG(700), LONG(600)));
        EXPECT_EQ(DrawnSubLinesOf(made.m_strId), c.subLines);

        // A fresh view over the sample's maps for the next case.
        view_->m_bModified = 0;
        view_->DestroyWindow();
        view_.reset();
        tree_ = CTopoTree();
        LoadTree();
        view_ = MakeView();
    }
}

TEST_F(TopoChildMapsTest, CancelOrAFailedKeyMakesNoMap) {
    view_->ShowTopology(&MainMap());
    Select({"1.SD.1"});
    view_->m_pClickedNode = view_->FindNodeByKey("1.SD.1");
    INT_PTR answer = IDCANCEL;
    view_->m_runNewChildMap = [&](NewChildMapRequest& request) {
        request.label = "Rack B";
        return answer;
    };
    Command(CTopoFormView::kCmdNewChildMap);
    EXPECT_TRUE(HasBox("1.SD.1"));
    EXPECT_EQ(MainNode().m_children.size(), 1u);
    // Without the shown map's ".ST" container the key cannot be made: no map, no notice, and the
    // moved box is gone until the map is shown again.
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        ASSERT_EQ(keys.ReopenSubKey("Topo.1.ST", kMapModeDotted), 1);
        ASSERT_EQ(keys.DeleteKey(), 1);
    }
    answer = IDOK;
    const long boxes = Boxes();
    Command(CTopoFormView::kCmdNewChildMap);
    EXPECT_EQ(MainNode().m_children.size(), 1u);
    EXPECT_TRUE(tree_window_.added.empty());
    EXPECT_FALSE(HasBox("1.SD.1"));
    EXPECT_EQ(Boxes(), boxes - 1);
    view_->m_bModified = 0;
}

TEST_F(TopoChildMapsTest, TheTreesNewMapGetsABoxOnlyBelowTheShownMap) {
    view_->ShowTopology(&MainMap());
    view_->m_bModified = 0;
    const struct {
        const char* id;
        bool boxed;
    } cases[] = {
        {"Topo.1.ST.7", true},        // a child of the shown map
        {"Topo.1.ST.1.ST.2", false},  // a grandchild
        {"Topo.2", false},            // another top map
        {"Topo.1.ST.7", false},       // told twice: still one box
    };
    std::vector<std::unique_ptr<CTopoly>> maps;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        maps.push_back(std::make_unique<CTopoly>());
        maps.back()->m_strId = c.id;
        maps.back()->m_bLoaded = 1;
        const long boxes = Boxes();
        EXPECT_EQ(view_->SendMessage(CTopoFormView::kChildMapAddedMessage, 0,
                                     reinterpret_cast<LPARAM>(maps.back().get())),
                  1);
        EXPECT_EQ(Boxes(), boxes + (c.boxed ? 1 : 0));
        if (c.boxed) {
            CTopoDevObj* node = view_->FindNodeByKey(c.id);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->m_pSubTopo, maps.back().get());
        }
    }
    const long boxes = Boxes();
    EXPECT_EQ(view_->SendMessage(CTopoFormView::kChildMapAddedMessage, 0, 0), 1);
    EXPECT_EQ(Boxes(), boxes);
    // The boxes name these maps: the view goes before they do.
    view_->m_bModified = 0;
    view_->DestroyWindow();
    view_.reset();
}

TEST_F(TopoChildMapsTest, ADeviceWithoutANodeClosesTheConsole) {
    view_->ShowTopology(&MainMap());
    view_->m_bModified = 0;
    Device("1.SD.7", 1);
    view_->m_runPickDevices = [](PickObjectsRequest& request) {
        request.pickedIds = {"1.SD.7"};
        return static_cast<INT_PTR>(IDOK);
    };
    int made = 0;
    view_->m_makeNode = [&made]() -> std::unique_ptr<CTopoDevObj> {
        ++made;
        return nullptr;
    };
    int closed = 0;
    view_->m_closeMainWindow = [&closed] { ++closed; };
    const long boxes = Boxes();
    questions_.clear();
    Command(CTopoFormView::kCmdAddDevices);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, host_.LoadText(CTopoFormView::kTextNodeNotMade));
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(view_->FindNodeByKey("1.SD.7"), nullptr);
    // With nodes to be had the device gets its box.
    view_->m_makeNode = nullptr;
    Command(CTopoFormView::kCmdAddDevicesToo);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(HasBox("1.SD.7"));
    view_->m_bModified = 0;
}

TEST_F(TopoChildMapsTest, TheNameDialogShowsTheProposedName) {
    RegisterMapEditors();
    for (LCID locale : {LCID(1033), LCID(2052)}) {
        UseLanguage(locale);
        const std::string lang = locale == 1033 ? "en" : "zh";
        view_->ShowTopology(&MainMap());
        view_->m_bModified = 0;
        Select({"1.SD.1"});
        view_->m_pClickedNode = view_->FindNodeByKey("1.SD.1");
        std::string shown;
        view_->m_runNewChildMap = [&](NewChildMapRequest& request) {
            std::vector<std::function<void(CSuboTopoDialog&)>> steps{
                [&](CSuboTopoDialog& d) {
                    CString text;
                    d.GetDlgItem(CSuboTopoDialog::kNameEdit)->GetWindowText(text);
                    shown = text.str();
                    Shot("topo_new_child_map_" + lang);
                    // The next step runs when the loop goes idle again.
                    ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                },
                [](CSuboTopoDialog& d) { ::EndDialog(d.m_hWnd, IDCANCEL); }};
            return RunDialogScriptWith<CSuboTopoDialog>(
                std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
        };
        Command(CTopoFormView::kCmdNewChildMap);
        EXPECT_EQ(shown, FormatText(host_.LoadText(CTopoFormView::kTextChildMapName),
                                    {ChartText(BoxOfKey("1.SD.1"), 7)}));
        EXPECT_TRUE(HasBox("1.SD.1"));
    }
    UseLanguage(1033);
}

}  // namespace topo_child_maps_test
