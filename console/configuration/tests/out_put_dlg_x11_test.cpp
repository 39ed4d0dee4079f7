// The output dialog on a real X server, once: an Xvfb of the headless screen's size shows the
// dialog through the X11 display, XTest's hand moves onto "check.html" and clicks it, the checks
// run on the stand-in task server, and what the X server shows then is, pixel for pixel, what
// the headless desktop composes. The X server's picture is kept as
// <build>/artefacts/console/configuration/output-dialog-x11.png. A unit of its own: Xlib's
// macros (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "out_put_dlg_fixture.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace out_put_dlg_test {

constexpr int kScreenWidth = 720, kScreenHeight = 520;

class OutPutDlgX11Test : public OutPutDlgTest {
protected:
    void SetUp() override {
        OutPutDlgTest::SetUp();
        if (HasFatalFailure()) return;
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start("720x520x24"));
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
    }
    void TearDown() override {
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        // What the X display left queued for this thread is not the next test's.
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        OutPutDlgTest::TearDown();
    }
    // A step that holds once `ready` does, or after 20 s with the failure noted: X input and
    // the checks arrive on their own time.
    static Step Until(std::function<bool(COutPutDlg&)> ready, std::string what) {
        auto since = std::make_shared<std::chrono::steady_clock::time_point>();
        return [ready, what, since](COutPutDlg& d) {
            if (*since == std::chrono::steady_clock::time_point())
                *since = std::chrono::steady_clock::now();
            if (ready(d)) return true;
            if (std::chrono::steady_clock::now() - *since < std::chrono::seconds(20)) return false;
            ADD_FAILURE() << "waited in vain for " << what;
            return true;
        };
    }
    // The screen point of a link's middle.
    static bool LinkPoint(COutPutDlg& d, const std::string& href, POINT& at) {
        RECT r{};
        if (!BrowserFindLink(d.Browser(), href, r)) return false;
        at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(d.Browser(), &at);
        return true;
    }
    // Counts the pixels where the X server's screen differs from the headless composition and
    // keeps the X server's picture as `name`.
    int CompareScreens(const std::string& name) {
        return CompareXScreen(
            x_, *x11_, *display_, kScreenWidth, kScreenHeight,
            tarvex_test::BuildPath("artefacts/console/configuration") + "/" + name + ".png");
    }

    Xvfb server_;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
};

TEST_F(OutPutDlgX11Test, ClickingCheckOnTheXServerRunsTheChecksAndShowsAsHeadless) {
    UseLanguage(1033);
    CheckOutputRequest request;
    request.deviceId = "1.SD.1";
    const std::string failed = host_.LoadText(kTextChecksFailed);
    POINT link{-1, -1};
    int differing = -2;
    std::string body;
    const INT_PTR result = Run(
        request,
        {Until([&](COutPutDlg& d) { return x11_->WaitShown(d.m_hWnd, 100); }, "the dialog shown"),
         Until([&](COutPutDlg& d) { return LinkPoint(d, "about:check.html", link); },
               "the check link laid out"),
         [&](COutPutDlg&) {
             XTestFakeMotionEvent(x_, 0, link.x, link.y, CurrentTime);
             XSync(x_, False);
             return true;
         },
         Until(
             [&](COutPutDlg&) {
                 POINT cursor{};
                 ::GetCursorPos(&cursor);
                 return cursor.x == link.x && cursor.y == link.y;
             },
             "the pointer on the link"),
         [&](COutPutDlg&) {
             XTestFakeButtonEvent(x_, 1, True, CurrentTime);
             XTestFakeButtonEvent(x_, 1, False, CurrentTime);
             XSync(x_, False);
             return true;
         },
         Until(WaitForRun(failed), "the checks' closing line"),
         [&](COutPutDlg& d) {
             body = d.Page().Body();
             differing = CompareScreens("output-dialog-x11");
             d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             return true;
         }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.operatorOk, 1);
    EXPECT_NE(body.find("Success.png'/>  port=161 </br>"), std::string::npos) << body;
    EXPECT_NE(body.find("Failed.png'/>  login &lt;b&gt;refused&lt;/b&gt;</br>"), std::string::npos)
        << body;
    EXPECT_EQ(differing, 0) << "pixels where the X server differs from the headless screen";
}

}  // namespace out_put_dlg_test
