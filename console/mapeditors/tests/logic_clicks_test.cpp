// The logic map editor answering real mouse clicks, drags and keys on the headless screen over
// the sample map with a box of every kind: the menus by kind and mode, the tool bar requests,
// the view mode's pop-ups, the double click, drawn arrows spread, arrow keys and refused
// deletions (pictures logic_menu_*, logic_popup_* under <build>/artefacts/console/mapeditors/).
#include <set>

#include "app_text_table.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_wnd.h"
#include "console/mapeditors/arrow_spread.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "logic_editor_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace logic_clicks_test {

struct ToolBarRequest {
    int source;
    std::string key;
    int sender;
};
std::vector<ToolBarRequest> g_toolBarRequests;

int RecordToolBarRequest(HWND, int senderCode, int, int, void* data) {
    const auto* bar = static_cast<const ToolBarData*>(data);
    g_toolBarRequests.push_back(
        {bar->sourceCode, bar->barKey != nullptr ? bar->barKey : "", senderCode});
    return 1;
}

struct ShownMenuCall {
    std::string key;
    POINT screen;
    int radio;
};

class LogicClicksTest : public logic_editor_test::LogicEditorFixture {
protected:
    void SetUp() override {
        LogicEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        CHqBaseAppTestAccess::SetTextTable(*app_, &host_.texts);
        ASSERT_EQ(RegisterCommandBars(), 1);
        g_toolBarRequests.clear();
        SetViewEventHandler(kViewEventToolBar, RecordToolBarRequest);
        // The command-bar window the page asks to show its keys.
        ASSERT_TRUE(bars_.CreateEx(0, nullptr, "bars", WS_POPUP | WS_VISIBLE, CRect(0, 0, 4, 4),
                                   nullptr, 0));
        RegisterViewWindow(CLogicFormView::kCommandBarsView, bars_.m_hWnd);
        view_->m_showMenu = [this](const std::string& key, POINT screen, int radio) {
            menus_.push_back({key, screen, radio});
        };
        view_->m_showPopup = [this](const std::vector<std::string>& rows, POINT) {
            popups_.push_back(rows);
        };
        view_->m_showDevices = [this](const std::list<std::string>& ids, POINT) {
            deviceLists_.push_back(ids);
        };
        view_->m_openDevice = [this](TreeData* device) { opened_.push_back(device); };
        // The sample's saved chart (both devices, the child map, both value boxes and the
        // static device) with a container added, saved and shown again from its chart.
        view_->ShowLogicMap(&MainMap());
        ASSERT_EQ(Boxes(), 6);
        AddBox(30, "contain", 640, 100);
        ASSERT_TRUE(view_->SaveCurrentMap());
        view_->ShowLogicMap(&MainMap());
        ASSERT_EQ(Boxes(), 7);
        display_->PumpUntilIdle();
        g_toolBarRequests.clear();
        view_->m_modified = 0;
    }
    void TearDown() override {
        CloseMenus();
        SetViewEventHandler(kViewEventToolBar, nullptr);
        RegisterViewWindow(CLogicFormView::kCommandBarsView, nullptr);
        if (::IsWindow(bars_.m_hWnd)) bars_.DestroyWindow();
        ReleaseCommandBars();
        if (app_ != nullptr) CHqBaseAppTestAccess::SetTextTable(*app_, nullptr);
        LogicEditorFixture::TearDown();
    }
    void Chinese() {
        UseLanguage(2052);
        ReleaseCommandBars();
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    CTopoFile& Record() { return *view_->CurrentRecord(); }
    int TagOf(const std::string& id) { return static_cast<int>(ChartLong(BoxWithId(id), 11)); }

    POINT Screen(POINT doc) {
        const COleDispatchDriver at = ChartObject(
            Chart(), 57,
            {COleVariant(static_cast<int>(doc.x)), COleVariant(static_cast<int>(doc.y))});
        POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
        ::ClientToScreen(view_->ChartWindow(), &point);
        return point;
    }
    POINT CentreOf(const std::string& id) {
        const RECT r = ChartBounds(BoxWithId(id), 26);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void ClickAt(POINT doc, int button) {
        const POINT at = Screen(doc);
        // A middle click between two presses of one button keeps them from being a double
        // click.
        display_->Click(at.x, at.y, 2);
        display_->Click(at.x, at.y, button);
        display_->PumpUntilIdle();
    }
    void ClickBox(const std::string& id, int button) { ClickAt(CentreOf(id), button); }
    bool ItemHidden(const char* key, int position) {
        const DSMenuItem* item = FindCommandBarItem(key, position);
        return item != nullptr && (item->nState & 0x10) != 0;
    }
    // The captions of the visible rows of the pop-up menu shown; empty when none shows.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> rows;
        for (HWND popup = ::FindWindowEx(nullptr, nullptr, "CustomMenu", nullptr); popup;
             popup = ::FindWindowEx(nullptr, popup, "CustomMenu", nullptr)) {
            if (!::IsWindowVisible(popup)) continue;
            auto* menu =
                dynamic_cast<CMenuWnd*>(CWnd::FromHandlePermanent(::GetWindow(popup, GW_CHILD)));
            if (menu == nullptr) continue;
            for (const auto& row : custom_menu_layout::Rows(menu->GetRoot(), 100))
                if (row.item->nKind != 256 && (row.item->nState & 0x10) == 0)
                    rows.emplace_back(row.item->szCaption);
        }
        return rows;
    }
    void CloseMenus() {
        for (int i = 0; i < 4; ++i) {
            HWND open = nullptr;
            for (HWND popup = ::FindWindowEx(nullptr, nullptr, "CustomMenu", nullptr); popup;
                 popup = ::FindWindowEx(nullptr, popup, "CustomMenu", nullptr))
                if (::IsWindowVisible(popup)) open = popup;
            if (open == nullptr) return;
            ::SendMessage(::GetWindow(open, GW_CHILD), WM_KEYDOWN, VK_ESCAPE, 0);
            display_->PumpUntilIdle();
        }
    }
    // Real menus and pop-ups instead of the recorders.
    void RealWindows() {
        view_->m_showMenu = nullptr;
        view_->m_showPopup = nullptr;
    }

    CWnd bars_;
    std::vector<ShownMenuCall> menus_;
    std::vector<std::vector<std::string>> popups_;
    std::vector<std::list<std::string>> deviceLists_;
    std::vector<TreeData*> opened_;
};

TEST_F(LogicClicksTest, TheMenuButtonOpensEachBoxKindsMenuByMode) {
    const struct {
        const char* id;
        int style;
        const char* key;
    } cases[] = {
        {"1.SD.1", 1, "TOOL_LOGICDEVICE_MENU"},
        {"1.SD.1", 2, "TOOL_LOGICDEVICE_MENU"},
        {"Logic.SD.1.SD.1", 1, "TOOL_LOGICMAPMENU"},
        {"Logic.SD.1.SD.1", 2, "TOOL_LOGICMAPMENU"},
        {"Logic.SD.1.prop.quota.2", 1, "TOOL_LOGICQUOTAMENU"},
        {"Logic.SD.1.prop.quota.2", 2, ""},
        {"Logic.SD.1.prop.static.1", 1, "TOOL_LOGICSTATICMENU"},
        {"Logic.SD.1.prop.static.1", 2, ""},
        {"contain", 1, "TOOL_LOGICCONTAINMENU"},
        {"contain", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " style " + std::to_string(c.style));
        Record().m_nShowStyle = c.style;
        menus_.clear();
        ClickBox(c.id, 1);
        EXPECT_EQ(view_->m_clickedId, TagOf(c.id));
        if (*c.key == '\0') {
            EXPECT_TRUE(menus_.empty());
            continue;
        }
        ASSERT_EQ(menus_.size(), 1u);
        EXPECT_EQ(menus_[0].key, c.key);
        // The menu stands at the click, on the screen.
        EXPECT_EQ(view_->m_popupX, menus_[0].screen.x);
        EXPECT_EQ(view_->m_popupY, menus_[0].screen.y);
        EXPECT_EQ(menus_[0].screen.x, Screen(CentreOf(c.id)).x);
        if (std::string(c.key) != "TOOL_LOGICDEVICE_MENU") continue;
        // Edit mode: items 0-12; view mode: 451, 448 and 411 alone.
        for (int position = 0; position < 16; ++position)
            EXPECT_EQ(ItemHidden(c.key, position), c.style == 1 ? position > 12 : position < 13)
                << position;
    }
    EXPECT_TRUE(g_toolBarRequests.empty());
}

TEST_F(LogicClicksTest, TheDeviceMenuOfTheViewModeOnTheScreen) {
    RealWindows();
    Record().m_nShowStyle = 2;
    ClickBox("1.SD.1", 1);
    std::vector<std::string> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], FindCommandBarItem("TOOL_LOGICDEVICE_MENU", 13)->szCaption);
    Shot("logic_menu_device_view_en");
    CloseMenus();
    Record().m_nShowStyle = 1;
    ClickBox("1.SD.1", 1);
    EXPECT_GE(ShownRows().size(), 9u);
    Shot("logic_menu_device_edit_en");
    CloseMenus();
    Chinese();
    Record().m_nShowStyle = 2;
    ClickBox("1.SD.1", 1);
    rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    Shot("logic_menu_device_view_zh");
}

TEST_F(LogicClicksTest, TheEmptyChartOpensTheChartMenuOrAsksForItsToolBar) {
    const struct {
        int style;
        int radio;
    } cases[] = {{1, 0}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Record().m_nShowStyle = c.style;
        menus_.clear();
        view_->m_clickedId = 5;
        ClickAt(POINT{900, 600}, 1);
        ASSERT_EQ(menus_.size(), 1u);
        EXPECT_EQ(menus_[0].key, CLogicFormView::kChartMenu);
        EXPECT_EQ(menus_[0].radio, c.radio);
        EXPECT_EQ(view_->m_clickedId, -1);
        EXPECT_EQ(view_->m_placeX, 900);
        EXPECT_EQ(view_->m_placeY, 600);
        EXPECT_EQ(view_->m_popupX, 900);
        // The menu's items follow the mode.
        DSMenuItem* bar = FindCommandBar(CLogicFormView::kChartMenu);
        EXPECT_EQ((FindDSMenuSubItem(bar, 412)->nState & 0x10) != 0, c.style == 1);
        EXPECT_EQ((FindDSMenuSubItem(bar, 415)->nState & 0x10) != 0, c.style == 2);
    }
    EXPECT_TRUE(g_toolBarRequests.empty());
    // Button 0: the tool bar of the chart menu (source 11, sender 6), no menu.
    menus_.clear();
    ClickAt(POINT{900, 600}, 0);
    EXPECT_TRUE(menus_.empty());
    ASSERT_EQ(g_toolBarRequests.size(), 1u);
    EXPECT_EQ(g_toolBarRequests[0].source, 11);
    EXPECT_EQ(g_toolBarRequests[0].key, CLogicFormView::kChartMenu);
    EXPECT_EQ(g_toolBarRequests[0].sender, 6);
    // A hidden command-bar window is asked for nothing.
    bars_.ShowWindow(SW_HIDE);
    g_toolBarRequests.clear();
    ClickAt(POINT{900, 600}, 0);
    EXPECT_TRUE(g_toolBarRequests.empty());
    // The chart menu on the screen.
    bars_.ShowWindow(SW_SHOW);
    RealWindows();
    Record().m_nShowStyle = 1;
    ClickAt(POINT{900, 600}, 1);
    EXPECT_FALSE(ShownRows().empty());
    Shot("logic_menu_chart_en");
    CloseMenus();
    Chinese();
    ClickAt(POINT{900, 600}, 1);
    EXPECT_FALSE(ShownRows().empty());
    Shot("logic_menu_chart_zh");
}

TEST_F(LogicClicksTest, ButtonZeroAsksForTheToolBarInEditModeAndShowsPopUpsInViewMode) {
    ClickBox("Logic.SD.1.prop.quota.2", 0);
    EXPECT_TRUE(popups_.empty());
    ASSERT_EQ(g_toolBarRequests.size(), 1u);
    EXPECT_EQ(g_toolBarRequests[0].key, "TOOL_LOGICQUOTAMENU");
    Record().m_nShowStyle = 2;
    g_toolBarRequests.clear();
    // A quota: its device and its monitor (the switch's Ping monitor).
    ClickBox("Logic.SD.1.prop.quota.2", 0);
    EXPECT_TRUE(g_toolBarRequests.empty());
    ASSERT_EQ(popups_.size(), 1u);
    ASSERT_GE(popups_[0].size(), 2u);
    EXPECT_NE(popups_[0][0].find("1.SD.4"), std::string::npos) << popups_[0][0];
    EXPECT_NE(popups_[0][1].find("Ping_1"), std::string::npos) << popups_[0][1];
    // A device without an SNMP type: its id and its address.
    popups_.clear();
    ClickBox("1.SD.1", 0);
    ASSERT_EQ(popups_.size(), 1u);
    ASSERT_EQ(popups_[0].size(), 2u);
    EXPECT_NE(popups_[0][0].find("1.SD.1"), std::string::npos);
    EXPECT_NE(popups_[0][1].find("10.0.0.1"), std::string::npos);
    // With one: its tree name and address by texts 34491 and 34260.
    CCommObj* device = nullptr;
    app_->GetDataDocument().FindCommObj("1.SD.4", device);
    device->m_props["_snmpdevicetype"] = PropertyValue("6");
    popups_.clear();
    ClickBox("1.SD.4", 0);
    ASSERT_EQ(popups_.size(), 1u);
    ASSERT_EQ(popups_[0].size(), 2u);
    EXPECT_EQ(popups_[0][0], FillLogicCardText(Text(34491), CardValue::Text("1.SD.4")));
    EXPECT_EQ(popups_[0][1], FillLogicCardText(Text(34260), CardValue::Text("10.0.0.4")));
    // A child map and a static device show none.
    popups_.clear();
    ClickBox("Logic.SD.1.SD.1", 0);
    ClickBox("Logic.SD.1.prop.static.1", 0);
    EXPECT_TRUE(popups_.empty());
    // On the screen.
    RealWindows();
    ClickBox("1.SD.1", 0);
    EXPECT_EQ(ShownRows().size(), 2u);
    Shot("logic_popup_device_en");
    CloseMenus();
    UseLanguage(2052);
    ClickBox("Logic.SD.1.prop.quota.2", 0);
    EXPECT_GE(ShownRows().size(), 2u);
    Shot("logic_popup_quota_zh");
}

TEST_F(LogicClicksTest, ALineOfTwoInterfaceMonitorsShowsTwoTrafficPopUpsThenTheirDevices) {
    // The map's line between the two devices, drawn and bound as the line command leaves it.
    CLogicLine* line = MainMap().m_lines.front().get();
    AddArrow(BoxWithId("1.SD.1"), BoxWithId("1.SD.4"), 7);
    ASSERT_TRUE(view_->SaveCurrentMap());
    Record().m_lines[7] = line->m_strKey;
    view_->ShowLogicMap(&MainMap());
    ASSERT_EQ(view_->Lines().count(7), 1u);
    // Showing a map asks for the chart menu's tool bar.
    ASSERT_EQ(g_toolBarRequests.size(), 1u);
    EXPECT_EQ(g_toolBarRequests[0].key, CLogicFormView::kChartMenu);
    g_toolBarRequests.clear();
    for (const char* id :
         {"1.SD.1.SubMonitor.networkinterface_1", "1.SD.4.SubMonitor.networkinterface_2"}) {
        const std::string device = std::string(id).substr(0, 6);
        Monitor(device, id, 1);
        CCommObj* monitor = nullptr;
        app_->GetDataDocument().FindCommObj(id, monitor);
        monitor->m_props["zqpluginname"] = PropertyValue("NetworkInterface");
    }
    line->m_dependencies = {"1.SD.1.SubMonitor.networkinterface_1", "1.SD.9.SubMonitor.Gone_1",
                            "1.SD.4.SubMonitor.networkinterface_2"};
    Record().m_nShowStyle = 2;
    const RECT r = ChartBounds(ChartItem(Chart(), 14, 0), 14);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClickAt(middle, 0);
    EXPECT_EQ(view_->m_clickedId, 7);
    ASSERT_EQ(popups_.size(), 2u);
    for (const auto& rows : popups_) {
        ASSERT_EQ(rows.size(), 5u);
        // No traffic read: every row its caption alone.
        EXPECT_EQ(rows[0], Text(CLogicFormView::kTextTrafficNoIn));
    }
    ASSERT_EQ(deviceLists_.size(), 1u);
    EXPECT_EQ(deviceLists_[0], (std::list<std::string>{"1.SD.1.SubMonitor.networkinterface_1",
                                                       "1.SD.4.SubMonitor.networkinterface_2"}));
    EXPECT_TRUE(g_toolBarRequests.empty());
    // A line of no known monitor asks for the line's tool bar instead.
    line->m_dependencies = {"1.SD.9.SubMonitor.Gone_1"};
    popups_.clear();
    ClickAt(middle, 0);
    EXPECT_TRUE(popups_.empty());
    ASSERT_EQ(g_toolBarRequests.size(), 1u);
    EXPECT_EQ(g_toolBarRequests[0].key, CLogicFormView::kLineMenu);
    // The menu button opens the line menu.
    menus_.clear();
    ClickAt(middle, 1);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0].key, CLogicFormView::kLineMenu);
    // The traffic pop-up on the screen.
    line->m_dependencies = {"1.SD.1.SubMonitor.networkinterface_1"};
    RealWindows();
    ClickAt(middle, 0);
    EXPECT_EQ(ShownRows().size(), 5u);
    Shot("logic_popup_traffic_en");
    CloseMenus();
    UseLanguage(2052);
    ClickAt(middle, 0);
    Shot("logic_popup_traffic_zh");
}

TEST_F(LogicClicksTest, ADoubleClickOnADeviceOpensItsPage) {
    const POINT at = Screen(CentreOf("1.SD.4"));
    display_->Click(at.x, at.y, 0);
    display_->Click(at.x, at.y, 0);
    display_->PumpUntilIdle();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], NodeOf("1.SD.4"));
    EXPECT_EQ(view_->m_clickedId, TagOf("1.SD.4"));
}

TEST_F(LogicClicksTest, DrawnArrowsBetweenTheSameBoxesAreSpreadInPairs) {
    const COleDispatchDriver a = BoxWithId("1.SD.1");
    const COleDispatchDriver b = BoxWithId("Logic.SD.1.SD.1");
    // The saved line to the switch leaves a's right border where the mouse starts: out of the
    // way first (the control's own delete, which asks nothing).
    ASSERT_EQ(Arrows(), 1);
    ChartCall(Chart(), 58, {COleVariant(ChartItem(Chart(), 14, 0).m_lpDispatch)});
    // b moved beside a, the switch's box no longer between them.
    const RECT ra = ChartBounds(a, 26);
    ChartCall(
        b, 27,
        {COleVariant(static_cast<int>(ra.right + 50)), COleVariant(static_cast<int>(ra.top)),
         COleVariant(static_cast<int>(ra.right + 80)), COleVariant(static_cast<int>(ra.bottom))});
    // The first arrow drawn by the mouse, from a's right border onto b: alone, it stays.
    const POINT from = Screen(POINT{ra.right - 2, (ra.top + ra.bottom) / 2});
    const POINT to = Screen(CentreOf("Logic.SD.1.SD.1"));
    display_->MoveMouse(from.x, from.y);
    display_->Press();
    for (int i = 1; i <= 4; ++i)
        display_->MoveMouse(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    display_->Release();
    display_->PumpUntilIdle();
    ASSERT_EQ(Arrows(), 1);
    EXPECT_EQ(view_->m_modified, 1);
    const COleDispatchDriver first = ChartItem(Chart(), 14, 0);
    EXPECT_EQ(ChartLong(first, 34), 2);
    // A second one back from b to a: both bent, 5 units to either side, the reversed one with
    // its control points in reverse order so both bends follow the drawn direction's sides.
    const COleDispatchDriver back = AddArrow(b, a, 0);
    view_->OnArrowEvent(back);
    ASSERT_EQ(ChartLong(first, 34), 4);
    ASSERT_EQ(ChartLong(back, 34), 4);
    const POINT b0{static_cast<LONG>(ChartLongAt(back, 32, 0)),
                   static_cast<LONG>(ChartLongAt(back, 33, 0))};
    const POINT b3{static_cast<LONG>(ChartLongAt(back, 32, 3)),
                   static_cast<LONG>(ChartLongAt(back, 33, 3))};
    // The chart's arrows are collected in order: the first is index 0, the one drawn back 1.
    const SpreadPoints mine = SpreadControlPoints(b0, b3, 1);
    EXPECT_EQ(ChartLongAt(back, 32, 1), mine.one.x);
    EXPECT_EQ(ChartLongAt(back, 33, 1), mine.one.y);
    const SpreadPoints other = SpreadControlPoints(b0, b3, 0);
    EXPECT_EQ(ChartLongAt(first, 32, 1), other.two.x);
    EXPECT_EQ(ChartLongAt(first, 33, 1), other.two.y);
    EXPECT_EQ(ChartLongAt(first, 32, 2), other.one.x);
    EXPECT_EQ(ChartLong(first, 5), 1);
    EXPECT_EQ(ChartLong(first, 1), 0);
    // A third: three arrows stay as they are.
    const long before = ChartLongAt(first, 33, 1);
    const COleDispatchDriver third = AddArrow(a, b, 0);
    view_->OnArrowEvent(third);
    EXPECT_EQ(ChartLong(third, 34), 2);
    EXPECT_EQ(ChartLongAt(first, 33, 1), before);
    // A fourth: the two boxes sit side by side, so the bends are offsets up and down of 5, 5,
    // 10 and 10.
    const COleDispatchDriver fourth = AddArrow(a, b, 0);
    view_->OnArrowEvent(fourth);
    std::multiset<long> offsets;
    for (long i = 0; i < Arrows(); ++i) {
        const COleDispatchDriver arrow = ChartItem(Chart(), 14, i);
        ASSERT_EQ(ChartLong(arrow, 34), 4) << i;
        offsets.insert(std::abs(ChartLongAt(arrow, 33, 1) - ChartLongAt(arrow, 33, 0)));
    }
    // (The drawn arrow runs a little aslant: its offsets round to a unit less.)
    ASSERT_EQ(offsets.size(), 4u);
    const std::vector<long> sorted(offsets.begin(), offsets.end());
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(sorted[i], 5, 1) << i;
        EXPECT_NEAR(sorted[2 + i], 10, 1) << i;
    }
    // An arrow whose end box is gone collects nothing and changes nothing.
    view_->OnArrowEvent(COleDispatchDriver());
}

TEST_F(LogicClicksTest, ArrowKeysMoveSelectedArrowsOrResizeSelectedBoxes) {
    const COleDispatchDriver box = BoxWithId("1.SD.4");
    const RECT before = ChartBounds(box, 26);
    const COleDispatchDriver free = AddArrow(BoxWithId("1.SD.1"), BoxWithId("contain"), 8);
    const COleDispatchDriver held = AddArrow(BoxWithId("1.SD.1"), box, 9);
    ChartPut(held, 20, COleVariant(1));
    ChartCall(Chart(), 56, {});
    ChartCall(Chart(), 54, {COleVariant(free.m_lpDispatch)});
    ChartCall(Chart(), 54, {COleVariant(held.m_lpDispatch)});
    const long freeX = ChartLongAt(free, 32, 0);
    const long heldX = ChartLongAt(held, 32, 0);
    view_->m_modified = 0;
    ::SetFocus(view_->ChartWindow());
    display_->PressKey(VK_RIGHT);
    display_->PumpUntilIdle();
    EXPECT_EQ(ChartLongAt(free, 32, 0), freeX + 1);
    EXPECT_EQ(ChartLongAt(held, 32, 0), heldX);
    // No box selected: nothing marked.
    EXPECT_EQ(view_->m_modified, 0);
    // Shift: the selected boxes one unit narrower; any key with a box selected marks the chart.
    ChartCall(Chart(), 56, {});
    ChartCall(Chart(), 54, {COleVariant(box.m_lpDispatch)});
    view_->m_modified = 0;
    display_->KeyDown(VK_SHIFT);
    display_->PressKey(VK_LEFT);
    display_->PressKey(VK_DOWN);
    display_->KeyUp(VK_SHIFT);
    display_->PumpUntilIdle();
    const RECT after = ChartBounds(box, 26);
    EXPECT_EQ(after.right - after.left, before.right - before.left - 1);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 1);
    EXPECT_EQ(view_->m_modified, 1);
    view_->m_modified = 0;
    display_->PressKey('A');
    display_->PumpUntilIdle();
    EXPECT_EQ(view_->m_modified, 1);
}

TEST_F(LogicClicksTest, TheControlDeletesNothingOutsideBinding) {
    const COleDispatchDriver box = BoxWithId("1.SD.4");
    ChartCall(Chart(), 56, {});
    ChartCall(Chart(), 54, {COleVariant(box.m_lpDispatch)});
    ::SetFocus(view_->ChartWindow());
    display_->PressKey(VK_DELETE);
    display_->PumpUntilIdle();
    EXPECT_TRUE(BoxWithId("1.SD.4").IsAttached());
    // While loading, the control's own answer stands.
    const struct {
        int loading;
        bool allowed;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        view_->m_loading = c.loading;
        COleVariant result = COleVariant::Bool(true);
        view_->OnItemQuery(&result);
        bool allowed = false;
        ASSERT_TRUE(result.ToBool(&allowed));
        EXPECT_EQ(allowed, c.allowed) << c.loading;
    }
    view_->m_loading = 0;
}

TEST_F(LogicClicksTest, TheCompactFrameAsksForNoToolBarAndFitsTheChart) {
    view_->DestroyWindow();
    view_.reset();
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "compact", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 1280, 800), nullptr, 0));
    HqMiniCenterView compact;
    ASSERT_TRUE(compact.CreatePane(&window, 3));
    compact.ShowWindow(SW_SHOW);
    view_ = MakeViewIn(&compact);
    view_->m_showMenu = [this](const std::string& key, POINT screen, int radio) {
        menus_.push_back({key, screen, radio});
    };
    g_toolBarRequests.clear();
    view_->ShowLogicMap(&MainMap());
    // The clicks as the chart reports them (the compact pane shows the chart fitted).
    const COleDispatchDriver box = BoxWithId("1.SD.4");
    view_->OnBoxClicked(box, 0, 5, 5);
    view_->OnBackgroundClick(0, 900, 600);
    EXPECT_TRUE(g_toolBarRequests.empty());
    // Menus still show.
    view_->OnBoxClicked(box, 1, 5, 5);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0].key, "TOOL_LOGICDEVICE_MENU");
    view_->m_modified = 0;
    view_->DestroyWindow();
    view_.reset();
    compact.DestroyWindow();
    window.DestroyWindow();
}

TEST_F(LogicClicksTest, AnSnmpDevicesLoadComesFromItsSubMonitorsInAKnownState) {
    CCommObj* device = nullptr;
    app_->GetDataDocument().FindCommObj("1.SD.4", device);
    ASSERT_NE(device, nullptr);
    const auto monitor = [this](const std::string& name, int state,
                                std::vector<std::string> values) {
        const std::string id = "1.SD.4.SubMonitor." + name + "_";
        Monitor("1.SD.4", id, state);
        CCommObj* object = nullptr;
        app_->GetDataDocument().FindCommObj(id, object);
        for (const std::string& value : values)
            object->Parts().m_values.push_back(vorn::VariableData(value.c_str()));
    };
    double cpu = 0;
    double memory = 0;
    std::string lastTime = "x";
    // Without the sub-monitors: nothing known.
    view_->GetSnmpDeviceLoad(*device, cpu, memory, lastTime);
    EXPECT_EQ(cpu, -1);
    EXPECT_EQ(memory, -1);
    EXPECT_EQ(lastTime, "");
    // The CPU in state 2, the memory in state 4 (not counted), the last string time in any.
    monitor("NetWorkCPU", 2, {"ok", "37.5"});
    monitor("NetWorkMemory", 4, {"ok", "80"});
    monitor("SnmpLastStringTime", 5, {"ok", "2026-12-31 05:00:00"});
    view_->GetSnmpDeviceLoad(*device, cpu, memory, lastTime);
    EXPECT_DOUBLE_EQ(cpu, 37.5);
    EXPECT_EQ(memory, -1);
    EXPECT_EQ(lastTime, "2026-12-31 05:00:00");
}

}  // namespace logic_clicks_test
