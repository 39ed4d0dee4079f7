// The topology editor's lines on the sample main map: IP line states from the interface monitors
// and dependencies, pen widths by the map's rule, parallel arrows spread, arrows that match no
// line, sub-lines to child maps, the refresh pass and the messages from the rest of the console.
#include <atomic>

#include "console/data/comm_obj_parts.h"
#include "standins/web_service.h"
#include "topo_editor_fixture.h"

namespace topo_lines_test {

using topo_editor_test::TopoEditorFixture;

class TopoLinesTest : public TopoEditorFixture {
protected:
    CIpLine Line(const std::string& from, int fromIf, const std::string& to, int toIf,
                 std::int64_t bandwidth = 1000000) {
        CIpLine line;
        line.m_strSrcId = from;
        line.m_nSrcIf = fromIf;
        line.m_strDestId = to;
        line.m_nDestIf = toIf;
        line.m_nBandwidth = bandwidth;
        return line;
    }
    COleDispatchDriver ArrowOf(const CTopoLine* line) {
        return const_cast<CTopoLine*>(line)->FindArrow(Chart());
    }
    CTopoLine* ChartLineOf(int number) {
        for (CTopoLine* line : view_->ChartLines())
            if (line->m_pIpLine != nullptr && line->m_pIpLine->m_nId == number &&
                line->m_pSubLine == nullptr)
                return line;
        return nullptr;
    }
};

TEST_F(TopoLinesTest, IpLineStatesComeFromTheEndsMonitorsAndDependencies) {
    const struct {
        const char* name;
        int source;       // raw state of the source interface monitor; -1: none
        int destination;  // the same at the destination; -1: none
        int sibling;      // raw state of another monitor of the source device; -1: none
        bool siblingInDocument;
        int dependency;  // tree state of the line's dependency; -1: none
        int state;
    } cases[] = {
        {"no monitors", -1, -1, -1, true, -1, 0},
        {"source 1, destination 3", 1, 3, -1, true, -1, 3},
        {"source grey takes its device's worst", 5, -1, 2, true, -1, 2},
        {"source missing, destination 2", -1, 2, -1, true, -1, 2},
        {"states above 3 count as 0", 4, 6, -1, true, -1, 0},
        {"dependency in state 4 counts as 0", 1, -1, -1, true, 4, 1},
        {"dependency in state 3", 1, -1, -1, true, 3, 3},
        {"failed lookup: 0 at once", 5, 3, 2, false, 3, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = "7.SD." + std::to_string(++n), b = "8.SD." + std::to_string(n);
        Device(a, 1);
        Device(b, 1);
        CIpLine line = Line(a, 1, b, 2);
        if (c.source >= 0) InterfaceMonitor(a, 1, c.source);
        if (c.destination >= 0) InterfaceMonitor(b, 2, c.destination);
        if (c.sibling >= 0) {
            CCommObj* other = Object(a + ".SubMonitor.Ping_1", TreeData::kKindMonitor, c.sibling,
                                     app_->GetDataDocument().LookupTreeData(a.c_str()));
            if (!c.siblingInDocument)
                app_->GetDataDocument().SetCommObj(std::string(other->m_strId.GetString()),
                                                   nullptr);
        }
        if (c.dependency >= 0) {
            const std::string id = a + ".SubMonitor.Cpu_1";
            Object(id, TreeData::kKindMonitor, c.dependency, nullptr);
            line.m_dependencies.push_back(id);
        }
        double in = -7, out = -7;
        EXPECT_EQ(view_->GetIpLineState(line, in, out), c.state);
        // LinePerChange is off on the sample map: no traffic is read.
        EXPECT_EQ(in, -7);
        EXPECT_EQ(out, -7);
    }
}

TEST_F(TopoLinesTest, PenWidthsFollowTheRuleOnlyWithLinePerChange) {
    view_->ShowTopology(&MainMap());
    LineWidthRule& rule = view_->WidthRule();
    rule.m_nKind = LineWidthRule::kInput;
    rule.m_fThreshold1 = 30;
    rule.m_fThreshold2 = 70;
    rule.m_nWidth1 = 4;
    rule.m_nWidth2 = 5;
    rule.m_nWidth3 = 6;
    const struct {
        int perChange;
        std::int64_t bandwidth;
        int width;
    } cases[] = {{0, 1000000, 9}, {1, 1000000, 4}, {1, 500, 4}, {1, 0, 2}, {1, -5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.perChange) + " " + std::to_string(c.bandwidth));
        MainMap().m_bLinePerChange = c.perChange;
        CIpLine line = Line("9.SD.1", 1, "9.SD.2", 1, c.bandwidth);
        CTopoLine chartLine;
        chartLine.m_pIpLine = &line;
        chartLine.m_nWidth = 9;
        view_->UpdateLineState(chartLine);
        EXPECT_EQ(chartLine.m_nWidth, c.width);
    }
}

// With widths by traffic, a single-server pass reads each line's newest record over the web
// service once, both directions from it.
TEST_F(TopoLinesTest, PerChangePassReadsEachLinesNewestRecordOnceForBothDirections) {
    ForgetSavedChart();
    standins::WebServiceOptions options;
    options.data_port = server_->port();
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    std::atomic<int> reads{0};
    web.log().SetSink([&reads](const std::string& line) {
        if (line.find("GetRecorde.dyn") != std::string::npos) ++reads;
    });
    app_->m_bSingleDataServer = 1;
    app_->m_nWebPort = web.port();
    view_->ShowTopology(&MainMap());
    MainMap().m_bLinePerChange = 1;
    LineWidthRule& rule = view_->WidthRule();
    rule.m_fThreshold1 = 30;
    rule.m_fThreshold2 = 70;
    rule.m_nWidth1 = 4;
    rule.m_nWidth2 = 5;
    rule.m_nWidth3 = 6;
    // Each line's source interface in state 1 keeps one record (its table in the sample made
    // again): at 1,000,000 bit/s a rate of 200 is 20 per cent, 500 is 50 and 900 is 90. Line 3's
    // record has no send field.
    const struct {
        int line;
        const char* in;
        const char* out;  // null: no such field
        int inputWidth;
        int outputWidth;
    } lines[] = {{1, "200", "900", 4, 6}, {2, "900", "500", 6, 5}, {3, "500", nullptr, 5, 4}};
    void* db = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
    for (const auto& c : lines) {
        CTopoLine* chartLine = ChartLineOf(c.line);
        ASSERT_NE(chartLine, nullptr) << c.line;
        CIpLine& line = *chartLine->m_pIpLine;
        line.m_nBandwidth = 1000000;
        InterfaceMonitor(line.m_strSrcId, line.m_nSrcIf, 1);
        const std::string table =
            line.m_strSrcId + ".SubMonitor.networkinterface_" + std::to_string(line.m_nSrcIf);
        std::list<std::pair<std::string, unsigned char>> fields{{"State", 3}, {"recivetraffic", 1}};
        std::list<vorn::VariableData> values{vorn::VariableData(std::int32_t{1}),
                                             vorn::VariableData(c.in)};
        if (c.out != nullptr) {
            fields.push_back({"sendtraffic", 1});
            values.push_back(vorn::VariableData(c.out));
        }
        ASSERT_EQ(DeleteTable(db, table), 1) << table;
        ASSERT_EQ(CreateTable(db, table, fields, 2, 0), 1) << table;
        ASSERT_EQ(AppendRecord(db, table, values), 1) << table;
    }
    CloseDBHandle(db);
    for (const int kind : {LineWidthRule::kInput, LineWidthRule::kOutput}) {
        SCOPED_TRACE(kind);
        rule.m_nKind = kind;
        reads = 0;
        view_->RefreshTick();
        EXPECT_EQ(reads.load(), 3);
        for (const auto& c : lines) {
            SCOPED_TRACE(c.line);
            const CTopoLine* chartLine = ChartLineOf(c.line);
            EXPECT_EQ(chartLine->m_nState, 1);
            EXPECT_EQ(chartLine->m_colour, CTopoLine::ColourOfState(1));
            EXPECT_EQ(chartLine->m_nWidth,
                      kind == LineWidthRule::kInput ? c.inputWidth : c.outputWidth);
        }
    }
    // Without widths by traffic nothing is read.
    MainMap().m_bLinePerChange = 0;
    reads = 0;
    view_->RefreshTick();
    EXPECT_EQ(reads.load(), 0);
}

// Without a single data server the rates come from the monitor's latest values by its field
// numbers, read once for both directions: a read that fails is shown once, not once a rate.
TEST_F(TopoLinesTest, PerChangeWithTaskServersReadsTheFieldNumbersOnceForBothRates) {
    struct BoxHost : topo_editor_test::TopoTextHost {
        std::vector<std::string> boxes;
        int MessageBox(const std::string& text, unsigned) override {
            boxes.push_back(text);
            return 1;
        }
    } boxHost;
    boxHost.texts.UseTextModule(textModule_);
    SetDataHost(&boxHost);
    app_->m_bSingleDataServer = 0;
    view_->ShowTopology(&MainMap());
    MainMap().m_bLinePerChange = 1;
    const struct {
        const char* name;
        bool numbers;  // the monitor holds field numbers and latest values
        double in, out;
        std::size_t boxes;
    } cases[] = {
        {"no field numbers, no task server", false, 0, 0, 1},
        {"field numbers held", true, 300, 700, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = "6.SD." + std::to_string(++n), b = "6.SD.9" + std::to_string(n);
        Device(a, 1);
        Device(b, 1);
        CCommObj* monitor = InterfaceMonitor(a, 1, 1);
        if (c.numbers) {
            *monitor->Parts().m_fieldNumbers = {{"recivetraffic", 0}, {"sendtraffic", 1}};
            monitor->Parts().m_values.assign(
                {vorn::VariableData("300"), vorn::VariableData("700")});
        }
        CIpLine line = Line(a, 1, b, 1);
        boxHost.boxes.clear();
        double in = -7, out = -7;
        EXPECT_EQ(view_->GetIpLineState(line, in, out), 1);
        EXPECT_EQ(in, c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(boxHost.boxes.size(), c.boxes);
    }
    SetDataHost(&host_);
}

TEST_F(TopoLinesTest, TwoLinesOfAPairBendApartAndAThirdLeavesThePointsAlone) {
    ForgetSavedChart();
    view_->ShowTopology(&MainMap());
    CTopoLine* first = ChartLineOf(1);
    CTopoLine* second = ChartLineOf(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const COleDispatchDriver a = ArrowOf(first), b = ArrowOf(second);
    for (const COleDispatchDriver* arrow : {&a, &b}) {
        EXPECT_EQ(ChartLong(*arrow, 1), 0);
        EXPECT_EQ(ChartLong(*arrow, 5), 1);
        ASSERT_EQ(ChartLong(*arrow, 34), 4);
    }
    // The boxes stand in one row: the bends sit on the thirds of the line, 5 above and 5 below.
    const long sx = ChartLongAt(b, 32, 0), ex = ChartLongAt(b, 32, 3), y = ChartLongAt(b, 33, 0);
    EXPECT_EQ(ChartLongAt(b, 32, 1), sx + (ex - sx) / 3);
    EXPECT_EQ(ChartLongAt(b, 32, 2), sx + 2 * (ex - sx) / 3);
    const long ya = ChartLongAt(a, 33, 1), yb = ChartLongAt(b, 33, 1);
    EXPECT_EQ(std::abs(ya - yb), 10);
    EXPECT_EQ(std::min(ya, yb), y - 5);
    // A third line between the two: all three straight segments, the third's points its own.
    view_->IpLines().m_lines.push_back(std::make_unique<CIpLine>(Line("1.SD.4", 5, "1.SD.1", 5)));
    view_->IpLines().m_lines.back()->m_nId = 9;
    CTopoLine* third = view_->AddLineArrow(view_->IpLines().m_lines.back().get(), nullptr);
    ASSERT_NE(third, nullptr);
    const COleDispatchDriver c = ArrowOf(third);
    EXPECT_EQ(ChartLong(c, 1), 0);
    EXPECT_EQ(ChartLong(c, 34), 2);
    EXPECT_EQ(ChartLongAt(a, 33, 1), ya);
    EXPECT_EQ(view_->CountLinesBetween("1.SD.1", "1.SD.4"), 3);
    // Without both ends on the chart nothing is drawn.
    CIpLine loose = Line("1.SD.4", 6, "5.SD.5", 1);
    EXPECT_EQ(view_->AddLineArrow(&loose, nullptr), nullptr);
}

TEST_F(TopoLinesTest, ArrowsThatMatchNoLineGoWhenTheChartIsBound) {
    view_->ShowTopology(&MainMap());
    MainMap().m_bReScan = 0;
    const COleDispatchDriver sw = view_->FindNodeByKey("1.SD.4")->FindBox(Chart());
    const COleDispatchDriver server = view_->FindNodeByKey("1.SD.1")->FindBox(Chart());
    const COleDispatchDriver db = view_->FindNodeByKey("1.SD.2")->FindBox(Chart());
    const struct {
        const char* tag;
        bool between;  // between the switch and the Windows server, else the switch and the db
        bool modifies;
    } cases[] = {
        {"junk", true, true},                // no line of that tag
        {"3", true, true},                   // IP line 3 joins the switch and the db server
        {"Topo.1.subline.1", false, false},  // a sub-line whose IP line is gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        view_->IpLines().RemoveByNumber(3);
        if (std::string(c.tag) == "3")
            view_->IpLines().m_lines.push_back(
                std::make_unique<CIpLine>(Line("1.SD.4", 3, "1.SD.2", 1)));
        if (std::string(c.tag) == "3") view_->IpLines().m_lines.back()->m_nId = 3;
        // The chart holds only the arrow of the case.
        for (long i = Arrows() - 1; i >= 0; --i)
            ChartCall(Chart(), 58, {COleVariant(ChartItem(Chart(), 14, i).m_lpDispatch)});
        FreeTopoLineList(view_->ChartLines());
        AddArrow(sw, c.between ? server : db, c.tag, 77);
        view_->m_bModified = 0;
        view_->BuildLines();
        EXPECT_EQ(Model()->FindArrow(77), nullptr);
        EXPECT_EQ(view_->m_bModified != 0, c.modifies);
    }
}

TEST_F(TopoLinesTest, SubLinesFollowTheChildMapsObjects) {
    ForgetSavedChart();
    CTopoly& child = ChildMap();
    MainMap().m_bReScan = 0;
    view_->ShowTopology(&MainMap());
    view_->ClearChart();
    // The child map holds the two servers; the switch stands beside it.
    child.m_objects = {{1, "1.SD.1"}, {2, "1.SD.2"}};
    const COleDispatchDriver sw = AddBox(1, "1.SD.4", 100, 100);
    AddBox(2, "Topo.1.ST.1", 300, 100);
    MainMap().m_objects.clear();
    view_->BindChartBoxes();
    const std::size_t listed = MainMap().m_subLines.size();
    view_->BuildLines();
    // Lines 1, 2 and 3 each join the switch with a server inside: three sub-lines.
    EXPECT_EQ(MainMap().m_subLines.size(), listed + 3);
    EXPECT_EQ(Arrows(), 3);
    // A second derivation draws none again; nor does adding the switch's lines.
    view_->DeriveSubLines();
    view_->AddLinesOfDevices({"1.SD.4"});
    EXPECT_EQ(Arrows(), 3);
    EXPECT_EQ(MainMap().m_subLines.size(), listed + 3);
    // The servers moved back onto the parent map: every arrow at the child map goes in one
    // pass, the adjacent ones included.
    child.m_objects.clear();
    view_->PruneSubLineArrows("Topo.1.ST.1");
    EXPECT_EQ(Arrows(), 0);
    EXPECT_TRUE(view_->ChartLines().empty());
    // Both ends inside the one child map: no sub-line.
    child.m_objects = {{1, "1.SD.1"}, {2, "1.SD.4"}};
    std::unordered_set<std::string> outside{"1.SD.2"};
    const std::size_t now = MainMap().m_subLines.size();
    ChartCall(Chart(), 58, {COleVariant(sw.m_lpDispatch)});
    view_->DeriveSubLinesToDevices(child, {});
    EXPECT_EQ(MainMap().m_subLines.size(), now);
}

TEST_F(TopoLinesTest, RefreshPassesRedrawChangedLinesInStateModeAndEveryLineInTrafficMode) {
    ForgetSavedChart();
    view_->ShowTopology(&MainMap());
    ASSERT_EQ(MainMap().m_nShowLineType, 4);
    ASSERT_TRUE(view_->IsWindowVisible());
    view_->m_nLineRedraws = 0;
    view_->RefreshTick();
    EXPECT_EQ(view_->m_nLineRedraws, 0);
    EXPECT_EQ(view_->m_bBinding, 1);
    // The switch's interface 3 turns red: only line 3 is redrawn, in red.
    InterfaceMonitor("1.SD.4", 3, 3);
    view_->RefreshTick();
    EXPECT_EQ(view_->m_nLineRedraws, 1);
    EXPECT_EQ(ChartLineOf(3)->m_colour, RGB(215, 45, 41));
    EXPECT_EQ(Model()->FindArrow(ChartLineOf(3)->m_nArrowId)->colour, RGB(215, 45, 41));
    // A tick while a pass runs does nothing.
    view_->m_nLineRedraws = 0;
    view_->m_bTimerIdle = 0;
    InterfaceMonitor("1.SD.4", 1, 2);
    view_->RefreshTick();
    EXPECT_EQ(view_->m_nLineRedraws, 0);
    view_->m_bTimerIdle = 1;
    // Traffic mode: every line, every pass.
    MainMap().m_nShowLineType = 5;
    view_->RefreshTick();
    EXPECT_EQ(view_->m_nLineRedraws, 3);
    view_->RefreshTick();
    EXPECT_EQ(view_->m_nLineRedraws, 6);
    // The child map shows the worst state of its objects.
    nodes_.back()->m_nState = 1;
    app_->GetDataDocument().LookupTreeData("1.SD.2")->m_nState = 3;
    view_->RefreshTick();
    EXPECT_EQ(ChildMap().m_nState, 3);
    EXPECT_EQ(view_->FindNodeByKey("Topo.1.ST.1")->m_strPicture, "REPOSITORY_RED");
    Keep(std::string("topo_states_en"));
}

TEST_F(TopoLinesTest, MessagesFromTheConsoleReachTheBoxes) {
    ForgetSavedChart();
    view_->ShowTopology(&MainMap());
    const long boxes = Boxes();
    // Another map's key: only the box bound to it goes.
    EXPECT_EQ(view_->SendMessage(CTopoFormView::kKeyDeletedMessage, 0,
                                 reinterpret_cast<LPARAM>("Topo.1.ST.1")),
              1);
    EXPECT_EQ(Boxes(), boxes - 1);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    // Hidden, the page takes no deletion.
    view_->ShowWindow(SW_HIDE);
    EXPECT_EQ(view_->SendMessage(CTopoFormView::kKeyDeletedMessage, 0,
                                 reinterpret_cast<LPARAM>("1.SD.4")),
              0);
    EXPECT_EQ(Boxes(), boxes - 1);
    view_->ShowWindow(SW_SHOW);
    // A changed object redraws its box and marks the map modified; a null node does nothing.
    view_->m_bModified = 0;
    app_->GetDataDocument().LookupTreeData("1.SD.1")->m_nState = 3;
    EXPECT_EQ(view_->SendMessage(
                  CTopoFormView::kTreeDataChangedMessage, 0,
                  reinterpret_cast<LPARAM>(app_->GetDataDocument().LookupTreeData("1.SD.1"))),
              1);
    EXPECT_EQ(view_->FindNodeByKey("1.SD.1")->m_colour, CTopoDevObj::ColourOfState(3));
    EXPECT_TRUE(view_->HasUnsavedChanges());
    EXPECT_EQ(view_->SendMessage(CTopoFormView::kTreeDataChangedMessage, 0, 0), 0);
    view_->m_bModified = 0;
    view_->SendMessage(CTopoFormView::kObjectChangedMessage, 0, reinterpret_cast<LPARAM>("1.SD.2"));
    EXPECT_TRUE(view_->HasUnsavedChanges());
    // The search finds device boxes only, by their text, and starts again after the last.
    const auto selectedKey = [this] {
        const auto boxes = Model()->SelectedBoxes();
        return boxes.size() == 1 ? boxes.front()->key : std::string("<none>");
    };
    std::vector<std::string> found;
    for (int i = 0; i < 4; ++i) {
        view_->SendMessage(CTopoFormView::kFindTextMessage, 0, reinterpret_cast<LPARAM>("1.SD"));
        found.push_back(selectedKey());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"1.SD.1", "1.SD.2", "1.SD.4", "1.SD.1"}));
    view_->m_nSearchPos = -1;
    view_->SendMessage(CTopoFormView::kFindTextMessage, 0, reinterpret_cast<LPARAM>("Hub"));
    EXPECT_EQ(view_->m_nSearchPos, -1);
    // Discovery ended: the IP lines are read again and the map shown again.
    view_->IpLines().RemoveAll();
    view_->SendMessage(CTopoFormView::kDiscoveryEndedMessage, 0, 0);
    EXPECT_EQ(view_->IpLines().m_lines.size(), 3u);
    EXPECT_EQ(Boxes(), boxes);
}

TEST_F(TopoLinesTest, DeleteFromTheKeyboardIsRefusedAndHidingTellsTheViewsTree) {
    view_->ShowTopology(&MainMap());
    CTopoDevObj* node = view_->FindNodeByKey("1.SD.4");
    ASSERT_NE(node, nullptr);
    ChartCall(Chart(), 56, {});
    ChartCall(Chart(), 54, {COleVariant(node->FindBox(Chart()).m_lpDispatch)});
    ::SetFocus(view_->ChartWindow());
    ::SendMessage(view_->ChartWindow(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_NE(Model()->FindBox(node->m_nBoxId), nullptr);
    // The views tree hears of the hidden page with the map.
    struct Listener : CWnd {
        WPARAM map = 0;
        LPARAM flag = 0;
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
            if (message == CTopoFormView::kPageHiddenMessage) {
                map = w;
                flag = l;
                return 0;
            }
            return CWnd::WindowProc(message, w, l);
        }
    } tree;
    ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    RegisterViewWindow(CTopoFormView::kViewTreeCode, tree.m_hWnd);
    answer_ = 2;
    view_->HideOnClose();
    EXPECT_EQ(tree.map, reinterpret_cast<WPARAM>(&MainMap()));
    EXPECT_EQ(tree.flag, 1);
    RegisterViewWindow(CTopoFormView::kViewTreeCode, nullptr);
    tree.DestroyWindow();
}

}  // namespace topo_lines_test
