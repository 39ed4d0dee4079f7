// CRichEditCtrl over a live control on the headless display.
#include "platform/rich_edit_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class RichEditCtrlTest : public ControlClassesTest {};

TEST_F(RichEditCtrlTest, SelectionFormatsLinesAndPositionsReachTheControl) {
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
                            Box(5, 5, 300, 120), &host_, kFirstId));
    char name[32] = {};
    ::GetClassName(rich.m_hWnd, name, sizeof name);
    EXPECT_STREQ(name, RICHEDIT_CLASSA);

    rich.SetWindowText("one\r\ntwo");
    rich.SetSel(5, 8);
    long from = -1, to = -1;
    rich.GetSel(from, to);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 8);

    CHARFORMAT cf{};
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = RGB(255, 97, 0);
    EXPECT_TRUE(rich.SetSelectionCharFormat(cf));
    CHARFORMAT got{};
    EXPECT_EQ(rich.GetSelectionCharFormat(got), CFM_COLOR);
    EXPECT_EQ(got.crTextColor, RGB(255, 97, 0));
    rich.SetSel(0, 8);
    EXPECT_EQ(rich.GetSelectionCharFormat(got), 0u) << "two colours: none reported";

    rich.SetSel(-1, -1);
    rich.ReplaceSel("\r\nthree");
    EXPECT_EQ(rich.GetLineCount(), 3);
    EXPECT_EQ(rich.LineIndex(2), 10);
    EXPECT_EQ(rich.LineFromChar(11), 2);
    EXPECT_EQ(rich.GetFirstVisibleLine(), 0);
    const CPoint first = rich.PosFromChar(0), third = rich.PosFromChar(10);
    EXPECT_EQ(first.x, third.x);
    EXPECT_GT(third.y, first.y);
    EXPECT_EQ(rich.PosFromChar(99), CPoint(-1, -1));
    EXPECT_TRUE(rich.SetReadOnly(TRUE));
    EXPECT_TRUE(rich.GetStyle() & ES_READONLY);
}

}  // namespace
