// The guide (home) page on a headless screen with the skin and the console's texts: the welcome
// column laid out and drawn (centred, or from x 0 on a narrow page), the action buttons following
// the user's rights on the current node, the start-up check box written to config.ini and forced
// on an OEM console, the close and both actions returning to the remembered main-menu item and
// tab, nothing sent on a refused right, and screenshots in English and Chinese.
#include "console/frame/hq_guide_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bus_recorder.h"
#include "centre_fixture.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/core/window_layout.h"
#include "console/data/console_utilities.h"
#include "console/frame/center_page_table.h"
#include "console/frame/frame_pages.h"
#include "console/frame/hq_empty_view.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/main_menu_pages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "testing/temp_folder.h"

namespace centre_test {
namespace {

using frame_bus_test::BusRecorder;

// A window at a view code that records the private messages it is sent and answers them. As
// the monitored objects' pane (code 6) it is a left pane, so that its tab can be written.
class AnsweringWindow : public CHqLeftChildView {
public:
    struct Heard {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Heard> heard;
    std::vector<int> tabsSelected;
    LRESULT answer = 0;
    // Runs while a message is handled (a dialog that moves the selection, say).
    std::function<void()> during;

    bool Make(int code) {
        if (!CreateEx(0, nullptr, "stand-in", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
            return false;
        RegisterViewWindow(code, m_hWnd);
        return true;
    }
    BOOL SelectTab(int index) override {
        tabsSelected.push_back(index);
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER && message < 0x8000) {
            heard.push_back({message, wParam, lParam});
            if (during) during();
            return answer;
        }
        return CHqLeftChildView::WindowProc(message, wParam, lParam);
    }
};

int g_alertGroup = 0;
void* FirstAlertGroup(CHqDataDocoment&) { return &g_alertGroup; }

class GuideViewTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        app_->m_bShowHomePage = 1;
        app_->m_bOem = 0;
        app_->m_nFirstPage = 3;
        app_->m_nFirstSubPage = 2;
        node_.SetId("1.SG.3");
        tarvex::set_program_folder(folder_.Path());
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     10, 10, 1004, 680, nullptr, nullptr));
    }
    void TearDown() override {
        if (page_ && page_->m_hWnd != nullptr) page_->DestroyWindow();
        page_.reset();
        parent_.DestroyWindow();
        SetGuideAlertGroupSource(nullptr);
        tarvex::set_program_folder("");
        CHqBaseApp::DeleteInstance();
        CentreTest::TearDown();
    }

    void MakePage(int width = 1000, int height = 640) {
        page_ = std::make_unique<HqGuideView>();
        ASSERT_TRUE(page_->Create(nullptr, "guide", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(2, 2, 2 + width, 2 + height), &parent_, kViewCodeHomePage));
        page_->SetTitleText(texts.LoadText(33600).c_str());
        display->PumpUntilIdle();
    }
    HWND Page() const { return page_->m_hWnd; }
    CRect Placed(CWnd& child) {
        CRect r;
        child.GetWindowRect(&r);
        page_->ScreenToClient(&r);
        return r;
    }
    void ClickButton(CWnd& button) {
        const CRect r = Placed(button);
        Press(Page(), r.CenterPoint().x, r.CenterPoint().y);
        Release(Page(), r.CenterPoint().x, r.CenterPoint().y);
    }
    void GiveRights(bool device, bool alerts) {
        CUser* user = app_->GetCurrentUser();
        user->m_objectRights.clear();
        user->m_alertRights.clear();
        if (device) user->m_objectRights["1"] = {"opdevice"};  // inherited by 1.SG.3
        if (alerts) user->m_alertRights["1.SG.3"] = {"opalert"};
    }
    std::string Ini() const { return GetModuleFolder() + "config.ini"; }
    int StoredFlag() const {
        return static_cast<int>(::GetPrivateProfileIntA("Page", "DisHomePage", -1, Ini().c_str()));
    }

    CHqBaseApp* app_ = nullptr;
    TreeData node_;
    tarvex_test::TempFolder folder_{"guide-page"};
    CWnd parent_;
    std::unique_ptr<HqGuideView> page_;
};

TEST_F(GuideViewTest, TheColumnIsCentredInTheBodyOrStartsAtTheLeftEdge) {
    struct Case {
        int width, height;
        int x0;
    } const cases[] = {
        {1000, 640, 189},  // (998 - 619) / 2
        {623, 500, 1},     // one pixel to spare on each side
        {621, 500, 0},     // exactly the column
        {480, 420, 0},     // narrower: from 0, cut at the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        MakePage(c.width, c.height);
        ASSERT_EQ(page_->ColumnLeft(), c.x0);
        const int L = 1, T = 54, R = c.width - 1, B = c.height - 1;
        EXPECT_EQ(Placed(page_->StartupCheck()), CRect(L + 20, B - 41, L + 220, B - 21));
        EXPECT_EQ(Placed(page_->CloseButton()), CRect(R - 117, B - 49, R - 35, B - 14));
        EXPECT_EQ(Placed(page_->AddDeviceButton()), CRect(c.x0, T + 206, c.x0 + 251, T + 255));
        EXPECT_EQ(Placed(page_->AlertButton()), CRect(c.x0, T + 285, c.x0 + 251, T + 334));
        EXPECT_EQ(Placed(page_->AgentHelpButton()),
                  CRect(c.x0 + 500, T + 206, c.x0 + 557, T + 255));
        EXPECT_EQ(Placed(page_->AlertHelpButton()),
                  CRect(c.x0 + 500, T + 285, c.x0 + 557, T + 334));
        page_->DestroyWindow();
    }
}

TEST_F(GuideViewTest, TheButtonsFollowTheRightsOnTheCurrentNode) {
    MakePage();
    struct Case {
        const char* what;
        bool node, device, alerts;
        bool addEnabled, alertEnabled;
    } const cases[] = {
        {"no current node", false, true, true, false, false},
        {"no rights", true, false, false, false, false},
        {"device right inherited", true, true, false, true, false},
        {"alert right only", true, false, true, false, true},
        {"both", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_->GetDataDocument().m_pCurrentNode = c.node ? &node_ : nullptr;
        GiveRights(c.device, c.alerts);
        page_->ReapplyTab();
        EXPECT_EQ(page_->AddDeviceButton().IsWindowEnabled() != FALSE, c.addEnabled);
        EXPECT_EQ(page_->AlertButton().IsWindowEnabled() != FALSE, c.alertEnabled);
        // The others are never the page's to disable.
        EXPECT_TRUE(page_->CloseButton().IsWindowEnabled());
        EXPECT_TRUE(page_->AgentHelpButton().IsWindowEnabled());
    }
}

TEST_F(GuideViewTest, TheStartupBoxWritesTheSettingTheNextStartReads) {
    MakePage();
    EXPECT_EQ(page_->StartupCheck().GetCheck(), 0);  // the page shows at start-up
    struct Step {
        int stored;
        int flag;
        int check;
    } const steps[] = {{0, 0, 1}, {1, 1, 0}, {0, 0, 1}};
    for (const Step& step : steps) {
        ClickButton(page_->StartupCheck());
        EXPECT_EQ(StoredFlag(), step.stored);
        EXPECT_EQ(app_->m_bShowHomePage, step.flag);
        page_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        display->PumpUntilIdle();
        EXPECT_EQ(page_->StartupCheck().GetCheck(), step.check);
        WindowLayout layout;
        LoadWindowLayout(Ini(), 800, layout);
        EXPECT_EQ(layout.showHomePage, step.flag);
    }
}

TEST_F(GuideViewTest, AnUnwritableSettingStillChangesTheFlag) {
    tarvex::set_program_folder(folder_.Path() + "/missing/folder");
    MakePage();
    ClickButton(page_->StartupCheck());
    EXPECT_EQ(app_->m_bShowHomePage, 0);
    EXPECT_EQ(StoredFlag(), -1);
}

TEST_F(GuideViewTest, AnOemConsoleShowsTheBoxTickedAtEveryPaint) {
    app_->m_bOem = 1;
    MakePage();
    EXPECT_EQ(app_->m_bShowHomePage, 0);
    EXPECT_EQ(page_->StartupCheck().GetCheck(), 1);
    ClickButton(page_->StartupCheck());  // unticked by the operator: "1" is written
    EXPECT_EQ(StoredFlag(), 1);
    page_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    display->PumpUntilIdle();
    EXPECT_EQ(app_->m_bShowHomePage, 0);  // but the next paint takes it back
    EXPECT_EQ(page_->StartupCheck().GetCheck(), 1);
}

TEST_F(GuideViewTest, CloseReturnsToTheRememberedItemAndTab) {
    AnsweringWindow pane;
    ASSERT_TRUE(pane.Make(6));
    MakePage();
    ClickButton(page_->CloseButton());
    EXPECT_FALSE(::IsWindowVisible(Page()));
    // Without the strip every item is the monitored objects' pane; the tab is the remembered one.
    EXPECT_EQ(pane.tabsSelected, std::vector<int>{2});
    EXPECT_EQ(pane.GetCurrentTab(), 2);
    pane.DestroyWindow();
}

TEST_F(GuideViewTest, PressingThePageStartsNoTabTracking) {
    MakePage();
    Press(Page(), 100, 40);
    EXPECT_NE(::GetCapture(), Page());
    Release(Page(), 100, 40);
}

TEST_F(GuideViewTest, AddingADeviceGoesThroughTheMonitoredObjectsPane) {
    struct Case {
        const char* what;
        bool right;
        LRESULT answer;
        bool sent, left;
    } const cases[] = {
        {"refused right", false, 1, false, false},
        {"nothing added", true, 0, true, false},
        {"a device added", true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BusRecorder bus;
        AnsweringWindow pane;
        ASSERT_TRUE(pane.Make(6));
        pane.answer = c.answer;
        TreeData added;
        added.SetId("1.SG.3.SD.9");
        // The pane's dialogs select the new device.
        pane.during = [&] { app_->GetDataDocument().m_pCurrentNode = &added; };
        app_->GetDataDocument().m_pCurrentNode = &node_;
        GiveRights(c.right, false);
        MakePage();
        page_->ReapplyTab();
        // A click on a disabled button never arrives: send the command as a stale click would.
        page_->SendMessage(WM_COMMAND, HqGuideView::kAddDeviceId, 0);
        display->PumpUntilIdle();

        // Once the device is opened, the tree is told to select it as well.
        ASSERT_EQ(pane.heard.empty(), !c.sent);
        if (c.sent) {
            EXPECT_EQ(pane.heard[0].message, HqGuideView::kAddDeviceMessage);
            EXPECT_EQ(pane.heard[0].wParam, 0u);
            EXPECT_EQ(pane.heard[0].lParam, reinterpret_cast<LPARAM>(&node_));
        }
        EXPECT_EQ(::IsWindowVisible(Page()) == FALSE, c.left);
        if (c.left) {
            EXPECT_EQ(pane.tabsSelected, std::vector<int>{2});
            // The new device is opened: it is the document's current object.
            EXPECT_EQ(app_->GetDataDocument().m_pCurrentNode, &added);
        } else {
            EXPECT_TRUE(pane.tabsSelected.empty());
        }
        page_->DestroyWindow();
        pane.DestroyWindow();
        app_->GetDataDocument().m_pCurrentNode = nullptr;
    }
}

TEST_F(GuideViewTest, SettingUpAlertsHandsTheFirstGroupToTheAlertPage) {
    struct Case {
        const char* what;
        bool right;
        bool groups;
        LRESULT answer;
        std::vector<UINT> heard;
        bool left;
    } const cases[] = {
        {"refused right", false, true, 1, {}, false},
        {"no alert groups", true, false, 0, {2045}, false},
        {"the add dialog cancelled", true, true, 0, {2026, 2045}, false},
        {"a rule added", true, true, 1, {2026, 2045}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BusRecorder bus;
        AnsweringWindow alerts;
        ASSERT_TRUE(alerts.Make(52));
        AnsweringWindow pane;
        ASSERT_TRUE(pane.Make(6));
        alerts.answer = c.answer;
        SetGuideAlertGroupSource(c.groups ? &FirstAlertGroup : nullptr);
        app_->GetDataDocument().m_pCurrentNode = &node_;
        GiveRights(false, c.right);
        MakePage();
        page_->SendMessage(WM_COMMAND, HqGuideView::kAlertId, 0);
        display->PumpUntilIdle();

        ASSERT_EQ(alerts.heard.size(), c.heard.size());
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            EXPECT_EQ(alerts.heard[i].message, c.heard[i]);
            if (c.heard[i] == 2026) {
                EXPECT_EQ(alerts.heard[i].wParam, 0u);
                EXPECT_EQ(alerts.heard[i].lParam, reinterpret_cast<LPARAM>(&g_alertGroup));
            } else {
                EXPECT_EQ(alerts.heard[i].wParam, 258u);
                EXPECT_EQ(alerts.heard[i].lParam, reinterpret_cast<LPARAM>(&node_));
            }
        }
        EXPECT_EQ(::IsWindowVisible(Page()) == FALSE, c.left);
        const auto& events = BusRecorder::Events();
        if (c.left) {
            // Item 2 is selected (view event 10; without the strip, the first pane) and opened
            // with tab 0.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].event, 10);
            EXPECT_EQ(events[0].dataTarget, 6);
            EXPECT_EQ(pane.tabsSelected, std::vector<int>{0});  // no strip: the first pane
        } else {
            EXPECT_TRUE(events.empty());
            EXPECT_TRUE(pane.tabsSelected.empty());
        }
        page_->DestroyWindow();
        pane.DestroyWindow();
        alerts.DestroyWindow();
    }
}

TEST_F(GuideViewTest, TheColumnIsDrawnOnTheBackground) {
    struct Case {
        int width, height;
    } const cases[] = {{1000, 640}, {480, 420}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width);
        MakePage(c.width, c.height);
        const int x0 = page_->ColumnLeft();
        const int T = 54;
        const COLORREF back = SkinRgb("HOMEPAGE_BACK");
        const COLORREF dashed = RGB(0xA9, 0xC9, 0xDC);
        const COLORREF solid = RGB(0x96, 0xBC, 0xD3);
        // The title strip stays the base's; the background starts under it.
        EXPECT_EQ(Pixel(Page(), 5, 29), RGB(0xD6, 0xE2, 0xEE));  // COMMON_TITLE_BACK_NOR
        EXPECT_EQ(Pixel(Page(), c.width - 10, c.height - 60), back);
        EXPECT_NE(Pixel(Page(), x0 + 3, T), back);  // the banner behind the title
        // The dashed line across the column only: runs of 8 pixels drawn, 2 left out (the
        // toolkit's pen spends the first pixel of the pattern before it draws).
        for (int x = 0; x < 40; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(Pixel(Page(), x0 + x, T + 116), (x + 1) % 10 < 8 ? dashed : back);
        }
        if (x0 + 621 < c.width) {
            EXPECT_EQ(Pixel(Page(), x0 + 615, T + 116), dashed);
            EXPECT_EQ(Pixel(Page(), x0 + 620, T + 116), back);
        } else {
            EXPECT_EQ(Pixel(Page(), c.width - 10, T + 116), dashed);  // cut at the right
        }
        if (x0 > 2) {
            EXPECT_EQ(Pixel(Page(), x0 - 2, T + 116), back);
        }
        // The solid lines before the help texts, 79 pixels apart.
        for (int y : {T + 230, T + 309}) {
            EXPECT_EQ(Pixel(Page(), x0 + 254, y), solid);
            EXPECT_EQ(Pixel(Page(), x0 + 396, y), solid);
            EXPECT_EQ(Pixel(Page(), x0 + 253, y), back);
            EXPECT_EQ(Pixel(Page(), x0 + 300, y + 1), back);
        }
        page_->DestroyWindow();
    }
}

// The background is kept between paints: a resize and a skin change make it again, at the new
// size, and a repaint of an unchanged page does not.
TEST_F(GuideViewTest, TheBackgroundIsMadeAgainAfterAResizeAndASkinChange) {
    const COLORREF banner = RGB(0xA8, 0xCA, 0xE9);
    const COLORREF back = SkinRgb("HOMEPAGE_BACK");
    const int T = 54;
    const std::string folder = skin::GetAppFolder(skin::kFolderRes);
    auto resize = [&](int width, int height) {
        return page_->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER) != 0;
    };
    MakePage(700, 500);
    // Right of the column: the banner at the top, the plain background below it.
    EXPECT_EQ(Pixel(Page(), 690, T + 100), banner);
    EXPECT_EQ(Pixel(Page(), 690, 440), back);
    struct Step {
        const char* what;
        std::function<bool()> change;
        int width, height;
        bool madeAgain;
    } const steps[] = {
        {"repainted", [] { return true; }, 700, 500, false},
        {"wider and taller", [&] { return resize(1000, 640); }, 1000, 640, true},
        {"repainted at the new size", [] { return true; }, 1000, 640, false},
        {"the skin read again",
         [&] {
             // Skinpack serves the sections from the program's folder, which the fixture moved.
             tarvex::set_program_folder("");
             const int read = skin::SetSkinFolder(folder.c_str());
             tarvex::set_program_folder(folder_.Path());
             return read == 1;
         },
         1000, 640, true},
        {"narrower", [&] { return resize(640, 460); }, 640, 460, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = page_->Background().Compositions();
        ASSERT_TRUE(step.change());
        page_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        display->PumpUntilIdle();
        EXPECT_EQ(page_->Background().Compositions(), before + (step.madeAgain ? 1 : 0));
        EXPECT_EQ(Pixel(Page(), step.width - 10, T + 100), banner);
        EXPECT_EQ(Pixel(Page(), step.width - 10, step.height - 60), back);
        EXPECT_EQ(Pixel(Page(), 2, T + 100), banner);
    }
}

TEST_F(GuideViewTest, ScreenshotsInEnglishAndChinese) {
    app_->GetDataDocument().m_pCurrentNode = &node_;
    GiveRights(true, false);  // the alert button shows disabled
    for (const auto& [language, name] :
         {std::pair<int, const char*>{1, "guide-page-en"}, {0, "guide-page-zh"}}) {
        SetLanguage(language);
        MakePage();
        page_->ReapplyTab();
        MoveTo(Page(), 5, 5);
        Shot(name);
        EXPECT_FALSE(texts.LoadText(32884).empty());
        page_->DestroyWindow();
    }
}

TEST_F(GuideViewTest, TheFramesPagesAreRegisteredByTheirRows) {
    EXPECT_EQ(RegisterFramePages(), 2);
    const int guideRow = FindCenterPageRow(kViewCodeHomePage);
    const int emptyRow = FindCenterPageRow(kViewCodeEmptyPage);
    ASSERT_GE(guideRow, 0);
    ASSERT_GE(emptyRow, 0);
    auto guide = MakeCenterPage(guideRow);
    auto empty = MakeCenterPage(emptyRow);
    EXPECT_NE(dynamic_cast<HqGuideView*>(guide.get()), nullptr);
    EXPECT_NE(dynamic_cast<HqEmptyView*>(empty.get()), nullptr);
}

}  // namespace
}  // namespace centre_test
