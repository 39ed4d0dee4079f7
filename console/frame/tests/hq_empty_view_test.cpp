// The empty page: its title strip above an empty, light grey icon list that fills the body and
// follows the page's size; and the chart widget's wrapper, which makes a chart only from the
// widget's own window class (two charts of one parent are two windows), and fails without it.
#include "console/frame/hq_empty_view.h"

#include <gtest/gtest.h>

#include "centre_fixture.h"
#include "console/frame/esx_host_summary.h"
#include "console/frame/t_chart.h"

namespace centre_test {
namespace {

class EmptyViewTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     20, 20, 800, 500, nullptr, nullptr));
    }
    void TearDown() override {
        // The page is a child of parent_, so it is destroyed first. This also runs after the chart
        // test, in which page_ never gets a window.
        page_.DestroyWindow();
        parent_.DestroyWindow();
        CentreTest::TearDown();
    }
    // In the page's client coordinates, so the page's offset in its parent does not enter into the
    // expected values.
    CRect ListRect() {
        CRect r;
        page_.List().GetWindowRect(&r);
        page_.ScreenToClient(&r);
        return r;
    }

    CWnd parent_;
    HqEmptyView page_;
};

TEST_F(EmptyViewTest, AnEmptyGreyListFollowsThePageSize) {
    ASSERT_TRUE(page_.Create(nullptr, "empty", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                             CRect(10, 10, 410, 310), &parent_, 74));
    page_.SetTitleText("Nothing selected");
    display->PumpUntilIdle();
    ASSERT_NE(page_.List().m_hWnd, nullptr);
    EXPECT_EQ(page_.List().GetDlgCtrlID(), 900);
    EXPECT_EQ(page_.List().GetItemCount(), 0);
    // The page is 400 by 300. The list leaves 30 pixels at the top for the title strip and 1 pixel
    // at the other sides: 400 - 1 = 399 and 300 - 1 = 299.
    EXPECT_EQ(ListRect(), CRect(1, 30, 399, 299));
    EXPECT_EQ(Pixel(page_.m_hWnd, 200, 150), RGB(0xE9, 0xE9, 0xE9));
    // y 29 is the last line above the list, which starts at 30, so the strip and the list meet
    // without a gap.
    EXPECT_EQ(Pixel(page_.m_hWnd, 200, 29), RGB(0xD6, 0xE2, 0xEE));  // the title strip
    EXPECT_EQ(page_.GetTitleText(), CString("Nothing selected"));
    Shot("centre-empty-page");

    page_.SetWindowPos(nullptr, 0, 0, 600, 420, SWP_NOMOVE | SWP_NOZORDER);
    display->PumpUntilIdle();
    EXPECT_EQ(ListRect(), CRect(1, 30, 599, 419));
    // This point lay outside the list at its old size, so grey here shows that the list was
    // enlarged and repainted.
    EXPECT_EQ(Pixel(page_.m_hWnd, 580, 400), RGB(0xE9, 0xE9, 0xE9));
}

// Default handling is enough, since the test looks at how the windows are made and not at what a
// chart draws.
LRESULT CALLBACK ChartProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(EmptyViewTest, ChartsAreMadeOnlyFromTheWidgetsClass) {
    CTChart first, second;
    const CRect rect(5, 5, 105, 85);
    // No widget registered: both operations fail and make no window.
    EXPECT_FALSE(first.Create("ignored", "chart", WS_CHILD, rect, &parent_, 4001));
    EXPECT_FALSE(CreateChartControl(4002, &parent_, &second, rect));
    EXPECT_EQ(first.m_hWnd, nullptr);
    EXPECT_EQ(second.m_hWnd, nullptr);
    // Without a chart object to attach the window to, the call fails as well.
    EXPECT_FALSE(CreateChartControl(4003, &parent_, nullptr, rect));

    // From here on the same two calls succeed, so the missing window class alone made them fail
    // before.
    WNDCLASS widget{};
    widget.lpfnWndProc = &ChartProc;
    widget.hInstance = AfxGetInstanceHandle();
    widget.lpszClassName = kChartWindowClass;
    ASSERT_NE(::RegisterClass(&widget), 0);
    // No class called "ignored" is registered, yet this succeeds: the class name argument has no
    // influence on which class is used.
    EXPECT_TRUE(first.Create("ignored", "chart", WS_CHILD, rect, &parent_, 4001));
    EXPECT_TRUE(CreateChartControl(4002, &parent_, &second, rect));
    ASSERT_NE(first.m_hWnd, nullptr);
    ASSERT_NE(second.m_hWnd, nullptr);
    EXPECT_NE(first.m_hWnd, second.m_hWnd);
    EXPECT_EQ(::GetDlgItem(parent_.m_hWnd, 4001), first.m_hWnd);
    EXPECT_EQ(::GetDlgItem(parent_.m_hWnd, 4002), second.m_hWnd);
    char name[32] = {};
    ::GetClassName(second.m_hWnd, name, sizeof name);
    EXPECT_STREQ(name, kChartWindowClass);
    // CreateChartControl makes its chart visible by itself, while Create takes the style as given,
    // here without WS_VISIBLE.
    EXPECT_TRUE(second.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(first.GetStyle() & WS_VISIBLE);
    CString text;
    first.GetWindowText(text);
    EXPECT_EQ(text, CString("chart"));
    first.DestroyWindow();
    EXPECT_TRUE(::IsWindow(second.m_hWnd));  // independent of each other
    // Both windows must be gone before the class is unregistered, because Windows refuses to
    // unregister a class that still has windows.
    second.DestroyWindow();
    ::UnregisterClass(kChartWindowClass, AfxGetInstanceHandle());
}

TEST(EsxHostSummaryTest, ValuesStartAt100AndResetEmptiesTheTexts) {
    EsxHostSummary summary;
    EXPECT_EQ(summary.cpuValue1, 100);
    EXPECT_EQ(summary.memoryValue2, 100);
    summary.cpuMonitors = "cpu0cpu1";
    // Values other than 100, one of them 0, so that the check after Reset shows it restores 100
    // and does not merely clear the numbers.
    summary.cpuValue2 = 7;
    summary.memoryValue1 = 0;
    summary.powerState = "PowerOff";
    summary.networkMonitors = "vmnic0";
    summary.Reset();
    for (int value :
         {summary.cpuValue1, summary.cpuValue2, summary.memoryValue1, summary.memoryValue2})
        EXPECT_EQ(value, 100);
    // The list holds pointers, so the members themselves are examined and no strings are copied.
    for (const std::string* text :
         {&summary.cpuMonitors, &summary.memoryMonitors, &summary.powerState, &summary.diskMonitors,
          &summary.networkMonitors})
        EXPECT_TRUE(text->empty());
}

}  // namespace
}  // namespace centre_test
