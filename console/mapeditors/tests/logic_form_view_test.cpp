// The logic map editor page: the rules apart from the window (extent, member list, chart menu,
// checked texts), and on the headless screen over the stand-in data server the first show of the
// sample map, saving and loading its chart again, binding boxes and arrows, the save question,
// a refused save, the extent and the deleted-object notification. Pictures under
// <build>/artefacts/console/mapeditors/logic_editor_*.png.
#include <algorithm>
#include <set>
#include <utility>

#include "console/maps/topo_dev_obj.h"
#include "logic_editor_fixture.h"
#include "standins/sample_charts.h"

namespace logic_form_view_test {

using LogicFormViewTest = logic_editor_test::LogicEditorFixture;

// ---- Rules -----------------------------------------------------------------------------------

TEST(LogicFormRulesTest, ExtentFollowsTheRecordTheWindowAndTheBoxes) {
    struct Case {
        const char* name;
        LogicExtentFacts facts;
        std::optional<RECT> extent;
    };
    auto facts = [](bool record, int width, bool backScale, long boxesRight, long boxesBottom) {
        LogicExtentFacts f;
        f.hasRecord = record;
        f.recordWidth = width;
        f.backScaleByBox = backScale;
        f.windowWidth = 1278;
        f.windowHeight = 769;
        f.recordDocWidth = 800;
        f.recordDocHeight = 600;
        f.boxesRight = boxesRight;
        f.boxesBottom = boxesBottom;
        return f;
    };
    const Case cases[] = {
        {"no record: the window", facts(false, 0, false, 5000, 5000), RECT{0, 0, 1278, 769}},
        {"no size, boxes inside", facts(true, 0, false, 300, 200), RECT{0, 0, 1268, 759}},
        {"no size, boxes beyond", facts(true, 0, false, 2000, 1500), RECT{0, 0, 2090, 1590}},
        {"no size, scaled by boxes", facts(true, 0, true, 2000, 1500), std::nullopt},
        {"800 x 600", facts(true, 800, false, 2000, 1500), RECT{0, 0, 800, 600}},
        {"800 x 600, scaled by boxes", facts(true, 800, true, 0, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RECT> got = LogicChartExtent(c.facts);
        ASSERT_EQ(got.has_value(), c.extent.has_value());
        if (!got) continue;
        EXPECT_EQ(got->left, 0);
        EXPECT_EQ(got->top, 0);
        EXPECT_EQ(got->right, c.extent->right);
        EXPECT_EQ(got->bottom, c.extent->bottom);
    }
}

TEST(LogicFormRulesTest, MemberListTakesDevicesQuotaDevicesAndChildMapsOnce) {
    const std::vector<LogicMemberSource> nodes = {
        {LogicNodeKind::kDevice, "1.SD.4"},
        {LogicNodeKind::kQuota, "1.SD.1.SubMonitor.Cpu_1"},
        {LogicNodeKind::kStaticDevice, "Logic.SD.1.prop.static.1"},
        {LogicNodeKind::kQuota, "1.SD.4.SubMonitor.Ping_1"},
        {LogicNodeKind::kChildMap, "Logic.SD.1.SD.1"},
        {LogicNodeKind::kDevice, "1.SD.1"},
        {LogicNodeKind::kNone, "contain"},
    };
    EXPECT_EQ(LogicMemberIds(nodes),
              (std::vector<std::string>{"1.SD.4", "1.SD.1", "Logic.SD.1.SD.1"}));
}

TEST(LogicFormRulesTest, ChartMenuItemsFollowTheModeAndTheRecord) {
    struct Expect {
        int command, parent, state, caption;
    };
    struct Case {
        const char* name;
        LogicMenuFacts facts;
        std::vector<Expect> expect;
    };
    constexpr int hidden = kLogicMenuHidden;
    const Case cases[] = {
        {"edit mode, state display",
         {1, false, false, 4, false},
         {{415, 0, 0, 0},
          {417, 415, 0, 33458},
          {428, 427, 0, 33719},
          {482, 427, 0, 0},
          {481, 427, 0, 0},
          {479, 427, hidden, 0},
          {480, 427, hidden, 0},
          {256, 0, 0, 0},
          {455, 0, 0, 0},
          {412, 0, hidden, 0}}},
        {"edit mode, scaled, heads, traffic",
         {1, true, true, 5, false},
         {{417, 415, 0, 34261},
          {428, 427, 0, 34496},
          {482, 427, hidden, 0},
          {479, 427, 0, 0},
          {480, 427, 0, 0}}},
        {"view mode",
         {2, false, false, 4, false},
         {{256, 0, hidden, 0},
          {415, 0, hidden, 0},
          {427, 0, hidden, 0},
          {440, 0, hidden, 0},
          {412, 0, 0, 32894}}},
        {"view mode, full screen", {2, false, false, 5, true}, {{412, 0, 0, 34625}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LogicMenuChange> changes = LogicMenuChanges(c.facts);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.command);
            auto it = std::find_if(changes.begin(), changes.end(), [&](const LogicMenuChange& x) {
                return x.command == e.command && x.parent == e.parent;
            });
            ASSERT_NE(it, changes.end());
            EXPECT_EQ(it->state, e.state);
            EXPECT_EQ(it->captionText, e.caption);
        }
        // View mode never shows the edit items; edit mode never shows 412.
        for (const LogicMenuChange& change : changes) {
            if (change.command == (c.facts.showStyle == 1 ? 412 : 256)) {
                EXPECT_EQ(change.state, hidden);
            }
        }
    }
}

TEST(LogicFormRulesTest, TextsAreFilledOnlyWhenTheirConversionsMatch) {
    using V = TextFormatValue;
    struct Case {
        const char* pattern;
        std::vector<V> values;
        const char* text;
    };
    const Case cases[] = {
        {"Save %s?", {V(std::string_view("Map A"))}, "Save Map A?"},
        {"%s: %d%%", {V(std::string_view("CPU")), V(std::int64_t{5})}, "CPU: 5%"},
        // A text with too many, too few, other or stray conversions shows the values after it.
        {"Save %s %s?", {V(std::string_view("A"))}, "Save %s %s? A"},
        {"Save?", {V(std::string_view("A"))}, "Save? A"},
        {"Value %d", {V(std::string_view("x"))}, "Value %d x"},
        {"Load %n %x", {V(std::int64_t{1})}, "Load %n %x 1"},
        {"Ends with %", {V(std::string_view("A"))}, "Ends with % A"},
        {"%ld items", {V(std::int64_t{3})}, "3 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::string got;
        if (c.values.size() == 1)
            got = FillLogicText(c.pattern, {c.values[0]});
        else
            got = FillLogicText(c.pattern, {c.values[0], c.values[1]});
        EXPECT_EQ(got, c.text);
    }
}

// ---- The page --------------------------------------------------------------------------------

TEST_F(LogicFormViewTest, AStaleMapReadFromOneImageMatchesTheKeyByKeyRead) {
    // What the show read: the map's lists and the chart record, record by record.
    const auto read = [this] {
        const CLogicMap& map = MainMap();
        std::vector<std::string> lines{map.m_strLabel + " " + std::to_string(map.m_bStale)};
        for (const auto& quota : map.m_quotas)
            lines.push_back("quota " + quota->m_strKey + " " + quota->m_strMonitorId + " " +
                            quota->m_strParam + " " + std::to_string(quota->m_nTopoId));
        for (const auto& line : map.m_lines) {
            std::string text = "line " + line->m_strKey + " " + line->m_strSrcId + " " +
                               line->m_strDesId + " " + line->m_strTopoId;
            for (const std::string& dependency : line->m_dependencies) text += " " + dependency;
            lines.push_back(text);
        }
        for (const auto& device : map.m_staticDevs)
            lines.push_back("static " + device->m_strKey + " " + device->m_strText);
        for (const auto& [id, set] : map.m_devImgs) lines.push_back("devimg " + id);
        const CTopoFile* record = view_->CurrentRecord();
        if (record != nullptr) {
            std::string text = "record " + record->m_strKey + " " +
                               std::to_string(record->m_nShowLineType) + " " +
                               record->m_strTopoFile;
            for (const auto& [number, key] : record->m_objects)
                text += " " + std::to_string(number) + "=" + key;
            lines.push_back(text);
        }
        return lines;
    };
    struct Show {
        std::vector<std::string> records;
        std::size_t requests = 0;
    };
    const auto show = [&] {
        server_->requests().Clear();
        MainMap().m_bStale = 1;
        view_->m_modified = 0;
        view_->ShowLogicMap(&MainMap());
        return Show{read(), server_->requests().Entries().size()};
    };
    const Show imaged = show();
    ASSERT_GE(imaged.records.size(), 5u);
    EXPECT_EQ(MainMap().m_bStale, 0);
    // An image refused, or cut off halfway or never sent with the connection closed: the map is
    // read key by key, on a connection that works, and nothing of it is missing.
    const struct {
        const char* what;
        standins::FaultKind kind;
        int count;
    } faults[] = {
        {"refused", standins::FaultKind::ForceStatus, 0},
        {"cut off", standins::FaultKind::ShortReply, 1},
        {"closed", standins::FaultKind::CloseConnection, 1},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        standins::Fault fault;
        fault.kind = f.kind;
        fault.status = 7;
        fault.count = f.count;
        fault.operation = 48;  // the sub-tree image
        server_->InjectFault(fault);
        const Show keyed = show();
        server_->ClearFaults();
        EXPECT_EQ(imaged.records, keyed.records);
        EXPECT_EQ(MainMap().m_bStale, 0);
        // Without the image each line, quota, picture set and static device and the record's
        // sub-keys take two requests or more; with it only what lies outside "<map>.prop" does.
        EXPECT_LT(imaged.requests + 2 * keyed.records.size(), keyed.requests);
    }
}

TEST_F(LogicFormViewTest, FirstShowMakesTheRecordPlacesDevicesAndChildMapsAndIsModified) {
    ForgetSavedChart();
    view_->ShowLogicMap(&MainMap());
    ASSERT_EQ(view_->CurrentMap(), &MainMap());
    CTopoFile* record = view_->CurrentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_nId, MainMap().m_nCurrentChart);
    EXPECT_EQ(record->m_strKey, "Logic.SD.1.prop.TopoFile.1");
    // Read from the server: the box table, the lines and quotas of the map.
    EXPECT_EQ(record->m_objects.size(), 6u);
    EXPECT_EQ(MainMap().m_bStale, 0);
    EXPECT_EQ(MainMap().m_quotas.size(), 2u);
    EXPECT_EQ(MainMap().m_lines.size(), 1u);
    // No chart saved yet: the two devices of the box table and the child map get boxes; the
    // quotas and the static device stay off the chart until it is saved again.
    std::vector<std::string> ids = BoxIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"1.SD.1", "1.SD.4", "Logic.SD.1.SD.1"}));
    EXPECT_EQ(view_->Nodes().size(), 3u);
    EXPECT_NE(view_->FindNodeByLabel("Logic.SD.1.SD.1"), nullptr);
    // Devices and child maps are placed from the same corner, and no box covers another.
    std::set<std::pair<long, long>> corners;
    for (long i = 0; i < Boxes(); ++i) {
        const RECT r = ChartBounds(ChartItem(Chart(), 15, i), 26);
        corners.insert({r.left, r.top});
    }
    EXPECT_EQ(static_cast<long>(corners.size()), Boxes());
    EXPECT_EQ(view_->m_modified, 1);
    EXPECT_EQ(view_->m_timerOn, 1);
    EXPECT_EQ(view_->GetTitleText(), CString("Business view"));
    // Leaving the page asks to save (OK / Cancel).
    answer_ = 2;
    view_->HidePage();
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].second, CLogicFormView::kAskOkCancel);
    EXPECT_NE(questions_[0].first.find("Business view"), std::string::npos) << questions_[0].first;
    EXPECT_EQ(view_->m_modified, 0);
    EXPECT_FALSE(view_->IsWindowVisible());
}

TEST_F(LogicFormViewTest, TheSampleChartLoadsEveryObjectWhereItWasDrawn) {
    view_->ShowLogicMap(&MainMap());
    CTopoFile& record = *view_->CurrentRecord();
    EXPECT_FALSE(record.m_strTopoFile.empty());
    flowchart::FlowChart drawn;
    ASSERT_TRUE(standins::BuildSampleChart(record.m_strKey, drawn));
    // Every box of the saved chart is bound where it was drawn: both devices, both value boxes,
    // the static device and the child map.
    ASSERT_EQ(Boxes(), 6);
    EXPECT_EQ(view_->Nodes().size(), 6u);
    for (const auto& box : drawn.Boxes()) {
        SCOPED_TRACE(box->key);
        const COleDispatchDriver shown = BoxWithId(box->key);
        ASSERT_TRUE(shown.IsAttached());
        EXPECT_EQ(ChartLong(shown, 11), box->id);
        const RECT r = ChartBounds(shown, 26);
        EXPECT_EQ(r.left, box->bounds.left);
        EXPECT_EQ(r.top, box->bounds.top);
        ASSERT_NE(view_->FindNodeByBoxId(box->id), nullptr);
        EXPECT_EQ(record.m_objects.at(box->id), box->key);
    }
    const auto node = [this](int tag) { return view_->FindNodeByBoxId(tag); };
    EXPECT_NE(node(1)->m_pDevice, nullptr);
    EXPECT_NE(node(2)->m_pDevice, nullptr);
    EXPECT_EQ(node(3)->m_pQuota, MainMap().FindQuota("Logic.SD.1.prop.quota.1"));
    EXPECT_EQ(node(4)->m_pQuota, MainMap().FindQuota("Logic.SD.1.prop.quota.2"));
    EXPECT_EQ(node(5)->m_pStaticDev, MainMap().FindStaticDev("Logic.SD.1.prop.static.1"));
    EXPECT_EQ(node(6)->m_pChildMap, &ChildMap());
    // The static device's picture, which no chart file keeps, fetched into the map's folder and
    // shown with the caption below it.
    {
        const flowchart::FlowChart* model = flowchart::FlowChartOf(view_->ChartWindow());
        ASSERT_NE(model, nullptr);
        const flowchart::Box* still = model->FindBox(5);
        ASSERT_NE(still, nullptr);
        EXPECT_NE(still->picture, nullptr);
        EXPECT_FALSE(still->TextOnly());
        EXPECT_EQ(ChartText(BoxWithId("Logic.SD.1.prop.static.1"), 7), "Customers");
        EXPECT_EQ(node(5)->m_pStaticDev->m_strImgFile,
                  node(5)->m_pStaticDev->CopyPath(MainMap().m_strId));
    }
    // The map's line, drawn from the server to the switch, dashed as its record keeps it.
    ASSERT_EQ(Arrows(), 1);
    ASSERT_EQ(view_->Lines().count(1), 1u);
    const CLogicTopoLine& bound = *view_->Lines().at(1);
    EXPECT_EQ(bound.m_pLine, MainMap().m_lines.front().get());
    ASSERT_NE(bound.m_pSource, nullptr);
    ASSERT_NE(bound.m_pDestination, nullptr);
    EXPECT_EQ(bound.m_pSource->GetKey(), "1.SD.1");
    EXPECT_EQ(bound.m_pDestination->GetKey(), "1.SD.4");
    EXPECT_EQ(ChartLong(ChartItem(Chart(), 14, 0), 1), 1);
    // Nothing changed: leaving asks nothing.
    EXPECT_EQ(view_->m_modified, 0);
    Keep("logic_sample_chart_en");
    UseLanguage(2052);
    view_->ShowLogicMap(&MainMap());
    Keep("logic_sample_chart_zh");
    view_->HidePage();
    EXPECT_TRUE(questions_.empty());
}

TEST_F(LogicFormViewTest, TheServersPictureSetShowsOnALoadedAndABuiltChart) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "loaded" : "built");
        if (!saved) {
            // The files of the first show gone: a built chart must write them again.
            std::filesystem::remove_all(dir_ / "program/devimg");
            std::filesystem::create_directories(dir_ / "program/devimg");
            MainMap().m_charts.at(MainMap().m_nCurrentChart)->m_strTopoFile.clear();
        }
        view_->ShowLogicMap(&MainMap());
        EXPECT_EQ(view_->m_modified, saved ? 0 : 1);
        const flowchart::FlowChart* model = flowchart::FlowChartOf(view_->ChartWindow());
        ASSERT_NE(model, nullptr);
        const flowchart::Box* server = nullptr;
        for (const auto& box : model->Boxes())
            if (box->key == "1.SD.1") server = box.get();
        ASSERT_NE(server, nullptr);
        // In state 1: the set's green picture, shown with the text below it.
        EXPECT_NE(server->picture, nullptr);
        EXPECT_FALSE(server->TextOnly());
        view_->m_modified = 0;
    }
}

TEST_F(LogicFormViewTest, SavedChartLoadsAgainWithItsBoxesAndLine) {
    ForgetSavedChart();
    view_->ShowLogicMap(&MainMap());
    // The operator draws the map's line between the two devices.
    CLogicLine* line = MainMap().m_lines.front().get();
    const COleDispatchDriver from = BoxWithId("1.SD.1");
    const COleDispatchDriver to = BoxWithId("1.SD.4");
    ASSERT_TRUE(from.IsAttached() && to.IsAttached());
    AddArrow(from, to, 7);
    // ... and places the switch's Ping value box and the static device.
    AddBox(20, "Logic.SD.1.prop.quota.2", 160, 200);
    AddBox(21, "Logic.SD.1.prop.static.1", 60, 200);
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    EXPECT_EQ(view_->m_modified, 0);
    CTopoFile& record = *view_->CurrentRecord();
    EXPECT_FALSE(record.m_strTopoFile.empty());
    EXPECT_EQ(record.m_objects.size(), 3u);
    EXPECT_TRUE(ServerHasBlob("Logic.SD.1.prop.TopoFile.1", "fcs"));
    EXPECT_EQ(ServerProp("Logic.SD.1.prop.TopoFile.1", "TopoFile"), record.m_strTopoFile);
    // Even a first save stamps the map's owners, so other consoles see the change.
    EXPECT_NE(ServerProp("Logic", "zq_updatedatatime"), "2026-12-01 08:00:00");
    // The member list is stored: the two devices and the child map.
    EXPECT_EQ(MainMap().m_monitorIds.size(), 3u);

    // The arrow has no line object, so the record lists none for it (a load would delete it);
    // the record as the line command leaves it names the map's line for the arrow's tag. Shown
    // again from its stored chart.
    EXPECT_TRUE(record.m_lines.empty());
    record.m_lines[7] = line->m_strKey;
    questions_.clear();
    view_->ShowLogicMap(&MainMap());
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(view_->m_modified, 0);
    EXPECT_EQ(Boxes(), 5);
    EXPECT_EQ(view_->Nodes().size(), 5u);
    ASSERT_EQ(Arrows(), 1);
    ASSERT_EQ(view_->Lines().count(7), 1u);
    const CLogicTopoLine& bound = *view_->Lines().at(7);
    EXPECT_EQ(bound.m_pLine, line);
    ASSERT_NE(bound.m_pSource, nullptr);
    ASSERT_NE(bound.m_pDestination, nullptr);
    EXPECT_EQ(bound.m_pSource->GetKey(), "1.SD.1");
    EXPECT_EQ(bound.m_pDestination->GetKey(), "1.SD.4");
    // It depends on the switch's Ping monitor, in state 2: yellow.
    EXPECT_EQ(bound.m_nState, 2);
    EXPECT_EQ(ChartLong(ChartItem(Chart(), 14, 0), 2), static_cast<long>(RGB(242, 206, 61)));
    Keep("logic_editor_en");
    UseLanguage(2052);
    view_->ShowLogicMap(&MainMap());
    Keep("logic_editor_zh");
}

TEST_F(LogicFormViewTest, BindingFollowsTheBoxTableAndDeletesWhatIsGone) {
    view_->ShowLogicMap(&MainMap());
    struct Case {
        int tag;
        const char* id;
        bool kept;
        bool node;
    };
    const Case cases[] = {
        {40, "CONTAIN", true, false},           // a container: untouched
        {41, "xLogic.SD.7", false, false},      // "Logic" not at the start: a device id, unknown
        {42, "1.SD.99", false, false},          // a device the document does not know
        {43, "Logic.SD.1.SD.9", false, false},  // no such quota, static device or child map
        {44, "Logic.SD.1.prop.quota.1", true, true},
        {45, "Logic.SD.1.prop.static.1", true, true},
    };
    for (const Case& c : cases) AddBox(c.tag, c.id, 100 + 40 * (c.tag - 40), 500);
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    // The record (as another console stored it) says the box showing 1.SD.4 stands for 1.SD.1.
    CTopoFile& record = *view_->CurrentRecord();
    const int switchTag = static_cast<int>(ChartLong(BoxWithId("1.SD.4"), 11));
    record.m_objects[switchTag] = "1.SD.1";
    view_->ShowLogicMap(&MainMap());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BoxWithId(c.id).IsAttached(), c.kept);
        EXPECT_EQ(view_->FindNodeByBoxId(c.tag) != nullptr, c.node);
    }
    EXPECT_EQ(ChartText(ChartObject(Chart(), 24, {COleVariant(switchTag)}), 61), "1.SD.1");
    // The table names 1.SD.4 no more, so no box is placed for it.
    EXPECT_FALSE(BoxWithId("1.SD.4").IsAttached());
    CLogicDevObj* quota = view_->FindNodeByBoxId(44);
    ASSERT_NE(quota, nullptr);
    EXPECT_NE(quota->m_pQuota, nullptr);
    EXPECT_NE(view_->FindNodeByBoxId(45)->m_pStaticDev, nullptr);
}

TEST_F(LogicFormViewTest, TheSaveQuestionSavesOnOkOnlyAndAlwaysClearsTheFlag) {
    const struct {
        unsigned answer;
        bool saves;
    } cases[] = {{1, true}, {2, false}, {static_cast<unsigned>(-1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        view_->ShowLogicMap(&MainMap());
        view_->CurrentRecord()->m_strTopoFile.clear();
        view_->m_modified = 1;
        questions_.clear();
        answer_ = c.answer;
        view_->ShowLogicMap(&ChildMap());
        ASSERT_EQ(questions_.size(), 1u);
        // The question names the map it saves, the one left.
        EXPECT_NE(questions_[0].first.find("Business view"), std::string::npos)
            << questions_[0].first;
        EXPECT_EQ(questions_[0].first.find("Database tier"), std::string::npos);
        EXPECT_EQ(!MainMap().m_charts.at(1)->m_strTopoFile.empty(), c.saves);
        EXPECT_EQ(view_->CurrentMap(), &ChildMap());
        view_->m_modified = 0;
    }
}

TEST_F(LogicFormViewTest, ARefusedWriteKeepsTheMapModifiedAndNamesTheStep) {
    ForgetSavedChart();
    view_->ShowLogicMap(&MainMap());
    ASSERT_EQ(view_->m_modified, 1);
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 5;
    fault.count = 0;
    fault.name = "fcs";
    server_->InjectFault(fault);
    EXPECT_FALSE(view_->SaveCurrentMap());
    server_->ClearFaults();
    EXPECT_EQ(view_->m_modified, 1);
    EXPECT_EQ(view_->LastSaveFailure(), Text(61936));
    // Without the server nothing is written and the page says so.
    server_.reset();
    EXPECT_FALSE(view_->SaveCurrentMap());
    EXPECT_EQ(view_->m_modified, 1);
    EXPECT_FALSE(view_->LastSaveFailure().empty());
}

TEST_F(LogicFormViewTest, ExtentIsTheStoredSizeUnlessScaledByBoxes) {
    view_->ShowLogicMap(&MainMap());
    CTopoFile& record = *view_->CurrentRecord();
    record.m_nWidth = 800;
    record.m_nHeight = 600;
    record.m_nBackScaleByBox = 0;
    view_->UpdateChartExtent();
    EXPECT_EQ(ChartLong(Chart(), 207), 800);
    EXPECT_EQ(ChartLong(Chart(), 208), 600);
    record.m_nWidth = 1500;
    record.m_nHeight = 1200;
    record.m_nBackScaleByBox = 1;
    view_->UpdateChartExtent();
    EXPECT_EQ(ChartLong(Chart(), 207), 800);
    EXPECT_EQ(ChartLong(Chart(), 208), 600);
}

TEST_F(LogicFormViewTest, DeletedObjectsLeaveTheChartAndTheShownMapLeavesThePage) {
    view_->ShowLogicMap(&MainMap());
    ASSERT_NE(view_->FindNodeByLabel("1.SD.4"), nullptr);
    const auto deleted = [this](const char* id) {
        return view_->SendMessage(CLogicFormView::kObjectDeletedMessage, 0,
                                  reinterpret_cast<LPARAM>(id));
    };
    EXPECT_EQ(deleted("1.SD.4"), 1);
    EXPECT_EQ(view_->FindNodeByLabel("1.SD.4"), nullptr);
    EXPECT_FALSE(BoxWithId("1.SD.4").IsAttached());
    EXPECT_EQ(Boxes(), 5);
    EXPECT_EQ(deleted("Logic.SD.1"), 1);
    EXPECT_EQ(view_->CurrentMap(), nullptr);
    EXPECT_EQ(view_->CurrentRecord(), nullptr);
    EXPECT_EQ(view_->m_modified, 0);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_TRUE(view_->Nodes().empty());
    EXPECT_EQ(deleted("Logic.SD.2"), 1);
    EXPECT_EQ(view_->CurrentMap(), nullptr);
}

TEST_F(LogicFormViewTest, AChangedDeviceIsDrawnAgainOnlyOnAVisiblePage) {
    view_->ShowLogicMap(&MainMap());
    CLogicDevObj* node = view_->FindNodeByLabel("1.SD.4");
    ASSERT_NE(node, nullptr);
    TreeData* device = NodeOf("1.SD.4");
    const struct {
        bool visible;
        int state;
        COLORREF colour;
    } cases[] = {{true, 3, CTopoDevObj::ColourOfState(3)},
                 {false, 2, CTopoDevObj::ColourOfState(3)},
                 {true, 2, CTopoDevObj::ColourOfState(2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        view_->ShowWindow(c.visible ? SW_SHOW : SW_HIDE);
        device->m_nState = c.state;
        EXPECT_EQ(view_->SendMessage(CLogicFormView::kObjectChangedMessage, 0,
                                     reinterpret_cast<LPARAM>(device)),
                  0);
        EXPECT_EQ(node->m_colour, c.colour);
    }
    // A monitor's change formats the value boxes on it again.
    AddBox(31, "Logic.SD.1.prop.quota.2", 600, 250);
    ASSERT_TRUE(view_->SaveCurrentMap());
    view_->ShowLogicMap(&MainMap());
    CLogicDevObj* quota = view_->FindNodeByBoxId(31);
    ASSERT_NE(quota, nullptr);
    ASSERT_NE(quota->m_pQuota, nullptr);
    quota->m_pQuota->m_strText = "stale";
    EXPECT_EQ(view_->SendMessage(CLogicFormView::kObjectChangedMessage, 0,
                                 reinterpret_cast<LPARAM>(NodeOf("1.SD.4.SubMonitor.Ping_1"))),
              0);
    EXPECT_NE(quota->m_pQuota->m_strText, "stale");
    EXPECT_EQ(ChartText(ChartObject(Chart(), 24, {COleVariant(31)}), 7),
              quota->m_pQuota->m_strText);
}

TEST_F(LogicFormViewTest, TheViewModeShowsTheLinesStateColours) {
    // The saved chart's line between the two devices (tag 1).
    view_->ShowLogicMap(&MainMap());
    CTopoFile& record = *view_->CurrentRecord();
    ASSERT_EQ(record.m_lines.count(1), 1u);
    EXPECT_EQ(record.m_lines.at(1), MainMap().m_lines.front()->m_strKey);
    record.m_nShowStyle = 2;
    NodeOf("1.SD.4.SubMonitor.Ping_1")->m_nState = 3;
    view_->ShowLogicMap(&MainMap());
    ASSERT_EQ(Arrows(), 1);
    EXPECT_EQ(ChartLong(ChartItem(Chart(), 14, 0), 2), static_cast<long>(RGB(215, 45, 41)));
    // The chart below the title, one pixel in from the sides.
    CRect chart;
    ::GetWindowRect(view_->ChartWindow(), &chart);
    view_->ScreenToClient(&chart);
    EXPECT_EQ(chart.left, 1);
    EXPECT_EQ(chart.top, 30);
    Keep("logic_editor_view_en");
    UseLanguage(2052);
    view_->ShowLogicMap(&MainMap());
    Keep("logic_editor_view_zh");
}

TEST_F(LogicFormViewTest, ADeletedDeviceLeavesTheLinesEndingAtItWithoutThatEnd) {
    view_->ShowLogicMap(&MainMap());
    CLogicLine* line = MainMap().m_lines.front().get();
    AddArrow(BoxWithId("1.SD.1"), BoxWithId("1.SD.4"), 7);
    ASSERT_TRUE(view_->SaveCurrentMap());
    view_->CurrentRecord()->m_lines[7] = line->m_strKey;
    view_->ShowLogicMap(&MainMap());
    ASSERT_EQ(view_->Lines().count(7), 1u);
    ASSERT_NE(view_->Lines().at(7)->m_pDestination, nullptr);
    const char* id = "1.SD.4";
    view_->SendMessage(CLogicFormView::kObjectDeletedMessage, 0, reinterpret_cast<LPARAM>(id));
    // The node is gone, and the line no longer points at it; a save keeps the line's stored
    // end as it was.
    EXPECT_EQ(view_->FindNodeByLabel("1.SD.4"), nullptr);
    EXPECT_EQ(view_->Lines().at(7)->m_pDestination, nullptr);
    EXPECT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    EXPECT_EQ(line->m_strDesId, "1.SD.4");
    EXPECT_EQ(line->m_strSrcId, "1.SD.1");
}

}  // namespace logic_form_view_test
