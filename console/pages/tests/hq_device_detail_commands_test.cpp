// The device detail page's commands and its monitor menu: what reaches the monitor tree for a
// test, a forbid and the property dialogs, the clipboard, the questions asked, and the items the
// menu offers by the right and the selection's disabled marks.
#include <chrono>
#include <functional>
#include <list>
#include <thread>

#include "console/common/node_clipboard.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/timed_disable_request.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/pages/node/hq_device_detail_view.h"
#include "console/pages/node/hq_monitor_des_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/tab_window_table.h"
#include "foundation/containers/ptr_array.h"
#include "panel_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace {

using pages_test::PanelObject;
using pages_test::PanelTest;

// Sends the device detail page its commands and compares what leaves it: requests to the monitor
// tree, questions to the user, saves and clipboard contents. The fixture fills the objects from
// this sample, registers a recording window in place of the tree, and gives the page hooks that
// write into the fixture's members. A test then sets flags on the objects, selects rows, sends a
// command and reads the recordings. Recordings pile up over a test, so tests clear them before
// counting again. Nodes are compared by pointer, which works because page and test use the same
// tree data.
const std::vector<PanelObject> kCommandSample = {
    {"1.SD.1", 2, "Web server", 1},
    {"1.SD.1.SubMonitor.m_1", 1, "Ping", 1},
    {"1.SD.1.SubMonitor.m_2", 1, "Disk", 5},
    {"1.SD.1.SubMonitor.m_3", 1, "CPU", 1},
};

// The monitor tree as the page sees it: every request with its answer 1, the lists it is handed
// taken (their nodes kept) and freed.
class TreeStandIn : public CWnd {
public:
    // For the test and delete messages the nodes are kept here and lParam is recorded as 0, since
    // the list it pointed to is freed. For the others lParam stays as sent, often a node pointer,
    // and nodes is empty.
    struct Request {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<TreeData*> nodes;  // of a handed list
    };
    std::vector<Request> requests;
    // Set to 0 to make the tree refuse a deletion. It does not affect the test message, which is
    // answered with 1.
    LRESULT deleteAnswer = 1;
    // What the tree does on a disable or enable request (2185).
    std::function<void(WPARAM disable, TreeData* node)> onDisable;
    // Returns copies in the order of arrival, so the result stays usable after requests is
    // cleared.
    std::vector<Request> Of(UINT message) const {
        std::vector<Request> out;
        for (const Request& r : requests)
            if (r.message == message) out.push_back(r);
        return out;
    }

protected:
    // Messages that hand over a list are taken first, because the receiver owns that list and must
    // delete it. Only messages from 2100 to 2299 are recorded besides; the rest, such as window
    // creation and destruction, must reach CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CHqDeviceDetailView::kTestMessage ||
            message == CHqDeviceDetailView::kDeleteMessage) {
            auto* list = reinterpret_cast<std::list<TreeData*>*>(lParam);
            // The node pointers are copied out before the list is deleted. The nodes themselves
            // are not freed here, so tests can compare them with Node(id).
            requests.push_back({message, wParam, 0, {list->begin(), list->end()}});
            delete list;
            return message == CHqDeviceDetailView::kDeleteMessage ? deleteAnswer : 1;
        }
        // Runs before the answer goes back, so the page finds the object already changed when it
        // carries on after its request.
        if (message == CHqDeviceDetailView::kDisableMessage && onDisable)
            onDisable(wParam, reinterpret_cast<TreeData*>(lParam));
        if (message >= 2100 && message < 2300) {
            requests.push_back({message, wParam, lParam, {}});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test gets its own page and tree window. The hooks hold a pointer to the fixture and read
// its members when they are called, so a test can change the answer or make saves fail between two
// commands.
class HqDeviceDetailCommandsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        InitViewEventBus();
        Fill(kCommandSample);
        // Monitors with an interval are not reloaded from the server by the page's fetch.
        for (const char* id :
             {"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_2", "1.SD.1.SubMonitor.m_3"})
            SetProperty(id, "_distancetime", "1");
        // The tree exists and is registered under its code before the page is created, so a lookup
        // by that code already finds this window.
        ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(CHqDeviceDetailView::kMonitorTreeCode, tree.m_hWnd);
        ASSERT_TRUE(page.CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 800,
                                  parent.m_hWnd, nullptr));
        // The hooks are set before the page is told to show the device, so its later questions,
        // key handling and saves go to the fixture.
        CHqDeviceDetailView::Hooks hooks;
        hooks.notice = [this](const std::string& text, const std::string& caption, int type) {
            questions.push_back({text, caption, type});
            return answer;
        };
        // Reports success with a null key, so commands that need the plugin data go on without any
        // real data being opened. Only the closing is counted.
        hooks.openPluginData = [](void*& key) {
            key = nullptr;
            return true;
        };
        hooks.closePluginData = [this](void*&) { ++closed; };
        // The id is noted before the result is returned, so saved lists attempts, including those
        // that fail.
        hooks.saveObject = [this](CCommObj& object) {
            saved.push_back(object.m_strId.str());
            return saveSucceeds;
        };
        page.SetHooks(hooks);
        // The show message carries no node in its parameters, so the current node has to be set
        // first.
        SetCurrentNode(Node("1.SD.1"));
        page.SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0);
        // Leaves no row selected, the starting point for the tests of commands that then act on
        // the device itself.
        page.GetList().SelectItem(-1);
        // The page's fetch of the device's live data ends first; the objects keep their kind.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The wait is limited to five seconds so that a fetch that hangs fails the test instead of
        // blocking it. The object fields below are set only once the fetch has ended.
        while (page.IsFetchRunning() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        ASSERT_FALSE(page.IsFetchRunning());
        display->PumpUntilIdle();
        // m_2 is the disabled monitor in the tests that follow, and all three monitors start with
        // way 1. A test that needs something else changes the objects itself.
        Object("1.SD.1.SubMonitor.m_2")->m_nDisabled = 1;
        for (const char* id :
             {"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_2", "1.SD.1.SubMonitor.m_3"}) {
            Object(id)->m_nType = TreeData::kKindMonitor;
            Object(id)->m_nMonitorWay = 1;
        }
        // Drops whatever the tree was sent while the page was loading, so each test counts only
        // the requests of its own commands.
        tree.requests.clear();
    }
    // Rights, dialog registrations and the clipboard live outside the fixture and would carry over
    // into the next test. The clipboard holds bare node pointers, so it is emptied before the base
    // class tears down.
    void TearDown() override {
        page.DestroyWindow();
        tree.DestroyWindow();
        SetNodeRights({});
        ClearRequestRegistrations();
        GetNodeClipboard().Clear();
        InitViewEventBus();
        PanelTest::TearDown();
    }
    // SendMessage returns once the command is handled, and the pumping then runs what was posted
    // meanwhile, so a test can check the results right after this call.
    void Command(UINT command) {
        page.SendMessage(WM_COMMAND, command, 0);
        display->PumpUntilIdle();
    }
    // Selects the rows holding these monitors.
    void Select(std::initializer_list<const char*> ids) {
        // The old selection is cleared first, so every call replaces the one before. Several
        // monitors must be passed in one call; calling this once per monitor would leave just the
        // last one selected.
        CDSListCtrl& list = page.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (const char* id : ids) {
            // Rows are found by the node pointer stored with them, not by position, so the list's
            // sort order does not matter.
            const int row = list.FindItemByData(reinterpret_cast<LPARAM>(Node(id)));
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // The same answer is given for every id, and groups follow the objects. The flags are captured
    // by value because the functions are used long after this call returns.
    void UseRights(bool operate, bool view) {
        NodeRights rights;
        rights.operateObject = [operate](const std::string&) { return operate; };
        rights.viewObject = [view](const std::string&) { return view; };
        rights.operateGroup = rights.operateObject;
        rights.viewGroup = rights.viewObject;
        SetNodeRights(rights);
    }
    // The menu's items as {command, text} (separators as {0, "-"}); the menu is freed.
    std::vector<std::pair<int, std::string>> MenuItems(const char* id) {
        // Without a menu the result is empty.
        std::vector<std::pair<int, std::string>> out;
        DSMenuItem* root = page.BuildMonitorMenu(Node(id));
        for (int i = 0; root != nullptr && i < vorn::PtrArrayGetCount(root->pSubItems); ++i) {
            const auto* item =
                static_cast<const DSMenuItem*>(vorn::PtrArrayGet(root->pSubItems, i));
            if (item->nKind == 256)
                out.emplace_back(0, "-");
            else
                out.emplace_back(item->nCommandId, item->szCaption);
        }
        // The captions were copied into strings above, so the menu can be freed before the result
        // is used.
        FreeDSMenuItem(root);
        return out;
    }
    struct Question {
        std::string text, caption;
        int type;
    };
    std::vector<Question> questions;
    // 6 stands for Yes and is returned for every message, also for those that only tell something.
    // Tests use 7 for No, 1 for OK and 2 for Cancel.
    unsigned answer = 6;
    int closed = 0;
    std::vector<std::string> saved;
    bool saveSucceeds = true;
    TreeStandIn tree;
    CHqDeviceDetailView page;
};

// A test command goes to the tree as one message with a list, however many monitors it covers.
// Disabled monitors and those of way 2 are left out of that list.
TEST_F(HqDeviceDetailCommandsTest, TestAsksTheTreeForTheMonitorsThatCanBeTested) {
    struct TestCase {
        const char* name;
        std::vector<const char*> selected;
        UINT command;
        WPARAM forced;
        std::vector<const char*> tested;
    };
    const std::vector<TestCase> cases = {
        // Without a selection: the device's monitors (the disabled one left out).
        {"forced, none selected",
         {},
         CHqDeviceDetailView::kForcedTestCommand,
         1,
         {"1.SD.1.SubMonitor.m_3", "1.SD.1.SubMonitor.m_1"}},
        {"one selected",
         {"1.SD.1.SubMonitor.m_1"},
         CHqDeviceDetailView::kTestCommand,
         0,
         {"1.SD.1.SubMonitor.m_1"}},
    };
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.name);
        tree.requests.clear();
        Select({});
        for (const char* id : c.selected) Select({id});
        Command(c.command);
        const auto tests = tree.Of(CHqDeviceDetailView::kTestMessage);
        ASSERT_EQ(tests.size(), 1u);
        // wParam alone tells a forced test (1) from a plain one (0).
        EXPECT_EQ(tests[0].wParam, c.forced);
        std::vector<TreeData*> want;
        for (const char* id : c.tested) want.push_back(Node(id));
        // The order counts as well: for the whole device m_3 is expected before m_1.
        EXPECT_EQ(tests[0].nodes, want);
    }
    // Only disabled or way-2 monitors: nothing is asked; the key is closed every time.
    Object("1.SD.1.SubMonitor.m_1")->m_nMonitorWay = 2;
    tree.requests.clear();
    Select({"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_2"});
    Command(CHqDeviceDetailView::kTestCommand);
    // Shows that both rows really were selected. With an empty selection the command would have
    // turned to the device's monitors, and the missing request would prove something else.
    EXPECT_EQ(page.SelectedNodes().size(), 2u);
    EXPECT_TRUE(tree.Of(CHqDeviceDetailView::kTestMessage).empty());
    // Two cases above and this one make three, so the key is closed even when there is nothing to
    // test.
    EXPECT_EQ(closed, 3);
}

TEST_F(HqDeviceDetailCommandsTest, ForbidAsksFirstThenAsksTheTreeForEachNode) {
    // The device, when nothing is selected.
    Command(CHqDeviceDetailView::kForbidCommand);
    ASSERT_EQ(questions.size(), 1u);
    // The caption depends on the target: 61258 for the device, 61259 for a single monitor and
    // 61256 for several nodes.
    EXPECT_EQ(questions[0].caption, Text(61258));
    EXPECT_EQ(questions[0].type, 4);
    EXPECT_NE(questions[0].text.find("Web server"), std::string::npos);
    auto forbids = tree.Of(CHqDeviceDetailView::kDisableMessage);
    ASSERT_EQ(forbids.size(), 1u);
    // wParam 1 means disable and 0 enable. lParam is the node itself, not a list, so several nodes
    // need several messages.
    EXPECT_EQ(forbids[0].wParam, 1u);
    EXPECT_EQ(forbids[0].lParam, reinterpret_cast<LPARAM>(Node("1.SD.1")));

    // No: nothing asked of the tree.
    answer = 7;
    tree.requests.clear();
    Select({"1.SD.1.SubMonitor.m_1"});
    Command(CHqDeviceDetailView::kForbidCommand);
    EXPECT_EQ(questions.back().caption, Text(61259));
    EXPECT_TRUE(tree.Of(CHqDeviceDetailView::kDisableMessage).empty());

    // Several, Yes: one request per node, the several-objects wording.
    answer = 6;
    Select({"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_3"});
    Command(CHqDeviceDetailView::kForbidCommand);
    EXPECT_EQ(questions.back().caption, Text(61256));
    EXPECT_NE(questions.back().text.find(Text(61261)), std::string::npos);
    forbids = tree.Of(CHqDeviceDetailView::kDisableMessage);
    // The requests were not cleared after the refused question, but that one sent no disable
    // request, so both counted here come from this command.
    ASSERT_EQ(forbids.size(), 2u);
}

TEST_F(HqDeviceDetailCommandsTest, PropertyDialogsClipboardAndConfiguration) {
    // readOnly is the wParam the tree should receive. It is 0 only for an edit command with the
    // operate right: without that right edit device opens read-only, and the view commands are
    // read-only even with it.
    struct PropertyCase {
        const char* name;
        bool operate;
        UINT command;
        std::vector<const char*> selected;
        WPARAM readOnly;
        const char* node;
    };
    const std::vector<PropertyCase> cases = {
        {"edit device, operate", true, CHqDeviceDetailView::kEditDeviceCommand, {}, 0, "1.SD.1"},
        {"edit device, view only", false, CHqDeviceDetailView::kEditDeviceCommand, {}, 1, "1.SD.1"},
        {"view device", true, CHqDeviceDetailView::kViewDeviceCommand, {}, 1, "1.SD.1"},
        {"edit monitor",
         true,
         CHqDeviceDetailView::kEditMonitorCommand,
         {"1.SD.1.SubMonitor.m_3"},
         0,
         "1.SD.1.SubMonitor.m_3"},
        {"view monitor",
         true,
         CHqDeviceDetailView::kViewMonitorCommand,
         {"1.SD.1.SubMonitor.m_1"},
         1,
         "1.SD.1.SubMonitor.m_1"},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseRights(c.operate, true);
        tree.requests.clear();
        Select({});
        for (const char* id : c.selected) Select({id});
        Command(c.command);
        const auto asked = tree.Of(CHqDeviceDetailView::kPropertyMessage);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].wParam, c.readOnly);
        EXPECT_EQ(asked[0].lParam, reinterpret_cast<LPARAM>(Node(c.node)));
    }
    // Edit monitor without a selection asks nothing.
    tree.requests.clear();
    // Unlike forbid or configure, editing a monitor does not fall back to the device when no row
    // is selected.
    Select({});
    Command(CHqDeviceDetailView::kEditMonitorCommand);
    EXPECT_TRUE(tree.requests.empty());

    // Still nothing is selected, so the device goes to the clipboard. The copy after it must also
    // take back the cut mark, or a later paste would count as a move.
    Command(CHqDeviceDetailView::kCutCommand);
    EXPECT_EQ(GetNodeClipboard().IsCut(), 1);
    EXPECT_EQ(GetNodeClipboard().Nodes(), std::list<TreeData*>{Node("1.SD.1")});
    Command(CHqDeviceDetailView::kCopyCommand);
    EXPECT_EQ(GetNodeClipboard().IsCut(), 0);

    // With no selection the configuration is asked for the device too.
    Command(CHqDeviceDetailView::kConfigureCommand);
    const auto configure = tree.Of(CHqDeviceDetailView::kConfigureMessage);
    ASSERT_EQ(configure.size(), 1u);
    EXPECT_EQ(configure[0].lParam, reinterpret_cast<LPARAM>(Node("1.SD.1")));

    // A hidden page does nothing.
    page.ShowWindow(SW_HIDE);
    // The command is sent straight to the window and arrives although the page is hidden, so an
    // empty list means the page itself ignored it.
    tree.requests.clear();
    Command(CHqDeviceDetailView::kConfigureCommand);
    EXPECT_TRUE(tree.requests.empty());
}

// Compares the whole menu in order, separators included, so an item that is added, dropped or
// moved shows up. Selection and object flags must be set before the menu is built, as each call
// builds it afresh.
TEST_F(HqDeviceDetailCommandsTest, MonitorMenuByRightAndSelection) {
    using Items = std::vector<std::pair<int, std::string>>;
    const std::string edit = Text(33158), view = Text(33778), configure = Text(34879),
                      allow = Text(34802), forbid = Text(33020), timed = Text(170),
                      test = Text(34165), forced = Text(34254), refresh = Text(33401);
    UseRights(true, true);
    Select({"1.SD.1.SubMonitor.m_1"});
    EXPECT_EQ(MenuItems("1.SD.1.SubMonitor.m_1"), (Items{{298, edit},
                                                         {0, "-"},
                                                         {289, configure},
                                                         {0, "-"},
                                                         {264, forbid},
                                                         {596, timed},
                                                         {0, "-"},
                                                         {259, test},
                                                         {260, forced},
                                                         {309, refresh}}));
    // Disabled for a time: allow and no forbid; the tests stay.
    Object("1.SD.1.SubMonitor.m_1")->m_nTimedDisable = 1;
    // Forbid (264) and timed forbid (596) both give way to allow (267). A monitor disabled only
    // for a time keeps its test items 259 and 260.
    EXPECT_EQ(MenuItems("1.SD.1.SubMonitor.m_1"), (Items{{298, edit},
                                                         {0, "-"},
                                                         {289, configure},
                                                         {0, "-"},
                                                         {267, allow},
                                                         {0, "-"},
                                                         {259, test},
                                                         {260, forced},
                                                         {309, refresh}}));
    // Disabled itself: nothing to test.
    Select({"1.SD.1.SubMonitor.m_2"});
    // Here m_nDisabled is set, which removes both test items as well; refresh is left alone in its
    // group.
    EXPECT_EQ(MenuItems("1.SD.1.SubMonitor.m_2"), (Items{{298, edit},
                                                         {0, "-"},
                                                         {289, configure},
                                                         {0, "-"},
                                                         {267, allow},
                                                         {0, "-"},
                                                         {309, refresh}}));
    // View right only: the edit item reads view, no allow or forbid.
    UseRights(false, true);
    Select({"1.SD.1.SubMonitor.m_3"});
    // The edit item keeps its number 298 and changes only its caption, so the read-only choice is
    // made when the command runs. With allow and forbid gone, the two separators around them stay
    // side by side.
    EXPECT_EQ(MenuItems("1.SD.1.SubMonitor.m_3"), (Items{{298, view},
                                                         {0, "-"},
                                                         {289, configure},
                                                         {0, "-"},
                                                         {0, "-"},
                                                         {259, test},
                                                         {260, forced},
                                                         {309, refresh}}));
}

TEST_F(HqDeviceDetailCommandsTest, DeleteAsksThenHandsTheTreeOneListAndTellsARefusal) {
    // Delete has no fallback to the device, so an empty selection ends before any question.
    Command(CHqDeviceDetailView::kDeleteCommand);  // nothing selected: nothing asked
    EXPECT_TRUE(questions.empty());

    Select({"1.SD.1.SubMonitor.m_3"});
    Command(CHqDeviceDetailView::kDeleteCommand);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, Text(61270));
    EXPECT_NE(questions[0].text.find("CPU"), std::string::npos);
    auto deletes = tree.Of(CHqDeviceDetailView::kDeleteMessage);
    ASSERT_EQ(deletes.size(), 1u);
    // The monitors to delete travel in one list, which the tree takes over and frees.
    EXPECT_EQ(deletes[0].nodes, std::vector<TreeData*>{Node("1.SD.1.SubMonitor.m_3")});
    // The tree answered 1, so the confirmation remains the only message.
    EXPECT_EQ(questions.size(), 1u) << "no refusal";

    struct RefusalCase {
        std::vector<const char*> selected;
        std::string told;
    };
    // One refused monitor is named between two texts, here "Ping". For several, a general text
    // without names is used.
    const RefusalCase refusals[] = {
        {{"1.SD.1.SubMonitor.m_1"}, Text(33452) + "Ping" + Text(34482)},
        {{"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_3"}, Text(34731)},
    };
    tree.deleteAnswer = 0;
    for (const RefusalCase& c : refusals) {
        SCOPED_TRACE(c.told);
        // The rows are added one at a time below, straight on the list, because Select would clear
        // the rows chosen before.
        Select({});
        for (const char* id : c.selected) {
            CDSListCtrl& list = page.GetList();
            list.SetItemState(list.FindItemByData(reinterpret_cast<LPARAM>(Node(id))),
                              LVIS_SELECTED, LVIS_SELECTED);
        }
        questions.clear();
        Command(CHqDeviceDetailView::kDeleteCommand);
        // The first message is the confirmation, answered with Yes, and the second tells of the
        // refusal. Two refused monitors still give one notice.
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[1].text, c.told);
        EXPECT_EQ(questions[1].type, 0);
    }
}

TEST_F(HqDeviceDetailCommandsTest, EndingATimedDisablingSavesTheObject) {
    // A timed disabling is marked twice, in the property "zqdisable" and in m_nTimedDisable.
    // Ending it has to undo both, since the property belongs to what is saved and the flag to the
    // object in memory.
    SetProperty("1.SD.1.SubMonitor.m_1", "zqdisable", "time");
    Object("1.SD.1.SubMonitor.m_1")->m_nTimedDisable = 1;
    Select({"1.SD.1.SubMonitor.m_1"});
    // This question has OK and Cancel, so 1 confirms it and not the 6 used elsewhere.
    answer = 1;
    Command(CHqDeviceDetailView::kEndTimedForbidCommand);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].type, 1);
    EXPECT_EQ(questions[0].text, Text(61246) + " " + Text(33198) + " Ping？");
    EXPECT_NE(std::string(Object("1.SD.1.SubMonitor.m_1")->GetPropByName("zqdisable").GetString()),
              "time");
    EXPECT_EQ(Object("1.SD.1.SubMonitor.m_1")->m_nTimedDisable, 0);
    EXPECT_EQ(saved, std::vector<std::string>{"1.SD.1.SubMonitor.m_1"});
    // After the save the tree is told which node ended its timed disabling, so that it can update
    // the name shown.
    const auto renamed = tree.Of(CHqDeviceDetailView::kTimedNameMessage);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].lParam, reinterpret_cast<LPARAM>(Node("1.SD.1.SubMonitor.m_1")));

    // Not timed: still saved, still a success. Several failing: told once.
    questions.clear();
    // By now neither monitor is disabled for a time: m_1 was ended above and m_3 never was.
    Select({"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_3"});
    saveSucceeds = false;
    Command(CHqDeviceDetailView::kEndTimedForbidCommand);
    // One confirmation and one failure notice, although both saves fail.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, Text(61246) + " " + Text(33981) + " ？");
    EXPECT_EQ(questions[1].text, Text(61247));
    // Cancel: nothing saved.
    saved.clear();
    answer = 2;
    Command(CHqDeviceDetailView::kEndTimedForbidCommand);
    // Failed attempts would be listed too, so an empty list proves that no save was even tried.
    EXPECT_TRUE(saved.empty());
}

TEST_F(HqDeviceDetailCommandsTest, TimedDisablingGoesThroughItsDialog) {
    // The request carries either a single node or a list of nodes. Both forms are stored as a list
    // here, so the checks below need not tell them apart.
    std::vector<std::list<TreeData*>> given;
    RegisterDialog<TimedDisableRequest>([&](HWND, TimedDisableRequest& request) -> INT_PTR {
        given.push_back(request.node != nullptr ? std::list<TreeData*>{request.node}
                                                : request.nodes);
        return IDOK;
    });
    Select({"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_3"});
    Command(CHqDeviceDetailView::kTimedForbidCommand);
    // Both monitors share one dialog, but after OK the tree gets a timed-name message for each of
    // them.
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].size(), 2u);
    EXPECT_EQ(tree.Of(CHqDeviceDetailView::kTimedNameMessage).size(), 2u);

    // A monitor whose device is disabled for a time is refused before the dialog.
    Object("1.SD.1")->m_nTimedDisable = 1;
    Select({"1.SD.1.SubMonitor.m_1"});
    Command(CHqDeviceDetailView::kTimedForbidCommand);
    // The count is unchanged, so the dialog did not open for the monitor.
    EXPECT_EQ(given.size(), 1u);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back().text, Text(61245));

    // Nothing selected: the device itself.
    Select({});
    // Removes the two messages left from the first dialog, which would spoil the count below.
    tree.requests.clear();
    Command(CHqDeviceDetailView::kTimedForbidCommand);
    ASSERT_EQ(given.size(), 2u);
    // The device still has its timed mark from above and gets the dialog all the same: the refusal
    // concerns monitors below such a device, not the device itself.
    EXPECT_EQ(given[1], std::list<TreeData*>{Node("1.SD.1")});
    const auto renamed = tree.Of(CHqDeviceDetailView::kTimedNameMessage);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].lParam, reinterpret_cast<LPARAM>(Node("1.SD.1")));
}

TEST_F(HqDeviceDetailCommandsTest, AllowLeavesOutWhatIsDisabledThroughItsDevice) {
    tree.onDisable = [this](WPARAM disable, TreeData* node) {
        if (disable == 0) Object(node->GetId().str())->m_nDisabled = 0;
    };
    // m_1 plain disabled, m_2 disabled through its device only, m_3 of way 2.
    Object("1.SD.1.SubMonitor.m_1")->m_nDisabled = 1;
    // SetUp disabled this monitor itself. That mark is removed so that only the one inherited from
    // the device remains.
    Object("1.SD.1.SubMonitor.m_2")->m_nDisabled = 0;
    Object("1.SD.1.SubMonitor.m_2")->m_nDeviceDisabled = 1;
    Object("1.SD.1.SubMonitor.m_3")->m_nDisabled = 1;
    Object("1.SD.1.SubMonitor.m_3")->m_nMonitorWay = 2;
    Select({"1.SD.1.SubMonitor.m_1", "1.SD.1.SubMonitor.m_2", "1.SD.1.SubMonitor.m_3"});
    Command(CHqDeviceDetailView::kAllowCommand);
    // The confirmation comes first, then a notice with text 34109, as not everything selected was
    // allowed.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].caption, Text(61265));
    EXPECT_EQ(questions[1].text, Text(34109));
    const auto enables = tree.Of(CHqDeviceDetailView::kDisableMessage);
    // Of the three selected monitors only m_1 leads to a request; m_2 and m_3 are passed over.
    ASSERT_EQ(enables.size(), 1u);
    EXPECT_EQ(enables[0].wParam, 0u);
    EXPECT_EQ(enables[0].lParam, reinterpret_cast<LPARAM>(Node("1.SD.1.SubMonitor.m_1")));
    // The enabled monitor is tested at once, then the tree hears of the device.
    const auto tests = tree.Of(CHqDeviceDetailView::kTestMessage);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].nodes, std::vector<TreeData*>{Node("1.SD.1.SubMonitor.m_1")});
    const auto changed = tree.Of(CHqDeviceDetailView::kNodeChangedRequest);
    // One message is enough, and it names the device above the monitor rather than the monitor
    // that was enabled.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(Node("1.SD.1")));

    // Only monitors disabled through the device: none left.
    questions.clear();
    // The enable request from the first part must go, or the check for none at the end would find
    // it.
    tree.requests.clear();
    Select({"1.SD.1.SubMonitor.m_2"});
    CDSListCtrl& list = page.GetList();
    list.SetItemState(list.FindItemByData(reinterpret_cast<LPARAM>(Node("1.SD.1.SubMonitor.m_2"))),
                      LVIS_SELECTED, LVIS_SELECTED);
    // One such monitor: the disabled ancestor is named and nothing is asked of the tree.
    Object("1.SD.1")->m_nDisabled = 1;
    Command(CHqDeviceDetailView::kAllowCommand);
    ASSERT_EQ(questions.size(), 2u);
    // "Web server" is the name of the device, whose own disabled mark was set just before the
    // command. The notice thus points to the node that has to be allowed first.
    EXPECT_NE(questions[1].text.find("Web server"), std::string::npos);
    EXPECT_TRUE(tree.Of(CHqDeviceDetailView::kDisableMessage).empty());
}

}  // namespace
