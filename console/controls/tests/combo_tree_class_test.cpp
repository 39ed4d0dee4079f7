// The object pop-ups' window class: registered once with its styles, cursor and frame-colour
// background (a second registration answers 1 again), a pop-up of the class paints that colour,
// and a class that cannot be registered is reported and answers 0.
#include "console/controls/combo_tree_class.h"

#include <gtest/gtest.h>

#include "console/core/notice_box.h"
#include "controls_fixture.h"

namespace combo_tree_class_test {

class ComboTreeClassTest : public controls_test::ControlsTest {};

TEST_F(ComboTreeClassTest, RegistersOnceWithFrameColourAndArrow) {
    ASSERT_EQ(RegisterComboTreeClass(controls::kComboTreeClass), 1);
    ASSERT_EQ(RegisterComboTreeClass(controls::kComboTreeClass), 1) << "already registered";
    WNDCLASS wc{};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), "COMBOTREE", &wc));
    EXPECT_EQ(wc.style & (CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW),
              static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hCursor, ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground,
              reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOWFRAME + 1)));

    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "COMBOTREE",
                               "Combobox", WS_POPUP | WS_VISIBLE, 100, 100, 120, 80, parent.m_hWnd,
                               nullptr));
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(Pixel(popup.m_hWnd, 40, 40), (static_cast<std::uint32_t>(GetRValue(frame)) << 16) |
                                               (static_cast<std::uint32_t>(GetGValue(frame)) << 8) |
                                               GetBValue(frame));
    popup.DestroyWindow();
}

TEST_F(ComboTreeClassTest, AClassThatCannotBeRegisteredAnswersZero) {
    const NoticeBoxMode before = GetNoticeBoxMode();
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RegisterComboTreeClass(""), 0);
    EXPECT_EQ(RegisterComboTreeClass(nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error Registering Class"),
              std::string::npos);
    SetNoticeBoxMode(before);
}

}  // namespace combo_tree_class_test
