// The centre frame: the page objects of all 75 rows at creation (registered constructors or the
// bare base), the two windows made at once, page switching by view event 1 with its special case
// of code 18, titles, unknown codes, CreatePage ahead of a first show, the per-class step, sizes
// with and without the page margins, the 4-pixel strips, and destruction. Screenshots of a page
// with tabs in English and Chinese.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "centre_fixture.h"
#include "console/core/view_event_bus.h"
#include "console/frame/center_page_table.h"
#include "console/frame/hq_center_view.h"
#include "platform/window.h"

namespace centre_test {
namespace {

// Registered before MakeView, this makes the row's page a ProbePage, whose recorded calls a test
// can read. A row left unregistered gets the bare base instead.
std::unique_ptr<CHqCenterChildView> MakeProbe() { return std::make_unique<ProbePage>(); }

// Pages are constructed while the view is created, so a test registers its constructors before it
// calls MakeView. Registering afterwards would leave the bare base in the row.
class CenterViewTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Centre", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     0, 0, 900, 600, nullptr, nullptr));
    }
    void TearDown() override {
        // The view goes first, while its parent window still exists. Destroying the parent first
        // would take the child window away under a live view object.
        view_.reset();
        parent_.DestroyWindow();
        CentreTest::TearDown();
    }
    void MakeView(const CRect& rect = CRect(0, 0, 800, 500)) {
        view_ = std::make_unique<CHqCenterView>();
        ASSERT_TRUE(view_->Create(nullptr, "centre", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                  &parent_, 0xE900));
        // Nothing else in this fixture puts the view on the bus. In the program's layout the view
        // sits in a child frame, here it hangs directly under a popup.
        RegisterViewWindow(kViewCodeCenterView, view_->m_hWnd);
        // The handler is attached after Create, so statusTexts counts only what the view reports
        // from here on. It captures the fixture, which outlives the view because TearDown resets
        // view_.
        view_->SetStatusTextHandler(
            [this](const std::string& text) { statusTexts.push_back(text); });
        display->PumpUntilIdle();
    }
    // View event 1 as a tree pane fires it.
    void Show(int code, const char* title = "", void* object = nullptr) {
        ShowPageData data{6, code, title, object};
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeMonitorTree);
        display->PumpUntilIdle();
    }
    // Null when the code's page was not made by MakeProbe, so a test that dereferences the result
    // must have registered that code.
    ProbePage* Probe(int code) { return dynamic_cast<ProbePage*>(view_->FindPage(code)); }
    // The codes whose page windows are visible.
    std::set<int> VisibleCodes() const {
        // A page object exists for each row, but most have no window until they are shown, hence
        // the IsWindow check before the style is read. The page's own WS_VISIBLE bit is tested, so
        // the state of its parents does not matter.
        std::set<int> codes;
        for (const CenterPageRow& row : kCenterPageRows) {
            CHqCenterChildView* page = view_->GetPage(row.row);
            if (page != nullptr && ::IsWindow(page->m_hWnd) && (page->GetStyle() & WS_VISIBLE))
                codes.insert(row.code);
        }
        return codes;
    }
    // Counts windows, not page objects. It dereferences each row without a null check, relying on
    // creation having filled all of them.
    int WindowCount() const {
        int count = 0;
        for (int row = 0; row < kCenterPageCount; ++row)
            count += ::IsWindow(view_->GetPage(row)->m_hWnd) ? 1 : 0;
        return count;
    }
    // Client coordinates of the view, so the result can be compared directly with the view's size
    // and margins wherever the popup is on the screen.
    CRect PageRect(CHqCenterChildView* page) const {
        CRect r;
        page->GetWindowRect(&r);
        view_->ScreenToClient(&r);
        return r;
    }

    CWnd parent_;
    std::unique_ptr<CHqCenterView> view_;
    std::vector<std::string> statusTexts;
};

TEST(CenterPageTableTest, RowsCodesAndRegistrations) {
    // The registry is shared by the whole process. Clearing it here and at the end keeps
    // registrations from leaking into or out of this test.
    ClearCenterPageRegistry();
    std::set<int> codes;
    for (int i = 0; i < kCenterPageCount; ++i) {
        EXPECT_EQ(kCenterPageRows[static_cast<std::size_t>(i)].row, i);
        codes.insert(kCenterPageRows[static_cast<std::size_t>(i)].code);
    }
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(kCenterPageCount));  // a code names one row
    // The samples include the first row (0) and the last (74), a row that names the base class
    // itself, and two rows without a title text (id 0).
    const struct {
        int code, row;
        const char* className;
        unsigned textId;
    } cases[] = {{18, 0, "CHqMonitorGroupView", 34257},  {52, 11, "CHqAlertSetView", 33574},
                 {110, 44, "CHqCenterChildView", 33079}, {22, 48, "CNimbusCenterView", 34373},
                 {134, 69, "CDevReportDataListView", 0}, {124, 74, "HqEmptyView", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(FindCenterPageRow(c.code), c.row);
        EXPECT_STREQ(kCenterPageRows[static_cast<std::size_t>(c.row)].className, c.className);
        EXPECT_EQ(kCenterPageRows[static_cast<std::size_t>(c.row)].textId, c.textId);
    }
    for (int code : {-1, 0, 17, 30, 108, 136, 1023}) EXPECT_EQ(FindCenterPageRow(code), -1) << code;

    // A constructor is refused for a code without a row and when it is null. The same code 19 is
    // accepted one line later with a real function.
    EXPECT_FALSE(RegisterCenterPageConstructor(30, &MakeProbe));
    EXPECT_FALSE(RegisterCenterPageConstructor(19, nullptr));
    EXPECT_TRUE(RegisterCenterPageConstructor(19, &MakeProbe));
    EXPECT_EQ(GetCenterPageConstructor(19), &MakeProbe);
    // Returns how many rows carry the class name. Two rows do here, those of codes 21 and 22, and
    // an unknown name gives 0 and registers nothing.
    EXPECT_EQ(RegisterCenterPageClass("CNimbusCenterView", &MakeProbe), 2);
    EXPECT_EQ(RegisterCenterPageClass("NoSuchView", &MakeProbe), 0);
    EXPECT_FALSE(RegisterCenterPageShownHandler(30, nullptr));
    // The argument is a row, not a code. 75 is one past the last row and -1 is what
    // FindCenterPageRow returns for an unknown code, so a failed lookup passed straight on gives
    // null.
    EXPECT_EQ(MakeCenterPage(75), nullptr);
    EXPECT_EQ(MakeCenterPage(-1), nullptr);
    EXPECT_NE(dynamic_cast<ProbePage*>(MakeCenterPage(1).get()), nullptr);
    // Row 2 has no constructor registered, so it still yields a page, only not a ProbePage.
    auto bare = MakeCenterPage(2);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(dynamic_cast<ProbePage*>(bare.get()), nullptr);
    ClearCenterPageRegistry();
    EXPECT_EQ(GetCenterPageConstructor(19), nullptr);
}

TEST_F(CenterViewTest, CreationBuildsEveryPageButMakesOnlyRows11And69Windows) {
    RegisterCenterPageConstructor(19, &MakeProbe);
    MakeView();
    for (int row = 0; row < kCenterPageCount; ++row) ASSERT_NE(view_->GetPage(row), nullptr) << row;
    EXPECT_NE(Probe(19), nullptr);  // the registered constructor
    EXPECT_EQ(dynamic_cast<ProbePage*>(view_->FindPage(18)), nullptr);  // the bare base
    // The current code is 18 from the start although no page is visible yet. That is why the first
    // event 18 cannot be treated as a repeat of the shown page.
    EXPECT_EQ(view_->GetCurrentCode(), 18);
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_TRUE(VisibleCodes().empty());
    for (int code : {52, 134}) {
        SCOPED_TRACE(code);
        CHqCenterChildView* page = view_->FindPage(code);
        ASSERT_TRUE(::IsWindow(page->m_hWnd));
        EXPECT_EQ(GetViewWindow(code), page->m_hWnd);
        EXPECT_EQ(::GetParent(page->m_hWnd), view_->m_hWnd);
        // The control id is the row, not the code: 52 gives 11 and 134 gives 69.
        EXPECT_EQ(page->GetDlgCtrlID(), FindCenterPageRow(code));
        EXPECT_EQ(page->GetStyle() & (WS_CHILD | WS_CLIPCHILDREN), WS_CHILD | WS_CLIPCHILDREN);
        // The view is 500 high with 4 pixels kept free above and below, so the page runs from 4 to
        // 500 - 4 = 496 over the full width.
        EXPECT_EQ(PageRect(page), CRect(0, 4, 800, 496));
    }
    char text[128] = {};
    ::GetWindowText(view_->FindPage(52)->m_hWnd, text, sizeof text);
    EXPECT_EQ(std::string(text), texts.LoadText(33574));
    EXPECT_FALSE(std::string(text).empty());
    ::GetWindowText(view_->FindPage(134)->m_hWnd, text, sizeof text);
    EXPECT_EQ(std::string(text), "");  // text id 0
    EXPECT_EQ(view_->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

// Language 1 is English and 0 is Chinese. Rows with text id 0 have no title of their own and are
// skipped.
TEST_F(CenterViewTest, EveryPageTitleTextExistsInBothLanguages) {
    for (int language : {1, 0}) {
        SetLanguage(language);
        for (const CenterPageRow& row : kCenterPageRows) {
            if (row.textId == 0) continue;
            EXPECT_FALSE(texts.LoadText(static_cast<int>(row.textId)).empty())
                << row.textId << " in language " << language;
        }
    }
}

TEST_F(CenterViewTest, TheFirstEvent18ShowsTheGroupPageAndEveryLaterOneSwitchesAgain) {
    RegisterCenterPageConstructor(18, &MakeProbe);
    RegisterCenterPageConstructor(19, &MakeProbe);
    MakeView();
    Show(18, "All objects");
    EXPECT_EQ(VisibleCodes(), std::set<int>{18});
    ProbePage* group = Probe(18);
    // A switch selects the page's current tab first, then builds the toolbar. Other tests compare
    // against this same order.
    EXPECT_EQ(group->calls, (std::vector<std::string>{"select 0", "toolbar"}));
    EXPECT_EQ(std::string(group->GetTitleText()), "All objects");
    EXPECT_EQ(GetViewWindow(kViewCodeMonitorGroupPage), group->m_hWnd);
    // Each switch sends one empty status text, so the size of statusTexts serves below as a count
    // of switches.
    EXPECT_EQ(statusTexts, std::vector<std::string>{""});
    // The two windows made at creation plus the group page, whose window was made by this first
    // show.
    EXPECT_EQ(WindowCount(), 3);

    // Moved out of place; the next event 18 puts it back and runs the switch again.
    group->SetWindowPos(nullptr, 50, 50, 100, 100, SWP_NOZORDER);
    Show(18, "Again");
    EXPECT_EQ(PageRect(group), CRect(0, 4, 800, 496));
    EXPECT_EQ(group->calls,
              (std::vector<std::string>{"select 0", "toolbar", "select 0", "toolbar"}));
    EXPECT_EQ(statusTexts.size(), 2u);
    EXPECT_EQ(std::string(group->GetTitleText()), "Again");

    Show(19, "Device");
    EXPECT_EQ(VisibleCodes(), std::set<int>{19});
    // The page being left is told that it is hidden, after all its earlier calls.
    EXPECT_EQ(group->calls.back(), "hide");
}

TEST_F(CenterViewTest, ASecondEventForTheShownPageOnlyRenamesIt) {
    RegisterCenterPageConstructor(19, &MakeProbe);
    MakeView();
    Show(19, "First");
    ProbePage* page = Probe(19);
    ASSERT_TRUE(::IsWindow(page->m_hWnd));
    // Emptied so that anything recorded afterwards can come only from the second event.
    page->calls.clear();
    page->SetWindowPos(nullptr, 20, 30, 200, 100, SWP_NOZORDER);
    Show(19, "Second");
    EXPECT_TRUE(page->calls.empty());
    // The page stays where it was put (20 + 200 = 220, 30 + 100 = 130), which proves no layout
    // ran. Code 18 behaves differently, as the test above shows.
    EXPECT_EQ(PageRect(page), CRect(20, 30, 220, 130));
    EXPECT_EQ(std::string(page->GetTitleText()), "Second");
    EXPECT_EQ(statusTexts.size(), 1u);
}

TEST_F(CenterViewTest, PagesKeepTheirStateWhileHidden) {
    RegisterCenterPageConstructor(19, &MakeProbe);
    MakeView();
    Show(19, "Device");
    ProbePage* page = Probe(19);
    page->tabCount = 3;
    page->SetWindowPos(nullptr, 0, 0, 800, 492, SWP_NOMOVE | SWP_NOZORDER);
    const HWND hwnd = page->m_hWnd;
    CRect tab = page->GetTabRect(2);
    // The click goes to the middle of the third tab, index 2, so that the page holds a state
    // different from the initial tab 0.
    Press(hwnd, tab.CenterPoint().x, 40);
    Release(hwnd, tab.CenterPoint().x, 40);
    ASSERT_EQ(page->GetCurrentTab(), 2);
    Show(20, "Report");
    EXPECT_FALSE(page->IsWindowVisible());
    // Dropped after the hide, so the list compared below holds only the calls of the second show.
    page->calls.clear();
    Show(19, "Device again");
    EXPECT_EQ(page->m_hWnd, hwnd);  // the same window
    EXPECT_EQ(page->GetCurrentTab(), 2);
    // The switch selects the tab the page remembers, 2, and not tab 0 as on a first show.
    EXPECT_EQ(page->calls, (std::vector<std::string>{"select 2", "toolbar"}));
}

TEST_F(CenterViewTest, AnUnknownCodeHidesEveryPage) {
    MakeView();
    Show(19, "Device");
    Show(20, "Report");
    // The two windows made at creation plus those of 19 and 20.
    EXPECT_EQ(WindowCount(), 4);
    Show(30, "Nothing");
    // The unknown code is still recorded as current. Therefore event 20 below counts as a switch
    // and shows the page again instead of only renaming it.
    EXPECT_EQ(view_->GetCurrentCode(), 30);
    EXPECT_TRUE(VisibleCodes().empty());
    EXPECT_EQ(WindowCount(), 4);
    // The title of the unknown code goes to no page, and the page last shown keeps its own.
    EXPECT_EQ(std::string(view_->FindPage(20)->GetTitleText()), "Report");
    Show(20, "Back");
    EXPECT_EQ(VisibleCodes(), std::set<int>{20});
}

TEST_F(CenterViewTest, CodesOfOneClassAreSeparatePages) {
    // One constructor serves both rows, but it runs once for each, so the two codes share neither
    // object, window, title nor slot on the bus.
    EXPECT_EQ(RegisterCenterPageClass("CNimbusCenterView", &MakeProbe), 2);
    MakeView();
    Show(21, "One");
    Show(22, "Two");
    ProbePage* first = Probe(21);
    ProbePage* second = Probe(22);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->m_hWnd, second->m_hWnd);
    EXPECT_EQ(std::string(first->GetTitleText()), "One");
    EXPECT_EQ(std::string(second->GetTitleText()), "Two");
    EXPECT_EQ(GetViewWindow(21), first->m_hWnd);
    EXPECT_EQ(GetViewWindow(22), second->m_hWnd);
}

TEST_F(CenterViewTest, TheEmptyPageHasNoWindowText) {
    MakeView();
    Show(124, "Empty");
    CHqCenterChildView* page = view_->FindPage(124);
    ASSERT_TRUE(::IsWindow(page->m_hWnd));
    EXPECT_TRUE(page->IsWindowVisible());
    // Starts non-empty so that a call which wrote nothing would not pass as an empty text.
    char text[64] = "x";
    ::GetWindowText(page->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(page->GetDlgCtrlID(), 74);
    // Beyond the broadcast range: reached through its slot only.
    EXPECT_EQ(GetViewWindow(kViewCodeEmptyPage), page->m_hWnd);
}

TEST_F(CenterViewTest, CreatePageAheadOfTheFirstShow) {
    MakeView();
    // Row -1 asks for the row to be found from the code. A row given explicitly is checked even
    // when the code is valid, so 75 with 121 fails.
    EXPECT_FALSE(view_->CreatePage(-1, 30));   // no such code
    EXPECT_FALSE(view_->CreatePage(-1, 52));   // made at creation
    EXPECT_FALSE(view_->CreatePage(75, 121));  // no such row
    ASSERT_TRUE(view_->CreatePage(-1, 121));
    CHqCenterChildView* page = view_->FindPage(121);
    const HWND made = page->m_hWnd;
    EXPECT_FALSE(page->IsWindowVisible());
    EXPECT_EQ(GetViewWindow(121), made);
    EXPECT_EQ(page->GetDlgCtrlID(), 59);
    // Refused because the window now exists, which keeps a second call from replacing it.
    EXPECT_FALSE(view_->CreatePage(-1, 121));
    Show(121, "TopN devices");
    // The show reuses the window made ahead, so a handle taken from CreatePage's result stays
    // valid.
    EXPECT_EQ(page->m_hWnd, made);
    EXPECT_EQ(VisibleCodes(), std::set<int>{121});
}

// Leaves the event's object readable from outside as the window text. The cast is unchecked: the
// object must be a null-terminated string, as both events below supply.
void RecordShown(CHqCenterChildView& page, void* object) {
    page.SetWindowText(static_cast<const char*>(object));
}

TEST_F(CenterViewTest, TheMapEditorsGetTheEventsObjectAndTwoPagesRefreshOnEveryShow) {
    RegisterCenterPageShownHandler(109, &RecordShown);
    RegisterCenterPageShownHandler(111, &RecordShown);
    RegisterCenterPageConstructor(37, &MakeProbe);
    RegisterCenterPageConstructor(38, &MakeProbe);
    MakeView();
    char topology[] = "topology map";
    char logic[] = "logic map";
    Show(109, "Topology", topology);
    Show(111, "Logic", logic);
    char text[64] = {};
    ::GetWindowText(view_->FindPage(109)->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "topology map");
    ::GetWindowText(view_->FindPage(111)->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "logic map");

    Show(37, "Maintenance");
    // The repeat does not switch pages, yet it refreshes this one, so 37 reaches 2 while 38, shown
    // once, has 1.
    Show(37, "Maintenance");
    Show(38, "Attendants");
    EXPECT_EQ(Probe(37)->refreshes, 2);
    EXPECT_EQ(Probe(38)->refreshes, 1);
}

TEST_F(CenterViewTest, ResizeLaysOutVisiblePagesWithOrWithoutMargins) {
    RegisterCenterPageConstructor(19, &MakeProbe);
    MakeView();
    Show(19, "Device");
    Show(20, "Report");
    CHqCenterChildView* hidden = view_->FindPage(19);
    CHqCenterChildView* shown = view_->FindPage(20);
    // Only the page visible at this moment follows the resize. The hidden one is laid out when it
    // is next switched to, which the second Show(19) checks.
    view_->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(PageRect(shown), CRect(0, 4, 600, 396));
    EXPECT_EQ(PageRect(hidden), CRect(0, 4, 800, 496));  // not touched while hidden
    Show(19, "Device");
    EXPECT_EQ(PageRect(hidden), CRect(0, 4, 600, 396));

    view_->SetPageMargin(FALSE);  // full screen
    view_->SetWindowPos(nullptr, 0, 0, 700, 450, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(PageRect(hidden), CRect(0, 0, 700, 450));
    Show(20, "Report");  // a switch always uses the margins
    // The margins are still switched off here, but the page gets 4 to 450 - 4 = 446. The setting
    // affects resizing only.
    EXPECT_EQ(PageRect(shown), CRect(0, 4, 700, 446));
    view_->SetPageMargin(TRUE);
    view_->SetWindowPos(nullptr, 0, 0, 640, 420, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(PageRect(shown), CRect(0, 4, 640, 416));
}

TEST_F(CenterViewTest, TheStripsAboveAndBelowThePageShowTheFrameBack) {
    // At 300 high the page area covers y 4 to 295. Thus 1 and 298 lie in the strips, and 295 is
    // the last line of a page.
    MakeView(CRect(0, 0, 400, 300));
    EXPECT_EQ(Pixel(view_->m_hWnd, 200, 1), SkinRgb("MAINFRAME_BACK"));
    EXPECT_EQ(Pixel(view_->m_hWnd, 0, 150), SkinRgb("MAINFRAME_BACK"));
    EXPECT_EQ(Pixel(view_->m_hWnd, 200, 150), SkinRgb("EDIT_TEXT"));
    EXPECT_EQ(Pixel(view_->m_hWnd, 200, 298), SkinRgb("MAINFRAME_BACK"));
    Show(110, "Overview");
    EXPECT_EQ(Pixel(view_->m_hWnd, 200, 2), SkinRgb("MAINFRAME_BACK"));
    EXPECT_EQ(Pixel(view_->m_hWnd, 0, 100), SkinRgb("MAINFRAME_BORDER"));  // the page's border
    EXPECT_EQ(Pixel(view_->m_hWnd, 200, 295), SkinRgb("MAINFRAME_BORDER"));
    EXPECT_EQ(Pixel(view_->m_hWnd, 200, 297), SkinRgb("MAINFRAME_BACK"));
}

TEST_F(CenterViewTest, DestructionDeletesEveryPage) {
    RegisterCenterPageClass("CNimbusCenterView", &MakeProbe);
    RegisterCenterPageConstructor(19, &MakeProbe);
    const int before = ProbePage::liveCount;
    MakeView();
    Show(19, "Device");
    // Three probes exist though one page is shown: code 19 and the two rows of the class. The
    // count is relative to what was alive before the view was made.
    EXPECT_EQ(ProbePage::liveCount, before + 3);
    // The handle is copied now because the page object is gone after the reset.
    const HWND page = view_->FindPage(19)->m_hWnd;
    view_.reset();
    EXPECT_EQ(ProbePage::liveCount, before);
    EXPECT_FALSE(::IsWindow(page));
}

TEST_F(CenterViewTest, ScreenshotOfAPageWithTabsInBothLanguages) {
    const struct {
        int language;
        const char* name;
        const char* title;
        std::vector<std::string> tabs;
    } cases[] = {
        {1,
         "centre-page-tabs-en",
         "Core switch 10.0.0.1",
         {"Summary", "Monitors", "Alerts", "History"}},
        {0, "centre-page-tabs-zh", "核心交换机 10.0.0.1", {"概要", "监测器", "告警", "历史"}},
    };
    RegisterCenterPageConstructor(19, &MakeProbe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLanguage(c.language);
        MakeView(CRect(0, 0, 900, 600));
        ProbePage* page = Probe(19);
        // The page object exists before its window, so its tabs can be set ahead of the first show
        // and are there when it is painted.
        page->tabCount = static_cast<int>(c.tabs.size());
        page->tabTitles = c.tabs;
        page->history = TRUE;
        Show(19, c.title);
        // Sent after Show because the page has no window to receive it before that.
        page->SendMessage(2080, 0, 0);
        MoveTo(page->m_hWnd, page->GetTabRect(2).CenterPoint().x, 40);
        EXPECT_EQ(page->GetHoverTab(), 2);
        EXPECT_TRUE(page->BackButton().IsWindowVisible());
        Shot(c.name);
        // The view goes away before the next round changes the language, so each picture comes
        // from pages created under its own language.
        view_.reset();
    }
}

}  // namespace
}  // namespace centre_test
