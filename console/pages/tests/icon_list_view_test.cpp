// The group page's icon list on the headless screen: loading a group, the tree's notices through
// the node index, the clipboard, allow, delete and their refusals, the sorts, the device page's
// tab on opening a device (also in WAN mode); screenshots of the group page in English and
// Chinese.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/app_nodes.h"
#include "console/common/node_clipboard.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/object_order_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/text_format.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "console/pages/node/id_serial_number.h"
#include "group_tree_receiver.h"
#include "node_pages_fixture.h"

namespace icon_list_view_test {

using node_pages_test::NodePagesTest;
using node_pages_test::ShownBars;

using group_pages_test::GroupTreeReceiver;
using group_pages_test::Heard;

// Drives one icon list against two receiver windows standing in for the tree and the device page,
// so a test checks what the view sends as well as what it shows. Questions and notices go to
// vectors instead of dialogs. Views, application flags and the clipboard are global state, so
// SetUp and TearDown both put them right.
class IconListTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        FillTree();
        // The receivers need real windows before the registrations below, which take their
        // handles. A failed assertion here leaves SetUp, and gtest then skips the test body but
        // still runs TearDown.
        for (GroupTreeReceiver* receiver : {&tree_, &devicePage_})
            ASSERT_TRUE(
                receiver->CreateEx(0, nullptr, "receiver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        RegisterViewWindow(6, tree_.m_hWnd);
        RegisterViewWindow(19, devicePage_.m_hWnd);
        GetNodeClipboard().Clear();
    }
    void TearDown() override {
        // The view goes first, while the receivers, the registrations and the fixture's parent
        // window still exist.
        view_.reset();
        // Both numbers are unregistered before the windows are destroyed, so no registration holds
        // a dead handle.
        RegisterViewWindow(6, nullptr);
        RegisterViewWindow(19, nullptr);
        tree_.DestroyWindow();
        devicePage_.DestroyWindow();
        GetNodeClipboard().Clear();
        // An empty handler replaces the one a test registered. The sort test's handler captures a
        // local vector by reference, which no longer exists once the test body has returned.
        RegisterDialog<ObjectOrderRequest>({});
        CHqBaseApp::GetInstance()->m_bWan = 0;
        NodePagesTest::TearDown();
    }

    // The view over the whole screen, showing `groupId` with its children loaded.
    CHqIconListView& ShowGroup(const char* groupId = "1.SG.1") {
        // A second call replaces the earlier view, so a reference returned by a previous ShowGroup
        // is dangling afterwards. The collected questions and notices are kept, so a test clears
        // them or looks only at the last one.
        view_ = std::make_unique<CHqIconListView>();
        EXPECT_TRUE(view_->Create(&parent, 0xE900));
        view_->MoveWindow(0, 0, ScreenWidth(), ScreenHeight(), TRUE);
        view_->ShowWindow(SW_SHOW);
        // answerYes_ is read when the question is asked, so a test can change the answer after the
        // view is up.
        view_->Hooks().askYesNo = [this](const std::string& text, const std::string&) {
            questions_.push_back(text);
            return answerYes_;
        };
        view_->Hooks().notice = [this](const std::string& text) { notices_.push_back(text); };
        TreeData* group = Node(groupId);
        // Fill state 2 marks the children as loaded; with 0 the view would show no items.
        group->m_nFillState = 2;
        SetCurrentNode(group);
        view_->SendMessage(CHqIconListView::kShowGroup, 0, reinterpret_cast<LPARAM>(group));
        Pump();
        return *view_;
    }
    // Ids in item order from left to right and down, so a comparison checks the order as well as
    // the content.
    std::vector<std::string> ItemIds() const {
        std::vector<std::string> ids;
        for (TreeData* node : view_->ItemNodes()) ids.push_back(node->GetId().str());
        return ids;
    }
    // Marks the items directly in the grid, without mouse input. Each id must belong to a shown
    // item: ItemOf gives -1 for any other node and the item is dereferenced unchecked. The order
    // of the ids has no effect, since only flags are set.
    void Select(std::initializer_list<const char*> ids) {
        CDSImgListCtrl& grid = view_->Grid();
        grid.SelectItem(-1);
        for (const char* id : ids) grid.GetItem(view_->ItemOf(Node(id)))->bSelected = 1;
    }
    void Command(UINT id) {
        // SendMessage returns after the command has been handled; Pump then works off what the
        // handler left in the queue.
        view_->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    void ClickItem(const char* id) {
        RECT rect{};
        // An assertion in a helper returns only from the helper, so the calling test goes on
        // without the click.
        ASSERT_TRUE(view_->Grid().GetItemRect(view_->ItemOf(Node(id)), rect));
        ClickAt(view_->Grid().m_hWnd, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // The group page over the screen showing group 1.SG.1 on its icon tab.
    std::unique_ptr<CHqMonitorGroupView> ShowGroupPage() {
        auto page = MakePage<CHqMonitorGroupView>();
        TreeData* group = Node("1.SG.1");
        group->m_nFillState = 2;
        // The page's message carries no node, so the current node must be set before it is sent.
        SetCurrentNode(group);
        page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
        page->SetTitleText("Branch office");
        Pump();
        return page;
    }

    GroupTreeReceiver tree_;
    GroupTreeReceiver devicePage_;
    std::unique_ptr<CHqIconListView> view_;
    // Both lists grow over the whole test, across several ShowGroup calls.
    std::vector<std::string> questions_;
    std::vector<std::string> notices_;
    bool answerYes_ = true;
};

// Two different results stand for "no number": -1 when the id has no dot at all, and 0 when the
// part behind the last dot is not a number or the id has three dots or more. A number too large
// for an int is held at 2147483647 instead of wrapping.
TEST(IdSerialNumber, ReadsTheNumberBehindTheLastDotOfShortIds) {
    const struct {
        const char* id;
        int serial;
    } cases[] = {{"1", -1},
                 {"", -1},
                 {"1.12", 12},
                 {"1.5", 5},
                 {"1.SD.3", 3},
                 {"1.SD.x", 0},
                 {"1.SD.3.SubMonitor.x_1", 0},
                 {"1.SD.99999999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(GetIdSerialNumber(c.id), c.serial) << c.id;
}

// Serials compare as numbers, so 1.SD.3 comes before 1.SD.10, although as text "10" would sort
// before "3". An id without a serial, such as "1", goes behind a valid one of the same kind
// despite its -1.
TEST(IdSerialNumber, NumberOrderPutsHigherKindsFirstThenValidSmallerSerials) {
    const struct {
        int kindA;
        const char* idA;
        int kindB;
        const char* idB;
        bool aFirst;
    } cases[] = {
        {3, "1.9", 2, "1.1", true},        {2, "1.1", 3, "1.9", false},
        {2, "1.5", 2, "1.12", true},       {2, "1.12", 2, "1.5", false},
        {2, "1.SD.3", 2, "1.SD.10", true}, {2, "1", 2, "1.5", false},
        {2, "1.5", 2, "1", false},         {2, "1.5", 2, "1.5", false},
    };
    for (const auto& c : cases) {
        TreeData a;
        TreeData b;
        a.m_nType = c.kindA;
        a.SetId(c.idA);
        b.m_nType = c.kindB;
        b.SetId(c.idB);
        // Only "less than zero" is checked, so false covers both equal and behind. Two equal ids
        // must give false, as a sort needs.
        EXPECT_EQ(CompareByKindAndSerial(&a, &b) < 0, c.aFirst) << c.idA << " " << c.idB;
    }
}

// Builds the view by hand because ShowGroup would mark the children as loaded.
TEST_F(IconListTest, AGroupShowsNoItemsUntilItsChildrenAreLoaded) {
    view_ = std::make_unique<CHqIconListView>();
    ASSERT_TRUE(view_->Create(&parent, 0xE900));
    view_->ShowWindow(SW_SHOW);
    TreeData* group = Node("1.SG.1");
    group->m_nFillState = 0;
    SetCurrentNode(group);
    view_->SendMessage(CHqIconListView::kShowGroup, 0, reinterpret_cast<LPARAM>(group));
    EXPECT_EQ(view_->Grid().GetItemCount(), 0);
    // The view remembers the group even with nothing to show, which lets the later refresh fill it
    // without a new show message.
    EXPECT_EQ(view_->ShownGroup(), group);
    // Shown again (the refresh command) once the tree has filled it: every child, in the
    // order of the group's children.
    group->m_nFillState = 2;
    Command(309);
    std::list<TreeData*> children;
    TreeData::CopyChildren(group, children);
    EXPECT_EQ(view_->ItemNodes(), std::vector<TreeData*>(children.begin(), children.end()));
    // The devices are neither in number nor in name order, so a view that sorted while loading
    // would fail here.
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"1.SG.1.SD.1", "1.SG.1.SD.3", "1.SG.1.SD.2",
                                                   "1.SG.1.SD.4", "1.SG.1.SD.6", "1.SG.1.SD.5"}));
    EXPECT_EQ(view_->Grid().GetItem(0)->nValue, CHqIconListView::kLoadedTag);
    EXPECT_EQ(view_->Grid().GetItem(0)->strCaption, "core-router");
}

// The result is 1 when the notice concerned an item of the shown group and 0 when it was ignored,
// also for a null node or a monitor below a device.
TEST_F(IconListTest, TreeNoticesReachOnlyTheShownGroupsItems) {
    CHqIconListView& view = ShowGroup();
    // Lives on the stack while the view lives until TearDown, so the last case removes it again
    // before the test returns.
    TreeData added;
    added.SetId("1.SG.1.SD.9");
    added.SetName(CString("printer"));
    added.m_nType = TreeData::kKindDevice;
    added.m_pParent = Node("1.SG.1");
    TreeData otherGroups;
    otherGroups.SetId("1.SG.2.SD.1");
    otherGroups.m_nType = TreeData::kKindDevice;
    // The parent decides here: this node hangs under "1", not under the shown group 1.SG.1.
    otherGroups.m_pParent = Node("1");
    const auto send = [&view](UINT message, TreeData* node) {
        return view.SendMessage(message, 0, reinterpret_cast<LPARAM>(node));
    };
    // The cases build on each other and must stay in this order: the count starts at 6, rises to 7
    // with the added node, and falls to 6 and then 5 with the two removals.
    const struct {
        UINT message;
        TreeData* node;
        LRESULT result;
        int items;
    } cases[] = {
        {CHqIconListView::kNodeAdded, Node("1.SG.1.SD.2"), 1, 6},  // known: updated in place
        {CHqIconListView::kNodeAdded, Node("1.SG.1.SD.2.SubMonitor.1"), 0, 6},  // a monitor
        {CHqIconListView::kNodeAdded, &otherGroups, 0, 6},
        {CHqIconListView::kNodeAdded, nullptr, 0, 6},
        {CHqIconListView::kNodeAdded, &added, 1, 7},
        {CHqIconListView::kNodeChanged, &otherGroups, 0, 7},
        {CHqIconListView::kNodeStateChanged, &otherGroups, 0, 7},
        {CHqIconListView::kNodeStateChanged, Node("1.SG.1.SD.1"), 1, 7},
        {CHqIconListView::kNodeRemoved, &otherGroups, 0, 7},
        {CHqIconListView::kNodeRemoved, Node("1.SG.1.SD.1"), 1, 6},
        {CHqIconListView::kNodeRemoved, &added, 1, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.message, c.node), c.result) << c.message;
        EXPECT_EQ(view.Grid().GetItemCount(), c.items) << c.message;
    }
    // The index follows the items that moved up.
    EXPECT_EQ(view.ItemOf(Node("1.SG.1.SD.6")), 3);
    EXPECT_EQ(view.ItemOf(&added), -1);
    // The index and the grid's own item data must name the same node, or a notice would change the
    // wrong item.
    EXPECT_EQ(static_cast<TreeData*>(view.Grid().GetItemData(view.ItemOf(Node("1.SG.1.SD.6")))),
              Node("1.SG.1.SD.6"));
}

TEST_F(IconListTest, AnAddedDeviceGetsTheLaterTagAndARenamedOneItsNewCaption) {
    CHqIconListView& view = ShowGroup();
    TreeData added;
    added.SetId("1.SG.1.SD.9");
    added.SetName(CString("printer"));
    added.m_nType = TreeData::kKindDevice;
    added.m_pParent = Node("1.SG.1");
    ASSERT_EQ(view.SendMessage(CHqIconListView::kNodeAdded, 0, reinterpret_cast<LPARAM>(&added)),
              1);
    // The six loaded items hold positions 0 to 5, so the added one is at 6.
    EXPECT_EQ(view.Grid().GetItem(6)->nValue, CHqIconListView::kAddedTag);
    EXPECT_EQ(view.Grid().GetItem(6)->strCaption, "printer");
    added.SetName(CString("laser-printer"));
    EXPECT_EQ(view.SendMessage(CHqIconListView::kNodeChanged, 0, reinterpret_cast<LPARAM>(&added)),
              1);
    EXPECT_EQ(view.Grid().GetItem(6)->strCaption, "laser-printer");
    // The item points to the local node, so it is removed before that node goes out of scope.
    view.SendMessage(CHqIconListView::kNodeRemoved, 0, reinterpret_cast<LPARAM>(&added));
}

TEST_F(IconListTest, ACopiedDeviceIsPastedOnceAndARefusalNamesBothSides) {
    ShowGroup();
    // The tree first accepts the paste, then refuses it. The clipboard must be empty after both.
    for (LRESULT answer : {1, 0}) {
        tree_.heard.clear();
        notices_.clear();
        tree_.answers[2186] = answer;
        Select({"1.SG.1.SD.2"});
        // 262 copies and 263 pastes. The first paste empties the clipboard, so the second has
        // nothing to send and the tree hears one request, not two.
        Command(262);
        Command(263);
        Command(263);
        ASSERT_EQ(tree_.CountOf(2186), 1) << answer;
        // The request carries the copied device in wParam and the target group in lParam.
        EXPECT_EQ(tree_.heard[0].wParam, reinterpret_cast<WPARAM>(Node("1.SG.1.SD.2")));
        EXPECT_EQ(tree_.heard[0].lParam, reinterpret_cast<LPARAM>(Node("1.SG.1")));
        EXPECT_TRUE(GetNodeClipboard().IsEmpty());
        if (answer == 0)
            EXPECT_EQ(
                notices_,
                (std::vector<std::string>{FormatText(
                    Text(34173), {std::string("mail-server"), std::string("Branch office")})}));
        else
            EXPECT_TRUE(notices_.empty());
    }
    // A group alone on the clipboard is refused and stays there.
    ShowGroup("1");
    Select({"1.SG.1"});
    // Command 261 cuts, unlike 262 above; the flag is checked after the refusal to show that the
    // clipboard was left as it was.
    Command(261);
    tree_.heard.clear();
    Command(263);
    EXPECT_EQ(tree_.CountOf(2186), 0);
    EXPECT_EQ(notices_.back(), Text(34057));
    EXPECT_FALSE(GetNodeClipboard().IsEmpty());
    EXPECT_EQ(GetNodeClipboard().IsCut(), 1);
}

// m_nDisabled marks a device disabled itself, m_nDeviceDisabled one disabled through its group.
// Only the first sort can be allowed from here; one notice tells that some were left out, another
// that none remained.
TEST_F(IconListTest, AllowingSeveralDropsThoseDisabledThroughAGroup) {
    const struct {
        std::vector<const char*> inherited;
        std::vector<const char*> enabled;
        int notice;
    } cases[] = {
        {{}, {"1.SG.1.SD.3", "1.SG.1.SD.2"}, 0},  // in item order
        {{"1.SG.1.SD.2"}, {"1.SG.1.SD.3"}, 34109},
        {{"1.SG.1.SD.2", "1.SG.1.SD.3"}, {}, 33837},
    };
    for (const auto& c : cases) {
        ShowGroup();
        // The objects outlast each case, so both flags are set anew before the inherited ones are
        // changed over.
        for (const char* id : {"1.SG.1.SD.2", "1.SG.1.SD.3"}) {
            Object(id)->m_nDisabled = 1;
            Object(id)->m_nDeviceDisabled = 0;
        }
        for (const char* id : c.inherited) {
            Object(id)->m_nDisabled = 0;
            Object(id)->m_nDeviceDisabled = 1;
        }
        tree_.heard.clear();
        notices_.clear();
        Select({"1.SG.1.SD.2", "1.SG.1.SD.3"});
        Command(267);
        std::vector<TreeData*> enabled;
        // Message 2185 with wParam 0 enables the node in lParam; other messages the tree hears are
        // passed over.
        for (const Heard& h : tree_.heard)
            if (h.message == 2185 && h.wParam == 0)
                enabled.push_back(reinterpret_cast<TreeData*>(h.lParam));
        std::vector<TreeData*> expected;
        for (const char* id : c.enabled) expected.push_back(Node(id));
        EXPECT_EQ(enabled, expected) << c.notice;
        EXPECT_EQ(notices_, c.notice == 0 ? std::vector<std::string>{}
                                          : std::vector<std::string>{Text(c.notice)});
        EXPECT_EQ(questions_.back(), Text(61266) + Text(61261) + Text(33633));
    }
}

TEST_F(IconListTest, AllowingOneUnderADisabledGroupNamesTheGroupAndEnablesNothing) {
    ShowGroup();
    CCommObj* group = Object("1.SG.1");
    // The device's own flag says only that a group disables it; the notice has to find the group
    // that does, here the parent.
    group->m_nDisabled = 1;
    Object("1.SG.1.SD.2")->m_nDeviceDisabled = 1;
    Select({"1.SG.1.SD.2"});
    Command(267);
    EXPECT_EQ(tree_.CountOf(2185), 0);
    EXPECT_EQ(notices_,
              (std::vector<std::string>{FormatText(Text(34182), {std::string("Branch office")})}));
}

TEST_F(IconListTest, DeleteTellsARefusalAndResetsTheBarEvenAfterNo) {
    ShowGroup();
    // One device, refused by the tree.
    Select({"1.SG.1.SD.2"});
    // Cleared so that the comparison below proves exactly one bar was published by this command.
    ShownBars().clear();
    Command(271);
    ASSERT_EQ(tree_.CountOf(2178), 1);
    EXPECT_EQ(tree_.heard.back().list, std::vector<TreeData*>{Node("1.SG.1.SD.2")});
    EXPECT_EQ(questions_.back(), Text(61271) + " mail-server " + Text(33197));
    EXPECT_EQ(notices_.back(), Text(33520) + Text(33274) + "mail-server" + Text(34482));
    EXPECT_EQ(ShownBars(), std::vector<std::string>{"TOOL_MONITOR_GROUP"});
    // Several, answered No: nothing asked of the tree, the bar reset all the same.
    answerYes_ = false;
    Select({"1.SG.1.SD.2", "1.SG.1.SD.3"});
    ShownBars().clear();
    Command(271);
    // The receiver was not cleared, so the one request counted is still that of the first delete.
    EXPECT_EQ(tree_.CountOf(2178), 1);
    EXPECT_EQ(ShownBars(), std::vector<std::string>{"TOOL_MONITOR_GROUP"});
    // The selection is dropped too, although nothing was deleted.
    EXPECT_EQ(view_->Grid().GetFirstSelectedItemPosition(), nullptr);
}

TEST_F(IconListTest, SortsAreStableAndFollowTheChosenOrder) {
    CHqIconListView& view = ShowGroup();
    // Gives 1.SG.1.SD.6 the same name as 1.SG.1.SD.3, the pair that shows whether the name sort is
    // stable. The refresh after it brings the new name into the items.
    Node("1.SG.1.SD.6")->SetName(CString("esx-host"));
    view.SendMessage(CHqIconListView::kRefreshItems, 0, 0);
    // The operator's own order: the picker gets id and name of every item, hands them back
    // reversed.
    std::vector<std::string> offered;
    RegisterDialog<ObjectOrderRequest>([&offered](HWND, ObjectOrderRequest& request) -> INT_PTR {
        for (const PropertyValue& entry : request.entries) offered.push_back(entry.m_strText);
        std::reverse(request.entries.begin(), request.entries.end());
        return IDOK;
    });
    Command(306);
    EXPECT_EQ(offered, (std::vector<std::string>{"core-router", "esx-host", "mail-server",
                                                 "office-subnet", "esx-host", "web-app"}));
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"1.SG.1.SD.5", "1.SG.1.SD.6", "1.SG.1.SD.4",
                                                   "1.SG.1.SD.2", "1.SG.1.SD.3", "1.SG.1.SD.1"}));
    // By name: equal names keep the order they had.
    Command(304);
    // The reversed order had 1.SG.1.SD.6 before 1.SG.1.SD.3, so the two esx-host items stay that
    // way round. Sorting from the loaded order would have put 3 before 6.
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"1.SG.1.SD.1", "1.SG.1.SD.6", "1.SG.1.SD.3",
                                                   "1.SG.1.SD.2", "1.SG.1.SD.4", "1.SG.1.SD.5"}));
    EXPECT_EQ(view.ItemOf(Node("1.SG.1.SD.3")), 2);
    // By number: ids with three dots or more all have serial 0, so the order stays.
    Command(303);
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"1.SG.1.SD.1", "1.SG.1.SD.6", "1.SG.1.SD.3",
                                                   "1.SG.1.SD.2", "1.SG.1.SD.4", "1.SG.1.SD.5"}));
    // A cancelled picker changes nothing.
    RegisterDialog<ObjectOrderRequest>([](HWND, ObjectOrderRequest& request) -> INT_PTR {
        // Reverses the entries before cancelling: if the view took them over regardless,
        // 1.SG.1.SD.5 would be first.
        std::reverse(request.entries.begin(), request.entries.end());
        return IDCANCEL;
    });
    Command(306);
    EXPECT_EQ(ItemIds().front(), "1.SG.1.SD.1");
}

TEST_F(IconListTest, OpeningADeviceShowsTheDetailTabAlsoInWanMode) {
    for (int wan : {0, 1}) {
        CHqBaseApp::GetInstance()->m_bWan = wan;
        ShowGroup();
        tree_.heard.clear();
        devicePage_.heard.clear();
        // The click selects the item, and Return then opens the selected one.
        ClickItem("1.SG.1.SD.3");
        display->PressKey(VK_RETURN);
        Pump();
        // Opening sends two messages: 2058 gives the tree the node, and 2038 gives the device page
        // the tab position.
        ASSERT_EQ(tree_.CountOf(2058), 1) << wan;
        EXPECT_EQ(tree_.heard.back().lParam, reinterpret_cast<LPARAM>(Node("1.SG.1.SD.3")));
        ASSERT_EQ(devicePage_.CountOf(2038), 1) << wan;
        // The detail tab: strip position 1, in WAN mode (no first tab) 0.
        EXPECT_EQ(devicePage_.heard.back().value, wan == 1 ? 0 : 1);
    }
    // A group opens in the tree only.
    ShowGroup("1");
    // WAN mode is still on from the last round of the loop; TearDown switches it off.
    devicePage_.heard.clear();
    ClickItem("1.SG.1");
    display->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(devicePage_.CountOf(2038), 0);
}

TEST_F(IconListTest, ClickingAnItemPublishesItsBarAndEmptySpaceTheGroups) {
    ShowGroup();
    ShownBars().clear();
    ClickItem("1.SG.1.SD.2");
    ASSERT_FALSE(ShownBars().empty());
    EXPECT_EQ(ShownBars().back(), "TOOL_DEVICE_OPERATE");
    EXPECT_EQ(GetSelectedObject(CHqBaseApp::GetInstance()->GetDataDocument()), Node("1.SG.1.SD.2"));
    // A point beyond the six items, so the click hits empty space.
    ClickAt(view_->Grid().m_hWnd, 1000, 700);
    EXPECT_EQ(ShownBars().back(), "TOOL_MONITOR_GROUP");
    EXPECT_FALSE(Enabled("TOOL_MONITOR_GROUP", 5));
    GetNodeClipboard().Copy({Node("1.SG.1.SD.2")});
    // The bar is published again by this second click, now with a filled clipboard, and its button
    // 5 must have become enabled.
    ClickAt(view_->Grid().m_hWnd, 1000, 700);
    EXPECT_TRUE(Enabled("TOOL_MONITOR_GROUP", 5));
}

TEST_F(IconListTest, GroupPageWithItsIconsInBothLanguages) {
    // The page creates its icon tab through this constructor, so it must be registered before the
    // page is built.
    RegisterTabWindowConstructor(94, [] { return std::unique_ptr<CWnd>(new CHqIconListView); });
    // One disabled device, so that the screenshots show both states.
    Object("1.SG.1.SD.5")->m_nDisabled = 1;
    for (LCID locale : {1033, 2052}) {
        // The language is chosen before the page is created, so its texts are loaded in that
        // language. 1033 is US English and 2052 Simplified Chinese.
        UseLanguage(locale);
        auto page = ShowGroupPage();
        // The list is created by the page, so the test finds it through its registered window 94;
        // a missing window or one of another class gives null and ends the test.
        auto* icons = dynamic_cast<CHqIconListView*>(CWnd::FromHandle(GetViewWindow(94)));
        ASSERT_NE(icons, nullptr);
        EXPECT_EQ(icons->Grid().GetItemCount(), 6);
        PageShot(std::string("group_icons_") + (locale == 1033 ? "en" : "zh"));
        page->DestroyWindow();
    }
}

TEST_F(IconListTest, ADevicesPopUpMenuInBothLanguages) {
    RegisterTabWindowConstructor(94, [] { return std::unique_ptr<CWnd>(new CHqIconListView); });
    Object("1.SG.1.SD.5")->m_nDisabled = 1;
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        auto page = ShowGroupPage();
        auto* icons = dynamic_cast<CHqIconListView*>(CWnd::FromHandle(GetViewWindow(94)));
        ASSERT_NE(icons, nullptr);
        RECT rect{};
        ASSERT_TRUE(icons->Grid().GetItemRect(icons->ItemOf(Node("1.SG.1.SD.2")), rect));
        const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        // Beside the pointer, where the menu opens.
        const std::uint32_t before = Pixel(icons->Grid().m_hWnd, x + 40, y + 12);
        // The pointer must be over the device first, since Press names only the button and not a
        // place.
        MoveTo(icons->Grid().m_hWnd, x, y);
        display->Press(1);
        Pump();
        display->Release(1);
        Pump();
        // A changed pixel proves that something was drawn beside the pointer; what the menu holds
        // is left to the screenshot.
        EXPECT_NE(Pixel(icons->Grid().m_hWnd, x + 40, y + 12), before);
        // No click came before, so the press itself must have selected the device under the
        // pointer.
        EXPECT_EQ(GetSelectedObject(CHqBaseApp::GetInstance()->GetDataDocument()),
                  Node("1.SG.1.SD.2"));
        PageShot(std::string("group_icons_device_menu_") + (locale == 1033 ? "en" : "zh"));
        // The page goes, and its messages are worked off, before the next language builds a new
        // one on the same screen.
        page->DestroyWindow();
        Pump();
    }
}

}  // namespace icon_list_view_test
