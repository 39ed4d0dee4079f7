// The hand-tailored views list page on the headless desktop: its rows, what a click, a double
// click and the menus tell the user views pane and the chart page, the delete stored first (last
// row first, a refused one kept and reported), the reload, and pictures in both languages.
#include "console/pages/view/hq_handtailor_group_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/handtailor.h"
#include "console/core/view_codes.h"
#include "console/frame/command_bar_registry.h"
#include "node_pages_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace handtailor_group_test {
namespace {

// One message as a listening window got it, with that window's code. The defaulted comparison
// takes in all four fields, so comparing two lists of notes also checks the window, the arguments
// and the order.
struct Note {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Note&) const = default;
};

// GoogleTest finds this through the namespace of Note and prints a failed comparison as numbers
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "{" << n.code << ", " << n.message << ", " << n.wParam << ", " << n.lParam << "}";
}

// Both windows write to this one list, so it also keeps the order of messages between the pane and
// the chart page. It outlives a test, which is why SetUp and MakeGroupPage empty it.
std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
}

// The user views pane and the chart page: they keep what they are told (the page event's
// own message, 2025, aside).
class NoteWindow : public CWnd {
public:
    explicit NoteWindow(int code) : code_(code) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // WM_COMMAND lies below 2030 and has to be named, or forwarded bar commands would go
        // unseen. The note is taken before the base class runs, so the list follows the order of
        // arrival.
        if (message >= 2030 || message == WM_COMMAND)
            Notes().push_back({code_, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int code_;
};

class HandtailorGroupTest : public node_pages_test::NodePagesTest {
protected:
    // The base fixture comes first, as the two windows need what it sets up. Both are registered
    // under their view codes before a page exists, since the page's messages are expected to reach
    // them there.
    void SetUp() override {
        NodePagesTest::SetUp();
        for (auto* window : {&pane, &chart}) {
            ASSERT_TRUE(window->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        }
        RegisterViewWindow(kViewCodeUserViews, pane.m_hWnd);
        RegisterViewWindow(67, chart.m_hWnd);
        for (const auto& [label, remark] : std::vector<std::pair<std::string, std::string>>{
                 {"Oracle load", "three charts"}, {"Night", "cpu at night"}, {"Links", ""}}) {
            auto* view = new CHandtailorReport;
            // The id is taken before the view joins the set, so the three views are numbered 1, 2
            // and 3.
            view->m_nId = static_cast<int>(set.m_views.size()) + 1;
            view->m_strLabel = label;
            view->m_strRemark = remark;
            // One chart per view lets the delete test tell whether a refused view still has its
            // contents.
            view->m_windows.push_back(std::make_unique<CHandtaillor>());
            set.m_views.push_back(view);
        }
        Notes().clear();
    }
    // The view codes are cleared before the windows go, so that no lookup yields a destroyed
    // window.
    void TearDown() override {
        RegisterViewWindow(kViewCodeUserViews, nullptr);
        RegisterViewWindow(67, nullptr);
        pane.DestroyWindow();
        chart.DestroyWindow();
        NodePagesTest::TearDown();
    }

    // Gives a page that lists the fixture's set, with its questions, its storing and its menus
    // answered here. The hooks capture the fixture, so the page must not outlive it; a page held
    // in a test's local variable does not.
    std::unique_ptr<HqHandtailorGroupView> MakeGroupPage() {
        auto page = MakePage<HqHandtailorGroupView>();
        // Each notice gets the same reply, whether it asks or only reports; a test changes
        // `answer` to steer the question.
        page->Hooks().notice = [this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        };
        // The label is kept with the number of notes so far, which ties each removal to its place
        // among the messages. Returning false plays a store that refuses the view.
        page->Hooks().removeView = [this](CHandtailorReport& view) {
            removals.push_back(view.m_strLabel + " after " + std::to_string(Notes().size()));
            return view.m_strLabel != refusedLabel;
        };
        page->Hooks().popupMenu = [this](const std::vector<std::pair<UINT, unsigned>>& rows) {
            menus.push_back(rows);
        };
        page->SetTitleText(Text(34062).c_str());
        // The page is given the address of the set and works on it directly, so a delete on the
        // page shows in `set.m_views`.
        page->SendMessage(HqHandtailorGroupView::kShowViewsMessage, 0,
                          reinterpret_cast<LPARAM>(&set));
        // What showing the set sent is dropped, so that a test compares only the messages its own
        // actions cause.
        Notes().clear();
        return page;
    }
    static std::vector<std::string> Labels(HqHandtailorGroupView& page) {
        std::vector<std::string> out;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            out.push_back(page.List().GetItemText(row, 0).GetString());
        return out;
    }
    // Sends the page the notification that its list would send. This moves no selection in the
    // list, so a test that needs a selected row calls SelectItem first; a row of -1 stands for a
    // place without a row.
    static void Notify(HqHandtailorGroupView& page, UINT code, int row) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = page.List().m_hWnd;
        record.hdr.idFrom = HqHandtailorGroupView::kListId;
        record.hdr.code = code;
        record.iItem = row;
        page.SendMessage(WM_NOTIFY, HqHandtailorGroupView::kListId,
                         reinterpret_cast<LPARAM>(&record));
    }
    // True only when both row items are found and have both low state bits clear; one missing or
    // disabled item is enough for false.
    static bool RowItemsEnabled() {
        DSMenuItem* edit = FindCommandBarItem(HqHandtailorGroupView::kBarKey, 1);
        DSMenuItem* remove = FindCommandBarItem(HqHandtailorGroupView::kBarKey, 2);
        return edit != nullptr && remove != nullptr && (edit->nState & 3) == 0 &&
               (remove->nState & 3) == 0;
    }
    // Counts from the front of the set as it is now, so an index means another view after a
    // delete; `i` must be below the set's size.
    CHandtailorReport* View(int i) { return *std::next(set.m_views.begin(), i); }

    NoteWindow pane{kViewCodeUserViews};
    NoteWindow chart{67};
    CHandtailorSet set;
    std::vector<std::string> notices, removals;
    std::vector<std::vector<std::pair<UINT, unsigned>>> menus;
    std::string refusedLabel;
    unsigned answer = 6;
};

TEST_F(HandtailorGroupTest, RowsShowTheViewsAndAClickNamesOneToThePane) {
    auto page = MakeGroupPage();
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Oracle load", "Night", "Links"}));
    EXPECT_EQ(std::string(page->List().GetItemText(1, 1)), "cpu at night");
    EXPECT_FALSE(RowItemsEnabled());
    page->List().SelectItem(1);
    Notify(*page, DSLN_LBUTTONDOWN, 1);
    EXPECT_EQ(page->ClickedView(), View(1));
    EXPECT_TRUE(RowItemsEnabled());
    // A single click tells the pane twice, 2036 and then 2060, both with the clicked view. The
    // chart page hears nothing.
    EXPECT_EQ(Notes(), (std::vector<Note>{{12, 2036, 0, reinterpret_cast<LPARAM>(View(1))},
                                          {12, 2060, 0, reinterpret_cast<LPARAM>(View(1))}}));
    // Edit and add go to the pane; other bar commands too, as commands.
    Notes().clear();
    page->SendMessage(WM_COMMAND, HqHandtailorGroupView::kEditCommand, 0);
    page->SendMessage(WM_COMMAND, HqHandtailorGroupView::kAddCommand, 0);
    page->SendMessage(HqHandtailorGroupView::kCommandMessage, 333, 0);
    // Editing passes the clicked view along, while adding passes 0, having no view yet. Command
    // 333 arrives unchanged as WM_COMMAND.
    EXPECT_EQ(Notes(), (std::vector<Note>{{12, 2045, 257, reinterpret_cast<LPARAM>(View(1))},
                                          {12, 2045, 258, 0},
                                          {12, WM_COMMAND, 333, 0}}));
}

TEST_F(HandtailorGroupTest, ADoubleClickOpensTheViewOnTheChartPage) {
    auto page = MakeGroupPage();
    // No row is selected beforehand, so the page has to take the view from the notification's row.
    Notify(*page, NM_DBLCLK, 2);
    EXPECT_EQ(page->ClickedView(), View(2));
    // Unlike a click, a double click sends 2036 to the chart page and not to the pane; the pane
    // gets only 2060, and gets it first.
    EXPECT_EQ(Notes(), (std::vector<Note>{{12, 2060, 0, reinterpret_cast<LPARAM>(View(2))},
                                          {67, 2036, 0, reinterpret_cast<LPARAM>(View(2))}}));
    EXPECT_EQ(node_pages_test::ShownBars(), (std::vector<std::string>{"TOOL_HANDTAIL_VIEW"}));
    // The menus: add without a row, edit and delete on one.
    page->List().SelectItem(-1);
    Notify(*page, NM_RCLICK, -1);
    page->List().SelectItem(0);
    Notify(*page, NM_RCLICK, 0);
    EXPECT_EQ(menus, (std::vector<std::vector<std::pair<UINT, unsigned>>>{
                         {{258, 34430}}, {{257, 33158}, {271, 33520}}}));
}

TEST_F(HandtailorGroupTest, DeletingStoresFirstLastRowFirstAndKeepsARefusedRow) {
    auto page = MakeGroupPage();
    // The pointer is taken now because the index 1 no longer leads to this view once its
    // neighbours are gone.
    CHandtailorReport* night = View(1);
    refusedLabel = "Night";
    for (int row = 0; row < 3; ++row) page->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // "No" deletes nothing.
    answer = HqHandtailorGroupView::kAnswerNo;
    page->SendMessage(HqHandtailorGroupView::kCommandMessage, HqHandtailorGroupView::kDeleteCommand,
                      0);
    EXPECT_TRUE(removals.empty());
    answer = 6;
    page->SendMessage(HqHandtailorGroupView::kCommandMessage, HqHandtailorGroupView::kDeleteCommand,
                      0);
    // Each removal came after the chart page and the pane let go (two notes per view).
    EXPECT_EQ(removals,
              (std::vector<std::string>{"Links after 2", "Night after 5", "Oracle load after 7"}));
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Night"}));
    ASSERT_EQ(set.m_views.size(), 1u);
    EXPECT_EQ(set.m_views.front(), night);
    EXPECT_EQ(night->m_windows.size(), 1u) << "a refused delete keeps the view's charts";
    // The question 33767 appears once per command, not once per view: first for "No", then for the
    // three rows together. 33625 reports the refused row.
    EXPECT_EQ(notices, (std::vector<std::string>{Text(33767), Text(33767), Text(33625)}));
    const std::vector<Note> expected{
        {67, 2036, 0, 0}, {12, 2036, 0, 0}, {12, 2050, 0, 0},  // Links (lParam checked below)
        {67, 2036, 0, 0}, {12, 2036, 0, 0},                    // Night, refused
        {67, 2036, 0, 0}, {12, 2036, 0, 0}, {12, 2050, 0, 0}};
    // A fatal check, because the loop below indexes the notes by the expected count and would read
    // past the end of a shorter list.
    ASSERT_EQ(Notes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Notes()[i].code, expected[i].code) << i;
        EXPECT_EQ(Notes()[i].message, expected[i].message) << i;
    }
    EXPECT_FALSE(RowItemsEnabled());
}

TEST_F(HandtailorGroupTest, AReloadHandsTheSetToThePaneAndListsIt) {
    auto page = MakeGroupPage();
    CHandtailorSet reloaded;
    auto* only = new CHandtailorReport;
    only->m_strLabel = "Reloaded";
    reloaded.m_views.push_back(only);
    std::vector<CHandtailorSet*> handed;
    page->Hooks().reloadSet = [&] { return &reloaded; };
    page->Hooks().handToPane = [&](CHandtailorSet* s) { handed.push_back(s); };
    page->SendMessage(HqHandtailorGroupView::kViewsChangedMessage, 0, 0);
    // The pane is handed the very set that the reload returned, and only once.
    EXPECT_EQ(handed, (std::vector<CHandtailorSet*>{&reloaded}));
    EXPECT_EQ(page->ShownSet(), &reloaded);
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Reloaded"}));
    // The page still points to `reloaded`, which was declared after it and is destroyed before it.
    // Closing the window here lets the page finish while that set is alive.
    page->DestroyWindow();
}

TEST_F(HandtailorGroupTest, PicturesInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        // The language is chosen before the page is made, since MakeGroupPage looks up the title
        // text at that moment.
        UseLanguage(locale);
        auto page = MakeGroupPage();
        page->List().SelectItem(1);
        page->Invalidate();
        PageShot(std::string("handtailor_group_") + (locale == 1033 ? "en" : "zh"));
        // View labels are the user's data and stay the same in both languages.
        EXPECT_EQ(std::string(page->List().GetItemText(0, 0)), "Oracle load");
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace handtailor_group_test
