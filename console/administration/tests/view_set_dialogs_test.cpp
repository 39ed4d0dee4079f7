// The view-set dialogs on a headless screen, run modally from scripted steps: the monitor-view
// group's rows and device ids (groups give their devices, kind 3 groups below them too, kind 4
// groups and monitors not; unknown ids kept until a new choice; the first report skipped), its
// name check, the view-window tree's keys and marks with the logic maps read on a worker while
// the dialog answers its messages (the sample's maps from the stand-in), the settings dialog,
// and pictures (<build>/artefacts/console/administration/view_set_*).
#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/hq_manage_view_set_dlg.h"
#include "console/administration/hq_monitor_view_set_dlg.h"
#include "console/administration/hq_my_view_win_dlg.h"
#include "console/administration/logic_map_tree.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_groups.h"
#include "console/data/key_handle_pool.h"
#include "data_server_fixture.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace view_set_dialogs_test {

using ViewTextHost = TextPackHost<TestDataHost>;

// Runs the dialog modally through the steps and returns what DoModal returns, so a test can
// compare it with IDOK. A step runs on the live dialog and may read its controls, send it messages
// or end it. The steps are taken by value because each one is rewrapped here before the script
// gets them.
template <class Dialog>
INT_PTR RunSteps(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    // The init capture moves the old function into the new lambda before the assignment overwrites
    // the variable, so the wrapper calls the original step and not itself.
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            step(d);
            // The step may have closed the dialog, hence the window check. WM_NULL does nothing
            // itself, but it gives a message loop that would otherwise sit waiting one more
            // message to fetch after the step.
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    // The owner window exists once the script runner calls this lambda, so the parent is set here,
    // just before DoModal, and not when the test constructs the dialog.
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

// A window of the user-interface thread that a worker's sent message reaches only while that
// thread dispatches.
class Answerer : public CWnd {
public:
    // Incremented on the thread that created the window, because Windows runs a window's procedure
    // there even when another thread sent the message.
    std::atomic<int> answered{0};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The new count is also the sender's result: the first SendMessage gets 1.
        if (message == WM_APP + 7) return ++answered;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ViewSetDialogsTest : public SkinDialogFixture<DataServerFixture> {
protected:
    ViewSetDialogsTest() : SkinDialogFixture(800, 600, "artefacts/console/administration") {}
    // Builds the object tree the dialogs choose from. Parent and child pointers make the
    // structure; the ids are text that findNode compares as a whole.
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        // The logic map tree is shared by the whole process. Emptying it keeps a test from
        // inheriting maps that an earlier one read, which would hide whether the dialog reads them
        // itself.
        SetLogicMapTree(nullptr);
        top_ = Make("All objects", "1", TreeData::kKindTopGroup, nullptr);
        // Plant has the same kind as Site below it. Asked for directly, Plant still gives its
        // devices; the kind decides just for groups met further down, so Hall is entered and Site
        // is not.
        TreeData* plant = Make("Plant", "1.SD.2", TreeData::kKindTopGroup, top_);
        Make("Press", "1.SD.2.1", TreeData::kKindDevice, plant);
        Make("Oven", "1.SD.2.2", TreeData::kKindDevice, plant);
        TreeData* hall = Make("Hall", "1.SD.2.3", TreeData::kKindGroup, plant);
        Make("Crane", "1.SD.2.3.1", TreeData::kKindDevice, hall);
        TreeData* site = Make("Site", "1.SD.2.4", TreeData::kKindTopGroup, plant);
        Make("Gate", "1.SD.2.4.1", TreeData::kKindDevice, site);
        // The id reads as if this monitor lay below Press, but its parent is Plant. That puts a
        // monitor directly among the group's children, where collecting has to pass over it.
        Make("Ping", "1.SD.2.1.SubMonitor.Ping_", TreeData::kKindMonitor, plant);
        Make("Router", "1.SD.5", TreeData::kKindDevice, top_);
        // These functions capture the fixture and look at top_ and nodes_ when called, so a dialog
        // built on source_ must not outlive the test.
        source_.root = [this] { return top_; };
        // Null for an id no node has, such as "1.SD.99"; the test of unknown ids depends on this.
        source_.findNode = [this](const std::string& id) -> TreeData* {
            for (const auto& node : nodes_)
                if (node->GetId().str() == id) return node.get();
            return nullptr;
        };
        source_.findObject = [](const std::string&) -> CCommObj* { return nullptr; };
        source_.iconKey = [](TreeData*) { return std::string("COMMON_S_GREEN"); };
    }
    // The maps and key pools are dropped before the base class takes down what it set up.
    void TearDown() override {
        SetLogicMapTree(nullptr);
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    // Switches both the thread's locale and the text table. 1033 selects table language 1 and any
    // other locale selects 0, so 2052 gives the Chinese texts.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Creates a node, keeps it in nodes_ and links it both ways with its parent; null makes a
    // root. The returned pointer stays valid while nodes_ grows, because the vector moves the
    // owning pointers and not the nodes.
    TreeData* Make(const char* name, const char* id, int kind, TreeData* parent) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetName(name);
        node->SetId(IdText(id));
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        return node;
    }
    TreeData* Node(const std::string& id) { return source_.findNode(id); }
    static std::vector<std::string> Rows(CDSListCtrl& list, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column).GetString());
        return cells;
    }
    // The items' keys of the tree in order ("-" for an item without one).
    static std::vector<std::string> Keys(HqMyViewWinDlg& dialog) {
        std::vector<std::string> keys;
        // Held in a std::function because the lambda calls itself by this name for the children.
        std::function<void(CDSTreeCtrl::Node*)> walk = [&](CDSTreeCtrl::Node* item) {
            for (; item != nullptr; item = item->pNext) {
                const std::string* key = dialog.KeyOf(item);
                keys.push_back(key != nullptr ? *key : "-");
                walk(item->pChild);
            }
        };
        walk(dialog.Tree().GetRootItem());
        return keys;
    }
    std::string Text(int id) { return text_.LoadText(id); }

    ViewTextHost text_;
    // Owns the nodes; top_, the parent links and the pointers handed to dialogs refer into it.
    std::vector<std::unique_ptr<TreeData>> nodes_;
    TreeData* top_ = nullptr;
    CMonitorComboEx::Source source_;
    std::vector<std::string> notices_;
};

TEST_F(ViewSetDialogsTest, AGroupGivesItsDevicesAndThoseOfItsKindThreeGroups) {
    std::list<std::string> ids;
    HqMonitorViewSetDlg::CollectGroupDevices(Node("1.SD.2"), ids);
    // Children are taken in the order they were added: Press, Oven, then Crane from inside Hall.
    // Gate is missing because Site is not entered, and Ping because it is a monitor.
    EXPECT_EQ(ids, (std::list<std::string>{"1.SD.2.1", "1.SD.2.2", "1.SD.2.3.1"}));
}

TEST_F(ViewSetDialogsTest, TheMonitorViewListsKnownIdsAndReplacesThemOnANewChoice) {
    HqMonitorViewSetDlg dialog(nullptr, source_);
    dialog.m_strTitle = Text(HqMonitorViewSetDlg::kSaveText);
    dialog.m_strName = "  Production  ";
    // One id that findNode knows (Router) and one it doesn't. The first step sees a single row but
    // both ids, so an object that can't be found is not lost by merely opening the dialog.
    dialog.m_deviceIds = {"1.SD.5", "1.SD.99"};
    dialog.m_notice = [this](const std::string& text) { notices_.push_back(text); };
    std::vector<std::string> firstRows, idsAfterSkip;
    const INT_PTR result = RunSteps<HqMonitorViewSetDlg>(
        dialog, {[&](HqMonitorViewSetDlg& d) {
                     firstRows = Rows(d.Rows(), 0);
                     // The combo reported its own opening already: skipped, the unknown id stays.
                     idsAfterSkip.assign(d.m_deviceIds.begin(), d.m_deviceIds.end());
                     // Sets the combo's choice directly and sends the message it would send
                     // itself. Plant expands to three devices, Router stands for itself and the
                     // monitor adds nothing, which makes the four ids expected at the end.
                     d.DeviceChooser().m_listTopNodes = {Node("1.SD.2"), Node("1.SD.5"),
                                                         Node("1.SD.2.1.SubMonitor.Ping_")};
                     d.SendMessage(CMonitorComboEx::kAppliedMessage, 0, 0);
                 },
                 [](HqMonitorViewSetDlg& d) {
                     // A name of blanks counts as empty. OK must then give a notice and leave the
                     // dialog open, otherwise the next step would have no dialog to work on.
                     d.SetDlgItemText(HqMonitorViewSetDlg::kNameEdit, "   ");
                     d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                 },
                 [](HqMonitorViewSetDlg& d) {
                     // The surrounding blanks are cut before the name is stored, so the caller
                     // reads "Production line".
                     d.SetDlgItemText(HqMonitorViewSetDlg::kNameEdit, "  Production line ");
                     d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                 }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(firstRows, std::vector<std::string>{"Router"});
    EXPECT_EQ(idsAfterSkip, (std::vector<std::string>{"1.SD.5", "1.SD.99"}));
    // The new choice replaces the old ids completely: "1.SD.99" is gone, and "1.SD.5" is there
    // because Router was chosen again.
    EXPECT_EQ(dialog.m_deviceIds,
              (std::list<std::string>{"1.SD.2.1", "1.SD.2.2", "1.SD.2.3.1", "1.SD.5"}));
    EXPECT_EQ(notices_, std::vector<std::string>{Text(HqMonitorViewSetDlg::kEmptyNameText)});
    EXPECT_EQ(std::string(dialog.m_strName.GetString()), "Production line");
}

TEST_F(ViewSetDialogsTest, TheWindowTreeMarksTheKeyAndARootKeepsIt) {
    // With the tree already set, the dialog has no reason to call m_readLogicMaps, and the reader
    // below reports a failure if it does.
    SetLogicMapTree(ReadLogicMapTree(server));  // the sample's maps, already read
    ManageViewList manage;
    manage.push_back(new ViewGroupData{});
    manage.back()->zqId = 1;
    manage.back()->zqLable = "Core";
    MonitorViewList monitor;
    for (int id : {2, 3}) {
        monitor.push_back(new MonitorGroupData{});
        monitor.back()->zqId = id;
        monitor.back()->zqLable = "Monitors " + std::to_string(id);
    }
    HqMyViewWinDlg dialog;
    dialog.m_bEdit = 1;
    // The key is the group's prefix followed by the view's zqId, so this one points at the second
    // monitor view, "Monitors 3".
    dialog.m_strKey = "MonitorView.View3";
    dialog.m_manageViews = [&manage] { return &manage; };
    dialog.m_monitorViews = [&monitor] { return &monitor; };
    dialog.m_readLogicMaps = [] {
        ADD_FAILURE() << "the maps were read already";
        // Returns an empty tree after the failure is recorded, so the dialog still gets a valid
        // object and the test can run on to its end.
        return std::make_unique<LogicMapTree>();
    };
    std::vector<std::string> keys;
    std::string marked, afterRoot, afterMap;
    const INT_PTR result = RunSteps<HqMyViewWinDlg>(
        dialog,
        {[&](HqMyViewWinDlg& d) {
             keys = Keys(d);
             marked = d.MarkedItem() != nullptr ? d.MarkedItem()->szText : "";
             // The roots are siblings in a fixed order: manage views, monitor views, logic maps.
             // Two steps along pNext reach the third.
             CDSTreeCtrl::Node* logicRoot = d.Tree().GetRootItem()->pNext->pNext;
             // The notification built below names the tree and the code but no item, so the item
             // clicked has to be the selected one. Selecting must come before sending.
             d.Tree().SelectItem(logicRoot);
             NMDSTREE note{};
             note.hdr.hwndFrom = d.Tree().m_hWnd;
             note.hdr.idFrom = HqMyViewWinDlg::kTreeId;
             note.hdr.code = DSTN_CHECKCLICK;
             d.SendMessage(WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
             // A root has no key of its own. Clicking it leaves the previous choice in place
             // instead of clearing it.
             afterRoot = d.m_strKey;
             // The second map hangs below the first, which is why its key continues the first
             // one's: "LogicTopo.Logic.SD.1" becomes "LogicTopo.Logic.SD.1.SD.1".
             d.Tree().SelectItem(logicRoot->pChild->pChild);
             d.SendMessage(WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
             afterMap = d.m_strKey;
             // The earlier click on the root must leave no mark there; the mark belongs to the
             // item whose key is held.
             EXPECT_FALSE(logicRoot->dwState & DSTIS_CHECKED);
             EXPECT_EQ(d.MarkedItem(), logicRoot->pChild->pChild);
         },
         [](HqMyViewWinDlg& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)); }});
    EXPECT_EQ(result, IDOK);
    // Each "-" is one of the three roots. The manage and monitor roots start with a "View-1" entry
    // ahead of the views from the lists; the logic root has no such entry.
    EXPECT_EQ(keys, (std::vector<std::string>{"-", "ManageView.View-1", "ManageView.View1", "-",
                                              "MonitorView.View-1", "MonitorView.View2",
                                              "MonitorView.View3", "-", "LogicTopo.Logic.SD.1",
                                              "LogicTopo.Logic.SD.1.SD.1"}));
    EXPECT_EQ(marked, "Monitors 3");
    EXPECT_EQ(afterRoot, "MonitorView.View3");
    EXPECT_EQ(afterMap, "LogicTopo.Logic.SD.1.SD.1");
    EXPECT_EQ(dialog.m_strKey, "LogicTopo.Logic.SD.1.SD.1");
}

TEST_F(ViewSetDialogsTest, LogicMapsAreReadOnAWorkerWhileTheDialogAnswers) {
    Answerer answerer;
    ASSERT_TRUE(answerer.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // The worker gets the plain window handle, not the CWnd, because MFC keeps its handle maps per
    // thread.
    const HWND target = answerer.m_hWnd;
    HqMyViewWinDlg dialog;
    // Null lists stand for views that are not available; the tree must still be built, with the
    // logic maps as its last items.
    dialog.m_manageViews = [] { return nullptr; };
    dialog.m_monitorViews = [] { return nullptr; };
    std::atomic<bool> onWorker{false};
    const std::thread::id ui = std::this_thread::get_id();
    // SendMessage to another thread's window blocks until that thread handles it. If the dialog
    // waited for the worker without dispatching messages, each would wait for the other and the
    // test would hang here.
    dialog.m_readLogicMaps = [&, target] {
        onWorker = std::this_thread::get_id() != ui;
        // Answered only while the dialog's thread dispatches its messages.
        ::SendMessage(target, WM_APP + 7, 0, 0);
        return ReadLogicMapTree(server);
    };
    std::vector<std::string> keys;
    // One step is enough: by the time it runs, the maps the worker read are expected to be in the
    // tree already.
    RunSteps<HqMyViewWinDlg>(dialog, {[&](HqMyViewWinDlg& d) { keys = Keys(d); }});
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(answerer.answered, 1);
    // The dialog leaves what it read in the shared tree, where later dialogs find it. Asserted,
    // since the next line dereferences it.
    ASSERT_NE(GetLogicMapTree(), nullptr);
    EXPECT_EQ(GetLogicMapTree()->maps.size(), 2u);
    EXPECT_EQ(keys.back(), "LogicTopo.Logic.SD.1.SD.1");
    answerer.DestroyWindow();
}

TEST_F(ViewSetDialogsTest, KeysAreCutToTheirLongestForm) {
    // -1 is written like any other number, which gives the "View-1" entries seen in the tree.
    EXPECT_EQ(HqMyViewWinDlg::ViewKey("ManageView", -1), "ManageView.View-1");
    EXPECT_EQ(HqMyViewWinDlg::LogicKey(std::string(200, 'x')).size(), HqMyViewWinDlg::kMaxKey);
    // 150 letters and ".View7" make 156 characters, more than a key may hold, so the result has to
    // stop at exactly kMaxKey.
    EXPECT_EQ(HqMyViewWinDlg::ViewKey(std::string(150, 'v').c_str(), 7).size(),
              HqMyViewWinDlg::kMaxKey);
}

TEST_F(ViewSetDialogsTest, ScreenshotsOfTheDialogs) {
    // Set once for both languages, so no window dialog in the loop has to read the maps.
    SetLogicMapTree(ReadLogicMapTree(server));
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        HqMonitorViewSetDlg set(nullptr, source_);
        set.m_strTitle = Text(HqMonitorViewSetDlg::kSaveText);
        set.m_strName = "Production";
        set.m_deviceIds = {"1.SD.2.1", "1.SD.5"};
        // The empty first step lets the dialog handle a round of messages before the second step
        // takes the picture.
        RunSteps<HqMonitorViewSetDlg>(
            set, {[](HqMonitorViewSetDlg&) {},
                  [&](HqMonitorViewSetDlg&) { Shot("view_set_monitor_group_" + language); }});
        MonitorViewList monitor;
        monitor.push_back(new MonitorGroupData{});
        monitor.back()->zqId = 3;
        monitor.back()->zqLable = "Production";
        HqMyViewWinDlg window;
        window.m_strKey = "MonitorView.View3";
        window.m_manageViews = [] { return nullptr; };
        window.m_monitorViews = [&monitor] { return &monitor; };
        RunSteps<HqMyViewWinDlg>(window,
                                 {[](HqMyViewWinDlg&) {},
                                  [&](HqMyViewWinDlg&) { Shot("view_set_window_" + language); }});
        HqManageViewSetDlg manage(nullptr, source_);
        // No picture here: the step checks that three choices are offered and ends the dialog with
        // OK, once in each language.
        EXPECT_EQ(RunSteps<HqManageViewSetDlg>(manage, {[](HqManageViewSetDlg& d) {
                                                   EXPECT_EQ(d.Choice().GetCount(), 3);
                                                   d.SendMessage(WM_COMMAND,
                                                                 MAKEWPARAM(IDOK, BN_CLICKED));
                                               }}),
                  IDOK);
    }
}

}  // namespace view_set_dialogs_test
