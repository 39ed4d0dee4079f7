// The chart of a map saved and loaded again: two map lines between the same boxes (both arrows
// of id 0) get back each its own shape after the load re-routed them, and the page inside the
// compact frame's centre fires no command-bar events.
#include "console/pages/view/hq_mini_center_view.h"
#include "topo_editor_fixture.h"

namespace topo_chart_bends_test {

using topo_editor_test::TopoEditorFixture;

class TopoChartBendsTest : public TopoEditorFixture {};

TEST_F(TopoChartBendsTest, MapLinesBetweenTheSameBoxesKeepTheirOwnShapes) {
    CTopoly& map = MainMap();
    map.m_bShowLineOrg = 1;  // arrows point from their line's source: the load re-routes them
    // A second map line beside the sample's, both from the switch to the Windows server.
    auto second = std::make_unique<CLogicLine>();
    second->m_strSrcId = "1.SD.4";
    second->m_strDesId = "1.SD.1";
    second->m_strKey = "Topo.1.prop.line.7";
    map.m_lines.push_back(std::move(second));
    view_->ShowTopology(&map);
    const COleDispatchDriver sw = view_->FindNodeByKey("1.SD.4")->FindBox(Chart());
    const COleDispatchDriver server = view_->FindNodeByKey("1.SD.1")->FindBox(Chart());
    // Drawn the wrong way round, each with end points of its own.
    const struct {
        const char* tag;
        int dx, dy;
    } lines[] = {{"Topo.1.prop.line.1", 3, 4}, {"Topo.1.prop.line.7", -6, 8}};
    for (const auto& line : lines) {
        const COleDispatchDriver arrow = AddArrow(server, sw, line.tag, 0);
        for (int p = 0; p < 2; ++p) {
            ChartPutIndexed(arrow, 32, p,
                            COleVariant(static_cast<int>(ChartLongAt(arrow, 32, p) + line.dx)));
            ChartPutIndexed(arrow, 33, p,
                            COleVariant(static_cast<int>(ChartLongAt(arrow, 33, p) + line.dy)));
        }
    }
    const auto shape = [this](const std::string& tag) {
        std::vector<long> points;
        for (long i = 0; i < Arrows(); ++i) {
            const COleDispatchDriver arrow = ChartItem(Chart(), 14, i);
            if (ChartText(arrow, 44) != tag) continue;
            for (long p = 0; p < ChartLong(arrow, 34); ++p) {
                points.push_back(ChartLongAt(arrow, 32, static_cast<int>(p)));
                points.push_back(ChartLongAt(arrow, 33, static_cast<int>(p)));
            }
        }
        return points;
    };
    const std::vector<long> first = shape("Topo.1.prop.line.1");
    const std::vector<long> seventh = shape("Topo.1.prop.line.7");
    ASSERT_EQ(first.size(), 4u);
    ASSERT_NE(first, seventh);
    map.m_bReScan = 0;
    ASSERT_TRUE(view_->SaveTopology());

    view_->DestroyWindow();
    view_ = MakeView();
    view_->ShowTopology(&map);
    EXPECT_FALSE(view_->HasUnsavedChanges());
    EXPECT_EQ(shape("Topo.1.prop.line.1"), first);
    EXPECT_EQ(shape("Topo.1.prop.line.7"), seventh);
    // The lines of map-line arrows are the view's, not the chart lines'.
    EXPECT_EQ(view_->MapLineObjects().size(), 2u);
    for (const CTopoLine* line : view_->MapLineObjects()) EXPECT_EQ(line->m_nState, 0);
}

TEST_F(TopoChartBendsTest, InTheCompactFrameThePageFiresNoBarEventsAndKeepsItsViewRectangle) {
    static int barEvents = 0;
    barEvents = 0;
    SetViewEventHandler(kViewEventToolBar, [](HWND, int, int, int, void*) {
        ++barEvents;
        return 1;
    });
    view_->ShowTopology(&MainMap());
    EXPECT_EQ(barEvents, 1);
    // The same page inside the compact frame's centre.
    HqMiniCenterView compact;
    ASSERT_TRUE(compact.CreatePane(&parent_, 3));
    compact.ShowWindow(SW_SHOW);
    compact.SetWindowPos(nullptr, 0, 0, 1200, 800, SWP_NOZORDER);
    auto inner = std::make_unique<CTopoFormView>();
    inner->m_topoTree = [this] { return &tree_; };
    inner->m_ask = [](const std::string&, int) { return 7u; };
    ASSERT_TRUE(
        inner->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &compact, 35));
    barEvents = 0;
    inner->ShowTopology(&MainMap());
    inner->ShowWindow(SW_HIDE);
    inner->ShowWindow(SW_SHOW);
    EXPECT_EQ(barEvents, 0);
    const COleDispatchDriver before = inner->Chart().Get(140);
    const long left = ChartLong(before, 1), top = ChartLong(before, 2);
    inner->SetWindowPos(nullptr, 0, 0, 900, 600, SWP_NOZORDER | SWP_NOMOVE);
    const COleDispatchDriver after = inner->Chart().Get(140);
    EXPECT_EQ(ChartLong(after, 1), left);
    EXPECT_EQ(ChartLong(after, 2), top);
    inner->m_bModified = 0;
    inner->DestroyWindow();
    compact.DestroyWindow();
    SetViewEventHandler(kViewEventToolBar, nullptr);
}

}  // namespace topo_chart_bends_test
