// The chart's gauges, looks, title bands, legend places, split axis ends, marks, derived trend
// series, drag zoom and GIF pictures: each path read back from the model, and what the picture
// shows where a setting changes it. Screenshots in <build>/artefacts/outside-chart/.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_renderer.h"
#include "chart_fixture.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using ChartLooksTest = ChartWindowFixture;

// Windows RGB to the picture's 0xAARRGGBB.
std::uint32_t LookPixel(COLORREF c) {
    // Red and blue change places and alpha is set to opaque: 0x7F4D00 has blue 7F, green 4D and
    // red 00, and becomes 0xFF004D7F.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Counts exact matches with alpha ignored. Pixels blended at the edge of a glyph or curve have
// another colour and do not count, so callers compare with a low threshold rather than an exact
// number.
size_t CountPixels(const tarvex::DecodedImage& image, COLORREF c) {
    size_t n = 0;
    for (std::uint32_t p : image.pixels) n += (p | 0xFF000000u) == LookPixel(c) ? 1 : 0;
    return n;
}

// Gives the layout of a picture of this size, so that tests can find the pixel of a value. It
// holds for a rendered image when the size and the model are the same as at rendering.
chart::ChartLayout LayoutOf(const chart::ChartModel& model, int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout = chart::LayoutChart(model, dc, RECT{0, 0, width, height});
    DeleteDC(dc);
    return layout;
}

// Returns void because the ASSERT macros need it. A failed assertion here leaves just this helper;
// the calling test is marked failed but goes on.
void SaveShot(const tarvex::DecodedImage& image, const std::string& name) {
    const std::string folder = tarvex_test::BuildPath("artefacts/outside-chart");
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(tarvex::EncodeImage(image, tarvex::ImageFormat::Png, &bytes),
              tarvex::ImageError::None);
    FILE* f = std::fopen((folder + "/" + name + ".png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(ChartLooksTest, EachLookPathReachesTheModel) {
    ASSERT_EQ(AddSeries(chart::kSeriesBar), 0);
    ASSERT_EQ(AddSeries(chart::kSeriesGauge), 1);
    ASSERT_EQ(AddSeries(chart::kSeriesNumericGauge), 2);
    COleDispatchDriver bar = Series(0);
    COleDispatchDriver dial = Series(1).Get(239);
    COleDispatchDriver number = Series(2).Get(239);
    COleDispatchDriver value = chart_.Get(2).Get(1);
    const auto& m = *model_;
    // Taken once all three series exist, since g and n refer to data inside the model's series.
    const auto& g = m.SeriesAt(1)->gauge;
    const auto& n = m.SeriesAt(2)->gauge;
    // Members of a braced list are initialised in the order written, so a row's call finishes
    // before its flag is read, and before the next row starts. The flags hold the state at that
    // moment: the row that fixes the maximum still finds automaticMinimum true, though a later row
    // turns it off. Moving rows can therefore break them.
    const struct {
        const char* name;
        HRESULT result;
        bool reached;
    } steps[] = {
        {"3D", chart_.Get(1).SetProperty(40, COleVariant::Bool(true)), m.view3D},
        {"3D depth", chart_.Get(1).SetProperty(41, COleVariant(30)), m.depth3D == 30},
        {"panel colour", chart_.Get(17).SetProperty(1, COleVariant(0x00FF00)),
         m.panel.colour == 0x00FF00},
        {"bevel outer", chart_.Get(17).SetProperty(2, COleVariant(1)), m.panel.bevelOuter == 1},
        {"bevel inner", chart_.Get(17).SetProperty(3, COleVariant(2)), m.panel.bevelInner == 2},
        {"border", chart_.Get(17).SetProperty(4, COleVariant::Bool(true)), m.panel.borderVisible},
        {"border colour", chart_.Get(17).SetProperty(5, COleVariant(0x112233)),
         m.panel.borderColour == 0x112233},
        {"rounding", chart_.Get(17).SetProperty(8, COleVariant(6)), m.panel.rounding == 6},
        {"gradient", chart_.Get(17).Get(11).SetProperty(1, COleVariant::Bool(true)),
         m.panel.gradientVisible},
        {"gradient start", chart_.Get(17).Get(11).SetProperty(2, COleVariant(0xDEBB73)),
         m.panel.gradientStart == 0xDEBB73},
        {"gradient end", chart_.Get(17).Get(11).SetProperty(3, COleVariant(0x0000FF)),
         m.panel.gradientEnd == 0x0000FF},
        {"back wall", chart_.Get(25).SetProperty(3, COleVariant::Bool(false)), !m.backWallVisible},
        {"back wall size", chart_.Get(25).SetProperty(4, COleVariant(50)), m.backWallSize == 50},
        {"header hidden", chart_.Get(22).SetProperty(12, COleVariant::Bool(false)),
         !m.headerVisible},
        {"header font", chart_.Get(22).Get(13).SetProperty(1, COleVariant("Arial")),
         m.headerFont.name == "Arial"},
        {"header size", chart_.Get(22).Get(13).SetProperty(2, COleVariant(18)),
         m.headerFont.size == 18},
        {"header colour", chart_.Get(22).Get(13).SetProperty(3, COleVariant(0x7F4D00)),
         m.headerFont.colour == 0x7F4D00},
        {"footer text", chart_.Get(23).SetProperty(403, COleVariant("Disks")),
         m.footer.text == "Disks"},
        {"footer hidden", chart_.Get(23).SetProperty(12, COleVariant::Bool(false)),
         !m.footer.visible},
        {"footer colour", chart_.Get(23).Get(13).SetProperty(3, COleVariant(0x7F4D00)),
         m.footer.font.colour == 0x7F4D00},
        {"legend place", chart_.Get(15).SetProperty(18, COleVariant(chart::kLegendBottom)),
         m.legendPosition == chart::kLegendBottom},
        {"legend text", chart_.Get(15).InvokeMethod(19, {COleVariant(0), COleVariant("Used")}),
         m.legendTexts.count(0) == 1 && m.legendTexts.at(0) == "Used"},
        {"zoom off", chart_.Get(26).SetProperty(1, COleVariant::Bool(false)), !m.zoomEnabled},
        {"maximum fixed", value.SetProperty(2, COleVariant::Bool(false)),
         !m.valueAxis.automaticMaximum && m.valueAxis.automaticMinimum},
        {"maximum", value.SetProperty(4, COleVariant(100.0)), m.valueAxis.maximum == 100.0},
        {"minimum fixed", value.SetProperty(3, COleVariant::Bool(false)),
         !m.valueAxis.automaticMinimum},
        {"minimum", value.SetProperty(5, COleVariant(-5.0)), m.valueAxis.minimum == -5.0},
        {"title", bar.SetProperty(26, COleVariant("Usage")), m.SeriesAt(0)->title == "Usage"},
        {"marks", bar.Get(14).SetProperty(9, COleVariant::Bool(true)), m.SeriesAt(0)->marksVisible},
        {"gauge max", dial.SetProperty(304, COleVariant(200.0)), g.maximum == 200.0},
        {"gauge angle", dial.SetProperty(408, COleVariant(300.0)), g.totalAngle == 300.0},
        {"gauge value", dial.SetProperty(203, COleVariant(42.0)), g.value == 42.0},
        {"tick step", dial.Get(420).SetProperty(9, COleVariant(20.0)), g.tickStep == 20.0},
        {"tick length", dial.Get(420).SetProperty(1, COleVariant(12)), g.tickLength == 12},
        {"minor length", dial.Get(421).SetProperty(1, COleVariant(2)), g.minorTickLength == 2},
        {"minor count", dial.Get(421).SetProperty(2, COleVariant(3)), g.minorTickCount == 3},
        {"band 1 start", dial.Get(430).SetProperty(1, COleVariant(25.0)), g.bands[0].start == 25},
        {"band 1 end", dial.Get(430).SetProperty(2, COleVariant(100.0)), g.bands[0].end == 100},
        {"band 1 colour", dial.Get(430).SetProperty(3, COleVariant(0x00FF00)),
         g.bands[0].colour == 0x00FF00},
        {"band 1 shown", dial.Get(430).SetProperty(4, COleVariant::Bool(true)), g.bands[0].visible},
        {"band 2 end", dial.Get(431).SetProperty(2, COleVariant(25.0)), g.bands[1].end == 25},
        {"hand colour", dial.Get(440).SetProperty(1, COleVariant(0xFF0000)),
         g.handColour == 0xFF0000},
        {"hand outline", dial.Get(440).SetProperty(2, COleVariant::Bool(false)), !g.handOutline},
        {"centre colour", dial.Get(441).SetProperty(1, COleVariant(0xFF0000)),
         g.centreColour == 0xFF0000},
        {"centre outline", dial.Get(441).SetProperty(2, COleVariant::Bool(false)),
         !g.centreOutline},
        {"face", dial.SetProperty(450, COleVariant(0xFFFFFF)), g.faceColour == 0xFFFFFF},
        {"frame", dial.SetProperty(451, COleVariant(0x808080)), g.frameColour == 0x808080},
        {"label size", dial.SetProperty(452, COleVariant(8)), g.labelSize == 8},
        {"numeric text", number.SetProperty(460, COleVariant(" 75")), n.text == " 75"},
        {"numeric font", number.Get(461).SetProperty(2, COleVariant(24)), n.font.size == 24},
        {"numeric colour", number.Get(461).SetProperty(3, COleVariant(0x9AFA00)),
         n.font.colour == 0x9AFA00},
        {"marker", number.InvokeMethod(462, {COleVariant(1), COleVariant("%")}),
         n.markers[1] == "%"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.result, S_OK) << step.name;
        EXPECT_TRUE(step.reached) << step.name;
    }
    // Texts read back.
    ASSERT_EQ(chart_.Get(22).SetProperty(403, COleVariant("Health")), S_OK);
    COleVariant text;
    std::string header, footer;
    // The header's text was not set by the table, so it is written just before. The footer's
    // "Disks" comes from the table, and is still readable after the footer was hidden.
    ASSERT_EQ(chart_.Get(22).GetProperty(403, &text), S_OK);
    ASSERT_TRUE(text.ToText(&header));
    ASSERT_EQ(chart_.Get(23).GetProperty(403, &text), S_OK);
    ASSERT_TRUE(text.ToText(&footer));
    EXPECT_EQ(header, "Health");
    EXPECT_EQ(footer, "Disks");
    COleVariant end;
    double maximum = 0;
    ASSERT_EQ(value.GetProperty(4, &end), S_OK);
    ASSERT_TRUE(end.ToDouble(&maximum));
    EXPECT_EQ(maximum, 100.0);
    // Out of range and wrong types change nothing.
    EXPECT_EQ(chart_.Get(15).SetProperty(18, COleVariant(7)), DISP_E_BADINDEX);
    EXPECT_EQ(number.InvokeMethod(462, {COleVariant(2), COleVariant("x")}), DISP_E_BADINDEX);
    EXPECT_EQ(chart_.Get(17).SetProperty(1, COleVariant("red")), DISP_E_TYPEMISMATCH);
    // Both are the values the table wrote, so the refused calls neither stored their argument nor
    // fell back to a default.
    EXPECT_EQ(m.legendPosition, chart::kLegendBottom);
    EXPECT_EQ(m.panel.colour, 0x00FF00u);
    // A reset forgets every look.
    ASSERT_EQ(chart_.InvokeMethod(55, {}), S_OK);
    // These fields were all set away from their defaults by the table above, so the reset has
    // something to undo in each of them.
    EXPECT_FALSE(m.view3D);
    EXPECT_TRUE(m.headerVisible);
    EXPECT_FALSE(m.panel.gradientVisible);
    EXPECT_EQ(m.legendPosition, chart::kLegendRight);
    EXPECT_TRUE(m.footer.text.empty());
}

TEST_F(ChartLooksTest, AxisEndsSetApartHoldWhileTheOtherFollowsThePoints) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    // The largest value is 47. The automatic maximum has to stay at or below 60, which makes it
    // certain that the 100 seen later comes from the fixed end and not from rounding up.
    for (double y : {12.0, 47.0, 33.0}) model_->AddValue(0, y, "", 0);
    const chart::ChartLayout automatic = LayoutOf(*model_, 400, 300);
    EXPECT_LE(automatic.yMax, 60.0);
    COleDispatchDriver value = chart_.Get(2).Get(1);
    // Property 2 releases the maximum from automatic and property 4 gives its value; 3 and 5 do
    // the same for the minimum. Until 3 is turned off, the lower end still follows the points,
    // whose smallest is 12.
    ASSERT_EQ(value.SetProperty(2, COleVariant::Bool(false)), S_OK);
    ASSERT_EQ(value.SetProperty(4, COleVariant(100.0)), S_OK);
    chart::ChartLayout layout = LayoutOf(*model_, 400, 300);
    EXPECT_EQ(layout.yMax, 100.0);
    EXPECT_LE(layout.yMin, 12.0) << "the automatic end still holds every point";
    EXPECT_GE(layout.yMin, 0.0);
    ASSERT_EQ(value.SetProperty(3, COleVariant::Bool(false)), S_OK);
    ASSERT_EQ(value.SetProperty(5, COleVariant(20.0)), S_OK);
    layout = LayoutOf(*model_, 400, 300);
    EXPECT_EQ(layout.yMin, 20.0);
    EXPECT_EQ(layout.yMax, 100.0);
    // A minimum above the maximum leaves the axis automatic rather than inverted.
    ASSERT_EQ(value.SetProperty(5, COleVariant(150.0)), S_OK);
    layout = LayoutOf(*model_, 400, 300);
    // The minimum of 150 lies above the maximum of 100, so neither fixed end is used. The
    // comparison needs the same 400 by 300 size as the first layout.
    EXPECT_EQ(layout.yMin, automatic.yMin);
    EXPECT_EQ(layout.yMax, automatic.yMax);
    // Automatic on brings both ends back.
    ASSERT_EQ(value.SetProperty(1, COleVariant::Bool(true)), S_OK);
    // Property 1 covers both ends at once, although they were released one by one.
    EXPECT_TRUE(model_->valueAxis.automaticMinimum && model_->valueAxis.automaticMaximum);
}

TEST_F(ChartLooksTest, TheTrendFunctionDrawsTheLeastSquaresLineOfItsSource) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 1);
    COleDispatchDriver trend = Series(1);
    // Points about y = 3 + 2x (OLE dates far from 0 keep the slope).
    const double base = 46373.0;
    // The means are 1.5 for x and 6 for y. The products of the deviations sum to 3.75 + 0.75 +
    // 0.75 + 3.75 = 9 and the squares of x to 5, so the slope is 9 / 5 = 1.8 and the intercept 6 -
    // 1.8 * 1.5 = 3.3.
    const double ys[] = {3.5, 4.5, 7.5, 8.5};
    for (int i = 0; i < 4; ++i) model_->AddPoint(0, base + i, ys[i], "", 0);
    ASSERT_EQ(trend.SetProperty(40, COleVariant("Series0")), S_OK);
    ASSERT_EQ(trend.SetProperty(41, COleVariant(chart::kFunctionTrend)), S_OK);
    // Setting the source and the function through dispatch has already filled the trend's points;
    // no separate update is called here.
    const auto& points = model_->SeriesAt(1)->points;
    ASSERT_EQ(points.size(), 4u);
    // Least squares of (0,3.5) (1,4.5) (2,7.5) (3,8.5): slope 1.8, intercept 3.3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(points[static_cast<size_t>(i)].x, base + i);
        EXPECT_NEAR(points[static_cast<size_t>(i)].y, 3.3 + 1.8 * i, 1e-9) << i;
    }
    // New source points count once the chart is read again.
    model_->AddPoint(0, base + 4, 11.3, "", 0);
    // The point above went straight into the model, so the derived series is brought up to date by
    // hand before it is counted.
    model_->UpdateDerived();
    EXPECT_EQ(model_->SeriesAt(1)->points.size(), 5u);
    // A source is the word Series and an index, matched exactly. Refused are the trend's own name,
    // which would make it its own source, an index with no series, a missing number, another
    // letter case, trailing characters and an empty name. The first row shows that the source
    // works before the others empty the result.
    const struct {
        const char* source;
        size_t points;
    } sources[] = {{"Series0", 5}, {"Series1", 0},  {"Series7", 0}, {"Series", 0},
                   {"series0", 0}, {"Series0x", 0}, {"", 0}};
    for (const auto& c : sources) {
        // An unusable name is still accepted with S_OK; it shows as a trend without points and not
        // as an error.
        ASSERT_EQ(trend.SetProperty(40, COleVariant(c.source)), S_OK) << c.source;
        EXPECT_EQ(model_->SeriesAt(1)->points.size(), c.points) << c.source;
    }
    EXPECT_EQ(trend.SetProperty(41, COleVariant(7)), DISP_E_BADINDEX);
    EXPECT_EQ(model_->SeriesAt(1)->function, chart::kFunctionTrend);
    // A single point is its own trend; none gives none.
    EXPECT_EQ(chart::TrendPoints(std::vector<chart::ChartPoint>{{2, 5, "", 0}}).at(0).y, 5.0);
    EXPECT_TRUE(chart::TrendPoints({}).empty());
}

TEST_F(ChartLooksTest, TheLegendTakesItsPlaceAndItsTexts) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    for (double y : {1.0, 2.0, 3.0}) model_->AddValue(0, y, "", 0);
    model_->SeriesAt(0)->title = "Received";
    const chart::ChartLayout right = LayoutOf(*model_, 500, 300);
    model_->legendPosition = chart::kLegendLeft;
    const chart::ChartLayout left = LayoutOf(*model_, 500, 300);
    model_->legendPosition = chart::kLegendTop;
    const chart::ChartLayout top = LayoutOf(*model_, 500, 300);
    model_->legendPosition = chart::kLegendBottom;
    const chart::ChartLayout bottom = LayoutOf(*model_, 500, 300);
    // The layout without a legend is the yardstick for the other four, all measured at 500 by 300.
    // A legend takes room from the side it stands on: at the left it moves plot.left and leaves
    // plot.right where it was, at the top it moves plot.top and costs no width.
    model_->legendVisible = false;
    const chart::ChartLayout none = LayoutOf(*model_, 500, 300);
    EXPECT_LT(right.plot.right, none.plot.right);
    EXPECT_GT(left.plot.left, none.plot.left);
    EXPECT_EQ(left.plot.right, none.plot.right);
    EXPECT_GT(top.plot.top, none.plot.top);
    EXPECT_LT(bottom.plot.bottom, none.plot.bottom);
    EXPECT_EQ(top.plot.right, none.plot.right);
}

TEST_F(ChartLooksTest, GaugesDrawTheirBandsHandFaceAndNumbers) {
    ASSERT_EQ(AddSeries(chart::kSeriesGauge), 0);
    // Refers into the series, so it must not be used after RemoveAllSeries further down.
    chart::ChartGauge& g = model_->SeriesAt(0)->gauge;
    g.totalAngle = 300;
    g.value = 50;
    g.tickLength = 12;
    g.minorTickLength = 2;
    g.handColour = 0xFF0000;
    // Without its outline the hand is plain in its own colour, which the exact colour comparisons
    // below need.
    g.handOutline = false;
    g.centreColour = 0xFF0000;
    // The values are visible, start, end and colour. The second band is hidden but has a colour
    // found nowhere else on the dial, so a single pixel of it would give it away; shown later, the
    // same band must appear.
    g.bands[0] = {true, 25, 100, 0x00C000};
    g.bands[1] = {false, 0, 25, 0x0000FF};
    tarvex::DecodedImage image;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 300, 300, &image));
    SaveShot(image, "gauge");
    EXPECT_GT(CountPixels(image, 0x00C000), 100u);
    EXPECT_EQ(CountPixels(image, 0x0000FF), 0u) << "a hidden band draws nothing";
    EXPECT_GT(CountPixels(image, 0xFF0000), 20u) << "hand and centre";
    // The hand points at 50 of 100 on a dial centred on the top: straight up.
    const chart::ChartLayout layout = LayoutOf(*model_, 300, 300);
    const int cx = (layout.plot.left + layout.plot.right) / 2;
    const int cy = (layout.plot.top + layout.plot.bottom) / 2;
    // Pixels lie row by row, so the index is the row times the width of 300 plus the column.
    // Thirty pixels above the centre falls on the upright hand; thirty below is checked too, to
    // show that the colour there is not just a large centre disc.
    EXPECT_EQ(image.pixels[static_cast<size_t>(cy - 30) * 300 + cx], LookPixel(0xFF0000));
    EXPECT_NE(image.pixels[static_cast<size_t>(cy + 30) * 300 + cx], LookPixel(0xFF0000));
    g.bands[1].visible = true;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 300, 300, &image));
    EXPECT_GT(CountPixels(image, 0x0000FF), 50u);

    // The numeric gauge: its text in its colour, nothing of a dial.
    model_->RemoveAllSeries();
    // The index starts at 0 again after the removal. The series is fetched anew below, because g
    // referred to the gauge that is gone.
    ASSERT_EQ(AddSeries(chart::kSeriesNumericGauge), 0);
    chart::ChartGauge& number = model_->SeriesAt(0)->gauge;
    number.text = " 88";
    number.font = {std::string(), 24, 0x9AFA00};
    ASSERT_TRUE(chart::RenderChartImage(*model_, 200, 80, &image));
    SaveShot(image, "numeric-gauge");
    EXPECT_GT(CountPixels(image, 0x9AFA00), 30u);
    // The same gauge without text has no pixel of the colour, so the pixels counted before
    // belonged to the text and not to a frame or face.
    number.text.clear();
    ASSERT_TRUE(chart::RenderChartImage(*model_, 200, 80, &image));
    EXPECT_EQ(CountPixels(image, 0x9AFA00), 0u);
}

TEST_F(ChartLooksTest, PanelTitlesAndMarksShowInThePicture) {
    ASSERT_EQ(AddSeries(chart::kSeriesBar), 0);
    for (double y : {30.0, 80.0}) model_->AddValue(0, y, "", 0x80D080);
    model_->legendVisible = false;
    model_->panel.gradientVisible = true;
    model_->panel.gradientStart = 0xFFFFFF;
    model_->panel.gradientEnd = 0xDEBB73;
    model_->header = "Disks";
    model_->headerFont.colour = 0x7F4D00;
    model_->footer.text = "Used %";
    model_->footer.font.colour = 0x0000C0;
    tarvex::DecodedImage image;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 400, 300, &image));
    SaveShot(image, "panel-bars");
    // Row 1 is next to the top, where the gradient still has its starting white; the row read
    // after it is the last, number 299.
    EXPECT_EQ(image.pixels[1 * 400 + 200] | 0xFF000000u, LookPixel(0xFFFFFF));
    const std::uint32_t bottom = image.pixels[299 * 400 + 2];
    // A COLORREF keeps red in its low byte, so the red of 0xDEBB73 is 0x73, while the picture has
    // red in bits 16 to 23. The tolerance of 3 allows for the last row falling just short of the
    // end colour.
    EXPECT_NEAR(static_cast<int>((bottom >> 16) & 0xFF), 0x73, 3) << "gradient's end colour";
    EXPECT_GT(CountPixels(image, 0x7F4D00), 3u) << "header";
    EXPECT_GT(CountPixels(image, 0x0000C0), 3u) << "footer";
    // Hiding leaves the texts set, so the zero counts below show that visibility is obeyed, not
    // that there was nothing to write.
    model_->headerVisible = false;
    model_->footer.visible = false;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 400, 300, &image));
    EXPECT_EQ(CountPixels(image, 0x7F4D00), 0u);
    EXPECT_EQ(CountPixels(image, 0x0000C0), 0u);
    // Marks: text above each bar, none without.
    model_->panel.gradientVisible = false;
    // A fixed range of 0 to 100 keeps the bar of 80 at the same height in both pictures, so that
    // one layout serves for the counts with and without marks.
    model_->valueAxis.automatic = false;
    model_->valueAxis.minimum = 0;
    model_->valueAxis.maximum = 100;
    const chart::ChartLayout layout = LayoutOf(*model_, 400, 300);
    // Looks at the second bar, at x 1 with value 80, in a box 21 pixels wide and 12 high that ends
    // three rows above the bar's top. Stopping short of the top keeps the bar's own edge out of
    // the count.
    auto inkAbove = [&](const tarvex::DecodedImage& picture) {
        const int x = chart::XToScreen(layout, 1.0), y = chart::YToScreen(layout, 80.0);
        size_t ink = 0;
        for (int row = y - 14; row < y - 2; ++row)
            for (int col = x - 10; col <= x + 10; ++col) {
                const std::uint32_t p = picture.pixels[static_cast<size_t>(row) * 400 + col];
                // The sum is compared before it is added, so a pixel adds 1 when its channels
                // total less than 200. Dark text does; the bar's colour, 128 + 208 + 128 = 464,
                // does not.
                ink += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
            }
        return ink;
    };
    ASSERT_TRUE(chart::RenderChartImage(*model_, 400, 300, &image));
    EXPECT_EQ(inkAbove(image), 0u);
    model_->SeriesAt(0)->marksVisible = true;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 400, 300, &image));
    EXPECT_GT(inkAbove(image), 5u);
    // For the 3D view the test asks just that rendering succeeds; the picture is saved to be
    // looked at.
    model_->view3D = true;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 400, 300, &image));
    SaveShot(image, "bars-3d-marks");
}

TEST_F(ChartLooksTest, DraggingARectangleZoomsAndDraggingBackUndoesIt) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    for (int i = 0; i <= 10; ++i) model_->AddValue(0, i * 10.0, "", 0);
    display_->PumpUntilIdle();
    // The size has to be that of the fixture's chart window, because the drag below sends pixels
    // of that window while the expected values come from this layout.
    const chart::ChartLayout before = LayoutOf(*model_, 640, 440);
    // SendMessage returns after the window has handled the message, so the model can be checked at
    // once. The end of the drag travels with the button-up message; no mouse move is sent in
    // between.
    auto drag = [&](POINT from, POINT to) {
        SendMessage(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        SendMessage(window_, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
    // Point a is the upper left corner of the rectangle and b the lower right. Rows grow
    // downwards, so a gives the value axis its maximum and b its minimum.
    const POINT a{before.plot.left + 50, before.plot.top + 40};
    const POINT b{before.plot.left + 250, before.plot.top + 200};
    drag(a, b);
    ASSERT_TRUE(model_->zoomed);
    EXPECT_NEAR(model_->timeAxis.minimum, chart::ScreenToX(before, a.x), 1e-9);
    EXPECT_NEAR(model_->timeAxis.maximum, chart::ScreenToX(before, b.x), 1e-9);
    EXPECT_NEAR(model_->valueAxis.maximum, chart::ScreenToY(before, a.y), 1e-9);
    EXPECT_NEAR(model_->valueAxis.minimum, chart::ScreenToY(before, b.y), 1e-9);
    // The chart must let go of the mouse when the drag ends, or later mouse input would still go
    // to it.
    EXPECT_EQ(GetCapture(), nullptr);
    // A second zoom inside the first, then one drag back restores the first ranges.
    drag(a, b);
    // From the lower right to the upper left, the direction that undoes. Two zooms are in force
    // here, yet a single drag back makes both axes automatic again, so the ranges restored are
    // those from before the first zoom.
    drag(b, a);
    EXPECT_FALSE(model_->zoomed);
    EXPECT_TRUE(model_->valueAxis.automatic);
    EXPECT_TRUE(model_->timeAxis.automatic);
    // A click is no zoom; with zoom off a drag changes nothing.
    drag(a, POINT{a.x + 2, a.y + 2});
    // The drag covered two pixels each way, too little to count as a rectangle.
    EXPECT_FALSE(model_->zoomed);
    model_->zoomEnabled = false;
    drag(a, b);
    EXPECT_FALSE(model_->zoomed);
}

// An axis asked for more labels than it holds (a half-hour increment over a day, a label per
// bar) writes those that keep clear of the one before them, from the left; one with room for all
// writes all.
TEST(ChartAxisLabelsTest, LabelsThatWouldRunIntoTheLastAreLeftOut) {
    // The first and last cases ask for more labels than fit and must lose some; the middle one has
    // room and must lose none, so leaving out too many fails as well.
    struct Case {
        const char* what;
        double increment;  // days; 0: one label per bar
        int width;         // of the chart
        bool all;          // every label asked for is written
    } cases[] = {
        {"a day in half hours on 800 pixels", 1.0 / 48, 800, false},
        {"a day in six hours on 800 pixels", 0.25, 800, true},
        {"a label per bar on 400 pixels", 0.0, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chart::ChartModel model;
        const int series =
            model.AddSeries(c.increment > 0 ? chart::kSeriesLine : chart::kSeriesBar);
        model.SeriesAt(series)->xDateTime = true;
        const double day = 46000.0;  // an OLE date
        // Half-hour steps from 0 to 48 inclusive make 49 points over exactly one day. In the bar
        // case each point has its own text, "bar 0" to "bar 48"; in the line cases the texts are
        // empty and the labels come from the time format.
        for (int i = 0; i <= 48; ++i)
            model.AddPoint(series, day + i / 48.0, i % 7,
                           c.increment > 0 ? std::string() : "bar " + std::to_string(i), 0xFF0000);
        model.timeAxis.increment = c.increment;
        model.timeAxis.labelFormat = "hh:nn";
        HDC dc = CreateCompatibleDC(nullptr);
        const auto places = chart::TimeAxisLabelPlaces(model, dc, RECT{0, 0, c.width, 300});
        ASSERT_FALSE(places.empty());
        // Text widths depend on the selected font, so the stock font is put in before measuring.
        // The former object goes back before the context is deleted.
        const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        for (size_t i = 1; i < places.size(); ++i) {
            SIZE a{}, b{};
            GetTextExtentPoint32(dc, places[i - 1].second.c_str(),
                                 static_cast<int>(places[i - 1].second.size()), &a);
            GetTextExtentPoint32(dc, places[i].second.c_str(),
                                 static_cast<int>(places[i].second.size()), &b);
            // Labels are centred on their place. For a width of 31 the left half is 15 and the
            // right half, rounded up, 16, so the halves add up to the whole and an odd width
            // cannot hide an overlap of one pixel.
            EXPECT_GE(places[i].first - b.cx / 2, places[i - 1].first + (a.cx + 1) / 2)
                << places[i - 1].second << " runs into " << places[i].second;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        // Both ends of the day carry a label, hence one more than the number of steps: 0.25 gives
        // 4 + 1.5 = 5.5, cut to 5. The extra half absorbs rounding in the division, so 1 / 48
        // gives 49. The bars have one label each, also 49.
        const size_t asked = c.increment > 0 ? static_cast<size_t>(1.0 / c.increment + 1.5) : 49;
        if (c.all)
            EXPECT_EQ(places.size(), asked);
        else
            EXPECT_LT(places.size(), asked);
        // Thinning works from the left, so the label at the start of the axis is written whatever
        // is dropped after it.
        EXPECT_EQ(places.front().second, c.increment > 0 ? "00:00" : "bar 0") << "the first stays";
    }
}

// A time axis whose ends are labels (a site report's hours, 00:00 to 10:00) writes both whole
// inside the chart, whatever the legend's place: the last one's right half used to run 8 pixels
// past a chart without a legend on its right, and was cut by the window's edge.
TEST(ChartAxisLabelsTest, TheAxisEndsLabelsStayInsideTheChart) {
    struct Case {
        const char* what;
        bool legend;
        int position;
    } cases[] = {
        {"no legend", false, chart::kLegendRight},
        {"the legend below", true, chart::kLegendBottom},
        {"the legend on the right", true, chart::kLegendRight},
    };
    const RECT area{0, 0, 900, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chart::ChartModel model;
        const int series = model.AddSeries(chart::kSeriesArea);
        model.SeriesAt(series)->xDateTime = true;
        const double day = 46000.0;  // an OLE date
        // A day has 144 steps of ten minutes, so the last of the 61 points lies at 60 / 144 of a
        // day, which is 10:00.
        for (int i = 0; i <= 60; ++i) model.AddPoint(series, day + i / 144.0, 10 + i, "", 0xFF0000);
        model.timeAxis.increment = 1.0 / 24;
        model.timeAxis.labelFormat = "hh:nn";
        model.legendVisible = c.legend;
        model.legendPosition = c.position;
        HDC dc = CreateCompatibleDC(nullptr);
        const auto places = chart::TimeAxisLabelPlaces(model, dc, area);
        // Ten hours at one label an hour, with both ends counted. If an end label were dropped
        // instead of being kept inside, this count would be short.
        ASSERT_EQ(places.size(), 11u);
        EXPECT_EQ(places.front().second, "00:00");
        EXPECT_EQ(places.back().second, "10:00");
        const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        // The first and last labels are the ones that can reach past the chart. Their x is the
        // centre of the text, so half the width is taken off or added, the right half rounded up.
        for (const auto& [x, text] : {places.front(), places.back()}) {
            SIZE size{};
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
            EXPECT_GE(x - size.cx / 2, area.left) << text;
            EXPECT_LE(x + (size.cx + 1) / 2, area.right) << text;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }
}

TEST_F(ChartLooksTest, AGifPictureKeepsAtMost256Colours) {
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 0);
    // 37 and 100 share no factor, so the 50 values are all different and jump about: 0, 37, 74, 11
    // and so on. The area gets a jagged edge.
    for (int i = 0; i < 50; ++i) model_->AddValue(0, (i * 37) % 100, "", 0);
    // A gradient of many more than 256 colours under the chart.
    model_->panel.gradientVisible = true;
    model_->panel.gradientStart = 0x000000;
    model_->panel.gradientEnd = 0xFFFFFF;
    model_->view3D = true;
    tarvex_test::TempFolder folder;
    const std::string gif = folder.Path() + "/many.gif";
    ASSERT_EQ(chart_.Get(9).Get(14).InvokeMethod(13, {COleVariant(gif)}), S_OK);
    tarvex::DecodedImage image;
    // The file is read back through the decoder, so the size and colours checked are those in the
    // saved GIF. The export takes the size of the fixture's chart window.
    ASSERT_EQ(tarvex::LoadImageFile(gif, &image), tarvex::ImageError::None);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 440);
    std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
    // The upper bound is what a GIF colour table can hold; the lower one catches a palette cut
    // down so far that the gradient turns into a few broad stripes.
    EXPECT_LE(colours.size(), 256u);
    EXPECT_GT(colours.size(), 16u) << "the gradient keeps its shades";
}

}  // namespace

// Horizontal bars run along the time axis from its base to their x, across their row: bars added
// longest first leave each later, shorter bar's colour over the start of the one before, so a
// row shows the spans between the points' ends.
TEST(ChartHorizontalBarTest, BarsRunAlongTheTimeAxisInTheirRows) {
    chart::ChartModel model;
    const double day = 46000.0;  // an OLE date
    // With a fixed axis the bars start at day, and a fraction of the day is the same fraction of
    // the plot's width. An automatic axis would follow the points instead.
    model.timeAxis.automatic = false;
    model.timeAxis.minimum = day;
    model.timeAxis.maximum = day + 1.0;
    model.legendVisible = false;
    const COLORREF early = 0x0000C0, late = 0x00A000, other = 0xC00000;
    const int first = model.AddSeries(chart::kSeriesHorizontalBar);
    model.SeriesAt(first)->xDateTime = true;
    // The order matters: the full-day bar goes in first and the half-day bar is painted over its
    // left half. Added the other way round, the longer bar would cover the shorter one.
    model.AddPoint(first, day + 1.0, 0, "", late);
    model.AddPoint(first, day + 0.5, 0, "", early);
    const int second = model.AddSeries(chart::kSeriesHorizontalBar);
    model.SeriesAt(second)->xDateTime = true;
    model.AddPoint(second, day + 0.25, 1, "", other);
    tarvex::DecodedImage image;
    ASSERT_TRUE(chart::RenderChartImage(model, 400, 240, &image));
    SaveShot(image, "horizontal-bars");
    const chart::ChartLayout layout = LayoutOf(model, 400, 240);
    // Here y is the row number, not an amount. The layout must come from the same 400 by 240 size
    // as the picture, as the width is also used in the index.
    auto at = [&](double x, double y) {
        const int px = chart::XToScreen(layout, x), py = chart::YToScreen(layout, y);
        return image.pixels[static_cast<size_t>(py) * 400 + px];
    };
    // Row 0: the first half early, the second late; row 1: its first quarter, then nothing.
    EXPECT_EQ(at(day + 0.2, 0), LookPixel(early));
    EXPECT_EQ(at(day + 0.75, 0), LookPixel(late));
    EXPECT_EQ(at(day + 0.1, 1), LookPixel(other));
    // Row 1 ends at a quarter of the day, so at 0.6 it shows neither its own colour nor that of
    // row 0, whose bar is long enough to reach there but must stay in its row.
    EXPECT_NE(at(day + 0.6, 1), LookPixel(other));
    EXPECT_NE(at(day + 0.6, 1), LookPixel(late));
    // Both rows lie inside the plot, with room between them.
    EXPECT_NE(at(day + 0.1, 0.5), LookPixel(early));
    // Halfway between the rows, at a time when both have a bar, neither colour may appear; bars as
    // high as the whole row would meet here.
    EXPECT_NE(at(day + 0.1, 0.5), LookPixel(other));
    // Pixel rows grow downwards, so being inside the plot means more than its top for the upper
    // row and less than its bottom for the lower one.
    EXPECT_GT(chart::YToScreen(layout, 1.0), layout.plot.top);
    EXPECT_LT(chart::YToScreen(layout, 0.0), layout.plot.bottom);
}
