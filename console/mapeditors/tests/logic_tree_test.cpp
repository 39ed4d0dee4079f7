// The logic map tree on the headless screen (1280 x 800) over the stand-in data server with the
// sample set and the document's local copy: the loader by viewer, the items, the menus, new,
// renamed and deleted maps on the server, the messages to the editor and the management page,
// and pictures of the tree in English and Chinese (<build>/artefacts/console/mapeditors/).
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_text_table.h"
#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/logic_map_name_request.h"
#include "console/common/requests/map_label_request.h"
#include "console/controls/menu_data.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/logic_tree_ctrl.h"
#include "console/maps/hq_logic_tp_mng_vw.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/server_map_keys.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/navigation/logic_tree_source.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "sample_server_folder.h"
#include "skin/controls/ds_window_classes.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace logic_tree_test {

using Tree = CLogicTreeCtrl;
using Node = CDSTreeCtrl::Node;

// Stands in for the program's data host. Server address and user id are fixed, and texts come from
// one resource table, which Text() reads too, so an expected string in a test and the string a
// tree shows are looked up the same way.
class LogicTreeHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        // The sign is tested before the cast: -1 turned into unsigned would be looked up as id
        // 4294967295 instead of giving an empty text.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "1"; }
};

// A window at a view code that writes down the messages the tree sends or posts to it; texts
// sent with 0x86B are copied during the send.
class PageRecorder : public CWnd {
public:
    // The log is borrowed, not owned. Both recorders of the fixture write into the same vector, so
    // its entries show the order in which messages arrived across the two windows, and it has to
    // outlive them.
    PageRecorder(int code, std::vector<std::string>& log) : code_(code), log_(log) {}
    bool Make() {
        // The window has no WS_VISIBLE and measures 4 x 4: it exists to have a handle that
        // messages can be sent to. It is registered only once it has one, so a failed creation
        // leaves the view code untouched.
        if (!CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0)) return false;
        RegisterViewWindow(code_, m_hWnd);
        return true;
    }

protected:
    // An entry starts with the view code and the message number in decimal, so 0x86B arriving at
    // the editor's code reads "111 2155 Logic.SD.1.SD.1". Messages other than the three below
    // leave no entry, and every message still goes on to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const std::string head = std::to_string(code_) + " " + std::to_string(message) + " ";
        if (message == Tree::kMapDeletingMessage)
            log_.push_back(head + reinterpret_cast<const char*>(lParam));
        if (message == Tree::kChildMapCreatedMessage)
            log_.push_back(head + reinterpret_cast<CLogicMap*>(lParam)->m_strId);
        // The wParam goes into the entry because it tells what happened to the map: the tests
        // expect 1 after a new map, 3 after a rename and 2 after a delete, as in "112 2182 3
        // Logic.SD.1". The lParam is a node read at delivery, so for a posted message the node
        // must still be alive by then.
        if (message == Tree::kManagePageMessage) {
            const auto* node = reinterpret_cast<CLogicTopoTree*>(lParam);
            log_.push_back(head + std::to_string(wParam) + " " + node->m_pMap->m_strId);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int code_;
    std::vector<std::string>& log_;
};

// One recorded show-page event. The title is a copy and can be compared after the event is over;
// the map is a bare pointer kept for comparing addresses, and the tests do not read through it.
struct ShownPage {
    int source;
    int page;
    std::string title;
    void* map;
};
// The handler below is a plain function with no object of its own, so its records live in a
// function static. That list lasts from one test to the next in the same process, which is why
// SetUp empties it.
std::vector<ShownPage>& ShownPages() {
    static std::vector<ShownPage> pages;
    return pages;
}
// Writes down show-page events and ignores the rest, answering 1 either way. A null title is
// stored as an empty string, since building a std::string from null is not allowed.
int RecordShownPage(HWND, int, int event, int, void* data) {
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        ShownPages().push_back(
            {page->sourceCode, page->pageCode, page->title ? page->title : "", page->mapObject});
    }
    return 1;
}

// Gives each test its own server folder, local copy, recorders and parent window. Much of what the
// tree works with is process-wide (the tree of maps, the data host, the view windows, the
// registered dialogs), so whatever SetUp puts there TearDown takes out again, and a new global
// needs a line in both.
class LogicTreeTest : public SkinDialogFixture<::testing::Test> {
protected:
    LogicTreeTest() : SkinDialogFixture(1280, 800, "artefacts/console/mapeditors") {}

    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        // A tree control shows the process's tree of maps when there is one and does not load
        // again. Dropping it here makes the first tree of the test read this test's data.
        SetLogicMapTree(nullptr);
        ClearRequestRegistrations();
        maps_test::StartSampleServerFolder(
            "logic-tree", {"program/tmp", "program/log", "program/Cache/127.0.0.1"}, dir_, server_);
        // An ASSERT inside the helper leaves the helper alone, not SetUp. Without this check the
        // lines below would go on with a server folder that was not made.
        if (HasFatalFailure()) return;
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        app_->m_strServerAddr = "127.0.0.1";
        CHqDataDocoment& document = app_->GetDataDocument();
        // The document holds this handle for the whole test. The loader reads the maps through it,
        // and TearDown closes it unless the test has already done so.
        ASSERT_EQ(ARB_OpenFile((dir_ / "program/Cache/127.0.0.1/1-group-dev").c_str(),
                               document.m_hGroupCache, 1),
                  1);
        document.m_strGroupCacheFile = "1-group-dev";
        InitViewEventBus();
        SetViewEventHandler(kViewEventShowPage, &RecordShownPage);
        ShownPages().clear();
        // Both codes get their window before any tree exists, so that the first message a tree
        // sends is already recorded.
        for (int code : {Tree::kEditorPage, Tree::kManagePage}) {
            pages_.push_back(std::make_unique<PageRecorder>(code, log_));
            ASSERT_TRUE(pages_.back()->Make());
        }
        // The client area is 280 x 400 (300 - 20 by 420 - 20), the size MakeTree gives its
        // control, so a tree fills its parent exactly.
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Views", WS_POPUP | WS_VISIBLE,
                                     CRect(20, 20, 300, 420), nullptr, 0));
    }
    void TearDown() override {
        // The trees go first. Destroying one waits for its loader, which may still be reading the
        // document and the server that are taken down further below.
        trees_.clear();
        if (::IsWindow(parent_.m_hWnd)) parent_.DestroyWindow();
        for (auto& page : pages_) {
            if (::IsWindow(page->m_hWnd)) page->DestroyWindow();
        }
        pages_.clear();
        // The recorder windows are gone by now; with the codes set to no window, a later send does
        // not find a dead handle.
        RegisterViewWindow(Tree::kEditorPage, nullptr);
        RegisterViewWindow(Tree::kManagePage, nullptr);
        InitViewEventBus();
        ClearRequestRegistrations();
        // This comes after the trees are destroyed because the records of their items point into
        // this tree: the root item's object is the address of its root node.
        SetLogicMapTree(nullptr);
        display_->PumpUntilIdle();
        CHqDataDocoment& document = app_->GetDataDocument();
        // -1 marks a file that is not open. A test may have closed the handle itself and left -1
        // behind, and closing it a second time has to be avoided.
        if (document.m_hGroupCache != reinterpret_cast<void*>(-1))
            ARB_CloseARBFHandle(document.m_hGroupCache);
        document.m_hGroupCache = reinterpret_cast<void*>(-1);
        SkinDialogFixture::TearDown();
        // The pooled handles were opened to this test's server, so the pool goes before the server
        // does.
        DestroyKeyPoolRegistry();
        server_.reset();
        CHqBaseApp::DeleteInstance();
        tarvex::set_program_folder("");
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        SetThreadLocale(1033);
        // With the error code passed in, remove_all reports a failure there instead of throwing,
        // so a folder that cannot be removed does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Switches the thread's locale and the text table together. 1033 picks language 1 of the table
    // and any other locale picks 0, so 2052 gives 0. Nothing here touches a tree that already
    // exists, so a test has to switch before it makes the tree it wants in that language.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }

    // The list of permitted maps is empty, which does not hide anything from an administrator: the
    // first member alone opens all maps. With false in its place the same empty list gives the
    // root without maps.
    static Tree::Viewer Administrator() { return Tree::Viewer{true, {}}; }

    // A tree on the views parent, its items built once its loader has handed over.
    Tree& MakeTree(const Tree::Viewer& viewer = Administrator()) {
        auto tree = std::make_unique<Tree>();
        // Document, viewer and notice shower are set before Create, since the loader may be
        // running as soon as the window exists.
        tree->UseDocument(&app_->GetDataDocument(), "127.0.0.1");
        tree->SetViewer(viewer);
        // Takes the place of the message box. The entry is "caption: text", or the text alone
        // without a caption. answer_ is read at the moment of the question, so a test can change
        // it after the tree was made.
        tree->SetNoticeShower([this](const std::string& text, const std::string& caption, int) {
            notices_.push_back(caption.empty() ? text : caption + ": " + text);
            return answer_;
        });
        EXPECT_TRUE(tree->Create(Tree::kStyle, CRect(0, 0, 280, 400), &parent_, 7));
        // The reference is taken before the pointer moves into trees_. The control itself stays
        // where it is on the heap, so the reference holds until trees_ is cleared.
        Tree& made = *tree;
        trees_.push_back(std::move(tree));
        // Two things are waited for, the end of the loader and the root item, because the items
        // are built after the result is handed over. Pumping lets that handover reach the window.
        // After 20 seconds the loop gives up, so a loader that hangs ends in a failed expectation
        // and not in an endless test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((made.IsLoading() || made.GetRootMapItem() == nullptr) &&
               std::chrono::steady_clock::now() < deadline)
            display_->PumpUntilIdle();
        EXPECT_NE(made.GetRootMapItem(), nullptr);
        return made;
    }

    // The items below `item` as "label[children]", depth first.
    static std::string Shape(const Node* item) {
        // The starting item is not written, so a root without maps gives an empty string. Siblings
        // are parted by commas and children stand in brackets: "Business view[Database
        // tier],Payments" is two top-level maps, the first with one child.
        std::string out;
        for (const Node* child = item->pChild; child != nullptr; child = child->pNext) {
            if (!out.empty()) out += ",";
            out += child->szText;
            if (child->pChild != nullptr) out += "[" + Shape(child) + "]";
        }
        return out;
    }
    // The same of the tree of maps: "id(label)[children]".
    static std::string Shape(const CLogicTopoTree& node) {
        // Leaving out the starting node matters here: the root has no map, and its null m_pMap
        // must not be read.
        std::string out;
        for (const auto& child : node.m_children) {
            if (!out.empty()) out += ",";
            out += child->m_pMap->m_strId + "(" + child->m_pMap->m_strLabel + ")";
            if (!child->m_children.empty()) out += "[" + Shape(*child) + "]";
        }
        return out;
    }
    // Searches below `from` in display order, a child before its own children, and returns the
    // first match or null. `from` itself is not compared. With two equal labels the upper one is
    // found, so tests that add maps give them labels of their own.
    static Node* ItemNamed(Node* from, const std::string& text) {
        for (Node* child = from->pChild; child != nullptr; child = child->pNext) {
            if (text == child->szText) return child;
            if (Node* found = ItemNamed(child, text)) return found;
        }
        return nullptr;
    }
    // The item's centre in client coordinates, its collapsed ancestors expanded first.
    static CPoint CentreOf(Tree& tree, Node* item) {
        // Expand takes 2 to open and 1 to close. An item in a closed branch has no place on the
        // screen, so every closed ancestor up to the top is opened before the rectangle is asked
        // for.
        for (Node* up = item->pParent; up != nullptr; up = up->pParent)
            if (!(up->dwState & DSTIS_EXPANDED)) tree.Expand(up, 2);
        RECT r{};
        EXPECT_TRUE(tree.LookupItemRect(item, &r));
        // Item rectangles are measured in the whole scrolled content, mouse messages in the client
        // area, so the scroll origin is taken off. An item at x 0 to 200 and y 100 to 120 with the
        // origin at (0, 40) gives (100, 70).
        const POINT origin = tree.GetOrigin();
        return CPoint((r.left + r.right) / 2 - origin.x, (r.top + r.bottom) / 2 - origin.y);
    }
    // A right click on the item: it is remembered for the menu's commands.
    static void RightClick(Tree& tree, Node* item) {
        const CPoint at = CentreOf(tree, item);
        // Sent and not posted, so the tree has remembered the item by the time this returns and a
        // command can follow at once.
        tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    }
    // The send runs the command to its end, with the registered dialog and the notices inside it.
    // The pump afterwards delivers what the tree posted, so log_ is complete when this returns.
    void Command(Tree& tree, UINT command) {
        tree.SendMessage(WM_COMMAND, command, 0);
        display_->PumpUntilIdle();
    }
    // A property of a key on the server; "<no key>" or "<absent>" when there is none.
    std::string ServerProp(const std::string& key, const std::string& name) {
        // Asks the server itself and not the local copy or the tree's memory, so the answer shows
        // what was really saved. A failure to get a handle gives "<no handle>", which keeps it
        // apart from a key that does not exist.
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return "<no handle>";
        CServerMapKeys keys(lease.Key());
        if (keys.ReopenSubKey(key, kMapModeDotted) != 1) return "<no key>";
        return GetMapString(keys, name, "<absent>");
    }
    // An empty list can mean a key without subkeys, a missing key or no handle. A comparison with
    // it says something only when the key is known to have subkeys.
    std::list<std::string> ServerSubKeys(const std::string& key) {
        std::list<std::string> names;
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return names;
        CServerMapKeys keys(lease.Key());
        if (keys.ReopenSubKey(key, kMapModeDotted) == 1) keys.SelectSubKeys(names);
        return names;
    }
    // Removes the key behind the tree's back: the maps in memory and the items stay as they were.
    // The tests use it to bring about a save or delete that meets a missing key. True means that
    // the key was there and the server deleted it.
    bool DeleteServerKey(const std::string& key) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return false;
        CServerMapKeys keys(lease.Key());
        return keys.ReopenSubKey(key, kMapModeDotted) == 1 && keys.DeleteKey() == 1;
    }
    // The dialog of a request answered by the test: the result and what it writes back.
    template <class Request>
    void Answer(INT_PTR result, std::function<void(Request&)> fill = {}) {
        // The result and the fill function are captured by value because the dialog is asked for
        // long after Answer has returned. The fill runs for every result, so with IDCANCEL the
        // request comes back with the typed text in it and the tree has to ignore that text. A
        // second Answer for the same request type takes the place of the first.
        RegisterDialog<Request>([this, result, fill](HWND, Request& request) -> INT_PTR {
            ++dialogs_;
            if (fill) fill(request);
            return result;
        });
    }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    CHqBaseApp* app_ = nullptr;
    LogicTreeHost host_;
    CWnd parent_;
    std::vector<std::unique_ptr<PageRecorder>> pages_;
    // Held by pointer so that the references MakeTree hands out stay good when the vector grows.
    std::vector<std::unique_ptr<Tree>> trees_;
    // Entries from both recorders in order of arrival. A test that works in several steps clears
    // it in between, or the entries of the earlier step would count in the later one.
    std::vector<std::string> log_;
    std::vector<std::string> notices_;
    // What the notice shower returns to the tree. Yes by default, so a test about refusing a
    // delete has to set it.
    unsigned answer_ = Tree::kAnswerYes;
    int dialogs_ = 0;
};

TEST_F(LogicTreeTest, LoaderTakesTheViewersMapsFromTheLocalCopy) {
    // The whole sample: one top-level map with one child. Seeing Logic.SD.1 brings its child
    // along, as the cases with a permitted map show.
    const std::string sample = "Logic.SD.1(Business view)[Logic.SD.1.SD.1(Database tier)]";
    const struct {
        const char* name;
        Tree::Viewer viewer;
        std::string shape;
    } cases[] = {
        {"administrator", {true, {}}, sample},
        {"no permitted maps", {false, {}}, ""},
        {"a permitted map by its key", {false, {"Logic.SD.1"}}, sample},
        {"a permitted map by its name below Logic.SD", {false, {"1"}}, sample},
        {"a permitted map that is gone", {false, {"Logic.SD.9", "Logic.SD.1"}}, sample},
        {"only a child map: not a top-level entry",
         {false, {"Logic.SD.1.SD.1"}},
         "Logic.SD.1.SD.1(Database tier)"},
    };
    // LoadLogicTree is called directly and its result stays local, so each case loads afresh and
    // the process's tree remains unset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = Tree::LoadLogicTree(app_->GetDataDocument(), c.viewer);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(Shape(tree->root), c.shape);
        // The root is a plain holder for the top-level maps, whatever the viewer may see. Code
        // that walks the tree has to expect a null map there.
        EXPECT_EQ(tree->root.m_pMap, nullptr);
        // Read for the labels alone: the editor loads a map whole when it shows it.
        for (const auto& map : tree->maps) EXPECT_EQ(map->m_bStale, 1) << map->m_strId;
    }
    // The copy was refreshed from the server before it was read.
    void* key = reinterpret_cast<void*>(-1);
    EXPECT_EQ(
        ARB_OpenKey(app_->GetDataDocument().m_hGroupCache, key, "ZQSE", "Logic.SD.1.SD.1", 40), 1);
    ARB_CloseARBHandle(key);
}

TEST_F(LogicTreeTest, LoaderWithoutLocalCopyGivesTheRootAlone) {
    CHqDataDocoment& document = app_->GetDataDocument();
    ARB_CloseARBFHandle(document.m_hGroupCache);
    // The -1 serves twice: it tells the loader that there is no local copy, and it keeps TearDown
    // from closing the handle again. The server is still running, yet the result is empty, since
    // maps are read through the copy.
    document.m_hGroupCache = reinterpret_cast<void*>(-1);
    auto tree = Tree::LoadLogicTree(document, Administrator());
    EXPECT_TRUE(tree->root.m_children.empty());
    EXPECT_TRUE(tree->maps.empty());
}

// An entry that starts with its container's name and a dot is already a full key; any other is
// joined to the container with a dot, and an empty one stays empty. "Logic.SDX" starts with
// "Logic.SD" but has no dot after it, so it counts as a short name and becomes
// "Logic.SD.Logic.SDX".
TEST_F(LogicTreeTest, EntryNamesBecomeFullKeyNames) {
    const struct {
        const char* container;
        const char* entry;
        const char* key;
    } cases[] = {
        {"Logic.SD", "Logic.SD.4", "Logic.SD.4"},
        {"Logic.SD", "4", "Logic.SD.4"},
        {"Logic.SD.1.SD", "Logic.SD.1.SD.2", "Logic.SD.1.SD.2"},
        {"Logic.SD.1.SD", "2", "Logic.SD.1.SD.2"},
        {"Logic.SD", "Logic.SD", "Logic.SD.Logic.SD"},
        {"Logic.SD", "Logic.SDX", "Logic.SD.Logic.SDX"},
        {"Logic.SD", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tree::EntryKeyName(c.container, c.entry), c.key) << c.entry;
}

TEST_F(LogicTreeTest, ItemsShowTheMapsAndASecondTreeReusesThem) {
    Tree& first = MakeTree();
    ASSERT_NE(GetLogicMapTree(), nullptr);
    EXPECT_STREQ(first.GetRootMapItem()->szText, Text(33728).c_str());
    EXPECT_STREQ(first.GetRootMapItem()->szImageKey, "NETTOPO_ROOT");
    EXPECT_TRUE(first.GetRootMapItem()->dwState & DSTIS_EXPANDED);
    EXPECT_EQ(Shape(first.GetRootMapItem()), "Business view[Database tier]");
    Node* child = ItemNamed(first.GetRootMapItem(), "Database tier");
    ASSERT_NE(child, nullptr);
    EXPECT_STREQ(child->szImageKey, "NETTOPO_ROOT");
    CMenuData* entry = first.EntryOf(child);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, Tree::kKindMap);
    EXPECT_EQ(entry->text.str(), "Logic.SD.1.SD.1");
    EXPECT_EQ(first.EntryOf(first.GetRootMapItem())->kind, Tree::kKindRoot);
    // The record of an item points straight at the shared node, so the tree of maps has to live as
    // long as any control that shows it.
    EXPECT_EQ(first.EntryOf(first.GetRootMapItem())->object, &GetLogicMapTree()->root);

    // The process's tree is built once: a map added to the server now is not read again, and a
    // second tree (even one that may see nothing) shows the same nodes.
    ASSERT_TRUE(DeleteServerKey("Logic.SD.1.SD.1"));
    LogicMapTree* held = GetLogicMapTree();
    Tree& second = MakeTree(Tree::Viewer{false, {}});
    EXPECT_EQ(GetLogicMapTree(), held);
    EXPECT_EQ(Shape(second.GetRootMapItem()), "Business view[Database tier]");
    // The node is shared, the items are not: each control finds its own item for the same node.
    EXPECT_EQ(second.ItemOfNode(GetLogicMapTree()->root.m_children.front().get()),
              second.GetRootMapItem()->pChild);
}

TEST_F(LogicTreeTest, ATreeGoneWhileItsLoaderRunsAndTwoLoadersAtOnce) {
    // Destroyed at once, a number of times: the control waits for its loader, whose result is
    // dropped with it; nothing is handed over and nothing runs on afterwards.
    for (int round = 0; round < 8; ++round) {
        auto tree = std::make_unique<Tree>();
        tree->UseDocument(&app_->GetDataDocument(), "127.0.0.1");
        tree->SetViewer(Administrator());
        ASSERT_TRUE(tree->Create(Tree::kStyle, CRect(0, 0, 280, 400), &parent_, 7));
        // Destroys the control right after its creation, with the loader possibly still at work.
        // The pump that follows gives a late handover the chance to arrive, which would show as a
        // tree of maps that is no longer null.
        tree.reset();
        display_->PumpUntilIdle();
        EXPECT_EQ(GetLogicMapTree(), nullptr) << round;
    }
    // Two trees made before either loader ends: the first result handed over is kept and both
    // show its nodes.
    auto early = std::make_unique<Tree>();
    early->UseDocument(&app_->GetDataDocument(), "127.0.0.1");
    early->SetViewer(Administrator());
    ASSERT_TRUE(early->Create(Tree::kStyle, CRect(0, 0, 280, 400), &parent_, 7));
    Tree& late = MakeTree();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // MakeTree waited for its own tree alone, so the earlier one needs a wait of its own.
    while ((early->IsLoading() || early->GetRootMapItem() == nullptr) &&
           std::chrono::steady_clock::now() < deadline)
        display_->PumpUntilIdle();
    ASSERT_NE(early->GetRootMapItem(), nullptr);
    LogicMapTree* held = GetLogicMapTree();
    ASSERT_NE(held, nullptr);
    for (Tree* tree : {early.get(), &late}) {
        EXPECT_EQ(Shape(tree->GetRootMapItem()), "Business view[Database tier]");
        EXPECT_EQ(tree->ItemOfNode(held->root.m_children.front().get()),
                  tree->GetRootMapItem()->pChild);
    }
    // This tree is not in trees_, so it is destroyed here, while the parent window and the tree of
    // maps still exist.
    early.reset();
}

TEST_F(LogicTreeTest, NonAdministratorWithoutMapsSeesTheRootAlone) {
    Tree& tree = MakeTree(Tree::Viewer{false, {}});
    EXPECT_EQ(tree.GetRootMapItem()->pChild, nullptr);
    // An empty result is still a result: the process's tree exists and has a root without
    // children, which is different from no tree at all.
    EXPECT_EQ(Shape(GetLogicMapTree()->root), "");
}

TEST_F(LogicTreeTest, MenusByItemKind) {
    Tree& tree = MakeTree();
    Node* map = ItemNamed(tree.GetRootMapItem(), "Business view");
    ASSERT_NE(map, nullptr);
    using Rows = std::vector<std::pair<UINT, unsigned>>;
    const auto rows = [&tree](Node* item) {
        Rows out;
        for (const auto& row : tree.MenuRowsFor(item)) out.emplace_back(row.command, row.text);
        return out;
    };
    // Command 407 stands in both menus with a different text, 34537 at the root and 33761 at a
    // map, so a row has to be checked as a pair. The order of the rows counts as well.
    EXPECT_EQ(rows(tree.GetRootMapItem()), (Rows{{407, 34537}}));
    EXPECT_EQ(rows(map), (Rows{{257, 33158}, {271, 33520}, {407, 33761}}));
    EXPECT_EQ(rows(nullptr), Rows{});
    for (unsigned text : {33158u, 33520u, 33761u, 34537u, 33728u, 33987u})
        EXPECT_FALSE(Text(static_cast<int>(text)).empty()) << text;

    // A right click remembers the item's record and shows the menu at the cursor.
    RightClick(tree, map);
    EXPECT_EQ(tree.GetMenuEntry(), tree.EntryOf(map));
    EXPECT_EQ(tree.GetSelectedItem(), map);
    ASSERT_NE(tree.GetContextMenu(), nullptr);
}

TEST_F(LogicTreeTest, DoubleClicksOpenTheManagementPageOrTheEditor) {
    Tree& tree = MakeTree();
    Node* map = ItemNamed(tree.GetRootMapItem(), "Database tier");
    ASSERT_NE(map, nullptr);
    // The clicks go to the root first and to the map second, which fixes the order of the two
    // recorded pages. The root opens page 112 without a map; a map opens page 111 with its label
    // as the title.
    for (Node* item : {tree.GetRootMapItem(), map}) {
        const CPoint at = CentreOf(tree, item);
        tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    ASSERT_EQ(ShownPages().size(), 2u);
    EXPECT_EQ(ShownPages()[0].source, 20);
    EXPECT_EQ(ShownPages()[0].page, 112);
    EXPECT_EQ(ShownPages()[0].title, Text(34259));
    EXPECT_EQ(ShownPages()[0].map, nullptr);
    EXPECT_EQ(ShownPages()[1].source, 111);
    EXPECT_EQ(ShownPages()[1].page, 111);
    EXPECT_EQ(ShownPages()[1].title, "Database tier");
    // The page receives the map's record, not the node that holds it, hence FindMap and not
    // FindNode.
    EXPECT_EQ(ShownPages()[1].map,
              CLogicTopoTree::FindMap(&GetLogicMapTree()->root, "Logic.SD.1.SD.1"));
}

TEST_F(LogicTreeTest, NewChildMapsGoToTheServerBelowTheRightClickedItem) {
    Tree& tree = MakeTree();
    // The expectations inside the fill run while the dialog would be open, so they check what the
    // tree had put into the request before the operator types anything.
    Answer<LogicMapNameRequest>(IDOK, [this](LogicMapNameRequest& request) {
        EXPECT_EQ(request.title, Text(33987));
        EXPECT_EQ(request.label, Text(34663));
        request.name = "Payments";
    });
    // Below the root: a new top-level map.
    RightClick(tree, tree.GetRootMapItem());
    Command(tree, Tree::kCommandNewMapGroup);
    ASSERT_EQ(log_.size(), 2u);
    LogicMapTree& maps = *GetLogicMapTree();
    ASSERT_EQ(maps.root.m_children.size(), 2u);
    // The last part of the new key is not known beforehand. The test takes the id from the tree of
    // maps, checks its beginning (rfind with position 0 matches at the start alone) and uses it
    // for the later comparisons.
    const std::string top = maps.root.m_children.back()->m_pMap->m_strId;
    EXPECT_EQ(top.rfind("Logic.SD.", 0), 0u) << top;
    EXPECT_EQ(ServerProp(top, "zqlabel"), "Payments");
    // Sent to the editor at once, posted to the management page.
    EXPECT_EQ(log_[0], "111 407 " + top);
    EXPECT_EQ(log_[1], "112 2182 1 " + top);
    EXPECT_EQ(Shape(tree.GetRootMapItem()), "Business view[Database tier],Payments");

    // Below a map: a key below "<map>.SD".
    log_.clear();
    Answer<LogicMapNameRequest>(IDOK, [](LogicMapNameRequest& request) { request.name = "Web"; });
    RightClick(tree, ItemNamed(tree.GetRootMapItem(), "Database tier"));
    Command(tree, Tree::kCommandNewMapGroup);
    // Looked up by id in the tree of maps. The new map must hang below this node as well as below
    // the item on the screen.
    CLogicTopoTree* tier = CLogicTopoTree::FindNode(&maps.root, "Logic.SD.1.SD.1");
    ASSERT_NE(tier, nullptr);
    ASSERT_EQ(tier->m_children.size(), 1u);
    const std::string below = tier->m_children.front()->m_pMap->m_strId;
    EXPECT_EQ(below.rfind("Logic.SD.1.SD.1.SD.", 0), 0u) << below;
    EXPECT_EQ(ServerProp(below, "zqlabel"), "Web");
    EXPECT_EQ(Shape(tree.GetRootMapItem()), "Business view[Database tier[Web]],Payments");
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(LogicTreeTest, NewChildMapRefusedOrFailedChangesNothing) {
    Tree& tree = MakeTree();
    Node* tier = ItemNamed(tree.GetRootMapItem(), "Database tier");
    ASSERT_NE(tier, nullptr);
    // Taken before the first case. Each case has to leave this list as it is, so a map that was
    // made and then not shown would be noticed here.
    const std::list<std::string> before = ServerSubKeys("Logic.SD");
    struct Case {
        const char* name;
        INT_PTR result;
        bool rightClick;
        bool parentGone;
        std::vector<std::string> notices;
    };
    // The order of the cases matters. The one without a remembered item comes first, because a
    // right click in a case stays remembered for the next. The one that deletes the parent's key
    // comes last, because the key does not come back.
    for (const Case& c : std::vector<Case>{
             {"no remembered item", IDOK, false, false, {}},
             {"Cancel", IDCANCEL, true, false, {}},
             {"no dialog", -1, true, false, {}},
             {"the parent's key is gone", IDOK, true, true, {Text(33519)}},
         }) {
        SCOPED_TRACE(c.name);
        notices_.clear();
        log_.clear();
        ClearRequestRegistrations();
        // With -1 nothing is registered at all, so the request finds no dialog to show.
        if (c.result != -1)
            Answer<LogicMapNameRequest>(c.result,
                                        [](LogicMapNameRequest& request) { request.name = "X"; });
        if (c.parentGone) {
            ASSERT_TRUE(DeleteServerKey("Logic.SD.1.SD.1"));
        }
        if (c.rightClick) RightClick(tree, tier);
        Command(tree, Tree::kCommandNewMapGroup);
        EXPECT_EQ(notices_, c.notices);
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(Shape(tree.GetRootMapItem()), "Business view[Database tier]");
        EXPECT_EQ(ServerSubKeys("Logic.SD"), before);
    }
}

TEST_F(LogicTreeTest, RenameActsOnOkAndTellsThePageOnlyAfterASave) {
    Tree& tree = MakeTree();
    Node* map = ItemNamed(tree.GetRootMapItem(), "Business view");
    ASSERT_NE(map, nullptr);
    CLogicMap* record = CLogicTopoTree::FindMap(&GetLogicMapTree()->root, "Logic.SD.1");
    ASSERT_NE(record, nullptr);
    struct Case {
        const char* name;
        INT_PTR result;  // -1: no dialog registered
        const char* typed;
        bool keyGone;
        const char* item;
        const char* memory;
        const char* stored;
        std::vector<std::string> log;
        std::vector<std::string> notices;
    };
    // The cases build on each other: "Sales" from the fourth is the state in which the fifth
    // begins. That one expects the item to keep "Sales" while the record in memory already holds
    // "Orders", as the label is set before the save and the item is changed after it.
    for (const Case& c : std::vector<Case>{
             {"Cancel after typing",
              IDCANCEL,
              "Typed",
              false,
              "Business view",
              "Business view",
              "Business view",
              {},
              {}},
             {"no dialog",
              -1,
              "Typed",
              false,
              "Business view",
              "Business view",
              "Business view",
              {},
              {}},
             {"OK with the same name",
              IDOK,
              "Business view",
              false,
              "Business view",
              "Business view",
              "Business view",
              {},
              {}},
             {"OK with a new name",
              IDOK,
              "Sales",
              false,
              "Sales",
              "Sales",
              "Sales",
              {"112 2182 3 Logic.SD.1"},
              {}},
             {"the key is gone",
              IDOK,
              "Orders",
              true,
              "Sales",
              "Orders",
              "<no key>",
              {},
              {Text(33922)}},
         }) {
        SCOPED_TRACE(c.name);
        notices_.clear();
        log_.clear();
        ClearRequestRegistrations();
        if (c.result != -1)
            Answer<MapLabelRequest>(c.result, [&c, record](MapLabelRequest& request) {
                // The request has to arrive with the map's present label, which is what the
                // operator sees in the field before typing.
                EXPECT_EQ(request.label, record->m_strLabel);
                request.label = c.typed;
            });
        if (c.keyGone) {
            ASSERT_TRUE(DeleteServerKey("Logic.SD.1"));
        }
        // Rename works on the selected item, so no right click is needed, unlike the command for a
        // new map, which takes the remembered item.
        tree.SelectItem(map);
        Command(tree, Tree::kCommandRenameMap);
        display_->PumpUntilIdle();
        EXPECT_STREQ(map->szText, c.item);
        EXPECT_EQ(record->m_strLabel, c.memory);
        // For the missing key "<no key>" is expected, which also shows that a failed rename does
        // not create the key again.
        EXPECT_EQ(ServerProp("Logic.SD.1", "zqlabel"), c.stored);
        EXPECT_EQ(log_, c.log);
        EXPECT_EQ(notices_, c.notices);
        if (!c.keyGone) {
            // The map's stored lists stay as they were: the tree read its label alone.
            EXPECT_EQ(ServerProp("Logic.SD.1.prop.monitor", "1.SD.1.SubMonitor.Ping_1"), "");
            EXPECT_EQ(ServerSubKeys("Logic.SD.1.prop.quota").size(), 2u);
        }
    }
}

TEST_F(LogicTreeTest, OnlyYesDeletesAndAGoneKeyKeepsTheItem) {
    Tree& tree = MakeTree();
    struct Case {
        const char* name;
        unsigned answer;
        bool keyGone;
        bool deleted;
        std::vector<std::string> notices;
    };
    // The notice shower puts the caption in front, so the expected entry is text 201, a colon and
    // text 33767.
    const std::string question = Text(201) + ": " + Text(33767);
    // The answers are the system's button values: 7 is No, 2 is Cancel and 6 is Yes. -1 as
    // unsigned is 4294967295, and like any value other than 6 it must not delete. The case with
    // the missing key stands last, since the ones before it check the key on the server.
    for (const Case& c : std::vector<Case>{
             {"No", 7, false, false, {question}},
             {"no box (-1)", static_cast<unsigned>(-1), false, false, {question}},
             {"Cancel", 2, false, false, {question}},
             {"Yes on a gone key", 6, true, false, {question, Text(33642)}},
         }) {
        SCOPED_TRACE(c.name);
        notices_.clear();
        log_.clear();
        answer_ = c.answer;
        if (c.keyGone) {
            ASSERT_TRUE(DeleteServerKey("Logic.SD.1.SD.1"));
        }
        Node* tier = ItemNamed(tree.GetRootMapItem(), "Database tier");
        ASSERT_NE(tier, nullptr);
        tree.SelectItem(tier);
        Command(tree, Tree::kCommandDeleteMap);
        EXPECT_EQ(notices_, c.notices);
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(Shape(tree.GetRootMapItem()), "Business view[Database tier]");
        if (!c.keyGone) {
            EXPECT_EQ(ServerProp("Logic.SD.1.SD.1", "zqlabel"), "Database tier");
        }
    }
}

TEST_F(LogicTreeTest, YesDeletesTheKeyTellsThePagesAndDropsTheItems) {
    Tree& tree = MakeTree();
    // A child is made below the map first, so that the delete has to drop a whole branch and not a
    // single item.
    Answer<LogicMapNameRequest>(IDOK, [](LogicMapNameRequest& request) { request.name = "Web"; });
    RightClick(tree, ItemNamed(tree.GetRootMapItem(), "Database tier"));
    Command(tree, Tree::kCommandNewMapGroup);
    // Making the child has logged two entries of its own, which would otherwise stand before those
    // of the delete.
    log_.clear();
    CLogicTopoTree* tier = CLogicTopoTree::FindNode(&GetLogicMapTree()->root, "Logic.SD.1.SD.1");
    ASSERT_NE(tier, nullptr);
    // Copied before the delete, to compare afterwards with what the retired node still holds.
    const std::string web = tier->m_children.front()->m_pMap->m_strId;

    answer_ = Tree::kAnswerYes;
    tree.SelectItem(ItemNamed(tree.GetRootMapItem(), "Database tier"));
    Command(tree, Tree::kCommandDeleteMap);
    // The editor gets the key name as text and hears of the delete first; the management page gets
    // the node, with 2 for a deleted map.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"111 2155 Logic.SD.1.SD.1", "112 2182 2 Logic.SD.1.SD.1"}));
    EXPECT_EQ(Shape(tree.GetRootMapItem()), "Business view");
    EXPECT_EQ(Shape(GetLogicMapTree()->root), "Logic.SD.1(Business view)");
    EXPECT_EQ(ServerProp("Logic.SD.1.SD.1", "zqlabel"), "<no key>");
    // Only the map's own key goes; the page's node stays valid, its records too.
    ASSERT_EQ(GetLogicMapTree()->retired.size(), 1u);
    // The node moves to the retired list instead of being freed, at the same address as before.
    // The message to the management page carries a pointer to it and is read later, so freeing it
    // at once would leave that pointer dangling.
    EXPECT_EQ(GetLogicMapTree()->retired.front().get(), tier);
    EXPECT_EQ(tree.ItemOfNode(tier), nullptr);
    // The right click above had remembered this very item's record. The record goes with the item,
    // so the remembered pointer has to be cleared, or the next menu command would use it.
    EXPECT_EQ(tree.GetMenuEntry(), nullptr);
    EXPECT_EQ(tree.ItemOfNode(tier->m_children.front().get()), nullptr);
    EXPECT_EQ(tier->m_children.front()->m_pMap->m_strId, web);
}

TEST_F(LogicTreeTest, SelectAndAddedMapMessages) {
    Tree& tree = MakeTree();
    LogicMapTree& maps = *GetLogicMapTree();
    Node* business = ItemNamed(tree.GetRootMapItem(), "Business view");
    ASSERT_NE(business, nullptr);
    tree.Expand(business, 1);  // collapse
    ASSERT_FALSE(business->dwState & DSTIS_EXPANDED);
    CLogicTopoTree* tier = CLogicTopoTree::FindNode(&maps.root, "Logic.SD.1.SD.1");
    tree.SendMessage(Tree::kSelectMapNodeMessage, 0, reinterpret_cast<LPARAM>(tier));
    EXPECT_EQ(tree.GetSelectedItem(), tree.ItemOfNode(tier));
    EXPECT_TRUE(business->dwState & DSTIS_EXPANDED);
    // A null node is accepted and changes nothing: the selection stays where the message before
    // had put it.
    tree.SendMessage(Tree::kSelectMapNodeMessage, 0, 0);
    EXPECT_EQ(tree.GetSelectedItem(), tree.ItemOfNode(tier));

    // Maps the editor made: below their owner when it is shown, else below the root.
    const struct {
        const char* id;
        const char* label;
        std::string shape;
    } cases[] = {
        {"Logic.SD.1.SD.1.SD.3", "Cache tier", "Business view[Database tier[Cache tier]]"},
        {"Logic.SD.7.SD.2", "Orphan", "Business view[Database tier[Cache tier]],Orphan"},
        {"Logic.SD.8", "Top", "Business view[Database tier[Cache tier]],Orphan,Top"},
    };
    // The owner is read from the id by taking off the last ".SD.n". Logic.SD.1.SD.1.SD.3 belongs
    // to Logic.SD.1.SD.1, which is shown. Logic.SD.7.SD.2 belongs to Logic.SD.7, which is not, so
    // it lands below the root. Logic.SD.8 is a top-level map anyway.
    for (const auto& c : cases) {
        auto map = std::make_unique<CLogicMap>();
        map->m_strId = c.id;
        map->m_strLabel = c.label;
        EXPECT_EQ(tree.SendMessage(Tree::kMapAddedMessage, 0, reinterpret_cast<LPARAM>(map.get())),
                  1);
        // The message lends the map and does not hand it over: the new node keeps a bare pointer
        // to it. Moving it into maps.maps keeps it alive as long as the node.
        maps.maps.push_back(std::move(map));
        EXPECT_EQ(Shape(tree.GetRootMapItem()), c.shape) << c.id;
    }
    EXPECT_NE(CLogicTopoTree::FindNode(tier, "Logic.SD.1.SD.1.SD.3"), nullptr);
}

TEST_F(LogicTreeTest, WindowClassIsOursOrRefused) {
    // Called twice on purpose: the second call finds the class already registered and has to
    // accept it as its own.
    EXPECT_TRUE(Tree::RegisterWindowClass());
    EXPECT_TRUE(Tree::RegisterWindowClass());
    WNDCLASS existing{};
    ASSERT_TRUE(GetClassInfo(skin::DSWindowClassInstance(), Tree::kClassName, &existing));
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style; without it a double click
    // would arrive as two single ones and open no page.
    EXPECT_TRUE(existing.style & CS_DBLCLKS);
    EXPECT_EQ(existing.hbrBackground, nullptr);
}

// The views pane with the map editors' tree: made by its class in the logic-map tab, the tab
// opening the selected map, the pane passing the map messages on.
class ViewsPaneLogicTabTest : public LogicTreeTest {
protected:
    // Adds what the views pane needs on top of the base fixture: the app's text table, the tree
    // class as the pane's source for its logic-map tab, and a tree of maps loaded in advance, so
    // that the pane's tree has its maps at hand.
    void SetUp() override {
        LogicTreeTest::SetUp();
        if (HasFatalFailure()) return;
        CHqBaseAppTestAccess::SetTextTable(*app_, &host_.texts);
        CLogicTreeCtrl::RegisterWithViewsPane();
        SetLogicMapTree(Tree::LoadLogicTree(app_->GetDataDocument(), Administrator()));
    }
    // Undoes SetUp in reverse. The pane and the tree inside it go before the base class drops the
    // parent window and the maps, and the app gives back the text table, which belongs to the
    // fixture's host.
    void TearDown() override {
        if (pane_ && ::IsWindow(pane_->m_hWnd)) pane_->DestroyWindow();
        pane_.reset();
        SetLogicTreeSource({});
        if (app_ != nullptr) CHqBaseAppTestAccess::SetTextTable(*app_, nullptr);
        LogicTreeTest::TearDown();
    }
    // The pane on the views parent, its logic-map tab current and the tree's items built.
    CHqViewTreeView& MakePane() {
        // The base fixture's parent is 400 high; it is enlarged to 600 so that the pane is not cut
        // off in the pictures.
        parent_.MoveWindow(20, 20, 280, 600);
        pane_ = std::make_unique<CHqViewTreeView>();
        pane_->UseDocument(&app_->GetDataDocument(), "127.0.0.1");
        EXPECT_TRUE(pane_->Create(nullptr, "Views", WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 600),
                                  &parent_, 2));
        RegisterViewWindow(kViewCodeViewTree, pane_->m_hWnd);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The pane may have no tree yet, so the pointer is tested before the root item is asked
        // for. As in MakeTree, the deadline turns a hang into a failure.
        while ((PaneTree() == nullptr || PaneTree()->GetRootMapItem() == nullptr) &&
               std::chrono::steady_clock::now() < deadline)
            display_->PumpUntilIdle();
        EXPECT_NE(PaneTree(), nullptr);
        ShowLogicTab();
        return *pane_;
    }
    // Null when the pane has no logic tree or one of another class, so a result that is not null
    // also proves that the registered class was used. The pane itself must exist.
    Tree* PaneTree() const { return dynamic_cast<Tree*>(pane_->LogicTree()); }
    // Makes tab 2 current and loads it, which opens the page for the selected item. Every call
    // therefore records a shown page. MakePane ends with one such call, so a test that counts
    // pages starts with one entry or clears the list first.
    void ShowLogicTab() {
        pane_->SetCurrentTab(2);
        pane_->LoadViewTree();
        pane_->RecalcTitleLayout();
        pane_->Invalidate(TRUE);
        display_->PumpUntilIdle();
    }

    std::unique_ptr<CHqViewTreeView> pane_;
};

TEST_F(ViewsPaneLogicTabTest, ThePaneMakesTheTreeAndItsTabOpensTheSelectedMap) {
    CHqViewTreeView& pane = MakePane();
    Tree* tree = PaneTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(::GetParent(tree->m_hWnd), pane.m_hWnd);
    EXPECT_EQ(tree->GetDlgCtrlID(), 303);
    EXPECT_TRUE(tree->IsWindowVisible());
    EXPECT_EQ(Shape(tree->GetRootMapItem()), "Business view[Database tier]");
    EXPECT_STREQ(tree->GetRootMapItem()->szText, Text(33728).c_str());
    // Nothing selected: the maps' list page.
    ASSERT_EQ(ShownPages().size(), 1u);
    // Pages opened by the pane's tab carry source 7, whereas a double click in the tree gives 20
    // for the root and 111 for a map.
    EXPECT_EQ(ShownPages()[0].source, 7);
    EXPECT_EQ(ShownPages()[0].page, 112);
    EXPECT_EQ(ShownPages()[0].title, Text(34259));
    EXPECT_EQ(ShownPages()[0].map, nullptr);

    // 0x87B from the editor selects the map's item; the tab then opens that map.
    LogicMapTree& maps = *GetLogicMapTree();
    CLogicTopoTree* tier = CLogicTopoTree::FindNode(&maps.root, "Logic.SD.1.SD.1");
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(pane.SendMessage(0x87B, 0, reinterpret_cast<LPARAM>(tier)), 1);
    EXPECT_EQ(tree->GetSelectedItem(), tree->ItemOfNode(tier));
    ShownPages().clear();
    ShowLogicTab();
    ASSERT_EQ(ShownPages().size(), 1u);
    EXPECT_EQ(ShownPages()[0].source, 7);
    EXPECT_EQ(ShownPages()[0].page, 111);
    EXPECT_EQ(ShownPages()[0].title, "Database tier");
    EXPECT_EQ(ShownPages()[0].map, tier->m_pMap);
    // The root selected: the list page again.
    tree->SelectItem(tree->GetRootMapItem());
    ShownPages().clear();
    ShowLogicTab();
    ASSERT_EQ(ShownPages().size(), 1u);
    EXPECT_EQ(ShownPages()[0].page, 112);

    // 0x87D from the editor puts its new map below the map it belongs to.
    auto made = std::make_unique<CLogicMap>();
    made->m_strId = "Logic.SD.1.SD.4";
    made->m_strLabel = "Web tier";
    EXPECT_EQ(pane.SendMessage(0x87D, 0, reinterpret_cast<LPARAM>(made.get())), 1);
    // As with the message sent to the tree itself, ownership stays with the sender, and the map
    // has to be stored where it outlives its node.
    maps.maps.push_back(std::move(made));
    EXPECT_EQ(Shape(tree->GetRootMapItem()), "Business view[Database tier,Web tier]");

    // The tree goes with the pane's window.
    const HWND window = tree->m_hWnd;
    pane.DestroyWindow();
    display_->PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
    // Looks at MFC's own table of windows as well: the control object has to be detached from the
    // handle, not just the window destroyed.
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

TEST_F(ViewsPaneLogicTabTest, ADeleteStartedOnTheMapsListPageAsksTheOperatorOnce) {
    MakePane();
    Tree* tree = PaneTree();
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> questions;
    // Replaces the shower so that questions from the tree and from the page land in one list,
    // marked by their source. The tree would be answered Yes, so if it did ask, the delete would
    // still go through and the extra question would show in the list.
    tree->SetNoticeShower([&questions](const std::string& text, const std::string&, int) {
        questions.push_back("tree " + text);
        return static_cast<unsigned>(Tree::kAnswerYes);
    });
    // The maps' list page at its code over the same tree of maps, as the centre frame shows it.
    HqLogicTpMngVw page;
    page.m_notice = [&questions](const std::string& text, const std::string&, int) {
        questions.push_back("page " + text);
        return static_cast<unsigned>(IDOK);
    };
    ASSERT_TRUE(
        page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(320, 20, 900, 400), nullptr, 0));
    RegisterViewWindow(HqLogicTpMngVw::kPageCode, page.m_hWnd);
    page.ReapplyTab();
    // The list page shows top-level maps, so the sample gives one row, and row 0 is Logic.SD.1.
    ASSERT_EQ(page.List().GetItemCount(), 1);
    page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page.SendMessage(WM_COMMAND, HqLogicTpMngVw::kDeleteCommand, 0);
    display_->PumpUntilIdle();
    // One question, the page's; the tree deleted the map it was told to select.
    EXPECT_EQ(questions, std::vector<std::string>{"page " + Text(33767)});
    EXPECT_EQ(ServerProp("Logic.SD.1", "zqlabel"), "<no key>");
    // The child map leaves the tree along with its parent, so nothing is left below the root.
    EXPECT_EQ(Shape(tree->GetRootMapItem()), "");
    EXPECT_EQ(page.List().GetItemCount(), 0);
    // The page is a local whose notice writes into the local list of questions, so its window is
    // closed and the remaining messages are delivered before both go out of scope.
    page.DestroyWindow();
    display_->PumpUntilIdle();
}

TEST_F(ViewsPaneLogicTabTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {1033u, 2052u}) {
        // The language is set before the pane is made, because the texts are fetched while it is
        // built. The tree of maps is kept over both rounds, so map labels look the same in both
        // pictures.
        UseLanguage(locale);
        CHqViewTreeView& pane = MakePane();
        Tree* tree = PaneTree();
        ASSERT_NE(tree, nullptr);
        // Selected as the editor asks for it: the collapsed owner opens.
        CLogicTopoTree* tier =
            CLogicTopoTree::FindNode(&GetLogicMapTree()->root, "Logic.SD.1.SD.1");
        ASSERT_NE(tier, nullptr);
        pane.SendMessage(0x87B, 0, reinterpret_cast<LPARAM>(tier));
        ShowLogicTab();
        Shot(locale == 1033u ? "views_pane_logic_tab_en" : "views_pane_logic_tab_zh");
        // The next round's MakePane replaces pane_, so the old window is closed first, while its
        // object is still there.
        pane.DestroyWindow();
        display_->PumpUntilIdle();
    }
}

TEST_F(LogicTreeTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {1033u, 2052u}) {
        UseLanguage(locale);
        // Dropping the maps makes the new tree run its loader again. No control still points into
        // them: trees_ is empty in the first round, and each round clears it at its end.
        SetLogicMapTree(nullptr);
        trees_.clear();
        Tree& tree = MakeTree();
        EXPECT_STREQ(tree.GetRootMapItem()->szText, Text(33728).c_str());
        // The right click selects the first map as well, so the picture shows a selected item.
        RightClick(tree, tree.GetRootMapItem()->pChild);
        display_->PumpUntilIdle();
        Shot(locale == 1033u ? "logic_tree_en" : "logic_tree_zh");
        trees_.clear();
        display_->PumpUntilIdle();
    }
}

}  // namespace logic_tree_test
