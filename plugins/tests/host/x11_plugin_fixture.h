// A plug-in's scripted run on a real X server, for the X11 suite of a plug-in's test program (its
// only Xvfb): an Xvfb started for each test, every window an X window, the operator's hand XTest
// key and button events, and steps that wait, bounded, for what the one before showed, since X
// input arrives on its own time. Include it last and keep the including unit out of the unity
// build: Xlib defines None, Status and Bool as macros.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/image_codecs.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "plugin_call_host.h"
#include "plugin_servers_fixture.h"
#include "testing/test_paths.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef None  // tarvex::ImageError::None

namespace plugins_test {

using XClock = std::chrono::steady_clock;

class X11PluginFixture : public PluginServersFixture {
protected:
    bool TempProgramFolder() const override { return false; }
    void SetUp() override {
        PluginServersFixture::SetUp();
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        tarvex::set_plugin_folder(tarvex_test::BuildPath("bin"));
        SetThreadLocale(1033);
        ASSERT_TRUE(server_.Start("1024x768x24"));
        display_ = tarvex::display::X11Display::Open(server_.name().c_str());
        ASSERT_NE(display_, nullptr);
        x_ = XOpenDisplay(server_.name().c_str());
        ASSERT_NE(x_, nullptr);
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        host_ = std::make_unique<PluginCallHost>();
    }
    void TearDown() override {
        host_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        display_.reset();
        // What the X display left queued for this thread (a quit among it) would end the next
        // suite's first modal loop at once: the thread is left as it was found.
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        SetThreadLocale(1033);
        tarvex::set_plugin_folder("");
        PluginServersFixture::TearDown();
    }

    // A step that runs `act` once `ready` holds; until then it is tried again at the next idle,
    // for at most 20 s (then the failure is noted and `act` runs anyway).
    ScriptStep When(std::function<bool()> ready, std::function<void()> act, std::string what) {
        auto since = std::make_shared<XClock::time_point>();
        return [this, ready, act, what, since] {
            if (*since == XClock::time_point()) *since = XClock::now();
            if (!ready()) {
                if (XClock::now() - *since < std::chrono::seconds(20)) {
                    --host_->Console().next;  // this step again at the next idle
                    return;
                }
                ADD_FAILURE() << "waited in vain for " << what;
            }
            act();
        };
    }
    static HWND Shown(int id) {
        HWND w = tarvex::user::FindWindowBy(nullptr, &id, nullptr);
        return w != nullptr && ::IsWindowVisible(w) ? w : nullptr;
    }
    // The first visible window showing `text` on a visible top-level window.
    static HWND ShownText(const char* text) {
        struct Search {
            const char* text;
            HWND found = nullptr;
        } search{text};
        auto matches = [](HWND w, Search& s) {
            char t[256] = {};
            ::GetWindowText(w, t, sizeof t);
            if (std::string(t) == s.text && ::IsWindowVisible(w)) s.found = w;
            return s.found == nullptr;
        };
        static decltype(matches)* test = nullptr;
        test = &matches;
        ::EnumWindows(
            [](HWND top, LPARAM p) -> BOOL {
                Search& s = *reinterpret_cast<Search*>(p);
                if (!::IsWindowVisible(top)) return TRUE;
                if (!(*test)(top, s)) return FALSE;
                ::EnumChildWindows(
                    top,
                    [](HWND c, LPARAM q) -> BOOL {
                        return (*test)(c, *reinterpret_cast<Search*>(q)) ? TRUE : FALSE;
                    },
                    p);
                return s.found == nullptr ? TRUE : FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    static std::string Text(HWND w) {
        char text[256] = {};
        ::GetWindowText(w, text, sizeof text);
        return text;
    }
    // The top-level window of a control, shown on the X server.
    bool OnServer(HWND control) {
        return control != nullptr && display_->WaitShown(::GetAncestor(control, GA_ROOT), 50);
    }

    void Click(int x, int y, unsigned button = 1) {
        XTestFakeMotionEvent(x_, 0, x, y, CurrentTime);
        XTestFakeButtonEvent(x_, button, True, CurrentTime);
        XTestFakeButtonEvent(x_, button, False, CurrentTime);
        XFlush(x_);
    }
    void ClickWindow(HWND w) {
        RECT r;
        ::GetWindowRect(w, &r);
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(x_, sym);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XFlush(x_);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            if (c == ' ') {
                Key(XK_space);
            } else if (c == ',') {
                Key(XK_comma);
            } else if (c == '_') {
                const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
                XTestFakeKeyEvent(x_, shift, True, CurrentTime);
                Key(XK_minus);
                XTestFakeKeyEvent(x_, shift, False, CurrentTime);
                XFlush(x_);
            } else if (c >= 'A' && c <= 'Z') {
                const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
                XTestFakeKeyEvent(x_, shift, True, CurrentTime);
                Key(static_cast<KeySym>(c - 'A' + 'a'));
                XTestFakeKeyEvent(x_, shift, False, CurrentTime);
                XFlush(x_);
            } else {
                Key(static_cast<KeySym>(static_cast<unsigned char>(c)));
            }
        }
    }
    // The screen as the X server shows it, kept as a PNG.
    // The picture folder under <build>/artefacts/plugins/.
    virtual std::string PictureFolder() const = 0;
    bool KeepServerPicture(const std::string& name) {
        if (!display_->Flush(5000)) return false;
        const int width = DisplayWidth(x_, DefaultScreen(x_));
        const int height = DisplayHeight(x_, DefaultScreen(x_));
        XImage* shot = XGetImage(x_, DefaultRootWindow(x_), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (shot == nullptr) return false;
        tarvex::DecodedImage image;
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.pixels[static_cast<std::size_t>(y) * width + x] =
                    0xFF000000u | (XGetPixel(shot, x, y) & 0x00FFFFFFu);
        XDestroyImage(shot);
        const std::string folder = tarvex_test::BuildPath("artefacts/plugins/" + PictureFolder());
        std::filesystem::create_directories(folder);
        return tarvex::SaveImageFile(folder + "/" + name + ".png", image) ==
               tarvex::ImageError::None;
    }

    Xvfb server_;
    std::unique_ptr<tarvex::display::X11Display> display_;
    ::Display* x_ = nullptr;
    std::unique_ptr<PluginCallHost> host_;
};

}  // namespace plugins_test
