// The shared window class of the frame's windows: a window created without a class name gets the
// shared class and loses its border. (The back buffer they paint through is tested in the skin.)
#include "console/frame/frame_window_class.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wnd.h"

namespace {

class ClassProbe : public CWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
    }
};

TEST(FrameWindowClassTest, WindowsMadeWithoutClassNameShareTheFrameClass) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ClassProbe first;
    ClassProbe second;
    ASSERT_TRUE(first.Create(nullptr, "a", WS_CHILD | WS_BORDER, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(second.Create(nullptr, "b", WS_CHILD, CRect(0, 0, 10, 10), &parent, 2));

    char name[64] = {};
    ASSERT_GT(GetClassName(first.m_hWnd, name, sizeof name), 0);
    EXPECT_STREQ(name, kFrameWindowClassName);
    ASSERT_GT(GetClassName(second.m_hWnd, name, sizeof name), 0);
    EXPECT_STREQ(name, kFrameWindowClassName);
    EXPECT_EQ(first.GetStyle() & WS_BORDER, 0u);

    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), kFrameWindowClassName, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace
