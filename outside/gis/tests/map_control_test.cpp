// The canvas without a window: extents under the map page's zoom and wheel arithmetic, client
// and map points, what a redraw paints, finding elements, and opening map data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "gis/map_control.h"
#include "gis/map_data.h"
#include "gis/map_renderer.h"
#include "gis_test_maps.h"
#include "platform/debug_output.h"
#include "platform/gdi_surface.h"
#include "testing/test_paths.h"

namespace {

// Wipes what an earlier run left, so a picture or document found here was written by this run. Two
// tests must not use the same name, or one would delete the other's files.
std::string TestFolder(const std::string& name) {
    const std::string folder = tarvex_test::BuildPath("artefacts/outside-gis/" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A picture file of one colour (0xAARRGGBB), `size` pixels a side.
std::string WritePicture(const std::string& folder, const std::string& name, std::uint32_t argb,
                         int size = 18) {
    // The pixel memory belongs to the bitmap, so it has to be filled before DeleteObject. The loop
    // runs straight through size * size pixels because rows of 32-bit pixels need no padding.
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(size, size, &bits);
    for (int i = 0; i < size * size; ++i) bits[i] = argb;
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(bitmap, path, true));
    DeleteObject(bitmap);
    return path;
}

// The colour at a client pixel as 0xRRGGBB, with the alpha byte masked off. With no picture yet,
// or a point outside it, the answer is 0, which looks the same as a black pixel.
std::uint32_t PixelAt(const gis::MapControl& map, int x, int y) {
    const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(map.Picture());
    if (view.pixels == nullptr || x < 0 || y < 0 || x >= view.width || y >= view.height) return 0;
    // The stride counts bytes and the pixels are 4 bytes wide, so it is divided by 4 before it is
    // used as a row step.
    return view.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(view.stride / 4) +
                       static_cast<std::size_t>(x)] &
           0xFFFFFF;
}

// The client pixel of a map point.
POINT ClientOf(const gis::MapControl& map, double x, double y) {
    // Rounds down to the pixel that holds the point. A plain cast would round towards zero and put
    // a point at -0.3, just off the canvas, in pixel 0 instead of -1.
    const gis::Viewport v = map.SearchViewport();
    return POINT{static_cast<LONG>(std::floor(v.ClientX(x))),
                 static_cast<LONG>(std::floor(v.ClientY(y)))};
}

// The map page's navigation: zoom by a factor (in: a quarter of the size off each side per
// unit; out: half of it added), and the wheel's choice between them.
void Zoom(gis::MapControl& map, bool in, double f) {
    // k is the share of the old size taken off each of the four sides, negative when zooming out.
    // With a width of 40 and f = 1, zooming in takes 10 off both sides and leaves 20; zooming out
    // adds 20 to both and gives 80. The width and height are read before the edges move, so
    // opposite edges shift equally and the centre stays. At f = 2 inwards nothing would be left.
    gis::Extent e = map.GetExtent();
    const double w = e.Width(), h = e.Height(), k = in ? 0.25 * f : -0.5 * f;
    e.minX += w * k;
    e.maxX -= w * k;
    e.minY += h * k;
    e.maxY -= h * k;
    map.PutExtent(e);
}
// A delta of 120 is one full step. A delta of 60 zooms in with f = 0.5, so k = 0.125 and three
// quarters of the width remain. Zero takes the outward branch with f = 0 and leaves the extent as
// it was.
void Wheel(gis::MapControl& map, int delta) {
    if (delta > 0)
        Zoom(map, true, delta / 120.0);
    else
        Zoom(map, false, -delta / 120.0);
}

TEST(GisMapControlTest, ZoomAndWheelScaleTheExtentAboutItsCentre) {
    // widthFactor is the new width over the old one. The height is held to the same factor, since
    // zooming must keep the map's shape.
    struct Case {
        const char* name;
        std::function<void(gis::MapControl&)> act;
        double widthFactor;
    };
    const Case cases[] = {
        {"zoom in 1", [](auto& m) { Zoom(m, true, 1); }, 0.5},
        {"zoom out 1", [](auto& m) { Zoom(m, false, 1); }, 2},
        {"wheel +120", [](auto& m) { Wheel(m, 120); }, 0.5},
        {"wheel -120", [](auto& m) { Wheel(m, -120); }, 2},
        {"wheel +60", [](auto& m) { Wheel(m, 60); }, 0.75},
        {"wheel 0", [](auto& m) { Wheel(m, 0); }, 1},
        {"in then out", [](auto& m) { Zoom(m, true, 1), Zoom(m, false, 1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gis::MapControl map;
        map.SetClientSize(800, 600);
        // 40 by 30 is 4:3, like 800 by 600, so PutExtent has nothing to widen. Otherwise the
        // fitting would mix with the factor measured here.
        map.PutExtent(gis::Extent{100, 20, 140, 50});  // the window's shape already
        const gis::Extent before = map.GetExtent();
        c.act(map);
        const gis::Extent after = map.GetExtent();
        EXPECT_NEAR(after.Width(), before.Width() * c.widthFactor, 1e-9);
        EXPECT_NEAR(after.Height(), before.Height() * c.widthFactor, 1e-9);
        // The sum of two opposite edges is twice the centre, here 240 across and 70 up, so equal
        // sums mean the centre has not moved.
        EXPECT_NEAR(after.minX + after.maxX, before.minX + before.maxX, 1e-9);
        EXPECT_NEAR(after.minY + after.maxY, before.minY + before.maxY, 1e-9);
    }
}

TEST(GisMapControlTest, ExtentsFitTheWindowAndUnusableOnesAreIgnored) {
    gis::MapControl map;
    map.SetClientSize(800, 400);
    // The window is 2:1, so the 20 by 20 box becomes 40 by 20 about the same centre, 110: from 90
    // to 130. The north and south edges stay.
    map.PutExtent(gis::Extent{100, 20, 120, 40});  // square: widened across
    const gis::Extent e = map.GetExtent();
    EXPECT_NEAR(e.minX, 90, 1e-9);
    EXPECT_NEAR(e.maxX, 130, 1e-9);
    EXPECT_NEAR(e.minY, 20, 1e-9);
    // In order: no width, west edge beyond the east one, a NaN edge, a box too small to show, and
    // one 10000 units wide. After each the extent set above must still stand; a NaN that slipped
    // in would fail the comparison as well.
    for (const gis::Extent& bad :
         {gis::Extent{1, 1, 1, 2}, gis::Extent{5, 0, 1, 2}, gis::Extent{std::nan(""), 0, 1, 1},
          gis::Extent{0, 0, 1e-8, 1e-8}, gis::Extent{-5000, -10, 5000, 10}}) {
        map.PutExtent(bad);
        EXPECT_NEAR(map.GetExtent().minX, 90, 1e-9);
    }
}

// ClientOf rounds down, so the map point given for a pixel has to lie within that pixel. A point
// on its very edge could come back as the neighbour after rounding.
TEST(GisMapControlTest, ClientToMapToClientComesBackToTheSamePixel) {
    struct Case {
        gis::Extent extent;
        int width, height;
    };
    // A wide box, a very small one where coordinates differ late in their digits, and a 2:1 box in
    // a window more than twice as tall as it is wide. None has its window's shape exactly, so the
    // fitting takes part too.
    const Case cases[] = {{{73, 15, 135, 54}, 1920, 1050},
                          {{116.3, 39.8, 116.5, 40.0}, 640, 480},
                          {{-180, -90, 180, 90}, 333, 777}};
    for (const Case& c : cases) {
        gis::MapControl map;
        map.SetClientSize(c.width, c.height);
        map.PutExtent(c.extent);
        for (POINT p : {POINT{0, 0}, POINT{c.width - 1, c.height - 1}, POINT{c.width / 3, 7},
                        POINT{5, c.height / 2}}) {
            double x = 0, y = 0;
            map.ClientToMap(p.x, p.y, &x, &y);
            // Compared with the extent the canvas holds, not with c.extent, because PutExtent may
            // have widened the box to the window's shape.
            EXPECT_TRUE(map.GetExtent().Contains({x, y}));
            const POINT back = ClientOf(map, x, y);
            EXPECT_EQ(back.x, p.x);
            EXPECT_EQ(back.y, p.y);
        }
        // Up the screen is north, right is east.
        double x0, y0, x1, y1;
        map.ClientToMap(10, 10, &x0, &y0);
        map.ClientToMap(20, 20, &x1, &y1);
        EXPECT_GT(x1, x0);
        EXPECT_LT(y1, y0);
    }
}

TEST(GisMapControlTest, ARedrawPaintsSeaLandLinesThenMarkersAndElementsAreFoundByName) {
    const std::string folder = TestFolder("redraw");
    const std::string doc = folder + "/two.gmd";
    ASSERT_TRUE(gis::SaveMapDocument(doc, gis_test::TwoRegionDocument()));
    gis::MapControl map;
    // The document's box is 40 by 40 units, so 400 by 400 pixels gives 10 pixels a unit and no
    // widening. The point (112, 30), for example, falls on client pixel (220, 200).
    map.SetClientSize(400, 400);
    ASSERT_TRUE(map.OpenDocument(doc));
    EXPECT_NEAR(map.GetExtent().minX, 90, 1e-9);  // the document's box
    EXPECT_NEAR(map.GetExtent().maxY, 50, 1e-9);
    // Opening a document sets the extent and layers but draws nothing; the picture first exists
    // after Redraw.
    EXPECT_EQ(map.Picture(), nullptr);

    auto marker = gis_test::Marker("12", 105, 30);
    // The picture's colour is 0xAARRGGBB, unlike the line's below, which has blue in the high
    // byte. The factory is a temporary, so the image has to live on through the symbol that holds
    // it.
    marker->Symbol()->SetImage(
        gis::ImageFactory().Load(WritePicture(folder, "red.png", 0xFFD72D29), 2));
    ASSERT_NE(marker->Symbol()->GetImage(), nullptr);
    // The line runs from 102 to 118 and passes under the marker at 105, so one pixel is covered by
    // both elements and shows which of them is painted last.
    map.Elements().AddElement(gis_test::Line("13", {{102, 30}, {118, 30}}, 0x3DCEF2, 4), 1000);
    map.Elements().AddElement(marker, 10);
    map.Redraw();
    ASSERT_NE(map.Picture(), nullptr);

    // The sea point lies outside the land. The points at 35 north are 50 pixels above the line and
    // clear of the 18-pixel marker, so they show bare land.
    const POINT sea = ClientOf(map, 95, 45), west = ClientOf(map, 103, 35),
                east = ClientOf(map, 117, 35), onLine = ClientOf(map, 112, 30),
                onMarker = ClientOf(map, 105, 30);
    EXPECT_EQ(PixelAt(map, sea.x, sea.y), gis::kSeaColor);
    // A feature's tint follows its place in its own layer: West is first and gets tint 0, East is
    // second and gets tint 1.
    EXPECT_EQ(PixelAt(map, west.x, west.y), gis::kLandColors[0]);
    EXPECT_EQ(PixelAt(map, east.x, east.y), gis::kLandColors[1]);
    EXPECT_EQ(PixelAt(map, onLine.x, onLine.y), 0xF2CE3Du);      // the line's 0x00BBGGRR colour
    EXPECT_EQ(PixelAt(map, onMarker.x, onMarker.y), 0xD72D29u);  // the picture over the line

    double x = 0, y = 0;
    // The search distance is in map units. Scale() is the map units in one pixel, 0.1 here, so
    // twice that reaches 2 pixels around the point.
    map.ClientToMap(onMarker.x, onMarker.y, &x, &y);
    const auto found = map.Elements().SearchWithinDistance({x, y}, 2 * map.SearchViewport().Scale(),
                                                           map.SearchViewport());
    // An ASSERT, because the lines below index into the result. The marker must come first: hits
    // are ordered from the topmost element down.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Name(), "12");
    EXPECT_EQ(found[0]->Kind(), gis::kMarkerElementKind);
    EXPECT_EQ(found[1]->Name(), "13");

    // Re-styled in place: a new colour shows at the next redraw.
    auto line = std::static_pointer_cast<gis::LineElement>(found[1]);
    // The search returns the map's own element, so changing its symbol is enough and it need not
    // be added again. 0x356DB0 is blue 35, green 6D, red B0, and PixelAt reads it as 0xB06D35.
    line->Symbol()->SetColor(gis::Color(0x356DB0));
    map.Redraw();
    EXPECT_EQ(PixelAt(map, onLine.x, onLine.y), 0xB06D35u);
}

// A driver whose chain stops where a test says.
class FakeSource : public gis::FeatureClassSource,
                   public gis::Workspace,
                   public gis::DataSource,
                   public gis::Driver,
                   public std::enable_shared_from_this<FakeSource> {
public:
    // Stops 6 to 8 match the negated results of OpenMapData, so 7 leads to -7. Stop 9 does not
    // fail the call. With 0 the whole chain succeeds.
    int stopAt = 0;  // 6 no data source, 7 no workspace, 8 no feature classes, 9 no names
    // A copy of the properties the driver was opened with, kept so that the test can see what
    // OpenMapData added to the connection text.
    gis::Properties opened;
    bool HasFilter() override { return true; }
    std::string FilterText() override { return "kind = 'road'"; }
    std::shared_ptr<gis::DataSource> CreateDataSource() override {
        // One object plays all the roles, so what Open records can be read from the test's own
        // pointer. shared_from_this needs an object already owned by a shared_ptr; on a plain
        // local variable it would throw.
        return stopAt == 6 ? nullptr : shared_from_this();
    }
    std::shared_ptr<gis::Workspace> Open(const gis::Properties& p) override {
        opened = p;
        return stopAt == 7 ? nullptr : shared_from_this();
    }
    // A borrowed pointer to this same object, valid only while a shared_ptr keeps the fake alive.
    gis::FeatureClassSource* FeatureClasses() override { return stopAt == 8 ? nullptr : this; }
    std::optional<std::vector<std::string>> FeatureClassNames() override {
        // No value means the names could not be listed, which is different from an empty list.
        if (stopAt == 9) return std::nullopt;
        return std::vector<std::string>{"Rivers", "Missing", "Roads"};
    }
    std::optional<std::vector<gis::Feature>> FeatureClass(const std::string& name) override {
        // This class is listed by name but cannot be fetched. The test expects Rivers and Roads
        // without it, so one unreadable class must not stop the others.
        if (name == "Missing") return std::nullopt;
        return std::vector<gis::Feature>{{name, {gis_test::Square(100, 20, 101, 21)}, {}}};
    }
};

TEST(GisMapControlTest, MapDataOpensTheBaseMapOrAConnectionThroughItsDriver) {
    const std::string withMap = TestFolder("program-with-map");
    ASSERT_TRUE(gis::SaveMapDocument(withMap + "/china.gmd", gis_test::TwoRegionDocument()));
    const std::string withoutMap = TestFolder("program-without-map");
    const std::string secret = "s3cr3t-pass";
    std::string debug;
    // The sink collects debug output in a local string by reference, so it has to be taken out
    // again before this function returns.
    tarvex::set_debug_output_sink([&](std::string_view text) { debug += text; });

    struct Case {
        const char* name;
        std::string con;
        const std::string* folder;
        int stopAt;  // -1: no driver registered
        int want;
        std::vector<std::string> layers;
    };
    const std::string pieces = "Server=db1;User=ops;Password=" + secret;
    // The rows also fix the order of the checks. The text ending in "junk" has no driver
    // registered either, yet gives -3, so parsing comes before the search for a driver (-5). Then
    // follow the data source, the workspace and the feature classes. Only the exact text "xdb"
    // means the base map; "XDB" is read as a connection text and refused because it has no
    // name=value piece.
    const Case cases[] = {
        {"xdb", "xdb", &withMap, -1, 1, {"Land", "Regions"}},
        {"xdb, no map file", "xdb", &withoutMap, -1, 1, {}},
        {"letter case differs: a connection text without pieces", "XDB", &withMap, -1, -3, {}},
        {"letter case differs in a piece", "con=XDB", &withMap, -1, -5, {}},
        {"a connection, no driver", pieces, &withMap, -1, -5, {}},
        {"refused by the parser", "Server=db1;Password=" + secret + ";junk", &withMap, -1, -3, {}},
        {"no data source", pieces, &withMap, 6, -6, {}},
        {"no workspace", pieces, &withMap, 7, -7, {}},
        {"no feature classes", pieces, &withMap, 8, -8, {}},
        {"names not listed", pieces, &withMap, 9, 1, {}},
        {"bound layers", pieces, &withMap, 0, 1, {"Rivers", "Roads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since the exact comparison further down must see the output of
        // this case alone.
        debug.clear();
        gis::MapControl map;
        map.SetClientSize(200, 100);
        // A new manager and fake for each case, so neither a registration nor recorded properties
        // carry over. With stopAt at -1 the manager stays empty.
        gis::DriverManager drivers;
        auto fake = std::make_shared<FakeSource>();
        fake->stopAt = c.stopAt;
        if (c.stopAt >= 0) drivers.Register("Oracle", fake);
        EXPECT_EQ(gis::OpenMapData(map, c.con, *c.folder, drivers), c.want);
        std::vector<std::string> layers;
        for (const auto& layer : map.Layers()) layers.push_back(layer->Name());
        EXPECT_EQ(layers, c.layers);
        // Holds for each case, failed or not: neither the password nor the rest of the connection
        // text may reach the debug output.
        EXPECT_EQ(debug.find(secret), std::string::npos);
        EXPECT_EQ(debug.find("Server"), std::string::npos);
        // The call still returns 1 when the names cannot be listed, so this message is the sign of
        // the failure.
        if (c.stopAt == 9) {
            EXPECT_EQ(debug, "GetFeatureClassNames Failed!");
        }
        if (c.stopAt == 0) {
            // The connection text contains neither a DriverName nor a Filter. Both are added on
            // the way, the filter from the driver's own FilterText, while the password is passed
            // on unchanged.
            EXPECT_EQ(fake->opened.Get("DriverName"), "Oracle");
            EXPECT_EQ(fake->opened.Get("Filter"), "kind = 'road'");
            EXPECT_EQ(fake->opened.Get("Password"), secret);
        }
        // A result of 1 includes a redraw even when no layer was loaded, as with the missing map
        // file.
        if (c.want == 1) {
            EXPECT_NE(map.Picture(), nullptr);  // redrawn
        }
    }
    // The canvas's own manager has no driver.
    gis::MapControl map;
    EXPECT_EQ(gis::OpenMapData(map, pieces, withMap), -5);
    // The sink refers to the local string above; left in place, later output would write to a
    // string that no longer exists.
    tarvex::set_debug_output_sink({});
}

TEST(GisMapControlTest, AMissingOrDamagedDocumentLeavesAnEmptyMap) {
    const std::string folder = TestFolder("missing");
    gis::MapControl map;
    map.SetClientSize(300, 200);
    ASSERT_TRUE(gis::SaveMapDocument(folder + "/two.gmd", gis_test::TwoRegionDocument()));
    ASSERT_TRUE(map.OpenDocument(folder + "/two.gmd"));
    // Shows that there were layers to lose, so the empty list after the failed opening means
    // something.
    EXPECT_EQ(map.Layers().size(), 2u);
    const gis::Extent shown = map.GetExtent();
    // By the layout in the document tests, the first ring's points start at byte 68 and take 16
    // bytes each. Cutting at 100 keeps two of its five points.
    std::filesystem::resize_file(folder + "/two.gmd", 100);
    // A cut file, a path with no file, and a folder. The first failure has to drop the two layers
    // loaded above.
    for (const std::string& path : {folder + "/two.gmd", folder + "/none.gmd", folder}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(map.OpenDocument(path));
        EXPECT_TRUE(map.Layers().empty());
        // The layers go but the extent stays, so the view does not jump when a document fails to
        // open.
        EXPECT_NEAR(map.GetExtent().minX, shown.minX, 1e-9);
        map.Redraw();
        // The middle of the canvas is about (110, 30), where the land was drawn before, so sea
        // there shows that the old layers are gone from the picture too.
        EXPECT_EQ(PixelAt(map, 150, 100), gis::kSeaColor);
    }
}

// Every pixel of a canvas's picture against the same map drawn afresh without a cache.
void ExpectLikeAFreshDrawing(const gis::MapControl& map, const char* when) {
    SCOPED_TRACE(when);
    const int w = map.ClientWidth(), h = map.ClientHeight();
    // Starts as zeros, with rows packed at w * 4 bytes. The drawing uses the canvas's own
    // viewport, layers and elements, so what may differ is the base map the canvas kept. Call
    // Redraw first, as PixelAt reads the canvas's last picture.
    std::vector<std::uint32_t> fresh(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    gis::RenderMap(gis::RenderTarget{fresh.data(), w, h, w * 4}, map.SearchViewport(), map.Layers(),
                   map.Elements());
    // Differences are counted and checked once, so a wrong picture gives one failure with a number
    // instead of thousands of messages.
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing +=
                PixelAt(map, x, y) != (fresh[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

class OneClassSource : public gis::FeatureClassSource {
public:
    // Returned anew at each call for whatever class name is asked. Changing it between two Bind
    // calls gives the same layer different features.
    std::vector<gis::MapPoint> ring;
    std::optional<std::vector<std::string>> FeatureClassNames() override {
        return std::vector<std::string>{"Lake"};
    }
    std::optional<std::vector<gis::Feature>> FeatureClass(const std::string&) override {
        return std::vector<gis::Feature>{{"Lake", {ring}, {}}};
    }
};

TEST(GisMapControlTest, TheBaseMapKeptBetweenRedrawsIsRedrawnWhenExtentSizeOrLayersChange) {
    const std::string folder = TestFolder("cache");
    ASSERT_TRUE(gis::SaveMapDocument(folder + "/two.gmd", gis_test::TwoRegionDocument()));
    gis::MapControl map;
    map.SetClientSize(240, 160);
    ASSERT_TRUE(map.OpenDocument(folder + "/two.gmd"));
    // The first drawing builds the base map that the following redraws may reuse.
    map.Redraw();
    // Elements change between redraws over the kept base map.
    auto line = gis_test::Line("1", {{101, 21}, {119, 39}}, 0x0000FF, 3);
    map.Elements().AddElement(line, 1000);
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "a line added");
    // Without the line, the base map beneath must come back whole. Had the line been drawn into
    // the kept copy, it would still show here.
    map.Elements().RemoveElement(line);
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "the line removed");
    // The kept copy now shows another part of the map, so reusing it would leave the old land in
    // view.
    map.PutExtent(gis::Extent{105, 25, 115, 35});
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "zoomed");
    map.SetClientSize(200, 200);
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "resized");

    // A layer bound again to other features is drawn anew.
    OneClassSource source;
    source.ring = gis_test::Square(106, 26, 108, 28);
    auto lake = std::make_shared<gis::FeatureLayer>();
    ASSERT_TRUE(lake->Bind(source, "Lake"));
    // Given 0, the lake ends up above the regions, as the last pixel check shows. Adding the same
    // layer a second time is refused.
    ASSERT_TRUE(map.AddLayer(lake, 0));
    EXPECT_FALSE(map.AddLayer(lake, 0));
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "a layer added");
    // The lake takes the first tint; the eastern region beneath its new place has the second.
    const POINT east = ClientOf(map, 112, 32);
    EXPECT_EQ(PixelAt(map, east.x, east.y), gis::kLandColors[1]);
    source.ring = gis_test::Square(111, 31, 113, 33);
    // Extent, size and list of layers are the same as before, so the canvas has to notice the
    // change from the layer itself.
    ASSERT_TRUE(lake->Bind(source, "Lake"));
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "the layer bound again");
    EXPECT_EQ(PixelAt(map, east.x, east.y), gis::kLandColors[0]);
}

TEST(GisMapControlTest, HalfClearPicturesShowWhatLiesBeneath) {
    const std::string folder = TestFolder("blend");
    gis::MapControl map;
    map.SetClientSize(100, 100);
    map.PutExtent(gis::Extent{0, 0, 10, 10});
    // Red at half opacity over the sea, and the same picture scaled to 36 pixels (drawn by
    // cairo rather than composited directly): both give the same mix.
    const std::string path = WritePicture(folder, "half-red.png", 0x80FF0000);
    gis::ImageFactory pictures;
    // At 10 pixels a unit the two centres are 40 pixels apart. The half widths, 9 and 18, add up
    // to 27, so the pictures do not overlap and both mix with plain sea.
    auto direct = gis_test::Marker("1", 3, 5, 18);
    direct->Symbol()->SetImage(pictures.Load(path));
    auto scaled = gis_test::Marker("2", 7, 5, 36);
    scaled->Symbol()->SetImage(pictures.Load(path));
    map.Elements().AddElement(direct, 10);
    map.Elements().AddElement(scaled, 10);
    map.Redraw();
    const POINT a = ClientOf(map, 3, 5), b = ClientOf(map, 7, 5);
    const std::uint32_t sea = gis::kSeaColor, mixed = PixelAt(map, a.x, a.y);
    for (int shift : {16, 8, 0}) {
        // Alpha 0x80 is 128 of 255. Red gets 255 * 128 / 255 = 128 plus 127/255 of the sea's red;
        // green and blue get just the sea's share. The margin of 2 allows for rounding differences
        // between the two ways of drawing.
        const int want = (shift == 16 ? 0xFF : 0) * 128 / 255 + ((sea >> shift) & 0xFF) * 127 / 255;
        EXPECT_NEAR(static_cast<int>((mixed >> shift) & 0xFF), want, 2) << shift;
        EXPECT_NEAR(static_cast<int>((PixelAt(map, b.x, b.y) >> shift) & 0xFF), want, 2) << shift;
    }
    // Pictures partly off the canvas are cut at its edges.
    map.Elements().AddElement(gis_test::Marker("3", 0.01, 9.99, 18), 10);
    // The centre lies a tenth of a pixel inside the bottom left corner, so about three quarters of
    // the picture is off the canvas. The rest covers pixel (0, 99), which must no longer be sea.
    auto edge = gis_test::Marker("4", 0.01, 0.01, 18);
    edge->Symbol()->SetImage(pictures.Load(path));
    map.Elements().AddElement(edge, 10);
    map.Redraw();
    EXPECT_NE(PixelAt(map, 0, 99), sea);
}

TEST(GisMapControlTest, APanByWholePixelsMovesTheKeptBaseMapAndDrawsOnlyWhatItUncovers) {
    const std::string folder = TestFolder("pan");
    ASSERT_TRUE(gis::SaveMapDocument(folder + "/two.gmd", gis_test::TwoRegionDocument()));
    gis::MapControl map;
    map.SetClientSize(300, 200);
    ASSERT_TRUE(map.OpenDocument(folder + "/two.gmd"));
    // The 24 by 24 box is widened to 36 by 24 for the 3:2 window, so one pixel is 0.12 units.
    map.PutExtent(gis::Extent{98, 18, 122, 42});
    map.Elements().AddElement(gis_test::Line("1", {{101, 21}, {119, 39}}, 0x0000FF, 3), 1000);
    map.Redraw();
    // Drags as the map page makes them: by the map distance between two client points, in
    // every direction, then a move by a fraction of a pixel (drawn afresh).
    struct Step {
        int dx, dy;  // pixels
    };
    // The steps add up, each starting from the extent the last one left. The last two are the
    // limits: 299 of 300 columns leaves one column to keep, and 199 of 200 rows leaves one row.
    const Step steps[] = {{25, 0}, {0, -17}, {-40, 33}, {7, 7}, {-299, 0}, {0, 199}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.dx << "," << step.dy);
        double x0, y0, x1, y1;
        map.ClientToMap(100, 100, &x0, &y0);
        map.ClientToMap(100 + step.dx, 100 + step.dy, &x1, &y1);
        gis::Extent e = map.GetExtent();
        // The extent moves against the drag so that the map follows the pointer. Dragging 25
        // pixels right moves it 3 units west. Dragging down makes y1 smaller than y0, so the
        // subtraction moves it north.
        e.minX -= x1 - x0;
        e.maxX -= x1 - x0;
        e.minY -= y1 - y0;
        e.maxY -= y1 - y0;
        map.PutExtent(e);
        map.Redraw();
        // The strips drawn on their own may round an edge pixel differently by a shade.
        const int w = map.ClientWidth(), h = map.ClientHeight();
        std::vector<std::uint32_t> fresh(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        gis::RenderMap(gis::RenderTarget{fresh.data(), w, h, w * 4}, map.SearchViewport(),
                       map.Layers(), map.Elements());
        // The largest difference in one colour channel over the whole picture. Up to 3 of 255
        // passes, while a strip left undrawn or moved by a pixel would go well beyond that at the
        // land's edges.
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = PixelAt(map, x, y),
                                    b = fresh[static_cast<std::size_t>(y * w + x)];
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                     static_cast<int>((b >> shift) & 0xFF)));
            }
        EXPECT_LE(worst, 3);
    }
    gis::Extent e = map.GetExtent();
    // 0.04 units here. The kept pixels cannot be moved by a third of a pixel, so the base map has
    // to be drawn anew, and the exact comparison applies again.
    const double third = map.SearchViewport().Scale() / 3;
    map.PutExtent(gis::Extent{e.minX + third, e.minY, e.maxX + third, e.maxY});
    map.Redraw();
    ExpectLikeAFreshDrawing(map, "a third of a pixel");
}

}  // namespace

// The base map and thousands of points and links are drawn in bands of rows on threads of their
// own: the picture is the one a single thread draws, pixel for pixel, with pictures half clear at
// their edges,
// pictures and lines cut by the canvas's edges, steep and flat lines of every thin width, and
// with a dashed line among them (then everything is drawn on one thread, cairo included).
TEST(GisMapControlTest, ElementsDrawnInBandsOnThreadsGiveTheOneThreadPicture) {
    const std::string folder = TestFolder("bands");
    // A round dot: opaque in the middle, fading to clear at the rim (premultiplied).
    std::uint32_t* bits = nullptr;
    // An odd size puts the centre exactly on pixel 8, so the dot is symmetric.
    constexpr int kSize = 17;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(kSize, kSize, &bits);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double r = std::hypot(x - 8.0, y - 8.0);
            // Opaque out to a radius of 5.5 and clear from 8.5. At 7, alpha is 255 * 1.5 / 3 = 127
            // after truncation, and red is 127 * 200 / 255 = 99. Scaling the colours by alpha
            // keeps them no greater than it, as premultiplied pixels require.
            const int a = std::clamp(static_cast<int>(255 * (8.5 - r) / 3), 0, 255);
            bits[y * kSize + x] = (static_cast<std::uint32_t>(a) << 24) |
                                  (static_cast<std::uint32_t>(a * 200 / 255) << 16) |
                                  static_cast<std::uint32_t>(a * 40 / 255);
        }
    const std::string dot = folder + "/dot.png";
    ASSERT_TRUE(tarvex::gfx::SaveBitmapPng(bitmap, dot, true));
    DeleteObject(bitmap);
    gis::ImageFactory pictures;
    const auto picture = pictures.Load(dot);
    ASSERT_NE(picture, nullptr);

    ASSERT_TRUE(gis::SaveMapDocument(folder + "/two.gmd", gis_test::TwoRegionDocument()));
    gis::MapControl map;
    // 251 rows divide evenly by neither 5 nor 8, so the bands cannot all be of one height.
    map.SetClientSize(333, 251);
    ASSERT_TRUE(map.OpenDocument(folder + "/two.gmd"));
    map.PutExtent(gis::Extent{95, 15, 125, 37.5});
    std::uint32_t seed = 2027;
    auto next = [&seed](double low, double high) {
        // A fixed seed gives the same sequence in each run. The multiplication wraps at 32 bits,
        // which is defined for unsigned numbers. Bits 8 to 23 are used because the lowest bits of
        // such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        return low + (high - low) * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 2500; ++i) {
        // The ranges reach past the extent on all sides, so some pictures are cut by the canvas's
        // edges. The order in which arguments are evaluated is left open by C++, so the scene may
        // differ between compilers; the test compares drawings of one scene and does not depend on
        // it.
        auto marker = gis_test::Marker(std::to_string(i), next(94, 126), next(14, 38.5), kSize);
        marker->Symbol()->SetImage(picture);
        map.Elements().AddElement(marker, 10);
        const double x = next(93, 127), y = next(13, 39);
        map.Elements().AddElement(
            gis_test::Line("l" + std::to_string(i),
                           {{x, y}, {x + next(-3, 3), y + next(-3, 3)}, {x + next(-1, 1), y}},
                           static_cast<std::uint32_t>(next(0, 0xFFFFFF)), next(0.5, 8)),
            1000);
    }
    const int w = map.ClientWidth(), h = map.ClientHeight();
    // Draws into a buffer of its own and not through Redraw, so no base map kept by the canvas can
    // hide a difference. The thread count is a global setting and is set again at each call.
    auto draw = [&](int threads) {
        gis::SetRenderThreads(threads);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) *
                                          static_cast<std::size_t>(h));
        gis::RenderMap(gis::RenderTarget{pixels.data(), w, h, w * 4}, map.SearchViewport(),
                       map.Layers(), map.Elements());
        return pixels;
    };
    // The reference picture. The comparisons are exact, alpha included, as a seam between two
    // bands might differ by just one shade.
    const std::vector<std::uint32_t> alone = draw(1);
    EXPECT_EQ(draw(5), alone);
    EXPECT_EQ(draw(8), alone);
    EXPECT_EQ(draw(0), alone) << "as many threads as the machine has";
    auto dashed = gis_test::Line("dashed", {{98, 18}, {122, 35}}, 0x00FF00, 2);
    dashed->Symbol()->SetStyle(1);
    map.Elements().AddElement(dashed, 1000);
    // The scene has changed, so a new one-thread reference is needed. Checking that it differs
    // from the old one guards against comparing two pictures that both lack the dashed line.
    const std::vector<std::uint32_t> dashedAlone = draw(1);
    EXPECT_NE(dashedAlone, alone) << "the dashed line is drawn";
    EXPECT_EQ(draw(6), dashedAlone);
    // The country and its provinces, whole and zoomed so the bands cut large areas.
    ASSERT_TRUE(map.OpenDocument(tarvex_test::BuildPath("bin/china.gmd")));
    map.SetClientSize(640, 480);
    // The markers and lines go, so the comparisons below concern the base map's areas alone.
    map.Elements().Clear();
    for (const gis::Extent& extent : {gis::Extent{72, 17, 136, 54}, gis::Extent{100, 25, 112, 34},
                                      gis::Extent{118, 38, 119, 39}}) {
        map.PutExtent(extent);
        EXPECT_EQ(draw(7), draw(1)) << extent.minX << "," << extent.minY;
    }
    // The setting outlives this test, so it is put back to 0, one thread per processor, for the
    // tests that follow.
    gis::SetRenderThreads(0);
}
