// The typed chart calls: each one reaches the chart widget's model through its own dispatch path,
// answers what the chart answers, and changes nothing on a chart that is not made or a series
// it does not have. Two charts of one parent are two charts.
#include "console/common/chart_calls.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "chart/chart_renderer.h"
#include "console/frame/t_chart.h"
#include "platform/display.h"
#include "platform/ole_date.h"
#include "testing/temp_folder.h"
#include "testing/tz_guard.h"

namespace chart_calls_test {

using namespace chart_calls;

// Gives each test a fresh headless display, a parent window and one chart without series, plus
// direct access to the chart's model. Tests act through the typed calls and check the model, so a
// call that answers true but changes nothing is still caught.
class ChartCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display comes first, since the windows below are created on it.
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(800, 600);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "charts", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500,
                                     nullptr, nullptr));
        // The rectangle is 400 wide and 300 high, the size the pixel test lays its chart out with.
        ASSERT_TRUE(CreateChartControl(300, &parent_, &chart_, CRect(10, 10, 410, 310)));
        model_ = chart::ChartModelOf(chart_.m_hWnd);
        // An assertion, because the tests use the pointer without checking it again.
        ASSERT_NE(model_, nullptr);
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        // Windows go before the display they live on: the chart, then its parent, then a pump for
        // the messages this leaves behind, and the display last.
        chart_.DestroyWindow();
        parent_.DestroyWindow();
        display_->PumpUntilIdle();
        display_.reset();
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    CWnd parent_;
    CTChart chart_;
    // Points at the model of the chart's window and is not owned here; it must not be used after
    // the chart is destroyed.
    chart::ChartModel* model_ = nullptr;
};

TEST_F(ChartCallsTest, EachCallReachesTheChart) {
    // Indexes are given in order of adding, and the rows below rely on them: 0 bar, 1 gauge, 2
    // numeric gauge, 3 line.
    ASSERT_EQ(AddSeries(chart_, ChartKind::Bar), 0);
    ASSERT_EQ(AddSeries(chart_, ChartKind::Gauge), 1);
    ASSERT_EQ(AddSeries(chart_, ChartKind::NumericGauge), 2);
    ASSERT_EQ(AddSeries(chart_, ChartKind::Line), 3);
    // A reference, not a copy, so each check below sees the model as the call before it left it.
    const auto& m = *model_;
    PanelLook panel;
    panel.gradient = true;
    panel.gradientEnd = RGB(115, 187, 222);
    GaugeLook look;
    look.totalAngle = 300;
    look.tickLength = 12;
    look.minorTickLength = 2;
    look.hand = look.centre = RGB(0, 0, 255);
    look.outlines = false;
    look.labelSize = 8;
    // The rows run while the array is being filled. Braced initializers are evaluated from left to
    // right, so each call happens before its own check, and the check's result is stored at once.
    // That is why the range row can find the time axis not automatic although the next row
    // switches it back. Moving rows can change what they see.
    const struct {
        const char* name;
        bool answer;
        bool reached;
    } calls[] = {
        {"3D", SetView3D(chart_, true), m.view3D},
        {"panel", SetPanel(chart_, panel),
         m.panel.gradientVisible && m.panel.gradientEnd == RGB(115, 187, 222)},
        {"back wall", SetBackWall(chart_, true, 50), m.backWallSize == 50},
        {"zoom", SetMouseZoom(chart_, false), !m.zoomEnabled},
        {"header", SetTitleText(chart_, ChartTitleBand::Header, "Health"), m.header == "Health"},
        {"header hidden", SetTitleShown(chart_, ChartTitleBand::Header, false), !m.headerVisible},
        {"footer", SetTitleText(chart_, ChartTitleBand::Footer, "Disks"), m.footer.text == "Disks"},
        {"footer font", SetTitleFont(chart_, ChartTitleBand::Footer, "Arial", 18, RGB(0, 77, 127)),
         m.footer.font.name == "Arial" && m.footer.font.size == 18 &&
             m.footer.font.colour == RGB(0, 77, 127)},
        {"legend", SetLegendShown(chart_, false), !m.legendVisible},
        {"legend place", SetLegendPlace(chart_, ChartLegendPlace::Top),
         m.legendPosition == chart::kLegendTop},
        {"legend text", SetLegendText(chart_, 0, "C:"), m.legendTexts.at(0) == "C:"},
        {"range", SetAxisRange(chart_, ChartAxisKind::Time, 1, 9),
         !m.timeAxis.automatic && m.timeAxis.maximum == 9},
        {"automatic", SetAxisAutomatic(chart_, ChartAxisKind::Time, true), m.timeAxis.automatic},
        {"maximum", SetAxisMaximum(chart_, ChartAxisKind::Value, 100),
         !m.valueAxis.automaticMaximum && m.valueAxis.maximum == 100},
        {"minimum", SetAxisMinimum(chart_, ChartAxisKind::Value, 0),
         !m.valueAxis.automaticMinimum && m.valueAxis.minimum == 0},
        {"increment", SetAxisIncrement(chart_, ChartAxisKind::Value, 20),
         m.valueAxis.increment == 20},
        {"axis title", SetAxisTitle(chart_, ChartAxisKind::Value, "%", 90),
         m.valueAxis.title == "%" && m.valueAxis.titleAngle == 90},
        {"label format", SetAxisLabelFormat(chart_, ChartAxisKind::Time, "hh:nn:ss"),
         m.timeAxis.labelFormat == "hh:nn:ss"},
        {"axis label", AddAxisLabel(chart_, 50, "half"),
         m.valueAxis.customLabels.size() == 1 && m.valueAxis.customLabels[0].second == "half"},
        {"colour", SetSeriesColour(chart_, 0, RGB(128, 208, 128)),
         m.SeriesAt(0)->colour == RGB(128, 208, 128)},
        {"title", SetSeriesTitle(chart_, 0, "Usage"), m.SeriesAt(0)->title == "Usage"},
        {"dates", SetSeriesDates(chart_, 3, true), m.SeriesAt(3)->xDateTime},
        {"marks", SetSeriesMarks(chart_, 0, false), !m.SeriesAt(0)->marksVisible},
        {"gauge look", SetGaugeLook(chart_, 1, look),
         m.SeriesAt(1)->gauge.totalAngle == 300 && m.SeriesAt(1)->gauge.tickLength == 12 &&
             m.SeriesAt(1)->gauge.minorTickLength == 2 &&
             m.SeriesAt(1)->gauge.handColour == RGB(0, 0, 255) &&
             !m.SeriesAt(1)->gauge.handOutline && m.SeriesAt(1)->gauge.labelSize == 8},
        {"band", SetGaugeBand(chart_, 1, 1, GaugeBand{0, 25, RGB(255, 0, 0), true}),
         m.SeriesAt(1)->gauge.bands[1].visible && m.SeriesAt(1)->gauge.bands[1].end == 25},
        {"gauge value", SetGaugeValue(chart_, 1, 64), m.SeriesAt(1)->gauge.value == 64},
        {"numeric text", SetNumericText(chart_, 2, " 50"), m.SeriesAt(2)->gauge.text == " 50"},
        {"numeric font", SetNumericFont(chart_, 2, "", 0, RGB(0, 250, 154)),
         m.SeriesAt(2)->gauge.font.colour == RGB(0, 250, 154)},
        {"numeric marker", SetNumericMarker(chart_, 2, 0, ""),
         m.SeriesAt(2)->gauge.markers[0].empty()},
    };
    // By now the calls have all run; the loop only reports the stored results, each with its row's
    // name.
    for (const auto& c : calls) {
        EXPECT_TRUE(c.answer) << c.name;
        EXPECT_TRUE(c.reached) << c.name;
    }
    // The getters are checked against what the rows above left behind: both titles, and a value
    // axis from 0 to 100.
    EXPECT_EQ(TitleText(chart_, ChartTitleBand::Header), "Health");
    EXPECT_EQ(TitleText(chart_, ChartTitleBand::Footer), "Disks");
    EXPECT_EQ(AxisMaximum(chart_, ChartAxisKind::Value), 100.0);
    EXPECT_EQ(AxisMinimum(chart_, ChartAxisKind::Value), 0.0);
    EXPECT_DOUBLE_EQ(DateTimeStep(chart_, 14), 1.0);
    EXPECT_EQ(DateTimeStep(chart_, 99), 0.0);
    // Values and points come back with their indexes; a trend follows its source.
    EXPECT_EQ(AddValue(chart_, 0, 40, "C:", 0), 0);
    EXPECT_EQ(AddValue(chart_, 0, 70, "D:", RGB(128, 208, 128)), 1);
    EXPECT_EQ(m.SeriesAt(0)->points[1].label, "D:");
    // The x values are day numbers, so these two points lie one day apart.
    EXPECT_EQ(AddPoint(chart_, 3, 46373.0, 5, "", 0), 0);
    EXPECT_EQ(AddPoint(chart_, 3, 46374.0, 7, "", 0), 1);
    ASSERT_EQ(AddSeries(chart_, ChartKind::Line), 4);
    // Series 4 gets no points of its own. It takes series 3 as its source, named Series3 in the
    // model, and ends up with two points, as many as the source has.
    EXPECT_TRUE(SetSeriesFunction(chart_, 4, 3, kChartTrendFunction));
    EXPECT_EQ(m.SeriesAt(4)->source, "Series3");
    EXPECT_EQ(m.SeriesAt(4)->points.size(), 2u);
    // Reset and removal.
    EXPECT_TRUE(RemoveAllSeries(chart_));
    EXPECT_EQ(m.SeriesCount(), 0);
    // The header was set to Health above, so an empty one shows that the reset reaches beyond the
    // series.
    EXPECT_TRUE(ResetChart(chart_));
    EXPECT_TRUE(m.header.empty());
}

TEST_F(ChartCallsTest, PixelsAndValuesGoBothWaysAndAMissIsNegative) {
    ASSERT_EQ(AddSeries(chart_, ChartKind::Bar), 0);
    SetLegendShown(chart_, false);
    // A fixed range keeps the value scale independent of the bars, so the heights 10, 25 and 95
    // used below all lie on the axis.
    SetAxisRange(chart_, ChartAxisKind::Value, 0, 100);
    for (double usage : {20.0, 90.0, 55.0}) AddValue(chart_, 0, usage, "", 0);
    display_->PumpUntilIdle();
    HDC dc = CreateCompatibleDC(nullptr);
    // Laid out from the same model at the control's own size, so these pixel positions match those
    // the chart works with.
    const chart::ChartLayout layout = chart::LayoutChart(*model_, dc, RECT{0, 0, 400, 300});
    DeleteDC(dc);
    for (int bar = 0; bar < 3; ++bar) {
        const int x = chart::XToScreen(layout, bar);
        // Height 10 lies inside every bar, the lowest being 20, so each bar must be hit at its own
        // index.
        EXPECT_EQ(PointAt(chart_, 0, x, chart::YToScreen(layout, 10)), bar) << bar;
        EXPECT_NEAR(ValueAtX(chart_, 0, x), bar, 0.01);
    }
    // Height 95 is above all three bars, and above the first one, which ends at 20, by far.
    EXPECT_LT(PointAt(chart_, 0, chart::XToScreen(layout, 0), chart::YToScreen(layout, 95)), 0)
        << "above a bar is no bar";
    const int y = chart::YToScreen(layout, 25);
    // With 100 units on a chart 300 pixels high, one pixel row spans at least a third of a unit,
    // so 25 comes back only approximately.
    EXPECT_NEAR(ValueAtY(chart_, 0, y), 25, 0.5);
}

TEST_F(ChartCallsTest, NoChartOrNoSeriesAnswersFalseAndChangesNothing) {
    // Never created, so it has no window: adding answers -1, setters false, and getters an empty
    // text or 0.
    CTChart none;
    EXPECT_EQ(AddSeries(none, ChartKind::Line), -1);
    EXPECT_FALSE(SetTitleText(none, ChartTitleBand::Header, "x"));
    EXPECT_FALSE(SetPanel(none, PanelLook{}));
    EXPECT_EQ(TitleText(none, ChartTitleBand::Header), "");
    EXPECT_EQ(AxisMaximum(none, ChartAxisKind::Value), 0.0);
    // Taken just before the calls that must fail. The fixture's chart has no series yet, so index
    // 0 misses just as -1 and 3 do, and an unchanged revision shows that none of the calls touched
    // the model.
    const unsigned revision = model_->revision;
    EXPECT_FALSE(SetSeriesColour(chart_, 0, 1));
    EXPECT_EQ(AddValue(chart_, 0, 1, "", 0), -1);
    EXPECT_EQ(AddPoint(chart_, -1, 1, 1, "", 0), -1);
    EXPECT_LT(PointAt(chart_, 3, 1, 1), 0);
    EXPECT_FALSE(SetGaugeBand(chart_, 0, 2, GaugeBand{}));
    EXPECT_FALSE(SetGaugeValue(chart_, 0, 5));
    EXPECT_EQ(model_->revision, revision);
}

TEST_F(ChartCallsTest, TwoChartsOfOneParentAreApartAndExportWhileHidden) {
    CTChart second;
    ASSERT_TRUE(CreateChartControl(301, &parent_, &second, CRect(420, 10, 620, 210)));
    ASSERT_EQ(AddSeries(chart_, ChartKind::Gauge), 0);
    SetGaugeValue(chart_, 0, 30);
    ASSERT_EQ(AddSeries(second, ChartKind::Line), 0);
    // Both series have index 0 in their own chart, so the differing kinds show that the models are
    // not shared.
    EXPECT_EQ(chart::ChartModelOf(second.m_hWnd)->SeriesAt(0)->kind, chart::kSeriesLine);
    EXPECT_EQ(model_->SeriesAt(0)->kind, chart::kSeriesGauge);
    // A hidden chart still writes its picture at its size.
    second.ShowWindow(SW_HIDE);
    tarvex_test::TempFolder folder;
    const std::string path = folder.Path() + "/hidden.gif";
    EXPECT_TRUE(ExportPicture(second, path, ChartPictureKind::Gif));
    tarvex::DecodedImage image;
    ASSERT_EQ(tarvex::LoadImageFile(path, &image), tarvex::ImageError::None);
    // The control runs from 420 to 620 and from 10 to 210, hence a picture of 200 by 200.
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 200);
    // The folder does not exist, so the file cannot be written and the call has to answer false.
    EXPECT_FALSE(
        ExportPicture(chart_, folder.Path() + "/no/such/folder.png", ChartPictureKind::Png));
    // The second chart is local to this test, so it is destroyed here, before TearDown destroys
    // the parent window.
    second.DestroyWindow();
}

TEST_F(ChartCallsTest, DatesOnTheTimeAxisSurviveADaylightSavingChange) {
    // Fixes the local zone for this test, since the expected clock times hold only for it.
    tarvex_test::TzGuard tz("Europe/Berlin");
    ASSERT_EQ(AddSeries(chart_, ChartKind::Line), 0);
    ASSERT_TRUE(SetSeriesDates(chart_, 0, true));
    // 2026-03-29 00:00 and 02:00 UTC: 01:00 and 04:00 local, two hours across the change.
    constexpr __time64_t kMidnightUtc = 1774742400;
    DATE before = 0, after = 0;
    ASSERT_TRUE(tarvex::OleDateFromTime(kMidnightUtc, &before));
    // The clocks go forward at 01:00 UTC, between the two times: the first is one hour ahead of
    // UTC, the second two.
    ASSERT_TRUE(tarvex::OleDateFromTime(kMidnightUtc + 2 * 3600, &after));
    EXPECT_EQ(AddPoint(chart_, 0, before, 1, "", 0), 0);
    EXPECT_EQ(AddPoint(chart_, 0, after, 2, "", 0), 1);
    SetAxisLabelFormat(chart_, ChartAxisKind::Time, "hh:nn");
    // In these formats nn stands for minutes and mm for the month. The labels come from the stored
    // x values, which shows that the points keep local time.
    EXPECT_EQ(chart::FormatChartDate("hh:nn", model_->SeriesAt(0)->points[0].x), "01:00");
    EXPECT_EQ(chart::FormatChartDate("hh:nn", model_->SeriesAt(0)->points[1].x), "04:00");
    EXPECT_EQ(chart::FormatChartDate("yyyy-mm-dd", model_->SeriesAt(0)->points[1].x), "2026-03-29");
}

}  // namespace chart_calls_test
