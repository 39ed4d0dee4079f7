// The reports pane on the headless desktop: its seven trees made on the first 2137 from the
// sample's definitions (stand-in data server in process) and scripted families, every route of
// a tab or a click to the bus and the pages (recording windows at the page codes), the pages'
// selection, the menus by an item's place and the rights, the definition commands stored and
// refused, the pages' upkeep messages, and screenshots in both languages.
#include "console/navigation/hq_report_tree_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/real_monitor_request.h"
#include "console/common/requests/report_label_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "datalane/datalane.h"
#include "foundation/containers/ptr_array.h"
#include "left_frame_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

using Node = CDSTreeCtrl::Node;
using Texts = std::vector<std::string>;

// ---- What the pane tells the bus and the pages -----------------------------------------------

struct BusEvent {
    // RecordEvent leaves page at 0 for an event other than kViewEventShowPage, so a bar entry is
    // expected as {kViewEventToolBar, 0, key}.
    int event;
    int page;          // event 1
    std::string text;  // the title (1) or the bar key (9)
    // Memberwise equality lets a test compare the whole journal with a vector, which checks the
    // number, the order and the content of the events in one step.
    bool operator==(const BusEvent&) const = default;
};

// A message as a page window received it. Pointers stay raw numbers in lParam; the tests compare
// them by address and do not dereference them from here.
struct PageMessage {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The journals are function statics because the recording callbacks are plain functions with no
// way to reach the fixture. They outlive a test, so SetUp has to empty them.
std::vector<BusEvent>& Events() {
    static std::vector<BusEvent> journal;
    return journal;
}
std::vector<PageMessage>& Pages() {
    static std::vector<PageMessage> journal;
    return journal;
}
// What a page answers a message (by code and message); 0 otherwise.
std::map<std::pair<int, UINT>, LRESULT>& Answers() {
    // Where a page is asked to create an entry, the test puts the entry's address here as the
    // LRESULT; for edit and delete requests it puts 1, meaning the page did it.
    static std::map<std::pair<int, UINT>, LRESULT> answers;
    return answers;
}

// Takes both event kinds, so one journal shows their order relative to each other. The type behind
// data depends on the event, hence the cast inside each branch.
int RecordEvent(HWND, int, int event, int, void* data) {
    BusEvent entry{event, 0, {}};
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        entry.page = page->pageCode;
        // The text is copied into the entry, so the journal does not depend on how long the
        // sender's string lives. A null title is recorded as an empty one.
        entry.text = page->title != nullptr ? page->title : "";
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        entry.text = bar->barKey != nullptr ? bar->barKey : "";
    }
    Events().push_back(entry);
    return 1;
}

// The list pages' requests carry numbers below WM_USER.
bool IsPageRequest(UINT message) {
    // These numbers equal the menu commands of the TopN alert, TopN device and device report
    // entries. 257 and 258 are also WM_KEYUP and WM_CHAR, so keyboard input reaching a page window
    // would be journalled as a request; the tests send keys only to close menus.
    for (UINT request : {257u, 258u, 271u, 585u, 586u, 587u, 622u, 623u, 624u, 625u})
        if (message == request) return true;
    return false;
}

// One window procedure serves all the page windows; the page code in the window's user data tells
// them apart.
LRESULT CALLBACK ReportPageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Anything else goes to DefWindowProc unrecorded. That covers the messages of window creation,
    // which arrive before the user data holds the page code.
    if (message >= WM_USER || message == WM_COMMAND || IsPageRequest(message)) {
        const int code = static_cast<int>(::GetWindowLongPtr(wnd, GWLP_USERDATA));
        Pages().push_back({code, message, wParam, lParam});
        // Uses find rather than operator[], so that asking does not add an entry. Without a
        // scripted answer the page returns 0, which the pane's commands take as not done.
        auto answer = Answers().find({code, message});
        return answer != Answers().end() ? answer->second : 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

// Only these codes get a recording window. A route to a page that is not listed here would leave
// To(code) empty, so extend the list together with the route tables.
constexpr int kPageCodes[] = {34, 35,  36,  37,  38,  39,  40,  41,  42,  43,  46,  47,
                              48, 119, 120, 121, 122, 123, 125, 126, 127, 128, 133, 134};

// ---- Families of later areas, scripted ---------------------------------------------------------

struct Entry {
    // Lets the tests write entries as {1, "Core links"}. The remark starts empty and the tree item
    // null until the pane calls SetItem.
    Entry(int id_, std::string label_) : id(id_), label(std::move(label_)) {}
    int id;
    std::string label;
    std::string remark;
    // The tree node that shows this entry, kept for the pane through Item and SetItem; the family
    // itself never looks inside it.
    void* item = nullptr;
};

// The data behind one scripted family. The fixture owns it and the family object made for the pane
// only refers to it, so a test can change entries or refuse storage while the pane is alive.
struct FamilyState {
    std::list<Entry> entries;  // a list: the tree holds pointers to its entries
    // Counts the calls of Load, which is how the tests prove that a tab switch or a second build
    // message does not read the definitions again.
    int loads = 0;
    // When false, Delete, Create and Rewrite report failure before they change anything, as a
    // refusing storage would.
    bool storageTakes = true;
    // Entries made by Create are numbered 100, 101 and so on, clear of the smaller numbers the
    // tests give by hand.
    int nextId = 100;
    // Labels in the order of release. The label is stored because the entry itself no longer
    // exists when a test looks.
    std::vector<std::string> released;
    // The length of the page journal at each release, parallel to released. A number above zero
    // after a Clear proves that a page was told while the entry still existed.
    std::vector<std::size_t> pageMessagesAtRelease;
};

// Implements the family interface over a FamilyState. It holds a reference only, so the state must
// outlive every pane that uses the family.
class ScriptedFamily : public ReportFamily {
public:
    explicit ScriptedFamily(FamilyState& state) : state_(state) {}
    // The address of the state stands for the family's list. Pages receive it as lParam, and the
    // tab test compares it with &families[kind].
    void* Collection() override { return &state_; }
    // The entries are already in the state, so loading only counts. The second parameter is left
    // untouched.
    void Load(const std::string&, void*&) override { ++state_.loads; }
    // Visits the entries in list order, which becomes the order in the tree. The visitor must not
    // release the entry it is given, since the loop still needs that list node to move on.
    void Walk(const std::function<void(void*)>& visit) override {
        for (Entry& entry : state_.entries) visit(&entry);
    }
    // Compares addresses and does not read through the pointer, so it may be asked about a
    // stranger or an entry that is already gone. The other calls dereference, so this one has to
    // come first when the pointer is in doubt.
    bool Holds(void* definition) override {
        for (Entry& entry : state_.entries)
            if (&entry == definition) return true;
        return false;
    }
    std::string Label(void* definition) override { return Of(definition).label; }
    std::string Remark(void* definition) override { return Of(definition).remark; }
    int Id(void* definition) override { return Of(definition).id; }
    void* Item(void* definition) override { return Of(definition).item; }
    void SetItem(void* definition, void* item) override { Of(definition).item = item; }
    // Only says whether storage would take the delete; the entry stays in the list until Release.
    // Between the two calls the pane can still read it and tell the pages.
    bool Delete(const std::string&, void*) override { return state_.storageTakes; }
    void Release(void* definition) override {
        // The label and the journal length are taken before the removal below, which destroys the
        // entry.
        state_.released.push_back(Of(definition).label);
        state_.pageMessagesAtRelease.push_back(Pages().size());
        // Removes by address, not by label or number, so equal labels do no harm. In a std::list
        // the other entries keep their addresses, and the tree items go on pointing at live data.
        state_.entries.remove_if([definition](const Entry& e) { return &e == definition; });
    }
    // Returns the address of the stored entry, or null when storage refuses, in which case the
    // list and nextId are unchanged.
    void* Create(const std::string&, const std::string& label, const std::string& remark) override {
        if (!state_.storageTakes) return nullptr;
        state_.entries.emplace_back(state_.nextId++, label);
        state_.entries.back().remark = remark;
        return &state_.entries.back();
    }
    bool Rewrite(const std::string&, void* definition, const std::string& label,
                 const std::string& remark) override {
        // The refusal comes before the assignments, so a failed rewrite leaves the old label and
        // remark in place.
        if (!state_.storageTakes) return false;
        Of(definition).label = label;
        Of(definition).remark = remark;
        return true;
    }

private:
    // An unchecked cast: the pointer must be a live Entry, which is why code that gets a pointer
    // from outside asks Holds first.
    static Entry& Of(void* definition) { return *static_cast<Entry*>(definition); }
    FamilyState& state_;
};

// The commands of a menu's rows (a registry bar's or the appended ones).
std::vector<int> MenuCommands(const CCustomMenu* menu) {
    std::vector<int> commands;
    // Without a menu the root is null, the loop does not start and the result is empty, so a test
    // can write "no menu" as an empty list.
    const DSMenuItem* root = menu != nullptr ? menu->GetMenuItem() : nullptr;
    // The root is tested before its rows are counted; the order of the two conditions matters for
    // a null menu.
    for (int i = 0; root != nullptr && i < vorn::PtrArrayGetCount(root->pSubItems); ++i) {
        const auto* item = static_cast<const DSMenuItem*>(vorn::PtrArrayGet(root->pSubItems, i));
        // Rows with command 0 are left out, and rows of nested menus are not visited.
        if (item->nCommandId != 0) commands.push_back(item->nCommandId);
    }
    return commands;
}

// Surrounds the pane with everything it talks to: a data server on a private copy of the sample,
// recording windows as pages, scripted families and dialog answers. A test normally calls
// MakePane, acts through Click, RightClick or Command, pumps the display if the pane posts, and
// then reads Events, To and notices.
class ReportTreeTest : public LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        RegisterCommandBars();
        StartServer();
        // The three journals are shared by all tests in the process; leftovers of an earlier test
        // would break the exact comparisons.
        Events().clear();
        Pages().clear();
        Answers().clear();
        // Both events go to the same recorder, so a test can check that the bar is set before the
        // page is shown.
        SetViewEventHandler(kViewEventShowPage, &RecordEvent);
        SetViewEventHandler(kViewEventToolBar, &RecordEvent);
        WNDCLASS page{};
        page.lpfnWndProc = &ReportPageProc;
        page.lpszClassName = "ReportTreeTestPage";
        ::RegisterClass(&page);
        // The page windows are made without WS_VISIBLE, so they do not appear in the screenshots.
        for (int code : kPageCodes) {
            HWND wnd = ::CreateWindowEx(0, "ReportTreeTestPage", "", WS_POPUP, 0, 0, 10, 10,
                                        nullptr, nullptr, nullptr, nullptr);
            ::SetWindowLongPtr(wnd, GWLP_USERDATA, code);
            // Registered after the user data is set, so a message that reaches the page through
            // its code is recorded under the right number.
            RegisterViewWindow(code, wnd);
            pages_.push_back(wnd);
        }
        // The entries must be in place before MakePane, because the trees are filled from them
        // once. Only kinds named here exist in the map, and so only these are registered below.
        families[ReportFamilyKind::kTraffic].entries = {{1, "Core links"}, {2, "Uplinks"}};
        families[ReportFamilyKind::kFaultStatis].entries = {{1, "Weekly faults"}};
        families[ReportFamilyKind::kTopN].entries = {{1, "Busiest CPUs"}};
        families[ReportFamilyKind::kTopNAlert].entries = {{1, "Alert leaders"}};
        families[ReportFamilyKind::kTopNDevice].entries = {{1, "Device leaders"}};
        families[ReportFamilyKind::kDeviceReport].entries = {{1, "Monthly servers"},
                                                             {2, "Switch ports"}};
        for (auto& [kind, state] : families) {
            // The factory keeps a pointer into the map. That is sound because a std::map does not
            // move its values when others are added.
            FamilyState* shared = &state;
            RegisterReportFamily(kind,
                                 [shared] { return std::make_unique<ScriptedFamily>(*shared); });
        }
        RegisterDialog<ReportLabelRequest>([this](HWND, ReportLabelRequest& request) -> INT_PTR {
            // Journalled before the answer is filled in, so a test sees the label the pane offered
            // ("Core links") and not the one typed over it. Cancelled requests are recorded too.
            labelRequests.push_back(request);
            // An empty typedLabel plays the user pressing Cancel, so a test that wants a
            // definition stored must set it first.
            if (typedLabel.empty()) return IDCANCEL;
            request.label = typedLabel;
            request.remark = "typed remark";
            return IDOK;
        });
        RegisterDialog<RealMonitorRequest>([this](HWND, RealMonitorRequest& request) -> INT_PTR {
            if (typedLabel.empty()) return IDCANCEL;
            // An edit writes straight into the existing type, whereas an add hands back a new
            // object through request.created; the pane then tries to store it.
            if (request.edit) {
                request.type->m_strLabel = typedLabel;
            } else {
                request.created = std::make_unique<CRealMonitorTypeData>();
                request.created->m_strLabel = typedLabel;
                request.created->m_strPluginName = "Ping";
            }
            return IDOK;
        });
    }

    void TearDown() override {
        // The pane goes first, while the page windows, the families and the server it refers to
        // still exist.
        pane.reset();
        for (HWND wnd : pages_) ::DestroyWindow(wnd);
        // Clears every kind, not only the scripted ones. The factories point into this fixture's
        // families and would dangle in the next test.
        for (int kind = 0; kind < kReportFamilyCount; ++kind)
            RegisterReportFamily(static_cast<ReportFamilyKind>(kind), {});
        // The dialog handlers capture this, so they must not outlive the fixture either.
        RegisterDialog<ReportLabelRequest>({});
        RegisterDialog<RealMonitorRequest>({});
        // The key was opened on the server, so it is closed before the server is destroyed.
        CloseCTHandle(key_);
        server_.reset();
        std::error_code ec;
        // The error_code form does not throw, so a directory that cannot be removed does not break
        // the rest of the tear-down.
        std::filesystem::remove_all(dir_, ec);
        LeftFrameTest::TearDown();
    }

    void StartServer() {
        // Process number and test name keep test processes that run side by side out of each
        // other's data.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-report-tree-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory of the same name may be left from a run that ended early; its stored keys
        // would shift the numbers the tests expect for new definitions.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        // The server works on a copy, so the tests can add and delete definitions without touching
        // the sample. A failed ASSERT leaves only this function, but gtest then skips the test
        // body.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        // Read from the running server, after Start, and made the port that the data calls use.
        SetServerPort(server_->port());
        SetTimeout(5);
    }

    // Every key operation `operation` (append 6, delete key 8, property append 7) refused.
    void Refuse(int operation) {
        // The refusal stands until ClearFaults, so a test that stores something afterwards has to
        // clear it. Besides the operations named above, the tests pass 10 for writes to properties
        // that already exist.
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 7;
        fault.count = 0;
        fault.operation = operation;
        server_->InjectFault(fault);
    }
    void ClearFaults() { server_->ClearFaults(); }
    int DataPort() const { return server_->port(); }
    // Asks the server itself and not the pane's collections, so it proves what was really stored
    // or deleted.
    bool Stored(const std::string& path) {
        // Closes the key of the previous call, since one handle is reused. The last one stays open
        // until TearDown.
        CloseCTHandle(key_);
        return OpenKey("127.0.0.1", "ZQ_INI", path, key_, 8) == 1;
    }

    // The pane over the scripted rights (mayView, mayEdit), or with `userRights` over the
    // logged-in user's, as the console makes it.
    CHqReportTreeView& MakePane(int tab = 0, bool create = true, bool userRights = false) {
        // The new pane is constructed before the assignment destroys the old one. Tests that make
        // several panes reset the old one first, so the two never overlap.
        pane = std::make_unique<CHqReportTreeView>();
        if (!userRights) {
            CHqReportTreeView::Rights rights;
            // The flags are read at each call and not copied, so a test can take away the edit
            // right on a pane that already exists. The view right must be set before MakePane,
            // since it decides what the trees list.
            rights.canView = [this] { return mayView; };
            rights.canEdit = [this] { return mayEdit; };
            pane->SetRights(std::move(rights));
        }
        pane->SetServer("127.0.0.1");
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            // Every notice is answered with this value: 1 is IDOK and 2 is IDCANCEL. The text is
            // recorded in both cases, so a question counts as a notice.
            return answer;
        });
        // An EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a reference.
        EXPECT_TRUE(pane->Create(nullptr, "Reports", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600),
                                 &host, 2));
        RegisterViewWindow(kViewCodeReportTree, pane->m_hWnd);
        // SendMessage returns after the handler has run, so the trees exist before the tab is
        // chosen. With create false the tab is chosen without any trees.
        if (create) pane->SendMessage(kBuildReportTreesMessage, 0, 0);
        pane->SetCurrentTab(tab);
        pane->SelectTab(tab);
        // Delivers what choosing the tab posted, so that Clear removes it as well and the test
        // starts with empty journals.
        display->PumpUntilIdle();
        Clear();
        return *pane;
    }
    // Empties only the journals and notices. labelRequests, the scripted page answers, typedLabel
    // and answer keep their values from one step of a test to the next.
    void Clear() {
        Events().clear();
        Pages().clear();
        notices.clear();
    }

    // The texts of the direct children in sibling order; a null item gives an empty list, so a
    // missing category fails a comparison and does not crash.
    static Texts Children(const Node* item) {
        Texts out;
        for (const Node* child = item != nullptr ? item->pChild : nullptr; child != nullptr;
             child = child->pNext)
            out.push_back(child->szText);
        return out;
    }
    Node* Root(int tab) { return pane->GetTree(tab).GetRootItem(); }
    // Climbs to the top of the item's tree and compares that root with each tab's root. The item
    // must not be null; -1 means that it belongs to no tab.
    int TabOf(const Node* item) {
        while (item->pParent != nullptr) item = item->pParent;
        for (int tab = 0; tab < CHqReportTreeView::kTabCount; ++tab)
            if (Root(tab) == item) return tab;
        return -1;
    }
    // Returns the first child with exactly this text, or null when the parent is null or has no
    // such child.
    static Node* ChildNamed(Node* parent, const std::string& text) {
        for (Node* child = parent != nullptr ? parent->pChild : nullptr; child != nullptr;
             child = child->pNext)
            if (text == child->szText) return child;
        return nullptr;
    }
    // Makes `tab` current (its own routes cleared away), selects `item` and notifies `code`.
    void Notify(int tab, Node* item, UINT code) {
        // The journals are cleared only when the tab really changes. A second notification in the
        // same tab adds to what is already recorded, so callers call Clear between steps.
        if (pane->GetCurrentTab() != tab) {
            pane->SetCurrentTab(tab);
            pane->SelectTab(tab);
            display->PumpUntilIdle();
            Clear();
        }
        CDSTreeCtrl& tree = pane->GetTree(tab);
        // The selection comes before the notification, because the pane opens a menu only when the
        // pointer is over the selected item.
        tree.SelectItem(item);
        NMDSTREE record{};
        record.hdr.hwndFrom = tree.m_hWnd;
        record.hdr.idFrom = CHqReportTreeView::kFirstTreeId + static_cast<UINT>(tab);
        record.hdr.code = code;
        record.pCurItem = item;
        // Over the item, as a click on it comes.
        record.pt = ItemPoint(tab, item);
        // Sent, not posted: direct effects are visible on return, while messages the pane posts to
        // pages or to itself need a pump.
        pane->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    }
    // The screen point of an item's row (the pane's point (60, 120) without one).
    POINT ItemPoint(int tab, Node* item) {
        // The lookup gives the row in the tree's own coordinates, and the origin shifts it to the
        // window. A row from 40 to 60 with an origin of -20 gives y = 50 - 20 = 30, the middle of
        // the visible row.
        CDSTreeCtrl& tree = pane->GetTree(tab);
        RECT rect;
        if (item == nullptr || !tree.LookupItemRect(item, &rect))
            return ScreenPoint(pane->m_hWnd, 60, 120);
        const POINT origin = tree.GetOrigin();
        return ScreenPoint(tree.m_hWnd, rect.left + origin.x + 30,
                           (rect.top + rect.bottom) / 2 + origin.y);
    }
    // Does not pump, so a test that expects posted messages must call PumpUntilIdle itself.
    void Click(int tab, Node* item) { Notify(tab, item, DSTN_SELCHANGED); }
    // Pumps so that the menu is open when this returns. A test must then call CloseMenu before it
    // goes on.
    void RightClick(int tab, Node* item) {
        Notify(tab, item, DSTN_RCLICK);
        display->PumpUntilIdle();
    }
    // Sends the command as a menu choice would, without needing an open menu. What it acts on is
    // the item of the last right click or the selected entry, so set that up first.
    void Command(UINT id) { pane->SendMessage(WM_COMMAND, id, 0); }
    void CloseMenu() {
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
    }

    // The messages of one page in order of arrival. Check the size before indexing, as an empty
    // result means that the page heard nothing.
    std::vector<PageMessage> To(int code) const {
        std::vector<PageMessage> out;
        for (const PageMessage& m : Pages())
            if (m.code == code) out.push_back(m);
        return out;
    }

    std::unique_ptr<CHqReportTreeView> pane;
    // Factories and tests hold addresses of these states and of their entries, so the states must
    // stay in a node-based container.
    std::map<ReportFamilyKind, FamilyState> families;
    std::vector<ReportLabelRequest> labelRequests;
    std::string typedLabel;
    bool mayView = true;
    bool mayEdit = true;
    unsigned answer = 1;
    Texts notices;

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    // Holds -1 until Stored first opens a key.
    void* key_ = reinterpret_cast<void*>(-1);
    std::vector<HWND> pages_;
};

// ---- Tabs and trees --------------------------------------------------------------------------

TEST_F(ReportTreeTest, SevenTabsTreesMadeOnTheFirstBuildMessageOnly) {
    // No build message is sent here, so choosing a tab before the trees exist is exercised as
    // well.
    CHqReportTreeView& view = MakePane(0, false);
    EXPECT_EQ(view.GetTabCount(), 7);
    const unsigned titles[] = {34599, 32932, 33811, 34350, 34464, 32810, 61307};
    const char* icons[] = {"RealTimeIcon", "TrafficIcon", "ErorrIcon", "TotalIcon",
                           "TotalIcon",    "TotalIcon",   "TotalIcon"};
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_EQ(std::string(view.GetTabTitle(tab).GetString()), Text(titles[tab])) << tab;
        EXPECT_STREQ(view.GetTabIcon(tab), icons[tab]) << tab;
    }
    EXPECT_FALSE(view.TreesCreated());
    // The control object exists from the start; only its window is missing until the build
    // message.
    EXPECT_EQ(view.GetTree(0).GetSafeHwnd(), nullptr);

    view.SendMessage(kBuildReportTreesMessage, 0, 0);
    ASSERT_TRUE(view.TreesCreated());
    // The tree windows have ids 301 to 307 in tab order; Notify relies on the same numbering when
    // it fills idFrom.
    for (int tab = 0; tab < 7; ++tab) EXPECT_EQ(view.GetTree(tab).GetDlgCtrlID(), 301 + tab) << tab;
    // Tab 5 has a root and nothing below it, and tab 6 lists its definitions directly below the
    // root, without categories.
    const struct {
        int tab;
        unsigned root;
        Texts categories;
    } trees[] = {
        {0, 33824, {Text(33082)}},
        {1, 34245, {Text(33331)}},
        {2, 33125, {Text(34155), Text(33712), Text(34715)}},
        {3, 33447, {Text(34111), Text(34598), Text(34235), Text(156)}},
        {4, 33735, {Text(33559), Text(34463), Text(34093)}},
        {5, 34733, {}},
        {6, 61307, {"Monthly servers", "Switch ports"}},
    };
    for (const auto& t : trees) {
        ASSERT_NE(Root(t.tab), nullptr) << t.tab;
        EXPECT_EQ(Root(t.tab)->szText, Text(t.root)) << t.tab;
        EXPECT_EQ(Children(Root(t.tab)), t.categories) << t.tab;
    }
    // The sample's definitions, in number order, and the families' in theirs.
    EXPECT_EQ(Children(view.CategoryItem(33082)),
              (Texts{"Processor usage", "Ping of two servers", "Unknown value"}));
    EXPECT_EQ(Children(view.CategoryItem(34235)), (Texts{"Server load", "Reply times"}));
    EXPECT_EQ(Children(view.CategoryItem(156)), (Texts{"Ping of the servers", "Processor usage"}));
    EXPECT_EQ(Children(view.CategoryItem(34598)), (Texts{Text(33985), Text(33081)}));
    EXPECT_EQ(Children(view.CategoryItem(33331)), (Texts{"Core links", "Uplinks"}));
    EXPECT_EQ(Children(view.CategoryItem(33712)), (Texts{"Weekly faults"}));
    EXPECT_EQ(Children(view.CategoryItem(34463)), (Texts{"Alert leaders"}));
    // Items carry their definition, and the definition its item.
    CRealReport* load = view.AvgReports().Find(1);
    ASSERT_NE(load, nullptr);
    // The link runs both ways: the definition finds its item for relabelling and removal, and the
    // item finds its definition for the pages. Whoever replaces one side must replace the other.
    EXPECT_EQ(static_cast<Node*>(load->m_pTreeItem)->pData, load);
    EXPECT_STREQ(static_cast<Node*>(load->m_pTreeItem)->szImageKey, "STATIC_REP_ROOT");
    EXPECT_STREQ(ChildNamed(view.CategoryItem(33331), "Core links")->szImageKey,
                 "TACKE_REPORT_ROOT");

    // A second build message makes nothing and reads nothing again.
    CRealMonitorTypeData added;
    // Stored on the server behind the pane's back. If the second build message read the
    // definitions again, the category would show four types and not three.
    added.m_strLabel = "Added meanwhile";
    ASSERT_TRUE(added.AddNew("127.0.0.1"));
    view.SendMessage(kBuildReportTreesMessage, 0, 0);
    EXPECT_EQ(Children(view.CategoryItem(33082)).size(), 3u);
    EXPECT_EQ(families[ReportFamilyKind::kTraffic].loads, 1);
    // Switching tabs reads nothing either, and shows one tree at a time.
    for (int tab = 0; tab < 7; ++tab) {
        view.SetCurrentTab(tab);
        view.SelectTab(tab);
        // For each chosen tab all seven trees are checked, so a tree that stays visible under the
        // new one is caught too.
        for (int other = 0; other < 7; ++other)
            EXPECT_EQ(view.GetTree(other).IsWindowVisible() != FALSE, other == tab) << tab;
    }
    EXPECT_EQ(families[ReportFamilyKind::kTopN].loads, 1);
    EXPECT_EQ(view.RealTimeTypes().m_types.size(), 3u);
}

TEST_F(ReportTreeTest, ChoosingATabShowsItsBarPageAndData) {
    CHqReportTreeView& view = MakePane();
    const struct {
        int tab;
        const char* bar;
        int page;
        unsigned title;
        UINT message;
        // Addresses of the lists, so this table can be filled only after MakePane has built the
        // collections.
        LPARAM lParam;
        const char* selected;  // null: nothing selected
    } rows[] = {
        {0, "TOOL_REALREPORT", 34, 33082, 2113, reinterpret_cast<LPARAM>(&view.RealTimeTypes()),
         "33082"},
        {1, "TOOL_HISTORYFLOWLIST", 125, 33331, 2124,
         reinterpret_cast<LPARAM>(&families[ReportFamilyKind::kTraffic]), "33331"},
        {2, "TOOL_FAULTCATEGORY", 39, 34155, 2029, 0, "34155"},
        {3, "TOOL_MONITORSTATIS", 36, 34111, 2123, 0, "34111"},
        {4, "TOOL_TOPN_MENU", 46, 33559, 2223,
         reinterpret_cast<LPARAM>(&families[ReportFamilyKind::kTopN]), "33559"},
        {5, "", 48, 34733, 0, 0, nullptr},
        {6, "TOOL_DEVICE_REPORT_MENU", 133, 61307, 2029, 0, "61307"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tab);
        // MakePane may already have selected something; with the selection cleared, whatever is
        // selected later must come from SelectTab.
        view.GetTree(row.tab).SelectItem(nullptr);
        Clear();
        view.SetCurrentTab(row.tab);
        // The answer 1 means that the tab's route was followed; without the view right the same
        // call gives 0.
        EXPECT_EQ(view.SelectTab(row.tab), 1);
        display->PumpUntilIdle();  // tab 6's refresh is posted
        EXPECT_EQ(Events(),
                  (std::vector<BusEvent>{{kViewEventToolBar, 0, row.bar},
                                         {kViewEventShowPage, row.page, Text(row.title)}}));
        std::vector<PageMessage> got = To(row.page);
        // Message 0 in a row means that the page is shown but gets no data message, as for the
        // polling tab.
        if (row.message == 0) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].message, row.message);
            EXPECT_EQ(got[0].wParam, 0u);
            EXPECT_EQ(got[0].lParam, row.lParam);
        }
        Node* selected = view.GetTree(row.tab).GetSelectedItem();
        if (row.selected == nullptr) {
            EXPECT_EQ(selected, nullptr);
        } else {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->szText, Text(static_cast<unsigned>(std::stoul(row.selected))));
        }
    }
}

TEST_F(ReportTreeTest, WithoutTheViewRightOnlyRootsAndCategoriesAndNothingMoves) {
    // Must be set before MakePane, since the right is already asked while the trees are filled.
    mayView = false;
    mayEdit = false;
    CHqReportTreeView& view = MakePane();
    EXPECT_TRUE(Children(view.CategoryItem(33082)).empty());
    EXPECT_TRUE(Children(view.CategoryItem(34235)).empty());
    EXPECT_TRUE(Children(view.CategoryItem(33331)).empty());
    EXPECT_EQ(Children(Root(4)), (Texts{Text(33559)}));  // no TopN alert and device categories
    EXPECT_TRUE(Children(Root(6)).empty());
    // The families are not even read without the right, rather than read and then hidden.
    EXPECT_EQ(families[ReportFamilyKind::kTraffic].loads, 0);
    for (int tab = 0; tab < 7; ++tab) {
        view.SetCurrentTab(tab);
        EXPECT_EQ(view.SelectTab(tab), 0) << tab;
    }
    Click(3, view.CategoryItem(34235));
    RightClick(3, view.CategoryItem(34235));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(view.LastMenu(), nullptr);
}

TEST_F(ReportTreeTest, TheLoggedInUsersReportRightsDecideMenusNotWhatIsListed) {
    standins::WebServiceOptions options;
    options.data_port = DataPort();
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    // The user belongs to the application and not to this fixture, so the login is undone at the
    // end to keep it out of other tests.
    CUser& user = *CHqBaseApp::GetInstance()->GetCurrentUser();
    const struct {
        const char* login;
        const char* password;
        bool menus;
    } cases[] = {
        {"reader", "reader9", false},  // "viewreport" alone: reads, changes nothing
        {"oper", "oper7", true},       // "report": may also add, edit and delete
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        ASSERT_EQ(CheckUserOnServer(user, c.login, c.password, "127.0.0.1", web.port(), 0),
                  kUserCheckPassed);
        // With the last argument true no scripted rights are set, and the pane decides from the
        // user who has just logged in.
        CHqReportTreeView& view = MakePane(3, true, true);
        // The stored definitions are listed and lead to their pages either way.
        Node* averaged = view.CategoryItem(34235);
        ASSERT_NE(averaged, nullptr);
        EXPECT_EQ(Children(averaged), (Texts{"Server load", "Reply times"}));
        Click(3, averaged->pChild);
        display->PumpUntilIdle();
        EXPECT_FALSE(Events().empty()) << "the definition's page shown";
        RightClick(3, averaged->pChild);
        EXPECT_EQ(view.LastMenu() != nullptr, c.menus);
        if (view.LastMenu() != nullptr) {
            EXPECT_EQ(MenuCommands(view.LastMenu()), (std::vector<int>{495, 496}));
            CloseMenu();
        }
        RightClick(3, averaged);
        EXPECT_EQ(view.LastMenu() != nullptr, c.menus) << "the category's add";
        if (view.LastMenu() != nullptr) CloseMenu();
        // The next login needs a pane of its own, whose last menu is null again.
        pane.reset();
    }
    user.ClearRights();
    user.Reset();
}

// ---- Clicks --------------------------------------------------------------------------------

TEST_F(ReportTreeTest, EveryCategoryClickFollowsItsRoute) {
    // Runs over the pane's own route table, so a new row is tested without a change here, provided
    // its page is listed in kPageCodes.
    CHqReportTreeView& view = MakePane();
    for (const report_tree::ReportRoute& route : report_tree::kCategoryRoutes) {
        SCOPED_TRACE(route.text);
        Node* item = view.CategoryItem(route.text);
        ASSERT_NE(item, nullptr);
        const int tab = TabOf(item);
        Click(tab, item);
        display->PumpUntilIdle();
        // A route with title 0 shows the page under the category's own text; otherwise the title's
        // text is used.
        const std::string title = Text(route.title != 0 ? route.title : route.text);
        EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventToolBar, 0, route.bar},
                                                   {kViewEventShowPage, route.page, title}}));
        std::vector<PageMessage> got = To(route.page);
        EXPECT_EQ(got.size(), route.message != 0 ? 1u : 0u);
        if (!got.empty()) {
            EXPECT_EQ(got[0].message, route.message);
        }
        Clear();
    }
    // Tab 6: the root opens the list page; a device report its page with the entry.
    Click(6, Root(6));
    display->PumpUntilIdle();
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventToolBar, 0, "TOOL_DEVICE_REPORT_MENU"},
                                               {kViewEventShowPage, 133, Text(61309)}}));
    ASSERT_EQ(To(133).size(), 1u);
    EXPECT_EQ(To(133)[0].message, 2029u);
    Clear();
    // A device report opens page 134 under its own label, and the page receives the definition
    // held in the item's pData.
    Node* monthly = ChildNamed(Root(6), "Monthly servers");
    Click(6, monthly);
    EXPECT_EQ(Events(),
              (std::vector<BusEvent>{{kViewEventToolBar, 0, "TOOL_DEVICE_REPORT_DLV_MENU"},
                                     {kViewEventShowPage, 134, "Monthly servers"}}));
    ASSERT_EQ(To(134).size(), 1u);
    EXPECT_EQ(To(134)[0].lParam, reinterpret_cast<LPARAM>(monthly->pData));
    // The polling root and any other root do nothing.
    Clear();
    Click(5, Root(5));
    Click(3, Root(3));
    EXPECT_TRUE(Events().empty());
}

TEST_F(ReportTreeTest, EveryDefinitionClickFollowsItsRoute) {
    CHqReportTreeView& view = MakePane();
    // Rows marked ownText name a fixed item below category 34598, found by its text. The other
    // rows name a category, whose first child stands for any definition in it.
    for (const report_tree::DeepRoute& deep : report_tree::kDeepRoutes) {
        SCOPED_TRACE(deep.route.text);
        Node* item = deep.ownText ? ChildNamed(view.CategoryItem(34598), Text(deep.route.text))
                                  : view.CategoryItem(deep.route.text)->pChild;
        ASSERT_NE(item, nullptr);
        const int tab = TabOf(item);
        Click(tab, item);
        EXPECT_EQ(Events(),
                  (std::vector<BusEvent>{{kViewEventToolBar, 0, deep.route.bar},
                                         {kViewEventShowPage, deep.route.page, item->szText}}));
        std::vector<PageMessage> got = To(deep.route.page);
        if (deep.route.message == 0) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].message, deep.route.message);
            EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(item->pData));
            EXPECT_NE(item->pData, nullptr);
        }
        Clear();
    }
}

TEST_F(ReportTreeTest, ADefinitionLabelledLikeACategoryIsTakenForIt) {
    // Added before the pane is made, so that the tree includes it. Clicks are routed by the item's
    // text, so the entry opens the category's page 46 and not the device report page 134.
    families[ReportFamilyKind::kDeviceReport].entries.emplace_back(3, Text(33559));
    CHqReportTreeView& view = MakePane();
    Node* lookalike = ChildNamed(Root(6), Text(33559));
    ASSERT_NE(lookalike, nullptr);
    Click(6, lookalike);
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventToolBar, 0, "TOOL_TOPN_MENU"},
                                               {kViewEventShowPage, 46, Text(33559)}}));
    EXPECT_TRUE(To(134).empty());
    (void)view;
}

// ---- A page's selection ------------------------------------------------------------------

TEST_F(ReportTreeTest, ThePagesSelectionIsFollowedInItsTab) {
    CHqReportTreeView& view = MakePane();
    CRealMonitorTypeData* ping = view.RealTimeTypes().Find(2);
    // The current tab decides which collection is searched for the pointer, which is why each step
    // below switches the tab first.
    view.SendMessage(2217, 0, reinterpret_cast<LPARAM>(ping));
    EXPECT_EQ(view.GetTree(0).GetSelectedItem(), ping->m_pTreeItem);

    // Code 0 is neither a click nor a right click, so this only switches the tab and selects the
    // root.
    Notify(3, Root(3), 0);
    CRealReport* analysis = view.AnalyReports().Find(3);
    view.SendMessage(2217, 0, reinterpret_cast<LPARAM>(analysis));
    EXPECT_EQ(view.GetTree(3).GetSelectedItem(), analysis->m_pTreeItem);
    // No definition: nothing moves.
    view.SendMessage(2217, 0, 0);
    EXPECT_EQ(view.GetTree(3).GetSelectedItem(), analysis->m_pTreeItem);

    // Tab 4 by the kind in wParam; 4 is no kind.
    Notify(4, Root(4), 0);
    Entry& alert = families[ReportFamilyKind::kTopNAlert].entries.front();
    Entry& device = families[ReportFamilyKind::kTopNDevice].entries.front();
    Entry& topN = families[ReportFamilyKind::kTopN].entries.front();
    const struct {
        // The kind picks the family that is searched. The last case passes an alert entry with the
        // device kind 3, and nothing may be selected although the entry exists.
        WPARAM kind;
        Entry* entry;
        bool selects;
    } cases[] = {{2, &alert, true},
                 {3, &device, true},
                 {1, &topN, true},
                 {4, &alert, false},
                 {3, &alert, false}};
    for (const auto& c : cases) {
        // Every case starts from the root, so a selection that is still there means that the
        // message moved nothing.
        view.GetTree(4).SelectItem(Root(4));
        view.SendMessage(2217, c.kind, reinterpret_cast<LPARAM>(c.entry));
        Node* selected = view.GetTree(4).GetSelectedItem();
        // Tests the root first, so pData is compared only on a definition's item.
        EXPECT_EQ(selected != Root(4) && selected->pData == c.entry, c.selects) << c.kind;
    }
    // Tabs 5 and 6 select nothing.
    Notify(6, Root(6), 0);
    view.SendMessage(
        2217, 0,
        reinterpret_cast<LPARAM>(&families[ReportFamilyKind::kDeviceReport].entries.front()));
    EXPECT_EQ(view.GetTree(6).GetSelectedItem(), Root(6));
}

// ---- Menus -------------------------------------------------------------------------------

TEST_F(ReportTreeTest, EachPlaceOpensItsMenuForTheEditRight) {
    CHqReportTreeView& view = MakePane();
    struct Case {
        const char* where;
        int tab;
        Node* item;
        // The commands in menu order. A place without a menu must leave LastMenu null even after
        // an earlier place opened one, otherwise the older commands would show up here.
        std::vector<int> commands;  // empty: no menu
    };
    Node* duty = view.CategoryItem(34598);
    const Case cases[] = {
        {"real-time category", 0, view.CategoryItem(33082), {339}},
        {"fault categories", 2, view.CategoryItem(34155), {356}},
        {"fault statistics", 2, view.CategoryItem(33712), {359}},
        {"TopN", 4, view.CategoryItem(33559), {581}},
        {"TopN alert", 4, view.CategoryItem(34463), {585}},
        {"TopN device", 4, view.CategoryItem(34093), {258}},
        {"history flow", 1, view.CategoryItem(33331), {354}},
        {"averaged", 3, view.CategoryItem(34235), {493}},
        {"analysis", 3, view.CategoryItem(156), {502}},
        {"device report", 6, ChildNamed(Root(6), "Switch ports"), {622, 624, 625}},
        {"device reports root", 6, Root(6), {623}},
        {"statistic type", 0, view.CategoryItem(33082)->pChild, {340, 341}},
        {"traffic report", 1, view.CategoryItem(33331)->pChild, {348, 349}},
        {"fault definition", 2, view.CategoryItem(33712)->pChild, {358, 360}},
        {"averaged report", 3, view.CategoryItem(34235)->pChild, {495, 496}},
        {"analysis report", 3, view.CategoryItem(156)->pChild, {495, 496}},
        {"TopN definition", 4, view.CategoryItem(33559)->pChild, {582, 583}},
        {"TopN alert entry", 4, view.CategoryItem(34463)->pChild, {586, 587}},
        {"TopN device entry", 4, view.CategoryItem(34093)->pChild, {257, 271}},
        {"monitor statistics", 3, view.CategoryItem(34111), {}},
        {"URL faults", 2, view.CategoryItem(34715), {}},
        {"duty", 3, duty, {}},
        {"maintenance", 3, duty->pChild, {}},
        {"attendant", 3, duty->pChild->pNext, {}},
        {"real-time root", 0, Root(0), {}},
        {"polling root", 5, Root(5), {}},
    };
    for (bool edit : {true, false}) {
        // The same pane serves both rounds, because the edit right is asked at each right click.
        mayEdit = edit;  // a "viewreport" user: no menu anywhere, the clicks still switch
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + (edit ? "" : " (view only)"));
            ASSERT_NE(c.item, nullptr);
            RightClick(c.tab, c.item);
            // The item under the pointer is remembered even when the right allows no menu.
            EXPECT_EQ(view.GetContextItem(), c.item);
            EXPECT_EQ(MenuCommands(view.LastMenu()), edit ? c.commands : std::vector<int>{});
            if (view.LastMenu() != nullptr) CloseMenu();
        }
    }
}

// A right release whose press the tree never saw comes over another item than the selected
// one: no menu, rather than the selected item's commands beside the item under the pointer.
TEST_F(ReportTreeTest, AReleaseOverAnotherItemThanTheSelectedOneShowsNoMenu) {
    CHqReportTreeView& view = MakePane();
    Node* selected = view.CategoryItem(33082);
    Node* other = selected->pChild;
    ASSERT_NE(other, nullptr);
    // The control step: a click over the selected item does open a menu, so the missing menu below
    // cannot be due to the place or the rights.
    RightClick(0, selected);
    ASSERT_NE(view.LastMenu(), nullptr) << "over the selected item: its menu";
    CloseMenu();
    CDSTreeCtrl& tree = view.GetTree(0);
    tree.SelectItem(selected);
    NMDSTREE record{};
    record.hdr.hwndFrom = tree.m_hWnd;
    record.hdr.idFrom = CHqReportTreeView::kFirstTreeId;
    record.hdr.code = DSTN_RCLICK;
    record.pCurItem = selected;
    // RightClick cannot build this case, because it always puts the point on the selected item.
    // Here the record names one item and the point lies on its first child.
    record.pt = ItemPoint(0, other);
    const CCustomMenu* before = view.LastMenu();
    view.SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    display->PumpUntilIdle();
    EXPECT_EQ(view.LastMenu(), before) << "no new menu";
    // Looks for a menu window itself, in case one was opened without being noted as the last menu.
    EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
}

// ---- Real-time statistic types -----------------------------------------------------------

TEST_F(ReportTreeTest, AStatisticTypeIsAddedEditedAndDeletedOnlyAsStorageTakesIt) {
    CHqReportTreeView& view = MakePane();
    Node* category = view.CategoryItem(33082);
    RightClick(0, category);
    CloseMenu();
    typedLabel = "Memory use";
    // The dialog handler supplies "Memory use" as the new type's label; the command then stores it
    // and inserts the item.
    Command(339);
    ASSERT_EQ(Children(category).size(), 4u);
    // The sample holds three types, so the new one gets number 4, the same number as in its stored
    // key.
    CRealMonitorTypeData* added = view.RealTimeTypes().Find(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(static_cast<Node*>(added->m_pTreeItem)->szText, std::string("Memory use"));
    ASSERT_EQ(To(34).size(), 1u);
    EXPECT_EQ(To(34)[0].message, 2119u);
    EXPECT_EQ(To(34)[0].lParam, reinterpret_cast<LPARAM>(added));
    EXPECT_TRUE(Stored("RealMonitorType.ini\\RealMonitorTypeO4"));
    EXPECT_TRUE(notices.empty());

    // Refused: nothing in the tree or the collection, the new type freed (no leak), told.
    Clear();
    // Refuses the append of a key, so the add fails at its first write.
    Refuse(6);
    Command(339);
    EXPECT_EQ(Children(category).size(), 4u);
    EXPECT_EQ(view.RealTimeTypes().m_types.size(), 4u);
    EXPECT_EQ(notices, (Texts{Text(34366)}));
    EXPECT_TRUE(To(34).empty());

    // An edit of a stored type relabels its item and tells both pages; refused, it says so.
    Clear();
    // Makes the new type the context item; commands 340 and 341 act on it, also after the menu is
    // closed.
    RightClick(0, static_cast<Node*>(added->m_pTreeItem));
    CloseMenu();
    typedLabel = "Memory in use";
    Command(340);
    EXPECT_EQ(static_cast<Node*>(added->m_pTreeItem)->szText, std::string("Memory in use"));
    // The pages hear of an edit through posted messages, unlike the add above, whose message is
    // expected without a pump.
    display->PumpUntilIdle();
    ASSERT_EQ(To(34).size(), 1u);
    EXPECT_EQ(To(34)[0].message, 2120u);
    ASSERT_EQ(To(35).size(), 1u);
    EXPECT_EQ(To(35)[0].lParam, 0);
    Clear();
    Refuse(10);  // the properties exist: their writes are edits
    typedLabel = "Never";
    Command(340);
    EXPECT_EQ(notices, (Texts{Text(33328)}));
    EXPECT_TRUE(To(34).empty());

    // Delete: cancelled keeps all; refused keeps all and says so; taken removes everything.
    Clear();
    answer = 2;
    Command(341);
    EXPECT_NE(view.RealTimeTypes().Find(4), nullptr);
    answer = 1;
    Refuse(8);
    Command(341);
    // Traced: the cancelled delete only asks (34836); the second one asks again (34836) and, once
    // refused by the server, reports it (32968). That makes three notices.
    EXPECT_EQ(notices, (Texts{Text(34836), Text(34836), Text(32968)}));
    EXPECT_NE(view.RealTimeTypes().Find(4), nullptr);
    Clear();
    ClearFaults();
    Command(341);
    EXPECT_EQ(view.RealTimeTypes().Find(4), nullptr);
    EXPECT_EQ(Children(category).size(), 3u);
    EXPECT_FALSE(Stored("RealMonitorType.ini\\RealMonitorTypeO4"));
    ASSERT_EQ(To(34).size(), 1u);
    EXPECT_EQ(To(34)[0].message, 2121u);
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventShowPage, 34, Text(33082)}}));
    // The context item was the deleted one, so the pane must forget it, or the next command would
    // reach a freed item.
    EXPECT_EQ(view.GetContextItem(), nullptr);
}

// ---- Averaged and analysis reports --------------------------------------------------------

TEST_F(ReportTreeTest, AReportDefinitionIsAddedEditedAndDeletedOnlyAsStorageTakesIt) {
    CHqReportTreeView& view = MakePane(3);
    Node* averaged = view.CategoryItem(34235);
    typedLabel = "Night load";
    // An add needs no right click: the command alone says which category receives the report, 493
    // the averaged and 502 the analysis one.
    Command(493);
    ASSERT_EQ(labelRequests.size(), 1u);
    EXPECT_EQ(labelRequests[0].title, Text(61285));
    EXPECT_EQ(Children(averaged), (Texts{"Server load", "Reply times", "Night load"}));
    CRealReport* added = view.AvgReports().Find(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_strRemark, "typed remark");
    EXPECT_TRUE(Stored("avgreport\\RealO3"));
    display->PumpUntilIdle();
    ASSERT_EQ(To(43).size(), 1u);
    EXPECT_EQ(To(43)[0].message, 2151u);
    // Pages get the command number in wParam, so page 43 can tell an add (493), an edit (495) and
    // a delete (496) apart.
    EXPECT_EQ(To(43)[0].wParam, 493u);
    // The analysis store numbers on from its own counter.
    Command(502);
    EXPECT_EQ(labelRequests.back().title, Text(61286));
    // Only two analysis reports are listed, yet the new one is number 4: a number follows the
    // stored counter and not the length of the list.
    EXPECT_NE(view.AnalyReports().Find(4), nullptr);

    // Refused: nothing kept (the report freed), told.
    Clear();
    Refuse(6);
    Command(493);
    // Two from the sample and "Night load"; the refused fourth must not stay in the collection.
    EXPECT_EQ(view.AvgReports().m_reports.size(), 3u);
    EXPECT_EQ(Children(averaged).size(), 3u);
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    ClearFaults();

    // Edit: the pages are told, the item relabelled; a refused write keeps the stored label.
    Clear();
    RightClick(3, static_cast<Node*>(added->m_pTreeItem));
    CloseMenu();
    typedLabel = "Night shift load";
    Command(495);
    EXPECT_EQ(static_cast<Node*>(added->m_pTreeItem)->szText, std::string("Night shift load"));
    display->PumpUntilIdle();
    ASSERT_EQ(To(43).size(), 1u);
    EXPECT_EQ(To(43)[0].wParam, 495u);
    ASSERT_EQ(To(127).size(), 1u);
    EXPECT_EQ(To(127)[0].wParam, 0u);
    Clear();
    Refuse(10);
    typedLabel = "Refused";
    Command(495);
    // The typed label must not survive a refused write, neither in the definition nor in the tree,
    // or the pane would show something that storage does not have.
    EXPECT_EQ(added->m_strLabel, "Night shift load");
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    ClearFaults();

    // Delete: cancel keeps; taken, the list page hears of it and shows.
    Clear();
    answer = 2;
    Command(496);
    EXPECT_NE(view.AvgReports().Find(3), nullptr);
    answer = 1;
    Command(496);
    EXPECT_EQ(view.AvgReports().Find(3), nullptr);
    EXPECT_FALSE(Stored("avgreport\\RealO3"));
    EXPECT_EQ(Children(averaged), (Texts{"Server load", "Reply times"}));
    ASSERT_EQ(To(43).size(), 1u);
    EXPECT_EQ(To(43)[0].wParam, 496u);
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventShowPage, 43, Text(34714)}}));
}

TEST_F(ReportTreeTest, APagesDeleteNeedsTheEditRightAndStorageAndAnswersWhetherItWent) {
    CHqReportTreeView& view = MakePane(3);
    CRealReport* load = view.AvgReports().Find(1);
    // The address is kept as a number, because it is still needed for the delete that finally
    // frees the report.
    const LPARAM lParam = reinterpret_cast<LPARAM>(load);
    mayEdit = false;
    EXPECT_EQ(view.SendMessage(2152, 0, lParam), 0);
    EXPECT_TRUE(Stored("avgreport\\RealO1"));
    mayEdit = true;
    Refuse(8);
    EXPECT_EQ(view.SendMessage(2152, 0, lParam), 0);
    EXPECT_EQ(view.AvgReports().Find(1), load);  // kept, item and curves and all
    // A refused delete must leave the whole definition usable, including its two curves and its
    // link to the tree item.
    EXPECT_EQ(load->m_params.size(), 2u);
    EXPECT_EQ(static_cast<Node*>(load->m_pTreeItem)->pData, load);
    ClearFaults();
    EXPECT_EQ(view.SendMessage(2152, 0, 0), 0);
    // A report on the stack that is in no collection. The pane must look the pointer up before it
    // acts, since it may neither delete nor free what it does not hold.
    CRealReport stranger("avgreport");
    EXPECT_EQ(view.SendMessage(2152, 0, reinterpret_cast<LPARAM>(&stranger)), 0);
    EXPECT_EQ(view.SendMessage(2152, 0, lParam), 1);
    EXPECT_EQ(view.AvgReports().Find(1), nullptr);
    EXPECT_FALSE(Stored("avgreport\\RealO1"));
    EXPECT_EQ(Children(view.CategoryItem(34235)), (Texts{"Reply times"}));
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventShowPage, 43, Text(34714)}}));

    // A page stores a new report and hands it over; a relabel follows.
    auto made = std::make_unique<CRealReport>("analyreport");
    made->m_strLabel = "From the page";
    ASSERT_TRUE(made->AddNew("127.0.0.1"));
    // Ownership passes to the pane with message 2153: the report goes into the collection that
    // matches it, so the test must not free it.
    CRealReport* handed = made.release();
    view.SendMessage(2153, 0, reinterpret_cast<LPARAM>(handed));
    EXPECT_EQ(view.AnalyReports().Find(handed->m_nId), handed);
    EXPECT_EQ(Children(view.CategoryItem(156)).back(), "From the page");
    handed->m_strLabel = "Renamed by the page";
    view.SendMessage(2154, 0, reinterpret_cast<LPARAM>(handed));
    EXPECT_EQ(Children(view.CategoryItem(156)).back(), "Renamed by the page");
}

// ---- Families of later areas -------------------------------------------------------------

TEST_F(ReportTreeTest, ATrafficReportIsTheFamilysAndItsPageHearsBeforeItIsFreed) {
    CHqReportTreeView& view = MakePane(1);
    FamilyState& traffic = families[ReportFamilyKind::kTraffic];
    Node* category = view.CategoryItem(33331);
    typedLabel = "Backbone";
    Command(354);
    EXPECT_EQ(Children(category), (Texts{"Core links", "Uplinks", "Backbone"}));
    display->PumpUntilIdle();
    ASSERT_EQ(To(125).size(), 1u);
    EXPECT_EQ(To(125)[0].wParam, 354u);
    // Not stored: nothing inserted, told.
    Clear();
    traffic.storageTakes = false;
    Command(354);
    EXPECT_EQ(Children(category).size(), 3u);
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    // A delete from the menu: the list page is sent 349 before the report is freed.
    traffic.storageTakes = true;
    Clear();
    RightClick(1, ChildNamed(category, "Uplinks"));
    CloseMenu();
    Command(349);
    EXPECT_EQ(traffic.released, (Texts{"Uplinks"}));
    ASSERT_EQ(To(125).size(), 1u);
    EXPECT_EQ(To(125)[0].wParam, 349u);
    ASSERT_EQ(traffic.pageMessagesAtRelease.size(), 1u);
    // Clear emptied the journal before the command, and Release noted its length. Zero would mean
    // that the report was freed before its page could let go of it.
    EXPECT_GT(traffic.pageMessagesAtRelease[0], 0u);  // the page's message came first
    EXPECT_EQ(Children(category), (Texts{"Core links", "Backbone"}));
    // The page asks for a delete the storage refuses: kept, with its item, and told.
    Clear();
    traffic.storageTakes = false;
    void* core = ChildNamed(category, "Core links")->pData;
    // The page's delete message answers whether the report went: 0 while storage refuses, 1 once
    // it takes the delete.
    EXPECT_EQ(view.SendMessage(2127, 0, reinterpret_cast<LPARAM>(core)), 0);
    EXPECT_EQ(Children(category), (Texts{"Core links", "Backbone"}));
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    traffic.storageTakes = true;
    EXPECT_EQ(view.SendMessage(2127, 0, reinterpret_cast<LPARAM>(core)), 1);
    EXPECT_EQ(Children(category), (Texts{"Backbone"}));
}

TEST_F(ReportTreeTest, ATopNDeleteAsksStorageFirstAndARefusalKeepsIt) {
    CHqReportTreeView& view = MakePane(4);
    FamilyState& topN = families[ReportFamilyKind::kTopN];
    Node* category = view.CategoryItem(33559);
    void* busiest = category->pChild->pData;
    topN.storageTakes = false;
    EXPECT_EQ(view.SendMessage(2226, 0, reinterpret_cast<LPARAM>(busiest)), 0);
    EXPECT_EQ(Children(category), (Texts{"Busiest CPUs"}));
    // Neither the item nor the entry may go before storage has agreed, so Release must not have
    // been called.
    EXPECT_TRUE(topN.released.empty());
    EXPECT_EQ(notices, (Texts{Text(33625)}));
    topN.storageTakes = true;
    EXPECT_EQ(view.SendMessage(2226, 0, reinterpret_cast<LPARAM>(busiest)), 1);
    EXPECT_TRUE(Children(category).empty());
    EXPECT_EQ(topN.released, (Texts{"Busiest CPUs"}));
    // The menu's delete asks first, then hands the request to the page.
    topN.entries.emplace_back(7, "Slowest disks");
    // The entry has to be in the family's list before the message is sent, since the pane accepts
    // only definitions that the family holds.
    view.SendMessage(2224, 0, reinterpret_cast<LPARAM>(&topN.entries.back()));
    EXPECT_EQ(Children(category), (Texts{"Slowest disks"}));
    Clear();
    RightClick(4, category->pChild);
    CloseMenu();
    Clear();
    Command(583);
    EXPECT_EQ(notices, (Texts{Text(34343)}));
    // The pane does not delete here itself. It asks the user and passes the delete on to page 46
    // as the same message 2226 that the pane accepts from a page.
    ASSERT_EQ(To(46).size(), 1u);
    EXPECT_EQ(To(46)[0].message, 2226u);
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventShowPage, 46, Text(33559)}}));
}

TEST_F(ReportTreeTest, ListPagesCreateEditAndDeleteTheirEntriesOnRequest) {
    CHqReportTreeView& view = MakePane(4);
    FamilyState& alerts = families[ReportFamilyKind::kTopNAlert];
    Node* category = view.CategoryItem(34463);
    alerts.entries.emplace_back(5, "New leaders");
    // The page's answer to a create request is the address of the new entry, which the pane then
    // inserts; the entry was put into the list beforehand.
    Answers()[{119, 585}] = reinterpret_cast<LRESULT>(&alerts.entries.back());
    view.GetTree(4).Expand(category, 1);
    Command(585);
    EXPECT_EQ(Children(category), (Texts{"Alert leaders", "New leaders"}));
    EXPECT_EQ(category->dwState & DSTIS_EXPANDED, 0u);  // left as it was
    // Edit and delete act on the selected entry, and only when the page did them.
    view.GetTree(4).SelectItem(category->pChild);
    // The label is already changed in the entry, so the tree text shows whether the pane followed:
    // not while the page answers 0, but after it answers 1.
    alerts.entries.front().label = "Alert leaders (week)";
    Command(586);
    EXPECT_EQ(Children(category).front(), "Alert leaders");  // the page answered 0
    Answers()[{119, 586}] = 1;
    Command(586);
    EXPECT_EQ(Children(category).front(), "Alert leaders (week)");
    display->PumpUntilIdle();
    ASSERT_EQ(To(120).size(), 1u);
    Answers()[{119, 587}] = 1;
    Clear();
    Command(587);
    // The scripted page leaves alerts.entries alone; only the tree item is expected to go.
    EXPECT_EQ(Children(category), (Texts{"New leaders"}));
    EXPECT_EQ(Events(), (std::vector<BusEvent>{{kViewEventShowPage, 119, Text(34463)}}));
    // The TopN device requests only while tab 4 is current.
    Answers()[{121, 258}] =
        reinterpret_cast<LRESULT>(&families[ReportFamilyKind::kTopNDevice].entries.front());
    // Only the tab changes here, while the scripted answer stays ready, so the missing message can
    // only be due to the tab.
    pane->SetCurrentTab(3);
    Clear();
    Command(258);
    EXPECT_TRUE(To(121).empty());
    pane->SetCurrentTab(4);
    Command(258);
    EXPECT_EQ(To(121).size(), 1u);
}

TEST_F(ReportTreeTest, AListEntryNoticeFindsItsFamilyByItsListNotByTheTab) {
    CHqReportTreeView& view = MakePane(3);  // neither tab 4 nor tab 6
    FamilyState& alerts = families[ReportFamilyKind::kTopNAlert];
    FamilyState& devices = families[ReportFamilyKind::kDeviceReport];
    alerts.entries.emplace_back(8, "Alert entry");
    devices.entries.emplace_back(9, "Device entry");
    // The meaning of the notice is in wParam: 0 inserts an item for the entry, 1 takes over its
    // new label and -1 removes its item.
    view.SendMessage(2099, 0, reinterpret_cast<LPARAM>(&alerts.entries.back()));
    view.SendMessage(2099, 0, reinterpret_cast<LPARAM>(&devices.entries.back()));
    EXPECT_EQ(Children(view.CategoryItem(34463)), (Texts{"Alert leaders", "Alert entry"}));
    EXPECT_EQ(Children(Root(6)), (Texts{"Monthly servers", "Switch ports", "Device entry"}));
    devices.entries.back().label = "Device entry (renamed)";
    view.SendMessage(2099, 1, reinterpret_cast<LPARAM>(&devices.entries.back()));
    EXPECT_EQ(Children(Root(6)).back(), "Device entry (renamed)");
    EXPECT_EQ(Children(view.CategoryItem(34463)).back(), "Alert entry");
    // A removed entry: its item goes wherever it is, though its list dropped it already.
    void* gone = &alerts.entries.back();
    // From here on gone is only an address to compare with the items' pData; the entry behind it
    // no longer exists and must not be read.
    alerts.entries.pop_back();
    view.SendMessage(2099, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(gone));
    EXPECT_EQ(Children(view.CategoryItem(34463)), (Texts{"Alert leaders"}));
    EXPECT_EQ(Children(Root(6)).size(), 3u);
    // 271 is the TopN device family's only.
    void* device = &devices.entries.back();
    // A device report entry sent with 271 belongs to the wrong family, so its item has to stay.
    view.SendMessage(2099, 271, reinterpret_cast<LPARAM>(device));
    EXPECT_EQ(Children(Root(6)).size(), 3u);

    // No entry, in tab 0: tab 6 rebuilt from the document's new list.
    view.SetCurrentTab(0);
    view.SelectTab(0);
    // The old items still point at entries that are freed here, so the pane has to drop them
    // without reading through pData.
    devices.entries.clear();
    devices.entries.emplace_back(20, "Replaced list");
    view.SendMessage(2099, 0, 0);
    EXPECT_EQ(Children(Root(6)), (Texts{"Replaced list"}));
    // One load for the first build and one for this rebuild.
    EXPECT_EQ(devices.loads, 2);
}

TEST_F(ReportTreeTest, TrafficAndFaultEditsFollowStorageAndThePagesNotices) {
    CHqReportTreeView& view = MakePane(1);
    FamilyState& traffic = families[ReportFamilyKind::kTraffic];
    Node* category = view.CategoryItem(33331);
    RightClick(1, ChildNamed(category, "Core links"));
    CloseMenu();
    typedLabel = "Core links (all)";
    Command(348);
    ASSERT_EQ(labelRequests.size(), 1u);
    EXPECT_EQ(labelRequests[0].mode, 1);
    // The dialog is offered the current label; the copy was taken before "Core links (all)" was
    // typed.
    EXPECT_EQ(labelRequests[0].label, "Core links");
    EXPECT_EQ(Children(category).front(), "Core links (all)");
    display->PumpUntilIdle();
    ASSERT_EQ(To(125).size(), 1u);
    EXPECT_EQ(To(125)[0].wParam, 348u);
    ASSERT_EQ(To(126).size(), 1u);
    EXPECT_EQ(To(126)[0].wParam, 0u);
    Clear();
    traffic.storageTakes = false;
    typedLabel = "Refused";
    Command(348);
    EXPECT_EQ(Children(category).front(), "Core links (all)");
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    // The pages hear of an edit through posted messages, so the queue is emptied before their
    // silence is checked.
    display->PumpUntilIdle();
    EXPECT_TRUE(To(125).empty());
    // The page's own notices: a stored report handed over, a relabel, nothing for a stranger.
    traffic.entries.emplace_back(30, "From the page");
    EXPECT_EQ(view.SendMessage(2126, 0, reinterpret_cast<LPARAM>(&traffic.entries.back())), 1);
    EXPECT_EQ(Children(category).back(), "From the page");
    traffic.entries.back().label = "Renamed by the page";
    view.SendMessage(2129, 0, reinterpret_cast<LPARAM>(&traffic.entries.back()));
    EXPECT_EQ(Children(category).back(), "Renamed by the page");
    // In no list of the family: a relabel notice for it must be ignored and a delete request
    // answered with 0.
    Entry stranger(99, "stranger");
    view.SendMessage(2129, 0, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(view.SendMessage(2127, 0, reinterpret_cast<LPARAM>(&stranger)), 0);

    // Fault definitions: the page edits, the tree follows; a refused delete keeps it and says so.
    FamilyState& faults = families[ReportFamilyKind::kFaultStatis];
    Node* statis = view.CategoryItem(33712);
    RightClick(2, statis->pChild);
    CloseMenu();
    Clear();
    // Stands for the edit made by the page: the entry changes first, then the command makes the
    // tree take over its label.
    faults.entries.front().label = "Weekly faults (edited)";
    Command(358);
    EXPECT_EQ(Children(statis), (Texts{"Weekly faults (edited)"}));
    display->PumpUntilIdle();
    ASSERT_EQ(To(41).size(), 1u);
    EXPECT_EQ(To(41)[0].message, 2139u);
    ASSERT_EQ(To(40).size(), 1u);
    Clear();
    faults.storageTakes = false;
    Command(360);
    // The question is answered with 1, so the delete goes ahead, fails in storage and is reported
    // by the second notice.
    EXPECT_EQ(notices, (Texts{Text(34836), Text(32968)}));
    EXPECT_EQ(Children(statis).size(), 1u);
    EXPECT_TRUE(To(41).empty());
    faults.storageTakes = true;
    Clear();
    Command(360);
    EXPECT_TRUE(Children(statis).empty());
    EXPECT_EQ(faults.released, (Texts{"Weekly faults (edited)"}));
    ASSERT_EQ(To(41).size(), 1u);
    EXPECT_EQ(To(41)[0].message, 2138u);
}

TEST_F(ReportTreeTest, DeviceReportRequestsGoToTheirListPage) {
    CHqReportTreeView& view = MakePane(6);
    FamilyState& devices = families[ReportFamilyKind::kDeviceReport];
    devices.entries.emplace_back(3, "Nightly routers");
    // Page 133 answers the create request with the address of the entry added above.
    Answers()[{133, 623}] = reinterpret_cast<LRESULT>(&devices.entries.back());
    RightClick(6, Root(6));
    CloseMenu();
    Command(623);
    EXPECT_EQ(Children(Root(6)), (Texts{"Monthly servers", "Switch ports", "Nightly routers"}));
    // Edit and delete on the selected entry, followed only when the page did them.
    Node* ports = ChildNamed(Root(6), "Switch ports");
    view.GetTree(6).SelectItem(ports);
    // A label changed without any notice. The tree goes on showing "Monthly servers" in the checks
    // below, because nothing told the pane to read it again.
    devices.entries.front().label = "unchanged";
    Clear();
    Command(625);
    ASSERT_EQ(To(133).size(), 1u);
    EXPECT_EQ(To(133)[0].wParam, 9u);
    // The page answered 0, so the item stays although the request was sent.
    EXPECT_EQ(Children(Root(6)).size(), 3u);
    Answers()[{133, 625}] = 1;
    Command(625);
    EXPECT_EQ(Children(Root(6)), (Texts{"Monthly servers", "Nightly routers"}));
    Command(629);
    Command(622);  // nothing selected any more
    display->PumpUntilIdle();
    EXPECT_TRUE(To(134).empty());
    ASSERT_FALSE(To(133).empty());
    // 629 is still the last message at page 133, so command 622 sent nothing there without a
    // selected entry.
    EXPECT_EQ(To(133).back().wParam, 629u);
}

TEST_F(ReportTreeTest, TheLeftFrameMakesThePaneForRowNine) {
    RegisterNavigation();
    std::unique_ptr<CHqLeftChildView> made = ConstructLeftPane(kViewCodeReportTree);
    // The cast also fails on a null pointer, so this covers both a missing registration and a pane
    // of another class.
    EXPECT_NE(dynamic_cast<CHqReportTreeView*>(made.get()), nullptr);
    EXPECT_TRUE(LeftPanesRegisteredTwice().empty());
}

TEST_F(ReportTreeTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        // Released and registered again after every change of language, and before a pane is made
        // that will show them.
        ReleaseCommandBars();  // the bars take their texts in the language
        RegisterCommandBars();
        const std::string suffix = language == 1 ? "en" : "zh";
        for (int tab : {0, 3, 4, 6}) {
            CHqReportTreeView& view = MakePane(tab);
            // Paints the pane and its children at once, so the picture does not depend on paint
            // messages still waiting.
            view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            display->PumpUntilIdle();
            Screenshot("report_tree_tab" + std::to_string(tab) + "_" + suffix);
            if (tab == 3) {
                RightClick(3, view.CategoryItem(34235)->pChild);
                Screenshot("report_tree_menu_" + suffix);
                CloseMenu();
            }
            // The pane goes before the next round releases the command bars and changes the
            // language.
            pane.reset();
        }
    }
    // The language and the bars are shared by the process, so the first language is restored for
    // the tests that follow.
    UseLanguage(1);
    ReleaseCommandBars();
    RegisterCommandBars();
}

}  // namespace
}  // namespace left_test
