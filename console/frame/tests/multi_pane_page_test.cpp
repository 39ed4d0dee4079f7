// The multi-pane page on a headless desktop: every layout placed on the real pane windows (a
// one-pixel gap), panes hidden and shown again in their remembered order, the pane protocol of
// the empty pane, selection taken from the cursor rather than the message's point, drags that
// exchange panes (and those that must not), maximising, one pane or the whole page on the full
// screen and back by Escape, the Delete key, the page registration and the pane windows'
// destruction; a screenshot of layout 4 with a selection frame in English and Chinese.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "centre_fixture.h"
#include "console/frame/center_page_table.h"
#include "console/frame/full_screen_switch.h"
#include "console/frame/hq_center_multi_child_view.h"
#include "console/frame/hq_empty_pane.h"
#include "console/frame/pane_factory.h"
#include "platform/window.h"

namespace centre_test {
namespace {

// An empty pane that counts what the page sends it.
class CountingPane : public CHqEmptyPane {
public:
    int moved = 0;
    int cleared = 0;

protected:
    LRESULT OnMovedCounted(WPARAM w, LPARAM l) {
        ++moved;
        return CHqEmptyPane::OnMoved(w, l);
    }
    LRESULT OnClearCounted(WPARAM w, LPARAM l) {
        ++cleared;
        return CHqEmptyPane::OnClear(w, l);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingPane, CHqEmptyPane)
ON_MESSAGE(CHqEmptyPane::kMovedMessage, OnMovedCounted)
ON_MESSAGE(CHqEmptyPane::kClearMessage, OnClearCounted)
END_MESSAGE_MAP()

std::unique_ptr<CWnd> MakeCountingPane(CWnd* parent, int paneId) {
    auto pane = std::make_unique<CountingPane>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

// The page as the derived pages use it: Delete through OnPaneKeyDown, exchanges recorded.
class ProbeMultiPage : public HqCenterMultiChildView {
public:
    std::vector<std::pair<int, int>> exchanges;  // (dragged, target) of each 2051

protected:
    LRESULT OnPaneMoved(WPARAM dragged, LPARAM target) {
        exchanges.emplace_back(static_cast<int>(dragged), static_cast<int>(target));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeMultiPage, HqCenterMultiChildView)
ON_MESSAGE(WM_KEYDOWN, OnPaneKeyDown)
ON_MESSAGE(HqCenterMultiChildView::kPaneMovedMessage, OnPaneMoved)
END_MESSAGE_MAP()

class RecordingSwitch : public CFullScreenSwitch {
public:
    std::vector<std::string> calls;
    std::vector<CWnd*> windows;
    void EnterFullScreen(int mode, CWnd* window) override {
        calls.push_back("enter " + std::to_string(mode));
        windows.push_back(window);
    }
    void LeaveFullScreen() override { calls.push_back("leave"); }
};

// A parent that records what its child pane sends it.
class RecordingParent : public CWnd {
public:
    struct Call {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> calls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
            case WM_LBUTTONDBLCLK:
            case WM_MOUSEMOVE:
            case WM_SETCURSOR:
            case WM_CONTEXTMENU:
            case WM_SYSKEYDOWN:
            case WM_KEYDOWN:
                calls.push_back({message, wParam, lParam});
                return 0;
            default:
                return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

class MultiPanePageTest : public CentreTest {
protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 430;  // layout area 600 x 400 from y 30

    void SetUp() override {
        CentreTest::SetUp();
        ClearPaneMakers();
        SetFullScreenSwitch(nullptr);
        RegisterPaneMaker(PaneKind::kCompactView, MakeCountingPane);
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     20, 20, 640, 470, nullptr, nullptr));
    }
    void TearDown() override {
        if (page_.m_hWnd != nullptr) page_.DestroyWindow();
        parent_.DestroyWindow();
        SetFullScreenSwitch(nullptr);
        ClearPaneMakers();
        CentreTest::TearDown();
    }
    void MakePage(int layoutType) {
        page_.SetLayoutType(layoutType);
        ASSERT_TRUE(page_.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(10, 10, 10 + kWidth, 10 + kHeight), &parent_, 7));
        display->PumpUntilIdle();
    }
    HWND Page() const { return page_.m_hWnd; }
    CountingPane* PaneWnd(int id) { return static_cast<CountingPane*>(page_.GetPaneWindow(id)); }
    CRect PaneRect(int id) {
        CRect r;
        page_.GetPaneWindow(id)->GetWindowRect(&r);
        page_.ScreenToClient(&r);
        return r;
    }
    bool Visible(int id) { return ::IsWindowVisible(page_.GetPaneWindow(id)->m_hWnd) != FALSE; }
    // The rectangle the layout gives `position` in the page's layout area.
    CRect Slot(int position, bool fullScreen = false) {
        RECT area{0, fullScreen ? 0 : 30, kWidth, kHeight};
        RECT r{};
        CalcPaneRect(&r, &area, page_.GetLayoutType(), position);
        return CRect(r);
    }
    CPoint Centre(int position) { return Slot(position).CenterPoint(); }
    // Puts the cursor at a page point and sends `message` from pane `paneId` with a point that
    // is elsewhere, as panes send their own client coordinates.
    void SendFromPane(UINT message, int paneId, CPoint cursor) {
        MoveTo(Page(), cursor.x, cursor.y);
        ::SendMessage(Page(), message, static_cast<WPARAM>(paneId), MAKELPARAM(3, 4));
        display->PumpUntilIdle();
    }
    void ExpectLaidOut(const char* what) {
        SCOPED_TRACE(what);
        const auto& order = page_.GetPaneOrder();
        for (int p = 0; p < page_.GetPaneCount(); ++p) {
            CRect expected = Slot(p);
            expected.DeflateRect(1, 1);
            EXPECT_EQ(PaneRect(order[static_cast<std::size_t>(p)]), expected) << "position " << p;
            EXPECT_TRUE(Visible(order[static_cast<std::size_t>(p)])) << "position " << p;
        }
        for (int p = page_.GetPaneCount(); p < kMultiPaneMax; ++p)
            EXPECT_FALSE(Visible(order[static_cast<std::size_t>(p)])) << "position " << p;
    }

    CWnd parent_;
    ProbeMultiPage page_;
};

TEST_F(MultiPanePageTest, EveryLayoutPlacesItsPanesWithAOnePixelGap) {
    MakePage(4);
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 16, 4}) {
        SCOPED_TRACE(testing::Message() << "layout " << type);
        page_.SetLayoutType(type);
        display->PumpUntilIdle();
        EXPECT_EQ(page_.GetPaneCount(), MultiPaneCount(type));
        EXPECT_EQ(page_.GetSelectedPane(), page_.GetPaneOrder()[0]);
        ExpectLaidOut("layout");
    }
    // The gap shows the page's white background; the empty panes their own surface.
    // position 0 is selected (framed in black); position 1 is not.
    const CRect second = Slot(1);
    EXPECT_EQ(Pixel(Page(), second.left, second.CenterPoint().y), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(Page(), second.CenterPoint().x, second.CenterPoint().y),
              CHqEmptyPane::kSurface);
    EXPECT_EQ(Pixel(Page(), Slot(0).left, Slot(0).CenterPoint().y), RGB(0, 0, 0));
}

TEST_F(MultiPanePageTest, FewerPanesHideTheRestAndMorePanesShowThemInTheirOrder) {
    MakePage(15);
    std::array<int, kMultiPaneMax> order{};
    for (int i = 0; i < kMultiPaneMax; ++i) order[static_cast<std::size_t>(i)] = 24 - i;
    page_.SetPaneOrder(order);
    page_.SetLayoutType(15);
    ExpectLaidOut("25 panes reversed");
    page_.SetLayoutType(4);
    display->PumpUntilIdle();
    ExpectLaidOut("4 panes");
    for (int id = 0; id <= 20; ++id) EXPECT_FALSE(Visible(id)) << id;
    page_.SetLayoutType(15);
    display->PumpUntilIdle();
    EXPECT_EQ(page_.GetPaneOrder(), order);
    ExpectLaidOut("25 panes again");

    // A pane order that is not a permutation of 0-24 is never taken.
    order[3] = order[4];
    page_.SetPaneOrder(order);
    for (int i = 0; i < kMultiPaneMax; ++i)
        EXPECT_EQ(page_.GetPaneOrder()[static_cast<std::size_t>(i)], i);
    order[3] = 25;
    page_.SetPaneOrder(order);
    EXPECT_EQ(page_.GetPaneOrder()[3], 3);
}

TEST_F(MultiPanePageTest, TheEmptyPaneFollowsThePaneProtocol) {
    RecordingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                nullptr));
    ClearPaneMakers();
    EXPECT_TRUE(IsPaneKindOffered(PaneKind::kCompactView));
    EXPECT_FALSE(IsPaneKindOffered(PaneKind::kChartPane));
    EXPECT_EQ(MakePane(PaneKind::kChartPane, &parent, 3), nullptr);
    EXPECT_EQ(MakePane(PaneKind::kCompactView, &parent, 25), nullptr);
    EXPECT_EQ(MakePane(PaneKind::kCompactView, &parent, -1), nullptr);
    std::unique_ptr<CWnd> pane = MakePane(PaneKind::kCompactView, &parent, 17);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgCtrlID(), 917);
    EXPECT_FALSE(pane->IsWindowVisible());

    const UINT forwarded[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_RBUTTONDOWN,
                              WM_RBUTTONUP,   WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
                              WM_SETCURSOR,   WM_CONTEXTMENU,   WM_SYSKEYDOWN};
    for (UINT message : forwarded) {
        SCOPED_TRACE(testing::Message() << "message " << message);
        parent.calls.clear();
        pane->SendMessage(message, MK_LBUTTON, MAKELPARAM(11, 22));
        ASSERT_EQ(parent.calls.size(), 1u);
        EXPECT_EQ(parent.calls[0].message, message);
        EXPECT_EQ(parent.calls[0].wParam, 17u);
        EXPECT_EQ(parent.calls[0].lParam, MAKELPARAM(11, 22));
    }
    parent.calls.clear();
    pane->SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(parent.calls.empty());
    pane->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0x10001);
    ASSERT_EQ(parent.calls.size(), 1u);
    EXPECT_EQ(parent.calls[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(parent.calls[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_EQ(pane->SendMessage(CHqEmptyPane::kQueryMessage, 1, 2), 0);
    pane->DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(MultiPanePageTest, SelectionComesFromTheCursorNotFromTheMessagePoint) {
    MakePage(4);
    const struct {
        UINT message;
        int paneId;
        int cursorPosition;  // position the cursor is over, -1 for the title strip
        int selected;
    } cases[] = {
        {WM_LBUTTONDOWN, 3, 3, 3}, {WM_LBUTTONDOWN, 1, 2, -1}, {WM_LBUTTONDOWN, 2, -1, -1},
        {WM_RBUTTONDOWN, 1, 1, 1}, {WM_RBUTTONDOWN, 0, 3, -1}, {WM_RBUTTONUP, 2, 2, 2},
        {WM_RBUTTONUP, 2, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.message << " pane " << c.paneId);
        const CPoint at = c.cursorPosition < 0 ? CPoint(300, 10) : Centre(c.cursorPosition);
        SendFromPane(c.message, c.paneId, at);
        SendFromPane(WM_LBUTTONUP, c.paneId, at);
        EXPECT_EQ(page_.GetSelectedPane(), c.selected);
    }
}

TEST_F(MultiPanePageTest, DraggingAPaneOntoAnotherExchangesThem) {
    MakePage(4);
    const CRect first = PaneRect(0);
    const CRect last = PaneRect(3);
    // A real drag: down on pane 0, across, up over pane 3.
    Press(Page(), Centre(0).x, Centre(0).y);
    MoveTo(Page(), Centre(1).x, Centre(1).y);
    Release(Page(), Centre(3).x, Centre(3).y);
    EXPECT_EQ(page_.GetPaneOrder()[0], 3);
    EXPECT_EQ(page_.GetPaneOrder()[3], 0);
    EXPECT_EQ(PaneRect(0), last);
    EXPECT_EQ(PaneRect(3), first);
    EXPECT_EQ(PaneWnd(0)->moved, 1);
    EXPECT_EQ(PaneWnd(3)->moved, 1);
    EXPECT_EQ(PaneWnd(1)->moved, 0);
    ASSERT_EQ(page_.exchanges.size(), 1u);
    EXPECT_EQ(page_.exchanges[0], std::make_pair(0, 3));
    ExpectLaidOut("after the exchange");
}

TEST_F(MultiPanePageTest, DragsThatMustNotExchangeLeaveThePanesAlone) {
    MakePage(4);
    const struct {
        const char* what;
        int from;
        CPoint to;
        bool move;
    } cases[] = {
        {"onto itself", 1, CPoint(), true},
        {"onto the title strip", 1, CPoint(300, 12), true},
        {"a press and release in place", 2, CPoint(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CPoint from = Centre(c.from);
        const CPoint to = c.to == CPoint() ? CPoint(from.x + 5, from.y + 5) : c.to;
        SendFromPane(WM_LBUTTONDOWN, c.from, from);
        if (c.move) SendFromPane(WM_MOUSEMOVE, c.from, to);
        SendFromPane(WM_LBUTTONUP, c.from, c.move ? to : from);
        EXPECT_TRUE(page_.exchanges.empty());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(page_.GetPaneOrder()[static_cast<std::size_t>(i)], i);
    }
    // While a pane is maximised a drag neither selects nor exchanges.
    SendFromPane(WM_LBUTTONDBLCLK, 2, Centre(2));
    ASSERT_EQ(page_.GetMode(), HqCenterMultiChildView::kMaximized);
    SendFromPane(WM_LBUTTONDOWN, 2, Centre(2));
    SendFromPane(WM_MOUSEMOVE, 2, Centre(1));
    SendFromPane(WM_LBUTTONUP, 2, Centre(1));
    EXPECT_EQ(page_.GetSelectedPane(), 2);
    EXPECT_TRUE(page_.exchanges.empty());
}

TEST_F(MultiPanePageTest, DoubleClickMaximisesWithinThePageAndAgainRestores) {
    MakePage(7);
    SendFromPane(WM_LBUTTONDBLCLK, 4, Centre(4));
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kMaximized);
    EXPECT_EQ(page_.GetSelectedPane(), 4);
    EXPECT_EQ(PaneRect(4), CRect(0, 30, kWidth, kHeight));
    for (int id = 0; id < 9; ++id) EXPECT_EQ(Visible(id), id == 4) << id;
    // A resize keeps the pane over the body.
    page_.SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    display->PumpUntilIdle();
    EXPECT_EQ(PaneRect(4), CRect(0, 30, 500, 300));
    page_.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    SendFromPane(WM_LBUTTONDBLCLK, 4, Centre(0));
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);
    ExpectLaidOut("restored");
}

TEST_F(MultiPanePageTest, OnePaneOnTheFullScreenAndBackByEscape) {
    RecordingSwitch frame;
    SetFullScreenSwitch(&frame);
    MakePage(4);
    // Escape while not full screen does nothing.
    PaneWnd(1)->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);

    page_.ToggleMaximize(2);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter 1"}));
    EXPECT_EQ(frame.windows.back(), page_.GetPaneWindow(2));
    EXPECT_TRUE(page_.IsFullScreen());
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kPaneFullScreen);
    EXPECT_EQ(page_.GetSelectedPane(), 2);
    for (int id = 0; id < 4; ++id) EXPECT_EQ(Visible(id), id == 2) << id;

    // Escape from the pane: the frame leaves full screen, the pane stays maximised in the page.
    PaneWnd(2)->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter 1", "leave"}));
    EXPECT_FALSE(page_.IsFullScreen());
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kMaximized);
    EXPECT_EQ(PaneRect(2), CRect(0, 30, kWidth, kHeight));
    page_.RestoreLayout();
    ExpectLaidOut("restored");
}

TEST_F(MultiPanePageTest, TheWholePageOnTheFullScreenAndBack) {
    RecordingSwitch frame;
    SetFullScreenSwitch(&frame);
    MakePage(4);
    page_.ToggleMaximize(-1);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter 1"}));
    EXPECT_EQ(frame.windows.back(), &page_);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kPageFullScreen);
    // The frame sizes the page; the layout then covers the whole client area.
    page_.SetWindowPos(nullptr, 0, 0, kWidth, kHeight - 30, SWP_NOMOVE | SWP_NOZORDER);
    display->PumpUntilIdle();
    CRect top = PaneRect(0);
    EXPECT_EQ(top, CRect(1, 1, 299, 199));
    // Drags still exchange in this mode.
    SendFromPane(WM_LBUTTONDOWN, 0, CPoint(100, 100));
    SendFromPane(WM_MOUSEMOVE, 0, CPoint(400, 300));
    SendFromPane(WM_LBUTTONUP, 0, CPoint(400, 300));
    EXPECT_EQ(page_.GetPaneOrder()[3], 0);
    // Escape leaves; the frame's 2078 lays the page out below its title again.
    PaneWnd(1)->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter 1", "leave"}));
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);
    page_.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    ::PostMessage(Page(), HqCenterMultiChildView::kFullScreenEndedMessage, 0, 0);
    display->PumpUntilIdle();
    EXPECT_FALSE(page_.IsFullScreen());
    ExpectLaidOut("after 2078");
}

TEST_F(MultiPanePageTest, WithoutAFrameSwitchThePaneFillsThePage) {
    MakePage(4);
    page_.ToggleMaximize(3);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kPaneFullScreen);
    EXPECT_EQ(PaneRect(3), CRect(0, 0, kWidth, kHeight));
    page_.ToggleMaximize(3);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kMaximized);
    EXPECT_EQ(PaneRect(3), CRect(0, 30, kWidth, kHeight));
    // A pane that is not laid out cannot be taken to the full screen.
    page_.RestoreLayout();
    page_.ToggleMaximize(9);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);
    EXPECT_FALSE(page_.IsFullScreen());
}

TEST_F(MultiPanePageTest, DeleteClearsOnlyTheSelectedPane) {
    MakePage(4);
    SendFromPane(WM_LBUTTONDOWN, 1, Centre(1));
    SendFromPane(WM_LBUTTONUP, 1, Centre(1));
    ::SendMessage(Page(), WM_KEYDOWN, VK_DELETE, 0);
    for (int id = 0; id < 4; ++id) EXPECT_EQ(PaneWnd(id)->cleared, id == 1 ? 1 : 0) << id;
    SendFromPane(WM_LBUTTONDOWN, 1, CPoint(300, 10));  // nothing selected
    ::SendMessage(Page(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(PaneWnd(1)->cleared, 1);
}

TEST_F(MultiPanePageTest, DestroyingThePageDestroysEveryPaneWindow) {
    MakePage(15);
    std::vector<HWND> panes;
    for (int id = 0; id < kMultiPaneMax; ++id) panes.push_back(page_.GetPaneWindow(id)->m_hWnd);
    page_.DestroyWindow();
    for (int id = 0; id < kMultiPaneMax; ++id) {
        EXPECT_FALSE(::IsWindow(panes[static_cast<std::size_t>(id)])) << id;
        EXPECT_EQ(page_.GetPaneWindow(id), nullptr) << id;
    }
}

TEST_F(MultiPanePageTest, RegistersForTheMultiPanePagesNotAlreadyTaken) {
    EXPECT_EQ(RegisterMultiPanePages(), 1);
    // The multi-monitor chart page is left to the class of its own.
    EXPECT_EQ(GetCenterPageConstructor(67), nullptr);
    auto page = GetCenterPageConstructor(69)();
    EXPECT_NE(dynamic_cast<HqCenterMultiChildView*>(page.get()), nullptr);
    ClearCenterPageRegistry();
    auto other = +[]() -> std::unique_ptr<CHqCenterChildView> {
        return std::make_unique<CHqCenterChildView>();
    };
    ASSERT_TRUE(RegisterCenterPageConstructor(69, other));
    EXPECT_EQ(RegisterMultiPanePages(), 0);
    EXPECT_EQ(GetCenterPageConstructor(69), other);
}

TEST_F(MultiPanePageTest, LayoutFourWithASelectionFrameInEnglishAndChinese) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        MakePage(4);
        page_.SetTitleText(texts.LoadText(34304).c_str());
        SendFromPane(WM_LBUTTONDOWN, 3, Centre(3));
        SendFromPane(WM_LBUTTONUP, 3, Centre(3));
        const CRect frame = Slot(3);
        EXPECT_EQ(Pixel(Page(), frame.left, frame.CenterPoint().y), RGB(0, 0, 0));
        EXPECT_EQ(Pixel(Page(), frame.CenterPoint().x, frame.bottom - 1), RGB(0, 0, 0));
        const CRect other = Slot(0);
        EXPECT_EQ(Pixel(Page(), other.right - 1, other.CenterPoint().y), RGB(255, 255, 255));
        Shot(language == 1 ? "multi_pane_layout4_en" : "multi_pane_layout4_zh");
        page_.DestroyWindow();
    }
}

}  // namespace
}  // namespace centre_test
