// The flat edit on a headless screen: typing ignored when read only while the owner's text
// shows; the focus message three levels up, to a notify window, or not at all; the border
// colours after a system colour change and the border's pixels; the key-up shortcuts that act
// only after Ctrl was the last key down; and screenshots of both looks.
#include "console/controls/flat_edit.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/clipboard.h"

namespace flat_edit_test {

class FlatEditTest : public controls_test::ControlsTest {
protected:
    // dialog (the recording parent) > page > panel > edit
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(page_.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 500, 300,
                                   parent.m_hWnd, nullptr));
        ASSERT_TRUE(panel_.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 400, 200,
                                    page_.m_hWnd, nullptr));
        ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                 CRect(20, 20, 220, 44), &panel_, 1001));
        display->PumpUntilIdle();
    }
    std::string Text() {
        CString text;
        edit_.GetWindowText(text);
        return std::string(text);
    }
    CWnd page_;
    CWnd panel_;
    CFlatEdit edit_;
};

TEST_F(FlatEditTest, ReadOnlyIgnoresTypingButShowsTheOwnersText) {
    edit_.SetFocus();
    display->TypeText("ab");
    display->PumpUntilIdle();
    EXPECT_EQ(Text(), "ab");
    edit_.m_nReadOnly = 1;
    display->TypeText("cd");
    display->PumpUntilIdle();
    EXPECT_EQ(Text(), "ab");
    edit_.SetWindowText("ping 10.0.0.1");
    EXPECT_EQ(Text(), "ping 10.0.0.1");
}

TEST_F(FlatEditTest, FocusMessageGoesThreeLevelsUpOrToTheNotifyWindow) {
    edit_.SetFocus();
    display->PumpUntilIdle();
    auto seen = parent.Of(CFlatEdit::kMsgFocus);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 0u);
    EXPECT_EQ(seen[0].lParam, reinterpret_cast<LPARAM>(edit_.m_hWnd));

    parent.SetFocus();
    parent.seen.clear();
    edit_.m_nFocusMessage = CFlatEdit::kNoFocusMessage;
    edit_.SetFocus();
    display->PumpUntilIdle();
    EXPECT_TRUE(parent.seen.empty());

    controls_test::RecordingParent other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    parent.SetFocus();
    edit_.m_nFocusMessage = 2200;
    edit_.m_pNotifyWnd = &other;
    edit_.SetFocus();
    display->PumpUntilIdle();
    EXPECT_EQ(other.Of(2200).size(), 1u);
    EXPECT_TRUE(parent.Of(2200).empty());
    other.DestroyWindow();
}

TEST_F(FlatEditTest, SystemColourChangeMakesEveryColourTheBorderColour) {
    EXPECT_EQ(edit_.m_clrColours[0], 0xFFFFFFu);
    EXPECT_EQ(edit_.m_clrColours[3], CFlatEdit::kBorderColour);
    edit_.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    for (COLORREF colour : edit_.m_clrColours) EXPECT_EQ(colour, CFlatEdit::kBorderColour);
}

TEST_F(FlatEditTest, FlatBorderIsDrawnOverTheEditsOwn) {
    edit_.Invalidate();
    display->PumpUntilIdle();
    // The client's corner in the edit's window; the frame lies 3 pixels out at the top left.
    CRect window;
    edit_.GetWindowRect(&window);
    POINT origin{0, 0};
    ::ClientToScreen(edit_.m_hWnd, &origin);
    const int bx = origin.x - window.left;
    EXPECT_EQ(bx, 1);  // WS_BORDER: one pixel
    // The frame is the client rectangle grown by 2 (3 at the top and left, bottom 1 less),
    // drawn from the window's context: with a one-pixel border its left, top and right sides
    // fall outside the window and the white strips cover the border's top row and left column.
    const HWND panel = panel_.m_hWnd;
    EXPECT_EQ(Pixel(panel, 20, 30), 0xFFFFFFu);  // the left strip over the border
    EXPECT_EQ(Pixel(panel, 30, 20), 0xFFFFFFu);  // the top strip over the border
    EXPECT_EQ(Pixel(panel, 30, 43), 0x2355A5u);  // the frame's bottom side
}

TEST_F(FlatEditTest, KeyUpShortcutsNeedCtrlAsTheLastKeyDown) {
    edit_.SetWindowText("hello");
    edit_.SetFocus();
    edit_.SetSel(0, 5);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    // C down, Ctrl down, C up: Ctrl was the last key down, so C copies.
    edit_.SendMessage(WM_KEYDOWN, 67, 0);
    edit_.SendMessage(WM_KEYDOWN, 17, 0);
    edit_.SendMessage(WM_KEYUP, 67, 0);
    EXPECT_EQ(edit_.m_nLastKeyUp, 67u);
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
    // Read only: X after Ctrl does not cut.
    edit_.m_nReadOnly = 1;
    edit_.SendMessage(WM_KEYDOWN, 17, 0);
    edit_.SendMessage(WM_KEYUP, 88, 0);
    EXPECT_EQ(Text(), "hello");
    // Not read only, but a key other than Ctrl was the last down: nothing.
    edit_.m_nReadOnly = 0;
    edit_.SendMessage(WM_KEYDOWN, 88, 0);
    edit_.SendMessage(WM_KEYUP, 88, 0);
    EXPECT_EQ(Text(), "hello");
    edit_.SendMessage(WM_KEYDOWN, 17, 0);
    edit_.SendMessage(WM_KEYUP, 88, 0);
    EXPECT_EQ(Text(), "");
    edit_.SendMessage(WM_KEYDOWN, 17, 0);
    edit_.SendMessage(WM_KEYUP, 86, 0);
    EXPECT_EQ(Text(), "hello");
}

TEST_F(FlatEditTest, ScreenshotOfBothLooks) {
    CFlatEdit framed;
    framed.m_bFlat = 0;
    framed.m_bLeftBars = 1;
    framed.m_bRightBar = 1;
    ASSERT_TRUE(framed.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(30, 80, 230, 100),
                              &panel_, 1002));
    edit_.SetWindowText("Reply from 10.0.0.1: time<1ms");
    framed.SetWindowText("来自 10.0.0.1 的回复");
    display->PumpUntilIdle();
    Shot("flat_edit");
}

}  // namespace flat_edit_test
