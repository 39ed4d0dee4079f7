// The scripted definition run of libQueryWatch.so once on a real X server: an Xvfb started for
// the suite (the only one of this program), every window an X window, the operator's hand XTest
// key and button events. Each step waits, bounded, for what the one before it showed, since X
// input arrives on its own time. Add, name and statement typed, Next (the test run), Set as
// Counter on a cell and the output column typed, Next (the definition written), Filish (the
// default thresholds written): the same tree keys and the same one 0x81C text as on the
// headless screen. The threshold page is kept as read back from the X server
// (<build>/artefacts/plugins/querywatch/qw-x11-threshold-en.png).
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
#include "scripted_definition_checks.h"
#include "testing/test_paths.h"
#include "tree_reads.h"
#include "xvfb.h"

// After the project's headers: Xlib defines None, Status and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef None  // tarvex::ImageError::None

namespace querywatch_x11_test {

using plugins_test::ScriptStep;
using XClock = std::chrono::steady_clock;

// The result page's caption once it shows a table.
const char* const kTableShown = "Custom SQL Query Monitor";

class QueryWatchX11Test : public plugins_test::PluginServersFixture {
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
        host_ = std::make_unique<plugins_test::PluginCallHost>();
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
    static HWND TablePage() {
        HWND results = Shown(1002);
        return results != nullptr ? ::GetAncestor(results, GA_ROOT) : nullptr;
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
        const std::string folder = tarvex_test::BuildPath("artefacts/plugins/querywatch");
        std::filesystem::create_directories(folder);
        return tarvex::SaveImageFile(folder + "/" + name + ".png", image) ==
               tarvex::ImageError::None;
    }

    Xvfb server_;
    std::unique_ptr<tarvex::display::X11Display> display_;
    ::Display* x_ = nullptr;
    std::unique_ptr<plugins_test::PluginCallHost> host_;
};

TEST_F(QueryWatchX11Test, ScriptedDefinitionFromAddToFilish) {
    const std::vector<ScriptStep> steps = {
        When([this] { return OnServer(ShownText("Add")); },
             [this] { ClickWindow(ShownText("Add")); }, "the list"),
        When([this] { return OnServer(Shown(1179)); },
             [this] {
                 // The page's default name selected and typed over.
                 ClickWindow(Shown(1179));
                 Key(XK_End);
                 const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
                 XTestFakeKeyEvent(x_, shift, True, CurrentTime);
                 Key(XK_Home);
                 XTestFakeKeyEvent(x_, shift, False, CurrentTime);
                 XFlush(x_);
                 Type("billing_files");
                 ClickWindow(Shown(1107));
                 Type("select name, size from files");
             },
             "the create page"),
        When(
            [this] {
                return Text(Shown(1179)) == "billing_files" &&
                       Text(Shown(1107)) == "select name, size from files";
            },
            [this] { ClickWindow(ShownText("Next")); }, "the typed statement"),
        When([this] { return OnServer(Shown(1002)) && Text(TablePage()) == kTableShown; },
             [this] {
                 // Right-click the cell "10" (row 1, column "size"), the menu's item, the output
                 // column editor's fields, then Next: all queued on the X server, which hands
                 // them over in order, so the nested loops take them in turn.
                 RECT r;
                 ::GetWindowRect(Shown(1002), &r);
                 Click(r.left + 40 + 100 + 20, r.top + 22 + 10, 3);
                 Key(XK_Down);
                 Key(XK_Return);
                 Type("Size");
                 Key(XK_Tab);
                 Type("size");
                 Key(XK_Tab);
                 Type("KB");
                 Key(XK_Return);
                 ClickWindow(ShownText("Next"));
             },
             "the result table"),
        When([this] { return OnServer(ShownText("Filish")); },
             [this] {
                 EXPECT_TRUE(KeepServerPicture("qw-x11-threshold-en"));
                 ::SendMessage(Shown(1017), CB_SETCURSEL, 2, 0);
                 ::SendMessage(Shown(1021), CB_SETCURSEL, 2, 0);
                 ClickWindow(ShownText("Filish"));
             },
             "the threshold page"),
        When([this] { return host_->Console().notes.size() == 1; },
             [this] { ClickWindow(ShownText("OK")); }, "the definition's notification"),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_EQ(host_->Console().next, steps.size());
    EXPECT_TRUE(host_->UnloadedAfterCall());
    querywatch_windows_test::ExpectBillingFilesWritten(server, host_->Console().notes);
}

}  // namespace querywatch_x11_test
