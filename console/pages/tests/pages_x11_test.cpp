// Pages on a real X server, in English and Chinese: an Xvfb of the headless screen's size (one
// for the whole binary, shared by every suite here) shows the page through the X11 display. The
// group page's icon list is clicked by XTest's hand, and the device becomes the selected object
// and the selected item; the original data page charts a three-day query; the monitor view
// page's monitor shows its tip when the pointer rests on it. Each time the X server's screen is,
// pixel for pixel, what the headless desktop composes of the same windows; the X server's
// pictures are kept as <build>/artefacts/console/pages/<name>-x11-{en,zh}.png. A
// unit of its own: Xlib's macros (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/app_nodes.h"
#include "console/core/hq_base_app.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "console/pages/report/hq_original_data_view.h"
#include "console/pages/view/hq_monitor_view.h"
#include "history_page_fixture.h"
#include "node_pages_fixture.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace pages_x11_test {

// The binary's one X server: started by the first test that asks for it, stopped after the
// last test. Null when Xvfb is missing or did not start.
class SharedXServer : public ::testing::Environment {
public:
    static Xvfb* Get() {
        if (!tried_) {
            tried_ = true;
            if (std::filesystem::exists(kXvfb)) {
                server_ = new Xvfb;
                if (!server_->Start("1280x800x24")) {
                    delete server_;
                    server_ = nullptr;
                }
            }
        }
        return server_;
    }
    void TearDown() override {
        delete server_;
        server_ = nullptr;
    }

private:
    static inline bool tried_ = false;
    static inline Xvfb* server_ = nullptr;
};
::testing::Environment* const kSharedXServer =
    ::testing::AddGlobalTestEnvironment(new SharedXServer);

// A page test of fixture `Base` with the headless screen shown on the shared X server.
template <class Base>
class X11PageTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        Xvfb* server = SharedXServer::Get();
        ASSERT_NE(server, nullptr) << "the X server did not start";
        x_ = XOpenDisplay(server->name().c_str());
        ASSERT_NE(x_, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        // The X desktop in the headless desktop's colour, so that whole screens compare.
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server->name().c_str());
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
        Base::TearDown();
    }

    // Runs the thread's messages and waits on the X connection, 20 ms at a time, until `done`
    // holds (a failure is noted after 20 s) or, with no `done`, for a few quiet rounds.
    bool Settle(const std::function<bool()>& done, const std::string& what = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int quiet = 0; std::chrono::steady_clock::now() < deadline;) {
            this->display->PumpUntilIdle();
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
            CompareXScreen(x_, *x11_, *this->display, this->ScreenWidth(), this->ScreenHeight(),
                           tarvex_test::BuildPath("artefacts/console/pages") + "/" + name + ".png"),
            0)
            << name << ": pixels where the X server differs from the headless screen";
    }

    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
};

using GroupIconsX11Test = X11PageTest<node_pages_test::NodePagesTest>;
using OriginalDataX11Test = X11PageTest<history_page_test::HistoryPageTest<CHqOriginalDataView>>;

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

// The chart and the rows of a three-day query reach the X server as the headless screen has them.
TEST_F(OriginalDataX11Test, AThreeDayQueryShowsOnTheXServerAsOnTheHeadlessScreen) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        CHqOriginalDataView& page = Open();
        Command(CHqOriginalDataView::kCommandThreeDays);
        ASSERT_TRUE(Settle([&] { return x11_->WaitShown(parent.m_hWnd, 100); }, "the page shown"));
        // Both parameters read and charted, so the picture holds two lines over the rows.
        EXPECT_EQ(reads_,
                  (std::vector<std::string>{history_page_test::kPing, history_page_test::kCpu}));
        ASSERT_EQ(Chart().SeriesCount(), 2);
        EXPECT_EQ(page.List().GetItemCount(), 2);
        ExpectSameScreens(std::string("original_data_three_days-x11-") + language);
        page.DestroyWindow();
        page_.reset();
        reads_.clear();
        Settle(nullptr);
    }
}

// Page 61 in icon mode: the operator rests the pointer on a monitor, the tip comes up by the
// window system's own hover, and the X server shows it as the headless desktop composes it.
class MonitorViewX11Test : public X11PageTest<node_pages_test::NodePagesTest> {
protected:
    void SetUp() override {
        X11PageTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 3},
                        {"1.SG.1.SD.1", 2, "core-router", 3},
                        {"1.SG.1.SD.1.SubMonitor.1", 1, "ping", 1},
                        {"1.SG.1.SD.1.SubMonitor.2", 1, "cpu", 3},
                        {"1.SG.1.SD.2", 2, "mail-server", 2},
                        {"1.SG.1.SD.2.SubMonitor.1", 1, "disk", 2}});
    }
};

TEST_F(MonitorViewX11Test, ARestingPointerShowsTheMonitorsTipOnTheXServer) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        auto page = MakePage<HqMonitorView>();
        page->Hooks().objectsLoaded = [] { return true; };
        std::vector<std::string> asked;
        page->Hooks().monitorTip = [&asked](TreeData* monitor, std::string& tip) {
            asked.push_back(monitor->GetId().str());
            tip = monitor->GetName().str() + "\r\n\r\nresponse time=12 ms";
            return true;
        };
        page->SetTitleText(Text(34168).c_str());
        page->SendMessage(HqMonitorView::kShowMessage, 2, 0);
        page->SendMessage(HqMonitorView::kCommandMessage, HqMonitorView::kModeCommand, 0);
        ASSERT_TRUE(Settle([&] { return x11_->WaitShown(parent.m_hWnd, 100); }, "the page shown"));
        ASSERT_GE(page->Icons().GetItemCount(), 2);
        RECT item{};
        ASSERT_TRUE(page->Icons().GetItemRect(1, item));
        POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ::ClientToScreen(page->Icons().m_hWnd, &at);
        XTestFakeMotionEvent(x_, 0, at.x, at.y, CurrentTime);
        XSync(x_, False);
        auto* monitor = static_cast<TreeData*>(page->Icons().GetItemData(1));
        ASSERT_TRUE(Settle(
            [&] {
                CToolTipCtrl* tip = page->Icons().GetToolTip();
                return tip != nullptr && ::IsWindowVisible(tip->m_hWnd);
            },
            "the tip shown"));
        EXPECT_EQ(asked, std::vector<std::string>{monitor->GetId().str()})
            << "only the monitor under the pointer is read";
        EXPECT_EQ(page->Icons().GetToolTipText(), page->IconTip(monitor));
        Settle(nullptr);
        ExpectSameScreens(std::string("monitor_view_tip-x11-") + language);
        XTestFakeMotionEvent(x_, 0, 5, 5, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
        page->DestroyWindow();
        Settle(nullptr);
    }
}

}  // namespace pages_x11_test
