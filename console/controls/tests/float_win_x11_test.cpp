// The floating title strip's slide on a real X server: an Xvfb of the headless screen's size
// shows the strip through the X11 display while it slides in, frame by frame on the test's
// clock; every frame on the X server is, pixel for pixel, what the headless desktop composes,
// and the strip shows more of itself from frame to frame. The last frame of the slide is kept
// under <build>/artefacts/console/controls/.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/float_win.h"
#include "controls_fixture.h"
#include "platform/gdi_surface.h"
#include "platform/window_animation.h"
#include "xvfb.h"

namespace float_win_x11_test {

constexpr int kStripScreenWidth = 1280, kStripScreenHeight = 300;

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
    Xvfb server;
    ASSERT_TRUE(server.Start("1280x300x24"));
    x_ = XOpenDisplay(server.name().c_str());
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
    x11_ = tarvex::display::X11Display::Open(server.name().c_str());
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
    ::DestroyWindow(strip.GetSafeHwnd());
    display->PumpUntilIdle();
    x11_.reset();
}

}  // namespace float_win_x11_test
