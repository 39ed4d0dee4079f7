// The skinned pop-up menu on a real X server: an Xvfb of the headless desktop's size shows the
// menu through the X11 display while the hand moves through XTest. The pop-up is a top-most
// tool window cut to its rounded region; the capture passes into the sub-menu and back; a click
// outside both closes them and reaches the window under it; and at every step the X server's
// screen is, pixel for pixel, what the headless desktop composes. The captures are kept under
// <build>/artefacts/console/frame/.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/custom_menu.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_wnd.h"
#include "platform/gdi_surface.h"
#include "skin/controls/ds_menu_item.h"
#include "skin_window_fixture.h"
#include "xvfb.h"

namespace menu_x11_test {

constexpr int kScreenWidth = 800, kScreenHeight = 600;

// Heard by the menu's target: commands, closed notices and the clicks that reach it.
class X11MenuTarget : public CWnd {
public:
    std::vector<std::string> heard;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        heard.push_back("cmd " + std::to_string(static_cast<int>(wParam)));
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CCustomMenu::kMenuClosed) heard.push_back("closed");
        if (message == WM_LBUTTONDOWN) heard.push_back("down");
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct XScreen {
    std::vector<std::uint32_t> pixels;
};

XScreen ReadScreen(::Display* x) {
    XScreen out;
    XImage* image =
        XGetImage(x, DefaultRootWindow(x), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.pixels.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int c = 0; c < kScreenWidth; ++c)
            out.pixels[static_cast<std::size_t>(y) * kScreenWidth + c] =
                static_cast<std::uint32_t>(XGetPixel(image, c, y)) & 0x00FFFFFFu;
    XDestroyImage(image);
    return out;
}

class CustomMenuX11Test : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start("800x600x24"));
        x_ = XOpenDisplay(server_.name().c_str());
        ASSERT_NE(x_, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        // The X desktop in the headless desktop's colour, so that whole screens compare.
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server_.name().c_str());
        ASSERT_NE(x11_, nullptr);
        ASSERT_TRUE(target_.CreateEx(0, nullptr, "target", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(x11_->WaitShown(target_.m_hWnd, 10000));
    }
    void TearDown() override {
        if (target_.m_hWnd != nullptr) target_.DestroyWindow();
        if (display) display->PumpUntilIdle();
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        SkinWindowTest::TearDown();
    }
    // Runs the queue until `done` holds (bounded); the X input comes in on the display's thread.
    bool Settle(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            display->PumpUntilIdle();
            x11_->Flush(5000);
            display->PumpUntilIdle();
            if (done()) return true;
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return done();
    }
    bool MoveTo(POINT at, const std::function<bool()>& done) {
        XTestFakeMotionEvent(x_, 0, at.x, at.y, CurrentTime);
        XSync(x_, False);
        return Settle([&] {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            return cursor.x == at.x && cursor.y == at.y && done();
        });
    }
    void Button(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        XSync(x_, False);
    }
    static POINT RowPoint(CMenuWnd* wnd, const char* caption) {
        for (const auto& row : custom_menu_layout::Rows(wnd->GetRoot(), 100))
            if (std::strcmp(row.item->szCaption, caption) == 0) {
                const CRect r = wnd->GetItemRect(row.item);
                POINT p{r.CenterPoint().x, r.CenterPoint().y};
                ::ClientToScreen(wnd->m_hWnd, &p);
                return p;
            }
        return POINT{-1, -1};
    }
    // The X server's screen against the headless composition; kept as `name`.
    void ExpectSameAsHeadless(const std::string& name) {
        display->PumpUntilIdle();
        ASSERT_TRUE(x11_->Flush(10000));
        const XScreen shown = ReadScreen(x_);
        ASSERT_EQ(shown.pixels.size(), static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        std::vector<std::uint32_t> composed(shown.pixels.size());
        GetBitmapBits(display->Compose(), static_cast<LONG>(composed.size() * 4), composed.data());
        int differing = 0;
        POINT first{-1, -1};
        for (std::size_t i = 0; i < composed.size(); ++i) {
            if (shown.pixels[i] == (composed[i] & 0x00FFFFFFu)) continue;
            if (differing++ == 0)
                first = {static_cast<LONG>(i % kScreenWidth), static_cast<LONG>(i / kScreenWidth)};
        }
        EXPECT_EQ(differing, 0) << name << ": first at " << first.x << "," << first.y;
        std::uint32_t* bits = nullptr;
        HBITMAP picture = tarvex::gfx::CreateDib32(kScreenWidth, kScreenHeight, &bits);
        ASSERT_NE(picture, nullptr);
        for (std::size_t i = 0; i < shown.pixels.size(); ++i)
            bits[i] = 0xFF000000u | shown.pixels[i];
        const std::string folder = tarvex_test::BuildPath("artefacts/console/frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(picture, folder + "/" + name + ".png"));
        DeleteObject(picture);
    }

    Xvfb server_;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    X11MenuTarget target_;
};

TEST_F(CustomMenuX11Test, TheMenuScriptRunsOnX11AsOnTheHeadlessDesktop) {
    struct Deleter {
        void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
    };
    std::unique_ptr<DSMenuItem, Deleter> tree(CreateDSMenuItem(0, 1, 0, "root", "", nullptr));
    AppendDSMenuSubItem(tree.get(), CreateDSMenuItem(7001, 16, 0, "Copy", "", "ICON_ADD"));
    AppendDSMenuSubItem(tree.get(), CreateDSMenuItem(0, 256, 0, "", "", nullptr));
    DSMenuItem* mode = CreateDSMenuItem(0, 1, 0, "Mode", "", nullptr);
    AppendDSMenuSubItem(mode, CreateDSMenuItem(7004, 16, 0x8, "Grid", "", nullptr));
    AppendDSMenuSubItem(mode, CreateDSMenuItem(7005, 16, 0, "List", "", nullptr));
    AppendDSMenuSubItem(tree.get(), mode);

    CCustomMenu menu;
    ASSERT_TRUE(menu.Create());
    menu.SetMenuItem(tree.get());
    ASSERT_TRUE(menu.TrackPopupMenu(0, 100, 50, &target_));
    const HWND popup = menu.GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(x11_->WaitShown(popup, 10000));
    // A top-most tool window, cut to its rounded region once painted.
    EXPECT_TRUE(::GetWindowLong(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(::GetWindowLong(popup, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    CMenuWnd* top = menu.GetMenuWnd();
    EXPECT_EQ(::GetCapture(), top->m_hWnd);
    ExpectSameAsHeadless("custom_menu_x11_open");
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(popup, region), ERROR) << "no window region";
    ::DeleteObject(region);

    // Onto "Mode": the sub-menu opens and takes the capture.
    ASSERT_TRUE(MoveTo(RowPoint(top, "Mode"), [&] { return top->GetSubMenu() != nullptr; }));
    CCustomMenu* sub = top->GetSubMenu();
    ASSERT_TRUE(x11_->WaitShown(sub->GetPopupWindow(), 10000));
    CMenuWnd* inner = sub->GetMenuWnd();
    EXPECT_EQ(::GetCapture(), inner->m_hWnd);
    // Into the sub-menu and back over its parent: the capture follows.
    ASSERT_TRUE(MoveTo(RowPoint(inner, "List"), [&] { return inner->GetHotItem() != nullptr; }));
    EXPECT_EQ(::GetCapture(), inner->m_hWnd);
    ASSERT_TRUE(MoveTo(RowPoint(top, "Mode"), [&] { return ::GetCapture() == top->m_hWnd; }));
    ASSERT_TRUE(MoveTo(RowPoint(inner, "Grid"), [&] { return ::GetCapture() == inner->m_hWnd; }));
    ExpectSameAsHeadless("custom_menu_x11_sub_menu");

    // A click outside both (on the target): both close, the click arrives.
    ASSERT_TRUE(MoveTo(POINT{30, 280}, [] { return true; }));
    Button(true);
    Button(false);
    ASSERT_TRUE(Settle([&] { return display->FindByClass("CustomMenu") == nullptr; }));
    ASSERT_TRUE(Settle([&] {
        return std::find(target_.heard.begin(), target_.heard.end(), "down") != target_.heard.end();
    }));
    EXPECT_NE(std::find(target_.heard.begin(), target_.heard.end(), "closed"), target_.heard.end());
    ExpectSameAsHeadless("custom_menu_x11_closed");
}

}  // namespace menu_x11_test
