// The group page with its icon list on a real X server, in English and Chinese: an Xvfb of the
// headless screen's size (one for the whole binary) shows the page through the X11 display, and
// XTest's hand clicks a device, which becomes the selected object and the selected item. Before
// and after the click the X server's screen is, pixel for pixel, what the headless desktop
// composes of the same windows; the X server's pictures are kept as
// <build>/artefacts/console/pages/group_icons*-x11-{en,zh}.png. A unit of its own: Xlib's macros
// (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "console/common/app_nodes.h"
#include "console/core/hq_base_app.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "node_pages_fixture.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace group_icons_x11_test {

class GroupIconsX11Test : public node_pages_test::NodePagesTest {
protected:
    static void SetUpTestSuite() {
        NodePagesTest::SetUpTestSuite();
        if (!std::filesystem::exists(kXvfb)) return;
        server_ = new Xvfb;
        if (!server_->Start("1280x800x24")) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        NodePagesTest::TearDownTestSuite();
    }
    void SetUp() override {
        NodePagesTest::SetUp();
        if (HasFatalFailure()) return;
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(server_, nullptr) << "the X server did not start";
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
    }
    void TearDown() override {
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        // What the X display left queued for this thread is not the next test's.
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        NodePagesTest::TearDown();
    }

    // Runs the thread's messages and waits on the X connection, 20 ms at a time, until `done`
    // holds (a failure is noted after 20 s) or, with no `done`, for a few quiet rounds.
    bool Settle(const std::function<bool()>& done, const std::string& what = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int quiet = 0; std::chrono::steady_clock::now() < deadline;) {
            display->PumpUntilIdle();
            x11_->Flush(5000);
            if (done ? done() : ++quiet >= 5) return true;
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        if (done && done()) return true;
        ADD_FAILURE() << "waited in vain for " << what;
        return false;
    }
    // As a hand clicks: over the place first, then down and up, each seen before the next.
    void Click(POINT at) {
        XTestFakeMotionEvent(x_, 0, at.x, at.y, CurrentTime);
        XSync(x_, False);
        Settle(
            [at] {
                POINT cursor{};
                ::GetCursorPos(&cursor);
                return cursor.x == at.x && cursor.y == at.y;
            },
            "the pointer at the place");
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
    }
    void ExpectSameScreens(const std::string& name) {
        EXPECT_EQ(
            CompareXScreen(x_, *x11_, *display, ScreenWidth(), ScreenHeight(),
                           tarvex_test::BuildPath("artefacts/console/pages") + "/" + name + ".png"),
            0)
            << name << ": pixels where the X server differs from the headless screen";
    }

    static inline Xvfb* server_ = nullptr;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
};

TEST_F(GroupIconsX11Test, AClickOnADeviceSelectsItAndBothScreensAgree) {
    RegisterTabWindowConstructor(94, [] { return std::unique_ptr<CWnd>(new CHqIconListView); });
    FillTree();
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        const std::string suffix = std::string("-x11-") + language;
        auto page = MakePage<CHqMonitorGroupView>();
        TreeData* group = Node("1.SG.1");
        group->m_nFillState = 2;
        SetCurrentNode(group);
        page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
        page->SetTitleText("Branch office");
        ASSERT_TRUE(Settle([&] { return x11_->WaitShown(parent.m_hWnd, 100); }, "the page shown"));
        auto* icons = dynamic_cast<CHqIconListView*>(CWnd::FromHandle(GetViewWindow(94)));
        ASSERT_NE(icons, nullptr);
        ExpectSameScreens("group_icons" + suffix);

        TreeData* device = Node("1.SG.1.SD.2");
        const int item = icons->ItemOf(device);
        RECT rect{};
        ASSERT_TRUE(icons->Grid().GetItemRect(item, rect));
        POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ::ClientToScreen(icons->Grid().m_hWnd, &at);
        Click(at);
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        EXPECT_TRUE(
            Settle([&] { return GetSelectedObject(document) == device; }, "the device selected"));
        EXPECT_TRUE(icons->Grid().GetItem(item)->bSelected);
        ExpectSameScreens("group_icons_clicked" + suffix);
        page->DestroyWindow();
        Settle(nullptr);
    }
}

}  // namespace group_icons_x11_test
