// The canvas window on the headless screen: scripted mouse input reaches the host as map
// events with map coordinates, a resize asks for a redraw, a redraw shows on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gis/map_window.h"
#include "gis_test_maps.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/messages.h"
#include "testing/test_paths.h"

namespace {

// One flat record serves all the callbacks, so a field that a kind has no use for is zero: delta
// is set by the wheel only, and a redraw request carries nothing but its kind.
struct MapEventRecord {
    std::string kind;
    int button, shift, delta, x, y;
    double mapX, mapY;
};

class RecordingMapSink : public gis::MapEvents {
public:
    void OnMouseDown(int b, int s, int x, int y, double mx, double my) override {
        events.push_back({"down", b, s, 0, x, y, mx, my});
    }
    void OnMouseMove(int b, int s, int x, int y, double mx, double my) override {
        events.push_back({"move", b, s, 0, x, y, mx, my});
    }
    void OnMouseUp(int b, int s, int x, int y, double mx, double my) override {
        events.push_back({"up", b, s, 0, x, y, mx, my});
    }
    void OnDoubleClick(int b, int s, int x, int y, double mx, double my) override {
        events.push_back({"double", b, s, 0, x, y, mx, my});
    }
    void OnMouseWheel(int b, int s, int d, int x, int y, double mx, double my) override {
        events.push_back({"wheel", b, s, d, x, y, mx, my});
    }
    // The request is recorded first and then answered from inside the callback. The resize test
    // expects exactly one event, so the Redraw called here must not raise a second request.
    void OnRedrawRequest(bool resized) override {
        events.push_back({resized ? "redraw-resized" : "redraw", 0, 0, 0, 0, 0, 0, 0});
        if (map != nullptr) map->Redraw();
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : events) kinds.push_back(e.kind);
        return kinds;
    }
    std::vector<MapEventRecord> events;
    // Not owned; while it is null a redraw request is only recorded.
    gis::MapControl* map = nullptr;
};

class GisMapWindowTest : public ::testing::Test {
protected:
    // Scripted input and ReadPixel use screen coordinates, events use the canvas's own: screen y
    // 200 arrives as y 170.
    static constexpr int kTop = 30;  // the canvas under the page's title strip
    void SetUp() override {
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768);
        // The static registers the class once per process: SetUp runs before each test, and
        // registering the same name again would fail.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "GisMapTestParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "GisMapTestParent", "page", WS_POPUP | WS_VISIBLE, 0, 0, 1024,
                                 768, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        window_ = gis::CreateMapControl(parent_, RECT{0, kTop, 1024, 768}, 900);
        ASSERT_NE(window_, nullptr);
        EXPECT_EQ(GetDlgCtrlID(window_), 900);
        map_ = gis::MapControlOf(window_);
        ASSERT_NE(map_, nullptr);
        EXPECT_EQ(gis::MapControlOf(parent_), nullptr);
        sink_ = std::make_shared<RecordingMapSink>();
        // Set before the sink is attached, so that even the first redraw request can be answered.
        sink_->map = map_;
        map_->SetEventSink(sink_);
        const std::string folder = tarvex_test::BuildPath("artefacts/outside-gis");
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(
            gis::SaveMapDocument(folder + "/window-test.gmd", gis_test::TwoRegionDocument()));
        ASSERT_TRUE(map_->OpenDocument(folder + "/window-test.gmd"));
        map_->Redraw();
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        // googletest calls TearDown even when an ASSERT in SetUp has failed, so the parent may be
        // null. Destroying it takes its child, the canvas, along; the display goes last because
        // the pump still needs it.
        if (parent_ != nullptr && IsWindow(parent_)) DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    gis::MapControl* map_ = nullptr;
    std::shared_ptr<RecordingMapSink> sink_;
};

TEST_F(GisMapWindowTest, MouseInputArrivesAsMapEventsWithMapCoordinates) {
    struct Case {
        const char* name;
        std::function<void(tarvex::display::HeadlessDisplay&)> input;
        std::vector<std::string> kinds;
        int button;
    };
    const Case cases[] = {
        {"left click", [](auto& d) { d.Click(300, 200); }, {"move", "down", "up"}, 1},
        {"right click", [](auto& d) { d.Click(300, 200, 1); }, {"move", "down", "up"}, 2},
        {"wheel away", [](auto& d) { d.MoveMouse(300, 200), d.Wheel(1); }, {"move", "wheel"}, 0},
        {"wheel towards",
         [](auto& d) { d.MoveMouse(300, 200), d.Wheel(-1); },
         {"move", "wheel"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parking the pointer elsewhere makes the move to (300, 200) a real one in each case;
        // otherwise the second case would start where the first ended. Pumping before the clear
        // keeps the parking's own move out of the record.
        display_->MoveMouse(700, 600);
        display_->PumpUntilIdle();
        sink_->events.clear();
        c.input(*display_);
        display_->PumpUntilIdle();
        ASSERT_EQ(sink_->Kinds(), c.kinds);
        for (const MapEventRecord& e : sink_->events) {
            EXPECT_EQ(e.x, 300);
            EXPECT_EQ(e.y, 200 - kTop);
            double mx = 0, my = 0;
            // The expected position comes from the control's own conversion, so this checks that
            // events and ClientToMap agree, not where on the map the point lies.
            map_->ClientToMap(e.x, e.y, &mx, &my);
            EXPECT_DOUBLE_EQ(e.mapX, mx);
            EXPECT_DOUBLE_EQ(e.mapY, my);
        }
        const MapEventRecord& last = sink_->events.back();
        if (last.kind == "wheel") {
            EXPECT_EQ(last.delta, std::string(c.name) == "wheel away" ? 120 : -120);
        } else {
            // After the move, events[1] is the press and the last event the release. The right
            // button is 1 in Click's argument but 2 in the events.
            EXPECT_EQ(sink_->events[1].button, c.button);
            EXPECT_EQ(last.button, c.button);
        }
    }
}

TEST_F(GisMapWindowTest, ADragKeepsReportingMovesWithTheButtonAndADoubleClickIsOneEvent) {
    sink_->events.clear();
    display_->MoveMouse(200, 200);
    display_->Press();
    display_->MoveMouse(260, 230);
    display_->MoveMouse(1100, 900);  // off the screen's windows: the canvas keeps the mouse
    display_->Release();
    display_->PumpUntilIdle();
    const std::vector<std::string> drag = {"move", "down", "move", "move", "up"};
    ASSERT_EQ(sink_->Kinds(), drag);
    EXPECT_EQ(sink_->events[2].button, 1);
    EXPECT_EQ(sink_->events[2].x, 260);
    // Screen x 1100 is past the canvas's right edge at 1024, yet its map x must still exceed that
    // of x 260: captured moves are converted outside the canvas too.
    EXPECT_GT(sink_->events[3].mapX, sink_->events[2].mapX);

    sink_->events.clear();
    display_->Click(400, 300);
    display_->Click(400, 300);
    display_->PumpUntilIdle();
    int doubles = 0;
    for (const auto& e : sink_->events) doubles += e.kind == "double" ? 1 : 0;
    EXPECT_EQ(doubles, 1);
}

TEST_F(GisMapWindowTest, AResizeAsksForARedrawAndNoEventFollowsTheEndOfTheCanvas) {
    sink_->events.clear();
    // The canvas shrinks from 1024 by 738 to 800 by 500 with its corner in place, so kTop still
    // converts between screen and canvas.
    SetWindowPos(window_, nullptr, 0, kTop, 800, 500, SWP_NOZORDER);
    display_->PumpUntilIdle();
    ASSERT_EQ(sink_->Kinds(), (std::vector<std::string>{"redraw-resized"}));
    EXPECT_EQ(map_->ClientWidth(), 800);
    EXPECT_EQ(map_->ClientHeight(), 500);
    ASSERT_NE(map_->Picture(), nullptr);
    // The picture is what the screen shows: sea in the north-west corner.
    EXPECT_EQ(display_->ReadPixel(2, kTop + 2), RGB(0xD6, 0xE6, 0xF5));

    // The window still exists and (300, 200) lies inside the smaller canvas, so the silence must
    // come from PrepareForDestroy and not from a click that missed.
    map_->PrepareForDestroy();
    sink_->events.clear();
    display_->Click(300, 200);
    display_->PumpUntilIdle();
    EXPECT_TRUE(sink_->events.empty());
}

// A round picture of one colour with a dark rim, 18 pixels a side, as a PNG file.
std::string WriteDot(const std::string& folder, const std::string& name, std::uint32_t rgb) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(18, 18, &bits);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            // Pixel indices run from 0 to 17, so the middle is 8.5. Pixel (8, 8) is 0.7 away and
            // takes the colour, (1, 8) is 7.5 away and falls in the rim, and the corner, 12.0
            // away, stays 0, fully transparent.
            const double r = std::hypot(x - 8.5, y - 8.5);
            bits[y * 18 + x] = r > 8.5 ? 0 : r > 7 ? 0xFF303030 : (0xFF000000 | rgb);
        }
    const std::string path = folder + "/" + name;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. Saving comes
    // before DeleteObject, which ends the life of the pixels.
    EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(bitmap, path, true));
    DeleteObject(bitmap);
    return path;
}

TEST_F(GisMapWindowTest, ShowsTheBaseMapWithPointsAndLinks) {
    const std::string folder = tarvex_test::BuildPath("artefacts/outside-gis");
    gis::ImageFactory pictures;
    struct Point {
        const char* name;
        double x, y;
        std::uint32_t rgb;
    };
    const Point points[] = {
        {"0", 104, 34, 0x46B035}, {"1", 116, 26, 0xF2CE3D}, {"2", 112, 37, 0xD72D29}};
    // The links end exactly at the points added below, so the pixels checked at the end are
    // covered by both and show which one is on top.
    map_->Elements().AddElement(gis_test::Line("3", {{104, 34}, {116, 26}}, 0x35B046), 1000);
    map_->Elements().AddElement(gis_test::Line("4", {{116, 26}, {112, 37}}, 0x976D15), 1000);
    for (const Point& p : points) {
        auto marker = gis_test::Marker(p.name, p.x, p.y);
        marker->Symbol()->SetImage(
            pictures.Load(WriteDot(folder, std::string("dot") + p.name + ".png", p.rgb)));
        map_->Elements().AddElement(marker, 10);
    }
    map_->Redraw();
    display_->PumpUntilIdle();
    const std::string shot = folder + "/canvas-points-links.png";
    ASSERT_TRUE(display_->Capture(shot));
    // Each point's picture shows at its place, over the links.
    const gis::Viewport v = map_->SearchViewport();
    for (const Point& p : points) {
        const int x = static_cast<int>(v.ClientX(p.x)), y = static_cast<int>(v.ClientY(p.y)) + kTop;
        // RGB keeps red in the lowest byte, so the 0xRRGGBB value is taken apart first: 0x46B035
        // gives 0x46, 0xB0, 0x35.
        EXPECT_EQ(display_->ReadPixel(x, y), RGB(p.rgb >> 16, (p.rgb >> 8) & 0xFF, p.rgb & 0xFF))
            << p.name;
    }
}

}  // namespace
