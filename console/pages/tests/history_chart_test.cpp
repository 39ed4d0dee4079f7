// The history pages' charts on a real chart control (headless): what the dispatch calls leave in
// the chart's model, and the picture of a three-day query in English and Chinese texts
// (<build>/artefacts/history-pages/).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "console/common/one_param.h"
#include "console/pages/report/history_buckets.h"
#include "console/pages/report/history_chart.h"
#include "console/pages/report/history_slots.h"
#include "history_test_data.h"
#include "platform/control_factory.h"
#include "platform/display.h"
#include "platform/ole_date.h"
#include "platform/window.h"
#include "standins/record_fixture.h"
#include "testing/test_paths.h"
#include "testing/tz_guard.h"

namespace history_chart_test {

const double nv = kHistoryNoValue;

// Chart times are OLE dates, counted in days, so an hour is 1/24. The check is not fatal because a
// fatal one cannot stand in a function that returns a value; a failed conversion gives 0 here.
double Ole(std::int64_t time) {
    DATE date = 0;
    EXPECT_TRUE(tarvex::OleDateFromTime(time, &date));
    return date;
}

// Times and values pair up by index and are expected newest first, as the pages keep them.
std::unique_ptr<COneParam> Param(std::vector<std::int64_t> times, std::vector<double> values,
                                 int colour) {
    auto param = std::make_unique<COneParam>("analyreport");
    param->m_times = std::move(times);
    param->m_values = std::move(values);
    // Counted from the member, since `times` has been moved from by now.
    param->m_nCount = static_cast<int>(param->m_times.size());
    param->m_nColor = colour;
    return param;
}

// The tests draw through `chart_`, the control's dispatch interface, and read the outcome from
// `model_`, which belongs to the same control. The model is only borrowed and is valid as long as
// the chart window exists.
class HistoryChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display comes first, because the windows below are created on it.
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // A window class can be registered only once per process under its name, while SetUp runs
        // for each test; the static keeps the first result for the later ones.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "HistoryChartTestParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "HistoryChartTestParent", "host", WS_POPUP | WS_VISIBLE, 0, 0,
                                 1280, 800, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        window_ = CreateWindowEx(0, chart::kChartWindowClassName, "", 0x50000000, 0, 0, 1280, 520,
                                 parent_, reinterpret_cast<HMENU>(966), nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        chart_ = COleDispatchDriver(AfxGetControlDispatch(window_));
        ASSERT_TRUE(chart_.IsAttached());
        model_ = chart::ChartModelOf(window_);
        ASSERT_NE(model_, nullptr);
    }
    void TearDown() override {
        // The driver lets go of the control before its window is destroyed. Destroying the parent
        // takes the chart window with it, and the display goes last, after the remaining messages
        // have run.
        chart_ = COleDispatchDriver();
        // TearDown also runs when a fatal check stopped SetUp halfway, so the parent may not
        // exist.
        if (parent_ != nullptr) DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
    }

    tarvex_test::TzGuard zone_{"Europe/Berlin"};
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    COleDispatchDriver chart_;
    chart::ChartModel* model_ = nullptr;
};

const HistoryChartTexts kTexts{"Original data", "Time", "mm-dd hh:nn"};

TEST_F(HistoryChartTest, TheRawChartHasALinePerParameterWithAPointPerValuedSlot) {
    SetUpHistoryChart(chart_, "Original data");
    EXPECT_EQ(model_->header, "Original data");
    const std::int64_t t0 = 1781000000;
    // Newest first, as the slots are kept; a gap and a slot without a time give no point.
    const auto first = Param({t0 + 300, t0 + 200, 0, t0}, {30, nv, 99, 10}, 0x416EA0);
    // A parameter without slots still gets its series, so that series and parameters keep the same
    // index.
    const auto second = Param({}, {}, 0xA54340);
    for (int run = 0; run < 2; ++run) {  // a second drawing replaces the first
        DrawHistoryChart(chart_, {t0 - 600, t0 + 600}, kTexts, {first.get(), second.get()});
        ASSERT_EQ(model_->SeriesCount(), 2);
    }
    EXPECT_FALSE(model_->legendVisible);
    EXPECT_FALSE(model_->timeAxis.automatic);
    // The axis takes the queried range and not the reach of the data: it runs 600 seconds to
    // either side of t0, while the points cover only t0 to t0 + 300.
    EXPECT_DOUBLE_EQ(model_->timeAxis.minimum, Ole(t0 - 600));
    EXPECT_DOUBLE_EQ(model_->timeAxis.maximum, Ole(t0 + 600));
    EXPECT_EQ(model_->timeAxis.labelFormat, "mm-dd hh:nn");
    EXPECT_EQ(model_->timeAxis.title, "Time");
    const chart::ChartSeries& line = model_->Series()[0];
    EXPECT_EQ(line.kind, chart::kSeriesLine);
    EXPECT_TRUE(line.xDateTime);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_DOUBLE_EQ(line.points[0].x, Ole(t0));  // oldest first
    EXPECT_EQ(line.points[0].y, 10);
    EXPECT_DOUBLE_EQ(line.points[1].x, Ole(t0 + 300));
    EXPECT_EQ(line.points[1].y, 30);
    EXPECT_EQ(line.points[1].colour, 0x416EA0u);
    EXPECT_EQ(line.colour, 0x416EA0u);
    EXPECT_TRUE(model_->Series()[1].points.empty());
}

TEST_F(HistoryChartTest, TheAverageChartHasAPointPerBucketInTheChosenKind) {
    // Whole-number division rounds down to a full hour, 1780999200, so that the boundaries below
    // lie on hours, as an aligned range has them.
    const std::int64_t start = 1781000000 / 3600 * 3600;
    const AlignedRange aligned{{start, start + 3 * 3600}, 3600};
    const std::vector<std::int64_t> boundaries{start, start + 3600, start + 7200, start + 10800};
    struct Case {
        HistoryChartKind kind;
        int seriesKind;
    };
    for (const Case& c : {Case{HistoryChartKind::Line, chart::kSeriesLine},
                          Case{HistoryChartKind::Bar, chart::kSeriesBar},
                          Case{HistoryChartKind::Area, chart::kSeriesArea}}) {
        SCOPED_TRACE(c.seriesKind);
        // Slots in the first and the last bucket only: the middle one is plotted at 0.
        const auto param = Param({start + 9000, start + 600}, {8, 4}, 0x839F4B);
        // The averaging has to come before the drawing: it fills the buckets that the chart then
        // plots.
        AverageParameter(boundaries, param.get());
        DrawAverageChart(chart_, aligned, boundaries, c.kind, kTexts, {param.get()});
        ASSERT_EQ(model_->SeriesCount(), 1);
        const chart::ChartSeries& series = model_->Series()[0];
        EXPECT_EQ(series.kind, c.seriesKind);
        // Three points for four boundaries: the last boundary only closes the last bucket and
        // starts none.
        ASSERT_EQ(series.points.size(), 3u);
        // Newest bucket first, each at its starting boundary.
        EXPECT_DOUBLE_EQ(series.points[0].x, Ole(start + 7200));
        EXPECT_EQ(series.points[0].y, 8);
        EXPECT_EQ(series.points[1].y, 0);
        EXPECT_DOUBLE_EQ(series.points[2].x, Ole(start));
        EXPECT_EQ(series.points[2].y, 4);
        // The axis counts in days, so a bucket of one hour is a step of 1/24.
        EXPECT_DOUBLE_EQ(model_->timeAxis.increment, 1.0 / 24);
        EXPECT_DOUBLE_EQ(model_->timeAxis.maximum, Ole(start + 3 * 3600));
    }
    // Two areas: the second lets the first show through it; lines and bars stay as they are.
    for (HistoryChartKind kind :
         {HistoryChartKind::Area, HistoryChartKind::Line, HistoryChartKind::Bar}) {
        const auto first = Param({start + 600}, {4}, 0x839F4B);
        const auto second = Param({start + 600}, {6}, 0x416EA0);
        AverageParameter(boundaries, first.get());
        AverageParameter(boundaries, second.get());
        DrawAverageChart(chart_, aligned, boundaries, kind, kTexts, {first.get(), second.get()});
        ASSERT_EQ(model_->SeriesCount(), 2);
        EXPECT_EQ(model_->Series()[0].transparency, 0) << static_cast<int>(kind);
        // Only an area drawn over another one is made half transparent; the first stays solid, as
        // does each line and bar.
        EXPECT_EQ(model_->Series()[1].transparency, kind == HistoryChartKind::Area ? 50 : 0)
            << static_cast<int>(kind);
    }
    // More buckets than labels fit: the increment is a whole number of buckets.
    const auto param = Param({start + 600}, {4}, 0);
    AverageParameter(boundaries, param.get());
    // The last argument limits the labels to two. Three hourly buckets do not fit a label each, so
    // the step grows from one hour to two.
    DrawAverageChart(chart_, aligned, boundaries, HistoryChartKind::Line, kTexts, {param.get()}, 2);
    EXPECT_DOUBLE_EQ(model_->timeAxis.increment, 2.0 / 24);
    // One boundary: the series is there without a point.
    const auto lone = Param({start}, {1}, 0);
    DrawAverageChart(chart_, {{start, start}, 3600}, {start}, HistoryChartKind::Bar, kTexts,
                     {lone.get()});
    ASSERT_EQ(model_->SeriesCount(), 1);
    EXPECT_TRUE(model_->Series()[0].points.empty());
}

// Three days of two generated monitors (a steady one and one ramping up), their round trips
// charted as after the last-three-days query; the picture in both languages' texts.
TEST_F(HistoryChartTest, AThreeDayQueryChartsTheRecordsOfAGeneratedSet) {
    standins::RecordSetShape shape;
    shape.monitors = {"1.SD.1.SubMonitor.Ping_1", "1.SD.2.SubMonitor.Ping_1"};
    shape.shapes = {standins::RecordShape::Steady, standins::RecordShape::Ramp};
    // Three days in steps of 600 seconds are 259200 / 600 = 432 records per monitor, the count
    // expected of the slots and of the drawn points below.
    shape.span = 3 * 86400;
    shape.step = 600;
    shape.end = 1781049600;
    std::vector<std::unique_ptr<COneParam>> params;
    for (std::size_t m = 0; m < shape.monitors.size(); ++m) {
        const RecordRows rows = history_test_data::GeneratedRows(shape, m);
        auto param = std::make_unique<COneParam>("analyreport");
        // The field is named before the slots are loaded, because loading picks the values out of
        // the rows by it.
        param->m_strField = "Data0";  // the round trip time
        param->m_nColor = m == 0 ? 0x416EA0 : 0xA54340;
        LoadHistorySlots(rows, MissingField::Dropped, param.get());
        EXPECT_EQ(param->m_nCount, 432);
        params.push_back(std::move(param));
    }
    const std::string folder = tarvex_test::BuildPath("artefacts/history-pages");
    // The folder has to be there before the first picture is written into it.
    std::filesystem::create_directories(folder);
    const struct {
        const char* language;
        HistoryChartTexts texts;
    } languages[] = {{"en", {"Original data", "Time", "mm-dd hh:nn"}},
                     {"zh", {"原始数据", "时间", "mm-dd hh:nn"}}};
    for (const auto& language : languages) {
        // Both languages use the same control, so the header is set again in each round; the axis
        // title comes with the texts given to the drawing.
        SetUpHistoryChart(chart_, language.texts.header);
        // The range ends where the generated records end and reaches back by their whole span, so
        // the picture shows the full set.
        DrawHistoryChart(chart_, {shape.end - 3 * 86400, shape.end}, language.texts,
                         {params[0].get(), params[1].get()});
        ASSERT_EQ(model_->SeriesCount(), 2);
        // The generated set has no gaps, so each slot becomes a point.
        EXPECT_EQ(model_->Series()[1].points.size(), 432u);
        // The chart has to be painted before the capture; otherwise the picture could show the
        // state before this drawing.
        display_->PumpUntilIdle();
        EXPECT_TRUE(display_->Capture(folder + "/chart-three-days-" + language.language + ".png"));
    }
}

}  // namespace history_chart_test
