// The topology editor page on the headless screen over a real flow-chart control and the stand-in
// data server (sample set in process): showing the sample main map from its model, the save
// questions and their answers, saving and loading the chart again, binding boxes of a chart to
// objects, placement, lines and their states, sub-lines to child maps and the messages. Pictures
// under <build>/artefacts/console/mapeditors/topo_*.png.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "standins/sample_charts.h"
#include "topo_editor_fixture.h"

namespace topo_form_view_test {

using TopoFormViewTest = topo_editor_test::TopoEditorFixture;

TEST_F(TopoFormViewTest, ANullMapLoadsTheIpLinesAndNothingElse) {
    view_->ShowTopology(nullptr);
    EXPECT_EQ(view_->IpLines().m_lines.size(), 3u);
    EXPECT_EQ(view_->CurrentMap(), nullptr);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_FALSE(view_->HasUnsavedChanges());
    std::string name = "unchanged";
    EXPECT_FALSE(view_->GetCurrentTopology(name));
    EXPECT_EQ(name, "unchanged");
}

TEST_F(TopoFormViewTest, AMainMapNeverSavedIsBuiltFromItsModelAndLeftModified) {
    ForgetSavedChart();
    ASSERT_TRUE(MainMap().m_strTopoFile.empty());
    view_->ShowTopology(&MainMap());
    // Every document device, both hubs and the child map; the three IP lines. The child map is
    // placed after the lines are built, so its sub-line comes with the next load.
    EXPECT_EQ(view_->NodeCount(), 6u);
    EXPECT_EQ(Boxes(), 6);
    ASSERT_NE(view_->FindNodeByKey("Hub1"), nullptr);
    ASSERT_NE(view_->FindNodeByKey("Topo.1.ST.1"), nullptr);
    EXPECT_EQ(view_->ChartLines().size(), 3u);
    EXPECT_EQ(Arrows(), 3);
    EXPECT_EQ(MainMap().m_subLines.size(), 1u);
    EXPECT_TRUE(view_->HasUnsavedChanges());
    std::string name;
    EXPECT_TRUE(view_->GetCurrentTopology(name));
    EXPECT_EQ(name, "Head office");
    EXPECT_EQ(view_->GetTitleText(), CString("Head office"));
    // The document reaches past the farthest box by 100 and never below the view.
    long right = 0;
    for (long i = 0; i < Boxes(); ++i)
        right = std::max<long>(right, ChartBounds(ChartItem(Chart(), 15, i), 26).right);
    EXPECT_GE(ChartLong(Chart(), 207), right + 100);
    EXPECT_GE(ChartLong(Chart(), 207), 1500);
    Keep("topo_main_map_en");
    UseLanguage(2052);
    view_->ShowTopology(&MainMap());
    Keep("topo_main_map_zh");
}

TEST_F(TopoFormViewTest, TheSampleMainMapLoadsItsSavedChart) {
    ASSERT_FALSE(MainMap().m_strTopoFile.empty());
    view_->ShowTopology(&MainMap());
    flowchart::FlowChart drawn;
    ASSERT_TRUE(standins::BuildSampleChart("Topo.1", drawn));
    const flowchart::FlowChart& shown = *Model();
    const auto boxOf = [&](const std::string& key) -> const flowchart::Box* {
        for (const auto& box : shown.Boxes())
            if (box->key == key) return box.get();
        return nullptr;
    };
    // The saved boxes stay where they were drawn, bound to their objects; the hub's box goes,
    // as a rescanned main map places its hubs again, and so does the document's third device.
    for (const auto& box : drawn.Boxes()) {
        SCOPED_TRACE(box->key);
        const flowchart::Box* kept = boxOf(box->key);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(view_->FindNodeByKey(box->key), nullptr);
        if (box->key == "Hub1") continue;
        EXPECT_EQ(kept->id, box->id);
        EXPECT_TRUE(EqualRect(&kept->bounds, &box->bounds));
    }
    EXPECT_NE(view_->FindNodeByKey("Hub2"), nullptr);
    EXPECT_NE(view_->FindNodeByKey("1.SD.2"), nullptr);
    EXPECT_EQ(view_->NodeCount(), 7u);
    // The patch panel's picture, which no chart file keeps, fetched into the map's folder and
    // shown with its caption below it.
    const flowchart::Box* panel = boxOf("Topo.1.prop.static.1");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->picture, nullptr);
    EXPECT_FALSE(panel->TextOnly());
    EXPECT_EQ(panel->text, "Patch panel");
    EXPECT_EQ(Boxes(), 7);
    // The lines are drawn again from the IP lines: both of the switch and the server between
    // their saved boxes, the third to the database server the main map shows too, and from the
    // floor's map, which holds the database server, a sub-line to the switch. (The sample's
    // stored sub-line names its ends the other way round, so this one is new: no key yet.)
    std::map<std::string, std::pair<std::string, std::string>> ends;
    for (const auto& arrow : shown.Arrows()) {
        std::string tag;
        arrow->tag.ToText(&tag);
        ends[tag] = {arrow->origin->key, arrow->destination->key};
    }
    using Ends = std::pair<std::string, std::string>;
    EXPECT_EQ(ends, (std::map<std::string, Ends>{{"1", {"1.SD.4", "1.SD.1"}},
                                                 {"2", {"1.SD.4", "1.SD.1"}},
                                                 {"3", {"1.SD.4", "1.SD.2"}},
                                                 {"", {"Topo.1.ST.1", "1.SD.4"}}}));
    // A rescanned map is left modified.
    EXPECT_TRUE(view_->HasUnsavedChanges());
    Keep("topo_sample_chart_en");
    UseLanguage(2052);
    view_->ShowTopology(&MainMap());
    Keep("topo_sample_chart_zh");
}

TEST_F(TopoFormViewTest, LeavingAModifiedMapAsksAndSavesOnYesOrWhenNoBoxCouldBeShown) {
    const struct {
        unsigned answer;
        bool saves;
    } cases[] = {{6, true}, {7, false}, {CTopoFormView::kAnswerNoBox, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        MainMap().m_strTopoFile.clear();
        MainMap().m_bReScan = 1;
        view_->m_bModified = 0;
        questions_.clear();
        view_->ShowTopology(&MainMap());
        ASSERT_TRUE(view_->HasUnsavedChanges());
        answer_ = c.answer;
        view_->ShowTopology(&MainMap());
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_EQ(questions_[0].second, 4);
        EXPECT_NE(questions_[0].first.find("Head office"), std::string::npos)
            << questions_[0].first;
        EXPECT_EQ(!MainMap().m_strTopoFile.empty(), c.saves);
        // Saved, the map reloads from its chart file unmodified; else from the model, modified.
        EXPECT_EQ(view_->HasUnsavedChanges(), !c.saves);
        EXPECT_EQ(view_->NodeCount(), 6u);
    }
    // Hiding asks with OK / Cancel: Cancel keeps nothing, and the question is not asked twice.
    MainMap().m_strTopoFile.clear();
    view_->ShowTopology(&MainMap());
    questions_.clear();
    answer_ = 2;
    view_->HideOnClose();
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].second, 1);
    EXPECT_TRUE(MainMap().m_strTopoFile.empty());
    EXPECT_FALSE(view_->HasUnsavedChanges());
    view_->HideOnClose();
    EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(TopoFormViewTest, SaveWritesTheChartAndTheObjectListAndALoadBindsThemAgain) {
    ForgetSavedChart();
    view_->ShowTopology(&MainMap());
    // The operator changed a box's key text: the save writes the node's key back.
    CTopoDevObj* hub = view_->FindNodeByKey("Hub1");
    ASSERT_NE(hub, nullptr);
    ChartPut(hub->FindBox(Chart()), 61, COleVariant("typed"));
    ASSERT_TRUE(view_->SaveTopology());
    EXPECT_FALSE(view_->HasUnsavedChanges());
    const std::string path = MainMap().m_strTopoFile;
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ChartText(hub->FindBox(Chart()), 61), "Hub1");
    EXPECT_EQ(ServerProp("Topo.1", "TopoFile"), path);
    EXPECT_EQ(ServerProp("Topo.1", "ReScan"), "0");
    // Hubs are no objects of the list; devices and the child map are.
    EXPECT_EQ(MainMap().m_objects.size(), 4u);
    ASSERT_TRUE(view_->SaveTopology());
    EXPECT_EQ(MainMap().m_strTopoFile, path);

    // A second view loads the chart file: the same boxes bound, nothing modified; the child
    // map now has its box before the lines are built, so its sub-line to the switch is drawn.
    view_->DestroyWindow();
    view_ = MakeView();
    view_->ShowTopology(&MainMap());
    EXPECT_EQ(view_->NodeCount(), 6u);
    EXPECT_EQ(Arrows(), 4);
    EXPECT_FALSE(view_->HasUnsavedChanges());
    ASSERT_EQ(MainMap().m_subLines.size(), 2u);
    EXPECT_EQ(MainMap().m_subLines.back()->m_strSrcId, "Topo.1.ST.1");
    EXPECT_EQ(MainMap().m_subLines.back()->m_strDestId, "1.SD.4");
    // A second load draws no second sub-line: the arrow at the child map's box carries it.
    view_->ShowTopology(&MainMap());
    EXPECT_EQ(MainMap().m_subLines.size(), 2u);
    EXPECT_EQ(Arrows(), 4);
}

TEST_F(TopoFormViewTest, BoxesOfAChartBindByTheirKeysOrGo) {
    view_->ShowTopology(&MainMap());
    CTopoly& map = MainMap();
    map.m_bReScan = 0;
    map.m_objects.clear();
    view_->ClearChart();
    const struct {
        const char* key;
        bool kept;
        bool node;
    } cases[] = {
        {"Contain", true, false},      {"CONTAIN", true, false},
        {"Hub1", true, true},          {"Hub7", false, false},
        {"Topo.1.ST.1", true, true},   {"Topo.1.prop.static.1", true, true},
        {"Topo.9.ST.9", false, false}, {"1.SD.4", true, true},
        {"9.SD.9", false, false},
    };
    int id = 1;
    for (const auto& c : cases) {
        AddBox(id, c.key, 40 * id, 200);
        ++id;
    }
    view_->BindChartBoxes();
    id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const bool kept = Model()->FindBox(id) != nullptr;
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(view_->FindNodeByBoxId(id) != nullptr, c.node);
        ++id;
    }
    EXPECT_EQ(view_->FindNodeByKey("Topo.1.prop.static.1")->m_pStaticDev,
              CTopoly::FindStaticDev(map, "Topo.1.prop.static.1"));
    EXPECT_EQ(view_->m_subTopoKeys, std::list<std::string>{"Topo.1.ST.1"});
    EXPECT_EQ(view_->m_bBinding, 0);
    // Containers are sent to the back of the chart.
    EXPECT_EQ(Model()->Boxes().front()->key, "CONTAIN");

    // The object list names a box's key: it wins over the box's key text.
    view_->ClearChart();
    map.m_objects[30] = "1.SD.1";
    AddBox(30, "stale");
    view_->BindChartBoxes();
    ASSERT_NE(view_->FindNodeByBoxId(30), nullptr);
    EXPECT_EQ(Model()->FindBox(30)->key, "1.SD.1");

    // On the main map with ReScan set, hub boxes go (the load places the hubs again).
    view_->ClearChart();
    map.m_bReScan = 1;
    AddBox(40, "Hub1");
    view_->BindChartBoxes();
    EXPECT_EQ(Model()->FindBox(40), nullptr);
}

TEST_F(TopoFormViewTest, PlacementWrapsAtTheDocumentWidthAndGivesEveryListEntryABox) {
    CTopoly& child = ChildMap();
    child.m_objects = {{1, "1.SD.1"}, {2, "1.SD.4"}, {3, "1.SD.4"}, {4, "9.SD.9"}};
    view_->ShowTopology(&child);
    // Both entries of 1.SD.4 got a box: the keys present were taken before placing.
    EXPECT_EQ(Boxes(), 3);
    view_->ClearChart();
    ChartCall(Chart(), 47, {COleVariant(0), COleVariant(0), COleVariant(250), COleVariant(600)});
    ASSERT_EQ(ChartLong(Chart(), 207), 250);
    view_->PlaceMapObjects();
    std::vector<std::pair<int, int>> places;
    for (const auto& box : Model()->Boxes()) places.emplace_back(box->bounds.left, box->bounds.top);
    const std::vector<std::pair<int, int>> expected = {{60, 50}, {160, 50}, {60, 130}};
    EXPECT_EQ(places, expected);
    EXPECT_EQ(view_->m_nPlaceX, 160);
    EXPECT_EQ(view_->m_nPlaceY, 130);
}

// A build counts the ids of the boxes it places: each the one the chart's walk would give (one
// more than the largest id standing), so every box keeps an id of its own.
TEST_F(TopoFormViewTest, PlacedBoxesGetTheIdsTheChartsWalkGives) {
    ForgetSavedChart();
    const auto ids = [this] {
        std::vector<int> out;
        for (const auto& box : Model()->Boxes()) out.push_back(box->id);
        return out;
    };
    // Forty more devices in the document: the main map without a chart file places them all,
    // then the hubs and the child map, from 1 up.
    for (int i = 1; i <= 40; ++i) Device("5.SD." + std::to_string(i), 1);
    view_->ShowTopology(&MainMap());
    std::vector<int> built = ids();
    ASSERT_EQ(built.size(), 46u);
    std::sort(built.begin(), built.end());
    for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(built[i], static_cast<int>(i) + 1);
    // The child map's objects placed beside boxes already on the chart.
    const struct {
        const char* name;
        std::vector<int> standing;  // ids of the boxes on the chart before the placement
        int first;                  // the first placed box's id
    } cases[] = {
        {"empty chart", {}, 1},     {"boxes 7 and 40", {7, 40}, 41},    {"one box of id 0", {0}, 1},
        {"a negative id", {-3}, 1}, {"the largest first", {90, 2}, 91},
    };
    CTopoly& child = ChildMap();
    child.m_objects.clear();
    for (int i = 1; i <= 40; ++i) child.m_objects[i] = "5.SD." + std::to_string(i);
    view_->ShowTopology(&child);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view_->ClearChart();
        for (std::size_t i = 0; i < c.standing.size(); ++i)
            AddBox(c.standing[i], "stale" + std::to_string(i), 500 + 40 * static_cast<int>(i), 600);
        view_->PlaceMapObjects();
        const std::vector<int> now = ids();
        ASSERT_EQ(now.size(), c.standing.size() + 40);
        // The standing boxes first, then the placed ones in the order they were made.
        for (std::size_t i = 0; i < now.size(); ++i) {
            const bool placed = i >= c.standing.size();
            const int expected =
                placed ? c.first + static_cast<int>(i - c.standing.size()) : c.standing[i];
            EXPECT_EQ(now[i], expected) << i;
        }
        EXPECT_EQ(std::set<int>(now.begin(), now.end()).size(), now.size());
        // A single box made outside a run still asks the chart.
        CTopoDevObj single;
        single.BindDevice(app_->GetDataDocument().LookupCommObj("1.SD.1"), 10, 10, 1, Chart(),
                          nullptr);
        EXPECT_EQ(single.m_nBoxId, c.first + 40);
        EXPECT_EQ(ids().back(), c.first + 40);
    }
}

}  // namespace topo_form_view_test
