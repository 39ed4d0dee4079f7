// The skinned bars in a main frame built as the console builds its own: the default layout edge
// to edge, the status bar's panes, label and progress, the menu bar's captions and pop-ups, the
// containers' records and tabs, the control bar's layout modes, and the drags, with screenshots
// under <build>/artefacts/skin/.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "bars_fixture.h"
#include "platform/bar_styles.h"
#include "platform/dock_context.h"
#include "platform/dock_state.h"
#include "platform/frame_wnd.h"
#include "platform/registry.h"
#include "platform/win_app.h"
#include "skin/controls/ds_tab_ctrl.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"
#include "testing/temp_folder.h"

using namespace bars_test;
using skin::bars::DSCBS_MAXSIZE;
using skin::bars::DSCBS_MINSIZE;
using skin::bars::DSCBS_NOTABS;

namespace {

std::string Str(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

bool IsRed(COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90; }
bool IsDark(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }
bool IsGreen(COLORREF c) {
    return GetGValue(c) > GetRValue(c) + 30 && GetGValue(c) > GetBValue(c) + 30;
}

// Counts the pixels of a screen rectangle that satisfy `test`.
template <class Test>
int CountPixels(tarvex::display::HeadlessDisplay& display, const RECT& r, Test test) {
    std::vector<std::uint32_t> pixels(1024 * 768);
    GetBitmapBits(display.Compose(), static_cast<LONG>(pixels.size() * 4), pixels.data());
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * 1024 + x];
            n += test(RGB((p >> 16) & 255, (p >> 8) & 255, p & 255)) ? 1 : 0;
        }
    return n;
}

}  // namespace

// ---- The default layout
// ----------------------------------------------------------------------------

TEST_F(BarsTest, DefaultLayoutLiesEdgeToEdgeAroundTheClient) {
    MakeFrame();
    frame->ContainerOf(5)->ShowViewTab(5, FALSE);
    frame->ContainerOf(15)->ShowViewTab(15, FALSE);
    display->PumpUntilIdle();
    frame->RecalcLayout();
    display->PumpUntilIdle();

    const CRect menu = Placed(frame->m_menu);
    const CRect strip = Placed(*frame->ContainerOf(3));
    const CRect left = Placed(*frame->ContainerOf(4));
    const CRect right = Placed(*frame->ContainerOf(14));
    const CRect status = Placed(frame->m_status);
    CRect client;
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&client), 2);

    EXPECT_EQ(menu, CRect(0, 0, 1024, 26)) << Str(menu);
    EXPECT_EQ(strip, CRect(0, 26, 1024, 69)) << Str(strip);
    EXPECT_EQ(status, CRect(0, 743, 1024, 768)) << Str(status);
    EXPECT_EQ(left, CRect(0, 69, 250, 743)) << Str(left);
    // The right view starts at the 30 pixels of a first floating selection, so its container
    // takes the view's minimum width (185 for the English interface).
    EXPECT_EQ(right, CRect(1024 - 185, 69, 1024, 743)) << Str(right);
    EXPECT_EQ(client, CRect(250, 69, 1024 - 185, 743)) << Str(client);
    EXPECT_FALSE(frame->ContainerOf(5)->IsWindowVisible());
    EXPECT_FALSE(frame->ContainerOf(15)->IsWindowVisible());

    // The left container's sizing edge is on its right, the strip and mini bars have none.
    CRect window;
    frame->ContainerOf(4)->GetWindowRect(&window);
    EXPECT_EQ(frame->ContainerOf(4)->SendMessage(WM_NCHITTEST, 0,
                                                 MAKELPARAM(window.right - 2, window.top + 100)),
              HTRIGHT);
    EXPECT_EQ(frame->ContainerOf(4)->SendMessage(WM_NCHITTEST, 0,
                                                 MAKELPARAM(window.left + 1, window.top + 100)),
              HTCLIENT);
    frame->ContainerOf(3)->GetWindowRect(&window);
    EXPECT_EQ(frame->ContainerOf(3)->SendMessage(WM_NCHITTEST, 0,
                                                 MAKELPARAM(window.left + 10, window.bottom - 1)),
              HTCLIENT);
    // The status bar shows "(0)" in black beside each icon.
    CRect pane0 = skin::bars::GetPaneRect(CRect(0, 0, 1024, 25), 0);
    pane0.OffsetRect(0, 743);
    EXPECT_GT(CountPixels(*display, CRect(pane0.right, pane0.top, pane0.right + 30, pane0.bottom),
                          IsDark),
              5);
    Screenshot("bars_default_layout");
}

TEST_F(BarsTest, MenuBarIsTwentySixHighAndDrawsItsCaptionsInBothLanguages) {
    MakeFrame();
    EXPECT_EQ(Placed(frame->m_menu).Height(), 26);
    EXPECT_EQ(frame->m_menu.CalcFixedLayout(TRUE, TRUE).cy, 26);
    EXPECT_EQ(frame->m_menu.CalcFixedLayout(FALSE, TRUE).cy, 26);
    Screenshot("bars_menu_english");
    const char* chinese[] = {"系统", "视图", "监控", "告警", "报表", "工具", "帮助"};
    for (int i = 0; i < 7; ++i)
        std::snprintf(frame->m_menu.GetItem(i)->szCaption, 256, "%s", chinese[i]);
    frame->m_menu.Invalidate();
    display->PumpUntilIdle();
    Screenshot("bars_menu_chinese");
}

// ---- Status bar
// ------------------------------------------------------------------------------------

TEST_F(BarsTest, StatusPanesShowZeroInBlackOrTheirCountInRed) {
    MakeFrame(false);
    CDSStatusBar& bar = frame->m_status;
    EXPECT_EQ(bar.GetPaneCount(), 2);
    EXPECT_EQ(bar.SetPaneText(598, "12"), 1) << "the index of the last pane visited";
    EXPECT_EQ(bar.SetPaneText(777, "5"), -1);
    EXPECT_STREQ(bar.GetPane(0)->strCount, "");
    display->PumpUntilIdle();
    CRect status = Placed(bar);
    const CRect client(0, 0, status.Width(), status.Height());
    CRect zero = skin::bars::GetPaneRect(client, 0), counted = skin::bars::GetPaneRect(client, 1);
    zero.OffsetRect(status.left, status.top);
    counted.OffsetRect(status.left, status.top);
    const CRect zeroText(zero.right, zero.top, zero.right + 30, zero.bottom);
    const CRect countText(counted.right, counted.top, counted.right + 30, counted.bottom);
    EXPECT_GT(CountPixels(*display, zeroText, IsDark), 5);
    EXPECT_EQ(CountPixels(*display, zeroText, IsRed), 0);
    EXPECT_GT(CountPixels(*display, countText, IsRed), 5);
    EXPECT_EQ(CountPixels(*display, countText, IsDark), 0);
    Screenshot("bars_status_counts");
}

TEST_F(BarsTest, ACountSetForTheNextPaintShowsOnlyOnceTheBarPaints) {
    MakeFrame(false);
    CDSStatusBar& bar = frame->m_status;
    display->PumpUntilIdle();
    const CRect status = Placed(bar);
    CRect pane = skin::bars::GetPaneRect(CRect(0, 0, status.Width(), status.Height()), 1);
    pane.OffsetRect(status.left, status.top);
    const CRect countText(pane.right, pane.top, pane.right + 30, pane.bottom);
    EXPECT_EQ(bar.SetPaneText(598, "(9)", FALSE), 1);
    EXPECT_STREQ(bar.GetPane(1)->strCount, "(9)");
    EXPECT_EQ(CountPixels(*display, countText, IsRed), 0) << "painted at once";
    display->PumpUntilIdle();
    EXPECT_GT(CountPixels(*display, countText, IsRed), 5) << "not painted with the next paint";
}

TEST_F(BarsTest, ClickingAStatusPanePostsItsCommandAndClearsItsCount) {
    MakeFrame(false);
    CDSStatusBar& bar = frame->m_status;
    bar.SetPaneText(599, "3");
    bar.SetPaneText(598, "7");
    CRect status = Placed(bar);
    const CRect pane = skin::bars::GetPaneRect(CRect(0, 0, status.Width(), status.Height()), 1);
    display->Click(status.left + pane.CenterPoint().x, status.top + pane.CenterPoint().y);
    display->PumpUntilIdle();
    EXPECT_EQ(frame->log.commands, std::vector<UINT>{598});
    EXPECT_STREQ(bar.GetPane(1)->strCount, "");
    EXPECT_STREQ(bar.GetPane(0)->strCount, "3");
    EXPECT_EQ(bar.GetPane(1)->nState, CDSStatusBar::kPaneHot);
    // A click between the panes posts nothing.
    display->Click(status.left + 300, status.top + 12);
    display->PumpUntilIdle();
    EXPECT_EQ(frame->log.commands.size(), 1u);
    bar.SetPaneText(598, "4");
    bar.ClearPaneCounts();
    EXPECT_STREQ(bar.GetPane(0)->strCount, "");
    EXPECT_STREQ(bar.GetPane(1)->strCount, "");
}

TEST_F(BarsTest, ProgressShowsOnlyInTheRepaintThatAsksForIt) {
    MakeFrame(false);
    CDSStatusBar& bar = frame->m_status;
    const CRect status = Placed(bar);
    const int w = status.Width();
    const int a = ((w / 2 - 400 / 2) * 4) / 5;
    const CRect progress(status.left + a + 6, status.top + 7, status.left + a + 100,
                         status.top + 13);
    bar.SetProgress("Loading devices", 50);
    EXPECT_GT(CountPixels(*display, progress, IsGreen), 100);
    Screenshot("bars_status_progress");
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    display->PumpUntilIdle();
    EXPECT_EQ(CountPixels(*display, progress, IsGreen), 0);
    EXPECT_STREQ(bar.GetText(), "Loading devices");
    // Only the newest task moves the pane.
    bar.SetProgressData("scan", "scan", 1);
    bar.SetProgressData("copy", "copy", 1);
    bar.SetProgressData("scan again", "scan", 60);
    EXPECT_STREQ(bar.GetText(), "copy");
}

TEST_F(BarsTest, StatusLabelWaitsForTimerFiveCyclesAndSendsItsText) {
    MakeFrame(false);
    CDSStatusBar& bar = frame->m_status;
    CMapStringToString map;
    map.SetAt("Release notes", "https://example.test/notes");
    map.SetAt("Support", "https://example.test/support");
    bar.SetLabelMap(&map);
    bar.Invalidate();
    display->PumpUntilIdle();
    EXPECT_EQ(bar.GetLabelState(), CDSStatusBar::kLabelHidden);
    bar.SendMessage(WM_TIMER, CDSStatusBar::kLabelTimer);
    EXPECT_EQ(bar.GetLabelState(), CDSStatusBar::kLabelShown);
    EXPECT_STREQ(bar.GetLabelText(), "Release notes");
    bar.SendMessage(WM_TIMER, CDSStatusBar::kLabelTimer);
    EXPECT_STREQ(bar.GetLabelText(), "Support");
    display->PumpUntilIdle();
    const CRect label = bar.GetLabelRect();
    CRect status = Placed(bar);
    EXPECT_EQ(label.right, status.Width() - 276);
    MoveTo(bar.m_hWnd, label.CenterPoint().x, label.CenterPoint().y);
    EXPECT_EQ(bar.GetLabelState(), CDSStatusBar::kLabelHot);
    Screenshot("bars_status_label_hot");
    POINT p = ScreenPoint(bar.m_hWnd, label.CenterPoint().x, label.CenterPoint().y);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    ASSERT_EQ(frame->log.labelTexts.size(), 1u);
    EXPECT_EQ(frame->log.labelTexts[0], "https://example.test/support");
    // An empty map leaves the label as it is.
    CMapStringToString empty;
    bar.SetLabelMap(&empty);
    bar.SendMessage(WM_TIMER, CDSStatusBar::kLabelTimer);
    EXPECT_STREQ(bar.GetLabelText(), "Support");
    bar.SetLabelMap(nullptr);
}

TEST_F(BarsTest, LongStatusTextsAreCutToThePaneAtWholeCharacters) {
    MakeFrame(false);
    CDSStatusBar& bar = frame->m_status;
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"english", std::string(20, ' ') + "Polling 4,096 devices across every monitored segment, "
                                           "retrying the unreachable ones and collecting counters"},
        {"chinese",
         "正在轮询所有被监控网段中的设备，重试无法到达的设备并收集计数器，请稍候片刻再查看结果"},
    };
    for (const Case& c : cases) {
        bar.SetText(c.text.c_str());
        const std::string shown = static_cast<const char*>(bar.GetText());
        ASSERT_GE(shown.size(), 3u) << c.name;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.name;
        EXPECT_LT(shown.size(), c.text.size()) << c.name;
        EXPECT_EQ(c.text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << c.name;
        Screenshot(std::string("bars_status_text_") + c.name);
    }
}

// ---- Menu bar
// --------------------------------------------------------------------------------------

TEST_F(BarsTest, MenuItemsStartAtTwentyAndFollowTheirCaptions) {
    MakeFrame(false);
    CDSMenuBar& menu = frame->m_menu;
    CRect previous;
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const CRect r = menu.GetItemRect(i);
        EXPECT_EQ(r.top, 2);
        EXPECT_EQ(r.bottom, 25);
        EXPECT_EQ(r.left, i == 0 ? 20 : previous.right + 5) << i;
        previous = r;
    }
    EXPECT_TRUE(menu.GetItemRect(7).IsRectEmpty());
    EXPECT_TRUE(menu.GetItemRect(-1).IsRectEmpty());
}

TEST_F(BarsTest, MenuPressOpensThePopupAndMovingAlongTheBarSwitchesIt) {
    MakeFrame(false);
    CDSMenuBar& menu = frame->m_menu;
    const CRect first = menu.GetItemRect(0), second = menu.GetItemRect(1);
    MoveTo(menu.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    EXPECT_EQ(menu.GetHotItem(), menu.GetItem(0));
    EXPECT_TRUE(menu.GetItem(0)->nState & CDSMenuBar::kHotMark);
    Screenshot("bars_menu_hover");
    POINT p = ScreenPoint(menu.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    display->Press();
    display->PumpUntilIdle();
    ASSERT_NE(StandInPopup::last, nullptr);
    EXPECT_TRUE(StandInPopup::last->m_barMode);
    EXPECT_EQ(StandInPopup::last->m_flags, 128u);
    EXPECT_EQ(StandInPopup::last->m_item, menu.GetItem(0));
    POINT corner = ScreenPoint(menu.m_hWnd, first.left, first.bottom);
    EXPECT_EQ(StandInPopup::last->m_at.x, corner.x);
    EXPECT_EQ(StandInPopup::last->m_at.y, corner.y);
    EXPECT_EQ(menu.GetOpenItem(), menu.GetItem(0));
    display->Release();
    display->PumpUntilIdle();
    Screenshot("bars_menu_open");
    (void)p;
    // Moving to the next caption opens its pop-up at once.
    MoveTo(menu.m_hWnd, second.CenterPoint().x, second.CenterPoint().y);
    EXPECT_EQ(menu.GetOpenItem(), menu.GetItem(1));
    EXPECT_FALSE(menu.GetItem(0)->nState & CDSMenuBar::kOpenMark);
    EXPECT_TRUE(menu.GetItem(1)->nState & CDSMenuBar::kOpenMark);
    ASSERT_NE(StandInPopup::last, nullptr);
    EXPECT_EQ(StandInPopup::last->m_item, menu.GetItem(1));
    // A chosen command reaches the frame and closes the menus.
    StandInPopup::last->Choose(1001);
    display->PumpUntilIdle();
    EXPECT_NE(std::find(frame->log.commands.begin(), frame->log.commands.end(), 1001u),
              frame->log.commands.end());
    EXPECT_EQ(menu.GetOpenItem(), nullptr);
    EXPECT_EQ(menu.GetPopup(), nullptr);
    for (int i = 0; i < menu.GetItemCount(); ++i)
        EXPECT_EQ(menu.GetItem(i)->nState & (CDSMenuBar::kOpenMark | CDSMenuBar::kHotMark), 0);
}

TEST_F(BarsTest, PressingTheLastCaptionAlsoPostsCommand543) {
    MakeFrame(false);
    CDSMenuBar& menu = frame->m_menu;
    const int last = menu.GetItemCount() - 1;
    const CRect r = menu.GetItemRect(last);
    POINT p = ScreenPoint(menu.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_NE(std::find(frame->log.commands.begin(), frame->log.commands.end(), 543u),
              frame->log.commands.end());
    EXPECT_EQ(menu.GetPressedItem(), last);
    // A press on another caption does not.
    frame->log.commands.clear();
    const CRect first = menu.GetItemRect(0);
    p = ScreenPoint(menu.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(std::count(frame->log.commands.begin(), frame->log.commands.end(), 543u), 0);
}

TEST_F(BarsTest, MenuBarWithoutAModelDrawsOnlyItsBackground) {
    MakeFrame(false);
    CDSMenuBar bare;
    ASSERT_TRUE(
        bare.Create(frame, nullptr, CRect(0, 0, 0, 0), 0x50002802, skin::bars::DSCBS_NODRAG));
    EXPECT_EQ(bare.GetItemCount(), 0);
    bare.SetWindowPos(nullptr, 0, 300, 400, 26, SWP_NOZORDER);
    display->PumpUntilIdle();
    MoveTo(bare.m_hWnd, 30, 10);
    display->Click(ScreenPoint(bare.m_hWnd, 30, 10).x, ScreenPoint(bare.m_hWnd, 30, 10).y);
    display->PumpUntilIdle();
    EXPECT_EQ(StandInPopup::last, nullptr);
    bare.DestroyWindow();
}

// ---- Containers
// ------------------------------------------------------------------------------------

TEST_F(BarsTest, ContainerRecordsAndTabsStayInStep) {
    MakeFrame(false);
    CDSContainerWnd* c =
        frame->AddContainer(20, "Alpha", RGB(250, 230, 230), 0x10, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(c, nullptr);
    TestView beta, gamma;
    ASSERT_TRUE(beta.Make(frame, "Beta", 221, RGB(230, 250, 230)));
    ASSERT_TRUE(gamma.Make(frame, "Gamma", 222, RGB(230, 230, 250)));
    c->AppendView(&beta, 21);
    c->AddView(0, &gamma, 22);
    display->PumpUntilIdle();

    auto check = [&](const char* step, std::vector<int> ids, std::vector<std::string> tabs,
                     int current) {
        std::vector<int> visibleIds;
        for (int i = 0; i < c->GetViewCount(); ++i)
            if (c->GetRecord(i)->bVisible) visibleIds.push_back(c->GetRecord(i)->nViewId);
        EXPECT_EQ(visibleIds, ids) << step;
        ASSERT_EQ(c->GetTabCtrl().GetItemCount(), static_cast<int>(tabs.size())) << step;
        for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
            char text[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            c->GetTabCtrl().GetItem(i, &item);
            EXPECT_EQ(std::string(text), tabs[static_cast<std::size_t>(i)]) << step << " tab " << i;
            // Visible records first: the record of tab i is at index i.
            EXPECT_TRUE(c->GetRecord(i)->bVisible) << step;
        }
        EXPECT_EQ(c->GetCurrentIndex(), current) << step;
        if (current >= 0) {
            EXPECT_EQ(c->GetTabCtrl().m_nCurrent, current) << step;
            EXPECT_TRUE(c->GetCurrentView()->GetStyle() & WS_VISIBLE) << step;
        }
        for (int i = 0; i < c->GetViewCount(); ++i) {
            if (i != c->GetCurrentIndex()) {
                EXPECT_FALSE(c->GetRecord(i)->pView->GetStyle() & WS_VISIBLE)
                    << step << " record " << i;
            }
        }
    };
    check("added", {22, 20, 21}, {"Gamma", "Alpha", "Beta"}, 0);
    c->SelectTab(2);
    check("select 2", {22, 20, 21}, {"Gamma", "Alpha", "Beta"}, 2);
    EXPECT_EQ(c->ShowViewTab(20, FALSE), 1);
    check("hide a view that is not current", {22, 21}, {"Gamma", "Beta"}, 0);
    EXPECT_EQ(c->ShowViewTab(22, FALSE), 1);
    check("hide the current view", {21}, {"Beta"}, 0);
    EXPECT_EQ(c->ShowViewTab(20, TRUE), 1);
    check("show again", {21, 20}, {"Beta", "Alpha"}, 1);
    EXPECT_EQ(c->ShowViewTab(20, TRUE), 1);
    check("show a shown view", {21, 20}, {"Beta", "Alpha"}, 1);
    EXPECT_EQ(c->ShowViewTab(99, TRUE), 0);
    c->SelectTab(5);
    check("select past the tabs", {21, 20}, {"Beta", "Alpha"}, 1);
    // Views lie below the strip (22 pixels, 28 with the arrows the narrow strip needs).
    EXPECT_EQ(Placed(*c->GetCurrentView()).top - Placed(*c).top, c->GetTabStripHeight());
    EXPECT_TRUE(c->GetTabStripHeight() == 22 || c->GetTabStripHeight() == 28);
    c->DestroyWindow();
    EXPECT_TRUE(::IsWindow(beta.m_hWnd)) << "the container does not destroy its views";
    EXPECT_TRUE(::IsWindow(gamma.m_hWnd));
}

TEST_F(BarsTest, HidingTheLastViewHidesTheContainerAndShowingBringsItBack) {
    MakeFrame(false);
    CDSContainerWnd* c =
        frame->AddContainer(30, "Only", RGB(240, 240, 200), 0x10, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(c, nullptr);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_TRUE(c->IsWindowVisible());
    c->ShowViewTab(30, FALSE);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_FALSE(c->IsWindowVisible());
    EXPECT_EQ(c->GetCurrentView(), nullptr);
    EXPECT_EQ(c->GetTabCtrl().GetItemCount(), 0);
    c->ShowViewTab(30, TRUE);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_TRUE(c->IsWindowVisible());
    EXPECT_EQ(c->GetCurrentIndex(), 0);
}

TEST_F(BarsTest, ContainerWithoutTabsPutsViewsAtTheTopAndTheStripGrowsForArrows) {
    MakeFrame(false);
    CDSContainerWnd* bare = frame->AddContainer(40, "Bare", RGB(220, 220, 220), DSCBS_NOTABS | 0x10,
                                                AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(bare, nullptr);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_FALSE(bare->IsTabStripShown());
    EXPECT_EQ(bare->GetTabStripHeight(), 0);
    EXPECT_EQ(Placed(*bare->GetCurrentView()).top, Placed(*bare).top);

    // Wide enough for its first tab: arrows come only with the tabs added below.
    CDSContainerWnd* tabs =
        frame->AddContainer(41, "First", RGB(220, 240, 220), 0x10, AFX_IDW_DOCKBAR_RIGHT, 200, 200);
    ASSERT_NE(tabs, nullptr);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_EQ(tabs->GetTabStripHeight(), 22);
    std::vector<std::unique_ptr<TestView>> more;
    for (int i = 0; i < 6; ++i) {
        more.push_back(std::make_unique<TestView>());
        ASSERT_TRUE(
            more.back()->Make(frame, "A rather long view caption", 300 + i, RGB(200, 200, 240)));
        tabs->AppendView(more.back().get(), 50 + i);
    }
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_TRUE(tabs->GetTabCtrl().ArrowsShown());
    EXPECT_EQ(tabs->GetTabStripHeight(), 28);
    EXPECT_EQ(Placed(*tabs->GetCurrentView()).top - Placed(*tabs).top, 28);
    Screenshot("bars_container_tabs");
    tabs->DestroyWindow();
}

TEST_F(BarsTest, FitToViewMessageActsOnlyForTheCurrentView) {
    MakeFrame(false);
    CDSContainerWnd* c =
        frame->AddContainer(60, "Current", RGB(240, 220, 200), 0, AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(c, nullptr);
    TestView other;
    ASSERT_TRUE(other.Make(frame, "Other", 360, RGB(200, 220, 240)));
    c->AppendView(&other, 61);
    c->SelectTab(0);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    const CRect before = Placed(*c);
    other.SetWindowPos(nullptr, 0, 0, 77, 66, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(
        c->SendMessage(CDSContainerWnd::kFitToViewMessage, 0, reinterpret_cast<LPARAM>(&other)), 1);
    EXPECT_EQ(Placed(*c), before) << "not the current view: nothing changes";
    EXPECT_EQ(c->SendMessage(CDSContainerWnd::kFitToViewMessage, 0, 0), 0);
    EXPECT_EQ(c->SendMessage(0x6D10, 0, 0), 0);
    EXPECT_EQ(c->SendMessage(0x6D12, 0, 0), 1);
    // Docked at the top, fitting to the view keeps the container's height.
    CWnd* current = c->GetCurrentView();
    current->SetWindowPos(nullptr, 0, 0, 333, 10, SWP_NOMOVE | SWP_NOZORDER);
    c->SendMessage(CDSContainerWnd::kFitToViewMessage, 0, reinterpret_cast<LPARAM>(current));
    EXPECT_EQ(Placed(*c).Width(), 333);
    EXPECT_EQ(Placed(*c).Height(), before.Height());
    c->DestroyWindow();
}

TEST_F(BarsTest, AViewThatIsNotResizableTakesTheThickFrameAway) {
    MakeFrame(false);
    CDSContainerWnd* c =
        frame->AddContainer(70, "Fixed", RGB(230, 230, 230), 0x10, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetStyle() & WS_THICKFRAME);
    frame->View(70)->SetResizable(0);
    c->SelectTab(0);
    EXPECT_FALSE(c->GetStyle() & WS_THICKFRAME);
}

// ---- Control bar layout modes
// ------------------------------------------------------------------------

TEST_F(BarsTest, DynamicLayoutFollowsTheModeAndClampsOnlyWhenAsked) {
    MakeFrame(false);
    CDSControlBar bar;
    ASSERT_TRUE(bar.Create("bar", frame, 0xE870, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    bar.m_szFloat = CSize(500, 10);
    bar.m_szMaxFloat = CSize(300, 300);
    bar.m_szMinFloat = CSize(40, 40);
    struct Case {
        const char* name;
        DWORD sizing;
        int length;
        DWORD mode;
        CSize result;
        CSize stored;
    } cases[] = {
        {"most recent width", 0, 77, LM_MRUWIDTH, {500, 10}, {500, 10}},
        {"commit", 0, 77, LM_COMMIT | LM_HORZ, {500, 10}, {500, 10}},
        {"width by length", 0, 420, LM_HORZ, {420, 10}, {420, 10}},
        {"height by length", 0, 15, LM_LENGTHY, {420, 15}, {420, 15}},
        {"clamped to the maximum", DSCBS_MAXSIZE, 600, LM_HORZ, {300, 15}, {600, 15}},
        {"clamped to the minimum", DSCBS_MINSIZE, 5, LM_LENGTHY, {600, 40}, {600, 5}},
        {"both", DSCBS_MINSIZE | DSCBS_MAXSIZE, 900, LM_HORZ, {300, 40}, {900, 5}},
    };
    for (const Case& c : cases) {
        bar.SetSizingStyle(c.sizing);
        EXPECT_EQ(bar.CalcDynamicLayout(c.length, c.mode), c.result) << c.name;
        EXPECT_EQ(bar.m_szFloat, c.stored) << c.name << ": the stored size is never clamped";
    }
    // Docking modes go through the fixed layout of the docked orientation.
    bar.SetSizingStyle(0);
    bar.m_szHorz = CSize(640, 50);
    bar.m_szVert = CSize(70, 480);
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK | LM_STRETCH), CSize(32767, 50));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_VERTDOCK | LM_STRETCH), CSize(70, 32767));
    EXPECT_FALSE(bar.m_bParentSizing);
    bar.DestroyWindow();
}

TEST_F(BarsTest, ABarStartsEmptyAndPaintsNothingAtNoSize) {
    MakeFrame(false);
    CDSControlBar bar;
    ASSERT_TRUE(bar.Create("bar", frame, 0xE871, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                           skin::bars::DSCBS_SHOWEDGES | 0xF));
    CRect r;
    bar.GetWindowRect(&r);
    EXPECT_TRUE(r.IsRectEmpty());
    bar.SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_EQ(bar.m_ncPixels.Pixels(), nullptr);
    bar.DestroyWindow();
}

// ---- Drags
// -----------------------------------------------------------------------------------------

TEST_F(BarsTest, EdgeDragStaysWithinTheViewsLimitsAndLeavesNoTraceOfItsOutline) {
    MakeFrame();
    frame->ContainerOf(5)->ShowViewTab(5, FALSE);
    frame->ContainerOf(15)->ShowViewTab(15, FALSE);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    CDSContainerWnd& left = *frame->ContainerOf(4);
    ASSERT_EQ(Placed(left).Width(), 250);
    CRect window;
    left.GetWindowRect(&window);
    const int x = window.right - 2, y = window.top + 200;
    struct Step {
        const char* name;
        int dx;        // where the mouse is released, from the grab point
        int expected;  // the container's width afterwards
    } steps[] = {
        {"within the limits", 120, 370},
        {"past the maximum", 900, 700},
        {"past the minimum", -900, 250},
        {"back to the start", 0, 250},
    };
    int grabX = x;
    for (const Step& s : steps) {
        frame->RecalcLayout();
        display->PumpUntilIdle();
        frame->RedrawWindow(nullptr, nullptr,
                            RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        display->PumpUntilIdle();
        left.GetWindowRect(&window);
        grabX = window.right - 2;
        const std::vector<COLORREF> before = Pixels();
        display->MoveMouse(grabX, y);
        display->Press();
        display->PumpUntilIdle();
        ASSERT_TRUE(left.m_bTracking) << s.name;
        display->MoveMouse(grabX + s.dx / 2 + 1, y);
        display->PumpUntilIdle();
        display->MoveMouse(grabX + s.dx, y);
        display->PumpUntilIdle();
        if (s.dx != 0) Screenshot(std::string("bars_edge_drag_") + std::to_string(s.dx));
        // Back to the grab point and released there: nothing changes, nothing is left over.
        if (s.dx == 0) {
            display->Release();
            display->PumpUntilIdle();
            const std::vector<COLORREF> after = Pixels();
            CRect changed(1024, 768, 0, 0);
            for (int k = 0; k < 1024 * 768; ++k)
                if (after[static_cast<std::size_t>(k)] != before[static_cast<std::size_t>(k)]) {
                    changed.left = std::min<int>(changed.left, k % 1024);
                    changed.top = std::min<int>(changed.top, k / 1024);
                    changed.right = std::max<int>(changed.right, k % 1024 + 1);
                    changed.bottom = std::max<int>(changed.bottom, k / 1024 + 1);
                }
            EXPECT_TRUE(changed.IsRectEmpty())
                << "the outline is erased bit for bit; changed " << Str(changed);
            continue;
        }
        display->Release();
        display->PumpUntilIdle();
        EXPECT_FALSE(left.m_bTracking) << s.name;
        frame->RecalcLayout();
        display->PumpUntilIdle();
        EXPECT_EQ(Placed(left).Width(), s.expected) << s.name;
    }
}

TEST_F(BarsTest, DockingDragsMoveABareBarToASideOrFloatAndCancelCleanly) {
    MakeFrame();
    CDSControlBar bar;
    ASSERT_TRUE(bar.Create("Tool bar", frame, 0xE880, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0));
    bar.m_szHorz = CSize(300, 40);
    bar.m_szVert = CSize(40, 300);
    bar.m_szFloat = CSize(220, 60);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    ASSERT_NE(bar.m_pDockBar, nullptr);
    const int left = static_cast<int>(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), left);

    // The drag's own loop reads what the user does from the queue.
    auto post = [&](UINT message, POINT screen, WPARAM wParam = 0) {
        POINT p = screen;
        ::ScreenToClient(bar.m_hWnd, &p);
        ::PostMessage(bar.m_hWnd, message, wParam, MAKELPARAM(p.x, p.y));
    };
    enum Finish { kRelease, kEscape, kRightButton, kQuit };
    auto drag = [&](POINT to, Finish finish) {
        CRect r;
        bar.GetWindowRect(&r);
        const POINT from{r.left + 10, r.top + 30};
        post(WM_MOUSEMOVE, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        post(WM_MOUSEMOVE, to);
        if (finish == kEscape) ::PostMessage(bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        if (finish == kRightButton) post(WM_RBUTTONDOWN, to, MK_RBUTTON);
        if (finish == kQuit) ::PostQuitMessage(7);
        if (finish != kQuit) post(WM_LBUTTONUP, to);
        bar.m_pDockContext->StartDrag(CPoint(from.x, from.y));
        EXPECT_NE(::GetCapture(), bar.m_hWnd) << "the loop gives the capture back";
        MSG m;
        while (::PeekMessage(&m, bar.m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        }
        frame->RecalcLayout();
        display->PumpUntilIdle();
    };
    const std::vector<COLORREF> docked = Pixels();
    drag(POINT{1020, 380}, kEscape);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), left) << "Escape cancels";
    EXPECT_EQ(Pixels(), docked) << "a cancelled drag leaves the screen as it was";
    drag(POINT{1020, 380}, kRightButton);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), left) << "the right button cancels";
    drag(POINT{1020, 380}, kQuit);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), left) << "an ending program cancels";
    MSG quit;
    EXPECT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the quit request is posted again for the outer loop";
    EXPECT_EQ(quit.wParam, 7u);
    display->PumpUntilIdle();

    // Refused while another window holds the capture.
    CRect r;
    bar.GetWindowRect(&r);
    ::SetCapture(frame->m_hWndMDIClient);
    bar.m_pDockContext->StartDrag(CPoint(r.left + 10, r.top + 30));
    EXPECT_EQ(::GetCapture(), frame->m_hWndMDIClient);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), left);
    ::ReleaseCapture();

    drag(POINT{1000, 380}, kRelease);
    ASSERT_NE(bar.m_pDockBar, nullptr);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_RIGHT));
    Screenshot("bars_bare_bar_right");
    drag(POINT{520, 400}, kRelease);
    ASSERT_NE(bar.m_pDockBar, nullptr);
    EXPECT_TRUE(bar.m_pDockBar->m_bFloating) << "dropped in the middle it floats";
    EXPECT_NE(dynamic_cast<CDSMiniDockFrameWnd*>(bar.GetParentFrame()), nullptr);
    Screenshot("bars_bare_bar_floating");
    // A double click docks it back where it was, another floats it again.
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    display->PumpUntilIdle();
    ASSERT_NE(bar.m_pDockBar, nullptr);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_RIGHT));
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    display->PumpUntilIdle();
    ASSERT_NE(bar.m_pDockBar, nullptr);
    EXPECT_TRUE(bar.m_pDockBar->m_bFloating);
    bar.DestroyWindow();
}

TEST_F(BarsTest, TheFloatingFramesBandIsItsCaptionAndResizingStoresTheFloatingSize) {
    MakeFrame();
    CDSControlBar bar;
    // A dynamic bar: its frame is not moved by a drag anywhere, only by the band.
    ASSERT_TRUE(bar.Create("Floating", frame, 0xE881,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0));
    bar.m_szFloat = CSize(240, 120);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->FloatControlBar(&bar, CPoint(400, 300));
    display->PumpUntilIdle();
    auto* mini = dynamic_cast<CDSMiniDockFrameWnd*>(bar.GetParentFrame());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->GetHostedBar(), &bar);
    EXPECT_EQ(mini->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
    CRect window;
    mini->GetWindowRect(&window);
    struct Hit {
        int dx, dy;
        bool caption;
    } hits[] = {{50, 0, true}, {50, 12, true}, {1, 5, true}, {50, 13, false}, {50, 60, false}};
    for (const Hit& h : hits)
        EXPECT_EQ(mini->SendMessage(WM_NCHITTEST, 0,
                                    MAKELPARAM(window.left + h.dx, window.top + h.dy)) == HTCAPTION,
                  h.caption)
            << h.dx << "," << h.dy;
    CRect client;
    mini->GetClientRect(&client);
    EXPECT_EQ(client.Width(), window.Width() - 4);
    EXPECT_EQ(client.Height(), window.Height() - 15);
    Screenshot("bars_mini_frame");
    // Resizing the frame stores its new client size plus 4 as the floating size.
    mini->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    mini->GetClientRect(&client);
    EXPECT_EQ(bar.m_szFloat, CSize(client.Width() + 4, client.Height() + 4));
    EXPECT_EQ(client.Width(), 300 - 4);
    bar.DestroyWindow();
}

// The floating frame paints its whole non-client area through its back buffer: the band above
// the bar is the frame's back colour with the skin's MINIFRAME_BACK drawn over the window.
TEST_F(BarsTest, TheFloatingFramesBandIsTheSkinsFrameImage) {
    MakeFrame();
    CDSControlBar bar;
    ASSERT_TRUE(bar.Create("Floating", frame, 0xE882,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0));
    bar.m_szFloat = CSize(240, 120);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->FloatControlBar(&bar, CPoint(400, 300));
    display->PumpUntilIdle();
    auto* mini = dynamic_cast<CDSMiniDockFrameWnd*>(bar.GetParentFrame());
    ASSERT_NE(mini, nullptr);
    mini->SendMessage(WM_NCPAINT, 1, 0);
    display->PumpUntilIdle();
    CRect window;
    mini->GetWindowRect(&window);
    const int w = window.Width(), h = window.Height();
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 20);

    std::vector<std::uint32_t> want(static_cast<std::size_t>(w) * h);
    CDSBufferDC buffer;
    buffer.AttachBuffer(h, w, want.data());
    std::uint32_t back = 0xFFE4E8E4;
    skin::GetSkinColor("COLOR_FRAME_BACK_A", &back);
    buffer.FillRect(CRect(0, 0, w, h), back);
    std::uint32_t* image = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage("MINIFRAME_BACK", &image, &info);
    ASSERT_NE(image, nullptr);
    skin::DrawSkinImage(&buffer, image, info, 0, 0, w, h);
    buffer.Release();

    std::vector<std::uint32_t> screen(1024 * 768);
    GetBitmapBits(display->Compose(), static_cast<LONG>(screen.size() * 4), screen.data());
    int wrong = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t got =
                screen[static_cast<std::size_t>(window.top + y) * 1024 + window.left + x];
            wrong += (got & 0xFFFFFFu) != (want[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu);
        }
    EXPECT_EQ(wrong, 0);
    bar.DestroyWindow();
}

// Every bar looks its colours up while painting: however often the frame repaints, each key
// holds one skin reference.
TEST_F(BarsTest, RepaintingTheBarsHoldsTheirSkinColoursOnce) {
    MakeFrame();
    CDSControlBar bar;
    ASSERT_TRUE(bar.Create("Floating", frame, 0xE883,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0));
    bar.m_szFloat = CSize(240, 120);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->FloatControlBar(&bar, CPoint(400, 300));
    display->PumpUntilIdle();
    CWnd* mini = bar.GetParentFrame();
    ASSERT_NE(mini, nullptr);
    auto paintAll = [&] {
        for (CWnd* top : {static_cast<CWnd*>(frame), mini})
            top->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        display->PumpUntilIdle();
    };
    const skin::SkinColourKey keys[] = {skin::kFrameBackColour, skin::kMenuTextColour,
                                        skin::kBarEdgeColour};
    paintAll();
    std::vector<int> counts;
    for (const auto& key : keys)
        counts.push_back(skin::SkinCacheCount(skin::kColorConfig, key.key));
    for (int paint = 0; paint < 5; ++paint) paintAll();
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, keys[i].key), counts[i]) << keys[i].key;
    bar.DestroyWindow();
}

// ---- Dock bar rows
// ---------------------------------------------------------------------------------

namespace {

// A bar of one fixed size, whatever it is asked.
class FixedBar : public CControlBar {
public:
    CSize size;
    BOOL Make(CWnd* frame, UINT id, CSize s) {
        size = s;
        if (!CWnd::Create(nullptr, "fixed", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, id))
            return FALSE;
        m_dwStyle = CBRS_BOTTOM;
        EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return size; }
};

}  // namespace

TEST_F(BarsTest, SkinnedBarsShareARowEdgeToEdgeAndTheNextRowStartsBelowTheHighest) {
    MakeFrame(false);
    CDSControlBar a, b, c;
    ASSERT_TRUE(a.Create("a", frame, 0xE890, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    ASSERT_TRUE(b.Create("b", frame, 0xE891, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    ASSERT_TRUE(c.Create("c", frame, 0xE892, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    a.m_szHorz = CSize(300, 40);
    b.m_szHorz = CSize(200, 60);
    c.m_szHorz = CSize(100, 30);
    for (CDSControlBar* bar : {&a, &b, &c}) bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    CRect at;
    a.GetWindowRect(&at);
    at.OffsetRect(at.Width() - 10, 0);
    frame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &at);
    frame->DockControlBar(&c, AFX_IDW_DOCKBAR_TOP);
    for (int i = 0; i < 3; ++i) {
        frame->RecalcLayout();
        display->PumpUntilIdle();
    }
    const CRect ra = Placed(a), rb = Placed(b), rc = Placed(c);
    EXPECT_EQ(ra.left, 0) << Str(ra);
    EXPECT_EQ(rb.left, ra.right) << Str(ra) << " " << Str(rb);
    EXPECT_EQ(rb.right, 1024) << "the row's length is shared out";
    EXPECT_EQ(ra.Height(), 40) << "each bar keeps its own width";
    EXPECT_EQ(rb.Height(), 60) << "each bar keeps its own width";
    EXPECT_EQ(ra.top, 26);
    EXPECT_EQ(rc.top, 86) << "the next row starts right below the first";
    EXPECT_EQ(rc.Width(), 1024);
    Screenshot("bars_top_rows");
    for (CDSControlBar* bar : {&a, &b, &c}) bar->DestroyWindow();
}

TEST_F(BarsTest, FixedBarsArePulledBackToTheRowsEndAndWrapWhenTheyStartPastIt) {
    MakeFrame(false);
    FixedBar one, two, three;
    ASSERT_TRUE(one.Make(frame, 0xE8A0, CSize(600, 30)));
    ASSERT_TRUE(two.Make(frame, 0xE8A1, CSize(600, 20)));
    ASSERT_TRUE(three.Make(frame, 0xE8A2, CSize(300, 25)));
    frame->DockControlBar(&one, AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();
    CRect r;
    one.GetWindowRect(&r);
    CRect right(r.right + 5, r.top, r.right + 50, r.bottom);
    frame->DockControlBar(&two, AFX_IDW_DOCKBAR_BOTTOM, &right);
    frame->RecalcLayout();
    two.GetWindowRect(&r);
    right = CRect(r.right + 5, r.top, r.right + 50, r.bottom);
    frame->DockControlBar(&three, AFX_IDW_DOCKBAR_BOTTOM, &right);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    const CRect r1 = Placed(one), r2 = Placed(two), r3 = Placed(three);
    EXPECT_EQ(r1.left, 0);
    EXPECT_EQ(r2.left, 600) << "never pulled in front of the bar before it";
    EXPECT_EQ(r3.left, 0) << "starting past the row's end, it opens a new row";
    EXPECT_EQ(r3.top, r1.top + 30) << "below the highest bar of the row";
    // Moved right, a bar that runs past the end comes back so that it ends there.
    three.SetWindowPos(nullptr, 900, 0, 300, 25, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_EQ(Placed(three).right, 1024) << Str(Placed(three));
    for (CControlBar* bar : {&one, &two, &three}) static_cast<CWnd*>(bar)->DestroyWindow();
}

TEST_F(BarsTest, AKeepPositionBarStaysWhereItIsInAVerticalDockBar) {
    MakeFrame(false);
    CDSControlBar kept;
    ASSERT_TRUE(kept.Create("kept", frame, 0xE8B0, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                            skin::bars::DSCBS_KEEPPOSITION));
    kept.m_szVert = CSize(80, 200);
    kept.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&kept, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    kept.SetWindowPos(nullptr, 0, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect before = Placed(kept);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    EXPECT_EQ(Placed(kept).TopLeft(), before.TopLeft());
    kept.DestroyWindow();
}

// ---- Widths of a side's containers
// ------------------------------------------------------------------------------

// A side and its collapsed bar share a dock bar: whichever of the two is shown has its own width
// and the side is exactly as wide as it; the hidden one takes no width. Docked as the console
// docks them (each in a column of its own) and docked into one column by a rectangle.
TEST_F(BarsTest, ASidesContainersKeepTheirOwnWidthsAndTheSideIsAsWideAsWhatIsShown) {
    struct Side {
        const char* name;
        int pane, bar;   // the side's tool window and its collapsed bar
        int paneWidth;   // their widths
        UINT dockIndex;  // the side's dock bar in the fixture's list
        bool leftSide;
    } sides[] = {
        {"left", 4, 5, 250, 1, true},
        {"right", 14, 15, 185, 2, false},
    };
    struct Step {
        const char* name;
        bool paneShown;
    } steps[] = {
        {"the pane shown", true},
        {"switched to the collapsed bar", false},
        {"switched back", true},
        {"the collapsed bar again", false},
    };
    for (bool oneColumn : {false, true}) {
        MakeFrame();
        for (const Side& side : sides) {
            CDSContainerWnd* pane = frame->ContainerOf(side.pane);
            CDSContainerWnd* bar = frame->ContainerOf(side.bar);
            if (oneColumn) {
                CRect below;
                pane->GetWindowRect(&below);
                below.top += 300;
                below.right = below.left + 50;
                frame->DockControlBar(
                    bar, side.leftSide ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT, &below);
                frame->RecalcLayout();
                display->PumpUntilIdle();
            }
            CDockBar* dock = frame->m_docks[side.dockIndex].get();
            for (const Step& s : steps) {
                const std::string what =
                    std::string(oneColumn ? "one column, " : "") + side.name + ", " + s.name;
                CDSContainerWnd* shown = s.paneShown ? pane : bar;
                CDSContainerWnd* hidden = s.paneShown ? bar : pane;
                hidden->ShowViewTab(s.paneShown ? side.bar : side.pane, FALSE);
                shown->ShowViewTab(s.paneShown ? side.pane : side.bar, TRUE);
                display->PumpUntilIdle();
                frame->RecalcLayout();
                display->PumpUntilIdle();
                const int width = s.paneShown ? side.paneWidth : 50;
                const CRect placed = Placed(*shown), docked = Placed(*dock);
                EXPECT_TRUE(shown->IsWindowVisible()) << what;
                EXPECT_FALSE(hidden->IsWindowVisible()) << what;
                EXPECT_EQ(placed.Width(), width) << what << " " << Str(placed);
                EXPECT_EQ(docked.Width(), width) << what << " " << Str(docked);
                EXPECT_EQ(placed.left, docked.left) << what << " " << Str(placed);
                EXPECT_EQ(placed.Height(), docked.Height()) << what;
                CRect client;
                ::GetWindowRect(frame->m_hWndMDIClient, &client);
                ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&client), 2);
                if (side.leftSide) {
                    EXPECT_EQ(client.left, width) << what;
                } else {
                    EXPECT_EQ(client.right, 1024 - width) << what;
                }
            }
        }
        Screenshot(oneColumn ? "bars_sides_collapsed_one_column" : "bars_sides_collapsed");
        CloseFrame();
    }
}

// Two containers shown one below the other keep each its own width: the column is as wide as the
// wider one, and once that one is hidden, as wide as the other. Their views fix the widths; the
// bars' sizing styles clamp nothing, so only the row's sharing decides.
TEST_F(BarsTest, ContainersInOneColumnKeepTheirWidthsWhenTheOtherComesOrGoes) {
    MakeFrame(false);
    struct Made {
        int code;
        int width;
        COLORREF colour;
    } made[] = {{90, 150, RGB(200, 230, 200)}, {91, 100, RGB(200, 200, 240)}};
    std::vector<CDSContainerWnd*> column;
    for (const Made& m : made) {
        CDSContainerWnd* c =
            frame->AddContainer(m.code, "Column", m.colour, 0x10, 0, m.width, m.width);
        ASSERT_NE(c, nullptr);
        DockInRightColumn(column, c);
    }
    CDockBar* dock = frame->m_docks[2].get();
    const int wide = 150, narrow = 100;
    struct Step {
        const char* name;
        bool wideShown, narrowShown;
    } steps[] = {
        {"both", true, true},           {"the wide one hidden", false, true},
        {"both again", true, true},     {"the narrow one hidden", true, false},
        {"both once more", true, true},
    };
    for (const Step& s : steps) {
        column[0]->ShowViewTab(90, s.wideShown ? TRUE : FALSE);
        column[1]->ShowViewTab(91, s.narrowShown ? TRUE : FALSE);
        for (int i = 0; i < 2; ++i) {
            frame->RecalcLayout();
            display->PumpUntilIdle();
        }
        const CRect docked = Placed(*dock);
        if (s.wideShown) {
            EXPECT_EQ(Placed(*column[0]).Width(), wide) << s.name;
        }
        if (s.narrowShown) {
            EXPECT_EQ(Placed(*column[1]).Width(), narrow) << s.name;
        }
        EXPECT_EQ(docked.Width(), s.wideShown ? wide : narrow) << s.name << " " << Str(docked);
        if (s.wideShown && s.narrowShown) {
            EXPECT_EQ(Placed(*column[0]).left, Placed(*column[1]).left) << s.name << " one column";
            EXPECT_EQ(Placed(*column[1]).top, Placed(*column[0]).bottom) << s.name;
        }
    }
    Screenshot("bars_column_own_widths");
}

// ---- Closing a tab, collapsing a row, the profile
// -----------------------------------------------------------------------

TEST_F(BarsTest, ClosingTabsByTheCloseBoxKeepsRecordsAndTabsInStepAndTellsTheMainWindow) {
    MakeFrame(false);
    // Wide enough for every tab: no arrow lies over a close box.
    CDSContainerWnd* c =
        frame->AddContainer(20, "Alpha", RGB(250, 230, 230), 0x10, AFX_IDW_DOCKBAR_RIGHT, 400, 400);
    ASSERT_NE(c, nullptr);
    TestView beta, gamma;
    ASSERT_TRUE(beta.Make(frame, "Beta", 221, RGB(230, 250, 230)));
    ASSERT_TRUE(gamma.Make(frame, "Gamma", 222, RGB(230, 230, 250)));
    beta.SetWidthRange(400, 400);
    gamma.SetWidthRange(400, 400);
    c->AppendView(&beta, 21);
    c->AppendView(&gamma, 22);
    // The console's strip has no close box; the container answers the close request anyway.
    c->GetTabCtrl().ModifyStyle(0, CDSTabCtrl::kCloseBox);
    frame->RecalcLayout();
    display->PumpUntilIdle();

    auto tabTexts = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < c->GetTabCtrl().GetItemCount(); ++i) {
            char text[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            c->GetTabCtrl().GetItem(i, &item);
            out.emplace_back(text);
        }
        return out;
    };
    struct Step {
        const char* name;
        int select;  // the tab selected before its close box is clicked
        std::vector<std::string> tabs;
        std::vector<int> closed;
    } steps[] = {
        {"the middle tab", 1, {"Alpha", "Gamma"}, {21}},
        {"the last tab", 1, {"Alpha"}, {21, 22}},
        {"the only tab", 0, {}, {21, 22, 20}},
    };
    for (const Step& s : steps) {
        c->SelectTab(s.select);
        display->PumpUntilIdle();
        const CRect box = c->GetTabCtrl().CloseBoxRect();
        ASSERT_FALSE(box.IsRectEmpty()) << s.name;
        const POINT p =
            ScreenPoint(c->GetTabCtrl().m_hWnd, box.CenterPoint().x, box.CenterPoint().y);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
        if (s.select == 1) Screenshot("bars_tab_closed");
        EXPECT_EQ(frame->log.closedTabs, s.closed) << s.name;
        EXPECT_EQ(tabTexts(), s.tabs) << s.name;
        // Visible records first, one per tab, in the tabs' order.
        for (int i = 0; i < c->GetViewCount(); ++i) {
            const bool shown = i < static_cast<int>(s.tabs.size());
            EXPECT_EQ(c->GetRecord(i)->bVisible != 0, shown) << s.name << " record " << i;
            if (shown) {
                char text[64] = {};
                ::GetWindowText(c->GetRecord(i)->pView->m_hWnd, text, sizeof text);
                EXPECT_EQ(std::string(text), s.tabs[static_cast<std::size_t>(i)]) << s.name;
            }
        }
        if (s.tabs.empty()) {
            EXPECT_EQ(c->GetCurrentView(), nullptr) << s.name;
            EXPECT_FALSE(c->IsWindowVisible())
                << s.name << ": the container goes with its last tab";
        } else {
            EXPECT_EQ(c->GetCurrentIndex(), 0) << s.name;
            EXPECT_EQ(c->GetTabCtrl().m_nCurrent, 0) << s.name;
            EXPECT_TRUE(c->GetCurrentView()->IsWindowVisible()) << s.name;
        }
    }
    c->DestroyWindow();
}

TEST_F(BarsTest, AContainerGrowingPastItsSideCollapsesTheOthersFromTheRowsEnd) {
    MakeFrame(false);
    // Three containers in one column at the right, each view of a fixed height: nobody can give
    // up length when the first one's view grows and it is selected again.
    std::vector<CDSContainerWnd*> column;
    for (int i = 0; i < 3; ++i) {
        CDSContainerWnd* c = frame->AddContainer(80 + i, "Column", RGB(200, 220 - 30 * i, 240),
                                                 0x23000, 0, 150, 150, 200, 200);
        ASSERT_NE(c, nullptr);
        DockInRightColumn(column, c);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Placed(*column[static_cast<std::size_t>(i)]).left, Placed(*column[0]).left)
            << "one column";
        ASSERT_EQ(Placed(*column[static_cast<std::size_t>(i)]).Height(), 200) << i;
    }
    const int side = Placed(frame->m_status).top - Placed(frame->m_menu).bottom;
    struct Step {
        const char* name;
        int height;  // the first view's new height
        std::vector<bool> collapsed;
    } steps[] = {
        {"still fits", side - 400, {false, false, false}},
        {"one too many: the last folds", side - 300, {false, false, true}},
        {"then the middle one", side - 20, {false, true, true}},
    };
    TestView* first = frame->View(80);
    std::vector<bool> before(3, false);
    for (const Step& s : steps) {
        first->SetHeightRange(s.height, s.height);
        first->SetWindowPos(nullptr, 0, 0, 150, s.height, SWP_NOMOVE | SWP_NOZORDER);
        // Selecting the view again refits the container to it and shares the row out.
        column[0]->SelectTab(0);
        for (int i = 0; i < 3; ++i) {
            CDSContainerWnd* c = column[static_cast<std::size_t>(i)];
            const bool collapsed = s.collapsed[static_cast<std::size_t>(i)];
            EXPECT_EQ(c->IsCollapsed() != FALSE, collapsed)
                << s.name << " container " << i << " " << Str(Placed(*c));
            if (collapsed && !before[static_cast<std::size_t>(i)]) {
                // Folded to its strip (none here): no length along the column.
                EXPECT_EQ(c->m_szVert.cy, c->GetTabStripHeight()) << s.name << " " << i;
                EXPECT_EQ(Placed(*c).Height(), c->GetTabStripHeight()) << s.name << " " << i;
            } else if (!collapsed) {
                EXPECT_EQ(Placed(*c).Height(), i == 0 ? s.height : 200) << s.name << " " << i;
            }
        }
        before = s.collapsed;
        // Later layouts keep the column as the collapse left it: the folded containers keep
        // their strips in the one column, edge to edge, none in a column of its own.
        const std::vector<CRect> collapsedPlaces = {Placed(*column[0]), Placed(*column[1]),
                                                    Placed(*column[2])};
        auto expectKept = [&](const std::string& when, bool samePlaces) {
            for (int i = 0; i < 3; ++i) {
                CDSContainerWnd* c = column[static_cast<std::size_t>(i)];
                const CRect placed = Placed(*c);
                const bool collapsed = s.collapsed[static_cast<std::size_t>(i)];
                EXPECT_EQ(c->IsCollapsed() != FALSE, collapsed) << when << " " << i;
                EXPECT_EQ(placed.left, Placed(*column[0]).left)
                    << when << " " << i << " in a column of its own " << Str(placed);
                if (collapsed) {
                    EXPECT_EQ(placed.Height(), c->GetTabStripHeight()) << when << " " << i;
                }
                if (i > 0) {
                    EXPECT_EQ(placed.top, Placed(*column[static_cast<std::size_t>(i - 1)]).bottom)
                        << when << " " << i;
                }
                if (samePlaces) {
                    EXPECT_EQ(placed, collapsedPlaces[static_cast<std::size_t>(i)])
                        << when << " " << i << " " << Str(placed);
                }
            }
        };
        frame->RecalcLayout();
        display->PumpUntilIdle();
        EXPECT_EQ(Placed(*column[0]).Height(), s.height) << s.name;
        expectKept(std::string(s.name) + ", laid out again", true);
        frame->RecalcLayout();
        display->PumpUntilIdle();
        expectKept(std::string(s.name) + ", laid out twice", true);
        // The frame resized (narrower: the column keeps its length) and back.
        frame->SetWindowPos(nullptr, 0, 0, 900, 768, SWP_NOMOVE | SWP_NOZORDER);
        display->PumpUntilIdle();
        expectKept(std::string(s.name) + ", frame narrowed", false);
        frame->SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOMOVE | SWP_NOZORDER);
        display->PumpUntilIdle();
        expectKept(std::string(s.name) + ", frame back", true);
        Screenshot(std::string("bars_collapse_") + std::to_string(s.height));
    }
}

TEST_F(BarsTest, BarSizesAndTheDockStateComeBackFromTheProfile) {
    tarvex_test::TempFolder registry("tarvex-bars-profile");
    tarvex::set_registry_folder(registry.Path());
    MakeFrame(false);
    CDSControlBar docked, floating;
    ASSERT_TRUE(docked.Create("Docked", frame, 0xE8D0, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0));
    ASSERT_TRUE(floating.Create("Floating", frame, 0xE8D1, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                skin::bars::DSCBS_OWNMINIFRAME));
    for (CDSControlBar* bar : {&docked, &floating}) bar->EnableDocking(CBRS_ALIGN_ANY);
    docked.m_szHorz = CSize(320, 44);
    docked.m_szVert = CSize(90, 410);
    docked.m_szFloat = CSize(230, 130);
    floating.m_szFloat = CSize(260, 110);
    frame->DockControlBar(&docked, AFX_IDW_DOCKBAR_LEFT);
    frame->FloatControlBar(&floating, CPoint(500, 300));
    frame->RecalcLayout();
    display->PumpUntilIdle();
    frame->SaveBarState("Bars");
    docked.SaveState("Bars");
    floating.SaveState("Bars");
    // Docked at the left, the bar's column length is the side's.
    const CSize horz = docked.m_szHorz, vert = docked.m_szVert, floated = docked.m_szFloat;
    EXPECT_EQ(vert.cx, 90);
    EXPECT_EQ(floated, CSize(230, 130));

    // Changed since, then read back.
    docked.m_szHorz = docked.m_szVert = docked.m_szFloat = CSize(1, 1);
    docked.LoadState("Bars");
    EXPECT_EQ(docked.m_szHorz, horz);
    EXPECT_EQ(docked.m_szVert, vert);
    EXPECT_EQ(docked.m_szFloat, floated);

    // The skinned frame has no caption: loading the bar's sizes moves its stored floating place
    // by what a caption would have taken, once per load.
    CDockState before;
    ASSERT_TRUE(before.LoadState("Bars"));
    auto floatingPlace = [](const CDockState& state, UINT id, CPoint& at) {
        for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
            auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
            if (info == nullptr || !info->m_bFloating || !info->m_bDockBar) continue;
            for (INT_PTR j = 0; j < info->m_arrBarID.GetSize(); ++j)
                if (reinterpret_cast<UINT_PTR>(info->m_arrBarID[j]) == id) {
                    at = info->m_pointPos;
                    return true;
                }
        }
        return false;
    };
    CPoint was, now;
    ASSERT_TRUE(floatingPlace(before, 0xE8D1, was));
    floating.m_szFloat = CSize(5, 5);
    floating.LoadState("Bars");
    EXPECT_EQ(floating.m_szFloat, CSize(260, 110));
    CDockState after;
    ASSERT_TRUE(after.LoadState("Bars"));
    ASSERT_TRUE(floatingPlace(after, 0xE8D1, now));
    EXPECT_EQ(now, was + CSize(1, ::GetSystemMetrics(SM_CYSMCAPTION) + 1));
    CPoint other;
    EXPECT_FALSE(floatingPlace(after, 0xE8D0, other)) << "the docked bar has no floating place";

    // Sizes in the profile are outside input: kept within 0..32767 before any use.
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    struct Bad {
        const char* entry;
        int value;
    } bad[] = {{"sizeHorzCX", -5},    {"sizeHorzCY", 0x7FFFFFFF}, {"sizeVertCX", INT_MIN},
               {"sizeVertCY", 40000}, {"sizeFloatCX", 32767},     {"sizeFloatCY", 0}};
    char section[64];
    std::snprintf(section, sizeof section, "Bars-DSCBar-%d", 0xE8D0);
    for (const Bad& b : bad) app->WriteProfileInt(section, b.entry, b.value);
    docked.LoadState("Bars");
    EXPECT_EQ(docked.m_szHorz, CSize(0, 32767));
    EXPECT_EQ(docked.m_szVert, CSize(0, 32767));
    EXPECT_EQ(docked.m_szFloat, CSize(32767, 0));
    // The loaded layout puts the bars back where they were saved.
    frame->DockControlBar(&docked, AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();
    frame->LoadBarState("Bars");
    display->PumpUntilIdle();
    ASSERT_NE(docked.m_pDockBar, nullptr);
    EXPECT_EQ(docked.m_pDockBar->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_TRUE(floating.IsFloating());

    docked.DestroyWindow();
    floating.DestroyWindow();
    tarvex::set_registry_folder("");
}
