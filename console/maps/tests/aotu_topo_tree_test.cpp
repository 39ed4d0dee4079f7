// The auto-topology tree over the document's tree of maps, as the maps area fills it: the maps of
// the stand-in data server read through the document's local copy, in a host window that stands
// in for the view-tree pane, on the headless desktop. Boxes and dialogs are scripted; windows at
// the list page (44) and the editor (109) record what the tree sends them.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "cache_fixture.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/map_label_request.h"
#include "console/common/requests/new_child_map_request.h"
#include "console/controls/menu_data.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"
#include "console/maps/auto_topo_list_view.h"
#include "console/maps/map_keys.h"
#include "console/maps/register.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "console/navigation/topo_map_source.h"
#include "left_frame_fixture.h"
#include "platform/display.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace {

// One message as it arrived. Pointers in wParam and lParam stay raw numbers, fit for comparing
// with a live object's address but not for reading once the sender has gone on; text needed later
// is copied into the second log.
struct PageMessage {
    int page;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window at a page code noting the tree's messages; the editor's 2155 text is copied while
// the tree waits.
class TopoPageRecorder : public CWnd {
public:
    TopoPageRecorder(int code, std::vector<PageMessage>& log, std::vector<std::string>& texts)
        : code_(code), log_(log), texts_(texts) {}
    bool Make() {
        if (!CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0)) return false;
        RegisterViewWindow(code_, m_hWnd);
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == ViewEventMessage(kViewEventShowPage)) {
            // Every window on the bus hears the event: the centre view notes it.
            if (code_ != kViewCodeCenterView) return 1;
            const auto* data = reinterpret_cast<const ShowPageData*>(lParam);
            texts_.push_back("page " + std::to_string(data->pageCode) + " " + data->title);
            return 1;
        }
        // Messages from 2025 to 2399 are noted and still passed on to CWnd below, so the sender
        // gets the base class's answer and not one from the recorder.
        if (message >= 2025 && message < 2400) {
            log_.push_back({code_, message, wParam, lParam});
            if (message == CAotuTopoTreeCtrl::kMapDeletedMessage)
                texts_.push_back(std::string("deleted ") + reinterpret_cast<const char*>(lParam));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int code_;
    std::vector<PageMessage>& log_;
    std::vector<std::string>& texts_;
};

// What the tree sends to pages lands in `received` and `texts`, what it asks the operator in
// `asked`. Tests drive it by mouse, by WM_COMMAND or by direct calls, then compare its items, the
// document's maps and the server's keys, which must agree after a change.
class AotuTopoTreeTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        // A fatal assertion in the base leaves only that function, so it is checked here before
        // the stores that build on it are opened.
        if (HasFatalFailure()) return;
        OpenStores();
        std::filesystem::create_directories(Program() / "topo");
        std::filesystem::create_directories(dir_ / "tmp");
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
        display = std::make_unique<tarvex::display::HeadlessDisplay>(520, 420, RGB(0, 96, 128));
        InitViewEventBus();
        left_test::UseLanguage(1);
        RegisterMaps();
        // An operator who may see the main map (and a map that is gone).
        CHqBaseApp::GetInstance()->GetCurrentUser()->m_topoMaps = {"Topo.404", "Topo.1"};
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Maps", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                                  20, 260, 360, nullptr, nullptr));
        // Recorders, not real pages, stand at 44 and 109; a test that wants the real list page
        // registers its own window at 44 later.
        for (int code : {CAotuTopoTreeCtrl::kMapListPage, CAotuTopoTreeCtrl::kMapEditorPage}) {
            recorders.push_back(std::make_unique<TopoPageRecorder>(code, received, texts));
            ASSERT_TRUE(recorders.back()->Make());
        }
        ASSERT_TRUE(pages.Make());
        RegisterViewWindow(kViewCodeCenterView, pages.m_hWnd);
        tree = std::make_unique<CAotuTopoTreeCtrl>();
        ASSERT_TRUE(tree->Create(CAotuTopoTreeCtrl::kStyle, CRect(0, 0, 260, 360), &host,
                                 CAotuTopoTreeCtrl::kControlId));
        tree->UseDocument(document_.get(), server);
        // `answer` is read when a question is asked, not when the shower is set, so a test can
        // change it between two commands. A question with a caption is noted as "caption: text".
        tree->SetNoticeShower([this](const std::string& text, const std::string& caption, int) {
            asked.push_back(caption.empty() ? text : caption + ": " + text);
            return answer;
        });
    }
    // The tree goes first, while its host window and the document it shows still exist, and the
    // display after the windows. Dialog handlers are cleared too, since those the tests register
    // capture locals of a test body that has already returned.
    void TearDown() override {
        tree.reset();
        recorders.clear();
        // SetUp may have stopped at a failed assertion, so the windows and the display are checked
        // before use.
        if (::IsWindow(pages.m_hWnd)) pages.DestroyWindow();
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        if (display) display->PumpUntilIdle();
        ClearRequestRegistrations();
        SetTopoMapSource({});
        CHqBaseApp::GetInstance()->GetCurrentUser()->m_topoMaps.clear();
        InitViewEventBus();
        AfxDeleteTempMap();
        display.reset();
        left_test::UseLanguage(1);
        ::unsetenv("TMPDIR");
        CacheFixture::TearDown();
    }

    // Loads the maps as the pane's loader does and builds the items.
    void Load() {
        // The maps must be loaded before the message, which builds the items from them. It is
        // sent, not posted, so its result can be checked on the spot.
        EXPECT_GE(tree->LoadFromCache(), 1);
        EXPECT_EQ(tree->SendMessage(CAotuTopoTreeCtrl::kBuildItemsMessage, 0, 0), 1);
        display->PumpUntilIdle();
    }
    // The items' texts depth first, indented by level.
    std::vector<std::string> Items() {
        std::vector<std::string> out;
        Walk(tree->GetRootItem(), 0, out);
        return out;
    }
    // Siblings are followed in the loop and children by recursion, each level adding two spaces:
    // the root at level 0 is flush left, a map directly under it has two spaces and that map's
    // child four, as in "    Floor 1". A null item, as from an empty tree, adds nothing.
    static void Walk(CDSTreeCtrl::Node* item, int level, std::vector<std::string>& out) {
        for (; item != nullptr; item = item->pNext) {
            out.push_back(std::string(2 * level, ' ') + item->szText);
            Walk(item->pChild, level + 1, out);
        }
    }
    CTopoTree& Maps() { return *GetDocumentTopoTree(*document_); }
    void* NodeOf(const std::string& id) { return CTopoTree::FindNode(&Maps(), id); }
    CDSTreeCtrl::Node* ItemOf(const std::string& id) { return tree->ItemOfNode(NodeOf(id)); }
    CMenuData* EntryOf(const std::string& id) { return tree->EntryOf(ItemOf(id)); }
    // Asks the server over a fresh handle instead of the document's copy, so a deletion that
    // reached just the local tree would show. A server that cannot be opened also reads as false;
    // once opened, the handle is closed whether or not the map's key exists.
    bool ServerHas(const std::string& id) {
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey(server, "NNM", "", key, 8) != 1) return false;
        const bool has = ReopenSubKey(key, id, 40) == 1;
        CloseCTHandle(key);
        return has;
    }
    // Failures come back as texts of their own, so a failed comparison tells which step stopped:
    // "<no server>" if the open fails, "<no key>" if the map's key is not there, "<absent>" if the
    // key has no label.
    std::string ServerLabel(const std::string& id) {
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey(server, "NNM", "", key, 8) != 1) return "<no server>";
        CServerMapKeys keys(key);
        const std::string label = keys.ReopenSubKey(id, kMapModeDotted) == 1
                                      ? GetMapString(keys, "Label", "<absent>")
                                      : "<no key>";
        CloseCTHandle(key);
        return label;
    }
    // A right click on the item of `id` (the root for an empty id), as the operator makes it.
    void RightClick(const std::string& id) {
        CDSTreeCtrl::Node* item = id.empty() ? tree->GetRootMapItem() : ItemOf(id);
        ASSERT_NE(item, nullptr) << id;
        // The item is shown first: its branch opened.
        if (!id.empty()) tree->SelectMapItem(NodeOf(id));
        RECT r;
        ASSERT_TRUE(tree->LookupItemRect(item, &r));
        // The item's rectangle is relative to the tree's content, so the origin is added to get a
        // client position before the conversion to screen. With top 60 and origin y -20, the click
        // lands at client y 60 - 20 + 10 = 50.
        POINT p{r.left + tree->GetOrigin().x + 50, r.top + tree->GetOrigin().y + 10};
        ::ClientToScreen(tree->m_hWnd, &p);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        display->Press(1);
        display->PumpUntilIdle();
        display->Release(1);
        display->PumpUntilIdle();
    }
    void DoubleClick(const std::string& id) {
        CDSTreeCtrl::Node* item = id.empty() ? tree->GetRootMapItem() : ItemOf(id);
        ASSERT_NE(item, nullptr) << id;
        // The item is shown first: its branch opened.
        if (!id.empty()) tree->SelectMapItem(NodeOf(id));
        RECT r;
        ASSERT_TRUE(tree->LookupItemRect(item, &r));
        const LPARAM at =
            MAKELPARAM(r.left + tree->GetOrigin().x + 50, r.top + tree->GetOrigin().y + 10);
        // These messages go straight to the tree in client coordinates, so no screen conversion is
        // needed. Down and up come before the double click, as they do from a real mouse.
        tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        tree->SendMessage(WM_LBUTTONUP, 0, at);
        tree->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        display->PumpUntilIdle();
    }
    void Command(UINT id) {
        tree->SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    // Closes a menu a right click left open.
    void CloseMenu() {
        if (CCustomMenu* menu = tree->GetContextMenu()) menu->DestroyMenuWindow();
        display->PumpUntilIdle();
    }
    // Adds a map through the source, as the add command does, and shows it.
    std::string AddMap(const std::string& parent, const std::string& label) {
        // Goes past the dialog, straight to the store. An empty parent means a null owner, which
        // places the map at the top level.
        void* made = nullptr;
        void* owner = parent.empty() ? nullptr : NodeOf(parent);
        EXPECT_EQ(AddTopoMap(*document_, server, owner, label, made), TopoMapResult::kDone);
        // The store call is given the document and the server, not the control, so the new node is
        // handed to the tree here before ItemOf can find it.
        tree->AddMapNode(owner, made);
        TopoMapInfo info;
        EXPECT_TRUE(DescribeTopoMap(made, info));
        return info.id;
    }
    std::vector<UINT> MessagesTo(int page) const {
        std::vector<UINT> out;
        for (const PageMessage& m : received)
            if (m.page == page) out.push_back(m.message);
        return out;
    }
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-maps");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CWnd host;
    std::unique_ptr<CAotuTopoTreeCtrl> tree;
    // This log and `texts` are declared ahead of `recorders` and `pages`, which keep references to
    // them: members are destroyed in reverse order, so the logs outlive their users.
    std::vector<PageMessage> received;
    std::vector<std::string> texts;
    std::vector<std::unique_ptr<TopoPageRecorder>> recorders;
    TopoPageRecorder pages{kViewCodeCenterView, received, texts};
    std::vector<std::string> asked;
    unsigned answer = CAotuTopoTreeCtrl::kAnswerYes;
};

TEST_F(AotuTopoTreeTest, ItemsMirrorTheMapsOfTheLocalCopy) {
    EXPECT_TRUE(CAotuTopoTreeCtrl::RegisterTreeClass());
    // The operator sees only the maps listed for them.
    CHqBaseApp::GetInstance()->GetCurrentUser()->m_topoMaps = {"Topo.1.ST.1"};
    // Floor 1 is listed for the operator while its parent is not, so it rises to the level right
    // under the root instead of being dropped.
    EXPECT_EQ(tree->LoadFromCache(), 1);
    tree->BuildItems();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Topology maps", "  Floor 1"}));
    CHqBaseApp::GetInstance()->GetCurrentUser()->m_topoMaps = {"Topo.404", "Topo.1"};
    // With "Topo.1" listed, its child comes along without being listed itself, and "Topo.404",
    // which no map answers to, adds no item.
    Load();
    EXPECT_EQ(Items(), (std::vector<std::string>{"Topology maps", "  Head office", "    Floor 1"}));
    EXPECT_TRUE(tree->GetRootMapItem()->dwState & DSTIS_EXPANDED);
    CMenuData* entry = EntryOf("Topo.1.ST.1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, CMenuData::kTopologyMap);
    EXPECT_EQ(entry->text.str(), "Topo.1.ST.1");
    EXPECT_EQ(entry->object, NodeOf("Topo.1.ST.1"));
    EXPECT_STREQ(ItemOf("Topo.1")->szImageKey, "NETTOPO_ROOT");
    Shot("auto_topo_tree_en");
    left_test::UseLanguage(2);
    // Items take their texts when they are built, so the change of language needs a rebuild to
    // show; the root's text expected at the end is in this second language.
    tree->SendMessage(CAotuTopoTreeCtrl::kBuildItemsMessage, 0, 0);
    RightClick("Topo.1.ST.1");
    Shot("auto_topo_tree_menu_zh");
    CloseMenu();

    // Without the maps area's source the tree shows its root alone.
    SetTopoMapSource({});
    tree->SendMessage(CAotuTopoTreeCtrl::kBuildItemsMessage, 0, 0);
    EXPECT_EQ(Items(), (std::vector<std::string>{"拓扑图"}));
}

TEST_F(AotuTopoTreeTest, MenusFollowTheSearchStateTheMainMapAndTheClipboard) {
    Load();
    // Expected commands by search state: kind 0 gives 483 and 484, kinds 1 and 2 give 485 in their
    // place, 486 joins when a search server is named, and 367 ends each of these root menus.
    struct RootCase {
        int kind;
        const char* searchServer;
        std::vector<UINT> rows;
    };
    for (const RootCase& c : {RootCase{0, "", {483, 484, 0, 367}}, RootCase{1, "", {485, 0, 367}},
                              RootCase{2, "10.0.0.5", {485, 486, 0, 367}},
                              RootCase{0, "10.0.0.5", {483, 484, 486, 0, 367}}}) {
        tree->m_nSearchKind = c.kind;
        tree->m_strSearchServer = c.searchServer;
        std::vector<UINT> rows;
        for (const auto& row : tree->MenuRowsFor(tree->GetRootMapItem()))
            rows.push_back(row.command);
        EXPECT_EQ(rows, c.rows) << c.kind << " " << c.searchServer;
    }
    tree->m_nSearchKind = 0;
    tree->m_strSearchServer.clear();

    // The main map offers no child map; its child does, literally.
    std::vector<UINT> rows;
    for (const auto& row : tree->MenuRowsFor(ItemOf("Topo.1"))) rows.push_back(row.command);
    EXPECT_EQ(rows, (std::vector<UINT>{300, 271, 262}));
    const auto child = tree->MenuRowsFor(ItemOf("Topo.1.ST.1"));
    ASSERT_EQ(child.size(), 4u);
    EXPECT_EQ(child[3].command, 367u);
    EXPECT_EQ(child[3].caption, "添加子拓扑");

    // Copy from the map's menu: paste joins every menu.
    RightClick("Topo.1.ST.1");
    EXPECT_EQ(tree->GetMenuNode(), NodeOf("Topo.1.ST.1"));
    CloseMenu();
    // Copy takes the node noted by the right click, and that note outlives the menu, which is
    // closed before the command is sent.
    Command(CAotuTopoTreeCtrl::kCommandCopyMap);
    EXPECT_EQ(tree->GetCopiedNode(), NodeOf("Topo.1.ST.1"));
    EXPECT_EQ(tree->MenuRowsFor(tree->GetRootMapItem()).back().command, 263u);
    EXPECT_EQ(tree->MenuRowsFor(ItemOf("Topo.1")).back().command, 263u);
    RightClick("");
    // A right click on the root replaces the noted map with null, which stands for the top level;
    // the paste test relies on this to choose its target.
    EXPECT_EQ(tree->GetMenuNode(), nullptr);
    CloseMenu();
}

TEST_F(AotuTopoTreeTest, DeleteNeedsYesAndSpareMapsWithChildren) {
    Load();
    const std::string a = AddMap("", "Site A");
    const std::string a1 = AddMap(a, "Site A floor");
    const std::string b = AddMap("", "Site B");
    const std::string c = AddMap("", "Site C");
    ASSERT_TRUE(ServerHas(a1));

    // The one map's command: only Yes deletes; No, Cancel and a box that could not be shown
    // (-1) keep it.
    for (unsigned refused : {7u, 2u, static_cast<unsigned>(-1)}) {
        answer = refused;
        tree->SelectItem(ItemOf(c));
        Command(CAotuTopoTreeCtrl::kCommandDeleteMap);
        EXPECT_TRUE(ServerHas(c)) << refused;
        EXPECT_NE(ItemOf(c), nullptr) << refused;
    }
    EXPECT_EQ(asked.size(), 3u);
    asked.clear();

    // Three chosen, one with a child map: one question, the two others deleted.
    answer = CAotuTopoTreeCtrl::kAnswerYes;
    // The child map protects Site A, and the floor below it stays too; the other two go from the
    // server, the document and the items alike. One question covers the three entries.
    tree->DeleteEntries({EntryOf(a), EntryOf(b), EntryOf(c)});
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(ServerHas(a));
    EXPECT_TRUE(ServerHas(a1));
    EXPECT_FALSE(ServerHas(b));
    EXPECT_FALSE(ServerHas(c));
    EXPECT_EQ(NodeOf(b), nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Topology maps", "  Head office", "    Floor 1",
                                                 "  Site A", "    Site A floor"}));
    // The recorder copied the id while the notice was being delivered, so it can be compared
    // although the map is gone.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "deleted " + b), texts.end());
    EXPECT_EQ(MessagesTo(CAotuTopoTreeCtrl::kMapListPage).back(),
              CAotuTopoTreeCtrl::kShowMapListMessage);

    // A copied map that is deleted is no longer offered for pasting.
    tree->SelectItem(ItemOf(a1));
    RightClick(a1);
    CloseMenu();
    Command(CAotuTopoTreeCtrl::kCommandCopyMap);
    // Shows that the copy took hold; without this the null expected after the deletion would prove
    // nothing.
    ASSERT_NE(tree->GetCopiedNode(), nullptr);
    tree->SelectItem(ItemOf(a1));
    Command(CAotuTopoTreeCtrl::kCommandDeleteMap);
    EXPECT_FALSE(ServerHas(a1));
    EXPECT_EQ(tree->GetCopiedNode(), nullptr);
}

TEST_F(AotuTopoTreeTest, ADeletedMapLeavesTheListPageWhicheverWayItWasDeleted) {
    Load();
    const std::string b = AddMap("", "Site B");
    const std::string c = AddMap("", "Site C");
    const std::string d = AddMap("", "Site D");
    // The list page itself at its code, over the document's tree, shown.
    CAutoTopoListView page;
    // The page asks for its top level through this callback, which walks the document's live
    // children at each call, so maps added or deleted since are reflected. The pointers are lent:
    // the document's tree keeps ownership.
    page.m_topLevel = [this] {
        std::vector<CTopoTree*> nodes;
        for (auto& child : Maps().m_children) nodes.push_back(child.get());
        return nodes;
    };
    ASSERT_TRUE(
        page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(300, 20, 700, 320), nullptr, 0));
    // The real page takes over code 44 from the recorder, so notices now change its rows instead
    // of landing in `received`. Registration follows creation because it needs the window handle.
    RegisterViewWindow(CAotuTopoTreeCtrl::kMapListPage, page.m_hWnd);
    auto rows = [&page] {
        std::vector<std::string> labels;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            labels.push_back(page.List().GetItemText(row, 0).str());
        return labels;
    };
    using Labels = std::vector<std::string>;
    ASSERT_EQ(rows(), (Labels{"Head office", "Site B", "Site C", "Site D"}));

    // One row chosen on the page (its 2204 with one record is a single deletion), then the
    // tree's own command: each time the row goes with the map.
    answer = CAotuTopoTreeCtrl::kAnswerYes;
    tree->DeleteEntries({EntryOf(b)});
    EXPECT_FALSE(ServerHas(b));
    EXPECT_EQ(rows(), (Labels{"Head office", "Site C", "Site D"}));
    // A label notice for the last row reads the maps of the rows before it: none is freed
    // (AddressSanitizer).
    CMenuData* last = EntryOf(d);
    ASSERT_NE(last, nullptr);
    page.SendMessage(CAutoTopoListView::kRefreshLabelMessage, reinterpret_cast<WPARAM>(last), 0);
    EXPECT_EQ(rows().back(), "Site D");

    tree->SelectItem(ItemOf(c));
    Command(CAotuTopoTreeCtrl::kCommandDeleteMap);
    EXPECT_FALSE(ServerHas(c));
    EXPECT_EQ(rows(), (Labels{"Head office", "Site D"}));

    // A deletion refused by the operator keeps the row.
    answer = 7;
    tree->DeleteEntries({EntryOf(d)});
    EXPECT_TRUE(ServerHas(d));
    EXPECT_EQ(rows(), (Labels{"Head office", "Site D"}));
    page.DestroyWindow();
    display->PumpUntilIdle();
}

TEST_F(AotuTopoTreeTest, RenameWritesOnlyAChangedLabel) {
    Load();
    std::string typed;
    int runs = 0;
    // `typed` and `runs` are captured by reference, so one handler serves both renames with
    // different input.
    RegisterDialog<MapLabelRequest>([&](HWND, MapLabelRequest& request) -> INT_PTR {
        ++runs;
        // Holds in both runs: the first one writes nothing, so the second is offered "Floor 1"
        // again.
        EXPECT_EQ(request.label, "Floor 1");
        request.label = typed;
        return IDOK;
    });
    typed = "Floor 1";
    tree->SelectItem(ItemOf("Topo.1.ST.1"));
    Command(CAotuTopoTreeCtrl::kCommandRenameMap);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(MessagesTo(CAotuTopoTreeCtrl::kMapListPage).empty());

    typed = "Ground floor";
    Command(CAotuTopoTreeCtrl::kCommandRenameMap);
    EXPECT_EQ(ServerLabel("Topo.1.ST.1"), "Ground floor");
    EXPECT_STREQ(ItemOf("Topo.1.ST.1")->szText, "Ground floor");
    // One message covers both runs, so the unchanged label sent none. Its wParam is the entry of
    // the renamed item, which carries the map's id.
    ASSERT_EQ(MessagesTo(CAotuTopoTreeCtrl::kMapListPage),
              (std::vector<UINT>{CAotuTopoTreeCtrl::kMapLabelChangedMessage}));
    EXPECT_EQ(received.back().wParam, reinterpret_cast<WPARAM>(EntryOf("Topo.1.ST.1")));
    EXPECT_TRUE(asked.empty());
}

TEST_F(AotuTopoTreeTest, NewMapsGoUnderTheRootOrTheChosenMap) {
    Load();
    std::string typed = "Branch";
    RegisterDialog<NewChildMapRequest>([&](HWND, NewChildMapRequest& request) -> INT_PTR {
        request.label = typed;
        return IDOK;
    });
    tree->SelectItem(tree->GetRootMapItem());
    Command(CAotuTopoTreeCtrl::kCommandAddMap);
    // Four items: the root, Head office, Floor 1 and the new map, which comes after its sibling's
    // branch at index 3. The size is asserted before that index is read.
    ASSERT_EQ(Items().size(), 4u);
    EXPECT_EQ(Items()[3], "  Branch");
    EXPECT_EQ(MessagesTo(CAotuTopoTreeCtrl::kMapListPage),
              (std::vector<UINT>{CAotuTopoTreeCtrl::kShowMapListMessage}));

    typed = "Rack row";
    tree->SelectItem(ItemOf("Topo.1.ST.1"));
    Command(CAotuTopoTreeCtrl::kCommandAddMap);
    // Six spaces mean level 3, below Floor 1. Items run depth first, so the new child takes index
    // 3 and Branch moves to 4.
    EXPECT_EQ(Items()[3], "      Rack row");
    const auto& children = static_cast<CTopoTree*>(NodeOf("Topo.1.ST.1"))->m_children;
    ASSERT_EQ(children.size(), 1u);
    const std::string id = children.front()->m_pMap->m_strId;
    // A search back from position 0 can match only at the start, so this is a prefix test: the
    // child's id extends its parent's with ".ST." and a part chosen when it is made.
    EXPECT_EQ(id.rfind("Topo.1.ST.1.ST.", 0), 0u) << id;
    EXPECT_EQ(ServerLabel(id), "Rack row");
    // The list page heard of the map made under the root; a map made below another one is
    // announced to the editor page, with the CTopoly itself, not its tree node, as lParam.
    ASSERT_EQ(MessagesTo(CAotuTopoTreeCtrl::kMapEditorPage),
              (std::vector<UINT>{CAotuTopoTreeCtrl::kChildMapCreatedMessage}));
    EXPECT_EQ(received.back().lParam, reinterpret_cast<LPARAM>(children.front()->m_pMap.get()));

    // No dialog registered: nothing is made.
    ClearRequestRegistrations();
    Command(CAotuTopoTreeCtrl::kCommandAddMap);
    EXPECT_EQ(static_cast<CTopoTree*>(NodeOf("Topo.1.ST.1"))->m_children.size(), 1u);
}

TEST_F(AotuTopoTreeTest, PastedMapBringsItsChildMapsUnderNewKeys) {
    Load();
    RightClick("Topo.1");
    CloseMenu();
    Command(CAotuTopoTreeCtrl::kCommandCopyMap);
    // This right click sets the paste target: the root's menu node is null, so the copy lands
    // beside Head office and not below it.
    RightClick("");
    CloseMenu();
    Command(CAotuTopoTreeCtrl::kCommandPasteMap);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(asked.empty()) << asked.front();
    ASSERT_EQ(Maps().m_children.size(), 2u);
    CTopoTree* copy = Maps().m_children.back().get();
    EXPECT_NE(copy->m_pMap->m_strId, "Topo.1");
    EXPECT_EQ(copy->m_pMap->m_bMainTopo, 0);
    ASSERT_EQ(copy->m_children.size(), 1u);
    EXPECT_TRUE(ServerHas(copy->m_children.front()->m_pMap->m_strId));
    EXPECT_EQ(Items(), (std::vector<std::string>{"Topology maps", "  Head office", "    Floor 1",
                                                 "  Head office", "    Floor 1"}));
    // The source is as it was.
    EXPECT_EQ(static_cast<CTopoTree*>(NodeOf("Topo.1"))->m_children.size(), 1u);
}

TEST_F(AotuTopoTreeTest, OpeningAndSelectingMaps) {
    Load();
    DoubleClick("");
    DoubleClick("Topo.1.ST.1");
    EXPECT_EQ(texts, (std::vector<std::string>{"page 44 Topology maps", "page 109 Floor 1"}));
    EXPECT_EQ(MessagesTo(CAotuTopoTreeCtrl::kMapListPage),
              (std::vector<UINT>{CAotuTopoTreeCtrl::kShowMapListMessage}));

    // 2060 selects the node's item and opens its collapsed ancestors; null selects nothing.
    tree->Expand(tree->GetRootMapItem(), 1);
    tree->SendMessage(CAotuTopoTreeCtrl::kSelectMapMessage, 0, 0);
    EXPECT_NE(tree->GetSelectedItem(), ItemOf("Topo.1"));
    tree->SendMessage(CAotuTopoTreeCtrl::kSelectMapMessage, 0,
                      reinterpret_cast<LPARAM>(NodeOf("Topo.1.ST.1")));
    EXPECT_EQ(tree->GetSelectedItem(), ItemOf("Topo.1.ST.1"));
    // The root was collapsed before the message was sent, so its open state here is the message's
    // doing.
    EXPECT_TRUE(tree->GetRootMapItem()->dwState & DSTIS_EXPANDED);
    EXPECT_TRUE(ItemOf("Topo.1")->dwState & DSTIS_EXPANDED);
}

}  // namespace
