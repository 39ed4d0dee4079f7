// The chart window on the headless screen: made by class id and by class name, pictures written
// through the export path (size, sampled pixels), the kept drawing taking points by columns,
// and screenshots of each kind of chart in <build>/artefacts/outside-chart/.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_renderer.h"
#include "chart_fixture.h"
#include "chart_picture.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using ChartWindowTest = ChartWindowFixture;

constexpr COLORREF kBlue = 0xFF0000;  // Windows RGB: blue in the high byte

std::uint32_t PixelOf(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void Shot(tarvex::display::HeadlessDisplay& display, const std::string& name) {
    display.PumpUntilIdle();
    const std::string folder = tarvex_test::BuildPath("artefacts/outside-chart");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(display.Capture(folder + "/" + name + ".png"));
}

TEST_F(ChartWindowTest, ThePictureExportWritesTheChartAtTheWindowsSize) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    COleDispatchDriver series = Series(0);
    ASSERT_EQ(series.SetProperty(20, COleVariant(static_cast<int>(kBlue))), S_OK);
    ASSERT_EQ(series.Get(43).SetProperty(2, COleVariant::Bool(true)), S_OK);
    // A flat line at 50 in a range of 0..100 over three days.
    ASSERT_EQ(chart_.Get(2).Get(1).InvokeMethod(53, {COleVariant(0.0), COleVariant(100.0)}), S_OK);
    for (int h = 0; h <= 72; ++h)
        ASSERT_EQ(series.InvokeMethod(48, {COleVariant(46373.0 + h / 24.0), COleVariant(50.0),
                                           COleVariant(""), COleVariant(0)}),
                  S_OK);
    ASSERT_EQ(chart_.Get(15).SetProperty(17, COleVariant::Bool(false)), S_OK);
    tarvex_test::TempFolder folder;
    const std::string png = folder.Path() + "/chart.png";
    ASSERT_EQ(chart_.Get(9).Get(13).InvokeMethod(13, {COleVariant(png)}), S_OK);
    tarvex::DecodedImage image;
    ASSERT_EQ(tarvex::LoadImageFile(png, &image), tarvex::ImageError::None);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 440);
    HDC dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout = chart::LayoutChart(*model_, dc, RECT{0, 0, 640, 440});
    DeleteDC(dc);
    const int mid = (layout.plot.left + layout.plot.right) / 2;
    const int y = chart::YToScreen(layout, 50.0);
    EXPECT_EQ(image.pixels[static_cast<size_t>(y) * 640 + mid], PixelOf(kBlue));
    EXPECT_EQ(image.pixels[static_cast<size_t>(y - 20) * 640 + mid + 3], PixelOf(0xFFFFFF));
    EXPECT_EQ(image.pixels[5 * 640 + 5], PixelOf(0xFFFFFF));
    // GIF through its own path.
    const std::string gif = folder.Path() + "/chart.gif";
    ASSERT_EQ(chart_.Get(9).Get(14).InvokeMethod(13, {COleVariant(gif)}), S_OK);
    ASSERT_EQ(tarvex::LoadImageFile(gif, &image), tarvex::ImageError::None);
    EXPECT_EQ(image.width, 640);
    // After a resize the picture follows the window.
    SetWindowPos(window_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(chart_.Get(9).Get(13).InvokeMethod(13, {COleVariant(png)}), S_OK);
    ASSERT_EQ(tarvex::LoadImageFile(png, &image), tarvex::ImageError::None);
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 200);
}

TEST_F(ChartWindowTest, APieFillsItsSlicesInTheirColours) {
    ASSERT_EQ(AddSeries(chart::kSeriesPie), 0);
    COleDispatchDriver pie = Series(0);
    // Half fault, half normal: the right half of the circle is the first slice (clockwise from
    // the top), the left half the second.
    ASSERT_EQ(pie.InvokeMethod(46, {COleVariant(3.0), COleVariant("\xe6\x95\x85\xe9\x9a\x9c"),
                                    COleVariant(0x8080F0)}),
              S_OK);
    ASSERT_EQ(pie.InvokeMethod(46, {COleVariant(3.0), COleVariant("\xe6\xad\xa3\xe5\xb8\xb8"),
                                    COleVariant(0x9AFA00)}),
              S_OK);
    tarvex::DecodedImage image;
    ASSERT_TRUE(chart::RenderChartImage(*model_, 400, 300, &image));
    HDC dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout = chart::LayoutChart(*model_, dc, RECT{0, 0, 400, 300});
    DeleteDC(dc);
    ASSERT_EQ(layout.pieSeries, 0);
    const int cx = (layout.plot.left + layout.plot.right) / 2;
    const int cy = (layout.plot.top + layout.plot.bottom) / 2;
    EXPECT_EQ(image.pixels[static_cast<size_t>(cy) * 400 + cx + 20], PixelOf(0x8080F0));
    EXPECT_EQ(image.pixels[static_cast<size_t>(cy) * 400 + cx - 20], PixelOf(0x9AFA00));
    EXPECT_EQ(chart::HitTestPoint(*model_, layout, 0, cx + 20, cy), 0);
    EXPECT_EQ(chart::HitTestPoint(*model_, layout, 0, cx - 20, cy), 1);
    EXPECT_EQ(chart::HitTestPoint(*model_, layout, 0, 1, 1), -1);
    EXPECT_FALSE(chart::RenderChartImage(*model_, 0, 10, &image));
    Shot(*display_, "pie-zh");
}

// A pie's labels stand beside its slices: a pie of long labels is made smaller so that no label
// is cut at the picture's edges (labels with blanks taking two lines where that keeps the pie
// larger), and a pie whose labels fit keeps its plain size.
TEST_F(ChartWindowTest, APieLeavesItsLabelsRoomInsideThePicture) {
    struct Case {
        std::vector<std::string> labels;
        int width, height;
        bool shrinks, wraps;
    };
    const Case cases[] = {
        {{"Headquarters", "Windows server"}, 261, 240, true, true},
        {{"\xe6\x80\xbb\xe9\x83\xa8\xe6\x9c\xba\xe6\x88\xbf\xe6\x9c\x8d\xe5\x8a\xa1\xe5\x99\xa8",
          "Database tier servers", "Switches and routers", "Web servers"},
         300,
         200,
         false,
         true},
        {{"a", "b"}, 400, 300, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.front());
        model_->RemoveAllSeries();
        model_->legendVisible = false;  // as the fault report's pies
        ASSERT_EQ(AddSeries(chart::kSeriesPie), 0);
        COleDispatchDriver pie = Series(0);
        for (size_t i = 0; i < c.labels.size(); ++i)
            ASSERT_EQ(pie.InvokeMethod(46, {COleVariant(1.0), COleVariant(c.labels[i].c_str()),
                                            COleVariant(i % 2 ? 0x9AFA00 : 0x8080F0)}),
                      S_OK);
        HDC dc = CreateCompatibleDC(nullptr);
        const chart::ChartLayout layout =
            chart::LayoutChart(*model_, dc, RECT{0, 0, c.width, c.height});
        chart::ChartModel unlabelled = *model_;
        for (auto& point : unlabelled.SeriesAt(0)->points) point.label.clear();
        const chart::ChartLayout plain =
            chart::LayoutChart(unlabelled, dc, RECT{0, 0, c.width, c.height});
        DeleteDC(dc);
        EXPECT_EQ(layout.pieRadius < plain.pieRadius, c.shrinks);
        EXPECT_EQ(layout.pieLabelsWrap, c.wraps);
        tarvex::DecodedImage image;
        ASSERT_TRUE(chart::RenderChartImage(*model_, c.width, c.height, &image));
        auto dark = [&](int x, int y) {
            const std::uint32_t p = image.pixels[static_cast<size_t>(y) * c.width + x];
            return (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80;
        };
        // Nothing of a label touches the picture's edges, and labels stand on both sides.
        const int cx = (layout.plot.left + layout.plot.right) / 2;
        const int cy = (layout.plot.top + layout.plot.bottom) / 2;
        int left = 0, right = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (!dark(x, y)) continue;
                EXPECT_TRUE(x > 1 && x < c.width - 2 && y > 1 && y < c.height - 2)
                    << "at " << x << "," << y;
                if (std::abs(y - cy) > layout.pieRadius) continue;
                if (x < cx - layout.pieRadius - 2) ++left;
                if (x > cx + layout.pieRadius + 2) ++right;
            }
        }
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
    }
    Shot(*display_, "pie-long-labels");
}

TEST_F(ChartWindowTest, EachKindOfChartDraws) {
    struct Kind {
        int kind;
        const char* name;
    };
    for (const Kind& k : {Kind{chart::kSeriesLine, "line"}, Kind{chart::kSeriesBar, "bar"},
                          Kind{chart::kSeriesArea, "area"}, Kind{chart::kSeriesGauge, "gauge"}}) {
        ASSERT_EQ(chart_.InvokeMethod(55, {}), S_OK);
        ASSERT_EQ(
            chart_.Get(22).Get(6).SetProperty(201, COleVariant(std::string("Chart ") + k.name)),
            S_OK);
        ASSERT_EQ(AddSeries(k.kind), 0);
        COleDispatchDriver s = Series(0);
        if (k.kind == chart::kSeriesGauge) {
            ASSERT_EQ(s.Get(239).SetProperty(304, COleVariant(100.0)), S_OK);
            ASSERT_EQ(s.Get(239).SetProperty(203, COleVariant(64.0)), S_OK);
        } else {
            ASSERT_EQ(s.Get(43).SetProperty(2, COleVariant::Bool(true)), S_OK);
            ASSERT_EQ(chart_.Get(2).Get(4).Get(11).SetProperty(6, COleVariant("mm-dd hh:nn")),
                      S_OK);
            ASSERT_EQ(chart_.Get(2).Get(1).Get(30).SetProperty(2, COleVariant("CPU %")), S_OK);
            for (int h = 0; h < 24; ++h)
                ASSERT_EQ(s.InvokeMethod(48, {COleVariant(46376.0 + h / 24.0),
                                              COleVariant(40.0 + 30.0 * ((h * 7) % 11) / 11.0),
                                              COleVariant(""), COleVariant(0)}),
                          S_OK);
        }
        Shot(*display_, std::string("kind-") + k.name);
        tarvex::DecodedImage image;
        ASSERT_TRUE(chart::RenderChartImage(*model_, 320, 240, &image));
        // Something of the series' colour is on the picture.
        const std::uint32_t colour = PixelOf(model_->SeriesColour(0));
        size_t found = 0;
        for (std::uint32_t p : image.pixels) found += p == colour;
        EXPECT_GT(found, 10u) << k.name;
    }
}

TEST_F(ChartWindowTest, ALongLineDrawsTheSamePixelsAsEveryPoint) {
    // 20k points in a 300-pixel plot: each column's extremes stand for the points between.
    chart::ChartModel all;
    ASSERT_EQ(all.AddSeries(chart::kSeriesLine), 0);
    for (int i = 0; i < 20000; ++i)
        all.AddPoint(0, i, ((i * 7919) % 1000) / 10.0 + (i % 2000 == 0 ? 400 : 0), "", 0);
    all.legendVisible = false;
    tarvex::DecodedImage image;
    ASSERT_TRUE(chart::RenderChartImage(all, 360, 240, &image));
    HDC dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout = chart::LayoutChart(all, dc, RECT{0, 0, 360, 240});
    DeleteDC(dc);
    // The highest spike and the floor both show in their columns.
    const std::uint32_t colour = PixelOf(all.SeriesColour(0));
    const int spikeX = chart::XToScreen(layout, 2000);
    const int spikeY = chart::YToScreen(layout, 400 + ((2000 * 7919) % 1000) / 10.0);
    bool spike = false;
    for (int dy = -1; dy <= 1; ++dy)
        spike = spike || image.pixels[static_cast<size_t>(spikeY + dy) * 360 + spikeX] == colour;
    EXPECT_TRUE(spike);
}

// A chart of `kind` over 20k points drawn into a fresh bitmap, or with only one point out of
// sight and the whole outline of the 20k points drawn over it by hand: each pixel of both.
std::vector<std::uint32_t> Drawn(int kind, bool byHand) {
    constexpr int kW = 360, kH = 240, kCount = 20000;
    const auto y = [](int i) { return ((i * 7919) % 1000) / 10.0 + (i % 2000 == 0 ? 15 : 0); };
    chart::ChartModel model;
    model.legendVisible = false;
    model.valueAxis.automatic = model.timeAxis.automatic = false;
    model.valueAxis.maximum = 120.0;
    model.timeAxis.maximum = kCount;
    EXPECT_EQ(model.AddSeries(kind), 0);
    if (byHand)
        model.AddPoint(0, -5000.0, 50.0, "", 0);
    else
        for (int i = 0; i < kCount; ++i) model.AddPoint(0, i, y(i), "", 0);
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(kW, kH, &bits, true);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT area{0, 0, kW, kH};
    chart::DrawChart(model, dc, area);
    if (byHand) {
        const chart::ChartLayout layout = chart::LayoutChart(model, dc, area);
        std::vector<POINT> outline;
        for (int i = 0; i < kCount; ++i)
            outline.push_back({chart::XToScreen(layout, i), chart::YToScreen(layout, y(i))});
        const COLORREF colour = model.SeriesColour(0);
        IntersectClipRect(dc, layout.plot.left + 1, layout.plot.top + 1, layout.plot.right,
                          layout.plot.bottom);
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HBRUSH brush = CreateSolidBrush(colour);
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        const HGDIOBJ oldBrush = SelectObject(dc, brush);
        if (kind == chart::kSeriesArea) {
            std::vector<POINT> shape = outline;
            const int base = chart::YToScreen(layout, 0.0);
            shape.push_back({outline.back().x, base});
            shape.push_back({outline.front().x, base});
            Polygon(dc, shape.data(), static_cast<int>(shape.size()));
            HPEN edge = CreatePen(PS_SOLID, 1, model.SeriesAt(0)->edgeColour);
            SelectObject(dc, edge);
            DeleteObject(pen);
            pen = edge;
        }
        Polyline(dc, outline.data(), static_cast<int>(outline.size()));
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(bitmap);
    std::vector<std::uint32_t> out;
    for (int row = 0; row < kH; ++row)
        for (int x = 0; x < kW; ++x)
            out.push_back(view.pixels[static_cast<size_t>(row) * (view.stride / 4) + x] |
                          0xFF000000u);
    DeleteObject(bitmap);
    return out;
}

TEST_F(ChartWindowTest, LongSeriesDrawTheSamePixelsAsTheirWholeOutline) {
    for (const int kind : {chart::kSeriesLine, chart::kSeriesFastLine, chart::kSeriesArea}) {
        SCOPED_TRACE(kind);
        const std::vector<std::uint32_t> drawn = Drawn(kind, false);
        const std::vector<std::uint32_t> whole = Drawn(kind, true);
        ASSERT_EQ(drawn.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != whole[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(ChartWindowTest, AHiddenChartStillWritesItsPicture) {
    // Charts made only for a file are never shown: WS_CHILD without WS_VISIBLE, as the report
    // builders make them.
    CLSID id{};
    ASSERT_TRUE(ClsidFromString(chart::kChartClassId, &id));
    HWND hidden =
        AfxCreateControlWindow(id, nullptr, WS_CHILD, RECT{0, 0, 261, 240}, parent_, 10000);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden));
    COleDispatchDriver chart(AfxGetControlDispatch(hidden));
    ASSERT_EQ(chart.InvokeMethod(28, {COleVariant(chart::kSeriesPie)}), S_OK);
    COleVariant object;
    std::shared_ptr<IDispatch> series;
    ASSERT_EQ(chart.InvokeMethod(56, {COleVariant(0)}, &object), S_OK);
    ASSERT_TRUE(object.ToDispatch(&series));
    ASSERT_EQ(COleDispatchDriver(series).InvokeMethod(
                  46, {COleVariant(1.0), COleVariant("only"), COleVariant(0x0000FF)}),
              S_OK);
    tarvex_test::TempFolder folder;
    const std::string png = folder.Path() + "/sumcount.png";
    ASSERT_EQ(chart.Get(9).Get(13).InvokeMethod(13, {COleVariant(png)}), S_OK);
    tarvex::DecodedImage image;
    ASSERT_EQ(tarvex::LoadImageFile(png, &image), tarvex::ImageError::None);
    EXPECT_EQ(image.width, 261);
    EXPECT_EQ(image.height, 240);
    // The single slice is a whole disc in its colour around the plot's centre.
    size_t red = 0;
    for (std::uint32_t p : image.pixels) red += p == PixelOf(0x0000FF);
    EXPECT_GT(red, 261u * 240u / 8);
    ASSERT_EQ(chart.InvokeMethod(37, {}), S_OK);
    ASSERT_EQ(chart.InvokeMethod(55, {}), S_OK);
    DestroyWindow(hidden);
}

TEST(ChartClassTest, RegisteringTwiceKeepsOneClassAndOneClassId) {
    ASSERT_TRUE(chart::RegisterChartWindowClass());
    ASSERT_TRUE(chart::RegisterChartWindowClass());
    CLSID id{};
    ASSERT_TRUE(ClsidFromString(chart::kChartClassId, &id));
    EXPECT_EQ(AfxControlClassName(id), chart::kChartWindowClassName);
    WNDCLASS info{};
    EXPECT_TRUE(GetClassInfo(nullptr, chart::kChartWindowClassName, &info));
    EXPECT_EQ(chart::ChartModelOf(nullptr), nullptr);
}

// The window's pixels on the composed screen, alpha dropped.
std::vector<std::uint32_t> OnScreen(tarvex::display::HeadlessDisplay& display, HWND window) {
    display.PumpUntilIdle();
    RECT r{};
    GetWindowRect(window, &r);
    const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(display.Compose());
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(view.pixels[static_cast<size_t>(y) * (view.stride / 4) + x] |
                          0xFF000000u);
    return out;
}

// The model drawn afresh at the window's client size.
std::vector<std::uint32_t> Fresh(chart::ChartModel& model, HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    model.UpdateDerived();
    tarvex::DecodedImage image;
    EXPECT_TRUE(chart::RenderChartImage(model, r.right, r.bottom, &image));
    for (auto& p : image.pixels) p |= 0xFF000000u;
    return image.pixels;
}

TEST_F(ChartWindowTest, RepaintsShowTheDrawingOfTheModelAsItIsNow) {
    ASSERT_EQ(AddSeries(chart::kSeriesArea), 0);
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 1);
    COleDispatchDriver area = Series(0), line = Series(1);
    // Far more points than pixel columns, so that the drawing is the costly kind.
    for (int i = 0; i < 3000; ++i) {
        const double x = 46373.0 + i / 1000.0;
        ASSERT_EQ(area.InvokeMethod(48, {COleVariant(x), COleVariant(50 + 40 * std::sin(i * 0.05)),
                                         COleVariant(""), COleVariant(0)}),
                  S_OK);
        ASSERT_EQ(line.InvokeMethod(48, {COleVariant(x), COleVariant(20.0 + i % 7), COleVariant(""),
                                         COleVariant(0)}),
                  S_OK);
    }
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    const auto repaint = [this] { InvalidateRect(window_, nullptr, FALSE); };
    const Case cases[] = {
        {"moved away and back",
         [this] {
             SetWindowPos(window_, nullptr, 200, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
             display_->PumpUntilIdle();
             SetWindowPos(window_, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         },
         false},
        {"uncovered", repaint, false},
        {"hidden and shown",
         [this] {
             ShowWindow(window_, SW_HIDE);
             display_->PumpUntilIdle();
             ShowWindow(window_, SW_SHOW);
         },
         false},
        {"a point added through its series",
         [&] {
             ASSERT_EQ(line.InvokeMethod(48, {COleVariant(46376.5), COleVariant(95.0),
                                              COleVariant(""), COleVariant(0)}),
                       S_OK);
         },
         true},
        {"points added one by one before a paint",
         [&] {
             for (int i = 0; i < 50; ++i)
                 ASSERT_EQ(line.InvokeMethod(
                               48, {COleVariant(46376.6 + i / 1000.0), COleVariant(60.0 + i % 9),
                                    COleVariant(""), COleVariant(0)}),
                           S_OK);
         },
         true},
        {"a point added after the waiting repaint was taken back",
         [&] {
             ASSERT_EQ(line.InvokeMethod(48, {COleVariant(46376.7), COleVariant(10.0),
                                              COleVariant(""), COleVariant(0)}),
                       S_OK);
             ValidateRect(window_, nullptr);
             ASSERT_EQ(line.InvokeMethod(48, {COleVariant(46376.8), COleVariant(90.0),
                                              COleVariant(""), COleVariant(0)}),
                       S_OK);
         },
         true},
        {"a point added while only a corner waits for its repaint",
         [&] {
             ASSERT_EQ(line.InvokeMethod(48, {COleVariant(46376.9), COleVariant(30.0),
                                              COleVariant(""), COleVariant(0)}),
                       S_OK);
             ValidateRect(window_, nullptr);
             const RECT corner{0, 0, 20, 20};
             InvalidateRect(window_, &corner, FALSE);
             ASSERT_EQ(line.InvokeMethod(48, {COleVariant(46377.0), COleVariant(70.0),
                                              COleVariant(""), COleVariant(0)}),
                       S_OK);
         },
         true},
        {"a colour through its series",
         [&] { ASSERT_EQ(line.SetProperty(20, COleVariant(static_cast<int>(kBlue))), S_OK); },
         true},
        {"the header written on the model itself",
         [&] {
             model_->header = "Received";
             repaint();
         },
         true},
        {"a point added on the model itself",
         [&] {
             model_->AddPoint(0, 46376.0, 5.0, "", 0);
             repaint();
         },
         true},
        {"zoomed",
         [&] {
             model_->Zoom(46373.5, 46375.0, 0.0, 100.0);
             repaint();
         },
         true},
        {"put back from the zoom",
         [&] {
             model_->UnZoom();
             repaint();
         },
         true},
        {"made smaller",
         [this] { SetWindowPos(window_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER); },
         true},
        {"put back to its size",
         [this] { SetWindowPos(window_, nullptr, 0, 0, 640, 440, SWP_NOMOVE | SWP_NOZORDER); },
         true},
        {"the border, then the same again",
         [&] {
             model_->panel.borderVisible = true;
             repaint();
             display_->PumpUntilIdle();
             repaint();
         },
         true},
    };
    std::vector<std::uint32_t> before = OnScreen(*display_, window_);
    ASSERT_EQ(before, Fresh(*model_, window_));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        const std::vector<std::uint32_t> now = OnScreen(*display_, window_);
        EXPECT_EQ(now, Fresh(*model_, window_)) << "the screen shows the model as it is";
        if (c.changes)
            EXPECT_NE(now, before);
        else
            EXPECT_EQ(now, before);
        before = now;
    }
}

// The kept drawing of a chart sliding over time: a day of one-minute points on set axes. Points
// added at the end or removed from the front are drawn by the columns they reach, and moves of
// the time axis by whole columns (from one column to nearly the plot's width, summing past it
// again and again) scroll the kept plot; whatever way the picture took a change, and whatever
// part of the window a paint is clipped to, it shows what a fresh drawing of the model shows
// and leaves the rest of the window alone.
TEST(ChartPictureTest, PointsTakenByColumnsShowWhatAFreshDrawingShows) {
    constexpr int kWidth = 300, kHeight = 200;
    constexpr double kDay = 46386.0;  // an OLE date
    constexpr double kMinute = 1.0 / 1440;
    chart::ChartModel model;
    model.header = "Port 1(Inbound rate)";
    model.legendVisible = false;
    ASSERT_EQ(model.AddSeries(chart::kSeriesFastLine), 0);
    model.SeriesAt(0)->xDateTime = true;
    model.SeriesAt(0)->colour = kBlue;
    const auto value = [](int minute) {
        return 50 + 45 * std::sin(minute * 0.01) * std::cos(minute * 0.37);
    };
    int next = -10;  // the first ten minutes lie before the axis' start
    for (; next < 1440; ++next) model.AddPoint(0, kDay + next * kMinute, value(next), "", 0);
    const auto setAxes = [&](double start) {
        model.timeAxis.automatic = false;
        model.timeAxis.automaticMinimum = model.timeAxis.automaticMaximum = false;
        model.timeAxis.minimum = start;
        model.timeAxis.maximum = start + 1.0 + 5 * kMinute;  // a few minutes ahead
        model.valueAxis.automatic = false;
        model.valueAxis.minimum = 0;
        model.valueAxis.maximum = 100;
        ++model.revision;
    };
    setAxes(kDay);

    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP target = tarvex::gfx::CreateDib32(kWidth, kHeight, nullptr, true);
    ASSERT_NE(target, nullptr);
    const HGDIOBJ old = SelectObject(screen, target);
    chart::ChartPicture picture;
    const auto shown = [&] {
        std::vector<std::uint32_t> out;
        const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(target);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out.push_back(view.pixels[static_cast<size_t>(y) * (view.stride / 4) + x] |
                              0xFF000000u);
        return out;
    };
    const auto fresh = [&] {
        tarvex::DecodedImage image;
        EXPECT_TRUE(chart::RenderChartImage(model, kWidth, kHeight, &image));
        for (auto& p : image.pixels) p |= 0xFF000000u;
        return image.pixels;
    };
    ASSERT_TRUE(picture.Paint(model, screen, kWidth, kHeight));
    ASSERT_EQ(shown(), fresh());
    ASSERT_EQ(picture.Drawings(), 1);

    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++next)
            model.AddPoint(0, kDay + next * kMinute, value(next), "", 0);
    };
    // The time axis moved by `columns` of the plot's columns (of the kept drawing's layout).
    const auto moveAxis = [&](double columns) {
        const chart::ChartLayout layout =
            chart::LayoutChart(model, screen, RECT{0, 0, kWidth, kHeight});
        const double span = model.timeAxis.maximum - model.timeAxis.minimum;
        const double by = columns * span / (layout.plot.right - layout.plot.left);
        model.SetTimeRange(model.timeAxis.minimum + by, model.timeAxis.minimum + by + span);
    };
    // The plot's inside, in columns, as the model is laid out now.
    const auto inside = [&] {
        const chart::ChartLayout layout =
            chart::LayoutChart(model, screen, RECT{0, 0, kWidth, kHeight});
        return static_cast<int>(layout.plot.right - layout.plot.left - 1);
    };
    // Points added up to the time axis' end, at most as many as the plot has columns (more are
    // drawn whole).
    const auto follow = [&] {
        const int last =
            static_cast<int>(std::floor((model.timeAxis.maximum - kDay) / kMinute + 1e-9));
        add(std::clamp(last - next + 1, 0, inside()));
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool byColumns;
        bool scrolled = false;
        bool kept = false;           // painted from the kept drawing as it is
        const RECT* clip = nullptr;  // the paint is clipped to this part of the window
    };
    // A part of the window across the plot, its frame and the time axis' labels.
    const RECT part{kWidth / 3, kHeight / 4, kWidth - 20, kHeight - 20};
    std::vector<Case> cases = {
        {"a point added", [&] { add(1); }, true},
        {"points added into the last column and past it", [&] { add(4); }, true},
        {"the first point removed", [&] { model.RemoveFirstPoints(0, 1); }, true},
        {"points removed from the front and added at the end",
         [&] {
             model.RemoveFirstPoints(0, 12);
             add(3);
         },
         true},
        {"so many removed that every column is drawn from each point",
         [&] { model.RemoveFirstPoints(0, 700); }, true},
        {"more points added than the plot has columns", [&] { add(400); }, false},
        {"one more", [&] { add(1); }, true},
        {"the time axis moved a column on", [&] { moveAxis(1); }, true, true},
        {"points added and the axis moved three columns on",
         [&] {
             add(2);
             moveAxis(3);
         },
         true, true},
        {"points removed and added, the axis moved a grid step on",
         [&] {
             model.RemoveFirstPoints(0, 30);
             add(30);
             moveAxis(40);
         },
         true, true},
    };
    // Moves summing past the plot's width, the points keeping up with the axis.
    for (int i = 0; i < 9; ++i)
        cases.push_back({"the axis moved an eighth of the plot on, points following",
                         [&] {
                             moveAxis(inside() / 8);
                             follow();
                         },
                         true, true});
    const Case more[] = {
        {"the axis moved a column on after moves past the plot's width", [&] { moveAxis(1); }, true,
         true},
        {"points added without a move", [&] { add(7); }, true},
        {"the axis moved on after points were added", [&] { moveAxis(2); }, true, true},
        {"repainted with nothing changed", [] {}, false, false, true},
        {"painted clipped to a part of the window", [] {}, false, false, true, &part},
        {"points added past the axis' end", [&] { add(40); }, true},
        {"the axis moved on by nearly the plot's width",
         [&] {
             moveAxis(inside() - 1);
             add(150);
         },
         true, true},
        {"painted clipped after a move of nearly the plot's width", [] {}, false, false, true,
         &part},
        {"points added clipped to a part of the window", [&] { add(5); }, true, false, false,
         &part},
        {"the axis moved by part of a column", [&] { moveAxis(0.5); }, false},
        {"the axis moved back", [&] { moveAxis(-2); }, false},
        {"the axis moved past the whole plot", [&] { moveAxis(400); }, false},
        {"the axis moved a column on again", [&] { moveAxis(1); }, true, true},
        {"titles on both axes",
         [&] {
             model.valueAxis.title = "bit/s";
             model.timeAxis.title = "Time";
             ++model.revision;
         },
         false},
        {"the axis moved a column on under its title", [&] { moveAxis(1); }, true, true},
        {"the time axis moved", [&] { setAxes(kDay + 10 * kMinute); }, false},
        {"a value written on the model with its revision",
         [&] {
             model.SeriesAt(0)->points[300].y = 99;
             ++model.revision;
         },
         false},
        {"the header written on the model itself",
         [&] {
             model.header = "Port 2(Inbound rate)";
             add(1);
         },
         false},
        {"a point added out of order", [&] { model.AddPoint(0, kDay + 0.5, 5, "", 0); }, false},
        {"and one more after it", [&] { add(1); }, false},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    // What a paint leaves alone keeps this colour.
    HBRUSH backdrop = CreateSolidBrush(RGB(255, 0, 255));
    const RECT all{0, 0, kWidth, kHeight};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int drawings = picture.Drawings(), columns = picture.ColumnDrawings(),
                  scrolls = picture.Scrolls();
        c.change();
        FillRect(screen, &all, backdrop);
        std::vector<std::uint32_t> expected = fresh();
        if (c.clip != nullptr) {
            const std::vector<std::uint32_t> before = shown();
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (x < c.clip->left || x >= c.clip->right || y < c.clip->top ||
                        y >= c.clip->bottom)
                        expected[static_cast<size_t>(y) * kWidth + x] =
                            before[static_cast<size_t>(y) * kWidth + x];
            IntersectClipRect(screen, c.clip->left, c.clip->top, c.clip->right, c.clip->bottom);
        }
        ASSERT_TRUE(picture.Paint(model, screen, kWidth, kHeight));
        SelectClipRgn(screen, nullptr);
        const std::vector<std::uint32_t> now = shown();
        int unlike = 0;
        for (std::size_t i = 0; i < now.size(); ++i) unlike += now[i] != expected[i];
        EXPECT_EQ(unlike, 0) << "pixels unlike a fresh drawing";
        EXPECT_EQ(picture.ColumnDrawings() - columns, c.byColumns ? 1 : 0);
        EXPECT_EQ(picture.Drawings() - drawings, c.byColumns || c.kept ? 0 : 1);
        EXPECT_EQ(picture.Scrolls() - scrolls, c.scrolled ? 1 : 0);
    }
    DeleteObject(backdrop);
    SelectObject(screen, old);
    DeleteObject(target);
    DeleteDC(screen);
}

// Adds `count` points a minute apart to `line` through its automation object (a sine between
// 10 and 90), from minute `*next` of `day` on, and moves `*next` past them.
void AddMinutePoints(COleDispatchDriver& line, double day, int* next, int count) {
    for (int i = 0; i < count; ++i, ++*next) {
        const double x = day + *next * (1.0 / 1440), y = 50 + 40 * std::sin(*next * 0.05);
        ASSERT_EQ(line.InvokeMethod(
                      48, {COleVariant(x), COleVariant(y), COleVariant(""), COleVariant(0)}),
                  S_OK);
    }
}

// A chart sliding over time in its window: points added and removed through its series ask for
// a repaint of only the columns they reach, and the screen shows the model as it is.
TEST_F(ChartWindowTest, PointsAddedOnSetAxesRepaintOnlyTheirColumns) {
    constexpr double kDay = 46386.0;
    ASSERT_EQ(AddSeries(chart::kSeriesFastLine), 0);
    COleDispatchDriver line = Series(0);
    int next = 0;
    const auto add = [&](int count) { AddMinutePoints(line, kDay, &next, count); };
    add(1440);
    COleDispatchDriver axes = chart_.Get(2);
    ASSERT_EQ(axes.Get(4).InvokeMethod(53, {COleVariant(kDay), COleVariant(kDay + 1.01)}), S_OK);
    ASSERT_EQ(axes.Get(1).InvokeMethod(53, {COleVariant(0.0), COleVariant(100.0)}), S_OK);
    ASSERT_EQ(OnScreen(*display_, window_), Fresh(*model_, window_));
    RECT client{};
    GetClientRect(window_, &client);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool part;  // only a part of the window waits for its repaint
    };
    const Case cases[] = {
        {"the same ranges set again",
         [&] {
             ASSERT_EQ(axes.Get(1).InvokeMethod(53, {COleVariant(0.0), COleVariant(100.0)}), S_OK);
         },
         true},
        {"a point added", [&] { add(1); }, true},
        {"the first points removed and points added",
         [&] {
             ASSERT_EQ(line.InvokeMethod(49, {COleVariant(30)}), S_OK);
             add(2);
         },
         true},
        // A moved time axis repaints the plot and its labels only (the plot keeping its place),
        // whether the picture is then drawn whole (as here, by part of a column) or scrolled.
        {"the time axis moved by part of a column",
         [&] {
             ASSERT_EQ(
                 axes.Get(4).InvokeMethod(53, {COleVariant(kDay + 0.05), COleVariant(kDay + 1.06)}),
                 S_OK);
         },
         true},
        {"a point added after it", [&] { add(1); }, true},
        {"the header set",
         [&] { ASSERT_EQ(chart_.Get(22).Get(6).SetProperty(201, COleVariant("Port 9")), S_OK); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        RECT pending{};
        GetUpdateRect(window_, &pending, FALSE);
        const bool whole = pending.left <= client.left && pending.top <= client.top &&
                           pending.right >= client.right && pending.bottom >= client.bottom;
        EXPECT_EQ(!whole, c.part);
        EXPECT_EQ(OnScreen(*display_, window_), Fresh(*model_, window_));
    }
}

// The changes of a tick of a chart sliding over time, made between two paints in the order the
// console makes them, and changes made in between that the first one's repaint cannot foresee.
// The window's pixels are overwritten with a colour no chart has before each case, so that what
// the paint covered shows: every pixel it did not cover is one the change left as it was, every
// one it did shows the model as it is now, and in the common cases it covered no more than the
// parts those changes reach (the columns of the points, else the plot and its labels).
TEST_F(ChartWindowTest, APaintCoversWhatTheChangesSinceTheLastOneReachAndNoMore) {
    constexpr double kDay = 46386.0;
    constexpr COLORREF kSmear = RGB(0x12, 0x34, 0x56);
    ASSERT_EQ(AddSeries(chart::kSeriesFastLine), 0);
    COleDispatchDriver line = Series(0);
    COleDispatchDriver axes = chart_.Get(2);
    int next = 0;
    const auto add = [&](int count) { AddMinutePoints(line, kDay, &next, count); };
    const auto drop = [&](int count) {
        ASSERT_EQ(line.InvokeMethod(49, {COleVariant(count)}), S_OK);
    };
    double axisFrom = kDay;
    constexpr double kSpan = 1.01;
    const auto setAxis = [&](double from, double to) {
        axisFrom = from;
        ASSERT_EQ(axes.Get(4).InvokeMethod(53, {COleVariant(from), COleVariant(to)}), S_OK);
    };
    // On by whole columns of the plot as the window last drew it.
    const auto moveAxis = [&](int columns) {
        COleVariant width;
        LONG plotWidth = 0;
        ASSERT_EQ(axes.Get(4).GetProperty(250, &width), S_OK);
        ASSERT_TRUE(width.ToLong(&plotWidth) && plotWidth > 0);
        const double from = axisFrom + columns * kSpan / plotWidth;
        setAxis(from, from + kSpan);
    };
    add(1440);
    ASSERT_EQ(line.Get(43).SetProperty(2, COleVariant::Bool(true)), S_OK);
    setAxis(kDay, kDay + kSpan);
    ASSERT_EQ(axes.Get(1).InvokeMethod(53, {COleVariant(0.0), COleVariant(100.0)}), S_OK);
    RECT client{};
    GetClientRect(window_, &client);
    const RECT area{0, 0, client.right, client.bottom};
    HDC measure = CreateCompatibleDC(nullptr);
    const auto layout = [&] { return chart::LayoutChart(*model_, measure, area); };
    const auto inside = [](const chart::ChartLayout& l) {
        return RECT{l.plot.left + 1, l.plot.top + 1, l.plot.right, l.plot.bottom};
    };
    // The plot's columns from client column `x` on.
    const auto from = [&](const chart::ChartLayout& l, int x) {
        return RECT{x, l.plot.top + 1, l.plot.right, l.plot.bottom};
    };
    const auto lastX = [&] {
        return chart::XToScreen(layout(), model_->SeriesAt(0)->points.back().x);
    };
    struct Case {
        const char* what;
        // Makes the changes; the parts of the window a paint may cover (none: any).
        std::function<std::vector<RECT>()> change;
        int scrolled = 0;                        // how many drawings scrolled the kept picture
        std::function<void()> before = nullptr;  // made and painted before the case
    };
    const Case cases[] = {
        {"a point added",
         [&] {
             const std::vector<RECT> reach{from(layout(), lastX())};
             add(1);
             return reach;
         }},
        {"points added one by one",
         [&] {
             const std::vector<RECT> reach{from(layout(), lastX())};
             add(5);
             return reach;
         }},
        {"a point added, its repaint taken back, another point added",
         [&] {
             const std::vector<RECT> reach{from(layout(), lastX())};
             add(1);
             ValidateRect(window_, nullptr);
             add(1);
             return reach;
         }},
        {"a point added, its repaint taken back but for a corner, another point added",
         [&] {
             const RECT corner{0, 0, 20, 20};
             const std::vector<RECT> reach{from(layout(), lastX()), corner};
             add(1);
             ValidateRect(window_, nullptr);
             InvalidateRect(window_, &corner, FALSE);
             add(1);
             return reach;
         }},
        {"the first points removed and points added",
         [&] {
             const chart::ChartLayout l = layout();
             const int right = lastX();
             drop(30);
             const int left = chart::XToScreen(l, model_->SeriesAt(0)->points.front().x) + 1;
             add(2);
             return std::vector<RECT>{RECT{l.plot.left + 1, l.plot.top + 1, left, l.plot.bottom},
                                      from(l, right)};
         }},
        // The console's tick: the oldest points leave, new ones come, the axis moves on. The first
        // change cannot tell that the labels' rows will change too.
        {"points removed and added, then the axis moved on by whole columns",
         [&] {
             drop(3);
             add(3);
             moveAxis(3);
             const chart::ChartLayout l = layout();
             return std::vector<RECT>{inside(l), chart::TimeLabelRows(l, measure, area)};
         },
         1},
        {"points removed, then the axis moved on by part of a column",
         [&] {
             drop(1);
             setAxis(axisFrom + 0.01, axisFrom + 0.01 + kSpan);
             const chart::ChartLayout l = layout();
             return std::vector<RECT>{inside(l), chart::TimeLabelRows(l, measure, area)};
         }},
        {"the first points removed, then the value axis set lower as its largest value left",
         [&] {
             drop(40);
             EXPECT_EQ(axes.Get(1).InvokeMethod(53, {COleVariant(0.0), COleVariant(95.0)}), S_OK);
             return std::vector<RECT>{};
         }},
        {"the first points removed, then the value axis' end written on the model itself",
         [&] {
             drop(2);
             model_->valueAxis.maximum = 120;
             add(1);
             return std::vector<RECT>{};
         }},
        {"a point added, the header set, another point added",
         [&] {
             add(1);
             EXPECT_EQ(chart_.Get(22).Get(6).SetProperty(201, COleVariant("Port 9")), S_OK);
             add(1);
             return std::vector<RECT>{};
         }},
        {"a point added, the header written on the model itself, another point added",
         [&] {
             add(1);
             model_->header = "Port 10";
             add(1);
             return std::vector<RECT>{};
         }},
        // Numbers on the time axis: the last label's room follows the axis' end.
        {"points removed, then the axis moved to numbers of more digits",
         [&] {
             const RECT was = layout().plot;
             drop(1);
             setAxis(1e6, 1e6 + kSpan);
             EXPECT_NE(layout().plot.right, was.right) << "the plot keeps its place";
             return std::vector<RECT>{};
         },
         0, [&] { EXPECT_EQ(line.Get(43).SetProperty(2, COleVariant::Bool(false)), S_OK); }},
    };
    std::vector<std::uint32_t> before = OnScreen(*display_, window_);
    ASSERT_EQ(before, Fresh(*model_, window_));
    const int width = client.right;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) {
            c.before();
            before = OnScreen(*display_, window_);
        }
        HDC dc = GetDC(window_);
        HBRUSH smear = CreateSolidBrush(kSmear);
        FillRect(dc, &area, smear);
        DeleteObject(smear);
        ReleaseDC(window_, dc);
        const int scrolled = chart::ChartDrawingsOf(window_).scrolled;
        const std::vector<RECT> reach = c.change();
        const std::vector<std::uint32_t> now = OnScreen(*display_, window_);
        const std::vector<std::uint32_t> fresh = Fresh(*model_, window_);
        ASSERT_EQ(now.size(), fresh.size());
        int stale = 0, wrong = 0, beyond = 0;
        for (size_t i = 0; i < now.size(); ++i) {
            const POINT at{static_cast<LONG>(i % width), static_cast<LONG>(i / width)};
            if (now[i] == PixelOf(kSmear)) {
                stale += before[i] != fresh[i];
                continue;
            }
            wrong += now[i] != fresh[i];
            bool inReach = reach.empty();
            for (const RECT& r : reach) inReach = inReach || PtInRect(&r, at);
            beyond += !inReach;
        }
        EXPECT_EQ(stale, 0) << "changed pixels the paint left out";
        EXPECT_EQ(wrong, 0) << "painted pixels that do not show the model";
        EXPECT_EQ(beyond, 0) << "pixels painted beyond what the changes reach";
        EXPECT_EQ(chart::ChartDrawingsOf(window_).scrolled - scrolled, c.scrolled);
        InvalidateRect(window_, nullptr, FALSE);
        before = OnScreen(*display_, window_);
        ASSERT_EQ(before, fresh);
    }
    DeleteDC(measure);
}

}  // namespace
