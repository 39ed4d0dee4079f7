// The my-view page: a view's 25 panes built and laid out by its style, window lists from the
// server taken as the pane order only when they are a permutation of 0-24, the changed mark
// (layouts, exchanges, chart styles) with the save question on hiding, saving the order and
// style into the view, the title composed on selection, the page commands and the skip-menu mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_recorder.h"
#include "centre_fixture.h"
#include "console/core/my_view.h"
#include "console/core/view_codes.h"
#include "console/frame/center_page_table.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/pane_factory.h"
#include "foundation/containers/ptr_array.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace centre_test {
namespace {

// Replaces the four calls by which the page would store a view, show a menu, reload the list or
// ask a question, so a test needs neither a server nor someone at the screen. The probe records
// what the page passed and returns what the test has set.
class ProbeMyView : public HqCenterMyView {
public:
    bool answer = true;
    int questions = 0;
    // One entry per StoreView call, copied at the time of the call, so the size counts the saves
    // and later changes to the view don't alter an entry. savedStyles grows in step with it, but a
    // test that clears only one of the two loses the match by index.
    std::vector<WindowSlots> savedOrders;
    std::vector<int> savedStyles;
    int saveResult = 3;
    // What ReloadMyViews hands to the page. The probe only points at it, so the test that sets it
    // must keep the list alive while the page may reload.
    MyViewList* list = nullptr;
    int reloads = 0;
    // The rows of each menu shown: caption, or ">caption" for a pop-up's rows, "-" a separator.
    std::vector<std::vector<std::string>> menus;

protected:
    // Records the view as it stands when the store is requested. This shows whether the page wrote
    // its order and style into the view before storing it, not merely afterwards.
    int StoreView(HqMyView& view) override {
        savedOrders.push_back(view.m_windowList);
        savedStyles.push_back(view.m_nWindowStyle);
        return saveResult;
    }
    // Flattens the menu to two levels: a pop-up "Add" holding command 258 becomes "0 Add" followed
    // by ">258 Add view". Anything deeper is not recorded. No menu is tracked, so the call returns
    // at once and tests send the chosen command themselves.
    void TrackPaneMenu(CCustomMenu& menu, POINT) override {
        std::vector<std::string> rows;
        const DSMenuItem* root = menu.GetMenuItem();
        for (int i = 0; root != nullptr && i < vorn::PtrArrayGetCount(root->pSubItems); ++i) {
            auto* item = static_cast<DSMenuItem*>(vorn::PtrArrayGet(root->pSubItems, i));
            rows.push_back(item->nKind == 256
                               ? "-"
                               : std::to_string(item->nCommandId) + " " + item->szCaption);
            // Plain rows may have no sub-item array, hence the null test before the count is
            // taken.
            for (int j = 0;
                 item->pSubItems != nullptr && j < vorn::PtrArrayGetCount(item->pSubItems); ++j) {
                auto* sub = static_cast<DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, j));
                rows.push_back(">" + std::to_string(sub->nCommandId) + " " + sub->szCaption);
            }
        }
        // Added even when the menu has no root and the rows are empty, so menus.size() counts the
        // times the page wanted to show a menu.
        menus.push_back(rows);
    }
    MyViewList* ReloadMyViews() override {
        ++reloads;
        return list;
    }
    bool AskToSave() override {
        ++questions;
        return answer;
    }
};

class MyViewPageTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        // Makers are registered outside the fixture and would outlast another test. With none
        // left, command 593 has no chart pane to offer, which the full-screen test relies on.
        ClearPaneMakers();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     20, 20, 640, 470, nullptr, nullptr));
        // The client area is 600 by 430 (610 - 10 by 440 - 10). Centre() repeats these numbers, so
        // the two must change together.
        ASSERT_TRUE(page_.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(10, 10, 610, 440), &parent_, 39));
        // Set before any pane is selected, because the page remembers the first title it has and
        // composes later ones from it.
        page_.SetTitleText("My view");
        display->PumpUntilIdle();
    }
    // The child window goes before its parent, and both go before the base fixture is taken down,
    // since the two members themselves live on until after this method.
    void TearDown() override {
        page_.DestroyWindow();
        parent_.DestroyWindow();
        CentreTest::TearDown();
    }
    // The page keeps the address, not a copy, so a later save writes into the caller's own object.
    // Pumping lets the resulting window work finish before a test looks at the panes.
    void Show(HqMyView& view) {
        ::SendMessage(page_.m_hWnd, HqCenterMyView::kShowViewMessage, 0,
                      reinterpret_cast<LPARAM>(&view));
        display->PumpUntilIdle();
    }
    void Command(int command) {
        ::SendMessage(page_.m_hWnd, HqCenterMyView::kCommandMessage, static_cast<WPARAM>(command),
                      0);
        display->PumpUntilIdle();
    }
    // Windows reports a child as visible only if its ancestors are visible too, so this is
    // meaningful only while the page and its parent are shown.
    bool Visible(int id) { return ::IsWindowVisible(page_.GetPaneWindow(id)->m_hWnd) != FALSE; }
    // Takes a position in the layout, not a pane id; the two agree only while the pane order is
    // the identity. The area is the page without its top 30 pixels, and the result follows the
    // layout in force at the time of the call.
    CPoint Centre(int position) {
        RECT area{0, 30, 600, 430};
        RECT r{};
        CalcPaneRect(&r, &area, page_.GetLayoutType(), position);
        return CRect(r).CenterPoint();
    }
    // The pane id travels in wParam and its position sets the cursor, so after an exchange the
    // caller must pass both correctly.
    void Click(int paneId, int position, UINT down = WM_LBUTTONDOWN) {
        const CPoint at = Centre(position);
        // The button messages below carry no coordinates (lParam is 0), so the cursor has to be in
        // place before they are sent. The release is `down + 1`, as WM_LBUTTONUP and WM_RBUTTONUP
        // directly follow their press messages in value.
        MoveTo(page_.m_hWnd, at.x, at.y);
        ::SendMessage(page_.m_hWnd, down, static_cast<WPARAM>(paneId), 0);
        ::SendMessage(page_.m_hWnd, down + 1, static_cast<WPARAM>(paneId), 0);
        display->PumpUntilIdle();
    }

    CWnd parent_;
    ProbeMyView page_;
};

TEST_F(MyViewPageTest, ANewViewBuildsTwentyFivePanesAndShowsItsStyle) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    Show(view);
    EXPECT_EQ(page_.GetView(), &view);
    EXPECT_TRUE(page_.IsBuilt());
    EXPECT_EQ(page_.GetLayoutType(), 4);
    // The count is that of the panes the layout shows, not of the 25 that are built; the loop
    // below checks that the other 21 exist but stay hidden.
    EXPECT_EQ(page_.GetPaneCount(), 4);
    for (int id = 0; id < kMultiPaneMax; ++id) {
        ASSERT_NE(page_.GetPaneWindow(id), nullptr) << id;
        EXPECT_EQ(page_.GetPaneWindow(id)->GetDlgCtrlID(), 900 + id);
        EXPECT_EQ(Visible(id), id < 4) << id;
    }
    EXPECT_FALSE(page_.IsChanged());
    // Null unbinds the page and keeps the panes.
    ::SendMessage(page_.m_hWnd, HqCenterMyView::kShowViewMessage, 0, 0);
    EXPECT_EQ(page_.GetView(), nullptr);
}

TEST_F(MyViewPageTest, OnlyAPermutationOfThePanesIsTakenAsThePaneOrder) {
    WindowSlots reversed{};
    // Slot 0 holds pane 24 and slot 24 holds pane 0: a valid list that can't be confused with the
    // identity used as fallback.
    for (int i = 0; i < kMultiPaneMax; ++i) reversed[static_cast<std::size_t>(i)] = 24 - i;
    WindowSlots twice = IdentityWindowSlots();
    // Slot 5 now repeats pane 4 and pane 5 is missing. Every number is in range, so a range check
    // alone would let this list through.
    twice[5] = 4;
    WindowSlots tooLarge = IdentityWindowSlots();
    tooLarge[24] = 25;
    // Starts from the reversed list, so falling back to the identity is distinct from merely
    // repairing the one bad slot.
    WindowSlots negative = reversed;
    negative[0] = -1;
    WindowSlots huge = IdentityWindowSlots();
    // The largest 32-bit int: the range has to be tested before the number is used as an index.
    huge[3] = 2147483647;
    const struct {
        const char* what;
        WindowSlots list;
        bool kept;
    } cases[] = {
        {"reversed", reversed, true},   {"a pane twice", twice, false},
        {"pane 25", tooLarge, false},   {"a negative pane", negative, false},
        {"a huge number", huge, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HqMyView view;
        // Style 15 shows all 25 panes, so the visibility check below holds for whichever order was
        // taken.
        view.m_nWindowStyle = 15;
        view.m_windowList = c.list;
        Show(view);
        EXPECT_EQ(page_.GetPaneOrder(), c.kept ? c.list : IdentityWindowSlots());
        // The pane in the first slot starts selected: 24 for the reversed list, 0 when the list is
        // refused.
        EXPECT_EQ(page_.GetSelectedPane(), page_.GetPaneOrder()[0]);
        for (int id = 0; id < kMultiPaneMax; ++id) EXPECT_TRUE(Visible(id)) << id;
    }
}

TEST_F(MyViewPageTest, ChangesAreMarkedAndHidingAsksToSaveThem) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    Show(view);
    // The cases run on one page and one view, so each starts from what the previous one left. A
    // command added here must really change that state, or the page will not be marked.
    const struct {
        const char* what;
        int command;  // 0: an exchange by dragging
        bool answer;
        bool saved;
    } cases[] = {
        {"layout 7, saved", 7, true, true},
        {"layout 9, not saved", 9, false, false},
        {"an exchange, saved", 0, true, true},
        {"a chart style, saved", 330, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended with the page hidden.
        page_.ShowWindow(SW_SHOW);
        page_.answer = c.answer;
        page_.questions = 0;
        page_.savedStyles.clear();
        if (c.command == 0) {
            const CPoint from = Centre(0);
            const CPoint to = Centre(1);
            MoveTo(page_.m_hWnd, from.x, from.y);
            ::SendMessage(page_.m_hWnd, WM_LBUTTONDOWN,
                          static_cast<WPARAM>(page_.GetPaneOrder()[0]), 0);
            MoveTo(page_.m_hWnd, to.x, to.y);
            ::SendMessage(page_.m_hWnd, WM_MOUSEMOVE, 0, 0);
            ::SendMessage(page_.m_hWnd, WM_LBUTTONUP, 0, 0);
        } else {
            Command(c.command);
        }
        EXPECT_TRUE(page_.IsChanged());
        page_.HideOnClose();
        EXPECT_EQ(page_.questions, 1);
        // The mark goes whichever answer was given. A "no" drops the change, which is why the
        // second HideOnClose has nothing to ask about.
        EXPECT_FALSE(page_.IsChanged());
        EXPECT_EQ(page_.savedStyles.size(), c.saved ? 1u : 0u);
        EXPECT_FALSE(page_.IsWindowVisible());
        // Nothing changed since: no question.
        page_.HideOnClose();
        EXPECT_EQ(page_.questions, 1);
    }
    // 2036 clears the mark while the page shows a view and is visible.
    page_.ShowWindow(SW_SHOW);
    // Makes a fresh change, so that the message below has a mark to clear.
    Command(5);
    ::SendMessage(page_.m_hWnd, HqCenterMyView::kSavedMessage, 0, 0);
    EXPECT_FALSE(page_.IsChanged());
}

TEST_F(MyViewPageTest, SavingWritesTheOrderAndStyleIntoTheView) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    Show(view);
    const CPoint from = Centre(0);
    // Both points are worked out while layout 4 is in force; after command 11 the same position
    // could lie elsewhere.
    const CPoint to = Centre(3);
    MoveTo(page_.m_hWnd, from.x, from.y);
    ::SendMessage(page_.m_hWnd, WM_LBUTTONDOWN, 0, 0);
    MoveTo(page_.m_hWnd, to.x, to.y);
    ::SendMessage(page_.m_hWnd, WM_LBUTTONUP, 3, 0);
    // Changes the layout after the exchange, so the save has to carry both changes, and the new
    // layout must not reset the order.
    Command(11);
    Command(301);
    ASSERT_EQ(page_.savedOrders.size(), 1u);
    // Dragging position 0 onto position 3 swaps the two and leaves the rest: 3, 1, 2, 0, 4 and so
    // on up to 24.
    WindowSlots expected = IdentityWindowSlots();
    expected[0] = 3;
    expected[3] = 0;
    EXPECT_EQ(page_.savedOrders[0], expected);
    EXPECT_EQ(view.m_windowList, expected);
    EXPECT_EQ(view.m_nWindowStyle, 11);
    EXPECT_FALSE(page_.IsChanged());
    // Without a view there is nothing to save.
    ::SendMessage(page_.m_hWnd, HqCenterMyView::kShowViewMessage, 0, 0);
    Command(301);
    EXPECT_EQ(page_.savedOrders.size(), 1u);
}

TEST_F(MyViewPageTest, SelectingAPaneComposesTheTitleFromTheFirstTitle) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    Show(view);
    page_.GetPaneWindow(2)->SetWindowText("Core switch");
    // Pane 0 was selected until this click and has no text, so the title ends in a bare dot
    // although pane 2 has a name.
    Click(2, 2);
    EXPECT_EQ(page_.GetSelectedPane(), 2);
    // The left button updates the state of the pane selected before the click.
    EXPECT_EQ(std::string(page_.GetTitleText().GetString()), "My view.");
    Click(1, 1, WM_RBUTTONDOWN);
    EXPECT_EQ(std::string(page_.GetTitleText().GetString()), "My view.");
    Click(2, 2, WM_RBUTTONDOWN);
    EXPECT_EQ(std::string(page_.GetTitleText().GetString()), "My view.Core switch");
    // Another view: the title still starts with the one remembered first.
    HqMyView other;
    other.m_nWindowStyle = 4;
    Show(other);
    page_.GetPaneWindow(1)->SetWindowText("Disk");
    Click(1, 1, WM_RBUTTONDOWN);
    EXPECT_EQ(std::string(page_.GetTitleText().GetString()), "My view.Disk");
    // The composed title never becomes the new base. If it did, the title above would read "My
    // view.Core switch.Disk".
    EXPECT_EQ(page_.GetRememberedTitle(), "My view");
}

TEST_F(MyViewPageTest, FullScreenMaximiseAndTheSkipMenuMark) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    Show(view);
    // The right button selects pane 3, which stays empty for the commands below. Commands 334 and
    // 333 each toggle, so sending them twice returns the page to the layout.
    Click(3, 3, WM_RBUTTONDOWN);
    Command(334);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kMaximized);
    Command(334);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);
    Command(333);  // mode 0: the whole page
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kPageFullScreen);
    EXPECT_TRUE(page_.IsFullScreen());
    Command(333);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);
    EXPECT_FALSE(page_.IsFullScreen());
    // Edit, fill and clear on an empty pane change nothing; 593 offers no chart pane.
    for (int command : {257, 258, 271, 593}) {
        Command(command);
        EXPECT_FALSE(page_.IsChanged()) << command;
    }
    ::SendMessage(page_.m_hWnd, HqCenterMyView::kSkipMenuMessage, 0, 0);
    // The mark lasts for one right click: it stays set until the click below uses it up.
    EXPECT_TRUE(page_.IsMenuSkipped());
    Click(3, 3, WM_RBUTTONDOWN);
    EXPECT_FALSE(page_.IsMenuSkipped());
    // Hiding a page on the full screen leaves the full screen first.
    Command(333);
    page_.HideOnClose();
    EXPECT_FALSE(page_.IsFullScreen());
}

TEST_F(MyViewPageTest, ThePaneMenuFitsThePaneAndItsCommandsRunAsThePagesOwn) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    Show(view);
    // The window text is the only difference between the two panes clicked next, and it decides
    // whether the menu offers Edit and Delete or Add.
    page_.GetPaneWindow(1)->SetWindowText("Disk");
    Click(2, 2, WM_RBUTTONDOWN);
    Click(1, 1, WM_RBUTTONDOWN);
    ASSERT_EQ(page_.menus.size(), 2u);
    EXPECT_EQ(page_.menus[0], (std::vector<std::string>{"0 Add", ">258 Add view", "-",
                                                        "110 Full screen", "111 Maximize"}));
    EXPECT_EQ(page_.menus[1], (std::vector<std::string>{"112 Edit", "113 Delete", "-",
                                                        "110 Full screen", "111 Maximize"}));
    // A pane that showed its own menu for this click: no page menu, once.
    ::SendMessage(page_.m_hWnd, HqCenterMyView::kSkipMenuMessage, 0, 0);
    Click(1, 1, WM_RBUTTONDOWN);
    EXPECT_EQ(page_.menus.size(), 2u);
    Click(1, 1, WM_RBUTTONDOWN);
    EXPECT_EQ(page_.menus.size(), 3u);
    // The menu's maximise runs command 334; its texts then follow the mode.
    ::SendMessage(page_.m_hWnd, WM_COMMAND, 111, 0);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kMaximized);
    // A point well inside the maximised pane; Centre() would still answer for the four-pane
    // layout. Only the release is sent, since that is what brings up the menu.
    MoveTo(page_.m_hWnd, 300, 200);
    ::SendMessage(page_.m_hWnd, WM_RBUTTONUP, 1, 0);
    ASSERT_EQ(page_.menus.size(), 4u);
    EXPECT_EQ(page_.menus[3].back(), "111 Restore");
    ::SendMessage(page_.m_hWnd, WM_COMMAND, 111, 0);
    EXPECT_EQ(page_.GetMode(), HqCenterMultiChildView::kLayout);
    // Chart style from the menu marks the page changed.
    ::SendMessage(page_.m_hWnd, WM_COMMAND, 121, 0);
    // The menu's own ids are translated to page commands: 121 marks the page just as a chart-style
    // command sent directly does.
    EXPECT_TRUE(page_.IsChanged());
}

TEST_F(MyViewPageTest, ReloadRebuildsAViewStillThereAndLeavesAVanishedOne) {
    frame_bus_test::BusRecorder bus;
    bus.Add(kViewCodeMyViewGroups);
    MyViewList list;
    auto* kept = new HqMyView;
    kept->m_nNumber = 4;
    kept->m_nWindowStyle = 4;
    list.m_views.push_back(kept);
    page_.list = &list;
    // A vanished view is unbound and the group list told to reload whether or not the page is
    // visible; the group page is opened only when the operator was looking at the lost view.
    const struct {
        const char* what;
        bool visible;
        bool vanished;
        bool bound;   // still shows the view afterwards
        bool opened;  // the group list page opened
    } cases[] = {
        {"there, shown", true, false, true, false},
        {"vanished, shown", true, true, false, true},
        {"vanished, hidden", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bus.ClearJournal();
        // The fired events are kept in a static list apart from the bus journal, so both must be
        // emptied or the counts would include the previous case.
        frame_bus_test::BusRecorder::Events().clear();
        page_.ShowWindow(SW_SHOW);
        // Binds the view again, because a vanished case leaves the page without one.
        Show(*kept);
        if (c.vanished) list.m_views.remove(kept);  // gone from the server's list
        // Visibility is set only after the view has been bound, so it is the reload alone that
        // meets a hidden page.
        page_.ShowWindow(c.visible ? SW_SHOW : SW_HIDE);
        ::SendMessage(page_.m_hWnd, HqCenterMyView::kReloadMessage, 0, 0);
        bus.Pump();
        EXPECT_EQ(page_.GetView() != nullptr, c.bound);
        // The group list is told to reload (it also hears the events broadcast meanwhile).
        int told = 0;
        for (const auto& message : bus.To(kViewCodeMyViewGroups))
            if (message.message == HqCenterMyView::kCommandMessage) {
                ++told;
                EXPECT_EQ(message.wParam, 309u);
            }
        EXPECT_EQ(told, c.bound ? 0 : 1);
        int opened = 0;
        for (const auto& fired : frame_bus_test::BusRecorder::Events())
            if (fired.event == kViewEventShowPage && fired.dataTarget == kViewCodeMyViewGroups) {
                ++opened;
                EXPECT_EQ(fired.senderCode, 6);
                EXPECT_EQ(fired.dataSource, 12);
            }
        EXPECT_EQ(opened, c.opened ? 1 : 0);
        if (c.vanished) list.m_views.push_back(kept);  // back for the next case
    }
    // Without a view, 2071 asks nothing.
    const int before = page_.reloads;
    ::SendMessage(page_.m_hWnd, HqCenterMyView::kReloadMessage, 0, 0);
    // Relies on the last case having unbound the page; a case appended to the table that keeps the
    // view would break this check.
    EXPECT_EQ(page_.reloads, before);
}

TEST_F(MyViewPageTest, RegistersForPageSixtyNine) {
    // Succeeds only while the page code is still free, so this must come before
    // RegisterMultiPanePages, which then finds it taken.
    EXPECT_TRUE(RegisterMyViewPage());
    auto page = GetCenterPageConstructor(kViewCodeMyView)();
    EXPECT_NE(dynamic_cast<HqCenterMyView*>(page.get()), nullptr);
    EXPECT_EQ(RegisterMultiPanePages(), 0);  // 69 is taken
}

}  // namespace
}  // namespace centre_test
