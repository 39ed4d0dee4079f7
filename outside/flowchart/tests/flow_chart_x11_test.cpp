// The chart on a real X server: an Xvfb of the headless screen's size (one for the whole binary)
// shows the host window with the chart through the X11 display, and XTest's hand clicks a box,
// drags it, draws an arrow from another box's border onto it, draws a rubber band round two more
// and deletes them with the Delete key, as an operator would. Each step raises the events the
// headless input tests expect, leaves the chart as they do, and the X server's screen is, pixel
// for pixel, what the headless desktop composes of the same windows. The X server's pictures are
// kept as <build>/artefacts/outside-flowchart/x11-<step>.png. A unit of its own: Xlib's macros
// (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "flow_chart_fixture.h"
#include "platform/gdi_surface.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr int kScreenWidth = 820, kScreenHeight = 620;

class FlowChartX11Test : public FlowChartFixture {
protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(kXvfb)) return;
        server_ = new Xvfb;
        if (!server_->Start("820x620x24")) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(server_, nullptr) << "the X server did not start";
        FlowChartFixture::SetUp();
        if (HasFatalFailure()) return;
        x_ = XOpenDisplay(server_->name().c_str());
        ASSERT_NE(x_, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        // The X desktop in the headless desktop's colour, so that whole screens compare.
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server_->name().c_str());
        ASSERT_NE(x11_, nullptr);
        // The host window was shown before the X display came: shown again, it goes there too.
        ShowWindow(parent_, SW_HIDE);
        ShowWindow(parent_, SW_SHOW);
        ASSERT_TRUE(Settle([this] { return x11_->WaitShown(parent_, 100); }, "the host shown"));
    }
    void TearDown() override {
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        // What the X display left queued for this thread is not the next test's.
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        if (display_) FlowChartFixture::TearDown();
    }

    // Runs the thread's messages and waits on the X connection, 20 ms at a time, until `done`
    // holds (a failure is noted after 20 s) or, with no `done`, for a few quiet rounds: X input
    // reaches the window manager from the display's own thread.
    bool Settle(const std::function<bool()>& done, const std::string& what = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int quiet = 0; std::chrono::steady_clock::now() < deadline;) {
            display_->PumpUntilIdle();
            x11_->Flush(5000);
            if (done ? done() : ++quiet >= 5) return true;
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        if (done && done()) return true;
        ADD_FAILURE() << "waited in vain for " << what;
        return false;
    }
    // The hand over a screen point, seen by the window manager before anything else happens.
    void MoveTo(POINT at) {
        XTestFakeMotionEvent(x_, 0, at.x, at.y, CurrentTime);
        XSync(x_, False);
        Settle(
            [at] {
                POINT cursor{};
                ::GetCursorPos(&cursor);
                return cursor.x == at.x && cursor.y == at.y;
            },
            "the pointer at the place");
    }
    void Button(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
    }
    void Click(POINT at) {
        MoveTo(at);
        Button(true);
        Button(false);
    }
    // Down at `from`, over to `to` in a few steps, up there.
    void DragX(POINT from, POINT to, int steps = 4) {
        MoveTo(from);
        Button(true);
        for (int i = 1; i <= steps; ++i)
            MoveTo(
                POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        Button(false);
    }
    void PressKey(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(x_, sym);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
    }
    // Pixels where the X server's screen differs from the headless composition; the X server's
    // picture kept as x11-<step>.png.
    int CompareScreens(const std::string& step) {
        return CompareXScreen(
            x_, *x11_, *display_, kScreenWidth, kScreenHeight,
            tarvex_test::BuildPath("artefacts/outside-flowchart") + "/x11-" + step + ".png");
    }

    static inline Xvfb* server_ = nullptr;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
};

TEST_F(FlowChartX11Test, AnOperatorsClicksDragsAndKeysOnTheXServerActAndShowAsHeadless) {
    COleDispatchDriver moved = AddBox(100, 100, 40, 40, 1);
    COleDispatchDriver source = AddBox(300, 100, 40, 40, 2);
    AddBox(100, 260, 30, 30, 3);
    AddBox(160, 260, 30, 30, 4);
    ASSERT_EQ(moved.SetProperty(7, COleVariant("core")), S_OK);
    ASSERT_EQ(source.SetProperty(7, COleVariant("edge")), S_OK);
    Settle(nullptr);
    EXPECT_EQ(CompareScreens("start"), 0) << "pixels where the X server differs";

    // A click on the first box: 20 with the left button and the place inside the box.
    sink_->events.clear();
    Click(Screen(110, 115));
    Settle([this] { return sink_->Find(20) != nullptr; }, "the click told");
    const RecordedEvent* clicked = sink_->Find(20);
    ASSERT_NE(clicked, nullptr);
    ASSERT_EQ(clicked->args.size(), 4u);
    EXPECT_EQ(LongOf(clicked->args[1]), 0);
    EXPECT_EQ(LongOf(clicked->args[2]), 10);
    EXPECT_EQ(LongOf(clicked->args[3]), 15);
    EXPECT_EQ(GetLong(chart_.Get(53), 1), 1) << "the clicked box selected";
    EXPECT_EQ(CompareScreens("clicked"), 0);

    // Dragged by (60, 40): moved (1), then told when it ends (65).
    sink_->events.clear();
    DragX(Screen(120, 120), Screen(180, 160));
    Settle([this] { return sink_->Find(65) != nullptr; }, "the move's end told");
    EXPECT_EQ(GetLong(moved, 28), 160);
    EXPECT_EQ(GetLong(moved, 29), 140);
    EXPECT_NE(sink_->Find(1), nullptr);
    EXPECT_NE(sink_->Find(65), nullptr);
    EXPECT_EQ(CompareScreens("dragged"), 0);

    // From the second box's border onto the moved one: an arrow from 2 to 1 (8), nothing moved.
    sink_->events.clear();
    DragX(Screen(338, 120), Screen(180, 160));
    Settle([this] { return sink_->Find(8) != nullptr; }, "the arrow drawn");
    ASSERT_EQ(GetLong(chart_.Get(14), 1), 1);
    const RecordedEvent* drawn = sink_->Find(8);
    ASSERT_NE(drawn, nullptr);
    std::shared_ptr<IDispatch> arrow;
    ASSERT_TRUE(drawn->args[0].ToDispatch(&arrow));
    COleDispatchDriver a(arrow);
    EXPECT_EQ(GetLong(a.Get(3), 11), 2);
    EXPECT_EQ(GetLong(a.Get(4), 11), 1);
    EXPECT_EQ(GetLong(source, 28), 300);
    EXPECT_EQ(CompareScreens("arrow"), 0);

    // A rubber band round the two small boxes selects them, and Delete removes both, each asked.
    DragX(Screen(80, 240), Screen(220, 310));
    Settle([this] { return GetLong(chart_.Get(53), 1) == 2; }, "the band's selection");
    EXPECT_EQ(GetLong(chart_.Get(53), 1), 2);
    EXPECT_EQ(CompareScreens("band"), 0);
    sink_->events.clear();
    SetFocus(window_);
    PressKey(XK_Delete);
    Settle([this] { return GetLong(chart_.Get(15), 1) == 2; }, "the boxes deleted");
    EXPECT_NE(sink_->Find(9), nullptr);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 2) << "the two banded boxes deleted";
    EXPECT_EQ(GetLong(chart_.Get(14), 1), 1) << "the arrow kept";
    EXPECT_EQ(CompareScreens("deleted"), 0);
}

}  // namespace
