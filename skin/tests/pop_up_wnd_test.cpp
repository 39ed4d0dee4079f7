// The pop-up base on the headless desktop: opening and closing reports, the work area, no
// activation, and what it hands on to its owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dc.h"
#include "skin/controls/ds_pop_up_wnd.h"
#include "skin_window_fixture.h"

namespace {

// An owner that records every command and private message it gets, as text.
class PopUpOwner : public CWnd {
public:
    // The pop-up writes here too, through its log pointer, so the order of the entries shows who
    // handled a message first.
    std::vector<std::string> log;
    BOOL Make() {
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 20, 20, 300, 200,
                        nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            log.push_back("command " + std::to_string(LOWORD(wParam)) + " " +
                          std::to_string(HIWORD(wParam)));
            return 0;
        }
        if (message >= WM_USER) {
            log.push_back("message " + std::to_string(message) + " " + std::to_string(wParam) +
                          " " + std::to_string(lParam));
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A derived pop-up that handles one private message itself, after its owner.
class RecordingPopUp : public CDSPopUpWnd {
public:
    // Not owned. It stays null for the pop-ups of the work-area test, which then record nothing.
    std::vector<std::string>* log = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The base class runs first and passes the message on, so the owner's entry comes before
        // the "pop-up" one.
        LRESULT result = CDSPopUpWnd::WindowProc(message, wParam, lParam);
        if (message >= WM_USER && log) log->push_back("pop-up " + std::to_string(message));
        return result;
    }
};

class PopUpTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(owner.Make());
        popUp.log = &owner.log;
    }
    void TearDown() override {
        if (popUp.m_hWnd) popUp.DestroyWindow();
        owner.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    PopUpOwner owner;
    RecordingPopUp popUp;
};

// The codes of one showing are 1, 2 and then 3 for a close with OK or 4 for a cancel. A second
// PopUp or ClosePopUp in a row returns false and adds no entry, so an owner can pair an opening
// with one closing.
TEST_F(PopUpTest, EachOpeningAndClosingIsReportedOnce) {
    ASSERT_TRUE(popUp.Create(WS_CHILD | WS_BORDER, CRect(40, 60, 140, 160), &owner, 77));
    EXPECT_EQ(popUp.m_pOwner, &owner);
    // The caller's WS_CHILD is exchanged for WS_POPUP; a child window would be clipped to its
    // parent.
    EXPECT_EQ(popUp.GetStyle() & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_POPUP));
    EXPECT_TRUE(popUp.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_FALSE(popUp.IsWindowVisible());
    EXPECT_TRUE(popUp.PopUp());
    EXPECT_FALSE(popUp.PopUp());
    EXPECT_TRUE(popUp.IsWindowVisible());
    EXPECT_TRUE(popUp.ClosePopUp(TRUE));
    EXPECT_FALSE(popUp.ClosePopUp(TRUE));
    EXPECT_FALSE(popUp.IsWindowVisible());
    EXPECT_TRUE(popUp.WasClosedOK());
    EXPECT_EQ(owner.log,
              (std::vector<std::string>{"command 77 1", "command 77 2", "command 77 3"}));
    // The application losing activation closes it with cancel.
    owner.log.clear();
    ASSERT_TRUE(popUp.PopUp());
    popUp.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(popUp.IsPoppedUp());
    EXPECT_FALSE(popUp.WasClosedOK());
    EXPECT_EQ(owner.log,
              (std::vector<std::string>{"command 77 1", "command 77 2", "command 77 4"}));
}

TEST_F(PopUpTest, OpeningMovesItBackIntoTheWorkArea) {
    RECT work;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    struct Case {
        RECT rect;
        // The expected shift puts the far edge one pixel inside the work area: a bottom 20 pixels
        // too low moves by -21, a right edge 30 pixels too far by -31. The last row hangs over the
        // left and top edges and stays where it is.
        int dx, dy;
    } cases[] = {
        {{100, work.bottom - 80, 200, work.bottom + 20}, 0, -21},
        {{work.right - 50, 100, work.right + 30, 150}, -31, 0},
        {{work.right - 50, work.bottom - 10, work.right + 10, work.bottom + 10}, -11, -11},
        {{100, 100, 200, 200}, 0, 0},
        {{work.left - 30, work.top - 10, work.left + 30, work.top + 20}, 0, 0},
    };
    for (const Case& c : cases) {
        RecordingPopUp p;
        ASSERT_TRUE(p.Create(0, c.rect, &owner, 78));
        ASSERT_TRUE(p.PopUp());
        CRect r;
        p.GetWindowRect(&r);
        EXPECT_EQ(r.left, c.rect.left + c.dx);
        EXPECT_EQ(r.top, c.rect.top + c.dy);
        EXPECT_EQ(r.Width(), c.rect.right - c.rect.left);
        EXPECT_EQ(r.Height(), c.rect.bottom - c.rect.top);
        p.DestroyWindow();
    }
}

TEST_F(PopUpTest, ClicksInsideLeaveTheOwnerActive) {
    ASSERT_TRUE(popUp.Create(WS_VISIBLE, CRect(60, 60, 160, 160), &owner, 79));
    ::SetActiveWindow(owner.m_hWnd);
    display->PumpUntilIdle();
    // The owner has to be active beforehand; otherwise the check after the click would say nothing
    // about the click.
    ASSERT_EQ(::GetActiveWindow(), owner.m_hWnd);
    ASSERT_TRUE(popUp.PopUp());
    display->Click(100, 100);
    display->PumpUntilIdle();
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    EXPECT_TRUE(popUp.IsPoppedUp());
}

TEST_F(PopUpTest, CommandsAndPrivateMessagesGoToTheOwnerFirst) {
    ASSERT_TRUE(popUp.Create(0, CRect(60, 60, 160, 160), &owner, 80));
    // A child's command arrives with the child's id, code and handle.
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD, CRect(0, 0, 10, 10), &popUp, 31));
    popUp.SendMessage(WM_COMMAND, MAKEWPARAM(31, 5), reinterpret_cast<LPARAM>(child.m_hWnd));
    // One entry means that the pop-up itself added none, because WM_COMMAND lies below WM_USER.
    // The entry carries the child's id 31, not the pop-up's own 80.
    ASSERT_EQ(owner.log.size(), 1u);
    EXPECT_EQ(owner.log[0], "command 31 5");
    // The rows sit on both sides of the limits: 0x401 and 0x83FF are forwarded, 0x400 and 0x8400
    // are not. The pop-up sees the message in either case, so 0x7E9 logs "message 2025 11 22" and
    // then "pop-up 2025".
    struct Case {
        UINT message;
        bool forwarded;
    } cases[] = {{0x400, false}, {0x401, true}, {0x7E9, true}, {0x83FF, true}, {0x8400, false}};
    for (const Case& c : cases) {
        owner.log.clear();
        popUp.SendMessage(c.message, 11, 22);
        std::vector<std::string> expected;
        if (c.forwarded) expected.push_back("message " + std::to_string(c.message) + " 11 22");
        expected.push_back("pop-up " + std::to_string(c.message));
        EXPECT_EQ(owner.log, expected) << std::hex << c.message;
    }
    // Floating-frame status: show and hide without activation, enable, and the sync answer.
    EXPECT_EQ(popUp.SendMessage(WM_FLOATSTATUS, FS_SHOW), 0);
    EXPECT_TRUE(popUp.IsWindowVisible());
    EXPECT_NE(::GetActiveWindow(), popUp.m_hWnd);
    // Three flags travel in one message. The 1 is the answer to FS_SYNCACTIVE; showing alone gave
    // 0.
    EXPECT_EQ(popUp.SendMessage(WM_FLOATSTATUS, FS_HIDE | FS_DISABLE | FS_SYNCACTIVE), 1);
    EXPECT_FALSE(popUp.IsWindowVisible());
    EXPECT_FALSE(popUp.IsWindowEnabled());
    popUp.SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(popUp.IsWindowEnabled());
    // The child is local and ends before the fixture's TearDown, so its window is destroyed here,
    // ahead of its parent.
    child.DestroyWindow();
}

}  // namespace
