// The my-view list page on the headless desktop: filled once, kept current by the pane's
// notices, what clicks tell the pane and page 69, the delete stored first (last row first, a
// refused one kept on live memory), and pictures in both languages.
#include "console/pages/view/hq_my_view_group_manage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/core/my_view.h"
#include "console/core/view_codes.h"
#include "node_pages_fixture.h"

namespace my_view_group_test {
namespace {

// An aggregate, so tests can write expected notes as brace lists. The defaulted comparison checks
// all four fields and lets whole vectors of notes be compared, which checks the order of the notes
// too.
struct MyViewNote {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const MyViewNote&) const = default;
};

// Lets a failed comparison print the four numbers of a note; lParam appears as a plain number even
// where it carries a view's address.
std::ostream& operator<<(std::ostream& out, const MyViewNote& n) {
    return out << "{" << n.code << ", " << n.message << ", " << n.wParam << ", " << n.lParam << "}";
}

// One static vector shared by both note windows, so notes to the pane and to page 69 keep their
// common order of arrival. It outlives a single test, which is why SetUp empties it.
std::vector<MyViewNote>& MyViewNotes() {
    static std::vector<MyViewNote> notes;
    return notes;
}

// The user views pane and page 69: they keep what they are told (the page event's 2025 aside).
class MyViewNoteWindow : public CWnd {
public:
    explicit MyViewNoteWindow(int code) : code_(code) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Lower message numbers, among them those Windows sends while a window is created or
        // destroyed, are left out of the record. Every message still goes on to the base class.
        if (message >= 2030) MyViewNotes().push_back({code_, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int code_;
};

class MyViewGroupTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        // Created without WS_VISIBLE, so neither window shows up in the pictures.
        for (auto* window : {&pane, &myView})
            ASSERT_TRUE(window->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // The page's messages can be recorded only once these handles are registered under their
        // view codes. The notes of this window carry the code 12, as the expected lists below
        // show.
        RegisterViewWindow(kViewCodeUserViews, pane.m_hWnd);
        RegisterViewWindow(69, myView.m_hWnd);
        list.m_strUserId = "1";
        for (const char* label : {"Morning round", "Core links", "Storage"}) {
            auto* view = new HqMyView;
            view->m_strLabel = label;
            view->m_strRemark = std::string("about ") + label;
            list.m_views.push_back(view);
        }
        // Cleared last, so a test sees only what its own steps caused.
        MyViewNotes().clear();
    }
    void TearDown() override {
        // Unregistered before the windows are destroyed, so neither code is left naming a dead
        // handle.
        RegisterViewWindow(kViewCodeUserViews, nullptr);
        RegisterViewWindow(69, nullptr);
        pane.DestroyWindow();
        myView.DestroyWindow();
        NodePagesTest::TearDown();
    }

    // The hooks stand in for the message box, the loading and the storing, and record each call.
    // They capture the fixture, so the page must not outlive the test.
    std::unique_ptr<HqMyViewGroupManage> MakeListPage() {
        auto page = MakePage<HqMyViewGroupManage>();
        page->Hooks().notice = [this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        };
        page->Hooks().myViews = [this](bool reload) {
            loads.push_back(reload);
            return &list;
        };
        // The label is recorded before the answer, so a refused delete appears in `deletions` as
        // well. Returning false is the refusal.
        page->Hooks().deleteView = [this](HqMyView& view) {
            deletions.push_back(view.m_strLabel);
            return view.m_strLabel != refused;
        };
        page->SetTitleText(Text(33013).c_str());
        return page;
    }
    static std::vector<std::string> Labels(HqMyViewGroupManage& page) {
        std::vector<std::string> out;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            out.push_back(page.List().GetItemText(row, 0).GetString());
        return out;
    }
    // Counts along the list as it is now, without a range check. An index names another view once
    // an earlier one is gone, so take the pointer before deleting.
    HqMyView* View(int i) { return *std::next(list.m_views.begin(), i); }

    MyViewNoteWindow pane{kViewCodeUserViews};
    MyViewNoteWindow myView{69};
    MyViewList list;
    std::vector<bool> loads;
    std::vector<std::string> notices, deletions;
    std::string refused;
    unsigned answer = 6;
};

TEST_F(MyViewGroupTest, FilledOnceAndKeptCurrentByThePane) {
    auto page = MakeListPage();
    page->SendMessage(HqMyViewGroupManage::kShowMessage, 0, 0);
    // The second show must not load again: `loads` holds a single false.
    page->SendMessage(HqMyViewGroupManage::kShowMessage, 0, 0);
    EXPECT_EQ(loads, (std::vector<bool>{false}));
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Morning round", "Core links", "Storage"}));
    // The test plays the pane here: it changes the shared list first and sends the notice
    // afterwards.
    auto* added = new HqMyView;
    added->m_strLabel = "Night";
    list.m_views.push_back(added);
    page->SendMessage(HqMyViewGroupManage::kViewAddedMessage, 0, reinterpret_cast<LPARAM>(added));
    View(1)->m_strLabel = "Core links (new)";
    page->SendMessage(HqMyViewGroupManage::kViewChangedMessage, 0,
                      reinterpret_cast<LPARAM>(View(1)));
    // Only the row goes; the view itself stays in the list, which matters for the last count of
    // this test.
    page->SendMessage(HqMyViewGroupManage::kViewRemovedMessage, 0,
                      reinterpret_cast<LPARAM>(View(0)));
    // A removal notice without a view must leave the rows as they are.
    page->SendMessage(HqMyViewGroupManage::kViewRemovedMessage, 0, 0);
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Core links (new)", "Storage", "Night"}));
    // The stored views changed elsewhere: reloaded and handed to the pane.
    std::vector<MyViewList*> handed;
    page->Hooks().handToPane = [&](MyViewList* l) { handed.push_back(l); };
    page->SendMessage(HqMyViewGroupManage::kViewsChangedMessage, 0, 0);
    EXPECT_EQ(loads, (std::vector<bool>{false, true}));
    EXPECT_EQ(handed, (std::vector<MyViewList*>{&list}));
    // Three views from SetUp plus "Night" make four: the reload also brings back "Morning round",
    // whose row was removed above.
    EXPECT_EQ(Labels(*page).size(), 4u);
}

TEST_F(MyViewGroupTest, ClicksNameTheViewAndADoubleClickOpensIt) {
    auto page = MakeListPage();
    page->SendMessage(HqMyViewGroupManage::kShowMessage, 0, 0);
    // The records below are made by hand and select nothing by themselves, so the row is selected
    // first.
    page->List().SelectItem(2);
    NMLISTVIEW record{};
    record.hdr.hwndFrom = page->List().m_hWnd;
    record.hdr.idFrom = HqMyViewGroupManage::kListId;
    record.hdr.code = DSLN_LBUTTONDOWN;
    record.iItem = 2;
    page->SendMessage(WM_NOTIFY, HqMyViewGroupManage::kListId, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(page->ClickedView(), View(2));
    record.hdr.code = NM_DBLCLK;
    page->SendMessage(WM_NOTIFY, HqMyViewGroupManage::kListId, reinterpret_cast<LPARAM>(&record));
    // Checked after both clicks, so this is their joint result, in order. Each note carries the
    // address of the clicked view.
    EXPECT_EQ(MyViewNotes(),
              (std::vector<MyViewNote>{{12, 2060, 0, reinterpret_cast<LPARAM>(View(2))},
                                       {69, 2034, 0, reinterpret_cast<LPARAM>(View(2))},
                                       {12, 2060, 0, reinterpret_cast<LPARAM>(View(2))}}));
    EXPECT_EQ(node_pages_test::ShownBars(), (std::vector<std::string>{"TOOL_MYVIEW"}));
    // Bar commands the page does not run itself go to the pane.
    MyViewNotes().clear();
    // The bar command is passed on with its number in wParam and no view, while the edit command
    // below arrives as 257 together with the clicked view.
    EXPECT_EQ(page->SendMessage(HqMyViewGroupManage::kCommandMessage, 258, 0), 1);
    page->SendMessage(WM_COMMAND, HqMyViewGroupManage::kEditCommand, 0);
    EXPECT_EQ(MyViewNotes(),
              (std::vector<MyViewNote>{{12, 2045, 258, 0},
                                       {12, 2045, 257, reinterpret_cast<LPARAM>(View(2))}}));
}

TEST_F(MyViewGroupTest, DeletingStoresFirstAndARefusedRowKeepsALiveView) {
    auto page = MakeListPage();
    page->SendMessage(HqMyViewGroupManage::kShowMessage, 0, 0);
    // Fetched before the delete, while the indexes still fit. `storage` is later compared only as
    // an address and must not be dereferenced then.
    HqMyView* core = View(1);
    HqMyView* storage = View(2);
    refused = "Core links";
    for (int row = 0; row < 3; ++row) page->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    page->SendMessage(HqMyViewGroupManage::kCommandMessage, HqMyViewGroupManage::kDeleteCommand, 0);
    // Going from row 2 down to row 0 keeps the remaining row numbers valid: "Storage" goes, "Core
    // links" is refused and stays at row 1, then "Morning round" goes and "Core links" becomes row
    // 0.
    EXPECT_EQ(deletions, (std::vector<std::string>{"Storage", "Core links", "Morning round"}));
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Core links"}));
    // The refused row still points at a view of the list.
    ASSERT_EQ(list.m_views.size(), 1u);
    EXPECT_EQ(list.m_views.front(), core);
    EXPECT_EQ(reinterpret_cast<HqMyView*>(page->List().GetItemData(0)), core);
    EXPECT_EQ(core->m_strLabel, "Core links");
    EXPECT_EQ(notices, (std::vector<std::string>{Text(33767), Text(33625)}));
    // For each deleted view: page 69 forgets its changes and the view, the pane its item.
    const std::vector<MyViewNote> firstDelete{
        {69, 2036, 0, 0}, {69, 2034, 0, 0}, {12, 2050, 1, reinterpret_cast<LPARAM>(storage)}};
    // Two deletes with three notes each; the refused one adds none. It must be an ASSERT, because
    // the next check reads three notes from the start.
    ASSERT_EQ(MyViewNotes().size(), 6u);
    EXPECT_EQ(std::vector<MyViewNote>(MyViewNotes().begin(), MyViewNotes().begin() + 3),
              firstDelete);
}

TEST_F(MyViewGroupTest, PicturesInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        // Set before the page is made, since the title text is fetched while making it.
        UseLanguage(locale);
        auto page = MakeListPage();
        page->SendMessage(HqMyViewGroupManage::kShowMessage, 0, 0);
        page->Invalidate();
        // The language is part of the name, giving my_view_group_en for 1033 and my_view_group_zh
        // for 2052, so the two pictures stay apart.
        PageShot(std::string("my_view_group_") + (locale == 1033 ? "en" : "zh"));
        // Destroyed within the round, so the first page is gone before the next one is drawn.
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace my_view_group_test
