// The view and event bus: broadcasts skip the sender by code and by window, reach codes 0..107
// only, and registrations are readable (and awaitable) from worker threads.
#include "console/core/view_event_bus.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/wnd.h"

namespace {

// A window that records the messages it receives.
class RecordingWnd : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= 2000 && message < 2100) received.emplace_back(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Make() {
        return CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
    }
};

class ViewEventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(InitViewEventBus(), 1);
        for (auto& w : windows_) ASSERT_TRUE(w.Make());
    }
    void TearDown() override {
        InitViewEventBus();
        for (auto& w : windows_) w.DestroyWindow();
    }
    tarvex::display::HeadlessDisplay display_;
    RecordingWnd windows_[4];
};

TEST_F(ViewEventBusTest, EventsReachEveryRegisteredWindowButTheSender) {
    RecordingWnd& pane = windows_[0];
    RecordingWnd& centre = windows_[1];
    RecordingWnd& high = windows_[2];
    RecordingWnd& twin = windows_[3];
    RegisterViewWindow(6, pane.m_hWnd);
    RegisterViewWindow(10, centre.m_hWnd);
    RegisterViewWindow(108, high.m_hWnd);
    RegisterViewWindow(107, twin.m_hWnd);
    // The pane's window is also registered at a second code: neither code hears its own event.
    RegisterViewWindow(40, pane.m_hWnd);

    ShowPageData page;
    page.sourceCode = 6;
    page.pageCode = 19;
    EXPECT_EQ(FireViewEvent(&page, 1, pane.m_hWnd, 6), 1);

    EXPECT_TRUE(pane.received.empty());
    ASSERT_EQ(centre.received.size(), 1u);
    EXPECT_EQ(centre.received[0].first, 2025u);
    EXPECT_EQ(centre.received[0].second, reinterpret_cast<LPARAM>(&page));
    ASSERT_EQ(twin.received.size(), 1u);
    EXPECT_TRUE(high.received.empty());
    // The same window above 107 still gets what is sent to its code directly.
    ::SendMessage(GetViewWindow(108), 2025, 0, 7);
    ASSERT_EQ(high.received.size(), 1u);
    EXPECT_EQ(high.received[0].second, 7);
}

TEST_F(ViewEventBusTest, EventsWithoutReceiversOrHandlersReturnOne) {
    RegisterViewWindow(10, windows_[1].m_hWnd);
    struct Case {
        int event;
        UINT message;  // what the window hears, 0 for nothing
    } cases[] = {
        {2, 2027}, {3, 2028}, {9, 2043}, {10, 2044}, {17, 2059},
        {18, 0},   {4095, 0}, {4096, 0}, {-1, 0},    {0, 0},
    };
    for (const Case& c : cases) {
        windows_[1].received.clear();
        EXPECT_EQ(FireViewEvent(nullptr, c.event, nullptr, 0), 1) << c.event;
        if (c.message == 0) {
            EXPECT_TRUE(windows_[1].received.empty()) << c.event;
        } else {
            ASSERT_EQ(windows_[1].received.size(), 1u) << c.event;
            EXPECT_EQ(windows_[1].received[0].first, c.message);
        }
    }
    // Before initialisation no handler exists at all.
    SetViewEventHandler(1, nullptr);
    windows_[1].received.clear();
    EXPECT_EQ(FireViewEvent(nullptr, 1, nullptr, 0), 1);
    EXPECT_TRUE(windows_[1].received.empty());
}

TEST_F(ViewEventBusTest, SlotsReplaceIgnoreOutOfRangeAndCanBeAwaitedFromAWorker) {
    RegisterViewWindow(102, windows_[0].m_hWnd);
    RegisterViewWindow(102, windows_[1].m_hWnd);
    EXPECT_EQ(GetViewWindow(102), windows_[1].m_hWnd);
    RegisterViewWindow(1024, windows_[0].m_hWnd);
    RegisterViewWindow(-1, windows_[0].m_hWnd);
    EXPECT_EQ(GetViewWindow(1024), nullptr);
    EXPECT_EQ(GetViewWindow(-1), nullptr);
    EXPECT_EQ(WaitViewWindow(5, 0), nullptr);

    HWND seen = nullptr;
    std::thread worker([&] { seen = WaitViewWindow(1, 5000); });
    RegisterViewWindow(1, windows_[2].m_hWnd);
    worker.join();
    EXPECT_EQ(seen, windows_[2].m_hWnd);
}

}  // namespace
