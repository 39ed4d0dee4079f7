// The looks of an area and of bars that the chart draws: an area's transparency and edge pen,
// the bars' outline pen, each path read back from the model and seen in the picture; the other
// puts below those objects only recorded; lines and areas drawn from their columns' extremes
// giving the pixels of every point, and only with the pens where they do. Screenshots in
// <build>/artefacts/outside-chart/.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_renderer.h"
#include "chart_fixture.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "series_outline.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using ChartSeriesLooksTest = ChartWindowFixture;

// COLORREF keeps red in its lowest byte while the decoded pixels keep blue there, so the two outer
// bytes change places and alpha is set to full. Pure red, 0x0000FF as a COLORREF, becomes
// 0xFFFF0000.
std::uint32_t SeriesLookPixel(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Counts exact matches only. Alpha is forced to full on the image's side too, so a pixel counts by
// its colour whatever alpha the decoder gave it.
size_t CountOf(const tarvex::DecodedImage& image, COLORREF c) {
    size_t n = 0;
    for (std::uint32_t p : image.pixels) n += (p | 0xFF000000u) == SeriesLookPixel(c) ? 1 : 0;
    return n;
}

// Exports the chart through its automation interface to a PNG, decodes that into `image` and keeps
// a copy under the artefacts folder. The temporary folder lives as long as the object, and as a
// member it is already constructed when the constructor's body asks for its path. The checks
// inside are EXPECTs, so a failed export is reported here and the test still goes on to its own
// counts.
class Picture {
public:
    explicit Picture(COleDispatchDriver& chart, const std::string& keep) {
        const std::string png = folder_.Path() + "/chart.png";
        EXPECT_EQ(chart.Get(9).Get(13).InvokeMethod(13, {COleVariant(png)}), S_OK);
        EXPECT_EQ(tarvex::LoadImageFile(png, &image), tarvex::ImageError::None);
        const std::string shots = tarvex_test::BuildPath("artefacts/outside-chart");
        std::filesystem::create_directories(shots);
        // Overwriting matters because the artefacts folder outlives a run: without it the second
        // run would find the name taken and the copy would fail.
        std::filesystem::copy_file(png, shots + "/" + keep + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    tarvex::DecodedImage image;

private:
    tarvex_test::TempFolder folder_;
};

// Adds points at x = 0, 1, 2 and so on, with values that repeat 20, 30, 40, 50, 60. Series filled
// with the same count therefore have the same shape, which the tests comparing two areas depend
// on.
void Fill(COleDispatchDriver series, int points) {
    for (int i = 0; i < points; ++i)
        EXPECT_EQ(series.InvokeMethod(
                      48, {COleVariant(static_cast<double>(i)), COleVariant(20.0 + (i % 5) * 10.0),
                           COleVariant(""), COleVariant(0)}),
                  S_OK);
}

TEST_F(ChartSeriesLooksTest, AreaAndBarPensAndTheAreasTransparencyReachTheModel) {
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 0);
    ASSERT_EQ(AddSeries(chart::kSeriesBar), 1);
    COleDispatchDriver area = Series(0);
    COleDispatchDriver bars = Series(1);
    // Both references are taken after the second series has been added, and neither is read once
    // method 37 has removed the series at the end of the test.
    const chart::ChartSeries& a = *model_->SeriesAt(0);
    const chart::ChartSeries& b = *model_->SeriesAt(1);
    EXPECT_TRUE(a.edgeVisible);
    EXPECT_EQ(a.edgeColour, 0x000000u);
    EXPECT_EQ(a.transparency, 0);
    // The entries of a braced list are evaluated from left to right, so each SetProperty call has
    // run before the `reached` beside it is read, and before the next entry starts. The order of
    // the rows matters: the last one expects the edge colour that the third one set, and the
    // bounded transparency replaces the 60 that was checked first.
    const struct {
        const char* name;
        HRESULT result;
        bool reached;
    } steps[] = {
        {"area transparency", area.Get(2).SetProperty(82, COleVariant(60)), a.transparency == 60},
        {"area edge hidden", area.Get(2).Get(4).SetProperty(4, COleVariant::Bool(false)),
         !a.edgeVisible},
        {"area edge colour", area.Get(2).Get(4).SetProperty(1, COleVariant(0x0000FF)),
         a.edgeColour == 0x0000FF},
        {"transparency bounded", area.Get(2).SetProperty(82, COleVariant(130)),
         a.transparency == 100},
        {"bar pen colour", bars.Get(4).Get(23).SetProperty(1, COleVariant(0x00FF00)),
         b.edgeColour == 0x00FF00},
        {"bar pen hidden", bars.Get(4).Get(23).SetProperty(4, COleVariant::Bool(false)),
         !b.edgeVisible},
        {"other area looks only kept", area.Get(2).Get(21).SetProperty(3, COleVariant(5)),
         model_->look.count("series.2.21.3") == 1 && a.edgeColour == 0x0000FF},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.result, S_OK) << step.name;
        EXPECT_TRUE(step.reached) << step.name;
    }
    // The key spells the dispatch ids on the way from the series to the property: Get(2), then
    // property 82. A put that changes the drawing must still leave its entry among the recorded
    // looks.
    EXPECT_EQ(model_->look.count("series.2.82"), 1u) << "recorded too";
    // A string that is no number has to be refused with a type error rather than read as zero.
    EXPECT_EQ(area.Get(2).SetProperty(82, COleVariant("much")), DISP_E_TYPEMISMATCH);
    // The pen object is fetched while its series exists and held across the removal, so the put
    // that follows shows what a script sees when it keeps an object too long: an error result.
    COleDispatchDriver pen = area.Get(2).Get(4);
    ASSERT_EQ(chart_.InvokeMethod(37, {}), S_OK);
    EXPECT_EQ(pen.SetProperty(1, COleVariant(0x123456)), DISP_E_EXCEPTION)
        << "the series was removed";
}

TEST_F(ChartSeriesLooksTest, TheAreaIsDrawnLighterWithoutItsEdgeAndBarsInTheirPen) {
    constexpr COLORREF kRed = 0x0000FF;
    constexpr COLORREF kBlue = 0xFF0000;
    ASSERT_EQ(chart_.Get(15).SetProperty(17, COleVariant::Bool(false)), S_OK);
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 0);
    COleDispatchDriver area = Series(0);
    ASSERT_EQ(area.SetProperty(20, COleVariant(static_cast<int>(kRed))), S_OK);
    Fill(area, 40);
    // This count is the measure for the lighter picture, so both pictures must show the same
    // points; only transparency and edge change between them.
    size_t opaque = 0;
    {
        Picture picture(chart_, "series_area_opaque");
        opaque = CountOf(picture.image, kRed);
    }
    EXPECT_GT(opaque, 1000u);
    ASSERT_EQ(area.Get(2).SetProperty(82, COleVariant(60)), S_OK);
    ASSERT_EQ(area.Get(2).Get(4).SetProperty(4, COleVariant::Bool(false)), S_OK);
    {
        // At 60 % transparency the green and blue channels take 0.6 * 255 = 153 from the white,
        // while red stays at 255. Not one pure red pixel may remain, and nine tenths of the opaque
        // count must have the mixed colour, which leaves some room at the borders.
        Picture picture(chart_, "series_area_light");
        EXPECT_EQ(CountOf(picture.image, kRed), 0u);
        // 60 % of white over red.
        EXPECT_GT(CountOf(picture.image, RGB(255, 153, 153)), opaque * 9 / 10);
    }

    // Removing all series first lets the bars take index 0 again and keeps the area's pixels out
    // of the counts below.
    ASSERT_EQ(chart_.InvokeMethod(37, {}), S_OK);
    ASSERT_EQ(AddSeries(chart::kSeriesBar), 0);
    COleDispatchDriver bars = Series(0);
    ASSERT_EQ(bars.SetProperty(20, COleVariant(static_cast<int>(kBlue))), S_OK);
    Fill(bars, 120);
    // Both variables count black pixels: `outlined` with the default black pen, `blueOutlined`
    // after the pen has been given the bars' own blue. The test asks that more than half of the
    // black goes away; from 3000 black pixels, fewer than 1500 may stay.
    size_t outlined = 0;
    size_t blueOutlined = 0;
    {
        Picture picture(chart_, "series_bars_black_pen");
        outlined = CountOf(picture.image, 0x000000);
    }
    ASSERT_EQ(bars.Get(4).Get(23).SetProperty(1, COleVariant(static_cast<int>(kBlue))), S_OK);
    {
        Picture picture(chart_, "series_bars_own_pen");
        blueOutlined = CountOf(picture.image, 0x000000);
        EXPECT_GT(CountOf(picture.image, kBlue), 2000u);
    }
    // The bars' outlines no longer add black: what is left is the axes and labels.
    EXPECT_LT(blueOutlined * 2, outlined);
}

// Pixels within 2 of `c` in every channel.
size_t NearlyOf(const tarvex::DecodedImage& image, COLORREF c) {
    // Half of 255 is no whole number, so a mix may come out as 127 or 128 depending on the
    // rounding; the tolerance takes in both. Only the three colour bytes are compared, so alpha
    // has no say.
    const std::uint32_t want = SeriesLookPixel(c);
    size_t n = 0;
    for (std::uint32_t p : image.pixels) {
        bool near = true;
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((p >> shift) & 0xFF);
            const int b = static_cast<int>((want >> shift) & 0xFF);
            near = near && std::abs(a - b) <= 2;
        }
        n += near ? 1 : 0;
    }
    return n;
}

// Tells true blending with what is already drawn from merely lightening a colour towards white.
// Both give the same picture over an empty panel, so the test needs a second area underneath to
// see the difference.
TEST_F(ChartSeriesLooksTest, ASeeThroughAreaLeavesTheAreaBelowItVisible) {
    constexpr COLORREF kRed = 0x0000FF;
    constexpr COLORREF kBlue = 0xFF0000;
    ASSERT_EQ(chart_.Get(15).SetProperty(17, COleVariant::Bool(false)), S_OK);
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 0);
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 1);
    COleDispatchDriver below = Series(0);
    COleDispatchDriver above = Series(1);
    ASSERT_EQ(below.SetProperty(20, COleVariant(static_cast<int>(kRed))), S_OK);
    ASSERT_EQ(above.SetProperty(20, COleVariant(static_cast<int>(kBlue))), S_OK);
    // The same values: the later area covers the earlier one whole.
    Fill(below, 40);
    Fill(above, 40);
    size_t covered = 0;
    {
        Picture picture(chart_, "series_areas_opaque");
        EXPECT_EQ(CountOf(picture.image, kRed), 0u) << "an opaque area hides the one below";
        covered = CountOf(picture.image, kBlue);
    }
    EXPECT_GT(covered, 1000u);
    ASSERT_EQ(above.Get(2).SetProperty(82, COleVariant(50)), S_OK);
    {
        Picture picture(chart_, "series_areas_see_through");
        // Half of the red below shows through the blue: purple, not blue over white.
        EXPECT_GT(NearlyOf(picture.image, RGB(128, 0, 127)), covered * 9 / 10);
        // RGB(127, 127, 255) is blue mixed half with white. A single such pixel here would mean
        // that the upper area was mixed with white instead of the red below it.
        EXPECT_EQ(NearlyOf(picture.image, RGB(127, 127, 255)), 0u);
        EXPECT_EQ(CountOf(picture.image, kBlue), 0u);
    }
    // Over the white panel alone a see-through area reads as before: its colour lightened.
    ASSERT_EQ(chart_.InvokeMethod(37, {}), S_OK);
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 0);
    COleDispatchDriver alone = Series(0);
    ASSERT_EQ(alone.SetProperty(20, COleVariant(static_cast<int>(kBlue))), S_OK);
    ASSERT_EQ(alone.Get(2).SetProperty(82, COleVariant(50)), S_OK);
    Fill(alone, 40);
    {
        Picture picture(chart_, "series_area_see_through_alone");
        // `covered` comes from the opaque picture of the same 40 values, so it still serves as the
        // size of the area to expect.
        EXPECT_GT(NearlyOf(picture.image, RGB(127, 127, 255)), covered * 9 / 10);
    }
}

// ---- columns cut to their extremes ---------------------------------------------------------

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A small generator of its own, so that every run sees the same points.
struct Walk {
    std::uint64_t state;
    explicit Walk(std::uint64_t seed) : state(seed) {}
    double Next() {  // in [0, 1)
        // The multiplication and addition wrap modulo 2^64, which is defined for unsigned
        // integers, so the sequence is the same on every compiler.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Only the upper 31 bits are used. They give an integer from 0 to 2^31 - 1, which a double
        // holds exactly, so the quotient never reaches 1.
        return static_cast<double>(state >> 33) / static_cast<double>(1ull << 31);
    }
};

struct SeriesCase {
    std::string name;
    // Fills series 0 of the model (its axes may be set); the plot is about 300 columns wide.
    std::function<void(chart::ChartModel&)> fill;
    bool cut;  // whether the drawing cuts columns (more points than that in some column)
};

// `x` and `y` are called once for each point, in index order, which lets them carry state such as
// a walk's position. The order of the two calls within one point is unspecified in C++, so only
// one of them may draw from a given Walk; otherwise the points could differ between compilers.
void AddPoints(chart::ChartModel& m, int count, const std::function<double(int)>& x,
               const std::function<double(int)>& y) {
    for (int i = 0; i < count; ++i) m.AddPoint(0, x(i), y(i), "", 0);
}

// Each `fill` creates its Walk inside its own body, so every call starts from the seed again and
// all looks of a case get the same points.
std::vector<SeriesCase> SeriesCases() {
    const auto index = [](int i) { return static_cast<double>(i); };
    return {
        {"a random walk of 10k points",
         [=](chart::ChartModel& m) {
             Walk w(7);
             double v = 50;
             AddPoints(m, 10000, index, [&](int) { return v += w.Next() * 6 - 3; });
         },
         true},
        {"spikes up and down from a flat line",
         [=](chart::ChartModel& m) {
             Walk w(11);
             AddPoints(m, 10000, index, [&](int) {
                 // One draw decides both kinds of spike, about 0.3 % each. With some 33 points to
                 // a column a spike is usually a single point among flat ones, lost at once if a
                 // column's highest or lowest were dropped.
                 const double r = w.Next();
                 return r < 0.003 ? 95.0 : r > 0.997 ? 2.0 : 40.0;
             });
         },
         true},
        {"flat runs and jumps",
         [=](chart::ChartModel& m) {
             // Runs of 170 equal values step through 10, 22, 34 and on to 82. At about 30 points a
             // column a run ends within a column as a rule, so jumps fall inside columns as well
             // as between them.
             AddPoints(m, 9000, index, [](int i) { return 10.0 + (i / 170 % 7) * 12.0; });
         },
         true},
        {"descending with noise",
         [=](chart::ChartModel& m) {
             Walk w(3);
             AddPoints(m, 8000, index, [&](int i) { return 100.0 - i / 90.0 + w.Next() * 4; });
         },
         true},
        {"every point in one column",
         [=](chart::ChartModel& m) {
             // The fixed axis keeps the points, which lie between 500 and 500.03, inside one
             // column of about 3.3 units. That column is also the last one, which is kept whole,
             // so nothing is cut however many points it holds.
             m.timeAxis.automatic = false;
             m.timeAxis.minimum = 0;
             m.timeAxis.maximum = 1000;
             Walk w(5);
             AddPoints(
                 m, 3000, [](int i) { return 500.0 + i * 1e-5; },
                 [&](int) { return w.Next() * 100; });
         },
         false},
        {"the last column back at its lowest after its highest",
         [=](chart::ChartModel& m) {
             Walk w(13);
             // The last column (inside the plot): its highest, its lowest, up again and back
             // to its lowest.
             m.timeAxis.automatic = false;
             // The maximum of 6200 leaves room behind the last point at 5999. A column is about 21
             // units wide, so the 30 fixed points from 5970 on are enough to keep the random
             // values out of the last column.
             m.timeAxis.minimum = 0;
             m.timeAxis.maximum = 6200;
             AddPoints(m, 6000, index, [&](int i) {
                 // The end of the series reads 50, 95, 5, 50, 5. The last point equals the
                 // column's lowest, which was already reached at 5997, so keeping only the
                 // extremes would lose the way up and back.
                 if (i >= 5970) return i == 5996 ? 95.0 : i == 5997 || i == 5999 ? 5.0 : 50.0;
                 return w.Next() * 100;
             });
         },
         true},
        {"points on the columns' boundaries",
         [=](chart::ChartModel& m) {
             // The time axis 0..1000 over the plot's columns: each x half a column off a
             // column's place, where rounding goes to the next column.
             m.timeAxis.automatic = false;
             m.timeAxis.minimum = 0;
             m.timeAxis.maximum = 1000;
             HDC dc = CreateCompatibleDC(nullptr);
             // The plot's width is known only after a layout, so a copy of the model is laid out
             // at the size DrawCase uses, leaving `m` without the two helper points. Their values,
             // 0 and 100, span the range of the real ones, so that the value axis takes much the
             // same room.
             chart::ChartModel probe = m;
             probe.AddPoint(0, 0, 0, "", 0);
             probe.AddPoint(0, 1, 100, "", 0);
             const chart::ChartLayout layout = chart::LayoutChart(probe, dc, RECT{0, 0, 360, 240});
             DeleteDC(dc);
             // With a plot 300 pixels wide a column is 3.33 units, and the points stand in groups
             // of 20 at 1.67, 5.0, 8.33 and so on. The 400 groups reach beyond the axis maximum of
             // 1000.
             const double column = 1000.0 / (layout.plot.right - layout.plot.left);
             Walk w(17);
             AddPoints(
                 m, 8000, [&](int i) { return (i / 20 + 0.5) * column; },
                 [&](int) { return w.Next() * 100; });
         },
         true},
        {"missing values among the points",
         [=](chart::ChartModel& m) {
             Walk w(19);
             double v = 50;
             for (int i = 0; i < 9000; ++i) {
                 // `r` blanks x below 0.02 and y above 0.97, so never both in one point. The walk
                 // moves on even where the point is missing, so the line resumes at another
                 // height.
                 const double r = w.Next();
                 v += w.Next() * 10 - 5;
                 m.AddPoint(0, r < 0.02 ? kNaN : i, r > 0.97 ? kNaN : v, "", 0);
             }
             m.AddPoint(0, 9000, kNaN, "", 0);  // the last point missing
         },
         true},
        {"back and forth along the time axis",
         [=](chart::ChartModel& m) {
             // In the first part x jumps at random, so neighbouring points seldom share a column.
             // The second part starts again at x = 0 and advances one unit at a time, which puts
             // runs of points into the same column.
             Walk w(23);
             AddPoints(
                 m, 6000, [&](int) { return w.Next() * 1000; },
                 [&](int i) { return (i % 97) * 1.0; });
             AddPoints(m, 3000, index, [&](int) { return w.Next() * 100; });
         },
         true},
        {"part beyond the time axis on both sides",
         [=](chart::ChartModel& m) {
             // 3000 points lie before the axis and 2999 after it; between them about 13 points
             // fall on each column.
             m.timeAxis.automatic = false;
             m.timeAxis.minimum = 3000;
             m.timeAxis.maximum = 7000;
             Walk w(29);
             AddPoints(m, 10000, index, [&](int) { return w.Next() * 100; });
         },
         true},
        {"fewer points than columns",
         [=](chart::ChartModel& m) {
             Walk w(31);
             AddPoints(m, 120, index, [&](int) { return w.Next() * 100; });
         },
         false},
    };
}

struct Drawing {
    std::vector<std::uint32_t> pixels;
    int cut = 0, whole = 0;
};

// Draws the model into a 360 by 240 image with column cutting allowed or forbidden. The probe has
// to exist before the rendering starts, and its counts are read in the return expression, before
// it is destroyed.
Drawing DrawCase(const chart::ChartModel& model, bool cutting) {
    chart::OutlineProbe probe(cutting);
    tarvex::DecodedImage image;
    EXPECT_TRUE(chart::RenderChartImage(model, 360, 240, &image));
    return Drawing{image.pixels, probe.Cut(), probe.Whole()};
}

TEST(ChartColumnCutTest, LinesAndAreasCutToColumnsDrawThePixelsOfEveryPoint) {
    struct Look {
        std::string name;
        int kind;
        int transparency;
        bool edge;
    };
    // The last look has no edge pen, so its picture rests on the fill alone, while the opaque area
    // has fill and stroke together.
    const std::vector<Look> looks = {
        {"line", chart::kSeriesLine, 0, true},
        {"fast line", chart::kSeriesFastLine, 0, true},
        {"area", chart::kSeriesArea, 0, true},
        {"see-through area without edge", chart::kSeriesArea, 40, false}};
    for (const SeriesCase& c : SeriesCases()) {
        for (const Look& look : looks) {
            SCOPED_TRACE(c.name + ", " + look.name);
            chart::ChartModel model;
            model.legendVisible = false;
            ASSERT_EQ(model.AddSeries(look.kind), 0);
            model.SeriesAt(0)->transparency = look.transparency;
            model.SeriesAt(0)->edgeVisible = look.edge;
            // The series must already exist, because the fills add their points to index 0.
            c.fill(model);
            const Drawing cut = DrawCase(model, true);
            const Drawing whole = DrawCase(model, false);
            // One series gives one outline, counted either as cut or as whole. Checking the counts
            // keeps the pixel comparison meaningful: if cutting never took place, both pictures
            // would agree trivially.
            EXPECT_EQ(cut.cut, c.cut ? 1 : 0);
            EXPECT_EQ(cut.whole, c.cut ? 0 : 1);
            EXPECT_EQ(whole.cut, 0);
            EXPECT_EQ(whole.whole, 1);
            // An ASSERT, because the loop below indexes both vectors by the size of the first.
            ASSERT_EQ(cut.pixels.size(), whole.pixels.size());
            size_t differing = 0;
            for (size_t i = 0; i < cut.pixels.size(); ++i)
                differing += cut.pixels[i] != whole.pixels[i] ? 1 : 0;
            EXPECT_EQ(differing, 0u);
        }
    }
}

TEST(ChartColumnCutTest, OnlyOnePixelSolidPensOverACopyingMixCutColumns) {
    // 3000 points of a random walk over 300 columns, stroked and filled on a bitmap with each
    // pen and mix: cut where the pen allows it, and either way the pixels of every point.
    chart::ChartSeries series;
    Walk w(37);
    double v = 50;
    for (int i = 0; i < 3000; ++i) {
        chart::ChartPoint p;
        p.x = i;
        p.y = v += w.Next() * 16 - 8;
        series.points.push_back(p);
    }
    // The layout is written by hand so that no renderer is involved: 300 pixels for x from 0 to
    // 2999 makes about ten points a column.
    chart::ChartLayout layout;
    layout.plot = RECT{10, 10, 310, 190};
    layout.xMin = 0;
    layout.xMax = 2999;
    layout.yMin = -150;
    layout.yMax = 250;
    layout.axes = true;
    const chart::SeriesOutline all = chart::OutlineOf(series, layout, 0, 3000, false);
    const chart::SeriesOutline cut = chart::OutlineOf(series, layout, 0, 3000, true);
    ASSERT_EQ(all.points.size(), 3000u);
    EXPECT_FALSE(all.cut);
    // The x places 10 to 310 make 301 columns, so the limit that follows is 4 * 301 + 10 = 1214
    // points out of 3000.
    EXPECT_TRUE(cut.cut);
    // The columns' work: at most four points a column, and the last column whole.
    EXPECT_LE(cut.points.size(), 4u * 301 + 10);
    struct PenCase {
        std::string name;
        int style, width, rop;
        bool cuts;
    };
    // Cutting drops strokes that run over pixels already painted. A one-pixel solid pen that
    // copies its colour does not show that, and GDI draws width 0 as one pixel. With xor a second
    // stroke over a pixel undoes the first, a dash pattern depends on the length drawn before it,
    // and a wide pen reaches into neighbouring columns.
    const std::vector<PenCase> pens = {
        {"solid, one pixel", PS_SOLID, 1, R2_COPYPEN, true},
        {"solid, width 0", PS_SOLID, 0, R2_COPYPEN, true},
        {"no pen", PS_NULL, 1, R2_COPYPEN, true},
        {"solid, three pixels", PS_SOLID, 3, R2_COPYPEN, false},
        {"solid, two pixels", PS_SOLID, 2, R2_COPYPEN, false},
        {"dashed", PS_DASH, 1, R2_COPYPEN, false},
        {"dotted", PS_DOT, 1, R2_COPYPEN, false},
        {"inside frame", PS_INSIDEFRAME, 1, R2_COPYPEN, false},
        {"one pixel, xor", PS_SOLID, 1, R2_XORPEN, false},
        {"one pixel, merged", PS_SOLID, 1, R2_MERGEPEN, false},
    };
    for (const PenCase& pc : pens) {
        for (const bool area : {false, true}) {
            SCOPED_TRACE(pc.name + (area ? ", area" : ", line"));
            // Index 0 holds the drawing that may cut, index 1 the one through every point.
            std::vector<std::uint32_t> drawn[2];
            bool cuts = false;
            for (const bool mayCut : {true, false}) {
                std::uint32_t* bits = nullptr;
                HBITMAP bitmap = tarvex::gfx::CreateDib32(320, 200, &bits, true);
                HDC dc = CreateCompatibleDC(nullptr);
                const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
                const RECT back{0, 0, 320, 200};
                HBRUSH white = CreateSolidBrush(0xFFFFFF);
                // The background has to be known, since the xor and merge mixes work on the pixels
                // already there. FillRect does not use the mix mode, which is set afterwards.
                FillRect(dc, &back, white);
                DeleteObject(white);
                IntersectClipRect(dc, 11, 11, 310, 190);
                SetROP2(dc, pc.rop);
                HPEN pen = CreatePen(pc.style, pc.width, RGB(200, 30, 30));
                HBRUSH brush = CreateSolidBrush(RGB(30, 30, 200));
                const HGDIOBJ oldPen = SelectObject(dc, pen);
                const HGDIOBJ oldBrush = SelectObject(dc, brush);
                // The answer depends on the pen and the mix, so the question comes after both have
                // been set on the DC.
                if (mayCut) cuts = chart::CutsColumnsExactly(dc);
                // A wide pen's outline is a union of shapes a segment: its first 60 columns.
                const chart::SeriesOutline o =
                    chart::OutlineOf(series, layout, 0, pc.width > 1 ? 600 : 3000, mayCut && cuts);
                EXPECT_EQ(o.cut, mayCut && cuts);
                std::vector<POINT> shape = o.points;
                if (area) {
                    // The outline goes on from its last point down to y = 150, then back below its
                    // first point, and Polygon closes it from there. The order matters: swapped,
                    // the two base points would make the sides cross.
                    shape.push_back({shape.back().x, 150});
                    shape.push_back({shape.front().x, 150});
                    Polygon(dc, shape.data(), static_cast<int>(shape.size()));
                } else {
                    Polyline(dc, shape.data(), static_cast<int>(shape.size()));
                }
                // GDI does not delete an object properly while it is selected in a DC, so the old
                // ones go back in first; the same holds for the bitmap.
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(pen);
                DeleteObject(brush);
                SelectObject(dc, oldBitmap);
                DeleteDC(dc);
                // The stride is in bytes, hence the division by four for 32-bit pixels. Rows are
                // read through it rather than by assuming 320 pixels from one row to the next.
                const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(bitmap);
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 320; ++x)
                        drawn[mayCut ? 0 : 1].push_back(
                            view.pixels[static_cast<size_t>(y) * (view.stride / 4) + x]);
                DeleteObject(bitmap);
            }
            EXPECT_EQ(cuts, pc.cuts);
            size_t differing = 0;
            for (size_t i = 0; i < drawn[0].size(); ++i)
                differing += drawn[0][i] != drawn[1][i] ? 1 : 0;
            EXPECT_EQ(differing, 0u);
        }
    }
}

// Points of one column share their x, so the moves between them are vertical and enclose no
// surface. Only the segments from one column to the next bound the fill, and these join one
// column's last point to the next one's first. This holds without a pen, since a stroke would
// paint the vertical moves.
TEST(ChartColumnCutTest, AnAreaFilledThroughItsColumnsEndsFillsThePixelsOfEveryPoint) {
    // Filled with no pen, in both fill modes: through every point, and through each column's
    // first and last point alone. A walk ahead in x, and one going back and forth.
    for (const bool ahead : {true, false}) {
        std::vector<POINT> outline;
        Walk w(41);
        double v = 90;
        for (int i = 0; i < 4000; ++i) {
            v += w.Next() * 20 - 10;
            // Runs of 14 points a column; back and forth: 40 columns right, 40 left, again.
            const int column = i / 14, turn = column % 80;
            // Ahead, x runs from 12 to 297. Back and forth it climbs in steps of 6 from 12 to 252
            // at turn 40 and comes down to 18 at turn 79, so later passes lie over earlier ones.
            const int x = ahead ? 12 + column : 12 + 6 * (turn < 40 ? turn : 80 - turn);
            // The limits lie outside the 200 rows of the bitmap on both sides, so the outline also
            // leaves the picture. `v` itself is not limited, only the point made from it.
            outline.push_back({x, static_cast<LONG>(std::clamp(v, -40.0, 240.0))});
        }
        const std::vector<POINT> ends = chart::ColumnEnds(outline);
        // 4000 points in runs of 14 make 286 columns, so two points each give at most 572, below
        // the limit of 666.
        EXPECT_LT(ends.size(), outline.size() / 6);
        // The modes differ where the outline crosses itself: alternate counts crossings, winding
        // their direction. Dropping points must change neither.
        for (const int mode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE(std::string(ahead ? "ahead" : "back and forth") +
                         (mode == WINDING ? ", winding" : ", alternate"));
            std::vector<std::uint32_t> drawn[2];
            for (int k = 0; k < 2; ++k) {
                std::vector<POINT> shape = k == 0 ? ends : outline;
                // Both shapes take their base points from the full outline, so they differ only in
                // the points between.
                shape.push_back({outline.back().x, 150});
                shape.push_back({outline.front().x, 150});
                std::uint32_t* bits = nullptr;
                HBITMAP bitmap = tarvex::gfx::CreateDib32(320, 200, &bits, true);
                HDC dc = CreateCompatibleDC(nullptr);
                const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
                SetPolyFillMode(dc, mode);
                HBRUSH brush = CreateSolidBrush(RGB(30, 30, 200));
                const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
                const HGDIOBJ oldBrush = SelectObject(dc, brush);
                Polygon(dc, shape.data(), static_cast<int>(shape.size()));
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(brush);
                SelectObject(dc, oldBitmap);
                DeleteDC(dc);
                const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(bitmap);
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 320; ++x)
                        drawn[k].push_back(
                            view.pixels[static_cast<size_t>(y) * (view.stride / 4) + x]);
                DeleteObject(bitmap);
            }
            size_t differing = 0, filled = 0;
            for (size_t i = 0; i < drawn[0].size(); ++i) {
                differing += drawn[0][i] != drawn[1][i] ? 1 : 0;
                // The bitmap is not painted beforehand, and the brush has no zero channel, so a
                // nonzero pixel is one that the polygon filled.
                filled += drawn[1][i] != 0 ? 1 : 0;
            }
            // Without this lower bound two empty pictures would count as equal and the comparison
            // would prove nothing.
            EXPECT_GT(filled, 5000u);
            EXPECT_EQ(differing, 0u);
        }
    }
}

}  // namespace
