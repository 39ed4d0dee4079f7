// The user views pane on the headless desktop over a data document of the stand-in data server
// (the sample's hand-tailored view and my-view of user 1): its tabs and what they tell the
// pages, double clicks and menus, edit, add and delete stored first (the server's keys looked
// at, refusals through a scripted store), the pages' messages, and pictures of both tabs.
#include "console/navigation/hq_tarvex_left_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/core/handtailor.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/my_view.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/frame/command_bar_registry.h"
#include "data_server_fixture.h"
#include "left_frame_fixture.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

// One bus event as the journal keeps it. The page stays 0 for a tool bar event, whose text is the
// bar key. The defaulted comparison lets a test compare whole journals, so the order of events
// counts as well as their content.
struct UserViewEvent {
    int event;
    int page;
    std::string text;
    bool operator==(const UserViewEvent&) const = default;
};

// Lets a failed EXPECT_EQ print entries in clear text. It has to stand in the struct's namespace,
// where gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const UserViewEvent& e) {
    return out << "{" << e.event << ", " << e.page << ", \"" << e.text << "\"}";
}

// The bus takes a plain function pointer, which cannot carry the fixture, so the handler writes to
// this shared journal. It lives as long as the process and would hand one test's events to the
// next if SetUp did not clear it.
std::vector<UserViewEvent>& UserViewEvents() {
    static std::vector<UserViewEvent> journal;
    return journal;
}

// The event number decides what data points at, so each cast stands behind its own check. The
// strings are copied, which keeps the entry good after the sender's record is gone, and a null
// title or key becomes empty text because a std::string must not be built from null.
int RecordUserViewEvent(HWND, int, int event, int, void* data) {
    UserViewEvent entry{event, 0, {}};
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        entry.page = page->pageCode;
        entry.text = page->title != nullptr ? page->title : "";
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        entry.text = bar->barKey != nullptr ? bar->barKey : "";
    }
    UserViewEvents().push_back(entry);
    return 1;
}

struct UserPageNote {
    int code;
    UINT message;
    LPARAM lParam;
    bool operator==(const UserPageNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const UserPageNote& n) {
    return out << "{" << n.code << ", " << n.message << ", " << n.lParam << "}";
}

std::vector<UserPageNote>& UserPageNotes() {
    static std::vector<UserPageNote> notes;
    return notes;
}

// Notes messages from 2025 up to and including 2399 and answers 0; the rest takes the default way.
// The messages of window creation fall below that range, so nothing is noted before SetUp has put
// the view code into the window's user data.
LRESULT CALLBACK UserViewsPageProc(HWND wnd, UINT message, WPARAM, LPARAM lParam) {
    if (message >= 2025 && message < 2400) {
        UserPageNotes().push_back(
            {static_cast<int>(::GetWindowLongPtr(wnd, GWLP_USERDATA)), message, lParam});
        return 0;
    }
    return ::DefWindowProc(wnd, message, 0, lParam);
}

// The fixture plays the parts around the pane: host window, pages, dialog, notice box and, on
// request, the store. MakePane looks at refusingStore once, so a test sets it before that call.
// The lambdas read typed and answer each time they run, so those two may change between commands.
class UserViewsPaneTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before anything is built on the server. TearDown still runs after such a return and
        // therefore has to cope with a null display and a host without a window.
        if (HasFatalFailure()) return;
        display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 700, RGB(0, 96, 128));
        InitViewEventBus();
        UseLanguage(1);
        RegisterCommandBars();
        UserViewEvents().clear();
        UserPageNotes().clear();
        SetViewEventHandler(kViewEventShowPage, &RecordUserViewEvent);
        SetViewEventHandler(kViewEventToolBar, &RecordUserViewEvent);
        WNDCLASS page{};
        page.lpfnWndProc = &UserViewsPageProc;
        // The class is not unregistered by this fixture and the result of the registration is not
        // looked at: a later test in the same process can go on using the class under this name,
        // with the same procedure.
        page.lpszClassName = "UserViewsTestPage";
        ::RegisterClass(&page);
        // 66 and 67 are the pages of the hand-tailored group and of one such view, 68 and 69 those
        // of the my-views. With a window registered under each code, the messages the pane sends
        // by view code land in UserViewsPageProc.
        for (int code : {66, 67, 68, 69}) {
            HWND wnd = ::CreateWindowEx(0, "UserViewsTestPage", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
            ::SetWindowLongPtr(wnd, GWLP_USERDATA, code);
            RegisterViewWindow(code, wnd);
            pageWindows.push_back(wnd);
        }
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  20, 20, 250, 600, nullptr, nullptr));
        document = std::make_unique<CHqDataDocoment>();
    }
    void TearDown() override {
        // The pane goes first: it is a child of the host and was given a bare pointer to the
        // document, so both must outlast it. Its display goes after all windows, with one more
        // pump for what their destruction left in the queue.
        pane.reset();
        for (HWND wnd : pageWindows) ::DestroyWindow(wnd);
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        if (display) display->PumpUntilIdle();
        InitViewEventBus();
        document.reset();
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
        DataServerFixture::TearDown();
    }

    // Builds the pane, opens the given tab and throws away what that opening told the bus and the
    // pages. A test thus starts with empty journals and sees the effects of its own steps. The
    // reference is good until pane is reset or replaced.
    HqTarvexLeftView& MakePane(int tab) {
        pane = std::make_unique<HqTarvexLeftView>();
        pane->UseDocument(document.get());
        // Stands for the message box: it writes the text down and gives back answer, so questions
        // and refusals share one list in the order they came.
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        });
        // An empty typed name plays a cancelled dialog and leaves the form as the pane filled it.
        // Otherwise the four typed fields replace the pane's, while the title stays the pane's own
        // and is written down either way.
        pane->SetViewDialog([this](CWnd*, HqTarvexLeftView::ViewForm& form) {
            dialogTitles.push_back(form.title);
            shownForm = form;
            if (typed.name.empty()) return false;
            form.name = typed.name;
            form.remark = typed.remark;
            form.style = typed.style;
            form.interval = typed.interval;
            return true;
        });
        // One refusing function serves the three hand-tailored operations and another the three
        // my-view ones, so that each attempt is counted and turned down. Without the flag the pane
        // keeps its own store, and the tests look for the resulting keys on the server.
        if (refusingStore) {
            HqTarvexLeftView::ViewStore store;
            store.addHandtail = store.saveHandtail =
                store.removeHandtail = [this](CHandtailorReport&) { return Refused(); };
            store.addMyView = store.saveMyView =
                store.deleteMyView = [this](HqMyView&) { return Refused(); };
            pane->SetViewStore(std::move(store));
        }
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a reference.
        EXPECT_TRUE(
            pane->Create(nullptr, "Views", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600), &host, 2));
        RegisterViewWindow(kViewCodeUserViews, pane->m_hWnd);
        // The tests switch tabs with this pair of calls followed by a pump. Here the pump comes
        // before the clearing, so that a message still queued by the opening cannot turn up later
        // among the test's own notes.
        pane->SetCurrentTab(tab);
        pane->SelectTab(tab);
        display->PumpUntilIdle();
        UserViewEvents().clear();
        UserPageNotes().clear();
        return *pane;
    }
    bool Refused() {
        ++refusals;
        return false;
    }

    // Lists the first level below the root in sibling order. A tree without a root and a root
    // without children both give an empty list, so a test that must tell them apart has to ask for
    // the root itself.
    std::vector<std::string> ChildTexts(int tab) {
        std::vector<std::string> out;
        CDSTreeCtrl::Node* root = pane->Tree(tab).GetRootItem();
        for (CDSTreeCtrl::Node* c = root != nullptr ? root->pChild : nullptr; c != nullptr;
             c = c->pNext)
            out.push_back(c->szText);
        return out;
    }
    // Finds the first child with exactly this text, or null. Comparing through std::string
    // compares characters, where two plain pointers would compare addresses.
    CDSTreeCtrl::Node* Child(int tab, const std::string& text) {
        CDSTreeCtrl::Node* root = pane->Tree(tab).GetRootItem();
        for (CDSTreeCtrl::Node* c = root != nullptr ? root->pChild : nullptr; c != nullptr;
             c = c->pNext)
            if (text == c->szText) return c;
        return nullptr;
    }
    // The assertion leaves this helper alone and the calling test runs on, so a missing item shows
    // up as this failure first and possibly as others after it.
    void Select(int tab, CDSTreeCtrl::Node* item) {
        ASSERT_NE(item, nullptr);
        pane->Tree(tab).SelectItem(item);
    }
    // Sends the pane the notice a tree gives its parent, without moving a mouse. The record names
    // no item, so the selection made just before is what tells the pane which view was meant.
    void DoubleClick(int tab, CDSTreeCtrl::Node* item) {
        Select(tab, item);
        NMDSTREE record{};
        record.hdr.hwndFrom = pane->Tree(tab).m_hWnd;
        record.hdr.idFrom = HqTarvexLeftView::kTreeId;
        record.hdr.code = DSTN_DBLCLK;
        pane->SendMessage(WM_NOTIFY, HqTarvexLeftView::kTreeId, reinterpret_cast<LPARAM>(&record));
    }
    // Asks the server and not the document or the pane. The answer is whether the listing
    // succeeded; the names it returns are not looked at.
    bool ServerHasKey(const std::string& path) {
        std::list<std::string> names;
        return ListIniSubKeys(server, path, names);
    }
    // Pumps first so that pending paints are in the picture. The check covers that a file could be
    // captured, not what the picture shows.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-navigation");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Members are destroyed in reverse order of declaration, so even without the resets in
    // TearDown the pane would go before the document and the document before the display.
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    std::unique_ptr<CHqDataDocoment> document;
    std::unique_ptr<HqTarvexLeftView> pane;
    CWnd host;
    std::vector<HWND> pageWindows;
    bool refusingStore = false;
    int refusals = 0;
    // 6 lets a delete go on; a test sets kAnswerNo to stop it.
    unsigned answer = 6;
    HqTarvexLeftView::ViewForm typed;
    HqTarvexLeftView::ViewForm shownForm;
    std::vector<std::string> notices, dialogTitles;
};

// Goes to the my-views and back, since MakePane has dropped the events of the first opening. Both
// ways the page is shown before its tool bar, and the page then gets one message.
TEST_F(UserViewsPaneTest, TabsListTheStoredViewsAndOpenTheirGroupPages) {
    HqTarvexLeftView& view = MakePane(0);
    EXPECT_EQ(view.GetTabCount(), 2);
    EXPECT_EQ(std::string(view.GetTabTitle(0)), Text(34062));
    EXPECT_EQ(std::string(view.GetTabTitle(1)), Text(33013));
    EXPECT_STREQ(view.GetTabIcon(0), "GaugeViewIcon");
    EXPECT_STREQ(view.GetTabIcon(1), "MYVIEW");
    ASSERT_NE(view.HandtailSet(), nullptr);
    ASSERT_EQ(view.HandtailSet()->m_views.size(), 1u);
    EXPECT_EQ(std::string(view.Tree(0).GetRootItem()->szText), Text(34550));
    // The expected label comes from the loaded set and not from a literal, so the check is that
    // the tree and the set agree, whatever the sample calls the view.
    EXPECT_EQ(ChildTexts(0),
              (std::vector<std::string>{view.HandtailSet()->m_views.front()->m_strLabel}));

    view.SetCurrentTab(1);
    view.SelectTab(1);
    display->PumpUntilIdle();
    ASSERT_NE(view.MyViews(), nullptr);
    EXPECT_EQ(ChildTexts(1).size(), view.MyViews()->m_views.size());
    EXPECT_FALSE(ChildTexts(1).empty());
    EXPECT_EQ(UserViewEvents(),
              (std::vector<UserViewEvent>{{kViewEventShowPage, 68, Text(34304)},
                                          {kViewEventToolBar, 0, "TOOL_MYVIEW_GROUP"}}));
    // The my-view group page is sent no object, while the hand-tailored one below is handed the
    // whole set, so the two messages differ in number and in lParam.
    EXPECT_EQ(UserPageNotes(), (std::vector<UserPageNote>{{68, 2034, 0}}));
    EXPECT_FALSE(view.Tree(0).IsWindowVisible());
    EXPECT_TRUE(view.Tree(1).IsWindowVisible());

    UserViewEvents().clear();
    UserPageNotes().clear();
    view.SetCurrentTab(0);
    view.SelectTab(0);
    display->PumpUntilIdle();
    EXPECT_EQ(UserViewEvents(),
              (std::vector<UserViewEvent>{{kViewEventShowPage, 66, Text(34550)},
                                          {kViewEventToolBar, 0, "TOOL_HANDTAIL_GROUP"}}));
    EXPECT_EQ(
        UserPageNotes(),
        (std::vector<UserPageNote>{{66, 2036, reinterpret_cast<LPARAM>(view.HandtailSet())}}));
}

// A double click goes one step deeper than choosing the tab: page 67 or 69 instead of 66 or 68,
// titled with the view's own label and given the view itself.
TEST_F(UserViewsPaneTest, DoubleClicksOpenTheViewPagesAndMenusFitTheItem) {
    HqTarvexLeftView& view = MakePane(0);
    CHandtailorReport* tailored = view.HandtailSet()->m_views.front();
    DoubleClick(0, Child(0, tailored->m_strLabel));
    EXPECT_EQ(view.CurrentHandtail(), tailored);
    EXPECT_EQ(UserViewEvents(),
              (std::vector<UserViewEvent>{{kViewEventShowPage, 67, tailored->m_strLabel},
                                          {kViewEventToolBar, 0, "TOOL_HANDTAIL_VIEW"}}));
    EXPECT_EQ(UserPageNotes(),
              (std::vector<UserPageNote>{{67, 2036, reinterpret_cast<LPARAM>(tailored)}}));
    // Menus: the root offers add, a view edit and delete.
    EXPECT_EQ(view.MenuRowsFor(view.Tree(0).GetRootItem()),
              (std::vector<std::pair<UINT, unsigned>>{{258, 34430}}));
    EXPECT_EQ(view.MenuRowsFor(Child(0, tailored->m_strLabel)),
              (std::vector<std::pair<UINT, unsigned>>{{257, 33158}, {271, 33520}}));

    view.SetCurrentTab(1);
    view.SelectTab(1);
    display->PumpUntilIdle();
    UserViewEvents().clear();
    UserPageNotes().clear();
    // The my-view list is asked for after the switch to its tab; the first test does the same
    // before it reads the list.
    HqMyView* mine = view.MyViews()->m_views.front();
    DoubleClick(1, Child(1, mine->m_strLabel));
    EXPECT_EQ(view.CurrentMyView(), mine);
    EXPECT_EQ(UserViewEvents(),
              (std::vector<UserViewEvent>{{kViewEventShowPage, 69, mine->m_strLabel},
                                          {kViewEventToolBar, 0, "TOOL_MYVIEW"}}));
    EXPECT_EQ(UserPageNotes(),
              (std::vector<UserPageNote>{{69, 2034, reinterpret_cast<LPARAM>(mine)}}));
}

TEST_F(UserViewsPaneTest, AddingAHandTailoredViewStoresItFirst) {
    HqTarvexLeftView& view = MakePane(0);
    // The fields are title, name, remark, style and interval. The title is left empty because the
    // scripted dialog never copies it into the form.
    typed = {"", "Night trends", "cpu at night", 4, 60};
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kAddCommand, 0);
    EXPECT_EQ(dialogTitles, (std::vector<std::string>{Text(33636)}));
    ASSERT_EQ(view.HandtailSet()->m_views.size(), 2u);
    CHandtailorReport* added = view.HandtailSet()->m_views.back();
    EXPECT_EQ(added->m_strLabel, "Night trends");
    EXPECT_EQ(added->m_nWindowStyle, 4);
    EXPECT_EQ(added->m_nInterval, 60);
    EXPECT_TRUE(ServerHasKey(added->KeyPath())) << added->KeyPath();
    ASSERT_NE(Child(0, "Night trends"), nullptr);
    EXPECT_EQ(view.Tree(0).GetSelectedItem(), Child(0, "Night trends"));
    // The chart page hears of the new view first, then the group page gets the set that now holds
    // it. No pump stands between the command and this check, so both messages must arrive while
    // the command runs.
    EXPECT_EQ(UserPageNotes(), (std::vector<UserPageNote>{
                                   {67, 2054, reinterpret_cast<LPARAM>(added)},
                                   {66, 2036, reinterpret_cast<LPARAM>(view.HandtailSet())}}));
}

TEST_F(UserViewsPaneTest, RefusedStoresChangeNothingAndSaySo) {
    // Has to be set before MakePane, which installs the refusing store as it builds the pane.
    refusingStore = true;
    HqTarvexLeftView& view = MakePane(0);
    CHandtailorReport* tailored = view.HandtailSet()->m_views.front();
    const std::string label = tailored->m_strLabel;
    typed = {"", "Renamed", "", 2, 30};
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kAddCommand, 0);
    // Edit and delete act on the selected item, so the view is selected again after the add
    // attempt.
    Select(0, Child(0, label));
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kEditCommand, 0);
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kDeleteCommand, 0);
    EXPECT_EQ(refusals, 3);
    // Four notices for three refusals: one for the add, one for the edit, and for the delete first
    // the question and then the refusal. The answer 6 is what lets the delete get as far as the
    // store.
    EXPECT_EQ(notices,
              (std::vector<std::string>{Text(34301), Text(34301), Text(33392), Text(33625)}));
    EXPECT_EQ(view.HandtailSet()->m_views.size(), 1u);
    EXPECT_EQ(tailored->m_strLabel, label) << "the edit was put back";
    EXPECT_EQ(ChildTexts(0), (std::vector<std::string>{label}));
    // Only the chart page's release before the delete went out.
    EXPECT_EQ(UserPageNotes(), (std::vector<UserPageNote>{{67, 2036, 0}}));

    view.SetCurrentTab(1);
    view.SelectTab(1);
    display->PumpUntilIdle();
    const std::vector<std::string> before = ChildTexts(1);
    HqMyView* mine = view.MyViews()->m_views.front();
    notices.clear();
    Select(1, Child(1, mine->m_strLabel));
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kEditCommand, 0);
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kDeleteCommand, 0);
    // The same for a my-view without an add: the edit's refusal, the delete's question under
    // another text, then the delete's refusal.
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34301), Text(33913), Text(33625)}));
    EXPECT_EQ(ChildTexts(1), before);
    EXPECT_EQ(view.MyViews()->m_views.front(), mine);
}

// Edits the same view twice. The first edit keeps the window style and leaves the pages alone; the
// second changes just the style, and then both my-view pages hear of it.
TEST_F(UserViewsPaneTest, EditingAMyViewTellsThePagesOnlyOfANewLayout) {
    HqTarvexLeftView& view = MakePane(1);
    HqMyView* mine = view.MyViews()->m_views.front();
    Select(1, Child(1, mine->m_strLabel));
    // Takes the style from the view itself, so this edit cannot count as a new layout whatever
    // style the sample has.
    typed = {"", "Renamed view", "remark", mine->m_nWindowStyle, 60};
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kEditCommand, 0);
    EXPECT_EQ(dialogTitles, (std::vector<std::string>{Text(33914)}));
    EXPECT_EQ(mine->m_strLabel, "Renamed view");
    EXPECT_TRUE(UserPageNotes().empty());
    ASSERT_NE(Child(1, "Renamed view"), nullptr);
    // Stored: a fresh load reads the new label.
    MyViewList reloaded;
    reloaded.m_strUserId = "1";
    {
        // The braces end the lease as soon as the list is read, before the test gives the pane its
        // next command.
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
        LoadMyViews(reloaded, lease.Key(), server);
    }
    ASSERT_FALSE(reloaded.m_views.empty());
    EXPECT_EQ(reloaded.m_views.front()->m_strLabel, "Renamed view");

    // Picks a style that differs for sure: 4 becomes 6 and any other becomes 4. The name and
    // interval typed before are kept, so the style is the one thing this edit changes.
    typed.style = mine->m_nWindowStyle == 4 ? 6 : 4;
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kEditCommand, 0);
    EXPECT_EQ(mine->m_nWindowStyle, typed.style);
    EXPECT_EQ(UserPageNotes(),
              (std::vector<UserPageNote>{{69, 2034, reinterpret_cast<LPARAM>(mine)},
                                         {68, 2030, reinterpret_cast<LPARAM>(mine)}}));
}

// Deletes once from each tab. The first delete is refused by answer and then repeated through the
// message other windows use, which must lead to the same command.
TEST_F(UserViewsPaneTest, DeletingClearsThePagesThatShowTheView) {
    HqTarvexLeftView& view = MakePane(0);
    CHandtailorReport* tailored = view.HandtailSet()->m_views.front();
    // The path is copied before the delete, because the view cannot be asked for it afterwards.
    const std::string key = tailored->KeyPath();
    ASSERT_TRUE(ServerHasKey(key));
    Select(0, Child(0, tailored->m_strLabel));
    // "No" keeps it.
    answer = HqTarvexLeftView::kAnswerNo;
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kDeleteCommand, 0);
    EXPECT_TRUE(ServerHasKey(key));
    answer = 6;
    view.SendMessage(HqTarvexLeftView::kViewCommandMessage, HqTarvexLeftView::kDeleteCommand, 0);
    EXPECT_FALSE(ServerHasKey(key));
    EXPECT_TRUE(view.HandtailSet()->m_views.empty());
    EXPECT_TRUE(ChildTexts(0).empty());
    EXPECT_EQ(view.CurrentHandtail(), nullptr);
    // The notes were not cleared after the "No", so this list also shows that the refused question
    // told the pages nothing. The chart page lets go of the view with a null, then the group page
    // gets the same set, now empty.
    EXPECT_EQ(UserPageNotes(),
              (std::vector<UserPageNote>{
                  {67, 2036, 0}, {66, 2036, reinterpret_cast<LPARAM>(view.HandtailSet())}}));
    ASSERT_FALSE(UserViewEvents().empty());
    EXPECT_EQ(UserViewEvents().front(), (UserViewEvent{kViewEventShowPage, 66, Text(34550)}));

    view.SetCurrentTab(1);
    view.SelectTab(1);
    display->PumpUntilIdle();
    UserPageNotes().clear();
    // After the delete this pointer is used as an address to compare and is not followed again.
    HqMyView* mine = view.MyViews()->m_views.front();
    const std::string viewKey = mine->KeyPath();
    Select(1, Child(1, mine->m_strLabel));
    view.SendMessage(WM_COMMAND, HqTarvexLeftView::kDeleteCommand, 0);
    EXPECT_FALSE(ServerHasKey(viewKey));
    EXPECT_TRUE(std::find(view.MyViews()->m_views.begin(), view.MyViews()->m_views.end(), mine) ==
                view.MyViews()->m_views.end());
    // The my-view list page is told which view went, and the view's own page gets two messages
    // with null.
    EXPECT_EQ(UserPageNotes(),
              (std::vector<UserPageNote>{
                  {68, 2032, reinterpret_cast<LPARAM>(mine)}, {69, 2036, 0}, {69, 2034, 0}}));
}

// The messages other windows send carry no tab, so what they do depends on the tab that shows or
// on the tree that holds the view.
TEST_F(UserViewsPaneTest, PageMessagesActOnTheRightTab) {
    HqTarvexLeftView& view = MakePane(1);
    const std::size_t before = view.MyViews()->m_views.size();
    // 2045 with add while the my-views show adds a my-view.
    typed = {"", "Added by page", "", 4, 30};
    view.SendMessage(HqTarvexLeftView::kViewCommandMessage, HqTarvexLeftView::kAddCommand, 0);
    ASSERT_EQ(view.MyViews()->m_views.size(), before + 1);
    HqMyView* added = view.MyViews()->m_views.back();
    EXPECT_EQ(added->m_strLabel, "Added by page");
    EXPECT_TRUE(ServerHasKey(added->KeyPath()));
    // 2054 is the hand-tailored tab's: nothing on this one.
    CHandtailorReport stray;
    stray.m_strLabel = "stray";
    view.SendMessage(HqTarvexLeftView::kHandtailChangedMessage, 0,
                     reinterpret_cast<LPARAM>(&stray));
    EXPECT_EQ(ChildTexts(1).size(), before + 1);
    // 2050 removes the item of the view, from the tree that holds it.
    view.SendMessage(HqTarvexLeftView::kRemoveViewItemMessage, 0, reinterpret_cast<LPARAM>(added));
    EXPECT_EQ(Child(1, "Added by page"), nullptr);
}

// Takes four pictures, two tabs in two languages. The pane is made after the language is set, so
// that its texts are fetched in that language.
TEST_F(UserViewsPaneTest, PicturesOfBothTabs) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        const std::string suffix = language == 1 ? "en" : "zh";
        HqTarvexLeftView& view = MakePane(0);
        // The pane paints its body over its children; the tree paints itself again after it.
        view.RedrawNow();
        // FALSE asks for no erasing. The tree is merely marked here and paints during the pump in
        // Shot, after RedrawNow has painted the pane.
        view.Tree(0).Invalidate(FALSE);
        Shot("user_views_handtail_" + suffix);
        view.SetCurrentTab(1);
        view.SelectTab(1);
        view.RedrawNow();
        view.Tree(1).Invalidate(FALSE);
        Shot("user_views_myview_" + suffix);
        // Drops the pane before the next round changes the language, so no window with the old
        // texts is left on the display.
        pane.reset();
    }
}

}  // namespace
}  // namespace left_test
