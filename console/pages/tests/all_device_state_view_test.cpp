// The all-device state page on the headless desktop over a small tree of devices in every state:
// the order of its icons, its filters and label modes, what the views pane's show requests do,
// a management view's members, the tree's notices against a full rebuild, the mouse, the group
// reload, and pictures in both label modes and both languages.
#include "console/pages/view/hq_all_device_state_view.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/view_groups.h"
#include "console/pages/view/state_icon_keys.h"
#include "node_pages_fixture.h"

namespace all_device_state_test {
namespace {

using node_pages_test::NodePagesTest;

class AllDeviceStateTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // Two groups; within each the devices come in name order. States as the names say.
        objects_->Fill({{"1.SG.1", 3, "Alpha", 1},
                        {"1.SG.1.SD.1", 2, "d01-green", 1},
                        {"1.SG.1.SD.1.SubMonitor.1", 1, "ping", 1},
                        {"1.SG.1.SD.2", 2, "d02-four", 4},
                        {"1.SG.1.SD.3", 2, "d03-red", 3},
                        {"1.SG.1.SD.4", 2, "d04-nodata", 0},
                        {"1.SG.1.SD.5", 2, "d05-yellow", 2},
                        {"1.SG.1.SD.6", 2, "d06-gray", 5},
                        {"1.SG.1.SD.7", 2, "d07-red", 3},
                        {"1.SG.1.SD.8", 2, "d08-green", 1},
                        {"1.SG.1.SD.9", 2, "d09-nodata", 0},
                        {"1.SG.2", 3, "Beta", 2},
                        {"1.SG.2.SD.1", 2, "e01-yellow", 2}});
        int n = 1;
        for (const char* id :
             {"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1.SD.3", "1.SG.1.SD.4", "1.SG.1.SD.5",
              "1.SG.1.SD.6", "1.SG.1.SD.7", "1.SG.1.SD.8", "1.SG.1.SD.9", "1.SG.2.SD.1"})
            Object(id)->SetProp("", "_target_ip", false,
                                PropertyValue("10.0.0." + std::to_string(n++)));
    }

    std::unique_ptr<HqAllDeviceStateView> MakeStatePage() {
        auto page = MakePage<HqAllDeviceStateView>();
        page->Hooks().openInTree = [this](TreeData* node) { opened.push_back(node); };
        page->Hooks().showPopup = [this](TreeData* node, POINT) { popups.push_back(node); };
        page->Hooks().objectsLoaded = [] { return true; };
        page->SetTitleText("All devices");
        return page;
    }

    // The names (or whatever the captions are) of the items, in order.
    static std::vector<std::string> Captions(HqAllDeviceStateView& page) {
        std::vector<std::string> out;
        for (int i = 0; i < page.List().GetItemCount(); ++i)
            out.push_back(page.List().GetItem(i)->strCaption);
        return out;
    }
    static std::vector<std::string> Ids(HqAllDeviceStateView& page) {
        std::vector<std::string> out;
        for (TreeData* node : page.ItemNodes()) out.push_back(node->GetId().GetString());
        return out;
    }
    static void Command(HqAllDeviceStateView& page, UINT command) {
        page.SendMessage(HqAllDeviceStateView::kCommandMessage, command, 0);
    }
    static void ShowAll(HqAllDeviceStateView& page, LPARAM mark = 0) {
        page.SendMessage(HqAllDeviceStateView::kShowMessage, 1, mark);
    }
    // The middle of item `index` in the grid's client coordinates.
    static LPARAM ItemPoint(HqAllDeviceStateView& page, int index) {
        RECT r{};
        EXPECT_TRUE(page.List().GetItemRect(index, r));
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::vector<TreeData*> opened;
    std::vector<TreeData*> popups;
};

const std::vector<std::string> kWorstFirst{"d03-red",   "d07-red",   "d05-yellow", "e01-yellow",
                                           "d01-green", "d08-green", "d04-nodata", "d09-nodata",
                                           "d02-four",  "d06-gray"};

TEST_F(AllDeviceStateTest, AllDevicesComeWorstFirstAndKeepTheirOrderWithinAState) {
    auto page = MakeStatePage();
    EXPECT_EQ(page->List().GetItemCount(), 0) << "nothing before a show request";
    ShowAll(*page);
    EXPECT_EQ(Captions(*page), kWorstFirst);
    EXPECT_TRUE(page->ShowingAll());
    EXPECT_TRUE(page->TimerStarted());
    // Each item shows its node's large state icon and names it in its tip too.
    for (int i = 0; i < page->List().GetItemCount(); ++i) {
        DSImgListItem* item = page->List().GetItem(i);
        auto* node = static_cast<TreeData*>(item->pData);
        EXPECT_EQ(item->strImageKey, GetEntityIconKey(node, true, false, false).str());
        EXPECT_EQ(item->strTip, item->strCaption);
        EXPECT_EQ(page->ItemOf(node), i);
    }
    // The list fills the body below the title strip.
    CRect list;
    page->List().GetWindowRect(&list);
    page->ScreenToClient(&list);
    EXPECT_EQ(list, CRect(1, 30, ScreenWidth() - 1, ScreenHeight() - 1));
}

// The keys of one fill are the keys each node gets on its own, whatever the node's kind, type,
// SNMP type, plug-in and state, and with or without an object.
TEST_F(AllDeviceStateTest, AFillsKeysAreThoseOfEachNodeOnItsOwn) {
    Object("1.SG.1.SD.1")->SetProp("", "zqdevicetype", false, PropertyValue("Server\\Windows"));
    Object("1.SG.1.SD.2")->SetProp("", "zqdevicetype", false, PropertyValue("Server\\Windows"));
    Object("1.SG.1.SD.3")->SetProp("", "_snmpdevicetype", false, PropertyValue("3"));
    Object("1.SG.1.SD.5")->SetProp("", "_snmpdevicetype", false, PropertyValue("4"));
    Object("1.SG.1.SD.7")->SetProp("", "_snmpdevicetype", false, PropertyValue("9"));
    CCommObj* monitor = Object("1.SG.1.SD.1.SubMonitor.1");
    monitor->SetProp("", "zqpluginname", false, PropertyValue("VADari"));
    monitor->m_nState = 4;
    Node("1.SG.1.SD.1.SubMonitor.1")->m_nState = 3;
    TreeData orphan;  // no object in the document
    orphan.SetId("1.SG.9.SD.9");
    orphan.m_nType = TreeData::kKindDevice;
    std::vector<TreeData*> nodes{&orphan, nullptr};
    for (const char* id :
         {"1.SG.1", "1.SG.1.SD.1", "1.SG.1.SD.1.SubMonitor.1", "1.SG.1.SD.2", "1.SG.1.SD.3",
          "1.SG.1.SD.4", "1.SG.1.SD.5", "1.SG.1.SD.6", "1.SG.1.SD.7", "1.SG.2.SD.1"})
        nodes.push_back(Node(id));
    for (bool large : {true, false}) {
        StateIconKeys keys(large);
        for (int round = 0; round < 2; ++round)
            for (TreeData* node : nodes)
                EXPECT_EQ(keys.KeyOf(node), GetEntityIconKey(node, large, false, false).str())
                    << (node != nullptr ? node->GetId().str() : "null") << (large ? " large" : "");
    }
}

TEST_F(AllDeviceStateTest, FiltersShowTheirStatesOnly) {
    struct Case {
        UINT command;
        int filter;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {HqAllDeviceStateView::kRedCommand, 3, {"d03-red", "d07-red"}},
        {HqAllDeviceStateView::kYellowCommand, 2, {"d05-yellow", "e01-yellow"}},
        {HqAllDeviceStateView::kGreenCommand, 1, {"d01-green", "d08-green"}},
        // Gray also takes the devices without data, which come before it.
        {HqAllDeviceStateView::kGrayCommand, 5, {"d04-nodata", "d09-nodata", "d06-gray"}},
        {HqAllDeviceStateView::kAllStatesCommand, 6, kWorstFirst},
    };
    auto page = MakeStatePage();
    ShowAll(*page);
    for (const Case& c : cases) {
        Command(*page, c.command);
        EXPECT_EQ(page->Filter(), c.filter);
        EXPECT_EQ(Captions(*page), c.shown) << "command " << c.command;
    }
}

TEST_F(AllDeviceStateTest, LabelCommandsRenameTheItemsInPlace) {
    auto page = MakeStatePage();
    ShowAll(*page);
    std::vector<DSImgListItem*> before;
    std::vector<std::string> icons;
    for (int i = 0; i < page->List().GetItemCount(); ++i) {
        before.push_back(page->List().GetItem(i));
        icons.push_back(page->List().GetItemImageKey(i));
    }
    Command(*page, HqAllDeviceStateView::kAddressesCommand);
    EXPECT_EQ(page->LabelMode(), HqAllDeviceStateView::kLabelAddress);
    ASSERT_EQ(page->List().GetItemCount(), static_cast<int>(before.size()));
    for (int i = 0; i < page->List().GetItemCount(); ++i) {
        EXPECT_EQ(page->List().GetItem(i), before[static_cast<std::size_t>(i)]) << "not rebuilt";
        EXPECT_EQ(page->List().GetItemImageKey(i), icons[static_cast<std::size_t>(i)]);
        CCommObj* object = FindNodeObject(page->ItemNodes()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(page->List().GetItem(i)->strCaption, object->GetTargetIp().GetString());
    }
    EXPECT_EQ(Captions(*page).front(), "10.0.0.3");
    Command(*page, HqAllDeviceStateView::kNamesCommand);
    EXPECT_EQ(Captions(*page), kWorstFirst);
    // A filter after the addresses rebuilds with addresses.
    Command(*page, HqAllDeviceStateView::kAddressesCommand);
    Command(*page, HqAllDeviceStateView::kRedCommand);
    EXPECT_EQ(Captions(*page), (std::vector<std::string>{"10.0.0.3", "10.0.0.7"}));
}

TEST_F(AllDeviceStateTest, RepeatedShowRequestsLeaveTheListAlone) {
    auto page = MakeStatePage();
    // The tab's first show, then a state change the page has not been told of.
    ShowAll(*page, HqAllDeviceStateView::kFirstShowMark);
    ASSERT_EQ(Captions(*page), kWorstFirst);
    DSImgListItem* first = page->List().GetItem(0);
    Node("1.SG.1.SD.1")->m_nState = 3;
    // A second tab show, and a double click on the tree's root, change nothing.
    ShowAll(*page, HqAllDeviceStateView::kFirstShowMark);
    ShowAll(*page, 0);
    EXPECT_EQ(Captions(*page), kWorstFirst);
    EXPECT_EQ(page->List().GetItem(0), first);
    // A filter does rebuild.
    Command(*page, HqAllDeviceStateView::kRedCommand);
    EXPECT_EQ(Captions(*page), (std::vector<std::string>{"d01-green", "d03-red", "d07-red"}));
}

TEST_F(AllDeviceStateTest, AGroupShowsItsMemberDevicesWorstFirst) {
    ViewGroupData group;
    group.zqId = 4;
    // A monitor, an unknown id and a group are no devices and are skipped.
    group.members = {"1.SG.1.SD.1", "1.SG.1.SD.1.SubMonitor.1",
                     "1.SG.9.SD.9", "1.SG.2",
                     "1.SG.2.SD.1", "1.SG.1.SD.6",
                     "1.SG.1.SD.3"};
    auto page = MakeStatePage();
    ShowAll(*page);
    Command(*page, HqAllDeviceStateView::kRedCommand);
    page->SendMessage(HqAllDeviceStateView::kShowMessage, 0, reinterpret_cast<LPARAM>(&group));
    EXPECT_EQ(page->CurrentGroup(), &group);
    EXPECT_FALSE(page->ShowingAll());
    EXPECT_EQ(page->Filter(), HqAllDeviceStateView::kAllStates) << "a group starts unfiltered";
    EXPECT_EQ(Captions(*page),
              (std::vector<std::string>{"d03-red", "e01-yellow", "d01-green", "d06-gray"}));
    Command(*page, HqAllDeviceStateView::kAddressesCommand);
    EXPECT_EQ(Captions(*page),
              (std::vector<std::string>{"10.0.0.3", "10.0.0.10", "10.0.0.1", "10.0.0.6"}));
    // After a group, all devices are shown again.
    ShowAll(*page);
    EXPECT_EQ(page->CurrentGroup(), nullptr);
    EXPECT_EQ(page->List().GetItemCount(), 10);
}

TEST_F(AllDeviceStateTest, NoticesKeepIconsAsARebuildWouldShowThem) {
    auto page = MakeStatePage();
    ShowAll(*page);
    // Before the objects are loaded the tree's notices are ignored.
    page->SendMessage(HqAllDeviceStateView::kNodeRemovedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1")));
    EXPECT_FALSE(page->IsEnabled());
    page->SendMessage(HqAllDeviceStateView::kObjectsLoadedMessage, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(page->IsEnabled());

    const std::vector<std::string> ids{"1.SG.1.SD.1", "1.SG.1.SD.2", "1.SG.1.SD.3", "1.SG.1.SD.4",
                                       "1.SG.1.SD.5", "1.SG.1.SD.6", "1.SG.1.SD.7", "1.SG.1.SD.8",
                                       "1.SG.1.SD.9", "1.SG.2.SD.1"};
    std::mt19937 random(61);
    for (int round = 0; round < 40; ++round) {
        TreeData* node = Node(ids[random() % ids.size()]);
        node->m_nState = static_cast<int>(random() % 6);
        page->SendMessage(HqAllDeviceStateView::kNodeChangedMessage, 0,
                          reinterpret_cast<LPARAM>(node));
        const int index = page->ItemOf(node);
        ASSERT_GE(index, 0);
        EXPECT_EQ(page->List().GetItemImageKey(index),
                  GetEntityIconKey(node, true, false, false).str());
    }
    // A removal notice rebuilds: the order is that of a page that never saw a notice.
    page->SendMessage(HqAllDeviceStateView::kNodeRemovedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1")));
    auto fresh = MakeStatePage();
    ShowAll(*fresh);
    EXPECT_EQ(Ids(*page), Ids(*fresh));
    for (int i = 0; i < fresh->List().GetItemCount(); ++i)
        EXPECT_EQ(page->List().GetItemImageKey(i), fresh->List().GetItemImageKey(i));
    fresh->DestroyWindow();

    // The timer renews every icon.
    Node("1.SG.2.SD.1")->m_nState = 3;
    const int index = page->ItemOf(Node("1.SG.2.SD.1"));
    page->SendMessage(WM_TIMER, HqAllDeviceStateView::kRefreshTimer, 0);
    EXPECT_EQ(page->List().GetItemImageKey(index),
              GetEntityIconKey(Node("1.SG.2.SD.1"), true, false, false).str());
}

TEST_F(AllDeviceStateTest, AnAddedDeviceIsAppendedOnlyWhileAllDevicesShow) {
    auto page = MakeStatePage();
    ShowAll(*page);
    page->SendMessage(HqAllDeviceStateView::kObjectsLoadedMessage, static_cast<WPARAM>(-1), 0);
    const int before = page->List().GetItemCount();
    // A monitor is no device.
    page->SendMessage(HqAllDeviceStateView::kNodeAddedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1.SubMonitor.1")));
    EXPECT_EQ(page->List().GetItemCount(), before);
    page->SendMessage(HqAllDeviceStateView::kNodeAddedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2")));
    ASSERT_EQ(page->List().GetItemCount(), before + 1);
    EXPECT_EQ(page->ItemOf(Node("1.SG.1.SD.2")), before);
    ViewGroupData group;
    group.members = {"1.SG.1.SD.3"};
    page->SendMessage(HqAllDeviceStateView::kShowMessage, 0, reinterpret_cast<LPARAM>(&group));
    page->SendMessage(HqAllDeviceStateView::kNodeAddedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2")));
    EXPECT_EQ(Captions(*page), (std::vector<std::string>{"d03-red"}));
}

TEST_F(AllDeviceStateTest, DoubleClickOpensTheDeviceUnlessEmbedded) {
    auto page = MakeStatePage();
    ShowAll(*page);
    CDSImgListCtrl& list = page->List();
    const LPARAM at = ItemPoint(*page, 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Node("1.SG.1.SD.5"));
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, ItemPoint(*page, 0));
    list.SendMessage(WM_RBUTTONUP, 0, ItemPoint(*page, 0));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], Node("1.SG.1.SD.3"));
    page->SetEmbedded(true);
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_EQ(opened.size(), 1u);
    // A monitor shown from elsewhere (view event 7) is opened; a device is not.
    page->SendMessage(HqAllDeviceStateView::kShowMonitorMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1.SubMonitor.1")));
    page->SendMessage(HqAllDeviceStateView::kShowMonitorMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1")));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], Node("1.SG.1.SD.1.SubMonitor.1"));
}

TEST_F(AllDeviceStateTest, AReloadFindsTheGroupAgainByIdOrShowsAllDevices) {
    // The document's list before and after: the shown group survives once, then is gone.
    auto makeList = [](std::vector<std::pair<int, std::string>> groups) {
        auto list = std::make_unique<ManageViewList>();
        for (auto& [id, member] : groups) {
            auto* group = new ViewGroupData;
            group->zqId = id;
            group->members = {member};
            list->push_back(group);
        }
        return list;
    };
    std::unique_ptr<ManageViewList> current = makeList({{1, "1.SG.1.SD.3"}, {2, "1.SG.1.SD.5"}});
    std::vector<std::unique_ptr<ManageViewList>> next;
    next.push_back(makeList({{2, "1.SG.1.SD.1"}, {1, "1.SG.1.SD.7"}}));
    next.push_back(makeList({{2, "1.SG.1.SD.1"}}));
    std::vector<ManageViewList*> handed;
    auto page = MakeStatePage();
    page->Hooks().reloadGroups = [&]() -> ManageViewList* {
        // As the document does: the old list and its groups go.
        current = std::move(next.front());
        next.erase(next.begin());
        return current.get();
    };
    page->Hooks().handToViewsPane = [&](ManageViewList* groups) {
        handed.push_back(groups);
        return true;
    };
    page->SendMessage(HqAllDeviceStateView::kShowMessage, 0,
                      reinterpret_cast<LPARAM>(current->front()));
    ASSERT_EQ(Captions(*page), (std::vector<std::string>{"d03-red"}));
    // Another console changed the group: the reload shows its new members.
    page->SendMessage(HqAllDeviceStateView::kGroupsChangedMessage, 0, 0);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(page->CurrentGroup(), current->back());
    EXPECT_EQ(Captions(*page), (std::vector<std::string>{"d07-red"}));
    // Another console deleted it: all devices.
    Command(*page, HqAllDeviceStateView::kReloadCommand);
    EXPECT_EQ(page->CurrentGroup(), nullptr);
    EXPECT_TRUE(page->ShowingAll());
    EXPECT_EQ(Captions(*page), kWorstFirst);
}

TEST_F(AllDeviceStateTest, PicturesByNameAndByAddress) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        auto page = MakeStatePage();
        page->SetTitleText(Text(33624).c_str());
        ShowAll(*page);
        page->Invalidate();
        PageShot("all_device_states_names_" + language);
        Command(*page, HqAllDeviceStateView::kAddressesCommand);
        page->Invalidate();
        PageShot("all_device_states_addresses_" + language);
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace all_device_state_test
