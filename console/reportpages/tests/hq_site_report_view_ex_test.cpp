// The network-interface trend report on the headless screen: a traffic monitor of a device in
// the document, its plug-in's return definitions and its rows from the test, the server clock
// fixed. Traffic pairs share a chart (the first in the plug-in's order as bars), byte counts and
// bit rates get readable units written into the shared definitions, the spans begin at 01:01,
// trend lines follow the setting. Screenshots in <build>/artefacts/console/reportpages/.
#include "console/reportpages/site/hq_site_report_view_ex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "platform/ole_date.h"
#include "testing/test_paths.h"

namespace site_trend_view_test {

// The interface's id is the device's id with more dotted parts added, so the two constants must
// change together.
constexpr const char* kDevice = "1.SG.1.SD.9";
constexpr const char* kInterface = "1.SG.1.SD.9.SubMonitor.Interface_1";

vorn::TimeFace Local(int y, int mo, int d, int h, int mi, int s) {
    return vorn::TimeFace(y, mo, d, h, mi, s);
}

// Fixture that feeds the panel through its hooks. The lambdas capture this and look at the members
// when called, so a test may change definitions, rows, clock or trend setting at any time and the
// panel's next lookup sees it.
class SiteTrendViewTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        ControlsTest::SetUp();
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        InitViewEventBus();
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs; it must therefore cope with a panel that was not created.
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {kDevice, 2, "core-switch", 1},
                        {kInterface, 1, "eth0", 1}});
        // Every expected span below is derived from this moment, and the rows the tests add for
        // this day lie before it.
        now_ = Local(2026, 12, 30, 15, 30, 0);
        // Hands out the list itself, not a copy. The panel writes its scaled units into the same
        // CReturn objects the tests hold references to.
        panel_.Hooks().returns = [this](CCommObj&) { return &returns_; };
        panel_.Hooks().now = [this](CCommObj&) { return now_; };
        // The span asked for is noted but does not filter: each read gets all of rows_. A test
        // that moves to another span has to replace the rows itself if it wants different values.
        panel_.Hooks().readRows = [this](const std::string& id, CCommObj&, CCommObj&,
                                         vorn::TimeFace begin, vorn::TimeFace end,
                                         const std::list<CReturn*>&, RecordRows* rows) {
            EXPECT_EQ(id, kInterface) << "the table is named by the monitor's id";
            reads_.push_back({begin, end});
            *rows = rows_;
        };
        panel_.Hooks().trendLine = [this] { return trendLine_; };
        // Comes after Fill, since the node is looked up in the document.
        SetCurrentNode(controls_test::ObjectDocument::Node(kInterface));
    }
    void TearDown() override {
        // The window goes first, while the hooks, the current node and the document it may use are
        // still there.
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        // The current node came from the document, so it is cleared before objects_ is released.
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
        ::unsetenv("TZ");
        ::tzset();
    }
    // Appends one definition; the order of the calls is the plug-in's order, which decides which
    // value of a pair becomes the bars. The name must equal the key used in AddRow.
    CReturn& Return(const char* name, const char* label, const char* unit, const char* type,
                    bool shown = true) {
        auto definition = std::make_unique<CReturn>();
        definition->m_strName = name;
        definition->m_strLabel = label;
        definition->m_strUnit = unit;
        definition->m_strShowUnit = unit;
        definition->m_strVar = type;
        definition->m_bNumeric = 1;
        definition->m_bFlag = shown ? 1 : 0;
        // The raw pointer is taken before the move empties the unique_ptr. The object stays where
        // it is on the heap, so this pointer and the returned reference remain valid when owned_
        // grows.
        returns_.push_back(definition.get());
        owned_.push_back(std::move(definition));
        return *owned_.back();
    }
    // Adds one record row with the time and status under their fixed keys and each value under its
    // return's name. Rows are kept in the order of the calls.
    void AddRow(vorn::TimeFace when, std::map<std::string, vorn::VariableData> values,
                int status = 1) {
        RecordRow row;
        vorn::VariableData time;
        time.SetTimeFace(when);
        row["zq_monitortime"] = time;
        row["zq_stat"] = vorn::VariableData(status);
        for (auto& [name, value] : values) row[name] = value;
        rows_.push_back(std::move(row));
    }
    // Creates the panel and sends it the node message, which builds the charts; definitions, rows
    // and trendLine_ for the first build have to be set before. A failed ASSERT here leaves only
    // this helper, not the calling test.
    void MakeAndShow() {
        ASSERT_TRUE(panel_.Create(nullptr, "trend", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 1900, 1060), &parent, 0xE902));
        RegisterViewWindow(HqSiteReportViewEx::kWindowCode, panel_.m_hWnd);
        panel_.SendMessage(HqSiteReportViewEx::kShowMonitorMessage, 0, 0);
        display->PumpUntilIdle();
    }
    void Command(UINT id) {
        panel_.SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    // Pass the name of a return that has a chart. The tests fetch the model anew after a command
    // instead of keeping a reference across it.
    chart::ChartModel& Model(const char* name) {
        CTChart* chart = panel_.ChartOf(name);
        EXPECT_NE(chart, nullptr) << name;
        return *chart::ChartModelOf(chart->m_hWnd);
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    // Owns the definitions; returns_ only points at them.
    std::vector<std::unique_ptr<CReturn>> owned_;
    std::list<CReturn*> returns_;
    RecordRows rows_;
    // One entry for each read, so its size tells whether a command read again or did nothing.
    std::vector<std::pair<vorn::TimeFace, vorn::TimeFace>> reads_;
    HqSiteReportViewEx panel_;
    vorn::TimeFace now_;
    bool trendLine_ = false;
};

TEST_F(SiteTrendViewTest, PairsShareAChartAndTheFirstReturnBecomesTheBars) {
    // The plug-in lists the send value first: it becomes the bars.
    Return("sendtraffic", "Sent", "Kbit/s", "1");
    // Stands between the two traffic values to show that a pair is joined by name and need not be
    // adjacent in the list.
    Return("cpu", "CPU", "%", "1");
    Return("recivetraffic", "Received", "Kbit/s", "1");
    Return("hidden", "Hidden", "%", "1", false);
    // Fourteen hourly rows, 02:00 to 15:00. The hours add up to 119 and average 8.5, hence 85 for
    // the send values (times 10) and 170 for the received ones (times 20).
    for (int h = 2; h <= 15; ++h)
        AddRow(Local(2026, 12, 30, h, 0, 0), {{"sendtraffic", vorn::VariableData(h * 10.0)},
                                              {"recivetraffic", vorn::VariableData(h * 20.0)},
                                              {"cpu", vorn::VariableData(h)}});
    MakeAndShow();
    ASSERT_EQ(panel_.Stack().Count(), 2) << "the pair in one chart, the CPU in another";
    EXPECT_EQ(panel_.ChartOf("recivetraffic"), panel_.ChartOf("sendtraffic"));
    EXPECT_EQ(panel_.ChartOf("hidden"), nullptr);
    chart::ChartModel& pair = Model("sendtraffic");
    EXPECT_EQ(pair.header, "Traffic(Kbit/s)");
    ASSERT_EQ(pair.SeriesCount(), 2);
    EXPECT_EQ(pair.SeriesAt(0)->kind, chart::kSeriesBar);
    EXPECT_EQ(pair.SeriesAt(0)->colour, HqSiteReportViewEx::kFirstColour);
    EXPECT_EQ(pair.SeriesAt(0)->points.front().y, 20.0) << "the bars are the send values";
    EXPECT_EQ(pair.SeriesAt(1)->kind, chart::kSeriesLine);
    EXPECT_EQ(pair.SeriesAt(1)->colour, HqSiteReportViewEx::kSecondColour);
    EXPECT_EQ(pair.legendTexts[0], "Sent  First: 20.00  Average: 85.00  Maximum: 150.00");
    EXPECT_EQ(pair.legendTexts[1], "Received  First: 40.00  Average: 170.00  Maximum: 300.00");
    EXPECT_EQ(Model("cpu").header, "CPU(%)");
    // The span of kind 0 at 15:30: from 01:01:00 today.
    ASSERT_EQ(reads_.size(), 1u);
    // The begin is compared in whole seconds, then again below as the axis minimum: the axis
    // starts at the span's begin, not at the first row at 02:00.
    EXPECT_EQ(reads_[0].first.GetTime(), Local(2026, 12, 30, 1, 1, 0).GetTime());
    EXPECT_EQ(reads_[0].second.GetTime(), now_.GetTime());
    DATE begin = 0;
    tarvex::OleDateFromTime(reads_[0].first.GetTime(), &begin);
    EXPECT_DOUBLE_EQ(pair.timeAxis.minimum, begin);
    // Three days from 01:01 two days ago; the rebuild flag is cleared after the command.
    Command(363);
    ASSERT_EQ(reads_.size(), 2u);
    // Today counts as one of the three days, so the begin lies two dates back: 30 - 2 = 28.
    EXPECT_EQ(reads_[1].first.GetTime(), Local(2026, 12, 28, 1, 1, 0).GetTime());
    // With the flag left set, the same command again would build and read once more, and the count
    // below would be 3.
    EXPECT_FALSE(panel_.Stack().m_bRebuild);
    Command(363);
    EXPECT_EQ(reads_.size(), 2u) << "the kind shown already: nothing read";
}

TEST_F(SiteTrendViewTest, UnitsScaleIntoTheSharedDefinitions) {
    CReturn& bytes = Return("rxkillobytes", "Received bytes", "B", "3");
    CReturn& bits = Return("inbanduse", "Inbound", "Kbit/s", "2");
    // 2097152 is exactly 2 * 1048576, so the first point becomes 2 MB. The other value stays below
    // 1 Kbit/s in both rows, which calls for the smaller unit.
    AddRow(Local(2026, 12, 30, 9, 0, 0), {{"rxkillobytes", vorn::VariableData(2097152.0)},
                                          {"inbanduse", vorn::VariableData(0.25)}});
    AddRow(Local(2026, 12, 30, 10, 0, 0), {{"rxkillobytes", vorn::VariableData(5000000.0)},
                                           {"inbanduse", vorn::VariableData(0.5)}});
    MakeAndShow();
    EXPECT_EQ(std::string(bytes.m_strShowUnit.GetString()), "MB");
    EXPECT_DOUBLE_EQ(bytes.m_dScale, 1048576.0);
    EXPECT_EQ(bytes.m_bMultiply, 0);
    EXPECT_DOUBLE_EQ(Model("rxkillobytes").SeriesAt(0)->points[0].y, 2.0);
    // The header's name is not the return's label "Received bytes"; only the unit in brackets
    // comes from the scaling.
    EXPECT_EQ(Model("rxkillobytes").header, "Kilobytes(MB)");
    EXPECT_EQ(std::string(bits.m_strShowUnit.GetString()), "bit/s");
    EXPECT_DOUBLE_EQ(bits.m_dScale, 1000.0);
    // The flag gives the direction of the scale: set, values are multiplied (0.25 * 1000 = 250
    // bit/s); clear, they are divided (2097152 / 1048576 = 2 MB).
    EXPECT_EQ(bits.m_bMultiply, 1);
    EXPECT_DOUBLE_EQ(Model("inbanduse").SeriesAt(0)->points[0].y, 250.0);
    // The next span's largest value is 5000: the flag is cleared again.
    rows_.clear();
    AddRow(Local(2026, 12, 30, 11, 0, 0),
           {{"rxkillobytes", vorn::VariableData(10.0)}, {"inbanduse", vorn::VariableData(5000.0)}});
    Command(309);
    // The unit is chosen anew from the definition's own Kbit/s, not from the bit/s shown before:
    // 5000 / 1000 = 5 Mbit/s.
    EXPECT_EQ(std::string(bits.m_strShowUnit.GetString()), "Mbit/s");
    EXPECT_EQ(bits.m_bMultiply, 0);
    EXPECT_DOUBLE_EQ(Model("inbanduse").SeriesAt(0)->points[0].y, 5.0);
    // The same definition goes back from MB to B, as the largest value is now 10.
    EXPECT_EQ(std::string(bytes.m_strShowUnit.GetString()), "B");
}

TEST_F(SiteTrendViewTest, TrendLinesFollowTheSeriesTheyDescribe) {
    trendLine_ = true;
    // The reverse order of the first test: here the received value comes first and becomes the
    // bars.
    Return("recivetraffic", "Received", "Kbit/s", "1");
    Return("sendtraffic", "Sent", "Kbit/s", "1");
    for (int h = 2; h <= 15; ++h)
        AddRow(Local(2026, 12, 30, h, 0, 0),
               {{"recivetraffic", vorn::VariableData(100.0 + (h % 4) * 30 + h * 5)},
                {"sendtraffic", vorn::VariableData(60.0 + (h % 3) * 20)}});
    MakeAndShow();
    chart::ChartModel& m = Model("recivetraffic");
    ASSERT_EQ(m.SeriesCount(), 4);
    EXPECT_EQ(m.SeriesAt(0)->kind, chart::kSeriesBar);
    EXPECT_EQ(m.SeriesAt(1)->source, "Series0");
    EXPECT_EQ(m.SeriesAt(1)->colour, HqSiteReportViewEx::kFirstColour);
    EXPECT_EQ(m.SeriesAt(2)->kind, chart::kSeriesLine);
    EXPECT_EQ(m.SeriesAt(2)->function, chart::kFunctionNone);
    EXPECT_EQ(m.SeriesAt(3)->source, "Series2");
    EXPECT_EQ(m.SeriesAt(3)->colour, HqSiteReportViewEx::kSecondColour);
    // The legend's trend lines are named by the values they follow.
    EXPECT_EQ(m.SeriesAt(1)->title, "Received");
    EXPECT_EQ(m.SeriesAt(3)->title, "Sent");
    // Only the value series have a summary text; an entry here, even an empty one, would take the
    // place of the title.
    EXPECT_EQ(m.legendTexts.count(1), 0u) << "no text of its own hides the name";
    EXPECT_EQ(m.legendTexts.count(3), 0u);
    PanelShot("site_trend_pair_en");
    UseLanguage(2052);
    // Builds the charts again so that their texts are made in the new language.
    Command(309);
    PanelShot("site_trend_pair_zh");
}

TEST_F(SiteTrendViewTest, WithoutDefinitionsOrRowsNothingBreaks) {
    // Replaces the fixture's hook before the first build, so the panel has never had a list.
    panel_.Hooks().returns = [](CCommObj&) -> const std::list<CReturn*>* { return nullptr; };
    MakeAndShow();
    EXPECT_EQ(panel_.Stack().Count(), 0);
    // Definitions but no rows: charts without points and without a legend.
    panel_.Hooks().returns = [this](CCommObj&) { return &returns_; };
    Return("cpu", "CPU", "%", "1");
    Command(309);
    ASSERT_EQ(panel_.Stack().Count(), 1);
    // The series is there although it has no points; the chart depends on the definition, not on
    // the rows.
    EXPECT_TRUE(Model("cpu").SeriesAt(0)->points.empty());
    EXPECT_FALSE(Model("cpu").legendVisible);
    // A later lookup that fails keeps the list it had.
    panel_.Hooks().returns = [](CCommObj&) -> const std::list<CReturn*>* { return nullptr; };
    Command(309);
    // The chart of the earlier list is still there after the refresh, unlike the first build
    // above, which had no list to fall back on.
    EXPECT_EQ(panel_.Stack().Count(), 1);
}

}  // namespace site_trend_view_test
