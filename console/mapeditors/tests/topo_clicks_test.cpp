// Clicks on the topology chart: the rules (bars by node kind, the device bar's mask, the server
// types), the information cards' rows, and the view answering real mouse clicks on the sample
// main map with its menus, command-bar requests and cards (pictures topo_menu_*, topo_card_*).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_text_table.h"
#include "console/core/base_app_helpers.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_wnd.h"
#include "console/mapeditors/topo_click_rules.h"
#include "console/mapeditors/topo_info_card.h"
#include "console/maps/hub.h"
#include "console/maps/static_dev.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "skin/controls/ds_menu_item.h"
#include "topo_editor_fixture.h"

namespace topo_clicks_test {

using topo_editor_test::TopoEditorFixture;

// The result is -1 for a match and 0 otherwise, so callers can use it as a truth value. The
// comparison is case-sensitive and anchored at the start: "X\Server\" fails on position and
// "server\windows" on case. "Server" fails because the backslash after it is part of the prefix,
// while "Network\Networkset\StdDev" matches with nothing behind it.
TEST(TopoClickRules, ServerAndStandardTypesCountOnlyAtTheBeginning) {
    const struct {
        const char* type;
        int expected;
    } cases[] = {
        {"Server\\Windows\\x", -1},
        {"Server\\UnixServer\\Linux RedHat", -1},
        {"Network\\Networkset\\StdDev", -1},
        {"Network\\Networkset\\StdDev\\Cisco", -1},
        {"X\\Server\\", 0},
        {"server\\windows", 0},
        {"Network\\Networkset\\Router", 0},
        {"Server", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(IsServerOrStdDeviceType(c.type), c.expected) << c.type;
}

// Each condition adds its own bits and the results are joined with OR. Bit n of a mask hides
// position n - 1 of the bar, as the click tests below confirm: 0x8008 has bits 3 and 15 set and
// hides positions 2 and 14. At style 1 the last flag adds only 0x200000. Style 2 adds 0x380000
// whatever that flag says, and this already contains 0x200000.
TEST(TopoClickRules, TheDeviceBarMaskByMapTypeAndStyle) {
    const struct {
        DevicePopupFacts facts;
        bool forBar;
        std::uint32_t mask;
    } cases[] = {
        // The pop-up menu (button 1).
        {{true, false, true, 1, false}, false, 0x8008},
        {{true, false, false, 1, false}, false, 0x8008 | 0x60000},
        {{false, true, true, 1, false}, false, 0x1F80},
        {{false, false, true, 1, true}, false, 0x200000},
        {{false, false, true, 2, true}, false, 0x380000},
        {{true, true, false, 2, false}, false, 0x8008 | 0x1F80 | 0x60000 | 0x380000},
        // The command bar (button 0): no server test.
        {{true, false, false, 1, false}, true, 0x4004},
        {{false, true, false, 1, false}, true, 0xF80},
        {{false, false, false, 1, true}, true, 0x200000},
        {{true, true, true, 2, true}, true, 0x4004 | 0xF80 | 0x380000},
        {{false, false, false, 3, false}, true, 0},
    };
    // The message prints the expected mask in hex, because the bits that differ are hard to spot
    // in decimal.
    for (const auto& c : cases)
        EXPECT_EQ(DevicePopupMask(c.facts, c.forBar), c.mask)
            << std::hex << c.mask << " main " << c.facts.mainTopo << " bar " << c.forBar;
}

// The node decides first, by whichever of its pointers is set. A node that has only a host name
// gets an empty bar name, which means no menu. The key counts when there is no node: it is
// compared whole and without regard to case, so "CONTAIN" matches and "container" does not.
TEST(TopoClickRules, EachNodeKindOpensItsBar) {
    CHub hub;
    CStaticDev still;
    CTopoly child;
    CCommObj device("127.0.0.1", 0, "");
    // The nodes hold plain pointers to the objects above. Being declared later, they are destroyed
    // first and never point at something already gone.
    CTopoDevObj hubNode, staticNode, childNode, deviceNode, hostNode;
    hubNode.m_pHub = &hub;
    staticNode.m_pStaticDev = &still;
    childNode.m_pSubTopo = &child;
    deviceNode.m_pDevice = &device;
    hostNode.m_strHost = "10.0.0.9";
    const struct {
        const CTopoDevObj* node;
        const char* key;
        const char* bar;
    } cases[] = {
        {&hubNode, "Hub1", "TOOL_TOPOBOX_HUB"},
        {&staticNode, "", "TOOL_TOPOBOX_STATIC"},
        {&childNode, "", "TOOL_TOPOBOX_CHILDTOP"},
        {&deviceNode, "", "TOPO_RIGHT_POP"},
        {&hostNode, "", ""},
        {nullptr, "contain", "TOOL_TOPOBOX_CONTAINER"},
        {nullptr, "CONTAIN", "TOOL_TOPOBOX_CONTAINER"},
        {nullptr, "container", ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BoxMenuName(c.node, c.key), c.bar) << c.key;
    EXPECT_STREQ(LinkMenuName(true), "TOOL_TOPLREADER_LINE");
    EXPECT_STREQ(LinkMenuName(false), "TOOL_TOPOLOGIC_LINE");
}

// A value can carry a text, a number or both, and the conversion picks the one it needs:
// {"1.50Mb/s", 1500.0} gives "1500.00" for %.2f and "1.50Mb/s" for %s. A number without a text is
// written with two decimals for %s. A conversion that finds nothing fitting is copied unchanged,
// so a wrong pattern shows up in the card instead of reading a wrong argument.
TEST(TopoInfoCard, CardTextsTakeOneFittingValueAndKeepTheRest) {
    const struct {
        const char* pattern;
        CardValue value;
        const char* expected;
    } cases[] = {
        {"Device: %s", CardValue::Text("core"), "Device: core"},
        {"CPU: %.2f%%", CardValue::Number(12.345), "CPU: 12.35%"},
        {"Port: %d", CardValue::Number(7), "Port: 7"},
        {"In: %.2f kbit/s", {"1.50Mb/s", 1500.0}, "In: 1500.00 kbit/s"},
        {"In: %s", {"1.50Mb/s", 1500.0}, "In: 1.50Mb/s"},
        {"Rate: %s", CardValue::Number(2.5), "Rate: 2.50"},
        // What the value does not fit, and a second conversion, stay as written.
        {"Port: %d", CardValue::Text("x"), "Port: %d"},
        {"%s and %s", CardValue::Text("a"), "a and %s"},
        {"%n%x %s", CardValue::Text("a"), "%n%x a"},
        {"100%% %s", CardValue::Text("done"), "100% done"},
        {"tail %", CardValue::Text("a"), "tail %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCardText(c.pattern, c.value), c.expected) << c.pattern;
}

// The rows are built from loaded texts, so these tests need the fixture's text table although they
// click on nothing. The literal rows expected below are the English ones.
class TopoInfoCardRows : public TopoEditorFixture {};

// The SNMP type switches between two sets of rows after name and address: contact and duty without
// it, processor, memory and last poll with it. The second set of facts is a copy that still holds
// "Li" and "night", which shows that they are left out by the type and not for being empty.
TEST_F(TopoInfoCardRows, DeviceCardRowsBySnmpType) {
    DeviceCardFacts plain;
    plain.name = "core";
    plain.address = "10.0.0.1";
    plain.contact = "Li";
    plain.duty = "night";
    plain.cpu = 50;  // only with an SNMP type
    EXPECT_EQ(DeviceCardRows(plain), (std::vector<std::string>{"Device: core", "Address: 10.0.0.1",
                                                               "Contact: Li", "Duty: night"}));
    DeviceCardFacts snmp = plain;
    snmp.hasSnmpType = true;
    snmp.cpu = 12.5;
    // A negative figure drops its row altogether. Zero is a real reading, as the 0.00% further
    // down shows. An empty poll time drops its row in the same way.
    snmp.memory = -1;
    snmp.lastPoll = "2026-12-31 03:00";
    EXPECT_EQ(DeviceCardRows(snmp),
              (std::vector<std::string>{"Device: core", "Address: 10.0.0.1", "CPU: 12.50%",
                                        "Last poll: 2026-12-31 03:00"}));
    snmp.cpu = 0;
    snmp.memory = 3;
    snmp.lastPoll.clear();
    EXPECT_EQ(DeviceCardRows(snmp), (std::vector<std::string>{"Device: core", "Address: 10.0.0.1",
                                                              "CPU: 0.00%", "Memory: 3.00%"}));
}

// An end without an interface name falls back to its number, so the source shows "3", while the
// destination shows "Gi0/1" and not its number 1. Figures that are never set here count as
// missing, which means a fresh BandwidthText starts out with no readings.
TEST_F(TopoInfoCardRows, LineCardRowsShowEachFigureOrItsMissingText) {
    LinkEndFacts source{true, "core", true, "", 3};
    LinkEndFacts destination{true, "edge", true, "Gi0/1", 1};
    BandwidthText traffic;
    traffic.m_values[0] = 1500;
    traffic.m_strIn = "1.50Mb/s";
    // The rows do not follow the order of the values: the loss rate comes from index 4 and is
    // listed before the error rate from index 3.
    traffic.m_values[2] = 42;
    traffic.m_values[3] = 0;     // error rate 0 is a figure
    traffic.m_values[4] = -0.5;  // any negative figure is missing
    // The speed is held in bit/s and shown in Mbit/s: 100000000 / 1000000 gives 100.00. The
    // receive figure is already in kbit/s and is printed as it stands.
    traffic.m_values[7] = 100000000;
    const std::vector<std::string> rows = LineCardRows(source, destination, traffic);
    EXPECT_EQ(
        rows,
        (std::vector<std::string>{
            "Begin device: core", "Begin interface: 3", "End device: edge", "End interface: Gi0/1",
            "Receive traffic: 1500.00 kbit/s", "Send traffic: not available", "Unicast packets: 42",
            "Loss rate: not available", "Error rate: 0.00%", "Receive utilisation: not available",
            "Send utilisation: not available", "Speed: 100.00 Mbit/s"}));
    // Unknown devices; an end whose interface could not be read shows its device alone.
    const std::vector<std::string> unknown =
        LineCardRows(LinkEndFacts{}, LinkEndFacts{}, BandwidthText());
    // Two unknown ends still fill two rows each, so with the eight figures the count stays at 4 +
    // 8 = 12.
    ASSERT_EQ(unknown.size(), 12u);
    EXPECT_EQ(unknown[0], host_.LoadText(34670));
    EXPECT_EQ(unknown[1], host_.LoadText(34798));
    // The two destination rows share one text, unlike the two source rows, which have a text each.
    EXPECT_EQ(unknown[2], host_.LoadText(32889));
    EXPECT_EQ(unknown[3], host_.LoadText(32889));
    EXPECT_EQ(unknown[11], "Speed: not available");
    const std::vector<std::string> noLease =
        LineCardRows(LinkEndFacts{true, "core", false, "", 3}, destination, traffic);
    // The interface row is left out here and not replaced by a missing text, so everything after
    // it moves up by one and the end device is found at index 1. Code that reads rows by fixed
    // index has to allow for this.
    EXPECT_EQ(noLease[0], "Begin device: core");
    EXPECT_EQ(noLease[1], "End device: edge");
    // The tree a menu shows.
    DSMenuItem* root = MakeCardMenu(rows);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->szCaption, "TOOL_ALLDEVICE_VIEW");
    // One item per row, in the same order. The count must hold before the loop, which uses each
    // item without a null check.
    ASSERT_EQ(GetDSMenuSubItemCount(root), 12);
    for (int i = 0; i < 12; ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(root, i);
        EXPECT_EQ(item->nCommandId, 401);
        EXPECT_EQ(item->nKind, 16);
        EXPECT_EQ(item->szCaption, rows[i]);
    }
    // The tree belongs to whoever called MakeCardMenu and has to be released as a whole from its
    // root.
    FreeDSMenuItem(root);
}

// ---- The view -----------------------------------------------------------------------------------

struct BarRequest {
    // The code of the window that asks, taken from the bar data. The sender below is the separate
    // code passed as an argument to the event handler.
    int source;
    std::string bar;
    int sender;
};
// Global because the event handler is a plain function and cannot capture the fixture. It outlives
// each test, so SetUp empties it.
std::vector<BarRequest> g_barRequests;

// The cast of the untyped pointer holds only for toolbar events, so this function must be
// registered for kViewEventToolBar alone. The key is copied into a string, which lets the record
// outlast the call, and a null key becomes an empty string because a std::string cannot be built
// from null.
int RecordBarRequest(HWND, int senderCode, int, int, void* data) {
    const auto* bar = static_cast<const ToolBarData*>(data);
    g_barRequests.push_back(
        {bar->sourceCode, bar->barKey != nullptr ? bar->barKey : "", senderCode});
    return 1;
}

// Drives the view with mouse events at screen positions and observes two outcomes: the pop-up
// window that appears, read back through its rows, and the bar requests that reach the recording
// handler. Commonly button 1 leads to the first and button 0 to the second, except in style 2,
// where button 0 on a device or line shows a card.
class TopoClicksTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        CHqBaseAppTestAccess::SetTextTable(*app_, &host_.texts);
        ASSERT_EQ(RegisterCommandBars(), 1);
        g_barRequests.clear();
        SetViewEventHandler(kViewEventToolBar, RecordBarRequest);
        MainMap().m_bMainTopo = 1;
        // The clicks land on the map as built from its model, every box in its placed row.
        ForgetSavedChart();
        view_->ShowTopology(&MainMap());
        // Emptied a second time, so that a request made while the map is being shown is not
        // counted as the answer to a click.
        g_barRequests.clear();
        view_->m_bModified = 0;
    }
    // Undoes SetUp in reverse. The menu goes first, while the bars it was built from still exist,
    // and the application lets go of the text table before the base class takes the fixture down.
    void TearDown() override {
        CloseMenu();
        SetViewEventHandler(kViewEventToolBar, nullptr);
        ReleaseCommandBars();
        CHqBaseAppTestAccess::SetTextTable(*app_, nullptr);
        TopoEditorFixture::TearDown();
    }
    // Registering again replaces the bars with ones made under the new language. Item pointers
    // taken earlier are no longer valid afterwards, so the tests look items up by bar and position
    // each time. There is no way back to English, which is why the Chinese steps come last in a
    // test.
    void Chinese() {
        UseLanguage(2052);
        ReleaseCommandBars();
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    // Goes from key to node to box id, so it finds only boxes that have a node. A box without one
    // has to be fetched from the chart by its id. A missing key is recorded as a failure and
    // yields an empty driver, since an ASSERT cannot be used in a function that returns a value.
    COleDispatchDriver BoxOfKey(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        EXPECT_NE(node, nullptr) << key;
        return node != nullptr ? ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)})
                               : COleDispatchDriver();
    }
    // Walks the arrows by index and skips those that belong to no line as well as those drawn for
    // a sub-line, so the number has to match a line drawn for itself.
    COleDispatchDriver ArrowOfLine(int number) {
        for (long i = 0; i < Arrows(); ++i) {
            COleDispatchDriver arrow = ChartItem(Chart(), 14, i);
            CTopoLine* line = view_->LineOfArrow(arrow);
            if (line != nullptr && line->m_pIpLine != nullptr && line->m_pIpLine->m_nId == number &&
                line->m_pSubLine == nullptr)
                return arrow;
        }
        ADD_FAILURE() << "no arrow of line " << number;
        return COleDispatchDriver();
    }
    // The screen point of a document point, and a click there.
    POINT Screen(POINT doc) {
        // The chart converts the point into pixels of its own window, and ClientToScreen then adds
        // the window's position, because the mouse events need screen coordinates.
        const COleDispatchDriver at = ChartObject(
            Chart(), 57,
            {COleVariant(static_cast<int>(doc.x)), COleVariant(static_cast<int>(doc.y))});
        POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
        ::ClientToScreen(view_->ChartWindow(), &point);
        return point;
    }
    // The member that holds the bounds differs by kind: 26 for a box, 14 for an arrow. For bounds
    // from (100, 200) to (300, 260) the centre is (200, 230). With an arrow the click relies on
    // the line passing through that point, as a straight one does.
    POINT Centre(const COleDispatchDriver& item, DISPID bounds) {
        const RECT r = ChartBounds(item, bounds);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void ClickDoc(POINT doc, int button) {
        const POINT at = Screen(doc);
        // A middle click first: two presses of one button at one place would be a double click.
        display_->Click(at.x, at.y, 2);
        display_->Click(at.x, at.y, button);
        // The click is only queued until the messages are handled. Without this the tests would
        // look for a menu before it had been opened.
        display_->PumpUntilIdle();
    }
    void ClickBox(const std::string& key, int button) {
        ClickDoc(Centre(BoxOfKey(key), 26), button);
    }
    // The rows of the menu shown, by caption; empty when none shows.
    HWND ShownMenu() {
        // The menus are top-level windows, so the search runs over the children of the desktop.
        // Hidden windows of the class are passed over, and the first visible one is returned.
        for (HWND popup = ::FindWindowEx(nullptr, nullptr, "CustomMenu", nullptr); popup != nullptr;
             popup = ::FindWindowEx(nullptr, popup, "CustomMenu", nullptr))
            if (::IsWindowVisible(popup)) return popup;
        return nullptr;
    }
    std::vector<std::string> MenuRows() {
        HWND popup = ShownMenu();
        std::vector<std::string> rows;
        if (popup == nullptr) return rows;
        // The rows live in the object behind the pop-up's child window. FromHandlePermanent gives
        // null for a handle with no lasting object, and dynamic_cast passes null on, so an
        // unexpected child leads to an empty list and not to a crash.
        auto* wnd =
            dynamic_cast<CMenuWnd*>(CWnd::FromHandlePermanent(::GetWindow(popup, GW_CHILD)));
        if (wnd == nullptr) return rows;
        // The layout also returns items whose state has bit 0x10, the bit that Hidden tests, so
        // they are filtered out to leave what the user can read.
        for (const auto& row : custom_menu_layout::Rows(wnd->GetRoot(), 100))
            if (row.item->nKind != 256 && (row.item->nState & 0x10) == 0)
                rows.emplace_back(row.item->szCaption);
        return rows;
    }
    // Escape to the menu window itself, wherever the keyboard focus is.
    void CloseMenu() {
        // Stops as soon as no menu is visible. The limit of three keeps a menu that ignores Escape
        // from hanging the run; it is reported as a failure instead.
        for (int i = 0; i < 3; ++i) {
            HWND popup = ShownMenu();
            if (popup == nullptr) return;
            ::SendMessage(::GetWindow(popup, GW_CHILD), WM_KEYDOWN, VK_ESCAPE, 0);
            display_->PumpUntilIdle();
        }
        EXPECT_EQ(ShownMenu(), nullptr) << "a menu stays open";
    }
    std::string BarCaption(const char* bar, int position) {
        DSMenuItem* item = FindCommandBarItem(bar, position);
        // The placeholder makes a wrong bar name or position fail as a readable text difference,
        // without following a null pointer.
        return item != nullptr ? item->szCaption : "<none>";
    }
    bool Hidden(const char* bar, int position) {
        DSMenuItem* item = FindCommandBarItem(bar, position);
        // A position that does not exist counts as not hidden.
        return item != nullptr && (item->nState & 0x10) != 0;
    }
    long SelectionCount() { return ChartLong(Chart().Get(53), 1); }
    // Returns the document's own object, not a copy, so changes to its properties take effect at
    // the next click without showing the map again. The result is null when the id is unknown.
    CCommObj* DocumentObject(const std::string& id) {
        CCommObj* object = nullptr;
        app_->GetDataDocument().FindCommObj(id, object);
        return object;
    }
};

TEST_F(TopoClicksTest, ARightClickOnTheEmptyChartShowsTheChartMenuWithTheStyleChosen) {
    ClickDoc(POINT{1200, 700}, 1);
    const std::vector<std::string> rows = MenuRows();
    ASSERT_FALSE(rows.empty()) << "no chart menu";
    EXPECT_EQ(rows.front(), BarCaption(CTopoFormView::kChartBar, 0));
    // -1 stands for a click that hit no item. The place kept below is in document units, the same
    // ones ClickDoc was given, not in screen pixels.
    EXPECT_EQ(view_->m_nClickedId, -1);
    EXPECT_EQ(view_->m_nPlaceX, 1200);
    EXPECT_EQ(view_->m_nPlaceY, 700);
    // Style 1 chooses the first radio item.
    EXPECT_NE(FindCommandBarItem(CTopoFormView::kChartBar, 0)->nState & 0x8, 0);
    EXPECT_EQ(FindCommandBarItem(CTopoFormView::kChartBar, 1)->nState & 0x8, 0);
    EXPECT_TRUE(g_barRequests.empty());
    Shot("topo_menu_chart_en");
    CloseMenu();
    // A left click asks the main window for the chart bar (code 58, sender 7); no menu.
    ClickDoc(POINT{1200, 700}, 0);
    EXPECT_TRUE(MenuRows().empty());
    ASSERT_EQ(g_barRequests.size(), 1u);
    EXPECT_EQ(g_barRequests[0].source, 58);
    EXPECT_EQ(g_barRequests[0].bar, CTopoFormView::kChartBar);
    EXPECT_EQ(g_barRequests[0].sender, 7);
    // The style is changed on the map alone, without showing it again, so the check mark has to be
    // worked out each time the menu opens.
    MainMap().m_nShowStyle = 2;
    ClickDoc(POINT{1200, 700}, 1);
    EXPECT_EQ(FindCommandBarItem(CTopoFormView::kChartBar, 0)->nState & 0x8, 0);
    EXPECT_NE(FindCommandBarItem(CTopoFormView::kChartBar, 1)->nState & 0x8, 0);
    CloseMenu();
    Chinese();
    MainMap().m_nShowStyle = 1;
    ClickDoc(POINT{1200, 700}, 1);
    ASSERT_FALSE(MenuRows().empty());
    Shot("topo_menu_chart_zh");
}

TEST_F(TopoClicksTest, ADeviceBoxOnTheMainMapByButton) {
    // Button 1: the pop-up with 0x8008 (positions 2 and 14 hidden) and the tools of another type.
    DocumentObject("1.SD.1")->m_props["zqdevicetype"] = PropertyValue("X\\Server\\");
    DocumentObject("1.SD.1")->m_props["_snmpdevicetype"] = PropertyValue("6");
    ClickBox("1.SD.1", 1);
    const std::vector<std::string> rows = MenuRows();
    ASSERT_FALSE(rows.empty()) << "no device menu";
    EXPECT_EQ(view_->m_nClickedId, view_->FindNodeByKey("1.SD.1")->m_nBoxId);
    EXPECT_EQ(view_->m_pClickedNode, view_->FindNodeByKey("1.SD.1"));
    // The type has "Server\" only in the middle, so it is no server type and 0x60000 is added to
    // 0x8008: bits 17 and 18 hide positions 16 and 17. The SNMP type keeps 0x1F80 out, so position
    // 7 stays visible.
    for (int position : {2, 14, 16, 17})
        EXPECT_TRUE(Hidden("TOPO_RIGHT_POP", position)) << position;
    for (int position : {0, 1, 3, 7, 13})
        EXPECT_FALSE(Hidden("TOPO_RIGHT_POP", position)) << position;
    EXPECT_TRUE(g_barRequests.empty());
    Shot("topo_menu_device_en");
    CloseMenu();
    // Button 0 outside style 2: the bar request with 0x4004 (positions 1 and 13) and no menu.
    ClickBox("1.SD.1", 0);
    EXPECT_TRUE(MenuRows().empty());
    ASSERT_EQ(g_barRequests.size(), 1u);
    EXPECT_EQ(g_barRequests[0].bar, "TOPO_RIGHT_POP");
    for (int position : {1, 13}) EXPECT_TRUE(Hidden("TOPO_RIGHT_POP", position)) << position;
    // These four were hidden by the right click just before. Their return shows that a new mask
    // replaces the old one on the shared bar and is not added to it.
    for (int position : {2, 14, 16, 17})
        EXPECT_FALSE(Hidden("TOPO_RIGHT_POP", position)) << position;
    // A server type keeps the tools; no SNMP type hides 0x1F80 (positions 6 to 11).
    DocumentObject("1.SD.1")->m_props["zqdevicetype"] = PropertyValue("Server\\Windows\\x");
    DocumentObject("1.SD.1")->m_props.erase("_snmpdevicetype");
    ClickBox("1.SD.1", 1);
    for (int position : {16, 17}) EXPECT_FALSE(Hidden("TOPO_RIGHT_POP", position)) << position;
    for (int position = 6; position <= 11; ++position)
        EXPECT_TRUE(Hidden("TOPO_RIGHT_POP", position)) << position;
    CloseMenu();
    // A marked device on another map.
    MainMap().m_bMainTopo = 0;
    // Style is still 1, so the mark adds only 0x200000, whose bit 21 hides position 20. Off the
    // main map 0x8008 falls away and position 2 comes back.
    view_->m_markedDevices = {"1.SD.1"};
    ClickBox("1.SD.1", 1);
    EXPECT_TRUE(Hidden("TOPO_RIGHT_POP", 20));
    EXPECT_FALSE(Hidden("TOPO_RIGHT_POP", 2));
    CloseMenu();
    Chinese();
    ClickBox("1.SD.1", 1);
    ASSERT_FALSE(MenuRows().empty());
    Shot("topo_menu_device_zh");
}

TEST_F(TopoClicksTest, ARightClickInsideAMultipleSelectionKeepsItALeftClickReplacesIt) {
    // Chart member 56 empties the selection and member 54 adds one item, so the count of two does
    // not depend on what was selected before.
    ChartCall(Chart(), 56, {});
    ChartCall(Chart(), 54, {COleVariant(BoxOfKey("1.SD.1").m_lpDispatch)});
    ChartCall(Chart(), 54, {COleVariant(BoxOfKey("1.SD.2").m_lpDispatch)});
    ASSERT_EQ(SelectionCount(), 2);
    ClickBox("1.SD.2", 1);
    EXPECT_EQ(SelectionCount(), 2);
    EXPECT_EQ(view_->m_nClickedId, view_->FindNodeByKey("1.SD.2")->m_nBoxId);
    CloseMenu();
    ClickBox("1.SD.1", 0);
    EXPECT_EQ(SelectionCount(), 1);
    EXPECT_EQ(view_->m_nClickedId, view_->FindNodeByKey("1.SD.1")->m_nBoxId);
}

TEST_F(TopoClicksTest, HubChildMapStaticAndContainerBoxesOpenTheirMenus) {
    CStaticDev still;
    still.m_strText = "Printer";
    still.m_strKey = "static.1";
    COleDispatchDriver staticBox = AddBox(900, "static.1", 700, 500);
    auto node = std::make_unique<CTopoDevObj>();
    node->m_pStaticDev = &still;
    // The id ties the node to the box added above. A click on the chart reports the box, and the
    // node is found through this number. The two boxes added below get no node on purpose.
    node->m_nBoxId = 900;
    view_->AddNode(std::move(node));
    AddBox(901, "contain", 900, 500);
    AddBox(902, "container", 1100, 500);
    const struct {
        const char* key;
        const char* bar;
        const char* picture;
    } cases[] = {
        {"Hub1", "TOOL_TOPOBOX_HUB", "topo_menu_hub"},
        {"Topo.1.ST.1", "TOOL_TOPOBOX_CHILDTOP", "topo_menu_child_map"},
        {"static.1", "TOOL_TOPOBOX_STATIC", "topo_menu_static"},
    };
    for (bool chinese : {false, true}) {
        if (chinese) Chinese();
        for (const auto& c : cases) {
            ClickBox(c.key, 1);
            const std::vector<std::string> rows = MenuRows();
            ASSERT_FALSE(rows.empty()) << c.key;
            EXPECT_EQ(rows.front(), BarCaption(c.bar, 0)) << c.key;
            Shot(std::string(c.picture) + (chinese ? "_zh" : "_en"));
            CloseMenu();
        }
        // Fetched by id, since BoxOfKey needs a node and this box has none.
        ClickDoc(Centre(ChartObject(Chart(), 24, {COleVariant(901)}), 26), 1);
        ASSERT_FALSE(MenuRows().empty());
        EXPECT_EQ(MenuRows().front(), BarCaption("TOOL_TOPOBOX_CONTAINER", 0));
        Shot(std::string("topo_menu_container") + (chinese ? "_zh" : "_en"));
        CloseMenu();
    }
    // A box without node whose key is not "contain" has no menu; its click still counts.
    ClickDoc(Centre(ChartObject(Chart(), 24, {COleVariant(902)}), 26), 1);
    EXPECT_TRUE(MenuRows().empty());
    EXPECT_EQ(view_->m_nClickedId, 902);
    // The static box's bar by button 0.
    g_barRequests.clear();
    ClickDoc(Centre(staticBox, 26), 0);
    ASSERT_EQ(g_barRequests.size(), 1u);
    EXPECT_EQ(g_barRequests[0].bar, "TOOL_TOPOBOX_STATIC");
}

TEST_F(TopoClicksTest, ArrowMenusCheckTheWidthItemByTheMapsRule) {
    // The value 1 comes first so that the second pass proves the state is cleared again and not
    // merely left at its initial 0.
    for (int perChange : {1, 0}) {
        MainMap().m_bLinePerChange = perChange;
        const COleDispatchDriver arrow = ArrowOfLine(view_->ChartLines().front()->m_pIpLine->m_nId);
        ClickDoc(Centre(arrow, 14), 1);
        ASSERT_FALSE(MenuRows().empty());
        EXPECT_EQ(MenuRows().front(), BarCaption("TOOL_TOPLREADER_LINE", 0));
        // The whole state is compared, not one bit. 16 is the 0x10 bit that MenuRows and Hidden
        // read, so the item at position 6 is out of the list when the map sets m_bLinePerChange
        // and back in it when it does not.
        EXPECT_EQ(FindCommandBarItem("TOOL_TOPLREADER_LINE", 6)->nState, perChange ? 16 : 0);
        EXPECT_EQ(view_->m_nClickedId, ChartLong(arrow, 8));
        EXPECT_EQ(view_->m_strClickedArrowText, ChartText(arrow, 44));
        if (perChange) Shot("topo_menu_ip_line_en");
        CloseMenu();
    }
    // Button 0: the same bar goes to the main window.
    ClickDoc(Centre(ArrowOfLine(view_->ChartLines().front()->m_pIpLine->m_nId), 14), 0);
    // Exactly one request also shows that the right clicks in the loop sent none.
    ASSERT_EQ(g_barRequests.size(), 1u);
    EXPECT_EQ(g_barRequests[0].bar, "TOOL_TOPLREADER_LINE");
    EXPECT_TRUE(MenuRows().empty());
    Chinese();
    ClickDoc(Centre(ArrowOfLine(view_->ChartLines().front()->m_pIpLine->m_nId), 14), 1);
    ASSERT_FALSE(MenuRows().empty());
    Shot("topo_menu_ip_line_zh");
}

TEST_F(TopoClicksTest, LockedItemsIgnoreClicks) {
    const COleDispatchDriver box = BoxOfKey("1.SD.1");
    ChartPut(box, 24, COleVariant::Bool(true));
    const COleDispatchDriver arrow = ArrowOfLine(view_->ChartLines().front()->m_pIpLine->m_nId);
    ChartPut(arrow, 13, COleVariant::Bool(true));
    for (int button : {1, 0}) {
        // A marker that no click produces: even a click on the empty chart would store -1. If -7
        // survives, the click on the locked item was dropped entirely and not taken as a click
        // beside it.
        view_->m_nClickedId = -7;
        ClickDoc(Centre(box, 26), button);
        ClickDoc(Centre(arrow, 14), button);
        EXPECT_TRUE(MenuRows().empty()) << button;
        EXPECT_EQ(view_->m_nClickedId, -7) << button;
    }
    EXPECT_TRUE(g_barRequests.empty());
}

TEST_F(TopoClicksTest, StyleTwoShowsTheDeviceAndLineCards) {
    MainMap().m_nShowStyle = 2;
    // This device has no SNMP type, so the card takes the contact rows. The properties are set
    // after the map is shown, and the card picks them up at the click.
    CCommObj* device = DocumentObject("1.SD.1");
    device->m_props["contactName"] = PropertyValue("Li Ming");
    device->m_props["unit"] = PropertyValue("Network team");
    ClickBox("1.SD.1", 0);
    std::vector<std::string> rows = MenuRows();
    ASSERT_GE(rows.size(), 4u) << "no device card";
    EXPECT_EQ(rows[0], "Device: 1.SD.1");
    EXPECT_EQ(rows[1], "Address: 10.0.0.1");
    EXPECT_EQ(rows[2], "Contact: Li Ming");
    EXPECT_EQ(rows[3], "Unit: Network team");
    EXPECT_TRUE(g_barRequests.empty());
    Shot("topo_card_device_en");
    CloseMenu();
    // A hub shows no card.
    ClickBox("Hub1", 0);
    EXPECT_TRUE(MenuRows().empty());
    // The line card: both ends, then the figures (no traffic read: missing texts; bandwidth).
    CTopoLine* line = view_->ChartLines().front();
    ClickDoc(Centre(ArrowOfLine(line->m_pIpLine->m_nId), 14), 0);
    rows = MenuRows();
    // The two device rows and the eight figures are certain, which makes ten. The two interface
    // rows may be absent, so the checks below search for the traffic row and take the speed from
    // the end instead of using fixed positions.
    ASSERT_GE(rows.size(), 10u) << "no line card";
    EXPECT_EQ(rows[0].rfind("Begin device: ", 0), 0u) << rows[0];
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Receive traffic: not available"), rows.end());
    EXPECT_EQ(rows.back().rfind("Speed: ", 0), 0u) << rows.back();
    Shot("topo_card_line_en");
    CloseMenu();
    Chinese();
    ClickBox("1.SD.1", 0);
    ASSERT_FALSE(MenuRows().empty());
    Shot("topo_card_device_zh");
    CloseMenu();
    ClickDoc(Centre(ArrowOfLine(line->m_pIpLine->m_nId), 14), 0);
    ASSERT_FALSE(MenuRows().empty());
    Shot("topo_card_line_zh");
}

TEST_F(TopoClicksTest, TheCompactFrameGetsNoBarRequestButTheMenusShow) {
    // The fixture's view sits in the ordinary frame. It is replaced by one whose parent is the
    // compact pane, because the parent is what this test varies.
    view_->DestroyWindow();
    view_.reset();
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "compact", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 1600, 900), nullptr, 0));
    HqMiniCenterView compact;
    ASSERT_TRUE(compact.CreatePane(&window, 3));
    compact.ShowWindow(SW_SHOW);
    view_ = std::make_unique<CTopoFormView>();
    // This view is not made by the fixture, so the hooks it needs are set here before Create: the
    // tree of maps and an answer to questions that opens no dialog.
    view_->m_topoTree = [this] { return &tree_; };
    view_->m_ask = [](const std::string&, int) { return 7u; };
    ASSERT_TRUE(
        view_->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 900), &compact, 35));
    view_->ShowTopology(&MainMap());
    g_barRequests.clear();
    // The clicks as the chart reports them.
    const COleDispatchDriver box = BoxOfKey("1.SD.1");
    // The handlers are called directly, with the button as the first number and the position after
    // it, so the outcome does not depend on where the new window lies on the screen.
    view_->OnBoxClicked(box, 0, 5, 5);
    view_->OnChartClicked(0, 1200, 700);
    EXPECT_TRUE(g_barRequests.empty());
    EXPECT_EQ(view_->m_nClickedId, -1);
    view_->OnBoxClicked(box, 1, 5, 5);
    display_->PumpUntilIdle();
    EXPECT_FALSE(MenuRows().empty());
    EXPECT_EQ(view_->m_nClickedId, view_->FindNodeByKey("1.SD.1")->m_nBoxId);
    CloseMenu();
    // Taken down from the innermost window outwards: the view is a child of the pane and the pane
    // a child of the window. Both outer windows are locals, so the view must be gone before this
    // function returns and not wait for TearDown.
    view_->m_bModified = 0;
    view_->DestroyWindow();
    view_.reset();
    compact.DestroyWindow();
    window.DestroyWindow();
}

}  // namespace topo_clicks_test
