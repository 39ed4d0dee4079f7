// Restoring a saved placement (SetWindowPlacement) and animated showing and hiding
// (AnimateWindow): the final state, the normal rectangle kept for a later restore, the frames of
// an animation cut from the side the flags name, and the calls that are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/clipboard.h"
#include "platform/last_error.h"
#include "platform/window_animation.h"
#include "platform/window_placement.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Checks saved placements and window animations by the state a window ends in and, for animations,
// by the frames on the way. The fixture starts each test with an empty log and no handlers, and
// switches animation off again before it destroys the windows. The animation tests share two
// globals with RecordFrame, the hook they pass to SetWindowAnimation: g_frames receives the frames
// and g_animated names the window to look at. Both must be set before AnimateWindow runs, because
// the hook uses them without a check.
class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        RegisterTestClass("PlacedWindow");
    }
    void TearDown() override {
        // Done here rather than at the end of a test, so that a failed ASSERT, which leaves the
        // test early, does not carry animation over into the next one.
        tarvex::user::SetWindowAnimation(false);
        DestroyAllWindows();
    }
    HWND Make(DWORD style, int x = 50, int y = 40, int w = 300, int h = 200,
              HWND parent = nullptr) {
        return CreateWindowEx(0, "PlacedWindow", "w", style, x, y, w, h, parent, nullptr,
                              TestInstance(), nullptr);
    }
};

WINDOWPLACEMENT Placement(UINT showCmd, RECT normal) {
    WINDOWPLACEMENT wp{};
    // The length has to match the structure, or SetWindowPlacement refuses the record, as the test
    // of bad records shows.
    wp.length = sizeof wp;
    wp.showCmd = showCmd;
    wp.rcNormalPosition = normal;
    return wp;
}

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// One change of state: `before` and `showCmd` are what the test does, the three flags are what it
// expects afterwards.
struct PlacementCase {
    const char* name;
    int before;  // ShowWindow command applied first
    UINT showCmd;
    bool zoomed, iconic, visible;
};

TEST_F(WindowPlacementTest, SetPlacementTakesTheNormalRectangleAndTheShowState) {
    const RECT saved{120, 90, 520, 390};
    const PlacementCase cases[] = {
        {"normal to normal", SW_SHOWNORMAL, SW_SHOWNORMAL, false, false, true},
        {"normal to maximised", SW_SHOWNORMAL, SW_SHOWMAXIMIZED, true, false, true},
        {"maximised to normal", SW_SHOWMAXIMIZED, SW_SHOWNORMAL, false, false, true},
        {"maximised stays maximised", SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true, false, true},
        {"minimised to normal", SW_SHOWMINIMIZED, SW_RESTORE, false, false, true},
        {"normal to minimised", SW_SHOWNORMAL, SW_SHOWMINIMIZED, false, true, true},
        {"hidden to shown", SW_HIDE, SW_SHOW, false, false, true},
        {"shown to hidden", SW_SHOWNORMAL, SW_HIDE, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that starts hidden is created without WS_VISIBLE, so the placement itself is what
        // first shows the window.
        HWND w = Make(WS_OVERLAPPEDWINDOW | (c.before == SW_HIDE ? 0 : WS_VISIBLE));
        ShowWindow(w, c.before);
        WINDOWPLACEMENT wp = Placement(c.showCmd, saved);
        ASSERT_TRUE(SetWindowPlacement(w, &wp));
        EXPECT_EQ(IsZoomed(w) != FALSE, c.zoomed);
        EXPECT_EQ(IsIconic(w) != FALSE, c.iconic);
        EXPECT_EQ(IsWindowVisible(w) != FALSE, c.visible);
        WINDOWPLACEMENT read{};
        read.length = sizeof read;
        ASSERT_TRUE(GetWindowPlacement(w, &read));
        // The normal rectangle must read back as saved even while the window is maximised or
        // minimised and stands somewhere else.
        EXPECT_EQ(read.rcNormalPosition, saved);
        // A maximised or minimised window has the rectangle of that state on screen, so the
        // comparison is left to the restore below. The hidden case is compared here: the rectangle
        // applies without the window being shown.
        if (!c.zoomed && !c.iconic) {
            EXPECT_EQ(WindowRect(w), saved);
        }
        // Whatever the state, a restore comes back to the saved rectangle.
        ShowWindow(w, SW_RESTORE);
        EXPECT_EQ(WindowRect(w), saved);
        DestroyWindow(w);
    }
}

TEST_F(WindowPlacementTest, PlacementOfAChildIsInItsParentsClientArea) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent);
    WINDOWPLACEMENT wp = Placement(SW_SHOWNORMAL, RECT{10, 20, 110, 70});
    ASSERT_TRUE(SetWindowPlacement(child, &wp));
    // The parent is a popup without a frame at (100, 100), so its client area starts there too:
    // left 10 + 100 = 110, top 20 + 100 = 120, right 110 + 100 = 210, bottom 70 + 100 = 170.
    EXPECT_EQ(WindowRect(child), (RECT{110, 120, 210, 170}));
    WINDOWPLACEMENT read{};
    read.length = sizeof read;
    ASSERT_TRUE(GetWindowPlacement(child, &read));
    // Reading gives back parent coordinates, not the screen rectangle checked above, so a record
    // can be saved and set again unchanged.
    EXPECT_EQ(read.rcNormalPosition, (RECT{10, 20, 110, 70}));
}

TEST_F(WindowPlacementTest, SetPlacementRefusesBadRecordsAndHandles) {
    HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const RECT before = WindowRect(w);
    // Both records ask for a maximised window and a tiny rectangle, so a refused call that still
    // applied part of its record to w would show in the checks of IsZoomed and of the rectangle.
    WINDOWPLACEMENT shortRecord = Placement(SW_SHOWMAXIMIZED, RECT{0, 0, 10, 10});
    shortRecord.length = sizeof shortRecord - 4;
    WINDOWPLACEMENT good = Placement(SW_SHOWMAXIMIZED, RECT{0, 0, 10, 10});
    struct Refused {
        const char* name;
        HWND hwnd;
        const WINDOWPLACEMENT* record;
        DWORD error;
    } cases[] = {
        {"null record", w, nullptr, ERROR_INVALID_PARAMETER},
        {"wrong length", w, &shortRecord, ERROR_INVALID_PARAMETER},
        {"not a window", reinterpret_cast<HWND>(0x7777), &good, ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the code left by the case before, which could otherwise pass for the error
        // expected here.
        SetLastError(0);
        EXPECT_FALSE(SetWindowPlacement(c.hwnd, c.record));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_FALSE(IsZoomed(w));
        EXPECT_EQ(WindowRect(w), before);
    }
}

// ---- AnimateWindow ----

struct Frame {
    bool visible;
    RECT part;  // the window region's box, in window coordinates; empty without a region
};
std::vector<Frame>* g_frames = nullptr;
HWND g_animated = nullptr;

// Runs once per animation frame and notes how much of the window its region lets through at that
// moment. The argument is not used.
void RecordFrame(DWORD) {
    Frame f{IsWindowVisible(g_animated) != FALSE, RECT{0, 0, 0, 0}};
    // GetWindowRgn copies into a region that must already exist, so an empty one is made to
    // receive it. The copy belongs to this function and is deleted below.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // ERROR means the window has no region; `part` then keeps its zeros.
    if (GetWindowRgn(g_animated, rgn) != ERROR) GetRgnBox(rgn, &f.part);
    DeleteObject(rgn);
    g_frames->push_back(f);
}

TEST_F(WindowPlacementTest, WithoutAnimationsTheWindowReachesItsFinalStateAtOnce) {
    std::vector<Frame> frames;
    g_frames = &frames;
    // The hook is installed although animation is off, so the empty list at the end proves that no
    // frame was produced.
    tarvex::user::SetWindowAnimation(false, &RecordFrame);
    struct Case {
        const char* name;
        DWORD flags;
        bool visible;
    } cases[] = {
        {"slide down", AW_SLIDE | AW_VER_POSITIVE, true},
        {"roll left", AW_HOR_NEGATIVE, true},
        {"centre", AW_CENTER, true},
        {"blend", AW_BLEND, true},
        {"slide up and hide", AW_SLIDE | AW_VER_NEGATIVE | AW_HIDE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts in the opposite of the state asked for, because AnimateWindow refuses to show a
        // visible window or hide a hidden one.
        HWND w = Make(WS_POPUP | ((c.flags & AW_HIDE) ? WS_VISIBLE : 0));
        g_animated = w;
        EXPECT_TRUE(AnimateWindow(w, 500, c.flags));
        EXPECT_EQ(IsWindowVisible(w) != FALSE, c.visible);
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetWindowRgn(w, rgn), ERROR);  // no region left behind
        DeleteObject(rgn);
        DestroyWindow(w);
    }
    EXPECT_TRUE(frames.empty());
    g_frames = nullptr;
}

TEST_F(WindowPlacementTest, AnimationFramesRevealFromTheNamedSide) {
    std::vector<Frame> frames;
    g_frames = &frames;
    tarvex::user::SetWindowAnimation(true, &RecordFrame);
    // A 200 x 100 window over 50 ms: five frames, the first one empty.
    struct Case {
        const char* name;
        DWORD flags;
        RECT second;  // the region's box in the second frame (a fifth shown)
    } cases[] = {
        {"down", AW_SLIDE | AW_VER_POSITIVE, {0, 0, 200, 20}},
        {"up", AW_SLIDE | AW_VER_NEGATIVE, {0, 80, 200, 100}},
        {"right", AW_HOR_POSITIVE, {0, 0, 40, 100}},
        {"left", AW_HOR_NEGATIVE, {160, 0, 200, 100}},
        {"centre", AW_CENTER, {80, 40, 120, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames.clear();
        HWND w = Make(WS_POPUP, 10, 10, 200, 100);
        g_animated = w;
        ASSERT_TRUE(AnimateWindow(w, 50, c.flags));
        // An ASSERT, because the lines below index the frames.
        ASSERT_EQ(frames.size(), 5u);
        EXPECT_TRUE(frames[0].visible);
        // The window is already visible here but its region is empty, so nothing flashes up before
        // the animation uncovers it.
        EXPECT_TRUE(IsRectEmpty(&frames[0].part));
        // A fifth of the window: 20 of 100 rows going down or up, 40 of 200 columns going
        // sideways. From the centre it is a 40 x 20 box around (100, 50), which gives 80 to 120
        // across and 40 to 60 down.
        EXPECT_EQ(frames[1].part, c.second);
        for (size_t i = 1; i < frames.size(); ++i) {
            const RECT& a = frames[i - 1].part;
            const RECT& b = frames[i].part;
            // Comparing areas suits every direction alike, and the strict test also fails on a
            // repeated frame.
            EXPECT_GT((b.right - b.left) * (b.bottom - b.top),
                      (a.right - a.left) * (a.bottom - a.top))
                << "frame " << i;
        }
        EXPECT_TRUE(IsWindowVisible(w));
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetWindowRgn(w, rgn), ERROR);
        DeleteObject(rgn);
        DestroyWindow(w);
    }
    g_frames = nullptr;
}

TEST_F(WindowPlacementTest, HidingShrinksWithinTheWindowsOwnRegionAndKeepsIt) {
    std::vector<Frame> frames;
    g_frames = &frames;
    tarvex::user::SetWindowAnimation(true, &RecordFrame);
    HWND w = Make(WS_POPUP | WS_VISIBLE, 10, 10, 200, 100);
    g_animated = w;
    // The system owns the region once it is set, so the test does not delete it.
    SetWindowRgn(w, CreateRectRgn(0, 0, 150, 100), TRUE);
    ASSERT_TRUE(AnimateWindow(w, 40, AW_SLIDE | AW_HOR_POSITIVE | AW_HIDE));
    // Frames 1 to 3 of 4: three quarters, half, a quarter of the width, cut by the own region.
    ASSERT_EQ(frames.size(), 3u);
    // Three quarters of 200 is 150, just the width of the window's own region; the next frames
    // leave 100 and 50. The left edge stays at 0, so the window shrinks towards the right edge's
    // opposite side.
    EXPECT_EQ(frames[0].part, (RECT{0, 0, 150, 100}));
    EXPECT_EQ(frames[1].part, (RECT{0, 0, 100, 100}));
    EXPECT_EQ(frames[2].part, (RECT{0, 0, 50, 100}));
    for (const Frame& f : frames) EXPECT_TRUE(f.visible);
    EXPECT_FALSE(IsWindowVisible(w));
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // Unlike the showing tests, a region must remain here: the one the window had before, at its
    // full 150 x 100 and not the last frame's cut.
    ASSERT_NE(GetWindowRgn(w, rgn), ERROR);
    RECT box{};
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box, (RECT{0, 0, 150, 100}));
    DeleteObject(rgn);
    g_frames = nullptr;
}

TEST_F(WindowPlacementTest, AnimatedShowActivatesOnlyWhenAsked) {
    HWND other = Make(WS_POPUP | WS_VISIBLE);
    // Creating a visible popup activates it. The checks below mean nothing unless `other` really
    // starts out active.
    ASSERT_EQ(GetActiveWindow(), other);
    HWND quiet = Make(WS_POPUP);
    ASSERT_TRUE(AnimateWindow(quiet, 200, AW_SLIDE | AW_VER_POSITIVE));
    EXPECT_EQ(GetActiveWindow(), other);
    HWND loud = Make(WS_POPUP);
    ASSERT_TRUE(AnimateWindow(loud, 200, AW_SLIDE | AW_VER_POSITIVE | AW_ACTIVATE));
    EXPECT_EQ(GetActiveWindow(), loud);
}

TEST_F(WindowPlacementTest, AnimateWindowRefusesWhatItCannotDo) {
    HWND shown = Make(WS_POPUP | WS_VISIBLE);
    HWND hidden = Make(WS_POPUP);
    // Made without WS_VISIBLE, so that the blend is refused for being on a child and not for
    // showing a window already shown.
    HWND child = Make(WS_CHILD, 0, 0, 20, 20, shown);
    struct Case {
        const char* name;
        HWND hwnd;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {"show a shown window", shown, AW_CENTER, ERROR_INVALID_PARAMETER},
        {"hide a hidden window", hidden, AW_CENTER | AW_HIDE, ERROR_INVALID_PARAMETER},
        {"slide without direction", hidden, AW_SLIDE, ERROR_INVALID_PARAMETER},
        {"blend a child", child, AW_BLEND, ERROR_INVALID_PARAMETER},
        {"not a window", reinterpret_cast<HWND>(0x7777), AW_CENTER, ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_FALSE(AnimateWindow(c.hwnd, 100, c.flags));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(IsWindowVisible(child));
    // A window of another thread is left alone.
    std::promise<HWND> made;
    std::promise<void> release;
    std::future<void> released = release.get_future();
    std::thread owner([&] {
        made.set_value(Make(WS_POPUP));
        // The thread must stay alive while its window is examined, since a thread's windows go
        // when it ends. The limit of ten seconds keeps an abandoned wait from lasting for ever.
        released.wait_for(std::chrono::seconds(10));
    });
    // Blocks until the other thread has created its window, so the handle is valid from here on.
    HWND foreign = made.get_future().get();
    SetLastError(0);
    EXPECT_FALSE(AnimateWindow(foreign, 100, AW_CENTER));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(IsWindowVisible(foreign));
    // Must come before the join, which would otherwise sit out the full ten seconds.
    release.set_value();
    owner.join();
}

}  // namespace
