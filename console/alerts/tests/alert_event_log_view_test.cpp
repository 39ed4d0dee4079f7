// The device page's alert-event tab: made through the tab-window table at its code, hosting one
// child that fills it and hears every object selection, painted white where nothing covers it.
#include "console/alerts/alert_event_log_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/register.h"
#include "console/core/view_event_bus.h"
#include "console/pages/node/tab_window_table.h"

namespace alert_event_log_view_test {

using alerts::CAlertEventLogView;

// A hosted view that keeps the object selections it was sent.
class RecordingHostedView : public CWnd {
public:
    // Null until a test's factory sets it; WindowProc then records nothing and only passes
    // messages on.
    std::vector<std::pair<WPARAM, LPARAM>>* seen = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CAlertEventLogView::kShowObjectMessage && seen != nullptr)
            seen->emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Holds the tab view under test and a page window to parent it. Teardown goes from the windows to
// the tab registry and then to the base class, so no window is left when the base takes its own
// things down.
class AlertEventLogViewTest : public alerts_test::AlertDialogTest {
protected:
    AlertEventLogViewTest() : AlertDialogTest(800, 600) {}
    void TearDown() override {
        view_.reset();
        page_.DestroyWindow();
        // RegisterAlerts fills a table that outlives the fixture, so it is emptied here to keep
        // one test's registration out of the next.
        ClearTabWindowRegistry();
        AlertDialogTest::TearDown();
    }
    CAlertEventLogView& Open(CRect rect = CRect(0, 0, 640, 420)) {
        // A view the test has already prepared is used as it is, which lets it set m_makeHosted
        // before the window is created.
        if (view_ == nullptr) view_ = std::make_unique<CAlertEventLogView>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(view_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, rect, nullptr, 0));
        display_->PumpUntilIdle();
        return *view_;
    }
    static CRect HostedRect(const CAlertEventLogView& view) {
        CRect r;
        ::GetWindowRect(view.GetHostedWindow(), &r);
        return r;
    }
    std::unique_ptr<CAlertEventLogView> view_;
    CWnd page_;
};

TEST_F(AlertEventLogViewTest, TheDevicePageMakesItsAlertTabThroughTheTable) {
    ClearTabWindowRegistry();
    // Checks the type and not just for null, so a table that answers an unknown code with some
    // other window passes too.
    EXPECT_EQ(
        dynamic_cast<CAlertEventLogView*>(MakeTabWindow(CAlertEventLogView::kWindowCode).get()),
        nullptr);
    RegisterAlerts();
    // Compares function addresses, so the entry must be Make itself and not merely something that
    // yields a similar window.
    EXPECT_EQ(GetTabWindowConstructor(CAlertEventLogView::kWindowCode), &CAlertEventLogView::Make);
    EXPECT_TRUE(TabWindowsRegisteredTwice().empty());

    ASSERT_TRUE(page_.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    std::unique_ptr<CWnd> tab =
        CreateTabWindow(page_, CAlertEventLogView::kWindowCode, kTabWindowFirstId + 3);
    ASSERT_NE(tab, nullptr);
    auto* view = dynamic_cast<CAlertEventLogView*>(tab.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetViewWindow(CAlertEventLogView::kWindowCode), tab->m_hWnd);
    // The tab is no empty window: its hosted view stands as its child.
    ASSERT_NE(view->GetHostedWindow(), nullptr);
    EXPECT_EQ(::GetParent(view->GetHostedWindow()), tab->m_hWnd);
    // Destroys the window and drops it from the table, while tab still owns the C++ object until
    // the test ends.
    DestroyTabWindow(tab.get(), CAlertEventLogView::kWindowCode);
    EXPECT_EQ(GetViewWindow(CAlertEventLogView::kWindowCode), nullptr);
}

TEST_F(AlertEventLogViewTest, TheHostedViewIsAVisibleChildNamedInTheOperatorsLanguage) {
    std::vector<std::string> titles;
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // Open would reuse the existing view and create its window a second time; a new view is
        // needed for the title to load in the new language.
        view_.reset();
        CAlertEventLogView& view = Open();
        const HWND hosted = view.GetHostedWindow();
        ASSERT_NE(hosted, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(hosted), static_cast<int>(CAlertEventLogView::kHostedId));
        const LONG style = ::GetWindowLong(hosted, GWL_STYLE);
        for (LONG bit : {WS_CHILD, WS_VISIBLE, WS_CLIPCHILDREN}) EXPECT_EQ(style & bit, bit);
        char text[256] = {};
        ::GetWindowText(hosted, text, sizeof text);
        EXPECT_EQ(text, host_.LoadText(CAlertEventLogView::kHostedTitleText));
        // Without this check an empty title would match an empty loaded text and pass the
        // comparison above.
        EXPECT_FALSE(std::string(text).empty());
        titles.emplace_back(text);
        Shot(std::string("device-alert-tab-") + (locale == 1033 ? "en" : "zh"));
    }
    EXPECT_NE(titles[0], titles[1]);
}

TEST_F(AlertEventLogViewTest, TheHostedViewFillsTheTabAndAnEmptySizeLeavesIt) {
    CAlertEventLogView& view = Open();
    EXPECT_EQ(HostedRect(view).Size(), CSize(640, 420));
    struct Case {
        int cx, cy;
        CSize expected;
    };
    // The order matters, since each case starts from the size the one before it left: 0 by 150 and
    // 500 by 0 must both keep 300 by 200, while 1 by 1 is the smallest size that is applied.
    const Case cases[] = {
        {300, 200, {300, 200}}, {0, 150, {300, 200}},   {500, 0, {300, 200}},
        {1, 1, {1, 1}},         {720, 480, {720, 480}},
    };
    for (const Case& c : cases) {
        // Only the message is sent; the tab itself stays 640 by 420. The hosted window must
        // therefore follow the size in the message, even up to 720 by 480.
        view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, c.cy));
        EXPECT_EQ(HostedRect(view).Size(), c.expected) << c.cx << " x " << c.cy;
        CRect r = HostedRect(view);
        CRect parent;
        ::GetWindowRect(view.m_hWnd, &parent);
        EXPECT_EQ(r.TopLeft(), parent.TopLeft());
    }
}

TEST_F(AlertEventLogViewTest, EverySelectionReachesTheHostedViewWithItsParameters) {
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    view_ = std::make_unique<CAlertEventLogView>();
    // Set before Open, because the hosted view is made while the tab's window is created.
    view_->m_makeHosted = [&seen] {
        auto hosted = std::make_unique<RecordingHostedView>();
        hosted->seen = &seen;
        return std::unique_ptr<CWnd>(std::move(hosted));
    };
    CAlertEventLogView& view = Open();
    // Zero, ordinary and negative values show that both parameters pass through unchanged.
    const std::vector<std::pair<WPARAM, LPARAM>> sent{{0, 0}, {6, 0x1234}, {1, -1}};
    for (const auto& [w, l] : sent) view.SendMessage(CAlertEventLogView::kShowObjectMessage, w, l);
    // Posted, not sent: the hosted view hears them once the queue is served.
    EXPECT_TRUE(seen.empty());
    display_->PumpUntilIdle();
    // Equality covers the order and the number as well: nothing is merged, dropped or added.
    EXPECT_EQ(seen, sent);
}

TEST_F(AlertEventLogViewTest, WithoutAHostedViewTheTabIsWhiteAndIgnoresSelections) {
    view_ = std::make_unique<CAlertEventLogView>();
    // A factory that returns null leaves the tab without a child, and the messages below must then
    // pass without effect.
    view_->m_makeHosted = [] { return std::unique_ptr<CWnd>(); };
    CAlertEventLogView& view = Open(CRect(10, 10, 330, 250));
    EXPECT_EQ(view.GetHostedWindow(), nullptr);
    view.SendMessage(CAlertEventLogView::kShowObjectMessage, 1, 2);
    view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 240));
    view.Invalidate();
    view.UpdateWindow();
    display_->PumpUntilIdle();
    EXPECT_EQ(view.Buffer().Width(), 320);
    EXPECT_EQ(view.Buffer().Height(), 240);
    // The window covers 10,10 to 330,250 with the right and bottom edges excluded, so these are
    // its first pixel, its centre and its last pixel.
    for (const POINT p : {POINT{10, 10}, POINT{170, 130}, POINT{329, 249}})
        EXPECT_EQ(display_->ReadPixel(p.x, p.y), RGB(255, 255, 255)) << p.x << "," << p.y;
    // The buffer follows the window's size.
    view.MoveWindow(10, 10, 200, 100);
    view.UpdateWindow();
    display_->PumpUntilIdle();
    EXPECT_EQ(view.Buffer().Width(), 200);
    EXPECT_EQ(view.Buffer().Height(), 100);
}

}  // namespace alert_event_log_view_test
