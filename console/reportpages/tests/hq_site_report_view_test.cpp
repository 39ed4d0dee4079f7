// The site chart report on the headless screen: a monitor of a device in the document, its
// definitions and rows from a shared record the test fills, the server clock fixed. The stack's
// sizes, scroll bar and wheel, the chart kinds and legend lines, the comparisons laid onto the
// later axis, the rebuild rule, the tab's take-over of the record's kind, the mouse's selection,
// zoom and tip, the chart settings and the picture exports; the build in steps between frames
// against the build in one go, and what happens to its pending steps. Screenshots in
// <build>/artefacts/console/reportpages/ (English and Chinese).
#include "console/reportpages/site/hq_site_report_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "chart/chart.h"
#include "chart/chart_renderer.h"
#include "console/common/chart_calls.h"
#include "console/common/requests/tchart_set_request.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/monitor_record.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/tab_window_table.h"
#include "console/reportpages/register.h"
#include "console/reportpages/site/site_picture_folder.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "platform/gdi_surface.h"
#include "platform/ole_date.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace site_report_view_test {

constexpr const char* kDevice = "1.SG.1.SD.7";
constexpr const char* kMonitor = "1.SG.1.SD.7.SubMonitor.CPU_1";
constexpr const char* kNetwork = "1.SG.1.SD.7.SubMonitor.Interface_1";

// The shared record as the site panels see it: the test's definitions and rows for each load,
// the later span's rows in the first lists and the earlier span's in the second.
class TableRecord : public CMonitorRecord {
public:
    struct Load {
        int kind, whole, previous, force;
    };
    std::list<CReturn*> definitions;
    RecordRows rows;
    RecordRows earlierRows;
    std::vector<Load> loads;
    bool loaded = false;

    void Refresh(int mode, int whole, int previous, int force, int, void*) override {
        loads.push_back({mode, whole, previous, force});
        const bool second = whole && previous;
        std::list<CReturn*>* list = second ? m_pSecondDefinitions : m_pDefinitions;
        list->assign(definitions.begin(), definitions.end());
        (second ? m_secondRows : m_rows) = second ? earlierRows : rows;
        m_nMode = mode;
        loaded = true;
    }
    int GetCurrentKey(std::intptr_t& node, int& mode) override {
        if (!loaded) return 0;
        node = 0;
        mode = m_nMode;
        return 1;
    }
};

// The record list's place (code 97): it lists the pictures it finds when asked to export.
class PictureTaker : public CWnd {
public:
    std::vector<std::vector<std::string>> exports;
    std::string folder;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == SiteChartStack::kExportWithPicturesMessage)
            exports.push_back(site_pictures::ListPictures(folder));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

vorn::TimeFace Local(int y, int mo, int d, int h, int mi, int s) {
    return vorn::TimeFace(y, mo, d, h, mi, s);
}

RecordRow Row(vorn::TimeFace time, std::map<std::string, vorn::VariableData> values,
              int status = 1) {
    RecordRow row;
    vorn::VariableData when;
    when.SetTimeFace(time);
    row["zq_monitortime"] = when;
    row["zq_stat"] = vorn::VariableData(status);
    for (auto& [name, value] : values) row[name] = value;
    return row;
}

class SiteReportViewTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        ControlsTest::SetUp();
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        InitViewEventBus();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {kDevice, 2, "web-server", 1},
                        {kMonitor, 1, "CPU", 1},
                        {kNetwork, 1, "eth0", 1}});
        Object(kNetwork)->SetProp("", "zqpluginname", false, PropertyValue("networkinterface"));
        now_ = Local(2026, 12, 30, 10, 0, 0);  // a Wednesday
        for (const char* name : {"usage", "idle", "load"}) AddDefinition(name);
        panel_.Hooks().record = [this]() -> CMonitorRecord* { return &record_; };
        panel_.Hooks().now = [this](CCommObj&) { return now_; };
        panel_.Hooks().trendLine = [this] { return trendLine_; };
        panel_.Hooks().chartSettings = [this](TChartSetRequest& request) {
            asked_ = request;
            request.first = 80.0;
            request.second = 20.0;
            return true;
        };
        panel_.Stack().Hooks().frameMaximised = [this] { return maximised_; };
        panel_.Stack().Hooks().notice = [this](const std::string& text) {
            notices_.push_back(text);
        };
        SetCurrentNode(Node(kMonitor));
    }
    void TearDown() override {
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        if (taker_.m_hWnd != nullptr) taker_.DestroyWindow();
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
        ::unsetenv("TZ");
        ::tzset();
    }
    void AddDefinition(const char* name) {
        auto definition = std::make_unique<CReturn>();
        definition->m_strName = name;
        definition->m_strLabel = name;
        definition->m_strUnit = "%";
        definition->m_strShowUnit = "%";
        record_.definitions.push_back(definition.get());
        definitions_.push_back(std::move(definition));
    }
    // Hourly rows of today up to now: usage 10, 20, ... idle 100 - usage, load a double.
    void TodayRows() {
        record_.rows.clear();
        for (int h = 0; h <= 10; ++h)
            record_.rows.push_back(
                Row(Local(2026, 12, 30, h, 0, 0), {{"usage", vorn::VariableData(10 + h * 5)},
                                                   {"idle", vorn::VariableData(90 - h * 5)},
                                                   {"load", vorn::VariableData(0.5 + h * 0.1)}}));
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_.Create(nullptr, "site", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, width, height), &parent, 0xE901));
        RegisterViewWindow(CHqSiteReportView::kWindowCode, panel_.m_hWnd);
        display->PumpUntilIdle();
    }
    void ShowMonitor() {
        panel_.SendMessage(CHqSiteReportView::kShowMonitorMessage, 0, 0);
        display->PumpUntilIdle();
    }
    void Command(UINT id) {
        panel_.SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    chart::ChartModel& Model(int index) {
        return *chart::ChartModelOf(panel_.Stack().Chart(index).m_hWnd);
    }
    CRect ChartRect(int index) { return panel_.Stack().ChartRect(panel_.Stack().Chart(index)); }
    // A mouse message through the panel's pre-translation at a client point of the panel.
    void Mouse(UINT message, CPoint at) {
        const POINT p = ScreenPoint(panel_.m_hWnd, at.x, at.y);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        HWND target = panel_.m_hWnd;
        for (const auto& chart : panel_.Stack().Charts())
            if (::IsWindowVisible(chart->m_hWnd) && panel_.Stack().ChartRect(*chart).PtInRect(at))
                target = chart->m_hWnd;
        MSG msg{};
        msg.hwnd = target;
        msg.message = message;
        msg.pt = p;
        panel_.PreTranslateMessage(&msg);
        display->PumpUntilIdle();
    }
    // A panel point over a point of `series` of chart `index` (the middle of its line), found by
    // the chart's own hit test; (-1, -1) when none.
    CPoint OverPoint(int index, int series) {
        CTChart& chart = panel_.Stack().Chart(index);
        CRect client;
        chart.GetClientRect(&client);
        for (int x = client.Width() / 2; x < client.right; x += 3)
            for (int y = 0; y < client.bottom; y += 2)
                if (chart_calls::PointAt(chart, series, x, y) >= 0) {
                    POINT p{x, y};
                    ::ClientToScreen(chart.m_hWnd, &p);
                    ::ScreenToClient(panel_.m_hWnd, &p);
                    return CPoint(p.x, p.y);
                }
        return CPoint(-1, -1);
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    std::vector<std::unique_ptr<CReturn>> definitions_;
    TableRecord record_;
    CHqSiteReportView panel_;
    PictureTaker taker_;
    vorn::TimeFace now_;
    bool trendLine_ = false;
    bool maximised_ = false;
    std::vector<std::string> notices_;
    TChartSetRequest asked_;
};

TEST_F(SiteReportViewTest, ChartsStandTwoToAHeightWithTheBarFromTwo) {
    struct Case {
        int height;
        int charts;
        bool maximised;
        int chartHeight;
        bool bar;
    };
    const Case cases[] = {{400, 3, false, 272, true}, {800, 3, false, 395, true},
                          {800, 2, false, 395, true}, {800, 2, true, 395, false},
                          {800, 3, true, 395, true},  {800, 1, false, 395, false}};
    TodayRows();
    MakePanel(1200, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.charts << " " << c.maximised);
        record_.definitions.clear();
        for (int i = 0; i < c.charts; ++i) record_.definitions.push_back(definitions_[i].get());
        maximised_ = c.maximised;
        panel_.MoveWindow(0, 0, 1200, c.height, TRUE);
        Command(309);
        ASSERT_EQ(panel_.Stack().Count(), c.charts);
        EXPECT_EQ(panel_.Stack().ScrollBarShown(), c.bar);
        const int barWidth = c.bar ? 17 : 0;
        for (int i = 0; i < c.charts; ++i) {
            const CRect r = ChartRect(i);
            EXPECT_EQ(r.Height(), c.chartHeight);
            EXPECT_EQ(r.top, 3 + i * (c.chartHeight + 3));
            EXPECT_EQ(r.left, 3);
            EXPECT_EQ(r.right, 1200 - barWidth - 3);
        }
    }
}

TEST_F(SiteReportViewTest, TheWheelMovesWholeRowsAndTheBarOnePixel) {
    TodayRows();
    MakePanel(1200, 800);
    ShowMonitor();
    ASSERT_EQ(panel_.Stack().Count(), 3);
    const int top = ChartRect(0).top;
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(ChartRect(0).top, top - 398) << "one notch: one row";
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(ChartRect(0).top, top - 398) << "half a notch moves nothing";
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(ChartRect(0).top, top);
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(ChartRect(0).top, top) << "never below its place";
    panel_.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ChartRect(0).top, top - 1);
    EXPECT_EQ(panel_.Stack().ScrollBar().m_nPos, 1);
    panel_.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(ChartRect(0).top, top);
    panel_.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    // The stack's bottom stops 17 pixels above the client's: 800 - 3 * 398 - 17.
    EXPECT_EQ(panel_.Stack().m_nOffset, 800 - 3 * 398 - 17);
    const CRect last = ChartRect(2);
    EXPECT_EQ(last.bottom, 800 - 17);
}

// The pixels of each chart of the stack that show in the panel, on the composed screen, against
// the chart's model drawn afresh at its size: the count of those that differ.
int StaleChartPixels(tarvex::display::HeadlessDisplay& display, CHqSiteReportView& panel) {
    display.PumpUntilIdle();
    const tarvex::gfx::PixelView screen = tarvex::gfx::LockBitmapPixels(display.Compose());
    CRect client;
    panel.GetClientRect(&client);
    panel.ClientToScreen(&client);
    int differing = 0, compared = 0;
    for (const auto& chart : panel.Stack().Charts()) {
        if (!::IsWindowVisible(chart->m_hWnd)) continue;
        CRect r;
        chart->GetWindowRect(&r);
        chart::ChartModel& model = *chart::ChartModelOf(chart->m_hWnd);
        model.UpdateDerived();
        tarvex::DecodedImage fresh;
        EXPECT_TRUE(chart::RenderChartImage(model, r.Width(), r.Height(), &fresh));
        CRect shown;
        shown.IntersectRect(r, client);
        for (int y = shown.top; y < shown.bottom; ++y)
            for (int x = shown.left; x < shown.right; ++x) {
                const std::uint32_t on =
                    screen.pixels[static_cast<size_t>(y) * (screen.stride / 4) + x] | 0xFF000000u;
                const std::uint32_t drawn =
                    fresh.pixels[static_cast<size_t>(y - r.top) * r.Width() + (x - r.left)] |
                    0xFF000000u;
                differing += on != drawn ? 1 : 0;
                ++compared;
            }
    }
    EXPECT_GT(compared, 0) << "some chart shows";
    return differing;
}

TEST_F(SiteReportViewTest, AScrolledStackShowsEachChartAsIfDrawnAfresh) {
    for (const char* name : {"a", "b", "c"}) AddDefinition(name);
    TodayRows();
    MakePanel(1200, 600);
    ShowMonitor();
    ASSERT_EQ(panel_.Stack().Count(), 6);
    EXPECT_EQ(StaleChartPixels(*display, panel_), 0);
    // Steps of the bar, a wheel notch, a page and back up: wherever the stack stands, each chart
    // shows as its model draws now.
    struct Step {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    const Step steps[] = {{"line down", WM_VSCROLL, SB_LINEDOWN},
                          {"line down again", WM_VSCROLL, SB_LINEDOWN},
                          {"a notch down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120))},
                          {"a page down", WM_VSCROLL, SB_PAGEDOWN},
                          {"line up", WM_VSCROLL, SB_LINEUP},
                          {"a notch up", WM_MOUSEWHEEL, MAKEWPARAM(0, 120)},
                          {"to the top", WM_VSCROLL, SB_TOP}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = panel_.Stack().m_nOffset;
        panel_.SendMessage(step.message, step.wParam, 0);
        EXPECT_NE(panel_.Stack().m_nOffset, before) << "the stack moved";
        EXPECT_EQ(StaleChartPixels(*display, panel_), 0);
    }
    // A change of a chart that is kept between frames shows at once: the black border moved to
    // the second chart by a click, and a value added to it.
    panel_.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Mouse(WM_LBUTTONUP, ChartRect(1).CenterPoint());
    ASSERT_EQ(Model(1).panel.borderColour, RGB(0, 0, 0));
    EXPECT_EQ(StaleChartPixels(*display, panel_), 0);
    DATE at = 0;
    tarvex::OleDateFromTime(Local(2026, 12, 30, 9, 30, 0).GetTime(), &at);
    ASSERT_GE(chart_calls::AddPoint(panel_.Stack().Chart(1), 0, at, 99.0, "", 0), 0);
    EXPECT_EQ(StaleChartPixels(*display, panel_), 0);
    // Zoomed and put back.
    Mouse(WM_LBUTTONDBLCLK, ChartRect(1).CenterPoint());
    ASSERT_TRUE(panel_.Stack().m_bZoomed);
    EXPECT_EQ(StaleChartPixels(*display, panel_), 0);
    Mouse(WM_LBUTTONDBLCLK, CPoint(10, 10));
    ASSERT_FALSE(panel_.Stack().m_bZoomed);
    EXPECT_EQ(StaleChartPixels(*display, panel_), 0);
}

TEST_F(SiteReportViewTest, ChartTypesLegendsAndSummaries) {
    TodayRows();
    MakePanel(1900, 1000);
    ShowMonitor();
    Command(361);
    ASSERT_EQ(panel_.Stack().Count(), 3);
    EXPECT_EQ(Model(0).header, "usage(%)");
    EXPECT_EQ(Model(0).SeriesAt(0)->kind, chart::kSeriesArea);
    EXPECT_EQ(Model(0).SeriesAt(0)->points.size(), 11u);
    EXPECT_EQ(Model(0).SeriesAt(0)->colour, CHqSiteReportView::kLaterColour);
    EXPECT_TRUE(Model(0).legendVisible);
    EXPECT_EQ(Model(0).legendPosition, chart::kLegendBottom);
    // usage 10..60 in steps of 5: first 10, average 35, maximum 60.
    EXPECT_EQ(Model(0).legendTexts[0], "First: 10.00  Average: 35.00  Maximum: 60.00");
    EXPECT_EQ(Model(0).panel.borderColour, RGB(0, 0, 0)) << "the first chart is selected";
    EXPECT_EQ(Model(1).panel.borderColour, SiteChartStack::kBorderColour);
    // The time axis runs from today's midnight to now.
    DATE begin = 0, end = 0;
    tarvex::OleDateFromTime(Local(2026, 12, 30, 0, 0, 0).GetTime(), &begin);
    tarvex::OleDateFromTime(now_.GetTime(), &end);
    EXPECT_DOUBLE_EQ(Model(0).timeAxis.minimum, begin);
    EXPECT_DOUBLE_EQ(Model(0).timeAxis.maximum, end);
    Command(328);
    EXPECT_EQ(Model(0).SeriesAt(0)->kind, chart::kSeriesLine);
    EXPECT_FALSE(Model(0).valueAxis.automaticMinimum) << "lines start from 0";
    Command(332);
    EXPECT_EQ(Model(0).SeriesAt(0)->kind, chart::kSeriesBar);
    PanelShot("site_report_bars_en");
}

TEST_F(SiteReportViewTest, AveragesAreNotCutToIntegersAndDisabledRowsGiveNoSummary) {
    record_.definitions.resize(1);
    record_.rows = {Row(Local(2026, 12, 30, 1, 0, 0), {{"usage", vorn::VariableData(5)}}),
                    Row(Local(2026, 12, 30, 2, 0, 0), {{"usage", vorn::VariableData(6)}})};
    MakePanel(1200, 800);
    ShowMonitor();
    EXPECT_EQ(Model(0).legendTexts[0], "First: 5.00  Average: 5.50  Maximum: 6.00");
    record_.rows = {Row(Local(2026, 12, 30, 1, 0, 0), {{"usage", vorn::VariableData(5)}}, 5),
                    Row(Local(2026, 12, 30, 2, 0, 0), {{"usage", vorn::VariableData(6)}}, 5)};
    Command(309);
    EXPECT_TRUE(Model(0).SeriesAt(0)->points.empty());
    EXPECT_FALSE(Model(0).legendVisible);
    EXPECT_TRUE(Model(0).legendTexts.empty());
}

TEST_F(SiteReportViewTest, TheRebuildFlagLastsUntilTheNextNodeMessage) {
    TodayRows();
    MakePanel(1200, 800);
    ShowMonitor();
    const std::size_t first = record_.loads.size();
    Command(328);
    Command(328);
    EXPECT_EQ(record_.loads.size(), first + 2) << "the line type twice: two rebuilds";
    EXPECT_TRUE(panel_.Rebuild());
    ShowMonitor();  // the same node: the flag is cleared, nothing is built
    EXPECT_FALSE(panel_.Rebuild());
    EXPECT_EQ(record_.loads.size(), first + 2);
    Command(328);
    EXPECT_EQ(record_.loads.size(), first + 2) << "the type shown already: nothing";
    Command(330);
    EXPECT_EQ(record_.loads.size(), first + 3);
    EXPECT_EQ(record_.loads.back().force, 1) << "a command's refresh forces the record";
}

TEST_F(SiteReportViewTest, TheTabTakesTheRecordListsKindAndMarksItsItem) {
    TodayRows();
    MakePanel(1200, 800);
    record_.Refresh(2, 0, 0, 1, 1, nullptr);  // the record list loaded the week
    panel_.SendMessage(CHqSiteReportView::kTabShownMessage, 0, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(panel_.TimeKind(), 2);
    ASSERT_EQ(record_.loads.size(), 2u);
    EXPECT_EQ(record_.loads[1].kind, 2) << "the record asked for what it holds";
    EXPECT_EQ(record_.loads[1].force, 0);
    DSMenuItem* week = FindCommandBarItem("TOOL_SITE_REPORT", 2);
    DSMenuItem* today = FindCommandBarItem("TOOL_SITE_REPORT", 0);
    ASSERT_NE(week, nullptr);
    EXPECT_NE(week->nState & 0x1000, 0);
    EXPECT_EQ(today->nState & 0x1000, 0);
    // The span shown is the week's, to now.
    EXPECT_EQ(panel_.LaterSpan().begin.GetTime(), Local(2026, 12, 23, 0, 0, 0).GetTime());
    // A network interface monitor's bar has 353 in front.
    SetCurrentNode(Node(kNetwork));
    record_.Refresh(3, 0, 0, 1, 1, nullptr);
    panel_.SendMessage(CHqSiteReportView::kTabShownMessage, 0, 0);
    DSMenuItem* month = FindCommandBarItem("TOOL_SITEREPORTNETWORK", 4);
    ASSERT_NE(month, nullptr);
    EXPECT_NE(month->nState & 0x1000, 0);
}

TEST_F(SiteReportViewTest, TodayComparedLaysYesterdayOntoTodaysAxis) {
    record_.definitions.resize(1);
    for (int h = 0; h < 24; h += 2) {
        record_.rows.push_back(
            Row(Local(2026, 12, 30, h, 0, 0), {{"usage", vorn::VariableData(40 + h)}}));
        record_.earlierRows.push_back(
            Row(Local(2026, 12, 29, h, 0, 0), {{"usage", vorn::VariableData(20 + h)}}));
    }
    MakePanel(1900, 1000);
    ShowMonitor();
    Command(310);
    EXPECT_TRUE(panel_.Comparison());
    ASSERT_EQ(record_.loads.size(), 3u);
    EXPECT_EQ(record_.loads[1].whole, 1);
    EXPECT_EQ(record_.loads[2].previous, 1) << "the second pass loads the earlier span";
    EXPECT_EQ(panel_.LaterSpan().end.GetTime(), Local(2026, 12, 30, 23, 59, 59).GetTime());
    EXPECT_EQ(panel_.EarlierSpan().begin.GetTime(), Local(2026, 12, 29, 0, 0, 0).GetTime());
    chart::ChartModel& m = Model(0);
    ASSERT_EQ(m.SeriesCount(), 2);
    EXPECT_EQ(m.SeriesAt(0)->kind, chart::kSeriesBar);
    EXPECT_EQ(m.SeriesAt(1)->kind, chart::kSeriesLine);
    EXPECT_EQ(m.SeriesAt(1)->colour, CHqSiteReportView::kEarlierColour);
    // Yesterday 00:00 is drawn at today 00:00.
    EXPECT_DOUBLE_EQ(m.SeriesAt(1)->points[0].x, m.SeriesAt(0)->points[0].x);
    EXPECT_EQ(m.timeAxis.labelFormat, "hh:nn:ss");
    EXPECT_EQ(m.legendTexts[1].rfind("Yesterday  -- First: 20.00", 0), 0u) << m.legendTexts[1];
    // The chart type items are disabled in a comparison and enabled again after.
    DSMenuItem* area = FindCommandBarItem("TOOL_SITE_REPORT", 6);
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area->nState & 0x1, 0);
    Command(361);
    EXPECT_FALSE(panel_.Comparison());
    EXPECT_EQ(area->nState & 0x1, 0);
}

TEST_F(SiteReportViewTest, MonthComparedOnTheFifteenthAndOnTheThirtyFirst) {
    record_.definitions.resize(1);
    struct Case {
        vorn::TimeFace now, earlierBegin, earlierEnd;
        double shiftDays;
    };
    const Case cases[] = {
        {Local(2026, 12, 15, 14, 0, 0), Local(2026, 11, 1, 0, 0, 0), Local(2026, 11, 15, 14, 0, 0),
         30},
        {Local(2027, 3, 31, 14, 0, 0), Local(2027, 2, 1, 0, 0, 0), Local(2027, 2, 28, 14, 0, 0),
         28},
    };
    MakePanel(1900, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.Format());
        now_ = c.now;
        record_.rows = {Row(vorn::TimeFace(c.now.GetYear(), c.now.GetMonth(), 1, 0, 0, 0),
                            {{"usage", vorn::VariableData(5)}})};
        record_.earlierRows = {Row(c.earlierBegin, {{"usage", vorn::VariableData(7)}}),
                               Row(c.earlierEnd, {{"usage", vorn::VariableData(9)}})};
        Command(312);
        EXPECT_EQ(panel_.EarlierSpan().begin.GetTime(), c.earlierBegin.GetTime());
        EXPECT_EQ(panel_.EarlierSpan().end.GetTime(), c.earlierEnd.GetTime());
        const chart::ChartModel& m = Model(0);
        ASSERT_EQ(m.SeriesCount(), 2);
        // The earlier month's 1st lands on this month's 1st; its last point inside the axis.
        EXPECT_DOUBLE_EQ(m.SeriesAt(1)->points[0].x, m.SeriesAt(0)->points[0].x);
        EXPECT_LE(m.SeriesAt(1)->points[1].x, m.timeAxis.maximum);
        DATE begin = 0;
        tarvex::OleDateFromTime(c.earlierBegin.GetTime(), &begin);
        EXPECT_NEAR(m.SeriesAt(1)->points[0].x - begin, c.shiftDays, 1e-9);
        EXPECT_EQ(m.timeAxis.labelFormat, "d");
    }
}

TEST_F(SiteReportViewTest, WeekComparisonLabelsEachDayAtMidnight) {
    record_.definitions.resize(1);
    // Sunday 27 December from midnight, Monday from 08:00.
    record_.rows = {Row(Local(2026, 12, 27, 0, 0, 0), {{"usage", vorn::VariableData(30)}}),
                    Row(Local(2026, 12, 27, 6, 0, 0), {{"usage", vorn::VariableData(35)}}),
                    Row(Local(2026, 12, 28, 8, 0, 0), {{"usage", vorn::VariableData(40)}}),
                    Row(Local(2026, 12, 29, 12, 0, 0), {{"usage", vorn::VariableData(45)}})};
    for (int d = 20; d <= 23; ++d)
        record_.earlierRows.push_back(
            Row(Local(2026, 12, d, 12, 0, 0), {{"usage", vorn::VariableData(d)}}));
    MakePanel(1900, 1000);
    ShowMonitor();
    Command(311);
    chart::ChartModel& m = Model(0);
    ASSERT_EQ(m.SeriesCount(), 2);
    const auto& later = m.SeriesAt(0)->points;
    ASSERT_EQ(later.size(), 6u) << "two extra zero points at the midnights of Monday, Tuesday";
    EXPECT_EQ(later[0].label, "Sunday");
    EXPECT_EQ(later[0].y, 30.0);
    EXPECT_EQ(later[1].label, "");
    EXPECT_EQ(later[2].label, "Monday");
    EXPECT_EQ(later[2].y, 0.0);
    DATE monday = 0;
    tarvex::OleDateFromTime(Local(2026, 12, 28, 0, 0, 0).GetTime(), &monday);
    EXPECT_DOUBLE_EQ(later[2].x, monday);
    EXPECT_EQ(later[3].label, "");
    EXPECT_EQ(later[3].y, 40.0);
    // The earlier week, moved seven days on, labelled by the days it lands on.
    const auto& earlier = m.SeriesAt(1)->points;
    DATE sunday = 0;
    tarvex::OleDateFromTime(Local(2026, 12, 27, 0, 0, 0).GetTime(), &sunday);
    EXPECT_DOUBLE_EQ(earlier[0].x, sunday);
    EXPECT_EQ(earlier[0].label, "Sunday");
    EXPECT_EQ(m.legendTexts[0].rfind("This week  -- ", 0), 0u) << m.legendTexts[0];
    EXPECT_EQ(m.legendTexts[1].rfind("Last week  -- ", 0), 0u) << m.legendTexts[1];
    PanelShot("site_report_week_en");
    // The tip over the green line names the previous week's time.
    const CPoint over = OverPoint(0, 1);
    ASSERT_GE(over.x, 0);
    Mouse(WM_MOUSEHOVER, over);
    const std::string tip = panel_.LastTip();
    const std::size_t at = tip.find("Compared value: ");
    ASSERT_NE(at, std::string::npos) << tip;
    EXPECT_NE(tip.find("2026-12-2", at), std::string::npos) << tip;
    EXPECT_EQ(tip.find("2026-12-27", at), std::string::npos) << "seven days back: " << tip;
    // The tip shows at once for the picture (the operator rests the mouse for a second).
    panel_.Stack().ToolTip().SendMessage(TTM_POPUP, 0, 0);
    PanelShot("site_report_week_tip_en");
    UseLanguage(2052);
    Command(311);
    PanelShot("site_report_week_zh");
}

TEST_F(SiteReportViewTest, ClicksSelectDoubleClicksZoomAndTheTipKeepsItsText) {
    TodayRows();
    MakePanel(1200, 800);
    ShowMonitor();
    ASSERT_EQ(panel_.Stack().Count(), 3);
    // A click on the second chart moves the black border to it.
    const CRect second = ChartRect(1);
    Mouse(WM_LBUTTONUP, second.CenterPoint());
    EXPECT_EQ(Model(1).panel.borderColour, RGB(0, 0, 0));
    EXPECT_EQ(Model(0).panel.borderColour, SiteChartStack::kBorderColour);
    // Between two charts: none selected, and the settings command says so.
    Mouse(WM_LBUTTONUP, CPoint(second.CenterPoint().x, second.bottom + 1));
    EXPECT_EQ(panel_.Stack().m_pSelected, nullptr);
    const std::size_t loads = record_.loads.size();
    Command(600);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "Click a chart first to choose it.");
    EXPECT_EQ(record_.loads.size(), loads) << "no refresh after the notice";
    // A double click zooms the chart over the panel without the bar, a second restores both.
    Mouse(WM_LBUTTONDBLCLK, second.CenterPoint());
    EXPECT_TRUE(panel_.Stack().m_bZoomed);
    EXPECT_FALSE(panel_.Stack().ScrollBarShown());
    EXPECT_FALSE(::IsWindowVisible(panel_.Stack().ScrollBar().m_hWnd));
    CRect zoomed = ChartRect(1);
    EXPECT_EQ(zoomed.Width(), 1200);
    EXPECT_EQ(zoomed.Height(), 800);
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(panel_.Stack().m_nOffset, 0) << "the wheel does nothing while zoomed";
    PanelShot("site_report_zoomed_en");
    Mouse(WM_LBUTTONDBLCLK, CPoint(10, 10));
    EXPECT_FALSE(panel_.Stack().m_bZoomed);
    EXPECT_TRUE(panel_.Stack().ScrollBarShown());
    EXPECT_EQ(ChartRect(1), second);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(::IsWindowVisible(panel_.Stack().Chart(i).m_hWnd));
    // Below the last chart a double click zooms nothing and hides nothing.
    panel_.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    const CRect last = ChartRect(2);
    Mouse(WM_LBUTTONDBLCLK, CPoint(last.CenterPoint().x, last.bottom + 8));
    EXPECT_FALSE(panel_.Stack().m_bZoomed);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(::IsWindowVisible(panel_.Stack().Chart(i).m_hWnd));
    // The tip over a point, then over no point: the text stays.
    panel_.SendMessage(WM_VSCROLL, SB_TOP, 0);
    const CPoint over = OverPoint(0, 0);
    ASSERT_GE(over.x, 0);
    Mouse(WM_MOUSEHOVER, over);
    const std::string tip = panel_.LastTip();
    EXPECT_EQ(tip.rfind("Value: ", 0), 0u) << tip;
    EXPECT_NE(tip.find("  Time: 2026-12-30 "), std::string::npos) << tip;
    CString shown;
    panel_.Stack().ToolTip().GetText(shown, &panel_.Stack().Chart(0));
    EXPECT_EQ(std::string(shown.GetString()), tip);
    Mouse(WM_MOUSEHOVER, CPoint(ChartRect(0).left + 5, ChartRect(0).top + 5));
    EXPECT_EQ(panel_.LastTip(), tip);
}

TEST_F(SiteReportViewTest, ChartSettingsFixTheRangeUntilTheNextRebuild) {
    TodayRows();
    MakePanel(1200, 800);
    ShowMonitor();
    Mouse(WM_LBUTTONUP, ChartRect(1).CenterPoint());
    Command(600);
    EXPECT_EQ(asked_.caption, "idle(%)");
    // The rebuild flag is clear after the node message, so the range stays on the chart.
    EXPECT_FALSE(Model(1).valueAxis.automaticMaximum);
    EXPECT_DOUBLE_EQ(Model(1).valueAxis.maximum, 80.0);
    EXPECT_DOUBLE_EQ(Model(1).valueAxis.minimum, 20.0);
    Command(309);  // a rebuild makes new charts with automatic ranges
    EXPECT_TRUE(Model(1).valueAxis.automaticMaximum);
}

TEST_F(SiteReportViewTest, TrendLinesFollowTheSetting) {
    TodayRows();
    trendLine_ = true;
    MakePanel(1200, 800);
    ShowMonitor();
    ASSERT_EQ(Model(0).SeriesCount(), 2);
    EXPECT_EQ(Model(0).SeriesAt(1)->function, chart::kFunctionTrend);
    EXPECT_EQ(Model(0).SeriesAt(1)->source, "Series0");
    EXPECT_EQ(Model(0).SeriesAt(1)->title, "usage") << "named by its value, not \"Series 2\"";
    record_.earlierRows = record_.rows;
    Command(310);
    ASSERT_EQ(Model(0).SeriesCount(), 4) << "bars, the earlier line and two trend lines";
    EXPECT_EQ(Model(0).SeriesAt(3)->source, "Series1");
    // In a comparison each trend line takes the name of the span it follows.
    EXPECT_FALSE(Model(0).SeriesAt(0)->title.empty());
    EXPECT_EQ(Model(0).SeriesAt(2)->title, Model(0).SeriesAt(0)->title);
    EXPECT_EQ(Model(0).SeriesAt(3)->title, Model(0).SeriesAt(1)->title);
    EXPECT_NE(Model(0).SeriesAt(2)->title, Model(0).SeriesAt(3)->title);
    PanelShot("site_report_trend_compared_en");
}

TEST_F(SiteReportViewTest, PicturesAreSavedByNameAndExportedTwiceAfresh) {
    TodayRows();
    tarvex_test::TempFolder temp;
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    MakePanel(1200, 800);
    ShowMonitor();
    // Saved as "day.png": day1.png to day3.png beside it.
    panel_.Stack().Hooks().choosePicturePath = [&](const std::string& name, std::string* path) {
        EXPECT_EQ(name, "web-server_CPU");
        *path = temp.File("day.png");
        return true;
    };
    Command(278);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(std::filesystem::exists(temp.File("day" + std::to_string(i) + ".png"))) << i;
    EXPECT_FALSE(std::filesystem::exists(temp.File("day4.png")));
    // Exported twice without the list removing the folder: fresh pictures both times, and a
    // picture of a former export with more charts is gone.
    ASSERT_TRUE(taker_.CreateEx(0, nullptr, "list", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    RegisterViewWindow(SiteChartStack::kRecordListCode, taker_.m_hWnd);
    taker_.folder = site_pictures::FolderOf(kMonitor);
    ASSERT_FALSE(taker_.folder.empty());
    std::filesystem::create_directories(taker_.folder);
    std::ofstream(taker_.folder + "/4.png") << "stale";
    Command(276);
    Command(276);
    ASSERT_EQ(taker_.exports.size(), 2u);
    for (const auto& pictures : taker_.exports) {
        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(pictures[0], taker_.folder + "/1.png");
        EXPECT_GT(std::filesystem::file_size(pictures[2]), 100u);
    }
    // A folder that cannot be made stops the export with a notice.
    site_pictures::RemovePictures(taker_.folder, site_pictures::ListPictures(taker_.folder));
    std::ofstream(taker_.folder) << "in the way";
    Command(276);
    EXPECT_EQ(taker_.exports.size(), 2u);
    ASSERT_EQ(notices_.size(), 1u);
    std::filesystem::remove(taker_.folder);
    ::unsetenv("TMPDIR");
}

TEST_F(SiteReportViewTest, ScreenshotsInBothLanguages) {
    TodayRows();
    MakePanel(1900, 1060);
    ShowMonitor();
    PanelShot("site_report_stack_en");
    UseLanguage(2052);
    Command(309);
    PanelShot("site_report_stack_zh");
}

// ---- The build in steps ------------------------------------------------------------------------

// Everything a build leaves: each chart's model as text (kind, colours, titles, every point,
// legend, axes, border), its place and whether it shows, and the panel's pixels on the screen.
struct StackShot {
    std::vector<std::string> charts;
    std::vector<std::uint32_t> pixels;
    bool operator==(const StackShot& other) const {
        return charts == other.charts && pixels == other.pixels;
    }
};

std::string Describe(CHqSiteReportView& panel, int index) {
    CTChart& chart = panel.Stack().Chart(index);
    const chart::ChartModel* m = chart::ChartModelOf(chart.m_hWnd);
    std::ostringstream out;
    const CRect r = panel.Stack().ChartRect(chart);
    out << "chart " << index << " at " << r.left << "," << r.top << " " << r.Width() << "x"
        << r.Height() << (::IsWindowVisible(chart.m_hWnd) ? " shown" : " hidden");
    if (m == nullptr) return out.str() + " no model";
    out << " '" << m->header << "' border " << m->panel.borderColour << " legend "
        << m->legendVisible << "/" << m->legendPosition;
    for (const auto& [item, text] : m->legendTexts) out << " [" << item << ":" << text << "]";
    out << " time " << m->timeAxis.minimum << ".." << m->timeAxis.maximum << " "
        << m->timeAxis.labelFormat << " value " << m->valueAxis.automaticMinimum
        << m->valueAxis.automaticMaximum << " " << m->valueAxis.minimum << ".."
        << m->valueAxis.maximum;
    for (int s = 0; s < m->SeriesCount(); ++s) {
        const chart::ChartSeries& series = *m->SeriesAt(s);
        out << "\n series " << s << " kind " << series.kind << " colour " << series.colour << " '"
            << series.title << "' function " << series.function << " " << series.source;
        for (const chart::ChartPoint& point : series.points)
            out << " (" << point.x << "," << point.y << "," << point.label << ")";
    }
    return out.str();
}

StackShot Shoot(tarvex::display::HeadlessDisplay& display, CHqSiteReportView& panel) {
    display.PumpUntilIdle();
    StackShot shot;
    for (int i = 0; i < panel.Stack().Count(); ++i) shot.charts.push_back(Describe(panel, i));
    const tarvex::gfx::PixelView screen = tarvex::gfx::LockBitmapPixels(display.Compose());
    CRect client;
    panel.GetClientRect(&client);
    panel.ClientToScreen(&client);
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            shot.pixels.push_back(screen.pixels[static_cast<size_t>(y) * (screen.stride / 4) + x] |
                                  0xFF000000u);
    return shot;
}

// Six values over 300 rows of today: three charts in sight of the 1200 x 600 panel.
class SiteReportBuildTest : public SiteReportViewTest {
protected:
    static constexpr int kRows = 300;
    void SetUp() override {
        SiteReportViewTest::SetUp();
        for (const char* name : {"a", "b", "c"}) AddDefinition(name);
        record_.rows.clear();
        for (int i = 0; i < kRows; ++i) {
            const int status = i % 7 == 3 ? 5 : 1 + i % 4;
            record_.rows.push_back(Row(Local(2026, 12, 30, 0, i * 2 / 60 % 60, i * 2 % 60),
                                       {{"usage", vorn::VariableData(i % 50)},
                                        {"idle", vorn::VariableData(100.0 - i % 37)},
                                        {"load", vorn::VariableData(0.25 * (i % 9))},
                                        {"a", vorn::VariableData(i * 3 % 101)},
                                        {"b", vorn::VariableData(std::int64_t{i} * 1000000)},
                                        {"c", vorn::VariableData("text")}},
                                       status));
        }
        MakePanel(1200, 600);
    }
    // The command's build finished within its own message, before any step ran.
    StackShot InOneGo(UINT command = 309) {
        panel_.SendMessage(WM_COMMAND, command, 0);
        panel_.FinishPendingBuild();
        return Shoot(*display, panel_);
    }
    // Runs posted messages until `done` or the queue is dry; false when it ran dry first.
    template <class Done>
    bool StepUntil(Done&& done) {
        MSG message;
        for (int guard = 0; guard < 100000 && !done(); ++guard)
            if (!::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (tarvex::user::QueueIdle()) return done();
            } else {
                ::DispatchMessage(&message);
            }
        return done();
    }
    // A build of `command` started with tiny slices and left with some rows still to walk.
    void StartSliced(UINT command = 309) {
        panel_.SetBuildSlices(40, 1);
        panel_.SendMessage(WM_COMMAND, command, 0);
        ASSERT_TRUE(panel_.BuildPending());
        ASSERT_TRUE(StepUntil([&] { return panel_.PendingRows() <= kRows - 80; }));
        ASSERT_GT(panel_.PendingRows(), 0u);
    }
};

TEST_F(SiteReportBuildTest, ASlicedBuildEndsAsTheBuildInOneGo) {
    ShowMonitor();
    const StackShot expected = InOneGo();
    ASSERT_EQ(expected.charts.size(), 6u);
    EXPECT_NE(expected.charts[0].find("usage(%)"), std::string::npos);
    struct Case {
        std::size_t rows, points;
    };
    const Case cases[] = {
        {CHqSiteReportView::kDefaultSliceRows, CHqSiteReportView::kDefaultSlicePoints},
        {1, 1},
        {7, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.points << " points");
        panel_.SetBuildSlices(c.rows, c.points);
        Command(309);
        EXPECT_FALSE(panel_.BuildPending());
        EXPECT_EQ(panel_.Stack().RetiredCount(), 0u) << "the last build's charts are freed";
        const StackShot shot = Shoot(*display, panel_);
        EXPECT_EQ(shot.charts, expected.charts);
        EXPECT_TRUE(shot.pixels == expected.pixels) << "the panel shows the same";
    }
}

// The command makes and draws the charts in sight, empty, with the bar for all six; then each
// step walks at most its rows, fills one chart in sight, draws the one filled before, or makes
// and fills its points' worth of the others.
TEST_F(SiteReportBuildTest, TheFirstFrameHoldsTheChartsInSightAndEachStepItsSlice) {
    ShowMonitor();
    const StackShot expected = InOneGo();
    panel_.SetBuildSlices(40, 1);
    panel_.SendMessage(WM_COMMAND, 309, 0);
    SiteChartStack& stack = panel_.Stack();
    ASSERT_TRUE(panel_.BuildPending());
    ASSERT_EQ(stack.Count(), 3) << "the charts in sight";
    EXPECT_EQ(stack.Rows(), 6);
    EXPECT_TRUE(stack.ScrollBarShown());
    EXPECT_EQ(panel_.PendingRows(), static_cast<std::size_t>(kRows));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Model(i).SeriesCount(), 0) << i;
        EXPECT_FALSE(::GetUpdateRect(stack.Chart(i).m_hWnd, nullptr, FALSE)) << "drawn " << i;
    }
    EXPECT_EQ(Model(0).header, "usage(%)");
    const auto filled = [&] {
        int n = 0;
        for (int i = 0; i < stack.Count(); ++i) n += Model(i).SeriesCount() > 0 ? 1 : 0;
        return n;
    };
    int walks = 0, fills = 0, draws = 0, waiting = -1;
    MSG message;
    for (int guard = 0; guard < 10000 && panel_.BuildPending(); ++guard) {
        if (!::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) continue;
        const std::size_t rows = panel_.PendingRows();
        const int charts = stack.Count(), full = filled();
        ::DispatchMessage(&message);
        if (message.message != CHqSiteReportView::kMsgBuildStep) continue;
        if (panel_.PendingRows() != rows) {
            ++walks;
            EXPECT_LE(rows - panel_.PendingRows(), 40u);
            EXPECT_EQ(filled(), 0) << "nothing is filled before the walk's end";
        } else if (filled() != full) {
            ++fills;
            EXPECT_EQ(filled(), full + 1) << "one chart a step";
            EXPECT_EQ(waiting, -1) << "drawn before the next is filled";
            if (full < 3) {
                EXPECT_EQ(stack.Count(), 3) << "the charts in sight first";
                waiting = full;
            } else {
                EXPECT_EQ(stack.Count(), charts + 1);
            }
        } else if (waiting >= 0) {
            EXPECT_FALSE(::GetUpdateRect(stack.Chart(waiting).m_hWnd, nullptr, FALSE))
                << "chart " << waiting << " drawn by the step after its own";
            waiting = -1;
            ++draws;
        }
    }
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(walks, (kRows + 39) / 40);
    EXPECT_EQ(fills, 6);
    EXPECT_EQ(Shoot(*display, panel_), expected);
}

// Whatever needs every chart, done in the middle of a build, finishes it first: the panel ends
// as the same action after a build in one go leaves it.
TEST_F(SiteReportBuildTest, ActionsOnEveryChartInTheMiddleEndAsAfterABuildInOneGo) {
    tarvex_test::TempFolder temp;
    int saved = 0;
    panel_.Stack().Hooks().choosePicturePath = [&](const std::string&, std::string* path) {
        *path = temp.File("set" + std::to_string(saved++) + ".png");
        return true;
    };
    // A mouse message through the panel's pre-translation where the mouse already rests.
    const auto mouse = [&](UINT message, CPoint at) {
        MSG msg{};
        msg.hwnd = panel_.m_hWnd;
        for (const auto& chart : panel_.Stack().Charts())
            if (::IsWindowVisible(chart->m_hWnd) && panel_.Stack().ChartRect(*chart).PtInRect(at))
                msg.hwnd = chart->m_hWnd;
        msg.message = message;
        msg.pt = ScreenPoint(panel_.m_hWnd, at.x, at.y);
        panel_.PreTranslateMessage(&msg);
    };
    ShowMonitor();
    const CPoint first = ChartRect(0).CenterPoint(), second = ChartRect(1).CenterPoint();
    // The commands refresh after their work (the rebuild flag stands until the next node
    // message), so a new build follows them; the other actions end with the build done.
    struct Case {
        const char* what;
        CPoint mouseAt;
        std::function<void()> act;
        bool command = false;
    };
    const Case cases[] = {
        {"the bar to the bottom", first, [&] { panel_.SendMessage(WM_VSCROLL, SB_BOTTOM, 0); }},
        {"a wheel notch down", first,
         [&] { panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0); }},
        {"a double click zooming the first chart", first, [&] { mouse(WM_LBUTTONDBLCLK, first); }},
        {"a click selecting the second chart", second, [&] { mouse(WM_LBUTTONUP, second); }},
        {"the pictures saved", first, [&] { panel_.SendMessage(WM_COMMAND, 278, 0); }, true},
        {"the chart type changed to lines", first, [&] { panel_.SendMessage(WM_COMMAND, 328, 0); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT at = ScreenPoint(panel_.m_hWnd, c.mouseAt.x, c.mouseAt.y);
        display->MoveMouse(at.x, at.y);
        panel_.SetBuildSlices(CHqSiteReportView::kDefaultSliceRows,
                              CHqSiteReportView::kDefaultSlicePoints);
        Command(330);  // areas again
        InOneGo();
        const int before = saved;
        c.act();
        const StackShot expected = Shoot(*display, panel_);
        if (panel_.Stack().m_bZoomed) mouse(WM_LBUTTONDBLCLK, first);
        panel_.SendMessage(WM_VSCROLL, SB_TOP, 0);
        Command(330);
        StartSliced();
        if (HasFatalFailure()) return;
        c.act();
        if (!c.command) {
            EXPECT_FALSE(panel_.BuildPending()) << "finished first";
            EXPECT_EQ(panel_.Stack().Count(), 6);
        }
        EXPECT_EQ(Shoot(*display, panel_), expected);
        if (saved == before + 2) {
            // Both sets of pictures, file by file.
            for (int n = 1; n <= 6; ++n) {
                const auto read = [&](int set) {
                    std::ifstream in(
                        temp.File("set" + std::to_string(set) + std::to_string(n) + ".png"),
                        std::ios::binary);
                    return std::string((std::istreambuf_iterator<char>(in)), {});
                };
                const std::string one = read(before), two = read(before + 1);
                EXPECT_GT(one.size(), 100u) << n;
                EXPECT_EQ(one, two) << "picture " << n;
            }
        }
        if (panel_.Stack().m_bZoomed) mouse(WM_LBUTTONDBLCLK, first);
        panel_.SendMessage(WM_VSCROLL, SB_TOP, 0);
    }
    EXPECT_EQ(saved, 2);
}

// A refresh, a node change and the rows read again in the middle of a build: the pending steps
// of the old build are dropped or start over, and the panel ends as a build in one go of what
// is read last; the view's end in the middle leaves nothing behind (the sanitizers see any step
// that touches what is freed).
TEST_F(SiteReportBuildTest, ARefreshANodeChangeNewRowsOrTheEndDropThePendingSteps) {
    ShowMonitor();
    const StackShot whole = InOneGo();

    StartSliced();
    if (HasFatalFailure()) return;
    Command(309);
    EXPECT_FALSE(panel_.BuildPending());
    EXPECT_EQ(Shoot(*display, panel_), whole) << "a refresh";

    SetCurrentNode(Node(kNetwork));
    panel_.SendMessage(CHqSiteReportView::kShowMonitorMessage, 0, 0);
    panel_.FinishPendingBuild();
    const StackShot network = Shoot(*display, panel_);
    SetCurrentNode(Node(kMonitor));
    ShowMonitor();
    StartSliced();
    if (HasFatalFailure()) return;
    SetCurrentNode(Node(kNetwork));
    ShowMonitor();
    EXPECT_EQ(Shoot(*display, panel_), network) << "a node change";
    SetCurrentNode(Node(kMonitor));
    ShowMonitor();

    // The shared record reads its rows again in the middle of the walk (the record list's
    // reading, say): the walk starts over on the rows read.
    StartSliced();
    if (HasFatalFailure()) return;
    RecordRows half(record_.m_rows.begin(), std::next(record_.m_rows.begin(), kRows / 2));
    record_.m_rows = std::move(half);
    ++record_.m_nRowsRevision;
    display->PumpUntilIdle();
    ASSERT_EQ(panel_.Stack().Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Model(i).SeriesAt(0)->points.size(), std::size_t{kRows / 2 - 21})
            << "the first half's rows not disabled, chart " << i;

    StartSliced();
    if (HasFatalFailure()) return;
    panel_.DestroyWindow();
    display->PumpUntilIdle();
    EXPECT_FALSE(panel_.BuildPending());
    MakePanel(1200, 600);
    Command(309);
    EXPECT_EQ(Shoot(*display, panel_), whole) << "a new view after one ended in its build";
}

// A step posted for a build that has been replaced since (here of another node's) arrives after
// the new build began and does nothing; the new build ends as in one go.
TEST_F(SiteReportBuildTest, AStepOfAnEarlierBuildArrivingLateDoesNothing) {
    SetCurrentNode(Node(kNetwork));
    ShowMonitor();
    SetCurrentNode(Node(kMonitor));
    ShowMonitor();
    const StackShot expected = InOneGo();
    SetCurrentNode(Node(kNetwork));
    ShowMonitor();
    StartSliced();
    if (HasFatalFailure()) return;
    MSG late{};
    ASSERT_TRUE(::PeekMessage(&late, panel_.m_hWnd, CHqSiteReportView::kMsgBuildStep,
                              CHqSiteReportView::kMsgBuildStep, PM_REMOVE));
    SetCurrentNode(Node(kMonitor));
    panel_.SendMessage(CHqSiteReportView::kShowMonitorMessage, 0, 0);
    ASSERT_TRUE(panel_.BuildPending());
    const std::size_t rows = panel_.PendingRows();
    EXPECT_EQ(::DispatchMessage(&late), 0) << "nothing done";
    EXPECT_EQ(panel_.PendingRows(), rows);
    display->PumpUntilIdle();
    EXPECT_EQ(Shoot(*display, panel_), expected);
}

}  // namespace site_report_view_test
