// The controls on a real X server, one Xvfb of the headless screen's size for the binary:
// - the floating title strip's slide in and out shows through the X11 display frame by frame on
//   the test's clock; every frame on the X server is, pixel for pixel, what the headless desktop
//   composes, the strip shows more of itself from frame to frame sliding in and less sliding
//   out, and nothing of it once hidden;
// - the device state pop-up is a top-most window of its own on the X server (override-redirect,
//   above the page that opened it) and leaves the X server when its tree loses the focus.
// The last frames of the slide in and out and the pop-up are kept under
// <build>/artefacts/console/controls/.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/device_pop_wnd.h"
#include "console/controls/float_win.h"
#include "console/controls/monitor_combo_ex.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "object_tree_fixture.h"
#include "platform/date_time_ctrl.h"
#include "platform/gdi_surface.h"
#include "platform/list_controls.h"
#include "platform/window_animation.h"
#include "xvfb.h"

namespace float_win_x11_test {

constexpr int kStripScreenWidth = 1280, kStripScreenHeight = 300;

// The binary's one X server, started by the first test that asks (null when it cannot start).
Xvfb* SharedXvfb() {
    static std::unique_ptr<Xvfb> server = [] {
        auto started = std::make_unique<Xvfb>();
        if (!started->Start("1280x300x24")) started.reset();
        return started;
    }();
    return server.get();
}

// Keeps the X server's root window as <build>/artefacts/console/controls/<name>.png.
void KeepRootImage(::Display* x, const std::string& name) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, kStripScreenWidth, kStripScreenHeight,
                              AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    std::uint32_t* bits = nullptr;
    HBITMAP picture = tarvex::gfx::CreateDib32(kStripScreenWidth, kStripScreenHeight, &bits);
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < kStripScreenHeight; ++y)
        for (int c = 0; c < kStripScreenWidth; ++c)
            bits[static_cast<std::size_t>(y) * kStripScreenWidth + c] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, c, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(picture, folder + "/" + name + ".png"));
    DeleteObject(picture);
}

// What each frame of the slide showed: differing pixels between the X server and the headless
// desktop, and the strip's pixels that show on the X server.
struct SlideFrame {
    int differing = 0;
    int stripPixels = 0;
};

class FloatWinX11Test : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return kStripScreenWidth; }
    int ScreenHeight() const override { return kStripScreenHeight; }

    // One frame: the X server brought up to date and compared with the headless composition.
    static void OnFrame(DWORD) {
        FloatWinX11Test* self = s_current;
        if (self == nullptr) return;
        self->display->PumpUntilIdle();
        self->x11_->Flush(5000);
        self->frames_.push_back(self->Compare());
    }
    SlideFrame Compare() {
        SlideFrame frame;
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), 0, 0, kStripScreenWidth,
                                  kStripScreenHeight, AllPlanes, ZPixmap);
        if (image == nullptr) {
            frame.differing = -1;
            return frame;
        }
        std::vector<std::uint32_t> composed(static_cast<std::size_t>(kStripScreenWidth) *
                                            kStripScreenHeight);
        GetBitmapBits(display->Compose(), static_cast<LONG>(composed.size() * 4), composed.data());
        last_.assign(composed.size(), 0);
        for (int y = 0; y < kStripScreenHeight; ++y)
            for (int c = 0; c < kStripScreenWidth; ++c) {
                const std::size_t i = static_cast<std::size_t>(y) * kStripScreenWidth + c;
                const auto shown = static_cast<std::uint32_t>(XGetPixel(image, c, y)) & 0xFFFFFFu;
                last_[i] = shown;
                if (shown != (composed[i] & 0xFFFFFFu)) ++frame.differing;
                // The strip lies over the parent's white at the top of the screen.
                if (y < 26 && c >= 320 && c < 960 && shown != 0xFFFFFFu) ++frame.stripPixels;
            }
        XDestroyImage(image);
        return frame;
    }
    void KeepLast(const std::string& name) {
        std::uint32_t* bits = nullptr;
        HBITMAP picture = tarvex::gfx::CreateDib32(kStripScreenWidth, kStripScreenHeight, &bits);
        ASSERT_NE(picture, nullptr);
        for (std::size_t i = 0; i < last_.size(); ++i) bits[i] = 0xFF000000u | last_[i];
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(picture, folder + "/" + name + ".png"));
        DeleteObject(picture);
    }

    static inline FloatWinX11Test* s_current = nullptr;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    std::vector<SlideFrame> frames_;
    std::vector<std::uint32_t> last_;
};

TEST_F(FloatWinX11Test, TheSlideShowsOnX11AsOnTheHeadlessDesktop) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb* server = SharedXvfb();
    ASSERT_NE(server, nullptr);
    x_ = XOpenDisplay(server->name().c_str());
    ASSERT_NE(x_, nullptr);
    struct Closer {
        ::Display*& x;
        ~Closer() {
            if (x != nullptr) XCloseDisplay(x);
            x = nullptr;
        }
    } closer{x_};
    // The X desktop in the headless desktop's colour, so that whole screens compare.
    XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
    XClearWindow(x_, DefaultRootWindow(x_));
    XSync(x_, False);
    x11_ = tarvex::display::X11Display::Open(server->name().c_str());
    ASSERT_NE(x11_, nullptr);
    // The parent was shown before the X display opened: shown again, it is on the X server too.
    parent.ShowWindow(SW_HIDE);
    parent.ShowWindow(SW_SHOW);
    display->PumpUntilIdle();
    ASSERT_TRUE(x11_->WaitShown(parent.m_hWnd, 10000));

    CFloatWin strip;
    ASSERT_TRUE(strip.CreatePopup(&parent));
    display->PumpUntilIdle();
    const bool animationWas = tarvex::user::WindowAnimationOn();
    s_current = this;
    tarvex::user::SetWindowAnimation(true, &FloatWinX11Test::OnFrame);
    strip.AnimateShow();
    ASSERT_TRUE(x11_->WaitShown(strip.GetSafeHwnd(), 10000));
    display->PumpUntilIdle();
    x11_->Flush(5000);
    frames_.push_back(Compare());
    KeepLast("float_strip_x11_shown");
    const std::size_t shownFrames = frames_.size();
    tarvex::user::SetWindowAnimation(animationWas, nullptr);
    s_current = nullptr;

    ASSERT_GE(shownFrames, 3u) << "the slide has frames";
    for (std::size_t i = 0; i < frames_.size(); ++i)
        EXPECT_EQ(frames_[i].differing, 0) << "frame " << i;
    for (std::size_t i = 1; i < shownFrames; ++i)
        EXPECT_GE(frames_[i].stripPixels, frames_[i - 1].stripPixels) << "frame " << i;
    EXPECT_GT(frames_[shownFrames - 1].stripPixels, frames_.front().stripPixels);

    // And away again: the X server follows the slide out frame by frame and keeps nothing of
    // the strip once it is hidden.
    frames_.clear();
    s_current = this;
    tarvex::user::SetWindowAnimation(true, &FloatWinX11Test::OnFrame);
    strip.AnimateHide();
    display->PumpUntilIdle();
    x11_->Flush(5000);
    frames_.push_back(Compare());
    KeepLast("float_strip_x11_hidden");
    tarvex::user::SetWindowAnimation(animationWas, nullptr);
    s_current = nullptr;
    ASSERT_GE(frames_.size(), 3u) << "the slide out has frames";
    for (std::size_t i = 0; i < frames_.size(); ++i)
        EXPECT_EQ(frames_[i].differing, 0) << "frame " << i << " of the slide out";
    for (std::size_t i = 1; i < frames_.size(); ++i)
        EXPECT_LE(frames_[i].stripPixels, frames_[i - 1].stripPixels) << "frame " << i;
    EXPECT_EQ(frames_.back().stripPixels, 0);
    ::DestroyWindow(strip.GetSafeHwnd());
    display->PumpUntilIdle();
    x11_.reset();
}

// The viewable top-level X windows, lowest first: whether each is override-redirect, and where.
struct XTopWindow {
    bool overrideRedirect = false;
    RECT rect{};
};
std::vector<XTopWindow> ViewableTopWindows(::Display* x) {
    std::vector<XTopWindow> out;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
        out.push_back({a.override_redirect == True, RECT{a.x, a.y, a.x + a.width, a.y + a.height}});
    }
    if (children != nullptr) XFree(children);
    return out;
}

class DevicePopX11Test : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return kStripScreenWidth; }
    int ScreenHeight() const override { return kStripScreenHeight; }
    void TearDown() override {
        pop_.Close();
        display->PumpUntilIdle();
        if (x11_ != nullptr) x11_->Flush(5000);
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        ControlsTest::TearDown();
    }
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    controls_test::ObjectDocument document_;
    CDevicePopWnd pop_;
};

TEST_F(DevicePopX11Test, ThePopupIsATopMostWindowOfItsOwnAndGoesWithTheFocus) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb* server = SharedXvfb();
    ASSERT_NE(server, nullptr);
    x_ = XOpenDisplay(server->name().c_str());
    ASSERT_NE(x_, nullptr);
    x11_ = tarvex::display::X11Display::Open(server->name().c_str());
    ASSERT_NE(x11_, nullptr);
    parent.ShowWindow(SW_HIDE);
    parent.ShowWindow(SW_SHOW);
    display->PumpUntilIdle();
    ASSERT_TRUE(x11_->WaitShown(parent.m_hWnd, 10000));

    document_.Fill({{"1.SD.1", 2, "app-win01", 2},
                    {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", 3},
                    {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", 1},
                    {"1.SD.2", 2, "db-ora01", 0}});
    pop_.m_pOwnerView = &parent;
    pop_.UseRefresh([](const std::string&) {});
    pop_.ShowForObject(&parent, {"1.SD.1", "1.SD.2", "1.SD.1.SubMonitor.Cpu_1"}, 600, 0);
    display->PumpUntilIdle();
    const HWND popup = pop_.m_hPopup;
    ASSERT_TRUE(x11_->WaitShown(popup, 10000));
    x11_->Flush(5000);
    RECT place{};
    ::GetWindowRect(popup, &place);
    // The top of the X server's stack is the pop-up, kept out of the window manager's hands.
    const std::vector<XTopWindow> shown = ViewableTopWindows(x_);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().overrideRedirect);
    EXPECT_EQ(CRect(shown.back().rect), CRect(place));
    KeepRootImage(x_, "device-pop-x11");

    parent.SetFocus();
    display->PumpUntilIdle();
    x11_->Flush(5000);
    EXPECT_FALSE(::IsWindow(popup));
    for (const XTopWindow& w : ViewableTopWindows(x_))
        EXPECT_FALSE(w.overrideRedirect && CRect(w.rect) == CRect(place));
}

// The combo tree's pop-up and the date picker's calendar on the X server: each is the top of the
// stack while open, out of the window manager's hands, where the headless desktop has it, and
// gone when the focus moves on.
class ComboTreeX11Test : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return kStripScreenWidth; }
    int ScreenHeight() const override { return kStripScreenHeight; }
    void TearDown() override {
        display->PumpUntilIdle();
        if (x11_ != nullptr) x11_->Flush(5000);
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        ControlsTest::TearDown();
    }
    // Whether the top of the X stack is an override-redirect window at `place`.
    bool OnTop(const RECT& place) {
        x11_->Flush(5000);
        const std::vector<XTopWindow> shown = ViewableTopWindows(x_);
        return !shown.empty() && shown.back().overrideRedirect &&
               CRect(shown.back().rect) == CRect(place);
    }
    bool Shown(const RECT& place) {
        x11_->Flush(5000);
        for (const XTopWindow& w : ViewableTopWindows(x_))
            if (w.overrideRedirect && CRect(w.rect) == CRect(place)) return true;
        return false;
    }
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    controls_test::ObjectTree tree_;
};

TEST_F(ComboTreeX11Test, PopUpsAreTopMostWhileOpenAndGoWithTheFocus) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb* server = SharedXvfb();
    ASSERT_NE(server, nullptr);
    x_ = XOpenDisplay(server->name().c_str());
    ASSERT_NE(x_, nullptr);
    x11_ = tarvex::display::X11Display::Open(server->name().c_str());
    ASSERT_NE(x11_, nullptr);
    parent.ShowWindow(SW_HIDE);
    parent.ShowWindow(SW_SHOW);
    display->PumpUntilIdle();
    ASSERT_TRUE(x11_->WaitShown(parent.m_hWnd, 10000));

    CMonitorComboEx combo(tree_.Source());
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                             CRect(40, 20, 300, 44), &parent, 501));
    ASSERT_TRUE(combo.CreateSearchDropTree(7, 1));
    ClickAt(combo.m_hWnd, 100, 12);
    const HWND popup = combo.GetPopup();
    ASSERT_TRUE(x11_->WaitShown(popup, 10000));
    RECT place{};
    ::GetWindowRect(popup, &place);
    EXPECT_TRUE(OnTop(place));
    KeepRootImage(x_, "combo-tree-x11");
    parent.SetFocus();
    display->PumpUntilIdle();
    EXPECT_FALSE(::IsWindowVisible(popup));
    EXPECT_FALSE(Shown(place));

    CDateTimeCtrl picker;
    ASSERT_TRUE(
        picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(400, 20, 560, 42), &parent, 502));
    picker.SetFocus();
    display->PumpUntilIdle();
    display->PressKey(VK_F1 + 3);
    display->PumpUntilIdle();
    const HWND calendar = picker.GetMonthCalCtrl();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(x11_->WaitShown(calendar, 10000));
    RECT calendarPlace{};
    ::GetWindowRect(calendar, &calendarPlace);
    EXPECT_TRUE(OnTop(calendarPlace));
    KeepRootImage(x_, "calendar-x11");
    parent.SetFocus();
    display->PumpUntilIdle();
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
    EXPECT_FALSE(Shown(calendarPlace));
}

}  // namespace float_win_x11_test
