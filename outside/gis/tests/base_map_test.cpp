// The base map the build makes (china.gmd and the state pictures in the program folder): China
// and its 34 named provinces, closed rings inside the country's box, damage refused; and the
// map as the canvas shows it with points and links.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "gis/map_document.h"
#include "gis/map_window.h"
#include "gis_test_maps.h"
#include "platform/display.h"
#include "platform/image_codecs.h"
#include "testing/test_paths.h"

namespace {

// A file that cannot be opened gives an empty vector, which the size check in the truncation test
// catches before any byte is changed.
std::vector<std::uint8_t> BaseMapBytes() {
    std::ifstream file(tarvex_test::BuildPath("bin/china.gmd"), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(GisBaseMapTest, HoldsChinaAndItsProvincesInClosedRingsWithinTheCountrysBox) {
    gis::MapDocument doc;
    ASSERT_EQ(gis::LoadMapDocument(tarvex_test::BuildPath("bin/china.gmd"), &doc),
              gis::MapDocumentError::None);
    EXPECT_GE(doc.bounds.minX, 73);
    EXPECT_LE(doc.bounds.maxX, 135);
    EXPECT_GE(doc.bounds.minY, 15);
    EXPECT_LE(doc.bounds.maxY, 54);
    // The layer and feature counts are asserted, not just expected, because the lines after them
    // index into the lists and must not run on a shorter one.
    ASSERT_EQ(doc.layers.size(), 2u);
    EXPECT_EQ(doc.layers[0]->Name(), "China");
    ASSERT_EQ(doc.layers[0]->Features().size(), 1u);
    EXPECT_EQ(doc.layers[0]->Features()[0].name, "China");
    EXPECT_EQ(doc.layers[1]->Name(), "Provinces");
    ASSERT_EQ(doc.layers[1]->Features().size(), 34u);
    std::set<std::string> names;
    std::size_t points = 0;
    for (const auto& layer : doc.layers)
        for (const gis::Feature& f : layer->Features()) {
            SCOPED_TRACE(f.name);
            ASSERT_FALSE(f.rings.empty());
            if (layer->Name() == "Provinces") names.insert(f.name);
            for (const auto& ring : f.rings) {
                // A closed ring repeats its first point at the end, so even a triangle takes four
                // points.
                ASSERT_GE(ring.size(), 4u);
                // Closure is compared exactly: the last point has to be the same pair of doubles
                // as the first, not merely close to it.
                EXPECT_EQ(ring.front().x, ring.back().x);
                EXPECT_EQ(ring.front().y, ring.back().y);
                points += ring.size();
            }
            // A feature's box may pass the document's by at most 0.01 degree on each side.
            EXPECT_GE(f.bounds.minX, doc.bounds.minX - 0.01);
            EXPECT_LE(f.bounds.maxX, doc.bounds.maxX + 0.01);
            EXPECT_GE(f.bounds.minY, doc.bounds.minY - 0.01);
            EXPECT_LE(f.bounds.maxY, doc.bounds.maxY + 0.01);
        }
    EXPECT_EQ(names.size(), 34u);  // every province under a name of its own
    for (const char* name : {"Beijing", "Xinjiang", "Guangdong", "Taiwan", "Xizang", "Shanghai"})
        EXPECT_TRUE(names.count(name)) << name;
    // Simplified: far fewer points than the source's million and a half.
    EXPECT_LT(points, 250000u);
}

TEST(GisBaseMapTest, ATruncatedOrDoctoredBaseMapIsRefused) {
    const std::vector<std::uint8_t> good = BaseMapBytes();
    ASSERT_GT(good.size(), 1000u);
    // Lengths 0, 3 and 41 end inside the 44-byte head, and 70 ends just after the first ring's
    // point count, so points are promised and none follow. The others cut the file at a third,
    // eight bytes short and one byte short.
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{41}, std::size_t{70},
                             good.size() / 3, good.size() - 8, good.size() - 1}) {
        gis::MapDocument doc;
        const auto error = gis::ReadMapDocument(std::span(good.data(), size), &doc);
        // Either error will do, since a cut can show up as data that runs out or as a count too
        // large for the bytes that remain.
        EXPECT_TRUE(error == gis::MapDocumentError::Truncated ||
                    error == gis::MapDocumentError::BadCount)
            << "cut at " << size;
    }
    // The first ring's point count (after the head, "China" twice and the ring count) claims
    // more points than the file holds.
    std::vector<std::uint8_t> hostile = good;
    // The sum is 66: the 44-byte head, then twice a 2-byte length, the five letters of "China" and
    // a 4-byte count. The second of those counts is the ring count, and the point count follows
    // it.
    const std::size_t pointCount = 44 + 2 + 5 + 4 + 2 + 5 + 4;
    // Four bytes of 0xFF claim 4294967295 points, whichever way round the bytes are read.
    for (int i = 0; i < 4; ++i) hostile[pointCount + static_cast<std::size_t>(i)] = 0xFF;
    gis::MapDocument doc;
    EXPECT_EQ(gis::ReadMapDocument(hostile, &doc), gis::MapDocumentError::BadCount);
}

TEST(GisBaseMapTest, TheStatePicturesAreRoundDotsOfTheirColours) {
    struct Case {
        const char* file;
        int r, g, b;
    };
    const Case cases[] = {{"Grn.png", 70, 176, 53},
                          {"Yellow.png", 242, 206, 61},
                          {"Red.png", 215, 45, 41},
                          {"Gray.png", 150, 150, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tarvex::DecodedImage image;
        ASSERT_EQ(tarvex::LoadImageFile(
                      tarvex_test::BuildPath(std::string("bin/topo/img/") + c.file), &image),
                  tarvex::ImageError::None);
        ASSERT_EQ(image.width, 18);
        ASSERT_EQ(image.height, 18);
        EXPECT_EQ(image.pixels[0] >> 24, 0u);  // the corners are clear
        // Below and right of the centre the dot shows its own colour.
        const std::uint32_t p = image.pixels[12 * 18 + 12];
        EXPECT_EQ(p >> 24, 0xFFu);
        // Each channel may be 30 off: for Grn.png a red value from 40 to 100 passes.
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), c.r, 30);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), c.g, 30);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), c.b, 30);
    }
}

// Sets up a 1920 x 1080 headless display, a page window that fills it and a map control inside the
// page. The display is made before the windows and is released after them; map_ is a plain pointer
// that the fixture does not delete.
class GisBaseMapScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1920, 1080);
        // The static runs its lambda once per process, because registering the same window class
        // name a second time would fail.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "GisBaseMapTestPage";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        page_ = CreateWindowEx(0, "GisBaseMapTestPage", "", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(page_, nullptr);
        // The control starts 30 pixels below the top of the page, so its client rows need 30 added
        // to become display rows.
        window_ = gis::CreateMapControl(page_, RECT{0, 30, 1920, 1080}, 900);
        map_ = gis::MapControlOf(window_);
        ASSERT_NE(map_, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stops at a failed assertion, so page_ may still be null.
        // Destroying the page destroys its child windows too, and the messages left over are
        // pumped while the display still exists.
        if (page_ != nullptr) DestroyWindow(page_);
        display_->PumpUntilIdle();
        display_.reset();
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND page_ = nullptr;
    HWND window_ = nullptr;
    gis::MapControl* map_ = nullptr;
};

TEST_F(GisBaseMapScreenTest, TheBaseMapWithThreeStatePointsAndTwoLinks) {
    ASSERT_TRUE(map_->OpenDocument(tarvex_test::BuildPath("bin/china.gmd")));
    gis::ImageFactory pictures;
    struct Point {
        const char* name;
        double x, y;
        const char* picture;
    };
    // Beijing, Shanghai and Chengdu.
    const Point points[] = {{"0", 116.40, 39.90, "Grn.png"},
                            {"1", 121.47, 31.23, "Yellow.png"},
                            {"2", 104.07, 30.67, "Red.png"}};
    // Links in the page's colours: green (state 1) and red (state 3).
    map_->Elements().AddElement(gis_test::Line("3", {{116.40, 39.90}, {121.47, 31.23}}, 3518534),
                                1000);
    // The colour has red in its low byte: 2698711 is 41 * 65536 + 45 * 256 + 215, or red 215,
    // green 45, blue 41, the values expected of Red.png above.
    map_->Elements().AddElement(gis_test::Line("4", {{116.40, 39.90}, {104.07, 30.67}}, 2698711),
                                1000);
    for (const Point& p : points) {
        auto marker = gis_test::Marker(p.name, p.x, p.y);
        marker->Symbol()->SetImage(
            pictures.Load(tarvex_test::BuildPath(std::string("bin/topo/img/") + p.picture), 2));
        // Load returns null for a picture it cannot read, so a missing file stops the test here
        // under its own name.
        ASSERT_NE(marker->Symbol()->GetImage(), nullptr) << p.picture;
        // Rank 10 is below the links' 1000, yet the markers still come out on top, because kind
        // counts before rank.
        map_->Elements().AddElement(marker, 10);
    }
    map_->Redraw();
    // The drawing has to be finished before the capture and the pixel reads below.
    display_->PumpUntilIdle();
    const std::string folder = tarvex_test::BuildPath("artefacts/outside-gis");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(display_->Capture(folder + "/base-map-1920.png"));
    // Land at Lanzhou, sea east of Shanghai; the red point shows red at Chengdu.
    const gis::Viewport v = map_->SearchViewport();
    auto screen = [&](double x, double y) {
        return POINT{static_cast<LONG>(v.ClientX(x)), static_cast<LONG>(v.ClientY(y)) + 30};
    };
    const POINT land = screen(103.8, 36.1), sea = screen(125.5, 29.5), red = screen(104.07, 30.67);
    // Land is only required to differ from the sea colour, while the sea point must match it
    // exactly.
    EXPECT_NE(display_->ReadPixel(land.x, land.y), RGB(0xD6, 0xE6, 0xF5));
    EXPECT_EQ(display_->ReadPixel(sea.x, sea.y), RGB(0xD6, 0xE6, 0xF5));
    // Two pixels off the centre is still well inside the 18-pixel dot.
    const COLORREF dot = display_->ReadPixel(red.x + 2, red.y + 2);
    EXPECT_GT(GetRValue(dot), 150);
    EXPECT_LT(GetGValue(dot), 90);
}

}  // namespace
