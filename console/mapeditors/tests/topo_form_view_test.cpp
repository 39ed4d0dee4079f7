// The topology editor page on the headless screen over a real flow-chart control and the stand-in
// data server (sample set in process): showing the sample main map from its model, the save
// questions and their answers, saving and loading the chart again, binding boxes of a chart to
// objects, placement, lines and their states, sub-lines to child maps and the messages. Pictures
// under <build>/artefacts/console/mapeditors/topo_*.png.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/center_page_table.h"
#include "console/frame/topology_close_question.h"
#include "console/mapeditors/register.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace topo_form_view_test {

class TopoTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

class TopoFormViewTest : public SkinDialogFixture<::testing::Test> {
protected:
    TopoFormViewTest() : SkinDialogFixture(1920, 1080, "artefacts/console/mapeditors") {}

    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-topo-editor-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        for (const char* folder : {"program/topo", "program/devimg", "program/log"})
            std::filesystem::create_directories(dir_ / folder);
        tarvex::set_program_folder((dir_ / "program").string());
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        app_->m_strServerAddr = "127.0.0.1";
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        // The sample's devices and the interface monitors of its IP lines.
        Device("1.SD.1", 1);
        Device("1.SD.2", 1);
        Device("1.SD.4", 1);
        LoadTree();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "editor", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 1600, 900), nullptr, 0));
        view_ = MakeView();
    }
    void TearDown() override {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        if (::IsWindow(parent_.m_hWnd)) parent_.DestroyWindow();
        for (const auto& object : objects_) {
            app_->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
            app_->GetDataDocument().SetTreeData(std::string(object->m_strId.GetString()), nullptr);
        }
        objects_.clear();
        nodes_.clear();
        tree_ = CTopoTree();
        SkinDialogFixture::TearDown();
        DestroyKeyPoolRegistry();
        server_.reset();
        CHqBaseApp::DeleteInstance();
        tarvex::set_program_folder("");
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        SetThreadLocale(1033);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }

    std::unique_ptr<CTopoFormView> MakeView() {
        auto view = std::make_unique<CTopoFormView>();
        view->m_topoTree = [this] { return &tree_; };
        view->m_ask = [this](const std::string& text, int type) {
            questions_.push_back({text, type});
            return answer_;
        };
        EXPECT_TRUE(
            view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 900), &parent_, 35));
        return view;
    }

    // The sample's maps: Topo.1 with its child map, loaded from the server.
    void LoadTree() {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        auto main = std::make_unique<CTopoTree>();
        main->m_pMap = std::make_unique<CTopoly>();
        ASSERT_EQ(CTopoly::LoadObjects(keys, *main->m_pMap, "Topo.1"), 1);
        auto child = std::make_unique<CTopoTree>();
        child->m_pMap = std::make_unique<CTopoly>();
        ASSERT_EQ(CTopoly::LoadObjects(keys, *child->m_pMap, "Topo.1.ST.1"), 1);
        main->m_children.push_back(std::move(child));
        tree_.m_children.push_back(std::move(main));
    }
    CTopoly& MainMap() { return *tree_.m_children.front()->m_pMap; }
    CTopoly& ChildMap() { return *tree_.m_children.front()->m_children.front()->m_pMap; }

    CCommObj* Object(const std::string& id, int type, int state, TreeData* parent) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = type;
        object->m_nState = state;
        object->m_props["zqname"] = PropertyValue(id);
        object->m_props["_target_ip"] = PropertyValue("10.0.0." + id.substr(id.size() - 1));
        app_->GetDataDocument().SetCommObj(id, object);
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id);
        node->m_nType = type;
        node->m_nState = state;
        node->SetName(CountedText(id));
        if (parent != nullptr) TreeData::AddChild(node, parent);
        app_->GetDataDocument().SetTreeData(id, node);
        return object;
    }
    TreeData* Device(const std::string& id, int state) {
        Object(id, TreeData::kKindDevice, state, nullptr);
        return nodes_.back().get();
    }
    CCommObj* InterfaceMonitor(const std::string& device, int index, int state) {
        TreeData* parent = app_->GetDataDocument().LookupTreeData(device.c_str());
        return Object(device + ".SubMonitor.networkinterface_" + std::to_string(index),
                      TreeData::kKindMonitor, state, parent);
    }

    flowchart::FlowChart* Model() { return flowchart::FlowChartOf(view_->ChartWindow()); }
    const COleDispatchDriver& Chart() { return view_->Chart(); }
    long Boxes() { return ChartCount(Chart(), 15); }
    long Arrows() { return ChartCount(Chart(), 14); }
    COleDispatchDriver AddBox(int id, const std::string& key, int x = 100, int y = 100) {
        COleDispatchDriver box = ChartObject(
            Chart(), 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
        ChartPut(box, 11, COleVariant(id));
        ChartPut(box, 61, COleVariant(key));
        return box;
    }
    COleDispatchDriver AddArrow(const COleDispatchDriver& a, const COleDispatchDriver& b,
                                const std::string& tag, int id = 0) {
        COleDispatchDriver arrow =
            ChartObject(Chart(), 23, {COleVariant(a.m_lpDispatch), COleVariant(b.m_lpDispatch)});
        ChartPut(arrow, 44, COleVariant(tag));
        ChartPut(arrow, 8, COleVariant(id));
        return arrow;
    }
    std::string ServerProp(const std::string& key, const std::string& name) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return "<no handle>";
        CServerMapKeys keys(lease.Key());
        if (keys.ReopenSubKey(key, kMapModeDotted) != 1) return "<no key>";
        return GetMapString(keys, name, "<absent>");
    }
    void Keep(const std::string& name) {
        view_->UpdateWindow();
        ::UpdateWindow(view_->ChartWindow());
        Shot(name);
    }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    CHqBaseApp* app_ = nullptr;
    TopoTextHost host_;
    CWnd parent_;
    std::unique_ptr<CTopoFormView> view_;
    CTopoTree tree_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::vector<std::pair<std::string, int>> questions_;
    unsigned answer_ = 7;
};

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

TEST_F(TopoFormViewTest, TheSampleMainMapIsBuiltFromItsModelAndLeftModified) {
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

}  // namespace topo_form_view_test
