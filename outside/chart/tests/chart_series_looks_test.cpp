// The looks of an area and of bars that the chart draws: an area's transparency and edge pen,
// the bars' outline pen, each path read back from the model and seen in the picture; the other
// puts below those objects only recorded. Screenshots in <build>/artefacts/outside-chart/.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/chart_renderer.h"
#include "chart_fixture.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using ChartSeriesLooksTest = ChartWindowFixture;

std::uint32_t SeriesLookPixel(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

size_t CountOf(const tarvex::DecodedImage& image, COLORREF c) {
    size_t n = 0;
    for (std::uint32_t p : image.pixels) n += (p | 0xFF000000u) == SeriesLookPixel(c) ? 1 : 0;
    return n;
}

class Picture {
public:
    explicit Picture(COleDispatchDriver& chart, const std::string& keep) {
        const std::string png = folder_.Path() + "/chart.png";
        EXPECT_EQ(chart.Get(9).Get(13).InvokeMethod(13, {COleVariant(png)}), S_OK);
        EXPECT_EQ(tarvex::LoadImageFile(png, &image), tarvex::ImageError::None);
        const std::string shots = tarvex_test::BuildPath("artefacts/outside-chart");
        std::filesystem::create_directories(shots);
        std::filesystem::copy_file(png, shots + "/" + keep + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    tarvex::DecodedImage image;

private:
    tarvex_test::TempFolder folder_;
};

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
    const chart::ChartSeries& a = *model_->SeriesAt(0);
    const chart::ChartSeries& b = *model_->SeriesAt(1);
    EXPECT_TRUE(a.edgeVisible);
    EXPECT_EQ(a.edgeColour, 0x000000u);
    EXPECT_EQ(a.transparency, 0);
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
    EXPECT_EQ(model_->look.count("series.2.82"), 1u) << "recorded too";
    EXPECT_EQ(area.Get(2).SetProperty(82, COleVariant("much")), DISP_E_TYPEMISMATCH);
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
    size_t opaque = 0;
    {
        Picture picture(chart_, "series_area_opaque");
        opaque = CountOf(picture.image, kRed);
    }
    EXPECT_GT(opaque, 1000u);
    ASSERT_EQ(area.Get(2).SetProperty(82, COleVariant(60)), S_OK);
    ASSERT_EQ(area.Get(2).Get(4).SetProperty(4, COleVariant::Bool(false)), S_OK);
    {
        Picture picture(chart_, "series_area_light");
        EXPECT_EQ(CountOf(picture.image, kRed), 0u);
        // 60 % of white over red.
        EXPECT_GT(CountOf(picture.image, RGB(255, 153, 153)), opaque * 9 / 10);
    }

    ASSERT_EQ(chart_.InvokeMethod(37, {}), S_OK);
    ASSERT_EQ(AddSeries(chart::kSeriesBar), 0);
    COleDispatchDriver bars = Series(0);
    ASSERT_EQ(bars.SetProperty(20, COleVariant(static_cast<int>(kBlue))), S_OK);
    Fill(bars, 120);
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
        EXPECT_GT(NearlyOf(picture.image, RGB(127, 127, 255)), covered * 9 / 10);
    }
}

}  // namespace
