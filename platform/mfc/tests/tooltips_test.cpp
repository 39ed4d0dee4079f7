// Tool tips of CWnd on the headless display with the virtual clock: a window that enabled tool
// tips shows its children's string-table texts, a custom hit test with its own and callback
// texts, requests the window cannot answer going on to its owner, and keys hiding the tip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "misc_ids.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/header_controls.h"
#include "platform/tool_tip_ctrl.h"
#include "platform/win_app.h"
#include "platform/wnd.h"
#include "testing/window_clock.h"

namespace {

// The outer window: answers tip requests its child window leaves.
class FrameWnd : public CWnd {
public:
    int asked = 0;

protected:
    BOOL OnFrameTip(UINT, NMHDR* hdr, LRESULT* result) {
        ++asked;
        if (hdr->code != TTN_NEEDTEXTA) return FALSE;
        std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(hdr)->szText, "From the frame");
        *result = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FrameWnd, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnFrameTip)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFFu, OnFrameTip)
END_MESSAGE_MAP()

// Two rectangle tools: the left half with a text of its own, the right half by callback.
class HalvesWnd : public CWnd {
public:
    int callbacks = 0;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override {
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(point)) return -1;
        bool left = point.x < client.Width() / 2;
        pTI->hwnd = m_hWnd;
        pTI->uId = left ? 1 : 2;
        pTI->rect = left ? CRect(0, 0, client.Width() / 2, client.Height())
                         : CRect(client.Width() / 2, 0, client.Width(), client.Height());
        // Allocated with malloc: the framework frees it.
        pTI->lpszText = left ? strdup("Left half") : LPSTR_TEXTCALLBACK;
        return static_cast<INT_PTR>(pTI->uId);
    }

protected:
    BOOL OnTip(UINT, NMHDR* hdr, LRESULT* result) {
        if (hdr->code != TTN_NEEDTEXTA || hdr->idFrom != 2) return FALSE;
        ++callbacks;
        reinterpret_cast<NMTTDISPINFOA*>(hdr)->lpszText = const_cast<LPSTR>("Right half");
        *result = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HalvesWnd, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnTip)
END_MESSAGE_MAP()

// Gives its own text for every tool but lets the request go on (FALSE), as list controls do.
class FillsAndPassesWnd : public CWnd {
protected:
    BOOL OnTip(UINT, NMHDR* hdr, LRESULT*) {
        if (hdr->code == TTN_NEEDTEXTA)
            std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(hdr)->szText, "Mine");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FillsAndPassesWnd, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnTip)
END_MESSAGE_MAP()

// A frame that hands every command and notification to its view first, as frames do.
class RoutingFrameWnd : public CWnd {
public:
    CWnd* view = nullptr;
    int routed = 0;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        ++routed;
        if (view != nullptr && view->OnCmdMsg(id, code, extra, info)) return TRUE;
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
};

class ToolTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        display_.MoveMouse(1, 1);
        Pump();
    }
    void TearDown() override {
        for (CWnd* w : std::initializer_list<CWnd*>{&prompt_, &plain_, &none_, &host_, &frame_})
            if (w->m_hWnd) w->DestroyWindow();
        Pump();
        AfxDeleteTempMap();
    }
    // The program's loop: each message goes through the PreTranslateMessage chain first.
    void Pump() {
        MSG msg;
        for (int i = 0; i < 100000; ++i) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (tarvex::user::QueueIdle()) return;
                continue;
            }
            if (!thread_.PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        ADD_FAILURE() << "the queue never went idle";
    }
    void Hover(const CWnd& wnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        display_.MoveMouse(p.x, p.y);
        Pump();
    }
    void Wait(DWORD ms) {
        clock_.Advance(ms);
        Pump();
    }
    HWND Tip() const { return display_.FindByClass(TOOLTIPS_CLASS); }
    int ToolCount() const { return static_cast<int>(::SendMessage(Tip(), TTM_GETTOOLCOUNT, 0, 0)); }
    DWORD InitialDelay() const {
        return static_cast<DWORD>(::SendMessage(Tip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    }
    // The text the tip shows for a tool (asked the way the tip asks it).
    std::string TipText(HWND window, UINT_PTR id, UINT flags = 0) const {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = window;
        ti.uId = id;
        ti.uFlags = flags;
        char text[80] = {};
        ti.lpszText = text;
        ::SendMessage(Tip(), TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
        return text;
    }
    // The host (inside the frame) with three children: two with string-table texts, one without.
    void MakeWindows() {
        ASSERT_TRUE(frame_.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                    nullptr, nullptr));
        ASSERT_TRUE(host_.Create(nullptr, "host", WS_VISIBLE, CRect(0, 0, 400, 300), &frame_, 1));
        ASSERT_TRUE(prompt_.Create(nullptr, "prompt", WS_VISIBLE, CRect(10, 10, 110, 40), &host_,
                                   IDC_TIP_PROMPT));
        ASSERT_TRUE(plain_.Create(nullptr, "plain", WS_VISIBLE, CRect(10, 60, 110, 90), &host_,
                                  IDC_TIP_PLAIN));
        ASSERT_TRUE(none_.Create(nullptr, "none", WS_VISIBLE, CRect(150, 10, 250, 40), &host_,
                                 IDC_TIP_NONE));
        EXPECT_TRUE(host_.EnableToolTips(TRUE));
        EXPECT_FALSE(host_.EnableToolTips(TRUE));  // no change
        ASSERT_NE(Tip(), nullptr);
        Pump();
    }

    tarvex_test::WindowClock clock_;
    tarvex::display::HeadlessDisplay display_;
    CWinThread thread_;
    FrameWnd frame_;
    CWnd host_, prompt_, plain_, none_;
};

TEST_F(ToolTipsTest, HoveringAChildShowsItsStringTableText) {
    MakeWindows();
    Hover(prompt_, 20, 10);
    EXPECT_EQ(ToolCount(), 1);
    DWORD initial = InitialDelay();
    Wait(initial - 1);
    EXPECT_FALSE(IsWindowVisible(Tip()));
    Wait(1);
    EXPECT_TRUE(IsWindowVisible(Tip()));
    // "prompt\ntip": the tip is the part after the line feed.
    EXPECT_EQ(TipText(host_.m_hWnd, reinterpret_cast<UINT_PTR>(prompt_.m_hWnd), TTF_IDISHWND),
              "Save");
    EXPECT_EQ(frame_.asked, 0);

    // Another child: its tool replaces the first.
    Hover(plain_, 20, 10);
    EXPECT_EQ(ToolCount(), 1);
    EXPECT_EQ(TipText(host_.m_hWnd, reinterpret_cast<UINT_PTR>(plain_.m_hWnd), TTF_IDISHWND),
              "Plain tip é");
    EXPECT_EQ(TipText(host_.m_hWnd, reinterpret_cast<UINT_PTR>(prompt_.m_hWnd), TTF_IDISHWND), "");

    // The host's own area: no tool, no tip.
    Hover(host_, 300, 200);
    EXPECT_EQ(ToolCount(), 0);
    EXPECT_FALSE(IsWindowVisible(Tip()));
}

TEST_F(ToolTipsTest, WideRequestsGetTheTextInUtf16) {
    MakeWindows();
    NMTTDISPINFOW info{};
    info.hdr = NMHDR{Tip(), reinterpret_cast<UINT_PTR>(plain_.m_hWnd), TTN_NEEDTEXTW};
    info.uFlags = TTF_IDISHWND;
    host_.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    const WCHAR expected[] = {u'P', u'l', u'a', u'i', u'n',   u' ',
                              u't', u'i', u'p', u' ', 0x00E9, 0};
    EXPECT_EQ(std::memcmp(info.lpszText, expected, sizeof expected), 0);
}

TEST_F(ToolTipsTest, RequestsWithoutAStringGoOnToTheOwner) {
    MakeWindows();
    Hover(none_, 5, 5);
    Wait(InitialDelay());
    EXPECT_TRUE(IsWindowVisible(Tip()));
    EXPECT_EQ(TipText(host_.m_hWnd, reinterpret_cast<UINT_PTR>(none_.m_hWnd), TTF_IDISHWND),
              "From the frame");
    EXPECT_GT(frame_.asked, 0);
}

TEST_F(ToolTipsTest, TextOfAnEarlierHandlerStands) {
    FillsAndPassesWnd fills;
    ASSERT_TRUE(fills.CreateEx(0, nullptr, "fills", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100,
                               nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(
        child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 10, 60, 40), &fills, IDC_TIP_PLAIN));
    fills.EnableToolTips(TRUE);
    Hover(child, 5, 5);
    Wait(InitialDelay());
    EXPECT_TRUE(IsWindowVisible(Tip()));
    // Not the string of the child's id, which the default would give.
    EXPECT_EQ(TipText(fills.m_hWnd, reinterpret_cast<UINT_PTR>(child.m_hWnd), TTF_IDISHWND),
              "Mine");
    // A rectangle tool's id is no string id: nothing from the string table for id IDC_TIP_PLAIN.
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{Tip(), IDC_TIP_PLAIN, TTN_NEEDTEXTA};
    info.lpszText = info.szText;
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    plain.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.szText, "");
    plain.DestroyWindow();
    fills.DestroyWindow();
}

TEST_F(ToolTipsTest, KeysAndDisablingHideTheTip) {
    MakeWindows();
    Hover(prompt_, 20, 10);
    Wait(InitialDelay());
    ASSERT_TRUE(IsWindowVisible(Tip()));
    host_.PostMessage(WM_KEYDOWN, 'A', 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(Tip()));

    EXPECT_TRUE(host_.EnableToolTips(FALSE));
    EXPECT_EQ(ToolCount(), 0);
    Hover(plain_, 20, 10);
    Wait(InitialDelay() * 2);
    EXPECT_EQ(ToolCount(), 0);
    EXPECT_FALSE(IsWindowVisible(Tip()));
}

TEST_F(ToolTipsTest, CustomHitTestGivesRectangleToolsWithOwnAndCallbackTexts) {
    HalvesWnd halves;
    ASSERT_TRUE(halves.CreateEx(0, nullptr, "halves", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100,
                                nullptr, nullptr));
    halves.EnableToolTips(TRUE);
    Hover(halves, 20, 20);
    Wait(InitialDelay());
    EXPECT_TRUE(IsWindowVisible(Tip()));
    EXPECT_EQ(TipText(halves.m_hWnd, 1), "Left half");
    EXPECT_EQ(halves.callbacks, 0);

    // Within the same tool nothing changes; the other half is another tool.
    Hover(halves, 30, 40);
    EXPECT_TRUE(IsWindowVisible(Tip()));
    Hover(halves, 150, 20);
    EXPECT_EQ(ToolCount(), 1);
    EXPECT_EQ(TipText(halves.m_hWnd, 1), "");
    Wait(InitialDelay());
    EXPECT_TRUE(IsWindowVisible(Tip()));
    EXPECT_GT(halves.callbacks, 0);
    EXPECT_EQ(TipText(halves.m_hWnd, 2), "Right half");

    // The tip goes with the window that owns it; the next window makes a new one.
    halves.DestroyWindow();
    Pump();
    EXPECT_EQ(Tip(), nullptr);
    MakeWindows();
    EXPECT_NE(Tip(), nullptr);
}

TEST_F(ToolTipsTest, ToolTipCtrlMembers) {
    MakeWindows();
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&frame_, TTS_ALWAYSTIP));
    EXPECT_TRUE(tip.AddTool(&prompt_, "Own text"));
    EXPECT_FALSE(tip.AddTool(&prompt_, "twice"));  // one tool per window and id
    EXPECT_TRUE(tip.AddTool(&host_, IDC_TIP_PLAIN, CRect(0, 100, 50, 150), 9));
    EXPECT_FALSE(tip.AddTool(&host_, 4299u, nullptr, 10));  // no such string
    EXPECT_FALSE(tip.AddTool(nullptr, "none"));
    EXPECT_EQ(tip.GetToolCount(), 2);

    CString text;
    tip.GetText(text, &prompt_);
    EXPECT_STREQ(text, "Own text");
    tip.UpdateTipText("Changed", &prompt_);
    tip.GetText(text, &prompt_);
    EXPECT_STREQ(text, "Changed");
    tip.GetText(text, &host_, 9);
    EXPECT_STREQ(text, "Plain tip é");
    TOOLINFO info{};
    ASSERT_TRUE(tip.GetToolInfo(info, &host_, 9));
    EXPECT_EQ(CRect(info.rect), CRect(0, 100, 50, 150));
    tip.SetToolRect(&host_, 9, CRect(1, 2, 3, 4));
    ASSERT_TRUE(tip.GetToolInfo(info, &host_, 9));
    EXPECT_EQ(CRect(info.rect), CRect(1, 2, 3, 4));

    tip.SetDelayTime(TTDT_INITIAL, 123);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 123);
    tip.SetDelayTime(200);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 200);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 2000);
    EXPECT_EQ(tip.SetMaxTipWidth(150), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 150);
    tip.SetTipBkColor(RGB(1, 2, 3));
    EXPECT_EQ(tip.GetTipBkColor(), RGB(1, 2, 3));

    // The tool window's own mouse messages reach the tip (the tool subclasses it).
    Hover(prompt_, 15, 15);
    Wait(200);
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.Pop();
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Activate(FALSE);
    Hover(prompt_, 30, 15);
    Hover(prompt_, 15, 15);
    Wait(400);
    EXPECT_FALSE(tip.IsWindowVisible());

    tip.DelTool(&prompt_);
    tip.DelTool(&host_, 9);
    EXPECT_EQ(tip.GetToolCount(), 0);
    tip.DestroyWindow();
}

}  // namespace

TEST_F(ToolTipsTest, ARequestRoutedBackDownByTheOwnerEndsWithoutAText) {
    // The view has no text for its child and asks the frame, which hands the request to the view
    // again: each window asks its owner once, and the tip stays empty.
    RoutingFrameWnd frame;
    CWnd view, child;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "routing", WS_POPUP | WS_VISIBLE, 60, 60, 300, 200,
                               nullptr, nullptr));
    ASSERT_TRUE(view.Create(nullptr, "view", WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 2));
    ASSERT_TRUE(
        child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 10, 110, 40), &view, IDC_TIP_NONE));
    frame.view = &view;
    EXPECT_TRUE(view.EnableToolTips(TRUE));
    Pump();
    Hover(child, 5, 5);
    Wait(InitialDelay());
    EXPECT_EQ(TipText(view.m_hWnd, reinterpret_cast<UINT_PTR>(child.m_hWnd), TTF_IDISHWND), "");
    EXPECT_GT(frame.routed, 0);
    EXPECT_LT(frame.routed, 10);
    frame.view = nullptr;
    child.DestroyWindow();
    view.DestroyWindow();
    frame.DestroyWindow();
    Pump();
}
