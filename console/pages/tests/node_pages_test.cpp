// The group, device and monitor pages on the headless screen: which tab hears of the node and
// when, the device's tabs and panel by its type and what it forwards, the command bars they
// publish by rights, the monitor page's panel exchange; screenshots in English and Chinese.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/common/node_clipboard.h"
#include "console/core/hq_base_app.h"
#include "console/frame/center_page_table.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "console/pages/node/hq_monitor_object_view.h"
#include "console/pages/node/hq_monitor_report_view.h"
#include "console/pages/register.h"
#include "node_pages_fixture.h"

namespace node_pages_test {

// The page's three tabs are the windows at codes 94, 85 and 86, in strip order. Message 2037 is
// how a tab gets the group to load.
class GroupPageTest : public NodePagesTest {};

// A tab loads the group when it is first shown and then remembers it. Going 0, 1, 0, 1 leaves one
// load each for 94 and 85, and none for 86, which was never chosen. The second show message makes
// the tabs forget: 85 is current and loads at once, while 94 waits until it is chosen, so both end
// at 2.
TEST_F(GroupPageTest, TheGroupReachesTheShownTabOnceAndOthersWhenChosen) {
    FillTree();
    auto page = MakePage<CHqMonitorGroupView>();
    TreeData* group = Node("1.SG.1");
    SetCurrentNode(group);
    // The message's own node is not read: the current node is.
    page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
    Pump();
    ASSERT_EQ(Count(94, 2037), 1);
    // The tab receives the current node although the page's message carried 0, which shows where
    // the page takes it from.
    EXPECT_EQ(To(94).back().lParam, reinterpret_cast<LPARAM>(group));
    EXPECT_EQ(Count(85, 2037), 0);
    page->SelectTab(1);
    page->SelectTab(0);
    page->SelectTab(1);
    Pump();
    EXPECT_EQ(Count(94, 2037), 1);
    EXPECT_EQ(Count(85, 2037), 1);
    EXPECT_EQ(Count(86, 2037), 0);
    EXPECT_TRUE(::IsWindowVisible(GetViewWindow(85)));
    EXPECT_FALSE(::IsWindowVisible(GetViewWindow(94)));
    // Another group: every tab loads again, the current one at once.
    page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
    page->SelectTab(0);
    Pump();
    EXPECT_EQ(Count(85, 2037), 2);
    EXPECT_EQ(Count(94, 2037), 2);
    EXPECT_EQ(page->SendMessage(CHqMonitorGroupView::kLeaveGroupMessage, 0, 0), 0);
}

// A tab chosen from outside the strip (another page asking for it) moves the strip's mark too:
// the left edge of each tab looks, afterwards, as the other's did before.
TEST_F(GroupPageTest, ATabChosenFromOutsideMovesTheStripsMark) {
    FillTree();
    auto page = MakePage<CHqMonitorGroupView>();
    SetCurrentNode(Node("1.SG.1"));
    page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
    page->SetTitleText("Branch office");
    page->RecalcTitleLayout();
    Pump();
    // Takes the column of pixels one step inside the tab's left edge. The chosen mark shows there,
    // and comparing two columns avoids tying the test to particular colours.
    auto edge = [&](int tab) {
        const CRect rect = page->GetTabRect(tab);
        std::vector<std::uint32_t> column;
        for (int y = rect.top; y < rect.bottom; ++y)
            column.push_back(Pixel(page->m_hWnd, rect.left + 1, y));
        return column;
    };
    const auto current = edge(0), other = edge(1);
    // If both edges looked the same at the start, the swap tested below would prove nothing, so
    // the test stops here.
    ASSERT_NE(current, other);
    page->SelectTab(1);
    Pump();
    EXPECT_EQ(page->GetCurrentTab(), 1);
    EXPECT_EQ(edge(1), current);
    EXPECT_EQ(edge(0), other);
}

// An ordinary group gets TOOL_MONITOR_GROUP and the root "1" gets TOOL_SE. The first item reads
// 33158 for a user who may operate and 33778 for one who may only view. Position 5, the paste
// item, follows the clipboard in these rows: rows one and two differ in nothing else, and it goes
// from disabled to enabled.
TEST_F(GroupPageTest, TheIconTabsBarFollowsTheGroupKindTheRightsAndTheClipboard) {
    FillTree();
    auto page = MakePage<CHqMonitorGroupView>();
    struct Case {
        const char* id;
        Rights rights;
        bool clipboard;
        const char* bar;
        int editText;
        bool pasteEnabled;
    };
    const Case cases[] = {
        {"1.SG.1", {true, true}, false, "TOOL_MONITOR_GROUP", 33158, false},
        {"1.SG.1", {true, true}, true, "TOOL_MONITOR_GROUP", 33158, true},
        {"1.SG.1", {false, true}, true, "TOOL_MONITOR_GROUP", 33778, true},
        {"1", {true, true}, true, "TOOL_SE", 33158, true},
        {"1", {false, true}, false, "TOOL_SE", 33778, false},
    };
    for (const Case& c : cases) {
        // The comparison below is with the whole list of bars, so what the previous row published
        // must be gone.
        ClearJournals();
        UseRights(c.rights);
        if (c.clipboard)
            GetNodeClipboard().Copy({Node("1.SG.1.SD.1")});
        else
            GetNodeClipboard().Clear();
        SetCurrentNode(Node(c.id));
        // Tab 0 may already be current. Choosing it again still publishes the bar, and the rows
        // rely on that to see new rights and clipboard contents.
        page->SelectTab(0);
        ASSERT_EQ(ShownBars(), (std::vector<std::string>{c.bar})) << c.id;
        EXPECT_EQ(Caption(c.bar, 0), Text(c.editText)) << c.id;
        EXPECT_EQ(Enabled(c.bar, 5), c.pasteEnabled) << c.id;
    }
    // The clipboard is shared by the whole program and holds a node of this test's tree, so it is
    // emptied before the tree goes.
    GetNodeClipboard().Clear();
    ClearJournals();
    page->SelectTab(2);
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"TOOL_STATISTIC_VIEW"}));
    // No current node: the icon tab publishes nothing.
    SetCurrentNode(nullptr);
    ClearJournals();
    page->SelectTab(0);
    EXPECT_TRUE(ShownBars().empty());
}

// The notice brings only a node, and the title is taken from that node's name. The page answers 0
// when it is the current group and 1 for a different node or none, in which case the title stays
// as it was.
TEST_F(GroupPageTest, ANoticeForTheShownGroupRenamesThePage) {
    FillTree();
    auto page = MakePage<CHqMonitorGroupView>();
    SetCurrentNode(Node("1.SG.1"));
    EXPECT_EQ(page->SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node("1.SG.1"))), 0);
    EXPECT_EQ(std::string(page->GetTitleText()), "Branch office");
    EXPECT_EQ(page->SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node("1"))), 1);
    EXPECT_EQ(page->SendMessage(2048, 0, 0), 1);
    EXPECT_EQ(std::string(page->GetTitleText()), "Branch office");
}

TEST_F(GroupPageTest, ScreenshotsOfBothTabsInBothLanguages) {
    FillTree();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // The page is made anew for each language, after the switch, so its tab titles are loaded
        // in that language.
        auto page = MakePage<CHqMonitorGroupView>();
        SetCurrentNode(Node("1.SG.1"));
        page->SetTitleText("Branch office");
        page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
        const char* language = locale == 1033 ? "en" : "zh";
        for (int tab : {0, 1}) {
            page->SelectTab(tab);
            // The layout is worked out again after the tab and title have changed, and before the
            // picture is taken.
            page->RecalcTitleLayout();
            page->Invalidate();
            PageShot(std::string("group_page_tab") + std::to_string(tab) + "_" + language);
        }
        EXPECT_EQ(std::string(page->GetTabTitle(1)), Text(34239));
        page->DestroyWindow();
    }
}

// Message 2039 gives a tab the device to load. The codes are 87 for the detail, 88 for the
// statistics, 90 for the alerts and 78 for syslog, while the total tab switches between the six
// panels 79 to 84.
class DevicePageTest : public NodePagesTest {
protected:
    std::unique_ptr<CHqMonitorObjectView> MakeDevicePage(bool configManaged = false) {
        auto page = std::make_unique<CHqMonitorObjectView>();
        // The question whether a device is configuration managed is answered by this function. It
        // is set before the window is created, so it is in place whenever the page first asks. The
        // default of false keeps that tab away unless a test wants it.
        page->m_isConfigManaged = [configManaged](const std::string&) { return configManaged; };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page->Create(nullptr, "device", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, 19));
        Pump();
        return page;
    }
    void Open(CHqMonitorObjectView& page, const char* id) {
        // The order matters, because the page reads the current node while it handles the message.
        // Pumping at the end lets tab messages arrive before they are counted.
        SetCurrentNode(Node(id));
        page.SendMessage(CHqMonitorObjectView::kShowDeviceMessage, 0, 0);
        Pump();
    }
    static std::vector<std::string> Titles(CHqMonitorObjectView& page) {
        std::vector<std::string> titles;
        for (int i = 0; i < page.GetTabCount(); ++i) titles.emplace_back(page.GetTabTitle(i));
        return titles;
    }
    // Builds the expected strip from kind numbers in the language now in use. Comparing it with
    // Titles checks which tabs there are and their order in one step.
    std::vector<std::string> KindTitles(std::initializer_list<int> kinds) {
        std::vector<std::string> titles;
        for (int kind : kinds)
            titles.push_back(
                Text(CHqMonitorObjectView::kKindTitles[static_cast<std::size_t>(kind)]));
        return titles;
    }
    void TearDown() override {
        // The application object outlives the test, so WAN mode is switched off again for the next
        // one. PeekInstance may give null, in which case there is nothing to reset.
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) app->m_bWan = 0;
        NodePagesTest::TearDown();
    }
};

// Device 1 forwards traps and syslog and the page is told it is configuration managed, so all
// seven kinds show and strip position 6 is kind 6. Device 5 has none of the three extra tabs. The
// current one disappears under the user, and kind 3, the last one left, takes over and loads the
// new device.
TEST_F(DevicePageTest, SevenTabsInTheirOrderAndTheLastOneLeftWhenTheyGo) {
    FillTree();
    auto page = MakeDevicePage(true);
    Open(*page, "1.SG.1.SD.1");  // forwards traps and syslog, configuration managed
    EXPECT_EQ(Titles(*page), KindTitles({0, 1, 2, 3, 4, 5, 6}));
    page->SelectTab(6);
    EXPECT_EQ(page->GetCurrentKind(), 6);
    // Next a device with none of the three: the alerts tab is current and shown.
    page->m_isConfigManaged = [](const std::string&) { return false; };
    ClearJournals();
    Open(*page, "1.SG.1.SD.5");
    EXPECT_EQ(Titles(*page), KindTitles({0, 1, 2, 3}));
    EXPECT_EQ(page->GetCurrentKind(), 3);
    EXPECT_EQ(page->GetCurrentTab(), 3);
    EXPECT_TRUE(::IsWindowVisible(GetViewWindow(90)));
    EXPECT_FALSE(::IsWindowVisible(GetViewWindow(78)));
    EXPECT_EQ(Count(90, 2039), 1);
    EXPECT_EQ(To(90).back().lParam, reinterpret_cast<LPARAM>(Node("1.SG.1.SD.5")));
}

// With neither configuration nor traps the kinds are 0, 1, 2, 3 and 6, so strip position 4 means
// kind 6. SelectTab takes the position and GetCurrentKind gives the kind, and the two differ from
// here on.
TEST_F(DevicePageTest, ASyslogOnlyDeviceHasItsLogAtStripPositionFour) {
    FillTree();
    auto page = MakeDevicePage();
    Open(*page, "1.SG.1.SD.2");
    EXPECT_EQ(Titles(*page), KindTitles({0, 1, 2, 3, 6}));
    // Cleared after opening, so the detail's first load is not counted. The 0 expected for 87
    // below then means that it did not load a second time.
    ClearJournals();
    page->SelectTab(4);
    Pump();
    EXPECT_EQ(page->GetCurrentKind(), 6);
    EXPECT_EQ(Count(78, 2039), 1);
    EXPECT_EQ(Count(136, 2039), 0);
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"TOOL_SYSLOG_OBJECT"}));
    // The log reads again every time it is chosen; the detail only once per device.
    page->SelectTab(1);
    page->SelectTab(4);
    page->SelectTab(1);
    Pump();
    EXPECT_EQ(Count(78, 2039), 2);
    EXPECT_EQ(Count(87, 2039), 0);  // it was given the device when it was opened
}

// The total tab has one strip position but six possible windows. Opening a device puts the panel
// for its type into kind 0 and hides the other five. The list runs through all six panel types on
// one page, so each step also checks that the panel of the device before it is gone.
TEST_F(DevicePageTest, TheTotalTabShowsThePanelOfTheDeviceType) {
    FillTree();
    auto page = MakeDevicePage();
    struct Case {
        const char* id;
        int panel;
        const char* bar;
    };
    const Case cases[] = {
        {"1.SG.1.SD.1", 80, "TOOL_TOTAL_REPORT"},    {"1.SG.1.SD.2", 79, "TOOL_TOTAL_REPORT"},
        {"1.SG.1.SD.3", 82, "TOOL_TOTAL_REPORT"},    {"1.SG.1.SD.6", 83, "TOOL_TOTAL_REPORT"},
        {"1.SG.1.SD.4", 84, "TOOL_TOTAL_REPORT_PC"}, {"1.SG.1.SD.5", 81, "TOOL_TOTAL_REPORT"},
    };
    // A new page starts on the detail tab. Choosing the total tab first makes it current for every
    // device opened below.
    page->SelectTab(0);
    for (const Case& c : cases) {
        ClearJournals();
        Open(*page, c.id);
        EXPECT_EQ(page->GetKindWindow(0), page->GetPanelWindow(c.panel)) << c.id;
        for (int code : kTotalPanelCodes) {
            EXPECT_EQ(::IsWindowVisible(GetViewWindow(code)) != 0, code == c.panel) << c.id;
            // The chosen panel is told at once, with no node: it reads the current one.
            EXPECT_EQ(Count(code, 2039), code == c.panel ? 1 : 0) << c.id << " " << code;
        }
        EXPECT_EQ(ShownBars(), (std::vector<std::string>{c.bar})) << c.id;
    }
}

// The caption follows the rights as on the group page: 33158 to operate, 33778 to view, and with
// neither it is left alone. The viewer's row does not list position 13 at all.
TEST_F(DevicePageTest, TheDetailBarFollowsTheRightsOnTheDevice) {
    FillTree();
    auto page = MakeDevicePage();
    struct Case {
        Rights rights;
        int caption;  // 0: as it was
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        {{true, true}, 33158, {0, 2, 4, 5, 7, 8, 10, 11, 13}, {}},
        {{false, true}, 33778, {0}, {2, 4, 5, 7, 8, 10, 11}},
        {{false, false}, 0, {}, {0, 2, 4, 5, 7, 8, 10, 11}},
    };
    for (const Case& c : cases) {
        UseRights(c.rights);
        // The bar is shared and keeps what the row before it wrote. Putting in a known caption
        // first is what lets the last row show that nothing was written.
        SetCommandBarItem("TOOL_MONITOR_OBJECT", 0, 294, "before", "before", "ICON_EDIT");
        Open(*page, "1.SG.1.SD.2");
        page->SelectTab(1);
        const std::string caption = c.caption != 0 ? Text(c.caption) : "before";
        EXPECT_EQ(Caption("TOOL_MONITOR_OBJECT", 0), caption);
        for (int p : c.enabled) EXPECT_TRUE(Enabled("TOOL_MONITOR_OBJECT", p)) << p;
        for (int p : c.disabled) EXPECT_FALSE(Enabled("TOOL_MONITOR_OBJECT", p)) << p;
    }
    // Without any right the test item keeps its state.
    EnableCommandBarItem("TOOL_MONITOR_OBJECT", 13, 1);
    page->SelectTab(1);
    EXPECT_TRUE(Enabled("TOOL_MONITOR_OBJECT", 13));
}

// The device is opened on the total tab and the detail is chosen afterwards, so those two have
// loaded it and the statistics have not. A notice about another device's monitor, or about none,
// goes nowhere.
TEST_F(DevicePageTest, NoticesReachOnlyTheTabsThatLoadedTheDeviceAndOnlyForItsMonitors) {
    FillTree();
    auto page = MakeDevicePage();
    page->SelectTab(0);
    Open(*page, "1.SG.1.SD.2");  // total tab loaded
    page->SelectTab(1);          // and the detail
    Pump();
    ClearJournals();
    const auto own = reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2.SubMonitor.1"));
    const auto other = reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1.SubMonitor.1"));
    page->SendMessage(CHqMonitorObjectView::kNodeRemovedMessage, 0, other);
    page->SendMessage(CHqMonitorObjectView::kNodeAddedMessage, 0, 0);
    Pump();
    EXPECT_TRUE(TabJournal().empty());
    // The added notice goes on as 2177 to the panels 79 to 83 and to the detail, not to the subnet
    // panel 84. The changed notice goes on as 2182 to the detail alone. This is why 2177 is
    // counted once although two notices were sent.
    page->SendMessage(CHqMonitorObjectView::kNodeAddedMessage, 0, own);
    page->SendMessage(CHqMonitorObjectView::kNodeChangedMessage, 0, own);
    Pump();
    for (int code : {79, 80, 81, 82, 83, 87}) EXPECT_EQ(Count(code, 2177), 1) << code;
    EXPECT_EQ(Count(84, 2177), 0);
    EXPECT_EQ(Count(88, 2177), 0);  // statistics never loaded
    EXPECT_EQ(Count(87, 2182), 1);
    EXPECT_EQ(Count(80, 2182), 0);
    // Leaving the device tells the application panel, the detail and the statistics.
    ClearJournals();
    // Unlike the notices, leaving does not ask whether a tab has loaded: the statistics at 88 are
    // told although they were never opened.
    EXPECT_EQ(page->SendMessage(CHqMonitorObjectView::kLeaveDeviceMessage, 0, 0), 1);
    Pump();
    for (int code : {81, 87, 88}) EXPECT_EQ(Count(code, 2040), 1) << code;
    EXPECT_EQ(Count(79, 2040), 0);
}

TEST_F(DevicePageTest, InWanModeThereIsNoTotalTabAndThePanelsHearNothing) {
    FillTree();
    // Set before the page is made, so that the strip is built for this mode from the start.
    CHqBaseApp::GetInstance()->m_bWan = 1;
    auto page = MakeDevicePage();
    // Without kind 0 the strip is 1, 2, 3 and 6, so position 0 is the detail and position 1 the
    // statistics. Six windows are still counted for the four tabs.
    Open(*page, "1.SG.1.SD.2");
    EXPECT_EQ(Titles(*page), KindTitles({1, 2, 3, 6}));
    EXPECT_EQ(page->GetWindowCount(), 6);
    EXPECT_EQ(page->GetCurrentKind(), 1);
    page->SelectTab(0);
    EXPECT_EQ(page->GetCurrentKind(), 1);
    // The statistics must be chosen once, since only loaded tabs are given notices. After this the
    // detail and the statistics have both loaded the device.
    page->SelectTab(1);
    EXPECT_EQ(page->GetCurrentKind(), 2);
    Pump();
    ClearJournals();
    const auto own = reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2.SubMonitor.1"));
    // An added monitor reaches the tabs as 2177 and a removed one as 2179. The total panels get
    // neither, as their tab does not exist in this mode.
    page->SendMessage(CHqMonitorObjectView::kNodeAddedMessage, 0, own);
    page->SendMessage(CHqMonitorObjectView::kNodeRemovedMessage, 0, own);
    Pump();
    for (int code : {79, 80, 81, 82, 83}) {
        EXPECT_EQ(Count(code, 2177) + Count(code, 2179), 0) << code;
        EXPECT_FALSE(::IsWindowVisible(GetViewWindow(code))) << code;
    }
    EXPECT_EQ(Count(87, 2177), 1);
    EXPECT_EQ(Count(88, 2179), 1);
}

// The number asks for a kind of tab, and 1 normally means the detail. For the subnet device it
// leads to the total tab instead, so the same request ends at kind 0 for device 4 and kind 1 for
// device 5.
TEST_F(DevicePageTest, ATabRequestFreesItsNumberAndAPcSubnetsDetailIsItsReport) {
    FillTree();
    auto page = MakeDevicePage();
    // No device yet: not handled, the number still freed (the leak check holds it).
    SetCurrentNode(Node("1.SG.1"));
    // The int is allocated by the sender and the page takes it over, so the test does not delete
    // it. The answer is 0 when the current node is no device or the pointer is null, and 1 when
    // the request was carried out.
    EXPECT_EQ(page->SendMessage(CHqMonitorObjectView::kSelectTabRequestMessage, 0,
                                reinterpret_cast<LPARAM>(new int(2))),
              0);
    EXPECT_EQ(page->SendMessage(CHqMonitorObjectView::kSelectTabRequestMessage, 0, 0), 0);
    Open(*page, "1.SG.1.SD.4");
    EXPECT_EQ(page->SendMessage(CHqMonitorObjectView::kSelectTabRequestMessage, 0,
                                reinterpret_cast<LPARAM>(new int(1))),
              1);
    EXPECT_EQ(page->GetCurrentKind(), 0);
    EXPECT_EQ(page->GetCurrentTab(), 0);
    Open(*page, "1.SG.1.SD.5");
    EXPECT_EQ(page->SendMessage(CHqMonitorObjectView::kSelectTabRequestMessage, 0,
                                reinterpret_cast<LPARAM>(new int(1))),
              1);
    EXPECT_EQ(page->GetCurrentKind(), 1);
    EXPECT_EQ(page->GetCurrentTab(), 1);
}

// The title is set to "old" by hand after opening. It must survive a notice about device 1 and be
// replaced by the node's name after one about the shown device 2.
TEST_F(DevicePageTest, ANoticeForTheShownDeviceRenamesThePage) {
    FillTree();
    auto page = MakeDevicePage();
    Open(*page, "1.SG.1.SD.2");
    page->SetTitleText("old");
    page->SendMessage(CHqMonitorObjectView::kNodeNameChangedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1")));
    EXPECT_EQ(std::string(page->GetTitleText()), "old");
    page->SendMessage(CHqMonitorObjectView::kNodeNameChangedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2")));
    EXPECT_EQ(std::string(page->GetTitleText()), "mail-server");
}

TEST_F(DevicePageTest, ScreenshotsOfSevenTabsInBothLanguages) {
    FillTree();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // Configuration managed together with device 1, which forwards traps and syslog, is the
        // combination that fills the strip.
        auto page = MakeDevicePage(true);
        Open(*page, "1.SG.1.SD.1");
        page->SetTitleText("core-router");
        page->SelectTab(1);
        page->RecalcTitleLayout();
        page->Invalidate();
        PageShot(std::string("device_page_seven_tabs_") + (locale == 1033 ? "en" : "zh"));
        page->DestroyWindow();
    }
}

class MonitorPageTest : public NodePagesTest {};

// The spare panel and the window of tab 1 trade places, and nothing is created or destroyed. Both
// pointers are therefore taken at the start, and each step compares the tab's window with them.
TEST_F(MonitorPageTest, TheSiteReportExchangesWithTheExtendedPanelAndBack) {
    FillTree();
    auto page = MakePage<CHqMonitorReportView>();
    SetCurrentNode(Node("1.SG.1.SD.2.SubMonitor.1"));
    CWnd* plain = page->GetTabWindow(1);
    CWnd* extended = page->GetSparePanel();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(GetViewWindow(95), extended->m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(extended->m_hWnd), 59650);
    EXPECT_FALSE(::IsWindowVisible(extended->m_hWnd));
    page->SelectTab(1);
    ClearJournals();
    // The value 3 asks for the exchange, being just past the tab indexes 0 to 2. Since tab 1 is
    // showing, the extended panel must appear, be told so with 2041 and bring its own bar.
    EXPECT_EQ(page->SendMessage(CHqMonitorReportView::kSwitchSiteReportMessage, 0, 3), 1);
    Pump();
    EXPECT_EQ(page->GetTabWindow(1), extended);
    EXPECT_TRUE(::IsWindowVisible(extended->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(plain->m_hWnd));
    EXPECT_EQ(Count(95, 2041), 1);
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"TOOL_SITE_REPORTEX"}));
    // Twice in a row: the plain report is back.
    page->SendMessage(CHqMonitorReportView::kSwitchSiteReportMessage, 0, 3);
    EXPECT_EQ(page->GetTabWindow(1), plain);
    // A new monitor takes the extended panel out of the tab.
    page->SendMessage(CHqMonitorReportView::kSwitchSiteReportMessage, 0, 3);
    ClearJournals();
    page->SendMessage(CHqMonitorReportView::kShowMonitorMessage, 1, 0);
    EXPECT_EQ(page->GetTabWindow(1), plain);
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"TOOL_SITE_REPORT"}));
    // And with the plain one in place nothing happens.
    ClearJournals();
    page->SendMessage(CHqMonitorReportView::kShowMonitorMessage, 1, 0);
    EXPECT_EQ(page->GetTabWindow(1), plain);
    EXPECT_TRUE(ShownBars().empty());
    // Any other value chooses that tab.
    page->SendMessage(CHqMonitorReportView::kSwitchSiteReportMessage, 0, 2);
    EXPECT_EQ(page->GetCurrentTabIndex(), 2);
    EXPECT_EQ(page->GetCurrentTab(), 2);
    // The spare panel must stay hidden when the page moves to another tab.
    EXPECT_FALSE(::IsWindowVisible(extended->m_hWnd));
}

// The current monitor, its properties and the user's rights are read each time a tab is chosen.
// The test changes one of them and chooses the same tab again to see the effect.
TEST_F(MonitorPageTest, EachTabPublishesItsBarAndIsToldItShows) {
    FillTree();
    auto page = MakePage<CHqMonitorReportView>();
    CCommObj* cpu = Object("1.SG.1.SD.2.SubMonitor.1");
    ASSERT_NE(cpu, nullptr);
    SetCurrentNode(Node("1.SG.1.SD.2.SubMonitor.1"));
    UseRights({false, true});
    page->SelectTab(0);
    EXPECT_EQ(Caption("TOOL_OVERVIEW_MENU", 0), Text(33778));
    UseRights({true, true});
    page->SelectTab(0);
    EXPECT_EQ(Caption("TOOL_OVERVIEW_MENU", 0), Text(33158));
    ClearJournals();
    page->SelectTab(1);
    // The plugin name decides the bar of tab 1. Choosing the tab before and after this change
    // gives TOOL_SITE_REPORT and then TOOL_SITEREPORTNETWORK.
    cpu->SetProp("", "zqpluginname", false, PropertyValue("NetworkInterface"));
    page->SelectTab(1);
    page->SelectTab(2);
    Pump();
    EXPECT_EQ(ShownBars(), (std::vector<std::string>{"TOOL_SITE_REPORT", "TOOL_SITEREPORTNETWORK",
                                                     "TOOL_SITE_LIST"}));
    // The window is told on every choice, even when its tab is already the current one, so 96
    // hears twice and 97 once.
    EXPECT_EQ(Count(96, 2241), 2);
    EXPECT_EQ(Count(97, 2241), 1);
    DSMenuItem* order = FindCommandBarItem("TOOL_SITE_LIST", 10);
    ASSERT_NE(order, nullptr);
    // Here a set low bit is what is wanted: the first two entries below the order item must not be
    // enabled once the list tab is chosen.
    for (int i = 0; i < 2; ++i) {
        auto* entry = static_cast<DSMenuItem*>(vorn::PtrArrayGet(order->pSubItems, i));
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->nState & 3, 0) << entry->nCommandId;
    }
}

// Needs no screen, as the pages are only constructed and their windows never created. The check is
// by actual class, so a row that leads to the wrong page fails even though each constructor
// returns the same base type.
TEST(NodePagesRegistrationTest, ThePagesAreTheCentreFramesRowsForGroupsDevicesAndMonitors) {
    // Starting from an empty table means the rows found below were put there by RegisterPages, and
    // the check for codes registered twice is not disturbed by other tests.
    ClearCenterPageRegistry();
    RegisterPages();
    struct Case {
        int code;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*is)(CHqCenterChildView*);
    };
    const Case cases[] = {
        {18,
         [](CHqCenterChildView* p) { return dynamic_cast<CHqMonitorGroupView*>(p) != nullptr; }},
        {19,
         [](CHqCenterChildView* p) { return dynamic_cast<CHqMonitorObjectView*>(p) != nullptr; }},
        {20,
         [](CHqCenterChildView* p) { return dynamic_cast<CHqMonitorReportView*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        CenterPageConstructor make = GetCenterPageConstructor(c.code);
        ASSERT_NE(make, nullptr) << c.code;
        std::unique_ptr<CHqCenterChildView> page = make();
        EXPECT_TRUE(c.is(page.get())) << c.code;
    }
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
    // The table is shared by the program, so it is emptied again for the tests that follow.
    ClearCenterPageRegistry();
}

}  // namespace node_pages_test

namespace node_pages_test {

// The texts the node pages and their helpers take by id are in both languages.
TEST_F(GroupPageTest, EveryTextThePagesNameIsInBothLanguages) {
    // These ids are used outside the title tables, so they have to be listed by hand, and a new
    // text needs adding here. Titles are picked up from the three pages' own tables and follow
    // them without a change.
    std::vector<int> ids{33158, 33778, 32828, 33078, 34850, 61261, 33633, 33197, 34057, 34173};
    for (int id : CHqMonitorGroupView::kTabTitles) ids.push_back(id);
    for (int id : CHqMonitorObjectView::kKindTitles) ids.push_back(id);
    for (int id : CHqMonitorReportView::kTabTitles) ids.push_back(id);
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // Both the id and the language are printed, since a text may be present in one language
        // and empty in the other.
        for (int id : ids) EXPECT_FALSE(Text(id).empty()) << id << " in " << locale;
    }
}

}  // namespace node_pages_test
