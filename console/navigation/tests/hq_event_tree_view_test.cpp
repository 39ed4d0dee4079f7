// The events pane on the headless desktop over a scripted rules source: the tree of groups and
// rules, the five modes and what they tell the bus, selection and menus, the alert pages'
// messages, group changes that the alert service takes or refuses, the time queries, and
// screenshots in both languages.
#include "console/navigation/hq_event_tree_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/alert_rules_source.h"
#include "console/common/event_query_param.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "left_frame_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace left_test {
namespace {

// One call of the view event handler, flattened to values so that a test can compare it after the
// event's own data is gone.
struct BusEvent {
    int event;
    int source;
    int target;        // page code for event 1
    std::string text;  // title (1) or bar key (9)
};

// One message that reached one of the fixture's page windows; code tells which page received it.
struct PageMessage {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    EventQueryParam query;  // copied while a 2029 with a record is delivered
};

// A static journal rather than a fixture member, because the handler is installed as a plain
// function pointer and has no fixture to reach. It outlives each test, so SetUp and MakePane clear
// it.
std::vector<BusEvent>& EventJournal() {
    static std::vector<BusEvent> journal;
    return journal;
}

// Handles both event kinds the fixture subscribes to, each with its own data type behind the void
// pointer. Null titles and bar keys are stored as empty text, which std::string could not be built
// from otherwise. The strings are copied, so the entry does not depend on the sender's data.
int RecordEvent(HWND, int, int event, int, void* data) {
    BusEvent entry{event, 0, 0, {}};
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        entry.source = page->sourceCode;
        entry.target = page->pageCode;
        entry.text = page->title != nullptr ? page->title : "";
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        entry.source = bar->sourceCode;
        entry.text = bar->barKey != nullptr ? bar->barKey : "";
    }
    EventJournal().push_back(entry);
    return 1;
}

// Like the event journal, static because the window procedure is a free function. Entries stand in
// the order of arrival, for sent and posted messages alike, which lets the tests tell the two
// apart by looking before and after pumping.
std::vector<PageMessage>& PageJournal() {
    static std::vector<PageMessage> journal;
    return journal;
}

// Shared window procedure of the page windows. It swallows everything from WM_USER upwards into
// the journal and answers 0; lower messages, such as those of creation and destruction, take the
// default path.
LRESULT CALLBACK PageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) {
        // The page code comes from the window's user data, which SetUp stores right after creating
        // the window; that is how one procedure can serve several pages.
        PageMessage entry{
            static_cast<int>(::GetWindowLongPtr(wnd, GWLP_USERDATA)), message, wParam, lParam, {}};
        // The record is copied during delivery because lParam is only a pointer into the sender's
        // memory. Page 51 is left out: it gets the same message number after a group is deleted,
        // and its lParam is not read as a query record.
        if (message == CHqEventTreeView::kQueryMessage && lParam != 0 && entry.code != 51)
            CopyLogQuery(entry.query, *reinterpret_cast<const EventQueryParam*>(lParam));
        PageJournal().push_back(entry);
        return 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

// Drives a real events pane while the bus, the pages, the rules source, the rights, the dialogs
// and the service are answered by the fixture. The callbacks capture the fixture and read its
// members when called, so a test can change serviceTakes, answer or operable halfway and the next
// call sees it. The groups are different: they reach the pane as a copy.
class EventTreeTest : public LeftFrameTest {
protected:
    // The base fixture comes first because the pages, the bars and the pane build on its desktop.
    // No pane is made here, so a test can still replace groups or choose a language before
    // MakePane.
    void SetUp() override {
        LeftFrameTest::SetUp();
        RegisterCommandBars();
        EventJournal().clear();
        PageJournal().clear();
        // Both handlers write to one journal, which keeps the relative order of page and tool bar
        // events; several tests depend on that order.
        SetViewEventHandler(kViewEventShowPage, &RecordEvent);
        SetViewEventHandler(kViewEventToolBar, &RecordEvent);
        WNDCLASS page{};
        page.lpfnWndProc = &PageProc;
        page.lpszClassName = "EventTreeTestPage";
        ::RegisterClass(&page);
        // Real windows are registered for the page codes 51 to 56, so what the pane tells a page
        // takes the normal window message path. They stay 10 by 10 and are never shown.
        for (int code = 51; code <= 56; ++code) {
            HWND wnd = ::CreateWindowEx(0, "EventTreeTestPage", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
            ::SetWindowLongPtr(wnd, GWLP_USERDATA, code);
            RegisterViewWindow(code, wnd);
            m_pages.push_back(wnd);
        }
        // The rule pairs are id and disabled flag. Together the groups cover all rules off, mixed,
        // none and all on; group 14 is there to be filtered out by canViewGroup, and its rule 105
        // must vanish with it.
        groups = {
            Group(11, "Core links", {{101, true}, {102, true}}),  // all rules off: grey
            Group(12, "Servers", {{103, false}, {104, true}}),    // mixed
            Group(13, "Spare", {}),                               // no rule
            Group(14, "Hidden", {{105, false}}),                  // not viewable
            Group(15, "Printers", {{106, false}}),                // only enabled
        };
        InstallSource();
        // Answers the group name dialog without opening it. An empty typedName counts as Cancel,
        // so a test that expects a change has to set it first; the title is recorded in both
        // cases.
        RegisterDialog<AlertGroupNameRequest>([this](HWND, AlertGroupNameRequest& request) {
            titles.push_back(request.title);
            if (typedName.empty()) return static_cast<INT_PTR>(IDCANCEL);
            request.name = typedName;
            return static_cast<INT_PTR>(IDOK);
        });
    }

    // The pane goes first, while the pages and the callbacks it may use still exist. The rules
    // source and the dialog handler are then replaced by empty ones, since both are registered
    // globally and capture this fixture.
    void TearDown() override {
        pane.reset();
        for (HWND wnd : m_pages) ::DestroyWindow(wnd);
        SetAlertRulesSource({});
        RegisterDialog<AlertGroupNameRequest>({});
        LeftFrameTest::TearDown();
    }

    // Builds a group whose rules are labelled from their ids, so rule 101 appears as "rule 101" in
    // the tree checks. Each rule also carries the group's id, which keeps the two directions of
    // the link consistent.
    static AlertGroupInfo Group(int id, const char* name, std::vector<std::pair<int, bool>> rules) {
        AlertGroupInfo group;
        group.groupId = id;
        group.name = name;
        for (const auto& [ruleId, disabled] : rules) {
            AlertRuleInfo rule;
            rule.alertId = ruleId;
            rule.groupId = id;
            rule.label = "rule " + std::to_string(ruleId);
            rule.disabled = disabled;
            group.rules.push_back(rule);
        }
        return group;
    }

    // Installs an alert service that works on the groups member. With serviceTakes false, adding
    // and deleting are refused and change nothing; renaming is always accepted here, because the
    // refusal of a rename is tested through the service request instead.
    void InstallSource() {
        AlertRulesSource source;
        source.groups = [this](bool reload) {
            reloads += reload ? 1 : 0;
            // The lambda returns the vector by value, so an edit of groups in a test stays
            // invisible to the pane until it asks the source again.
            return groups;
        };
        source.addGroup = [this](const std::string& name) {
            // -1 is the refusal. It returns before nextGroupId is used, so a refused add does not
            // consume an id: the first accepted group is 40 and the next one 41, whatever failed
            // between them.
            if (!serviceTakes) return -1;
            groups.push_back(Group(nextGroupId, name.c_str(), {}));
            return nextGroupId++;
        };
        source.renameGroup = [this](int id, const std::string& name) {
            for (AlertGroupInfo& group : groups)
                if (group.groupId == id) group.name = name;
            return true;
        };
        source.removeGroup = [this](int id) {
            if (!serviceTakes) return false;
            std::erase_if(groups, [id](const AlertGroupInfo& g) { return g.groupId == id; });
            return true;
        };
        SetAlertRulesSource(std::move(source));
    }

    // Makes the pane with all its hooks, opens the given tab and lets the posted messages run out.
    // Clearing the journals at the end means a test sees just what it causes itself, not the
    // traffic of the first activation. The pane stays owned by the fixture, and calling this again
    // replaces it.
    CHqEventTreeView& MakePane(int tab = 0) {
        pane = std::make_unique<CHqEventTreeView>();
        CHqEventTreeView::Rights rights;
        // Group ids arrive as decimal text. Viewing and operating are separate rights: group 15
        // can be viewed but is missing from operable, which gives the tests a visible group
        // without commands.
        rights.canViewGroup = [this](const std::string& id) { return id != "14"; };
        rights.canOperateGroup = [this](const std::string& id) { return operable.count(id) != 0; };
        rights.canViewLog = [this] { return mayViewLog; };
        rights.grant = [this](const std::string& id) { granted.push_back(id); };
        rights.remove = [this](const std::string& id) { removed.push_back(id); };
        pane->SetRights(std::move(rights));
        // Records each notice and returns answer in place of a click: 6 is Yes and 7 is No, as
        // with the Windows message box results.
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int type) {
            notices.push_back(text);
            noticeTypes.push_back(type);
            return answer;
        });
        pane->SetServerClock([this] { return serverNow; });
        pane->SetMonitorIds([] { return std::list<std::string>{"1.1.1.1", "1.1.1.2", "1.2.1.1"}; });
        // The request has two ways to fail, which tests set apart: returning false when the
        // service does not answer, or returning true with a reply that reports an error.
        pane->SetServiceRequest([this](const std::string& url, std::string& reply) {
            urls.push_back(url);
            reply = serviceReply;
            return serviceAnswers;
        });
        pane->SetAdvancedSearch([this](CWnd*, int mode) { searches.push_back(mode); });
        EXPECT_TRUE(pane->Create(nullptr, "Events", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600),
                                 &host, 2));
        // The pane is registered like the pages, so messages addressed to its view code find this
        // window.
        RegisterViewWindow(kViewCodeEventTree, pane->m_hWnd);
        pane->SetCurrentTab(tab);
        pane->SelectTab(tab);
        display->PumpUntilIdle();
        EventJournal().clear();
        PageJournal().clear();
        return *pane;
    }

    // The fixture numbers groups below 100 and rules from 100.
    CDSTreeCtrl::Node* Item(int id) const {
        // Holds just for the default groups and those added from 40 on. A test with rule ids below
        // 100 has to call FindGroupItem and FindAlertItem itself, as this would take them for
        // groups.
        return id < 100 ? pane->FindGroupItem(id) : pane->FindAlertItem(id);
    }
    // A missing item reads "(none)", so a lookup of something absent fails as a text comparison
    // instead of crashing on a null pointer.
    std::string ItemText(int id) {
        CDSTreeCtrl::Node* item = Item(id);
        return item != nullptr ? item->szText : "(none)";
    }
    std::string ItemImage(int id) {
        CDSTreeCtrl::Node* item = Item(id);
        return item != nullptr ? item->szImageKey : "(none)";
    }
    // Follows the sibling chain from the first child, so the texts come in display order and
    // grandchildren are not included. A null item gives an empty list, the same as an item without
    // children.
    std::vector<std::string> ChildTexts(CDSTreeCtrl::Node* item) {
        std::vector<std::string> out;
        for (CDSTreeCtrl::Node* child = item != nullptr ? item->pChild : nullptr; child != nullptr;
             child = child->pNext)
            out.push_back(child->szText);
        return out;
    }

    // The tree's notification `code` for its selected item, as the tree sends it.
    void Notify(UINT code) {
        NMDSTREE record{};
        record.hdr.hwndFrom = pane->GetTree().m_hWnd;
        record.hdr.idFrom = CHqEventTreeView::kTreeId;
        record.hdr.code = code;
        record.pCurItem = pane->GetTree().GetSelectedItem();
        // Over the selected item, as a click on it comes.
        record.pt = ItemPoint(record.pCurItem);
        pane->SendMessage(WM_NOTIFY, CHqEventTreeView::kTreeId, reinterpret_cast<LPARAM>(&record));
    }
    // The screen point of an item's row (the pane's point (60, 120) without one).
    POINT ItemPoint(CDSTreeCtrl::Node* item) {
        // LookupItemRect gives the row in the coordinates of the tree's content, so the origin is
        // added before converting to the screen. The point lies 30 pixels into the row and at half
        // its height: a row from 20 to 44 is hit at 32, plus the origin.
        CDSTreeCtrl& tree = pane->GetTree();
        RECT rect;
        if (item == nullptr || !tree.LookupItemRect(item, &rect))
            return ScreenPoint(pane->m_hWnd, 60, 120);
        const POINT origin = tree.GetOrigin();
        return ScreenPoint(tree.m_hWnd, rect.left + origin.x + 30,
                           (rect.top + rect.bottom) / 2 + origin.y);
    }
    // Selects an item and sends the double-click notification the pane reacts to; 0 stands for the
    // root, which has no id of its own. Everything the pane sends directly has arrived when this
    // returns, while posted messages still need a pump.
    void Select(int id) {
        pane->GetTree().SelectItem(id == 0 ? pane->GetTree().GetRootItem() : Item(id));
        Notify(DSTN_DBLCLK);
    }
    void Command(UINT id) { pane->SendMessage(WM_COMMAND, id, 0); }

    // Returns copies, so the result is a snapshot: messages arriving later, or a clearing of the
    // journal, do not change it.
    std::vector<PageMessage> To(int code) const {
        std::vector<PageMessage> out;
        for (const PageMessage& m : PageJournal())
            if (m.code == code) out.push_back(m);
        return out;
    }

    std::unique_ptr<CHqEventTreeView> pane;
    std::vector<AlertGroupInfo> groups;
    // "Alert" is the key the root's menu depends on; the others are group ids. Only the presence
    // of a key counts, since canOperateGroup uses count and never reads the value.
    std::map<std::string, int> operable = {{"Alert", 1}, {"11", 1}, {"12", 1}, {"13", 1}};
    bool mayViewLog = true;
    bool serviceTakes = true;
    bool serviceAnswers = true;
    std::string serviceReply = "ok";
    std::string typedName;
    unsigned answer = 6;
    int nextGroupId = 40;
    int reloads = 0;
    // Five seconds past midnight keeps the start of the day and the current time apart while both
    // fall on the same date, so a query that mixes them up shows a wrong bound.
    vorn::TimeFace serverNow{2026, 12, 19, 0, 0, 5};
    std::vector<std::string> notices, titles, granted, removed, urls;
    std::vector<int> noticeTypes, searches;

private:
    std::vector<HWND> m_pages;
};

TEST_F(EventTreeTest, TheTreeShowsViewableGroupsWithFolderColoursByTheirRules) {
    CHqEventTreeView& view = MakePane();
    CDSTreeCtrl::Node* root = view.GetTree().GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(root->szText), Text(CHqEventTreeView::kRootText));
    EXPECT_STREQ(root->szImageKey, "ALETMANG_ROOT");
    EXPECT_NE(root->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(ChildTexts(root),
              (std::vector<std::string>{"Core links", "Servers", "Spare", "Printers"}));
    // Group 11 is grey because both its rules are off. Group 12 has one rule still on and group 13
    // has none at all, and both are green: grey needs at least one rule and no enabled one.
    const std::map<int, std::string> images = {
        {11, "FOLDER_S_GRAY"},   {12, "FOLDER_S_GREEN"},  {13, "FOLDER_S_GREEN"},
        {15, "FOLDER_S_GREEN"},  {101, "ICON_RING_GRAY"}, {103, "ICON_RING_BLUE"},
        {104, "ICON_RING_GRAY"}, {105, "(none)"},         {14, "(none)"}};
    for (const auto& [id, image] : images) EXPECT_EQ(ItemImage(id), image) << id;
    EXPECT_EQ(ChildTexts(view.FindGroupItem(12)),
              (std::vector<std::string>{"rule 103", "rule 104"}));
    EXPECT_EQ(view.GetTabCount(), 4);
    const unsigned titleTexts[] = {33077, 33706, 32948, 34368};
    const char* icons[] = {"AlertManageIcon", "AlertLogIcon", "EventLogIcon", "OperateLogIcon"};
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(std::string(view.GetTabTitle(tab).GetString()), Text(titleTexts[tab]));
        EXPECT_STREQ(view.GetTabIcon(tab), icons[tab]);
    }
    EXPECT_EQ(view.GetTree().GetDlgCtrlID(), 301);
    // A second activation fills nothing again.
    groups.push_back(Group(16, "Late", {}));
    // Group 16 is now in the fixture's list but not in the pane's copy, so it must stay absent
    // here and appear only after the refresh below.
    view.SelectTab(0);
    EXPECT_EQ(view.FindGroupItem(16), nullptr);
    // The refresh reloads the collection and builds the tree anew.
    Command(CHqEventTreeView::kRefreshCommand);
    // Counts only the calls that asked for a reload, so the plain read at the first activation
    // does not add to it.
    EXPECT_EQ(reloads, 1);
    EXPECT_NE(view.FindGroupItem(16), nullptr);
    ASSERT_FALSE(To(51).empty());
    EXPECT_EQ(To(51).back().message, CHqEventTreeView::kShowItemMessage);
}

// Checks for each mode the exact order of bus events, then what is visible. The query buttons are
// checked at the end through mode 1, because the toggle belongs to the modes that hide the tree.
TEST_F(EventTreeTest, EachModeOpensItsPageAndBarAndShowsTheTreeOrTheButtons) {
    CHqEventTreeView& view = MakePane();
    struct Case {
        int mode;
        std::vector<BusEvent> events;  // in order
        bool tree;
    };
    // Mode 0 comes last because the pane already starts in it, so the case tests a real return. It
    // also differs in order: its tool bar event precedes the page event, while the other modes
    // open the page first. Mode 4 is the one whose page event carries source 6.
    const std::vector<Case> cases = {
        {1, {{1, 9, 54, Text(34486)}, {9, 9, 0, "TOOL_ALERTLOGVIEW"}}, false},
        {2, {{1, 9, 55, Text(33713)}, {9, 9, 0, "TOOL_EVENTVIEW"}}, false},
        {3, {{1, 9, 53, Text(32956)}, {9, 9, 0, "TOOL_OPERATELOGVIEW"}}, false},
        {4, {{1, 6, 56, Text(34908)}, {9, 9, 0, "TOOL_SYSLOGVIEW"}}, false},
        {0, {{9, 8, 0, "TOOL_ALERTGROUP"}, {1, 9, 51, Text(34112)}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EventJournal().clear();
        PageJournal().clear();
        EXPECT_TRUE(view.SelectTab(c.mode));
        // Checked before pumping: had the pane sent the message directly, it would already be in
        // the journal. The same check passes for the other modes because they tell page 51
        // nothing.
        EXPECT_TRUE(To(51).empty()) << "posted, not sent";
        display->PumpUntilIdle();
        ASSERT_EQ(EventJournal().size(), c.events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(EventJournal()[i].event, c.events[i].event);
            EXPECT_EQ(EventJournal()[i].source, c.events[i].source);
            EXPECT_EQ(EventJournal()[i].target, c.events[i].target);
            EXPECT_EQ(EventJournal()[i].text, c.events[i].text);
        }
        EXPECT_EQ(view.GetTree().IsWindowVisible() != FALSE, c.tree);
        EXPECT_EQ(view.GetButton(500)->IsWindowVisible() != FALSE, !c.tree);
        EXPECT_FALSE(view.GetButton(501)->IsWindowVisible()) << "the time buttons start hidden";
        // Mode 0 tells the groups page (posted) to show its collection.
        EXPECT_EQ(!To(51).empty() && To(51)[0].message == 2034, c.tree);
    }
    // Modes run from 0 to 4, so 5 is refused.
    EXPECT_FALSE(view.SelectTab(5));
    // The toggle shows and hides the five query buttons under it, each 130 x 27.
    view.SelectTab(1);
    Command(500);
    RECT body;
    view.GetBodyRect(&body);
    for (UINT id = 501; id <= 505; ++id) {
        SCOPED_TRACE(id);
        CDSButton* button = view.GetButton(id);
        EXPECT_TRUE(button->IsWindowVisible());
        CRect rect;
        button->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        // Button n sits n - 500 rows of 27 pixels below the top: 501 spans 27 to 54 and 505 spans
        // 135 to 162. Horizontally 36 to 166 gives the width of 130.
        EXPECT_EQ(rect, CRect(body.left + 36, body.top + 27 * static_cast<int>(id - 500),
                              body.left + 166, body.top + 27 * static_cast<int>(id - 499)));
    }
    Command(500);
    EXPECT_FALSE(view.TimeButtonsShown());
    EXPECT_FALSE(view.GetButton(503)->IsWindowVisible());
    EXPECT_TRUE(view.GetButton(500)->IsWindowVisible());
}

// Follows a selection through both channels: the bus events, which come at once, and the page
// messages, which are posted for a group but sent for a rule.
TEST_F(EventTreeTest, SelectingGroupsAndRulesOpensTheirPagesAndSetsTheRulesBar) {
    CHqEventTreeView& view = MakePane();
    struct Case {
        int group;
        int hiddenPosition;  // of TOOL_ALERTSETVIEW besides 1, 2, 8, 9
    };
    // Group 11 has all its rules off, group 12 is mixed and group 15 has all on; just the first of
    // these hides position 7 instead of 6. The group must be viewable but need not be operable, as
    // group 15 shows.
    for (const Case c : {Case{11, 7}, Case{12, 6}, Case{15, 6}}) {
        SCOPED_TRACE(c.group);
        EventJournal().clear();
        PageJournal().clear();
        Select(c.group);
        // The bar event comes first and the page event second, the reverse of the order checked
        // for a rule further down.
        ASSERT_EQ(EventJournal().size(), 2u);
        EXPECT_EQ(EventJournal()[0].text, "TOOL_ALERTSETVIEW");
        EXPECT_EQ(EventJournal()[0].source, 8);
        EXPECT_EQ(EventJournal()[1].target, 52);
        EXPECT_EQ(EventJournal()[1].text, view.FindGroup(c.group)->name);
        EXPECT_EQ(view.CurrentGroup(), view.FindGroup(c.group));
        for (int position : {1, 2, c.hiddenPosition, 8, 9})
            EXPECT_NE(FindCommandBarItem("TOOL_ALERTSETVIEW", position)->nState & 0x10, 0)
                << position;
        // Positions 6 and 7 form a pair of which one is hidden, so 13 minus the hidden position
        // names the other: 13 - 7 = 6 for group 11. Checking that it is visible also proves that
        // the previous group's state was undone.
        for (int position : {0, 3, 13 - c.hiddenPosition, 10, 11})
            EXPECT_EQ(FindCommandBarItem("TOOL_ALERTSETVIEW", position)->nState & 0x10, 0)
                << position;
        display->PumpUntilIdle();
        ASSERT_EQ(To(52).size(), 1u);
        EXPECT_EQ(To(52)[0].message, 2026u);
        // For a group the id travels in lParam, whereas the rule case below checks its id in
        // wParam.
        EXPECT_EQ(To(52)[0].lParam, c.group);
    }
    // A group selected again toggles its branch.
    const bool open = (view.FindGroupItem(12)->dwState & DSTIS_EXPANDED) != 0;
    // Group 12 is no longer current by now, since group 15 was chosen last, yet the first
    // selection already flips the branch. Comparing with the state read before keeps the check
    // independent of whether it was open.
    Select(12);
    EXPECT_NE((view.FindGroupItem(12)->dwState & DSTIS_EXPANDED) != 0, open);
    Select(12);
    EXPECT_EQ((view.FindGroupItem(12)->dwState & DSTIS_EXPANDED) != 0, open);
    // A rule: its log on the alert report page, sent before the bar changes.
    EventJournal().clear();
    PageJournal().clear();
    Select(104);
    ASSERT_EQ(To(54).size(), 1u) << "sent, before anything is pumped";
    display->PumpUntilIdle();
    ASSERT_EQ(EventJournal().size(), 2u);
    EXPECT_EQ(EventJournal()[0].target, 54);
    EXPECT_EQ(EventJournal()[0].text, "rule 104");
    EXPECT_EQ(EventJournal()[1].text, "TOOL_ALERTREPORT");
    EXPECT_EQ(EventJournal()[1].source, 9);
    EXPECT_EQ(To(54)[0].wParam, 104u);
    // Selecting a rule makes its parent the current group, so commands that work on the group
    // still have one.
    EXPECT_EQ(view.CurrentGroup(), view.FindGroup(12));
    // The root: the groups page and its bar with the group commands hidden.
    EventJournal().clear();
    Select(0);
    ASSERT_EQ(EventJournal().size(), 2u);
    EXPECT_EQ(EventJournal()[1].target, 51);
    // Outside mode 0 a selection does nothing.
    view.SelectTab(2);
    // The mode switch itself raises events, so the journal is emptied after it and before the
    // selection under test.
    EventJournal().clear();
    Select(11);
    EXPECT_TRUE(EventJournal().empty());
}

TEST_F(EventTreeTest, MenusOfferWhatTheRightsAndTheRulesStatesAllow) {
    CHqEventTreeView& view = MakePane();
    // Builds the menu without showing it and lists its visible rows: a separator (kind 256)
    // becomes "-", a command its number. Rows with bit 0x10 in nState are hidden and skipped. No
    // menu gives an empty list, and a menu that was built is freed here because the caller of
    // BuildContextMenu owns it.
    auto commands = [&](CDSTreeCtrl::Node* item) {
        std::vector<std::string> out;
        DSMenuItem* root = view.BuildContextMenu(item);
        if (root == nullptr) return out;
        for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
            const DSMenuItem* row = GetDSMenuSubItem(root, i);
            if ((row->nState & 0x10) != 0) continue;
            out.push_back(row->nKind == 256 ? "-" : std::to_string(row->nCommandId));
        }
        FreeDSMenuItem(root);
        return out;
    };
    using Rows = std::vector<std::string>;
    // Command 269 appears for a group unless all its rules are enabled, and 266 needs at least one
    // enabled rule beside a disabled or otherwise switched one: group 11 with 2 off and 0 on gets
    // 269 alone, group 12 with 1 and 1 gets both.
    EXPECT_EQ(commands(view.GetTree().GetRootItem()), Rows{"279"});
    EXPECT_EQ(commands(view.FindGroupItem(11)), (Rows{"282", "287", "269", "-", "258"}));
    EXPECT_EQ(commands(view.FindGroupItem(12)), (Rows{"282", "287", "269", "266", "-", "258"}));
    EXPECT_EQ(commands(view.FindGroupItem(13)), (Rows{"282", "287", "269", "-", "258"}));
    // A rule's menu is the rules bar with only the switch that applies.
    EXPECT_EQ(commands(view.FindAlertItem(101)), (Rows{"257", "271", "-", "267", "259"}));
    EXPECT_EQ(commands(view.FindAlertItem(103)), (Rows{"257", "271", "-", "264", "259"}));
    // The registered bar itself is left as it was.
    EXPECT_EQ(FindCommandBarItem("TOOL_ALERTTREESETEDIT", 3)->nState & 0x10, 0);
    EXPECT_EQ(FindCommandBarItem("TOOL_ALERTTREESETEDIT", 4)->nState & 0x10, 0);
    // Without the rights: no root or group menu, and a rule only to be viewed.
    EXPECT_EQ(commands(view.FindGroupItem(15)), Rows{});
    // Group 15 is not in operable, so its rule 106 keeps only the first command, although the rule
    // itself is enabled and would otherwise offer a switch.
    EXPECT_EQ(commands(view.FindAlertItem(106)), Rows{"257"});
    operable.clear();
    EXPECT_EQ(commands(view.GetTree().GetRootItem()), Rows{});
    // The right button on a group shows its menu; the row chosen comes back as its command
    // (here delete, asked first).
    operable = {{"Alert", 1}, {"13", 1}};
    RECT rect;
    ASSERT_TRUE(view.GetTree().LookupItemRect(view.FindGroupItem(13), &rect));
    const POINT origin = view.GetTree().GetOrigin();
    // The point is taken from the row's current position rather than fixed, so the click finds
    // group 13 however the groups above it are expanded.
    const POINT at = ScreenPoint(view.GetTree().m_hWnd, rect.left + origin.x + 30,
                                 (rect.top + rect.bottom) / 2 + origin.y);
    display->Click(at.x, at.y, 1);
    display->PumpUntilIdle();
    EXPECT_EQ(view.GetTree().GetSelectedItem(), view.FindGroupItem(13));
    answer = 6;
    // The second row of a group's menu is 287, so two steps down reach it. The question recorded
    // below confirms that the keys landed on the delete command.
    display->PressKey(VK_DOWN);
    display->PressKey(VK_DOWN);
    display->PressKey(VK_RETURN);
    display->PumpUntilIdle();
    EXPECT_EQ(notices, std::vector<std::string>{Text(CHqEventTreeView::kDeleteQuestion)});
    EXPECT_EQ(view.FindGroupItem(13), nullptr);
}

// A right release whose press the tree never saw comes over another item than the selected
// one: no menu, rather than the selected group's commands beside the item under the pointer.
TEST_F(EventTreeTest, AReleaseOverAnotherItemThanTheSelectedOneShowsNoMenu) {
    CHqEventTreeView& view = MakePane();
    operable = {{"Alert", 1}, {"12", 1}, {"13", 1}};
    // Selected directly, without the double-click notification, so no page opens and the branch is
    // not toggled.
    view.GetTree().SelectItem(view.FindGroupItem(12));
    NMDSTREE record{};
    record.hdr.hwndFrom = view.GetTree().m_hWnd;
    record.hdr.idFrom = CHqEventTreeView::kTreeId;
    record.hdr.code = DSTN_RCLICK;
    record.pCurItem = view.FindGroupItem(12);
    // The notification names group 12 as the current item, but the point lies on the row of group
    // 13. The pane has to compare the two, which is what this test is about.
    record.pt = ItemPoint(view.FindGroupItem(13));
    view.SendMessage(WM_NOTIFY, CHqEventTreeView::kTreeId, reinterpret_cast<LPARAM>(&record));
    display->PumpUntilIdle();
    EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
    // Over the selected item itself: its menu.
    record.pt = ItemPoint(view.FindGroupItem(12));
    view.SendMessage(WM_NOTIFY, CHqEventTreeView::kTreeId, reinterpret_cast<LPARAM>(&record));
    display->PumpUntilIdle();
    EXPECT_NE(::FindWindow("CustomMenu", nullptr), nullptr);
    // Closes the menu so that its window does not stay open into the next test, where a search for
    // the same window class would find it.
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
}

// Sends the pane the numbered messages of the alert pages one after another on the same tree. The
// steps build on each other: rule 107 is added, renamed, switched back and forth and finally
// removed, so their order matters.
TEST_F(EventTreeTest, ThePagesMessagesKeepTheTreeCurrentAndIgnoreStrangers) {
    CHqEventTreeView& view = MakePane();
    auto rule = [](int id, int group, const char* name, bool disabled) {
        AlertRuleInfo info;
        info.alertId = id;
        info.groupId = group;
        info.label = name;
        info.disabled = disabled;
        return info;
    };
    // 2031: a new rule under its group; the grey folder turns green with an enabled one.
    AlertRuleInfo added = rule(107, 11, "new rule", false);
    // Here wParam is the group that receives the rule and lParam points to the record. The send is
    // synchronous, so a local record lives long enough.
    view.SendMessage(2031, 11, reinterpret_cast<LPARAM>(&added));
    EXPECT_EQ(ChildTexts(view.FindGroupItem(11)),
              (std::vector<std::string>{"rule 101", "rule 102", "new rule"}));
    EXPECT_EQ(ItemImage(107), "ICON_RING_BLUE");
    // 2030: renamed and switched off; the group is all off again.
    AlertRuleInfo changed = rule(107, 11, "renamed", true);
    PageJournal().clear();
    view.SendMessage(2030, 0, reinterpret_cast<LPARAM>(&changed));
    EXPECT_EQ(ItemText(107), "renamed");
    EXPECT_EQ(ItemImage(107), "ICON_RING_GRAY");
    EXPECT_EQ(ItemImage(11), "FOLDER_S_GRAY");
    // Nothing was pumped since the change, so the pane must pass it on to page 51 with a direct
    // send, not a post.
    ASSERT_EQ(To(51).size(), 1u);
    EXPECT_EQ(To(51)[0].message, 2046u);
    // 2046 by index, with the group recounted from the record's flag.
    struct Case {
        WPARAM index;
        bool disabled;
        const char* image;
        const char* folder;
    };
    // The index chooses the picture of the rule's own item, while the folder follows the disabled
    // flag. In the third case index 0 puts a green folder on the rule, yet the group turns grey
    // because rules 101, 102 and 107 are all off. The other two rules stay off throughout, so 107
    // alone decides the folder.
    const Case cases[] = {
        {2, false, "ICON_RING_BLUE", "FOLDER_S_GREEN"},
        {1, true, "ICON_RING_GRAY", "FOLDER_S_GRAY"},
        {0, true, "FOLDER_S_GREEN", "FOLDER_S_GRAY"},
        {3, false, "FOLDER_S_GRAY", "FOLDER_S_GREEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        AlertRuleInfo record = rule(107, 11, "renamed", c.disabled);
        view.SendMessage(2046, c.index, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(ItemImage(107), c.image);
        EXPECT_EQ(ItemImage(11), c.folder);
    }
    // 2034: opened and selected.
    view.SendMessage(2034, 2, 104);
    EXPECT_EQ(view.GetTree().GetSelectedItem(), view.FindAlertItem(104));
    EXPECT_NE(view.FindGroupItem(12)->dwState & DSTIS_EXPANDED, 0u);
    view.SendMessage(2034, 1, 13);
    EXPECT_EQ(view.GetTree().GetSelectedItem(), view.FindGroupItem(13));
    // 2032: the rule goes; the group is counted again.
    view.SendMessage(2032, 0, reinterpret_cast<LPARAM>(&changed));
    EXPECT_EQ(view.FindAlertItem(107), nullptr);
    EXPECT_EQ(ItemImage(11), "FOLDER_S_GRAY");
    // Strangers change nothing: unknown ids, wParams outside the lists, a null record, 2045.
    AlertRuleInfo stranger = rule(999, 11, "stranger", false);
    // The pointer is kept to prove that none of the messages below moves the selection or rebuilds
    // the tree.
    const CDSTreeCtrl::Node* selected = view.GetTree().GetSelectedItem();
    view.SendMessage(2030, 0, reinterpret_cast<LPARAM>(&stranger));
    view.SendMessage(2031, 77, reinterpret_cast<LPARAM>(&stranger));
    view.SendMessage(2032, 0, reinterpret_cast<LPARAM>(&stranger));
    // Index 4 lies just past the valid images 0 to 3. The record is that of rule 107, which was
    // removed a moment ago, so its item is gone as well.
    view.SendMessage(2046, 4, reinterpret_cast<LPARAM>(&changed));
    view.SendMessage(2046, 1, 0);
    view.SendMessage(2034, 3, 104);
    view.SendMessage(2034, 1, 999);
    view.SendMessage(2026, 5, 11);
    view.SendMessage(2026, 1, 999);
    EXPECT_EQ(view.SendMessage(2045, 1, 2), 0);
    EXPECT_EQ(view.FindAlertItem(999), nullptr);
    EXPECT_EQ(view.GetTree().GetSelectedItem(), selected);
    EXPECT_EQ(ChildTexts(view.GetTree().GetRootItem()).size(), 4u);
    // The rename of group 999 has to stop before the name dialog: an opened dialog would have
    // recorded its title.
    EXPECT_TRUE(titles.empty());
}

// The service numbers groups and rules apart, so a group and a rule may carry one id: each keeps
// its own item, and the messages find the one they name.
TEST_F(EventTreeTest, AGroupAndARuleOfOneIdKeepTheirOwnItems) {
    // Assigned before MakePane, so the pane's first fill already uses these groups instead of
    // those from SetUp. Rule 2 sits in group 1, not in group 2, so a lookup that mixes the kinds
    // would hit a different branch.
    groups = {
        Group(1, "Windows", {{1, false}, {2, false}, {3, true}}),  // rules 1 and 2: group ids
        Group(2, "Databases", {{4, false}}),
    };
    CHqEventTreeView& view = MakePane();
    const std::vector<std::string> windows = {"rule 1", "rule 2", "rule 3"};
    EXPECT_EQ(ChildTexts(view.GetTree().GetRootItem()),
              (std::vector<std::string>{"Windows", "Databases"}));
    EXPECT_EQ(ChildTexts(view.FindGroupItem(1)), windows);
    EXPECT_EQ(ChildTexts(view.FindGroupItem(2)), std::vector<std::string>{"rule 4"});
    for (const int id : {1, 2}) {
        SCOPED_TRACE(id);
        ASSERT_NE(view.FindGroupItem(id), nullptr);
        ASSERT_NE(view.FindAlertItem(id), nullptr);
        // The kind is kept in nUser1 of the item, which is what separates a group from a rule with
        // the same number.
        EXPECT_EQ(view.FindGroupItem(id)->nUser1, CHqEventTreeView::kGroupItem);
        EXPECT_EQ(view.FindAlertItem(id)->nUser1, CHqEventTreeView::kAlertItem);
        EXPECT_EQ(view.FindAlertItem(id)->pParent, view.FindGroupItem(1));
    }
    // The folder counts the group's own rules: one of three off in Windows.
    EXPECT_STREQ(view.FindGroupItem(1)->szImageKey, "FOLDER_S_GREEN");

    AlertRuleInfo added;
    added.alertId = 5;
    added.groupId = 2;
    added.label = "rule 5";
    view.SendMessage(2031, 2, reinterpret_cast<LPARAM>(&added));
    EXPECT_EQ(ChildTexts(view.FindGroupItem(2)), (std::vector<std::string>{"rule 4", "rule 5"}));
    EXPECT_EQ(ChildTexts(view.FindGroupItem(1)), windows);

    AlertRuleInfo rule2;
    rule2.alertId = 2;
    rule2.groupId = 1;
    rule2.label = "renamed rule";
    rule2.disabled = true;
    view.SendMessage(2030, 0, reinterpret_cast<LPARAM>(&rule2));
    EXPECT_STREQ(view.FindAlertItem(2)->szText, "renamed rule");
    EXPECT_STREQ(view.FindAlertItem(2)->szImageKey, "ICON_RING_GRAY");
    // The message named rule 2. Had it been looked up by number alone, the group "Databases" would
    // carry the rule's new name now.
    EXPECT_STREQ(view.FindGroupItem(2)->szText, "Databases");

    struct Show {
        WPARAM how;
        int id;
        CDSTreeCtrl::Node* selected;
    };
    // The item pointers are taken before the messages are sent; they stay valid because showing an
    // item does not rebuild the tree. Groups and rules alternate, so each step has to move the
    // selection.
    const Show shows[] = {{1, 2, view.FindGroupItem(2)},
                          {2, 2, view.FindAlertItem(2)},
                          {1, 1, view.FindGroupItem(1)},
                          {2, 1, view.FindAlertItem(1)}};
    for (const Show& show : shows) {
        // Puts kind and id into one number for the failure text: 12 is group 2 and 21 is rule 1.
        SCOPED_TRACE(show.how * 10 + show.id);
        view.SendMessage(2034, show.how, show.id);
        EXPECT_EQ(view.GetTree().GetSelectedItem(), show.selected);
    }

    typedName = "Data stores";
    // In 2026 wParam 1 renames the group in lParam. The default reply "ok" lets it through, and
    // rule 2 must keep the name it got above.
    view.SendMessage(2026, 1, 2);
    EXPECT_STREQ(view.FindGroupItem(2)->szText, "Data stores");
    EXPECT_STREQ(view.FindAlertItem(2)->szText, "renamed rule");

    // Removing rule 2 must leave group 2 and its two rules alone; the reverse is tested next,
    // where deleting group 2 keeps the remaining rules of group 1.
    view.SendMessage(2032, 0, reinterpret_cast<LPARAM>(&rule2));
    EXPECT_EQ(view.FindAlertItem(2), nullptr);
    ASSERT_NE(view.FindGroupItem(2), nullptr);
    EXPECT_EQ(ChildTexts(view.FindGroupItem(2)), (std::vector<std::string>{"rule 4", "rule 5"}));

    view.SendMessage(2026, static_cast<WPARAM>(-1), 2);
    EXPECT_EQ(view.FindGroupItem(2), nullptr);
    EXPECT_EQ(ChildTexts(view.FindGroupItem(1)), (std::vector<std::string>{"rule 1", "rule 3"}));
    EXPECT_NE(view.FindAlertItem(1), nullptr);
}

// Goes through adding, deleting and renaming, each once accepted and once refused, to show that
// the tree, the pages and the user's rights move only together with the service. The later steps
// work on the tree the earlier ones left.
TEST_F(EventTreeTest, GroupsChangeOnlyWhenTheAlertServiceTookTheChange) {
    CHqEventTreeView& view = MakePane();
    // Added: the id the service gave, its item last, the groups page told, the right granted.
    typedName = "Routers";
    Command(CHqEventTreeView::kAddGroupCommand);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], Text(33131));
    // 40 is the fixture's first free id, so the pane must have used the number the service
    // returned.
    ASSERT_NE(view.FindGroupItem(40), nullptr);
    EXPECT_EQ(ChildTexts(view.GetTree().GetRootItem()).back(), "Routers");
    EXPECT_EQ(ItemImage(40), "FOLDER_S_GREEN");
    EXPECT_EQ(granted, std::vector<std::string>{"40"});
    // Read without a pump, so the page was told during the command. In this message to page 51
    // lParam is the new id itself, not a pointer to a record.
    ASSERT_EQ(To(51).size(), 1u);
    EXPECT_EQ(To(51)[0].message, 2031u);
    EXPECT_EQ(To(51)[0].lParam, 40);
    // Refused: nothing anywhere, and the operator is told.
    serviceTakes = false;
    // The same message adds a group when wParam is 0. typedName is still set, so the dialog
    // succeeds and it is the service that refuses.
    view.SendMessage(2026, 0, 0);
    EXPECT_EQ(view.FindGroupItem(41), nullptr);
    // Four viewable groups from SetUp plus "Routers"; group 14 is not counted because it never got
    // an item.
    EXPECT_EQ(ChildTexts(view.GetTree().GetRootItem()).size(), 5u);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(notices, std::vector<std::string>{Text(CHqEventTreeView::kAddFailedText)});
    // A refused delete keeps the group, its rules and the user's rights.
    notices.clear();
    view.SendMessage(2026, static_cast<WPARAM>(-1), 12);
    EXPECT_NE(view.FindGroupItem(12), nullptr);
    EXPECT_NE(view.FindAlertItem(103), nullptr);
    // The rights may only be removed after the service agreed, otherwise the user would lose
    // access to a group that still exists.
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(notices, std::vector<std::string>{Text(CHqEventTreeView::kDeleteFailedText)});
    // 2026 with -1 deletes without asking.
    serviceTakes = true;
    notices.clear();
    PageJournal().clear();
    EventJournal().clear();
    view.SendMessage(2026, static_cast<WPARAM>(-1), 12);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(view.FindGroupItem(12), nullptr);
    EXPECT_EQ(view.FindAlertItem(103), nullptr);
    EXPECT_EQ(removed, std::vector<std::string>{"12"});
    const auto told = To(51);
    // The order counts: the page first drops the deleted group through 2032 and is then told 2029,
    // and the last bus event leads back to page 51.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].message, 2032u);
    EXPECT_EQ(told[1].message, 2029u);
    ASSERT_EQ(EventJournal().size(), 2u);
    EXPECT_EQ(EventJournal()[1].target, 51);
    // From the menu it asks first: No keeps it, Yes deletes.
    noticeTypes.clear();
    // The menu command carries no id, so it works on the selected item. The plain selection is
    // enough; no notification is needed.
    view.GetTree().SelectItem(view.FindGroupItem(13));
    answer = 7;
    Command(CHqEventTreeView::kDeleteGroupCommand);
    EXPECT_EQ(notices, std::vector<std::string>{Text(CHqEventTreeView::kDeleteQuestion)});
    EXPECT_EQ(noticeTypes, std::vector<int>{4});
    EXPECT_NE(view.FindGroupItem(13), nullptr);
    answer = 6;
    // The question is asked again, but this time the answer is Yes. Group 13 survived the first
    // attempt, so this also shows that a refusal leaves it deletable.
    Command(CHqEventTreeView::kDeleteGroupCommand);
    EXPECT_EQ(view.FindGroupItem(13), nullptr);
    // Renamed through the service: the group's JSON with its id and new name, encoded.
    typedName = "Core & edge";
    view.SendMessage(2026, 1, 11);
    ASSERT_EQ(urls.size(), 1u);
    const std::string& url = urls[0];
    EXPECT_EQ(url.find("/addgroup.se?content="), url.find('/', 7)) << url;
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    EXPECT_EQ(url.find('{'), std::string::npos) << url;
    // Decoded this reads GroupId" : 11, with %22 for the quote, %20 for a space and %3A for the
    // colon. The ampersand in the name must become %26, because a bare one would end the content
    // parameter.
    EXPECT_NE(url.find("GroupId%22%20%3A%2011"), std::string::npos) << url;
    EXPECT_NE(url.find("Core%20%26%20edge"), std::string::npos) << url;
    EXPECT_EQ(ItemText(11), "Core & edge");
    // Group 11 is still the first entry after the deletions above. Its name changes only through
    // renameGroup, so this shows that the source was updated along with the tree.
    EXPECT_EQ(groups[0].name, "Core & edge");
    EXPECT_EQ(titles.back(), Text(33832));
    // An "error" reply or a dead service: nothing changes and nothing is said.
    notices.clear();
    // The first pair is a service that answers with "error", the second one that does not answer
    // at all. Both must stop before the tree and the source are touched.
    for (const auto& [answers, reply] :
         std::vector<std::pair<bool, std::string>>{{true, "error"}, {false, ""}}) {
        serviceAnswers = answers;
        serviceReply = reply;
        typedName = "Other";
        view.SendMessage(2026, 1, 11);
        EXPECT_EQ(ItemText(11), "Core & edge");
        EXPECT_EQ(groups[0].name, "Core & edge");
    }
    EXPECT_TRUE(notices.empty());
}

// Checks the page, the wParam and the time span for every log mode with one button, then the same
// path through the button commands, and last the cases where no query may go out.
TEST_F(EventTreeTest, TimeQueriesGoToTheLogPageOfTheModeOnTheServersClock) {
    CHqEventTreeView& view = MakePane();
    struct Case {
        int mode;
        int page;
        WPARAM wParam;
    };
    const vorn::TimeFace midnight(2026, 12, 19, 0, 0, 0);
    for (const Case c : {Case{1, 54, 0}, Case{2, 55, 0}, Case{3, 53, 0}, Case{4, 56, 1}}) {
        SCOPED_TRACE(c.mode);
        view.SelectTab(c.mode);
        // Clears what the mode switch left, so the single message expected below can only come
        // from the query.
        PageJournal().clear();
        EXPECT_TRUE(view.SendTimeQuery(502));
        const std::vector<PageMessage> toPage = To(c.page);
        // The query was sent, not posted, so it is already here. Its record was copied by PageProc
        // during delivery, which is why the fields can still be read.
        ASSERT_EQ(toPage.size(), 1u);
        const PageMessage& sent = toPage[0];
        EXPECT_EQ(sent.wParam, c.wParam);
        EXPECT_EQ(sent.query.nSendType, -1);
        EXPECT_EQ(sent.query.tmEnd, midnight);
        // Button 502 covers yesterday: from midnight minus 86400 seconds to today's midnight. The
        // server time of 00:00:05 must not shift either bound.
        EXPECT_EQ(sent.query.tmBegin.GetTime(), midnight.GetTime() - 86400);
        EXPECT_EQ(sent.query.lstIds, (std::list<std::string>{"1.1.1.1", "1.1.1.2", "1.2.1.1"}));
        EXPECT_TRUE(sent.query.strFirst.empty());
    }
    // The buttons send the same through their commands.
    view.SelectTab(1);
    PageJournal().clear();
    Command(501);
    ASSERT_EQ(To(54).size(), 1u);
    EXPECT_EQ(To(54)[0].query.tmBegin, midnight);
    // Today's span runs from midnight to the server's present time, here just five seconds.
    EXPECT_EQ(To(54)[0].query.tmEnd, serverNow);
    // Mode 0 sends nothing; without the log right the operator is told, in every mode.
    view.SelectTab(0);
    PageJournal().clear();
    EXPECT_FALSE(view.SendTimeQuery(501));
    EXPECT_TRUE(PageJournal().empty());
    // The pane keeps the callback and not its result, so the change takes effect on the existing
    // pane.
    mayViewLog = false;
    view.SelectTab(2);
    EXPECT_FALSE(view.SendTimeQuery(503));
    EXPECT_TRUE(To(55).empty());
    EXPECT_EQ(notices, std::vector<std::string>{Text(CHqEventTreeView::kNoLogRightText)});
    // The advanced search opens for the log modes with the mode.
    for (int mode : {1, 2, 3, 0}) {
        view.SelectTab(mode);
        Command(505);
    }
    EXPECT_EQ(searches, (std::vector<int>{1, 2, 3}));
}

// Uses the real registration instead of the fixture's own construction, then asks the table for
// the pane by its view code. The second check catches a view code that was registered more than
// once.
TEST_F(EventTreeTest, TheLeftFrameMakesThePaneForRowEight) {
    RegisterNavigation();
    std::unique_ptr<CHqLeftChildView> made = ConstructLeftPane(kViewCodeEventTree);
    EXPECT_NE(dynamic_cast<CHqEventTreeView*>(made.get()), nullptr);
    EXPECT_TRUE(LeftPanesRegisteredTwice().empty());
}

TEST_F(EventTreeTest, Screenshots) {
    for (int language : {1, 2}) {
        // The language is set before the pane is made, so that its texts are loaded in that
        // language.
        UseLanguage(language);
        const std::string suffix = language == 1 ? "en" : "zh";
        CHqEventTreeView& view = MakePane();
        // Two rules of different groups are shown in turn to open both branches; the second call
        // leaves rule 101 selected for the picture.
        view.SendMessage(2034, 2, 103);
        view.SendMessage(2034, 2, 101);
        Screenshot("event_tree_alerts_" + suffix);
        view.GetTree().SelectItem(view.FindGroupItem(12));
        Notify(DSTN_RCLICK);
        Screenshot("event_tree_group_menu_" + suffix);
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        view.SetCurrentTab(1);
        view.SelectTab(1);
        Command(500);
        view.Invalidate(TRUE);
        Screenshot("event_tree_time_buttons_" + suffix);
        // Destroyed within the loop, because MakePane builds the new pane before the assignment
        // would release the old one.
        pane.reset();
    }
}

}  // namespace
}  // namespace left_test
