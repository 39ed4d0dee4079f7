// What the chart draws: the picture export (size, region, pixels), box pictures and labels,
// arrows in each style, selection handles, zoom levels and the overview. Screenshots in
// <build>/artefacts/outside-flowchart/; the map at zoom 100 and with its overview against the
// pictures kept in tests/reference/.
#include "flow_chart_fixture.h"
#include "flowchart/flow_chart_paint.h"
#include "flowchart/flow_chart_pictures.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"

namespace {

// Draws charts on the headless screen or exports them to files, then checks single pixels, image
// sizes and whole pictures kept as references. Pixel turns a COLORREF, which holds red in its low
// byte, into the opaque alpha-red-green-blue value of a decoded image. WriteDevicePicture and
// BuildMap prepare the input, and the latter is shared by the screenshot test and the
// repeatability test. Screen checks come after the display has been pumped or a screenshot taken,
// so that pending painting is done.
std::uint32_t Pixel(COLORREF c) {
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A small device picture: a coloured disc on transparent ground.
std::string WriteDevicePicture(const tarvex_test::TempFolder& folder, const char* name,
                               COLORREF colour) {
    tarvex::DecodedImage image;
    image.width = image.height = 32;
    image.hasAlpha = true;
    // Zero is fully transparent, so only the disc of radius 14 around (16, 16) covers what lies
    // beneath the picture.
    image.pixels.assign(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 14 * 14)
                image.pixels[y * 32 + x] = Pixel(colour);
    const std::string path = folder.File(name);
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns a string.
    EXPECT_EQ(tarvex::SaveImageFile(path, image), tarvex::ImageError::None);
    return path;
}

// Adds the shared map builder to the fixture. The caller owns the temporary folder and keeps it
// for the length of the test, because the boxes' pictures are files in it.
class FlowChartPictureTest : public FlowChartFixture {
protected:
    // A chart with the things an operator sees on a map.
    void BuildMap(const tarvex_test::TempFolder& folder);
};

TEST_F(FlowChartPictureTest, TheExportWritesTheRegionAtZoom100ByExtension) {
    tarvex_test::TempFolder folder;
    COleDispatchDriver box = AddBox(100, 50, 40, 40);
    ASSERT_EQ(box.SetProperty(4, COleVariant(static_cast<int>(RGB(0, 0, 255)))), S_OK);
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(200)), S_OK);  // the window's zoom does not count
    struct Case {
        const char* file;
        RECT region;
        int width, height;
    };
    // In the last case the part left of and above the document's corner is dropped: -15 to 300
    // becomes 0 to 300, and -5 to 200 becomes 0 to 200.
    const Case cases[] = {
        {"a.png", {0, 0, 300, 200}, 300, 200},
        {"b.bmp", {0, 0, 300, 200}, 300, 200},
        {"c.jpg", {0, 0, 300, 200}, 300, 200},
        {"d.png", {-15, -5, 300, 200}, 300, 200},  // cut at the document's corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        COleVariant done;
        // Method 139 takes the file, then left, top, right and bottom. Success of the export comes
        // back in the result value, apart from the call's own HRESULT.
        ASSERT_EQ(chart_.InvokeMethod(139,
                                      {COleVariant(folder.File(c.file)),
                                       COleVariant(static_cast<int>(c.region.left)),
                                       COleVariant(static_cast<int>(c.region.top)),
                                       COleVariant(static_cast<int>(c.region.right)),
                                       COleVariant(static_cast<int>(c.region.bottom))},
                                      &done),
                  S_OK);
        // Starts as the opposite of what is expected, so a conversion that leaves it untouched
        // cannot pass. The refused exports below start from true for the same reason.
        bool ok = false;
        ASSERT_TRUE(done.ToBool(&ok));
        ASSERT_TRUE(ok);
        tarvex::DecodedImage image;
        ASSERT_EQ(tarvex::LoadImageFile(folder.File(c.file), &image), tarvex::ImageError::None);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Exact colours are compared for PNG, which keeps them. JPEG is lossy, so only its size is
        // checked.
        if (std::string(c.file).ends_with(".png")) {
            // The index is y * width + x, here document point (120, 70). The box covers
            // (100,50)-(140,90) at zoom 100, while at the window's 200 that point would fall
            // outside it.
            EXPECT_EQ(image.pixels[70 * 300 + 120], Pixel(RGB(0, 0, 255)));  // inside the box
            EXPECT_EQ(image.pixels[10 * 300 + 10], Pixel(RGB(255, 255, 255)));
            EXPECT_EQ(image.pixels[50 * 300 + 100], Pixel(RGB(0, 0, 0)));  // its frame
        }
    }
    COleVariant done;
    // An extension the export does not write gives a false result, yet the call itself still
    // returns S_OK.
    ASSERT_EQ(chart_.InvokeMethod(139,
                                  {COleVariant(folder.File("e.gif")), COleVariant(0),
                                   COleVariant(0), COleVariant(10), COleVariant(10)},
                                  &done),
              S_OK);
    bool ok = true;
    ASSERT_TRUE(done.ToBool(&ok));
    EXPECT_FALSE(ok);
    // Left and right are both 50, so the region has no width and the export reports false.
    ASSERT_EQ(chart_.InvokeMethod(139,
                                  {COleVariant(folder.File("f.png")), COleVariant(50),
                                   COleVariant(50), COleVariant(50), COleVariant(80)},
                                  &done),
              S_OK);
    ASSERT_TRUE(done.ToBool(&ok));
    EXPECT_FALSE(ok);
}

TEST_F(FlowChartPictureTest, BoxesShowPicturesWithLabelsOrTextAlone) {
    tarvex_test::TempFolder folder;
    const std::string green = WriteDevicePicture(folder, "green.png", RGB(0, 170, 0));
    COleDispatchDriver pictured = AddBox(50, 50, 32, 32);
    ASSERT_EQ(pictured.InvokeMethod(13, {COleVariant(green)}), S_OK);
    ASSERT_EQ(pictured.SetProperty(9, COleVariant(1000)), S_OK);
    ASSERT_EQ(pictured.SetProperty(7, COleVariant("router")), S_OK);
    COleDispatchDriver textOnly = AddBox(200, 50, 60, 30);
    ASSERT_EQ(textOnly.InvokeMethod(13, {COleVariant(green)}), S_OK);
    // 37 makes this a box of text alone, so the picture it was given just before must not show.
    // The first box uses 1000, which shows the picture with its label.
    ASSERT_EQ(textOnly.SetProperty(9, COleVariant(37)), S_OK);
    ASSERT_EQ(textOnly.SetProperty(7, COleVariant("note")), S_OK);
    display_->PumpUntilIdle();
    // The picture's centre is green, the text-only box keeps its white fill where a picture
    // would be.
    EXPECT_EQ(display_->ReadPixel(kLeft + 66, kTop + 66), RGB(0, 170, 0));
    // Only 5 and 3 units in from the box's corner, away from the text in the middle.
    EXPECT_EQ(display_->ReadPixel(kLeft + 205, kTop + 53), RGB(255, 255, 255));
    // The label sits below the picture: some dark pixel in the band under it.
    bool label = false;
    // The box ends at y 82, so the band from 84 to 99 lies wholly beneath it. The search spares
    // the test from knowing where the letters fall.
    for (int y = 84; y < 100 && !label; ++y)
        for (int x = 40; x < 100 && !label; ++x)
            label = display_->ComposedPixel(kLeft + x, kTop + y) == RGB(0, 0, 0);
    EXPECT_TRUE(label);
}

void FlowChartPictureTest::BuildMap(const tarvex_test::TempFolder& folder) {
    COleDispatchDriver& chart = chart_;
    const std::string pictures[] = {WriteDevicePicture(folder, "g.png", RGB(0, 170, 0)),
                                    WriteDevicePicture(folder, "y.png", RGB(240, 243, 9)),
                                    WriteDevicePicture(folder, "r.png", RGB(246, 19, 8))};
    std::vector<COleDispatchDriver> boxes;
    for (int i = 0; i < 20; ++i) {
        // Five columns 110 apart and rows 85 apart. The ids start at 1, so box i has the id i + 1.
        COleDispatchDriver b = AddBox(40 + (i % 5) * 110, 40 + (i / 5) * 85, 32, 32, i + 1);
        // Boxes 6 and 13 are the text-only ones. The others take the three pictures in turn.
        if (i % 7 == 6) {
            b.SetProperty(9, COleVariant(37));
            b.SetProperty(7, COleVariant("static " + std::to_string(i)));
            b.InvokeMethod(63, {COleVariant(70), COleVariant(26)});
        } else {
            b.InvokeMethod(13, {COleVariant(pictures[i % 3])});
            b.SetProperty(9, COleVariant(1000));
            b.SetProperty(7, COleVariant("10.0.0." + std::to_string(i + 1)));
        }
        boxes.push_back(b);
    }
    // Each row gives the values for properties 1, 5, 11 and 10, in that order. Twelve arrows use
    // each row three times.
    const int styles[][4] = {{0, 1, 2, 1}, {1, 1, 0, 2}, {2, 3, 2, 1}, {0, 3, 0, 3}};
    for (int i = 0; i < 12; ++i) {
        // Every third arrow goes to the box five further on, directly below its start, as from 0
        // to 5. The others go to the next box, and 4 to 5 crosses from the end of one row to the
        // start of the next.
        COleDispatchDriver a = AddArrow(boxes[i], boxes[i + 1 + (i % 3 == 0 ? 4 : 0)]);
        const int* s = styles[i % 4];
        a.SetProperty(1, COleVariant(s[0]));
        a.SetProperty(5, COleVariant(s[1]));
        a.SetProperty(11, COleVariant(s[2]));
        a.SetProperty(10, COleVariant(s[3]));
        a.SetProperty(2, COleVariant(static_cast<int>(i % 2 ? RGB(21, 109, 151) : RGB(0, 128, 0))));
        a.InvokeMethod(25, {});
        if (i % 3 == 1) a.SetProperty(6, COleVariant("100M"));
    }
    // Two boxes are left selected so that the pictures include selection handles.
    chart.InvokeMethod(54, {COleVariant(boxes[6].m_lpDispatch)});
    chart.InvokeMethod(54, {COleVariant(boxes[12].m_lpDispatch)});
}

TEST_F(FlowChartPictureTest, ScreenshotsOfAMapAtThreeZoomsAndItsOverview) {
    tarvex_test::TempFolder folder;
    BuildMap(folder);
    // A container box behind the first row.
    COleDispatchDriver container = AddBox(20, 20, 580, 90);
    container.SetProperty(4, COleVariant(static_cast<int>(RGB(230, 238, 250))));
    container.SetProperty(7, COleVariant(""));
    // The container was added last and would otherwise lie on top of the row it frames.
    container.InvokeMethod(21, {});
    // Zoom 100 is held against the kept reference picture. The other two zooms only leave
    // screenshots.
    for (int zoom : {50, 100, 200}) {
        ASSERT_EQ(chart_.SetProperty(30, COleVariant(zoom)), S_OK);
        if (zoom == 100)
            ExpectLikeReference("map_zoom_100");
        else
            Shot("map_zoom_" + std::to_string(zoom));
    }
    // The loop ends at zoom 200, so the zoom is put back before the overview is attached.
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(100)), S_OK);
    // The overview beside the chart, framing what the chart shows.
    CLSID id{};
    ASSERT_TRUE(ClsidFromString(flowchart::kOverviewClassId, &id));
    HWND overview =
        AfxCreateControlWindow(id, nullptr, 0x50000000, RECT{620, 10, 810, 200}, parent_, 592);
    ASSERT_NE(overview, nullptr);
    COleDispatchDriver ov(AfxGetControlDispatch(overview));
    // The overview finds its chart through the automation object passed here. Without that link it
    // would have no view to frame or scroll.
    ASSERT_EQ(ov.SetProperty(1, COleVariant(chart_.m_lpDispatch)), S_OK);
    ASSERT_EQ(chart_.InvokeMethod(
                  47, {COleVariant(0), COleVariant(0), COleVariant(1200), COleVariant(800)}),
              S_OK);
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(200)), S_OK);
    ExpectLikeReference("map_overview");
    // The frame is red at its top-left corner (the view starts at the document's corner).
    bool red = false;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            red = red || display_->ReadPixel(620 + x, 10 + y) == RGB(220, 0, 0);
    EXPECT_TRUE(red);
    // Dragging in the overview scrolls the chart.
    display_->MoveMouse(620 + 60, 10 + 60);
    display_->Press();
    display_->MoveMouse(620 + 90, 10 + 80);
    display_->Release();
    display_->PumpUntilIdle();
    // Only the direction is checked, as the distance depends on the overview's scale.
    EXPECT_GT(GetLong(chart_, 27), 0);
    EXPECT_GT(GetLong(chart_, 28), 0);
    // Disabled, it ignores the mouse.
    ASSERT_EQ(ov.SetProperty(2, COleVariant::Bool(false)), S_OK);
    // Read after the drag and before the click, so the comparison is with a scrolled position and
    // not with zero.
    const LONG x = GetLong(chart_, 27);
    display_->Click(620 + 10, 10 + 10);
    display_->PumpUntilIdle();
    EXPECT_EQ(GetLong(chart_, 27), x);
    Shot("map_overview_scrolled");
}

TEST_F(FlowChartPictureTest, TheSameScriptDrawsTheSamePixelsEveryTime) {
    tarvex_test::TempFolder folder;
    BuildMap(folder);
    display_->PumpUntilIdle();
    display_->Compose();
    std::vector<COLORREF> before;
    // Every third pixel in both directions, 200 by 134, or 26800 samples, taken row by row.
    for (int y = 0; y < 400; y += 3)
        for (int x = 0; x < 600; x += 3)
            before.push_back(display_->ComposedPixel(kLeft + x, kTop + y));
    // Redraw from scratch after moving everything away and back.
    ASSERT_EQ(chart_.SetProperty(27, COleVariant(50)), S_OK);
    display_->PumpUntilIdle();
    ASSERT_EQ(chart_.SetProperty(27, COleVariant(0)), S_OK);
    display_->PumpUntilIdle();
    display_->Compose();
    size_t i = 0, differ = 0;
    for (int y = 0; y < 400; y += 3)
        for (int x = 0; x < 600; x += 3)
            differ += before[i++] != display_->ComposedPixel(kLeft + x, kTop + y);
    EXPECT_EQ(differ, 0u);
}

}  // namespace
