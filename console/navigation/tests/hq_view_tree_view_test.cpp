// The views pane on the headless desktop over a data document of the stand-in data server (the
// sample's view groups): its tabs, what building a tab reads and when it rebuilds, what opening
// an item tells the bus and the pages, the group commands with the server taking or refusing
// them, the Visio tab over a scripted source, the messages other windows send, and pictures.
#include "console/navigation/hq_view_tree_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/monitor_view_set_request.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/core/view_groups.h"
#include "console/data/key_properties.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/logic_tree_source.h"
#include "console/navigation/register.h"
#include "console/navigation/topo_map_source.h"
#include "data_server_fixture.h"
#include "left_frame_fixture.h"
#include "platform/window.h"
#include "skin/controls/ds_window_classes.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

// One bus event. Page and object are filled for a page event and keep 0 and null for a tool bar
// event, so a test can compare all four fields in either case.
struct ViewBusEvent {
    int event;
    int page;          // event 1
    std::string text;  // the title (1) or the bar key (9)
    void* object;
    bool operator==(const ViewBusEvent&) const = default;
};

// The object is not printed. Two entries that look alike in a failure message can still differ in
// that pointer.
std::ostream& operator<<(std::ostream& out, const ViewBusEvent& e) {
    return out << "{" << e.event << ", " << e.page << ", \"" << e.text << "\"}";
}

// Shared because the bus handler is a plain function. SetUp clears it, and MakePane clears it
// again once the first tab has opened.
std::vector<ViewBusEvent>& ViewBusJournal() {
    static std::vector<ViewBusEvent> journal;
    return journal;
}

// Reads data as the record that belongs to the event number and copies the texts out, with null
// turned into empty text. The map object is kept as a bare address for comparison and is not
// followed.
int RecordViewBus(HWND, int, int event, int, void* data) {
    ViewBusEvent entry{event, 0, {}, nullptr};
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        entry.page = page->pageCode;
        entry.text = page->title != nullptr ? page->title : "";
        entry.object = page->mapObject;
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        entry.text = bar->barKey != nullptr ? bar->barKey : "";
    }
    ViewBusJournal().push_back(entry);
    return 1;
}

struct PageNote {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PageNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PageNote& n) {
    return out << "{" << n.code << ", " << n.message << ", " << n.wParam << ", " << n.lParam << "}";
}

std::vector<PageNote>& PageNotes() {
    static std::vector<PageNote> notes;
    return notes;
}

// Keeps the pane's messages, 2025 up to and including 2399, and answers 0 for them. What lies
// outside goes to the default procedure with its parameters unchanged.
LRESULT CALLBACK ViewsPageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= 2025 && message < 2400) {
        PageNotes().push_back(
            {static_cast<int>(::GetWindowLongPtr(wnd, GWLP_USERDATA)), message, wParam, lParam});
        return 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

// A stand-in for the map editors' logic-map tree, made by the pane through its class name: a root
// and one map item, the messages it is passed written down, its deletion counted.
struct LogicTreeNote {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const LogicTreeNote&) const = default;
};
// Cleared in TearDown, unlike the other two journals, which SetUp empties.
std::vector<LogicTreeNote>& LogicTreeNotes() {
    static std::vector<LogicTreeNote> notes;
    return notes;
}
// Goes up in the constructor and down in the destructor of the scripted tree, which shows that one
// is made per pane and that it goes away with the window.
int& LogicTreesAlive() {
    static int alive = 0;
    return alive;
}
// Only the address is used, as the map behind the tree's one map item. Being static, it stays the
// same for the whole run and can be compared in the expected events; the number in it is never
// read.
int& LogicTreeMap() {
    static int map = 0;
    return map;
}

// The pane makes this control through a window class name, so nobody calls a constructor from
// outside. The window therefore has to create and attach its own C++ object, which Adopt does at
// the first message.
class ScriptedLogicTree : public CDSTreeCtrl {
public:
    ScriptedLogicTree() { ++LogicTreesAlive(); }
    ~ScriptedLogicTree() override { --LogicTreesAlive(); }

    // The window procedure of the class. The first message finds no object for the handle, so one
    // is made and attached, and the same message is then passed on through AfxWndProc so the new
    // object misses nothing. Once SubclassWindow has put its own procedure in place, further
    // messages go straight to the object; one that still comes here for an attached window gets
    // the default handling.
    static LRESULT Adopt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (CWnd::FromHandlePermanent(hwnd) != nullptr)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        auto* tree = new ScriptedLogicTree;
        // The object belongs to its window and deletes itself with it. If attaching fails there is
        // no window to do that, hence the explicit delete below.
        tree->m_bAutoDelete = true;
        if (!tree->SubclassWindow(hwnd)) {
            delete tree;
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        }
        // SubclassWindow remembers the previous procedure, which is Adopt, as the one to call for
        // default handling. Replacing it sends such messages to DefWindowProc directly instead of
        // back through here.
        tree->m_pfnSuper = &::DefWindowProc;
        return AfxWndProc(hwnd, message, wParam, lParam);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Written down before the base class handles them, so the note is there whatever the
        // control does with the message.
        if (message == 2060 || message == 2173)
            LogicTreeNotes().push_back({message, wParam, lParam});
        const LRESULT result = CDSTreeCtrl::WindowProc(message, wParam, lParam);
        // The items go in after the base class has handled WM_CREATE, so that the control's own
        // set-up is done. The root carries no data and the item below it carries the map's
        // address, which is how the source tells a map from the root.
        if (message == WM_CREATE) {
            Node* root = InsertItem("Maps", nullptr, nullptr, DSTIS_SHOW_TEXT, 0, "Maps",
                                    "NETTOPO_ROOT", 0, 0, nullptr);
            InsertItem("Business view", root, nullptr, DSTIS_SHOW_TEXT, 0, "Business view",
                       "NETTOPO_ROOT", 0, 0, &LogicTreeMap());
            Expand(root, 2);
        }
        return result;
    }
};

// Must run before MakePane, as the pane makes the control while its own window is being created.
// TearDown takes the source away again.
void InstallScriptedLogicTree() {
    LogicTreeSource source;
    source.registerClass = [] {
        WNDCLASS existing{};
        // Registering a name twice fails, so an existing class is looked up first. It counts as
        // success only if its procedure is Adopt; a class of another procedure under this name
        // would not give the scripted tree.
        if (::GetClassInfo(skin::DSWindowClassInstance(), kLogicTreeClassName, &existing))
            return existing.lpfnWndProc == &ScriptedLogicTree::Adopt;
        WNDCLASS wc{};
        // Without this style a window gets no double-click messages, just two single clicks.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &ScriptedLogicTree::Adopt;
        wc.hInstance = skin::DSWindowClassInstance();
        wc.lpszClassName = kLogicTreeClassName;
        return ::RegisterClass(&wc) != 0;
    };
    // Answers false and leaves both outputs alone when the window is no tree, when nothing is
    // selected, or when the selected item has no data, as with the root. The dynamic_cast takes
    // the null that an unknown handle gives.
    source.selectedMap = [](HWND window, std::string& name, void*& map) {
        auto* tree = dynamic_cast<CDSTreeCtrl*>(CWnd::FromHandlePermanent(window));
        CDSTreeCtrl::Node* item = tree != nullptr ? tree->GetSelectedItem() : nullptr;
        if (item == nullptr || item->pData == nullptr) return false;
        name = item->szText;
        map = item->pData;
        return true;
    };
    SetLogicTreeSource(std::move(source));
}

// A Visio drawing of the scripted source.
struct FakeVisio {
    // The tree shows the label; the name is what the pane hands to the right check.
    std::string label, name;
};

// Surrounds the pane with a scripted bus, pages, dialogs, drawings and, on request, a group store.
// scriptedStore is read once by MakePane and must be set before it. The other settings are read
// each time a lambda runs, so storeTakes, answer and the typed values may change in the middle of
// a test.
class ViewTreeTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 700, RGB(0, 96, 128));
        InitViewEventBus();
        UseLanguage(1);
        RegisterCommandBars();
        ViewBusJournal().clear();
        PageNotes().clear();
        SetViewEventHandler(kViewEventShowPage, &RecordViewBus);
        SetViewEventHandler(kViewEventToolBar, &RecordViewBus);
        WNDCLASS page{};
        page.lpfnWndProc = &ViewsPageProc;
        page.lpszClassName = "ViewTreeTestPage";
        ::RegisterClass(&page);
        // One window for each page whose messages the tests read. 111 and 112, the pages of the
        // logic maps, are not among them, so the tests of that tab go by the bus events alone.
        for (int code : {44, 57, 58, 59, 60, 61, 64, 65}) {
            HWND wnd = ::CreateWindowEx(0, "ViewTreeTestPage", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
            ::SetWindowLongPtr(wnd, GWLP_USERDATA, code);
            RegisterViewWindow(code, wnd);
            pageWindows.push_back(wnd);
        }
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  20, 20, 250, 600, nullptr, nullptr));
        document = std::make_unique<CHqDataDocoment>();
        // Three drawings, of which MakePane withholds the right for plant.b.zip. The panes point
        // at these elements by address, so the vector must not grow or shrink after this.
        visios = {{"Network floor", "net.zip"}, {"plant", "plant.b.zip"}, {"Yard", "yard.zip"}};
        InstallVisioSource();
        // The monitor groups are edited through this registered dialog, the management groups
        // through the one MakePane gives the pane. Both take the same typed values, and an empty
        // name plays Cancel in both.
        RegisterDialog<MonitorViewSetRequest>([this](HWND, MonitorViewSetRequest& request) {
            dialogTitles.push_back(request.title);
            if (typedName.empty()) return static_cast<INT_PTR>(IDCANCEL);
            request.name = typedName;
            request.members = typedMembers;
            return static_cast<INT_PTR>(IDOK);
        });
    }

    void TearDown() override {
        // The pane goes before what it uses: its host window, the sources and the document.
        pane.reset();
        for (HWND wnd : pageWindows) ::DestroyWindow(wnd);
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        if (display) display->PumpUntilIdle();
        // The sources and the dialog hold lambdas that point at this fixture, so they are replaced
        // by empty ones before another test can meet them. The logic tree's window class is taken
        // back after the pump, since a class cannot be unregistered while a window of it exists.
        SetTopoMapSource({});
        SetLogicTreeSource({});
        ::UnregisterClass(kLogicTreeClassName, skin::DSWindowClassInstance());
        LogicTreeNotes().clear();
        RegisterDialog<MonitorViewSetRequest>({});
        InitViewEventBus();
        document.reset();
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
        DataServerFixture::TearDown();
    }

    void InstallVisioSource() {
        TopoMapSource source;
        // A null collection plays a console without drawings. hasVisio is looked at on every call,
        // so a test can set it at any time before the tab is built.
        source.visioCollection = [this](CHqDataDocoment&, bool) -> void* {
            return hasVisio ? static_cast<void*>(&visios) : nullptr;
        };
        source.visioTopos = [](void* collection) {
            std::vector<VisioTopoInfo> out;
            // Taken by reference because the address of the element becomes the drawing's
            // identity. A copy would give an address that is dead after the loop.
            for (FakeVisio& topo : *static_cast<std::vector<FakeVisio>*>(collection))
                out.push_back({topo.label, topo.name, &topo});
            return out;
        };
        SetTopoMapSource(std::move(source));
    }

    // Makes the pane with its scripted helpers, opens the tab and clears the journals, so that a
    // test sees what it causes itself. A pane made before is destroyed when the new one is
    // assigned.
    CHqViewTreeView& MakePane(int tab = 0) {
        pane = std::make_unique<CHqViewTreeView>();
        pane->UseDocument(document.get(), server);
        // Refuses one of the three drawings by its file name; the Visio tab must leave it out.
        pane->SetVisioRight([](const std::string& name) { return name != "plant.b.zip"; });
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        });
        // Each function writes down the operation and the group's label and then answers
        // storeTakes, for example "delete Core servers". Without the flag the pane keeps its own
        // store and the tests find the results on the server.
        if (scriptedStore) {
            CHqViewTreeView::GroupStore store;
            store.addManage = [this](ViewGroupData& g) { return Stored("add " + g.zqLable); };
            store.saveManage = [this](ViewGroupData& g) { return Stored("save " + g.zqLable); };
            store.deleteManage = [this](ViewGroupData& g) { return Stored("delete " + g.zqLable); };
            store.addMonitor = [this](MonitorGroupData& g) { return Stored("add " + g.zqLable); };
            store.saveMonitor = [this](MonitorGroupData& g) { return Stored("save " + g.zqLable); };
            store.deleteMonitor = [this](MonitorGroupData& g) {
                return Stored("delete " + g.zqLable);
            };
            pane->SetGroupStore(std::move(store));
        }
        pane->SetManageViewDialog([this](CWnd*, CHqViewTreeView::ManageViewForm& form) {
            dialogTitles.push_back(form.title);
            // Kept before the typed values overwrite the form, so a test can see what the pane
            // offered for editing.
            shownForm = form;
            if (typedName.empty()) return false;
            form.name = typedName;
            form.members = typedMembers;
            form.option = typedOption;
            return true;
        });
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(
            pane->Create(nullptr, "Views", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600), &host, 2));
        RegisterViewWindow(kViewCodeViewTree, pane->m_hWnd);
        pane->SetCurrentTab(tab);
        pane->SelectTab(tab);
        // The pages' messages may still be queued after SelectTab. Delivering them before the
        // clearing keeps them out of the test's own notes.
        display->PumpUntilIdle();
        ViewBusJournal().clear();
        PageNotes().clear();
        return *pane;
    }

    bool Stored(const std::string& call) {
        storeCalls.push_back(call);
        return storeTakes;
    }

    // First level below the root, in the order of the tree. It gives an empty list for a bare root
    // and also for a tree with no root at all.
    std::vector<std::string> ChildTexts(CDSTreeCtrl& tree) {
        std::vector<std::string> out;
        CDSTreeCtrl::Node* root = tree.GetRootItem();
        for (CDSTreeCtrl::Node* child = root != nullptr ? root->pChild : nullptr; child != nullptr;
             child = child->pNext)
            out.push_back(child->szText);
        return out;
    }
    // The first child with this exact text, or null. Open and Command take null for the root, so a
    // misspelt name passed straight on to them acts on the root instead of failing.
    CDSTreeCtrl::Node* Child(CDSTreeCtrl& tree, const std::string& text) {
        CDSTreeCtrl::Node* root = tree.GetRootItem();
        for (CDSTreeCtrl::Node* child = root != nullptr ? root->pChild : nullptr; child != nullptr;
             child = child->pNext)
            if (text == child->szText) return child;
        return nullptr;
    }
    // Selects the item (the root for null) and sends the tree's double-click notice.
    void Open(CDSTreeCtrl::Node* item) {
        CDSTreeCtrl& tree = pane->CurrentPlainTree();
        tree.SelectItem(item != nullptr ? item : tree.GetRootItem());
        NMDSTREE record{};
        record.hdr.hwndFrom = tree.m_hWnd;
        record.hdr.idFrom = CHqViewTreeView::kPlainTreeId;
        record.hdr.code = DSTN_DBLCLK;
        // Read back from the tree after the selection, so the record and the tree name the same
        // item.
        record.pCurItem = tree.GetSelectedItem();
        pane->SendMessage(WM_NOTIFY, CHqViewTreeView::kPlainTreeId,
                          reinterpret_cast<LPARAM>(&record));
        display->PumpUntilIdle();
    }
    // Selects first, because the pane's commands work on the selected item, then sends the command
    // as a menu would. The pump lets queued page messages arrive before the caller looks. It uses
    // the current tab's plain tree, so the right tab has to be chosen before.
    void Command(UINT id, CDSTreeCtrl::Node* item) {
        CDSTreeCtrl& tree = pane->CurrentPlainTree();
        tree.SelectItem(item != nullptr ? item : tree.GetRootItem());
        pane->SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    // What one page received, in order of arrival. A note to another page does not show here, so a
    // test that expects silence has to ask for the right code.
    std::vector<PageNote> To(int code) const {
        std::vector<PageNote> out;
        for (const PageNote& note : PageNotes())
            if (note.code == code) out.push_back(note);
        return out;
    }
    // Pages and Bars split the journal by event. The order between a page and its bar is lost that
    // way; the order among the pages stays.
    std::vector<ViewBusEvent> Pages() const {
        std::vector<ViewBusEvent> out;
        for (const ViewBusEvent& e : ViewBusJournal())
            if (e.event == kViewEventShowPage) out.push_back(e);
        return out;
    }
    std::vector<std::string> Bars() const {
        std::vector<std::string> out;
        for (const ViewBusEvent& e : ViewBusJournal())
            if (e.event == kViewEventToolBar) out.push_back(e.text);
        return out;
    }
    // True when the server can list the key. The document's cached groups play no part, which
    // makes this the check that a change really reached the store.
    bool ServerHasKey(const std::string& path) {
        std::list<std::string> names;
        return ListIniSubKeys(server, path, names);
    }
    // Delivers the pending paints and saves the picture for a person to look at. The test fails if
    // the capture fails, not if the picture changes.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-navigation");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Declared before the pane and the document and therefore destroyed after them, as the order
    // in TearDown also has it.
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    std::unique_ptr<CHqDataDocoment> document;
    std::unique_ptr<CHqViewTreeView> pane;
    CWnd host;
    std::vector<HWND> pageWindows;
    std::vector<FakeVisio> visios;
    bool hasVisio = true;
    bool scriptedStore = false;
    bool storeTakes = true;
    unsigned answer = CHqViewTreeView::kAnswerYes;
    std::string typedName;
    std::list<std::string> typedMembers;
    int typedOption = 0;
    CHqViewTreeView::ManageViewForm shownForm;
    std::vector<std::string> notices, dialogTitles, storeCalls;
};

TEST_F(ViewTreeTest, TabsTitlesIconsTreesAndTheTwoRefusedTabs) {
    CHqViewTreeView& view = MakePane();
    struct Row {
        int tab;
        unsigned title;
        const char* icon;
        int tree;
        bool enabled;
    };
    // Eight tabs share six plain trees, numbered 0 to 5. The refused tabs 2 and 3 give tree 0 just
    // as tab 0 does, so the tree number cannot tell whether a tab may be chosen.
    const Row rows[] = {
        {0, 32807, "EntityViewIcon", 0, true},    {1, 33682, "MonitorViewIcon", 1, true},
        {2, 32935, "ServiceViewIcon", 0, false},  {3, 34083, "APPTOPOVIEWICON", 0, false},
        {4, 33681, "VISIOTOPOVIEWICON", 2, true}, {5, 32919, "MonitorViewIcon", 3, true},
        {6, 61379, "EntityViewIcon", 4, true},    {7, 61378, "EntityViewIcon", 5, true},
    };
    EXPECT_EQ(view.GetTabCount(), 8);
    for (const Row& row : rows) {
        EXPECT_EQ(std::string(view.GetTabTitle(row.tab)), Text(row.title)) << row.tab;
        EXPECT_FALSE(Text(row.title).empty()) << row.tab;
        EXPECT_STREQ(view.GetTabIcon(row.tab), row.icon) << row.tab;
        EXPECT_EQ(CHqViewTreeView::GetTreeIndex(row.tab), row.tree) << row.tab;
        EXPECT_EQ(view.IsTabEnabled(row.tab) != 0, row.enabled) << row.tab;
    }
    // A click on a refused tab leaves the current tab and asks nothing of the bus.
    for (int refused : {2, 3}) {
        RECT tab;
        view.GetTabRect(refused, &tab);
        // The middle of the tab in the pane's own coordinates. The display clicks in screen
        // coordinates, hence the conversion.
        const POINT at = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        POINT screen = at;
        ::ClientToScreen(view.m_hWnd, &screen);
        display->Click(screen.x, screen.y);
        display->PumpUntilIdle();
        EXPECT_EQ(view.GetCurrentTab(), 0) << refused;
        // The direct call is refused as well as the click, so tests that need tabs 2 or 3 use
        // SetCurrentTab with LoadViewTree.
        EXPECT_FALSE(view.SelectTab(refused)) << refused;
    }
    EXPECT_TRUE(ViewBusJournal().empty());
    // A chosen tab opens its page.
    RECT visio;
    view.GetTabRect(4, &visio);
    POINT screen = {(visio.left + visio.right) / 2, (visio.top + visio.bottom) / 2};
    ::ClientToScreen(view.m_hWnd, &screen);
    display->Click(screen.x, screen.y);
    display->PumpUntilIdle();
    EXPECT_EQ(view.GetCurrentTab(), 4);
    ASSERT_FALSE(Pages().empty());
    // The list page of the drawings, because nothing is selected in the tree yet. Looking at the
    // last page leaves room for an earlier event of the same click.
    EXPECT_EQ(Pages().back().page, 59);
}

TEST_F(ViewTreeTest, EachTabOpensItsPageWithItsObjectAndBar) {
    CHqViewTreeView& view = MakePane();
    struct Row {
        int tab;
        int page;
        unsigned title;
        PageNote note;
        const char* bar;
    };
    // Tab 4 has a test of its own. Of these, tab 0 alone sends parameters other than zero when it
    // is chosen: 1 and 2.
    const Row rows[] = {
        {0, 60, 33624, {60, 2034, 1, 2}, "TOOL_ALLDEVICE_VIEW"},
        {1, 61, 34168, {61, 2034, 0, 0}, "TOOL_VIEWMONITOR_VIEW"},
        {5, 57, 33710, {57, 2034, 0, 0}, "TOOL_ALERTEVENTVIEW"},
        {6, 64, 61379, {64, 2034, 0, 0}, "TOOL_SYSLOGCENTER_OBJECT"},
        {7, 65, 61378, {65, 2034, 0, 0}, "TOOL_SNMPTRAPCENTER_OBJECT"},
    };
    for (const Row& row : rows) {
        // Cleared in each round, so that exactly one page, one message and one bar can be asked
        // for.
        ViewBusJournal().clear();
        PageNotes().clear();
        view.SetCurrentTab(row.tab);
        EXPECT_TRUE(view.SelectTab(row.tab));
        display->PumpUntilIdle();
        ASSERT_EQ(Pages().size(), 1u) << row.tab;
        EXPECT_EQ(Pages()[0].page, row.page) << row.tab;
        EXPECT_EQ(Pages()[0].text, Text(row.title)) << row.tab;
        EXPECT_EQ(To(row.page), std::vector<PageNote>{row.note}) << row.tab;
        EXPECT_EQ(Bars(), std::vector<std::string>{row.bar}) << row.tab;
        EXPECT_TRUE(view.CurrentPlainTree().IsWindowVisible()) << row.tab;
        // The root normally carries the title of the page. Tab 5 is the exception: its page is
        // titled 33710 and its root 32806, and its tab has yet another text.
        EXPECT_EQ(view.CurrentPlainTree().GetRootItem()->szText,
                  Text(row.title == 33710 ? 32806 : row.title))
            << row.tab;
    }
}

TEST_F(ViewTreeTest, GroupTabsListTheDocumentsGroupsAndRebuildOnlyWithAReloadList) {
    CHqViewTreeView& view = MakePane();
    EXPECT_EQ(ChildTexts(view.PlainTree(0)), std::vector<std::string>{"Core servers"});
    // The same pointer and not an equal list: the pane works on the document's own list, which is
    // why the group pushed below is in the pane's list at once and still missing from its tree.
    ASSERT_EQ(view.CachedManageViews(), document->GetManageViews(0));
    // A group the document gained elsewhere shows only after a reload list is handed in.
    auto* added = new ViewGroupData;
    added->zqLable = "Printers";
    document->GetManageViews(0)->push_back(added);
    // Choosing the tab again does not rebuild a tree that is already built.
    view.SelectTab(0);
    EXPECT_EQ(ChildTexts(view.PlainTree(0)), std::vector<std::string>{"Core servers"});
    // A null list is no reload. No flag stays behind and the tree keeps its one item.
    view.OnViewGroupsLoaded(nullptr);
    EXPECT_FALSE(view.ReloadPending());
    EXPECT_EQ(ChildTexts(view.PlainTree(0)), std::vector<std::string>{"Core servers"});
    // The very list the pane already has is enough: being handed a list causes the rebuild, not a
    // difference in its contents. The build uses the flag up, so it happens once per call.
    view.OnViewGroupsLoaded(document->GetManageViews(0));
    EXPECT_FALSE(view.ReloadPending()) << "the build took the flag";
    EXPECT_EQ(ChildTexts(view.PlainTree(0)),
              (std::vector<std::string>{"Core servers", "Printers"}));
    EXPECT_EQ(view.PlainTree(0).GetRootItem()->pNext, nullptr) << "one root after the rebuild";

    view.SetCurrentTab(1);
    view.SelectTab(1);
    EXPECT_EQ(ChildTexts(view.PlainTree(1)), std::vector<std::string>{"Database checks"});
    // Asked for with 1, where the other calls in these tests pass 0. What counts below is that the
    // pane takes over the list it is handed.
    MonitorViewList* reloaded = document->GetMonitorViews(1);
    view.OnMonitorGroupsLoaded(reloaded);
    EXPECT_EQ(view.CachedMonitorViews(), reloaded);
    EXPECT_EQ(ChildTexts(view.PlainTree(1)), std::vector<std::string>{"Database checks"});
    // The labels are the same before and after, so the item's data is what proves the rebuild: it
    // must point into the new list.
    EXPECT_EQ(view.PlainTree(1).GetRootItem()->pChild->pData, reloaded->front());
}

// The groups are removed on the server before the pane is made, since a later build would go by
// the list already read.
TEST_F(ViewTreeTest, WithoutGroupsOnlyTheRootShowsAndOpensTheAllDevicesPage) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
    DeleteSubKey("ManageView", 8, key);
    // Closed before the pane opens its own way to the same server.
    CloseCTHandle(key);
    CHqViewTreeView& view = MakePane();
    EXPECT_TRUE(ChildTexts(view.PlainTree(0)).empty());
    ASSERT_NE(view.PlainTree(0).GetRootItem(), nullptr);
    Open(nullptr);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].text, Text(33624));
    // Opening the root by double click sends 1 with 0, while choosing the tab sends 1 with 2 in
    // the table test above.
    EXPECT_EQ(To(60), (std::vector<PageNote>{{60, 2034, 1, 0}}));
}

TEST_F(ViewTreeTest, OpeningItemsOfEveryTab) {
    CHqViewTreeView& view = MakePane();
    ViewGroupData* core = document->GetManageViews(0)->front();
    Open(Child(view.PlainTree(0), "Core servers"));
    EXPECT_EQ(Pages(), (std::vector<ViewBusEvent>{{1, 60, "Core servers", nullptr}}));
    // For a group wParam is 0 and lParam is the group in the document's list, so the page shares
    // the object with the tree.
    EXPECT_EQ(To(60), (std::vector<PageNote>{{60, 2034, 0, reinterpret_cast<LPARAM>(core)}}));
    EXPECT_EQ(Bars(), std::vector<std::string>{"TOOL_ALLDEVICE_VIEW"});

    view.SetCurrentTab(1);
    view.SelectTab(1);
    display->PumpUntilIdle();
    ViewBusJournal().clear();
    PageNotes().clear();
    Open(nullptr);
    EXPECT_EQ(Pages(), (std::vector<ViewBusEvent>{{1, 61, Text(34168), nullptr}}));
    // The root of the monitor groups goes out as 2, where choosing the tab gives 0 and deleting
    // the last group gives 3.
    EXPECT_EQ(To(61), (std::vector<PageNote>{{61, 2034, 2, 0}}));
    PageNotes().clear();
    MonitorGroupData* checks = document->GetMonitorViews(0)->front();
    Open(Child(view.PlainTree(1), "Database checks"));
    EXPECT_EQ(To(61), (std::vector<PageNote>{{61, 2034, 0, reinterpret_cast<LPARAM>(checks)}}));

    // A single click only selects.
    ViewBusJournal().clear();
    // The record leaves the item null and names just the tree and the notice. Nothing on the bus
    // shows that the pane opens pages for the double click and not for a change of selection.
    NMDSTREE record{};
    record.hdr.hwndFrom = view.PlainTree(1).m_hWnd;
    record.hdr.idFrom = CHqViewTreeView::kPlainTreeId;
    record.hdr.code = DSTN_SELCHANGED;
    view.SendMessage(WM_NOTIFY, CHqViewTreeView::kPlainTreeId, reinterpret_cast<LPARAM>(&record));
    EXPECT_TRUE(ViewBusJournal().empty());

    // Tab 5 opens nothing from its tree.
    view.SetCurrentTab(5);
    view.SelectTab(5);
    // Wipes the page event of the tab change itself, so anything left after Open would have come
    // from the tree.
    ViewBusJournal().clear();
    Open(nullptr);
    EXPECT_TRUE(Pages().empty());
}

TEST_F(ViewTreeTest, VisioTabListsOnlyGrantedDrawingsAndOpensThem) {
    CHqViewTreeView& view = MakePane();
    view.SetCurrentTab(4);
    view.SelectTab(4);
    // Two of the three drawings: the one in the middle has no right. They keep the order of the
    // collection.
    EXPECT_EQ(ChildTexts(view.PlainTree(2)), (std::vector<std::string>{"Network floor", "Yard"}));
    EXPECT_EQ(view.CachedVisioCollection(), &visios);
    // Nothing selected: the list page with the collection, its rename and delete disabled.
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].page, 59);
    display->PumpUntilIdle();
    EXPECT_EQ(To(59), (std::vector<PageNote>{{59, 2033, 0, reinterpret_cast<LPARAM>(&visios)}}));
    EXPECT_EQ(Bars(), std::vector<std::string>{"TOOL_VSIO_VIEW"});

    PageNotes().clear();
    ViewBusJournal().clear();
    Open(Child(view.PlainTree(2), "Yard"));
    EXPECT_EQ(Pages(), (std::vector<ViewBusEvent>{{1, 58, "Yard", nullptr}}));
    // The address of the third element. It shows that the item carries the drawing itself, and
    // that leaving out the second one did not shift the data of those after it.
    EXPECT_EQ(To(58), (std::vector<PageNote>{{58, 2033, 0, reinterpret_cast<LPARAM>(&visios[2])}}));
    EXPECT_EQ(Bars(), std::vector<std::string>{"TOOL_VISIOSHOW"});
    EXPECT_EQ(view.CurrentVisioItem(), Child(view.PlainTree(2), "Yard"));

    // 2034 selects the drawing's item on tab 4 only.
    view.SendMessage(2034, 0, reinterpret_cast<LPARAM>(&visios[0]));
    EXPECT_EQ(view.PlainTree(2).GetSelectedItem(), Child(view.PlainTree(2), "Network floor"));
    view.SetCurrentTab(0);
    view.SelectTab(0);
    view.SendMessage(2034, 0, reinterpret_cast<LPARAM>(&visios[2]));
    EXPECT_EQ(view.PlainTree(2).GetSelectedItem(), Child(view.PlainTree(2), "Network floor"));
}

TEST_F(ViewTreeTest, VisioCommandsReachTheListPage) {
    CHqViewTreeView& view = MakePane(4);
    struct Case {
        UINT command;
        const char* item;  // null: the root
        bool sent;
    };
    // Rename and delete, 270 and 271, need a drawing and do nothing on the root, where 309 is
    // passed on. 300 is not passed on even with a drawing selected.
    const Case cases[] = {
        {270, nullptr, false}, {271, nullptr, false},        {309, nullptr, true},
        {270, "Yard", true},   {271, "Network floor", true}, {300, "Yard", false},
    };
    for (const Case& c : cases) {
        PageNotes().clear();
        Command(c.command, c.item != nullptr ? Child(view.PlainTree(2), c.item) : nullptr);
        // Read after the command. The expected message carries the command in wParam and this
        // item's data in lParam.
        CDSTreeCtrl::Node* item = view.PlainTree(2).GetSelectedItem();
        const std::vector<PageNote> want =
            c.sent ? std::vector<PageNote>{{59, 2045, c.command,
                                            reinterpret_cast<LPARAM>(item->pData)}}
                   : std::vector<PageNote>{};
        EXPECT_EQ(To(59), want) << c.command << " " << (c.item ? c.item : "root");
    }
    // The list page's rename and delete come back as the pane's operations.
    view.PlainTree(2).SelectItem(Child(view.PlainTree(2), "Yard"));
    // Works on the selected item. The tree shows the new text; the scripted drawing keeps its
    // label, which is why the later checks go by its address.
    EXPECT_EQ(view.RenameSelectedItem("Back yard"), 1);
    EXPECT_EQ(ChildTexts(view.PlainTree(2)),
              (std::vector<std::string>{"Network floor", "Back yard"}));
    PageNotes().clear();
    view.PlainTree(2).SelectItem(Child(view.PlainTree(2), "Network floor"));
    EXPECT_EQ(view.RemoveSelectedVisioItem(), 1);
    display->PumpUntilIdle();
    // Removing the first drawing leaves "Back yard" and opens it: the drawing page is sent the
    // third element, the one that was called "Yard".
    EXPECT_EQ(To(58), (std::vector<PageNote>{{58, 2033, 0, reinterpret_cast<LPARAM>(&visios[2])}}));
    EXPECT_EQ(ChildTexts(view.PlainTree(2)), std::vector<std::string>{"Back yard"});
    view.PlainTree(2).SelectItem(nullptr);
    // With nothing selected there is nothing to remove, and 0 says so.
    EXPECT_EQ(view.RemoveSelectedVisioItem(), 0);
}

TEST_F(ViewTreeTest, WithoutAVisioCollectionTheTabStaysEmpty) {
    // Set before the pane is made, because MakePane(4) builds the tab at once. Unlike the
    // management groups, which keep their root when they are empty, this tree then has no root
    // either.
    hasVisio = false;
    CHqViewTreeView& view = MakePane(4);
    EXPECT_EQ(view.PlainTree(2).GetRootItem(), nullptr);
    EXPECT_EQ(view.CachedVisioCollection(), nullptr);
}

TEST_F(ViewTreeTest, MenusByTabAndPlace) {
    CHqViewTreeView& view = MakePane();
    struct Case {
        int tab;
        const char* item;  // null: root
        std::vector<UINT> commands;
        bool registry;
    };
    // The roots of both group tabs offer 279 alone, a group offers 282 and 287. On tabs 5 and 6
    // the list is empty, so there is no menu.
    const Case cases[] = {
        {0, nullptr, {279}, true},  {0, "Core servers", {282, 287}, false},
        {1, nullptr, {279}, true},  {1, "Database checks", {282, 287}, false},
        {4, nullptr, {309}, false}, {4, "Yard", {270, 271}, false},
        {5, nullptr, {}, false},    {6, nullptr, {}, false},
    };
    for (const Case& c : cases) {
        view.SetCurrentTab(c.tab);
        view.SelectTab(c.tab);
        CDSTreeCtrl& tree = view.CurrentPlainTree();
        // Starts as false in each round, so a true left from the row before cannot pass for an
        // answer.
        bool registry = false;
        std::vector<UINT> commands;
        for (const auto& row :
             view.MenuRowsFor(c.item ? Child(tree, c.item) : tree.GetRootItem(), &registry))
            commands.push_back(row.command);
        EXPECT_EQ(commands, c.commands) << c.tab << " " << (c.item ? c.item : "root");
        EXPECT_EQ(registry, c.registry) << c.tab;
    }
}

// Takes one group through add, edit, refused delete and delete with the pane's own store. After
// each step the key on the server is compared as well as the tree and the document.
TEST_F(ViewTreeTest, ManagementGroupsAreStoredOnTheServerBeforeTheTreeChanges) {
    CHqViewTreeView& view = MakePane();
    typedName = "Edge routers";
    typedMembers = {"1.SD.1"};
    Command(279, nullptr);
    EXPECT_EQ(dialogTitles, std::vector<std::string>{Text(34430)});
    EXPECT_EQ(ChildTexts(view.PlainTree(0)),
              (std::vector<std::string>{"Core servers", "Edge routers"}));
    // The sample's one group leaves number 2 free; the key View2 and the zqId 2 checked below
    // belong together.
    EXPECT_TRUE(ServerHasKey("ManageView\\View2")) << "stored as the next view";
    ViewGroupData* added = document->GetManageViews(0)->back();
    EXPECT_EQ(added->zqId, 2);
    // Adding a management group also opens it: its page comes last on the bus and gets the group
    // in lParam.
    EXPECT_EQ(Pages().back().text, "Edge routers");
    EXPECT_EQ(To(60).back(), (PageNote{60, 2034, 0, reinterpret_cast<LPARAM>(added)}));

    // Editing starts from the group and replaces what the dialog returns.
    typedName = "Edge and core";
    typedMembers = {"1.SD.1", "1.SD.2"};
    typedOption = 60;
    Command(282, Child(view.PlainTree(0), "Edge routers"));
    // The form as the pane handed it over, before the typed values replaced it: the name and the
    // single member from the add.
    EXPECT_EQ(shownForm.name, "Edge routers");
    EXPECT_EQ(shownForm.members, std::list<std::string>{"1.SD.1"});
    EXPECT_EQ(added->zqLable, "Edge and core");
    EXPECT_EQ(added->zqShowNoEach, 60);
    std::list<std::string> members;
    ASSERT_TRUE(ListIniSubKeys(server, "ManageView\\View2", members));
    // Each member is a key below the group, so the second one typed in the edit makes two.
    EXPECT_EQ(members.size(), 2u);

    // Deleting asks first; No keeps everything.
    answer = 2;
    // The item has to be looked up by its new text, as the edit renamed it in the tree.
    Command(287, Child(view.PlainTree(0), "Edge and core"));
    EXPECT_TRUE(ServerHasKey("ManageView\\View2"));
    answer = CHqViewTreeView::kAnswerYes;
    PageNotes().clear();
    Command(287, Child(view.PlainTree(0), "Edge and core"));
    EXPECT_FALSE(ServerHasKey("ManageView\\View2"));
    EXPECT_EQ(ChildTexts(view.PlainTree(0)), std::vector<std::string>{"Core servers"});
    EXPECT_EQ(document->GetManageViews(0)->size(), 1u);
    // With the group gone the page returns to the root's view, 1 with 0, as when the root is
    // opened by hand.
    EXPECT_EQ(To(60), (std::vector<PageNote>{{60, 2034, 1, 0}}));
    // The list was never cleared, so it covers the whole test: a question for each of the two
    // deletes and no word from the add or the edit.
    EXPECT_TRUE(notices.size() == 2u) << "two questions, no refusal";
}

TEST_F(ViewTreeTest, RefusedChangesLeaveTheGroupsAndTreeAsTheyWere) {
    scriptedStore = true;
    // Both flags are set before the pane is made, though scriptedStore alone has to be.
    storeTakes = false;
    CHqViewTreeView& view = MakePane();
    ViewGroupData* core = document->GetManageViews(0)->front();
    struct Case {
        int tab;
        UINT command;
        const char* item;
        unsigned refusal;
    };
    // Add, edit and delete on both group tabs. A refused add or edit gives the same text, a
    // refused delete another one.
    const Case cases[] = {
        {0, 279, nullptr, 34301},           {0, 282, "Core servers", 34301},
        {0, 287, "Core servers", 33625},    {1, 279, nullptr, 34301},
        {1, 282, "Database checks", 34301}, {1, 287, "Database checks", 33625},
    };
    typedName = "Renamed";
    typedMembers = {"x"};
    for (const Case& c : cases) {
        view.SetCurrentTab(c.tab);
        view.SelectTab(c.tab);
        display->PumpUntilIdle();
        notices.clear();
        PageNotes().clear();
        CDSTreeCtrl& tree = view.CurrentPlainTree();
        const std::vector<std::string> before = ChildTexts(tree);
        Command(c.command, c.item != nullptr ? Child(tree, c.item) : nullptr);
        EXPECT_EQ(ChildTexts(tree), before) << c.tab << " " << c.command;
        ASSERT_FALSE(notices.empty());
        // The last notice is compared because a delete asks its question first.
        EXPECT_EQ(notices.back(), Text(c.refusal)) << c.tab << " " << c.command;
        EXPECT_TRUE(To(c.tab == 0 ? 60 : 61).empty()) << c.tab << " " << c.command;
    }
    EXPECT_EQ(core->zqLable, "Core servers");
    // The dialog had typed the single member "x". Two members mean that the refused edit was put
    // back in full and not just in its name.
    EXPECT_EQ(core->members.size(), 2u);
    EXPECT_EQ(document->GetManageViews(0)->size(), 1u);
    EXPECT_EQ(document->GetMonitorViews(0)->front()->zqLable, "Database checks");
    // One call per case: each command got as far as the store, so the unchanged trees are the
    // result of the refusal and not of a command that never ran.
    EXPECT_EQ(storeCalls.size(), 6u);
}

TEST_F(ViewTreeTest, DeletingTheLastMonitorViewSelectsTheRoot) {
    CHqViewTreeView& view = MakePane(1);
    Command(287, Child(view.PlainTree(1), "Database checks"));
    EXPECT_FALSE(ServerHasKey("MonitorView\\View1"));
    EXPECT_TRUE(ChildTexts(view.PlainTree(1)).empty());
    EXPECT_EQ(view.PlainTree(1).GetSelectedItem(), view.PlainTree(1).GetRootItem());
    // 3 stands with this case alone: the last monitor group is gone. The page event with the
    // root's title goes with it.
    EXPECT_EQ(To(61), (std::vector<PageNote>{{61, 2034, 3, 0}}));
    EXPECT_EQ(Pages(), (std::vector<ViewBusEvent>{{1, 61, Text(34168), nullptr}}));
    EXPECT_TRUE(document->GetMonitorViews(0)->empty());

    // A new monitor view goes to the page without switching to it.
    typedName = "Web checks";
    typedMembers = {"1.SD.2.SubMonitor.OracleSession_1"};
    ViewBusJournal().clear();
    PageNotes().clear();
    Command(279, nullptr);
    EXPECT_EQ(ChildTexts(view.PlainTree(1)), std::vector<std::string>{"Web checks"});
    // Differs from the management groups, where an add shows the new group's page. Here the page
    // gets the message while the bus is asked for nothing.
    EXPECT_TRUE(Pages().empty());
    ASSERT_EQ(To(61).size(), 1u);
    EXPECT_EQ(To(61)[0].wParam, 0u);
}

TEST_F(ViewTreeTest, AutoTopologyTargetAndTheMessagesPassedOn) {
    CHqViewTreeView& view = MakePane();
    // The mode arrives in lParam and the target in wParam, 0 here, which leaves the target null.
    view.SendMessage(2208, 0, 2);
    EXPECT_EQ(view.AutoTopoMode(), 2);
    EXPECT_EQ(view.AutoTopoTarget(), nullptr);
    // Another window may switch the pane to tab 3: mode 2 asks the list page to show all maps.
    view.SetCurrentTab(3);
    view.LoadViewTree();
    display->PumpUntilIdle();
    EXPECT_EQ(To(44), (std::vector<PageNote>{{44, 2163, 0, 0}}));
    EXPECT_EQ(Pages(), (std::vector<ViewBusEvent>{{1, 44, Text(33772), nullptr}}));
    EXPECT_TRUE(view.AutoTopoTree().IsWindowVisible());
    // 2038 with 0 selects nothing when the first map is not the main one (no maps here).
    EXPECT_EQ(view.SendMessage(2038, 0, 0), 0);
    // These are answered with 1 even though no logic tree is installed here to take them.
    EXPECT_EQ(view.SendMessage(2171, 1, 2), 1);
    EXPECT_EQ(view.SendMessage(2173, 1, 2), 1);
    EXPECT_EQ(view.SendMessage(2143, 0, 0), 1);
}

TEST_F(ViewTreeTest, LogicMapTabMadeByClassPassesTheMapMessagesOn) {
    // Before MakePane, which creates the control. Called later, the pane would have no logic tree.
    InstallScriptedLogicTree();
    CHqViewTreeView& view = MakePane();
    ASSERT_NE(view.LogicTreeWindow(), nullptr);
    EXPECT_EQ(::GetParent(view.LogicTreeWindow()), view.m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(view.LogicTreeWindow()),
              static_cast<int>(CHqViewTreeView::kLogicTreeId));
    CDSTreeCtrl* logic = view.LogicTree();
    // The cast shows that the object behind the window is the one Adopt made.
    ASSERT_NE(dynamic_cast<ScriptedLogicTree*>(logic), nullptr);
    EXPECT_EQ(LogicTreesAlive(), 1);

    // Nothing or the root selected: the maps' list page; a map item: the editor with its map.
    struct Row {
        const char* selected;  // null: nothing
        ViewBusEvent page;
    };
    // The first two rows differ in what selectedMap meets, no item or an item without data, and
    // both end at page 112. The third has data, so page 111 gets the item's text and the map's
    // address.
    const Row rows[] = {
        {nullptr, {1, 112, Text(34259), nullptr}},
        {"Maps", {1, 112, Text(34259), nullptr}},
        {"Business view", {1, 111, "Business view", &LogicTreeMap()}},
    };
    for (const Row& row : rows) {
        CDSTreeCtrl::Node* root = logic->GetRootItem();
        // Selected before the journal is cleared, so the page event compared below comes from
        // LoadViewTree.
        logic->SelectItem(row.selected == nullptr               ? nullptr
                          : std::string(row.selected) == "Maps" ? root
                                                                : root->pChild);
        ViewBusJournal().clear();
        view.SetCurrentTab(2);
        view.LoadViewTree();
        display->PumpUntilIdle();
        EXPECT_EQ(Pages(), std::vector<ViewBusEvent>{row.page})
            << (row.selected != nullptr ? row.selected : "none");
        EXPECT_TRUE(logic->IsWindowVisible());
        EXPECT_FALSE(view.AutoTopoTree().IsWindowVisible());
        EXPECT_FALSE(view.PlainTree(0).IsWindowVisible());
    }
    // Another tab hides it again.
    view.SetCurrentTab(0);
    view.SelectTab(0);
    EXPECT_FALSE(logic->IsWindowVisible());

    // 0x87B reaches the tree as 0x80C, 0x87D unchanged, each with its parameters.
    EXPECT_EQ(view.SendMessage(2171, 1, 2), 1);
    EXPECT_EQ(view.SendMessage(2173, 3, 4), 1);
    EXPECT_EQ(LogicTreeNotes(), (std::vector<LogicTreeNote>{{2060, 1, 2}, {2173, 3, 4}}));

    // The control goes with the pane's window.
    view.DestroyWindow();
    display->PumpUntilIdle();
    // The tree was destroyed as a child of the pane and deleted itself. Afterwards the pane must
    // give null and not the old address.
    EXPECT_EQ(LogicTreesAlive(), 0);
    EXPECT_EQ(view.LogicTree(), nullptr);
}

TEST_F(ViewTreeTest, WithoutTheMapEditorsTheLogicTabOpensTheListPage) {
    CHqViewTreeView& view = MakePane();
    EXPECT_EQ(view.LogicTreeWindow(), nullptr);
    EXPECT_EQ(view.LogicTree(), nullptr);
    view.SetCurrentTab(2);
    view.LoadViewTree();
    display->PumpUntilIdle();
    EXPECT_EQ(Pages(), (std::vector<ViewBusEvent>{{1, 112, Text(34259), nullptr}}));
    // The answer is 1 with or without a tree to pass the message to, so a sender cannot tell from
    // it whether anyone took it.
    EXPECT_EQ(view.SendMessage(2171, 1, 2), 1);
    EXPECT_EQ(view.SendMessage(2173, 1, 2), 1);
    EXPECT_TRUE(LogicTreeNotes().empty());
}

// A map the topology editor made below another is filed under that map's item (2143 with the
// owner's node in wParam), a map without an owner under the root.
TEST_F(ViewTreeTest, AMapAddedBelowAnotherIsFiledUnderItsItem) {
    // Children are held as plain pointers to the locals below, so nothing here owns or frees a
    // map.
    struct FakeMap {
        std::string id;
        std::vector<FakeMap*> children;
    };
    FakeMap branch{"Topo.1", {}};
    FakeMap rack{"Topo.1.ST.1", {}};
    FakeMap top{"Topo.2", {}};
    std::vector<FakeMap*> roots{&branch};
    TopoMapSource source;
    // Gives the number of top maps, one at first. It reads roots at the time of the call.
    source.loadFromCache = [&](CHqDataDocoment&, const std::string&) {
        return static_cast<int>(roots.size());
    };
    source.children = [&](CHqDataDocoment&, void* node) {
        std::vector<void*> out;
        // A null node asks for the top level, any other for that map's own children. The list is
        // read on each call, so maps pushed during the test are found.
        for (FakeMap* map : node != nullptr ? static_cast<FakeMap*>(node)->children : roots)
            out.push_back(map);
        return out;
    };
    source.describe = [](void* node, TopoMapInfo& out) {
        out.id = static_cast<FakeMap*>(node)->id;
        out.label = out.id;
        out.map = node;
        return true;
    };
    SetTopoMapSource(std::move(source));
    CHqViewTreeView& view = MakePane();
    display->PumpUntilIdle();
    CAotuTopoTreeCtrl& maps = view.AutoTopoTree();
    // The branch must already have an item, or there would be nothing to file the rack under.
    ASSERT_NE(maps.ItemOfNode(&branch), nullptr);
    // The editor made the rack below the branch: the tree holds it there already.
    branch.children.push_back(&rack);
    EXPECT_EQ(
        view.SendMessage(2143, reinterpret_cast<WPARAM>(&branch), reinterpret_cast<LPARAM>(&rack)),
        1);
    ASSERT_NE(maps.ItemOfNode(&rack), nullptr);
    EXPECT_EQ(maps.ItemOfNode(&rack)->pParent, maps.ItemOfNode(&branch));
    // A second top map. With 0 as the owner it goes under the root item and not under the branch,
    // which is still there.
    roots.push_back(&top);
    EXPECT_EQ(view.SendMessage(2143, 0, reinterpret_cast<LPARAM>(&top)), 1);
    ASSERT_NE(maps.ItemOfNode(&top), nullptr);
    EXPECT_EQ(maps.ItemOfNode(&top)->pParent, maps.GetRootMapItem());
}

TEST_F(ViewTreeTest, TheLoaderIsJoinedWhenThePaneGoes) {
    CHqViewTreeView& view = MakePane();
    // Asked right after the window goes and without a pump, so the thread has to be finished by
    // the time DestroyWindow returns.
    view.DestroyWindow();
    EXPECT_FALSE(view.LoaderRunning());
}

TEST_F(ViewTreeTest, TheLeftFrameMakesThePaneForRowTwo) {
    // The factories are registered by this call, so it comes before the construction. No window is
    // made: the check is that the view code leads to this class and that no row was registered
    // twice.
    RegisterNavigation();
    std::unique_ptr<CHqLeftChildView> made = ConstructLeftPane(kViewCodeViewTree);
    EXPECT_NE(dynamic_cast<CHqViewTreeView*>(made.get()), nullptr);
    EXPECT_TRUE(LeftPanesRegisteredTwice().empty());
}

// Three pictures per language. The pane is made anew in each round, after the language is set, so
// that its texts follow it.
TEST_F(ViewTreeTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        const std::string suffix = language == 1 ? "en" : "zh";
        CHqViewTreeView& view = MakePane();
        view.PlainTree(0).SelectItem(Child(view.PlainTree(0), "Core servers"));
        view.Invalidate(TRUE);
        Shot("views_tree_manage_" + suffix);
        view.SetCurrentTab(4);
        view.SelectTab(4);
        view.Invalidate(TRUE);
        Shot("views_tree_visio_" + suffix);
        view.SetCurrentTab(1);
        view.SelectTab(1);
        // A right click as the tree would report it, with the group selected first so that the
        // menu is the one of an item. The position in the record is in screen coordinates, hence
        // the conversion of the point 60, 80.
        NMDSTREE record{};
        record.hdr.hwndFrom = view.PlainTree(1).m_hWnd;
        record.hdr.idFrom = CHqViewTreeView::kPlainTreeId;
        record.hdr.code = DSTN_RCLICK;
        view.PlainTree(1).SelectItem(Child(view.PlainTree(1), "Database checks"));
        POINT p{60, 80};
        ::ClientToScreen(view.m_hWnd, &p);
        record.pt = p;
        view.Invalidate(TRUE);
        view.SendMessage(WM_NOTIFY, CHqViewTreeView::kPlainTreeId,
                         reinterpret_cast<LPARAM>(&record));
        Shot("views_tree_monitor_menu_" + suffix);
        // The menu is still open after the picture. It is closed with the key before the pane it
        // belongs to is destroyed.
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        pane.reset();
    }
}

}  // namespace
}  // namespace left_test
