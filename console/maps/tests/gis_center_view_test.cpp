// The GIS map page on the headless screen (1920 x 1080) over the generated base map and the
// sample's GIS points and links with their interface monitors (the stand-in data server in
// process): navigation, the menus per item kind, double clicks, deleting a point with its
// links, adding and editing links through their requests, the missing item set; pictures in
// English and Chinese (<build>/artefacts/console/maps/gis_page_*.png).
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/controls/menu_data.h"
#include "console/core/document_slots.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/center_page_table.h"
#include "console/frame/custom_menu.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/gis_dot_set_request.h"
#include "console/maps/gis_item_states.h"
#include "console/maps/gis_line_set_request.h"
#include "console/maps/gis_link_figures.h"
#include "console/maps/hq_gis_center_view.h"
#include "console/maps/register.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "gis/map_control.h"
#include "gis/map_data.h"
#include "platform/paths.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace {

// Serves the page's texts from a resource table the fixture can switch between languages. A
// negative id gives an empty text instead of being cast to a huge unsigned one.
class GisPageTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

// What the page sent the views tree and fired as view event 1.
struct Seen {
    // The starting values stand for nothing received. Tests put a fresh Seen in place before an
    // action that should send nothing, then check that kind and event count are still 0.
    int treeKind = 0;
    std::string treeText;
    int pageCode = 0;
    std::string title;
    void* map = nullptr;
    int events = 0;
};
// Global because a window procedure and a plain event handler get no pointer to the fixture; SetUp
// resets it so that nothing carries over from the test before.
Seen g_seen;

// Plays the views tree: it notes the kind and a copy of the text the page sends and answers 1.
// Other messages go to the default procedure, which the creation of the window also depends on.
LRESULT CALLBACK TreeStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HqGISCenterView::kSelectTreeItemMessage) {
        const auto* data = reinterpret_cast<const CMenuData*>(lParam);
        g_seen.treeKind = data->kind;
        g_seen.treeText = data->text.GetString();
        return 1;
    }
    return ::DefWindowProc(window, message, wParam, lParam);
}

// Plays the frame's handler for showing a page. A null title is kept as an empty string, since a
// std::string cannot be assigned from a null pointer. The map is kept as an address for comparison
// and is not owned.
int ShowPageStandIn(HWND, int, int, int, void* data) {
    const auto* page = static_cast<const ShowPageData*>(data);
    g_seen.pageCode = page->pageCode;
    g_seen.title = page->title != nullptr ? page->title : "";
    g_seen.map = page->mapObject;
    ++g_seen.events;
    return 1;
}

// One page fills a 1920 by 1080 parent window, with a program folder and a data server of its own
// for each test. The page is the real one; the views tree, the page-showing handler, the notices
// and the request dialogs are replaced by functions that record or answer at once.
class GisCenterViewTest : public SkinDialogFixture<::testing::Test> {
protected:
    GisCenterViewTest() : SkinDialogFixture(1920, 1080, "artefacts/console/maps") {}

    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        // Nobody can answer a box on the headless screen, so notices that do not pass through the
        // page's own callback must not open one.
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        g_seen = Seen{};
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-gis-page-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        const auto program = dir_ / "program";
        std::filesystem::create_directories(program / "topo" / "img");
        // The base map and the pictures are copied into a folder of the test's own, so a test can
        // write config.ini there or delete the map without touching the build tree.
        std::filesystem::copy_file(tarvex_test::BuildPath("bin/china.gmd"), program / "china.gmd");
        for (const char* picture : {"Grn.png", "Yellow.png", "Red.png", "Gray.png"})
            std::filesystem::copy_file(
                tarvex_test::BuildPath(std::string("bin/topo/img/") + picture),
                program / "topo" / "img" / picture);
        tarvex::set_program_folder(program.string());
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The key handles are asked for by address alone, so the port has to be known before
        // LoadTree takes its first one.
        SetServerPort(server_->port());
        SetTimeout(5);
        RegisterMaps();
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        app_->m_strServerAddr = "127.0.0.1";
        LoadTree();
        InitViewEventBus();
        SetViewEventHandler(kViewEventShowPage, &ShowPageStandIn);
        // The class is not unregistered in TearDown, so in a process that runs several of these
        // tests it exists from the second one on. That is why the result of the registration is
        // not checked.
        WNDCLASS tree{};
        tree.lpfnWndProc = &TreeStandIn;
        tree.lpszClassName = "GisPageTreeStandIn";
        ::RegisterClass(&tree);
        tree_ = ::CreateWindowEx(0, "GisPageTreeStandIn", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                 nullptr, nullptr, nullptr);
        RegisterViewWindow(kViewCodeViewTree, tree_);
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "gis", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 1920, 1080), nullptr, 0));
        page_ = std::make_unique<HqGISCenterView>();
        // Set before Create, so that notices raised during creation are caught as well. A notice
        // of type 1 is a question and gets answer_; the others are acknowledged with IDOK.
        page_->m_notice = [this](const std::string& text, int type) {
            notices_.push_back(text);
            return type == 1 ? answer_ : IDOK;
        };
        ASSERT_TRUE(page_->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080),
                                  &parent_, 51));
        page_->SetTitleText(Text(33710).c_str());
        ASSERT_NE(page_->Map(), nullptr);
        // Sent and not posted, so the refresh is over before the test body starts.
        page_->SendMessage(HqGISCenterView::kRefreshMessage, 0, 0);
    }
    // Undoes SetUp from the page downwards. The document's entries are cleared before the objects
    // they point to are freed, and the pooled key handles go while their server is still running.
    // The last steps put back process-wide settings (program folder, notice mode, data host,
    // locale) for the next test.
    void TearDown() override {
        // SetUp may have stopped before the page or its window existed, hence both checks.
        if (page_ && ::IsWindow(page_->m_hWnd)) page_->DestroyWindow();
        page_.reset();
        for (const auto& object : objects_) {
            // Object enters the monitored object and its tree node under the same id, so one id
            // clears both. After a SetUp that failed early the list is empty and app_ is not
            // touched.
            app_->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
            app_->GetDataDocument().SetTreeData(std::string(object->m_strId.GetString()), nullptr);
        }
        objects_.clear();
        nodes_.clear();
        if (::IsWindow(parent_.m_hWnd)) parent_.DestroyWindow();
        if (tree_ != nullptr) ::DestroyWindow(tree_);
        RegisterViewWindow(kViewCodeViewTree, nullptr);
        // The handlers tests register capture the fixture, so none may outlive it.
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        // Comes before the server is stopped, so that the handles in the pool are released while
        // there is still a server at the other end.
        DestroyKeyPoolRegistry();
        server_.reset();
        CHqBaseApp::DeleteInstance();
        tarvex::set_program_folder("");
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        SetThreadLocale(1033);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Switches the thread's locale and the text table together, as the page and the expected texts
    // have to agree. Locale 1033 selects table language 1 and any other value language 0; the
    // tests pass 2052 for Chinese. The module is set before m_pTable is used.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }

    // The sample's head-office map and its child map, loaded from the server into the
    // document's tree.
    void LoadTree() {
        // Builds root, then Topo.1, then Topo.1.ST.1, each node owning its children. The child is
        // attached before its parent is moved into the root, because main is empty after the move.
        CTopoTree* root = GetDocumentTopoTree(app_->GetDataDocument());
        ASSERT_NE(root, nullptr);
        // One lease serves both loads and is given back when the function returns; keys works on
        // the lease's handle and must not be used longer than that.
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        auto main = std::make_unique<CTopoTree>();
        main->m_pMap = std::make_unique<CTopoly>();
        ASSERT_EQ(CTopoly::LoadObjects(keys, *main->m_pMap, "Topo.1"), 1);
        auto child = std::make_unique<CTopoTree>();
        child->m_pMap = std::make_unique<CTopoly>();
        ASSERT_EQ(CTopoly::LoadObjects(keys, *child->m_pMap, "Topo.1.ST.1"), 1);
        main->m_children.push_back(std::move(child));
        root->m_children.push_back(std::move(main));
    }
    CTopoly* Map(const std::string& id) {
        return CTopoTree::FindTopoly(GetDocumentTopoTree(app_->GetDataDocument()), id);
    }
    // For use while the application's document has an item set, as the pointer is not checked.
    CGisDataSet& Set() { return *GetGisDataSet(app_->GetDataDocument()); }

    // The screen point of a map point (the canvas's client pixel whose centre is nearest).
    POINT ScreenOf(double x, double y) {
        // A linear mapping with y turned round, since map y grows upwards and client y downwards.
        // With the extent 73 to 135 by 15 to 54 on a canvas of 1920 by 1080, the point (104, 34.5)
        // gives 31 / 62 * 1920 = 960 and 19.5 / 39 * 1080 = 540. The extent is read at each call,
        // so a point worked out before a zoom or a move is out of date after it.
        const gis::Extent e = page_->Map()->GetExtent();
        const int w = page_->Map()->ClientWidth();
        const int h = page_->Map()->ClientHeight();
        POINT p{static_cast<LONG>((x - e.minX) / e.Width() * w),
                static_cast<LONG>((e.maxY - y) / e.Height() * h)};
        ::ClientToScreen(page_->MapWindow(), &p);
        return p;
    }
    // For a link this is its begin point, which is also where its point lies. The id has to exist.
    POINT ScreenOfItem(int id) {
        const CDGisItem* item = Set().Find(id);
        return ScreenOf(item->m_dBeginX, item->m_dBeginY);
    }
    // Looks on the server through a handle of its own, apart from the page's item set. Failing to
    // get the handle also reads as false.
    bool ServerHas(const std::string& path) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1") != 1) return false;
        CServerMapKeys keys(lease.Key());
        return keys.ReopenSubKey(path, kMapModePath) == kMapKeyOk;
    }
    // The rows of the menu shown last.
    std::vector<std::string> MenuTexts() {
        // Has to be read while the menu is up. No menu, or a menu without rows, gives an empty
        // list.
        std::vector<std::string> out;
        DSMenuItem* root = page_->Menu() != nullptr ? page_->Menu()->GetMenuItem() : nullptr;
        if (root == nullptr || root->pSubItems == nullptr) return out;
        for (int i = 0; i < vorn::PtrArrayGetCount(root->pSubItems); ++i)
            out.push_back(
                static_cast<DSMenuItem*>(vorn::PtrArrayGet(root->pSubItems, i))->szCaption);
        return out;
    }

    // A monitored object of the document with its tree node (under `parent`'s node).
    void Object(const std::string& id, int type, int state, const std::string& parent = "") {
        // Makes an object and its tree node under one id and enters both in the document, which
        // holds plain pointers. The vectors own them through unique_ptr, so the addresses stay
        // good when a vector grows.
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = type;
        object->m_nState = state;
        app_->GetDataDocument().SetCommObj(id, object);
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id);
        node->m_nType = type;
        node->m_nState = state;
        node->SetName(CountedText(id));
        if (!parent.empty()) {
            // The parent's node is looked up in the document, so the parent has to be made by an
            // earlier call: 1.SD.4 before its interfaces.
            TreeData* up = app_->GetDataDocument().LookupTreeData(parent.c_str());
            TreeData::AddChild(node, up);
            node->m_pParent = up;
        }
        app_->GetDataDocument().SetTreeData(id, node);
    }
    // The document's access with the interface monitors' values from `values_`.
    void UseDocumentAccess() {
        // The access is built anew at every call and reads values_ and records_ through the
        // fixture, so a test may fill them after this has been set.
        page_->m_access = [this] {
            GisMonitorAccess access = DocumentGisAccess(app_->GetDataDocument());
            access.fetch = [this](CCommObj& monitor) {
                const auto found = records_.find(std::string(monitor.m_strId.GetString()));
                if (found == records_.end()) return;
                // Replaces the values instead of adding to them: the link's pop-up is opened once
                // per language, and a second fetch must not double the record. A monitor without a
                // record is left as it was.
                monitor.Parts().m_values.Get().clear();
                for (const std::string& value : found->second)
                    monitor.Parts().m_values.Get().emplace_back(value.c_str());
            };
            access.latestTraffic = nullptr;  // each direction through latestValue
            access.latestValue = [this](CCommObj& monitor, CCommObj&, const std::string& output) {
                // The key is the monitor's id, a space and the output's name, as in
                // "1.SD.4.SubMonitor.networkinterface_1 recivetraffic". A pair not listed gives an
                // empty value.
                const auto found =
                    values_.find(std::string(monitor.m_strId.GetString()) + " " + output);
                return found != values_.end() ? found->second : std::string();
            };
            return access;
        };
    }
    // Loads the item afresh from the server, so a test can tell what was stored from what the page
    // holds in memory.
    int StoredState(int id) {
        CKeyHandleLease lease;
        EXPECT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1"), 1);
        CDGisItem item;
        item.LoadGisItem(lease.Key(), "GIS\\Gis_" + std::to_string(id));
        return item.m_nState;
    }
    // Finds out which picture a marker shows by its pixels, as the marker knows an image and not a
    // file. It loads the picture of each state in turn and compares two pixels, (9, 9) and (2, 9);
    // the first that agrees gives the name. An empty string means no marker or no image, and "?"
    // an image that matches none of them.
    std::string PictureOf(int id) {
        const auto* marker = dynamic_cast<gis::MarkerElement*>(page_->ElementOf(id).get());
        if (marker == nullptr || !marker->Symbol() || !marker->Symbol()->GetImage()) return "";
        const gis::Image& shown = *marker->Symbol()->GetImage();
        for (const int state : {1, 2, 3, 0}) {
            const auto picture = gis::ImageFactory().Load(GetGisPointImagePath(state), 2);
            if (picture && picture->Pixel(9, 9) == shown.Pixel(9, 9) &&
                picture->Pixel(2, 9) == shown.Pixel(2, 9))
                return GisPointImageName(state);
        }
        return "?";
    }
    // The value for a missing line has its top byte set, which no RGB colour has, so it cannot
    // equal a state's colour by chance.
    COLORREF LineColour(int id) {
        const auto* line = dynamic_cast<gis::LineElement*>(page_->ElementOf(id).get());
        return line != nullptr && line->Symbol() ? line->Symbol()->GetColor().Rgb() : 0xFFFFFFFF;
    }
    static COLORREF StateColour(int state) {
        COLORREF colour = 0;
        GetGisLinkColor(state, colour);
        return colour;
    }

    GisPageTextHost host_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::vector<std::string>> records_;
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    CHqBaseApp* app_ = nullptr;
    CWnd parent_;
    HWND tree_ = nullptr;
    std::unique_ptr<HqGISCenterView> page_;
    std::vector<std::string> notices_;
    // Questions are answered with yes unless a test sets IDCANCEL first.
    unsigned answer_ = IDOK;
};

TEST_F(GisCenterViewTest, ZoomPanAndWheelArithmetic) {
    using B = HqGISCenterView::Bounds;
    const B e{100, 20, 120, 40};
    // The extent is 20 wide. Zooming in moves each side inwards by factor / 4 of the width, so
    // factor 1 takes 5 from each side and leaves 10, and factor 2 takes 10 and leaves nothing.
    // Zooming out moves each side outwards by factor / 2: factor 1 adds 10 a side and gives 40,
    // factor 0.5 adds 5 and gives 30.
    const struct {
        double factor;
        bool in;
        B expected;
    } cases[] = {{1.0, true, {105, 25, 115, 35}},
                 {1.0, false, {90, 10, 130, 50}},
                 {2.0, true, {110, 30, 110, 30}},
                 {0.5, false, {95, 15, 125, 45}}};
    for (const auto& c : cases) EXPECT_EQ(HqGISCenterView::Zoomed(e, c.factor, c.in), c.expected);
    // Both offsets are in map units and are added to the two opposite sides alike, so the size
    // stays 20 by 20.
    EXPECT_EQ(HqGISCenterView::Panned(e, 2, -3), (B{98, 23, 118, 43}));

    // On the canvas: the command bar's zoom in halves the extent shown, zoom out doubles it, a
    // wheel notch each way does the same.
    gis::MapControl& map = *page_->Map();
    // The later widths are compared with this one within a billionth of it, which leaves room for
    // rounding in floating point and nothing more.
    const double width = map.GetExtent().Width();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdZoomIn, 0);
    EXPECT_NEAR(map.GetExtent().Width(), width / 2, width * 1e-9);
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdZoomOut, 0);
    EXPECT_NEAR(map.GetExtent().Width(), width, width * 1e-9);
    const POINT centre = ScreenOf(110, 32);
    // The pointer is put over the canvas, and the canvas gets the focus, so that the wheel input
    // reaches it.
    display_->MoveMouse(centre.x, centre.y);
    ::SetFocus(page_->MapWindow());
    display_->Wheel(1);
    // Unlike the commands sent above, the wheel comes in through the message queue, so the extent
    // changes only once the queue has been pumped.
    display_->PumpUntilIdle();
    EXPECT_NEAR(map.GetExtent().Width(), width / 2, width * 1e-9);
    display_->Wheel(-1);
    display_->PumpUntilIdle();
    EXPECT_NEAR(map.GetExtent().Width(), width, width * 1e-9);
}

TEST_F(GisCenterViewTest, ItemsDrawnAndMenusByKindInBothLanguages) {
    // Three points and three links, each element named by its item's id.
    for (int id = 0; id < 6; ++id) ASSERT_NE(page_->ElementOf(id), nullptr) << id;
    // Ids 0 to 2 are the points and 3 to 5 the links; the other tests rely on this numbering, and
    // the next free id is 6.
    EXPECT_EQ(page_->ElementOf(0)->Kind(), gis::kMarkerElementKind);
    EXPECT_EQ(page_->ElementOf(3)->Kind(), gis::kLineElementKind);

    using R = GisMenuRow;
    using K = HqGISCenterView::MenuKind;
    // A row is the text's id, the command and the icon's name. The rows come from a static
    // function, so they are checked here without a window and below once more as the captions
    // shown.
    EXPECT_EQ(HqGISCenterView::MenuRows(K::kEmptyMap, false),
              (std::vector<R>{{33263, 2088, ""},
                              {33906, 576, "ICON_TOOL_EXPAND"},
                              {33508, 577, "ICON_TOOL_REDUCE"},
                              {32894, 546, "ICON_TOOL_FULLSCREEN"}}));
    // Full-screen mode changes the last row's text and drops its icon but keeps the command 546,
    // so the same command goes both ways.
    EXPECT_EQ(HqGISCenterView::MenuRows(K::kEmptyMap, true).back(), (R{34674, 546, ""}));
    EXPECT_EQ(HqGISCenterView::MenuRows(K::kPoint, false),
              (std::vector<R>{{33262, 2092, ""}, {34545, 2089, ""}, {33401, 2090, ""}}));
    EXPECT_EQ(HqGISCenterView::MenuRows(K::kLink, false),
              (std::vector<R>{{34425, 2092, ""}, {34058, 2089, ""}}));
    EXPECT_TRUE(HqGISCenterView::MenuRows(K::kOther, false).empty());

    for (const LCID locale : {1033u, 2052u}) {
        UseLanguage(locale);
        const std::string lang = locale == 1033 ? "en" : "zh";
        page_->SetTitleText(Text(33710).c_str());
        page_->RedrawMap();
        Shot("gis_page_map_" + lang);
        // The link is hit half way between its ends: (116.4 + 121.47) / 2 = 118.935 and (39.9 +
        // 31.23) / 2 = 35.565, well away from both markers, which would win over the line. The
        // empty spot has no item and so expects the id -1.
        const struct {
            const char* name;
            POINT at;
            int id;
            std::vector<std::string> rows;
        } menus[] = {
            {"empty", ScreenOf(90, 45), -1, {Text(33263), Text(33906), Text(33508), Text(32894)}},
            {"point", ScreenOfItem(0), 0, {Text(33262), Text(34545), Text(33401)}},
            {"link",
             ScreenOf((116.4 + 121.47) / 2, (39.9 + 31.23) / 2),
             3,
             {Text(34425), Text(34058)}}};
        for (const auto& m : menus) {
            page_->OnContextMenuAt(m.at);
            EXPECT_EQ(page_->MenuItemId(), m.id) << m.name;
            EXPECT_EQ(MenuTexts(), m.rows) << m.name;
            Shot(std::string("gis_page_menu_") + m.name + "_" + lang);
            // Closed before the next one opens, so a menu does not end up in the next picture or
            // take its place.
            page_->Menu()->DestroyMenuWindow();
        }
    }
    // In full-screen mode the empty-map menu offers to leave it.
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdFullScreen, 0);
    EXPECT_TRUE(page_->InFullScreen());
    page_->OnContextMenuAt(ScreenOf(90, 45));
    // The loop ended on 2052, so the menu and the expected text are both Chinese here.
    EXPECT_EQ(MenuTexts().back(), Text(34674));
    page_->Menu()->DestroyMenuWindow();
    page_->SendMessage(HqGISCenterView::kFullScreenEndedMessage, 0, 0);
    EXPECT_FALSE(page_->InFullScreen());
}

TEST_F(GisCenterViewTest, ARightClickBetweenAPointAndItsLinkPicksThePoint) {
    // Point 0 lies on links 3 and 4: a little off it, both its marker and the lines are near.
    POINT near = ScreenOfItem(0);
    near.x += 3;
    near.y += 2;
    int id = -1;
    // Returns 1 and the item's id on a hit. The id was -1 before the call, so the 0 comes from the
    // hit.
    EXPECT_EQ(page_->HitTest(near.x, near.y, &id), 1);
    EXPECT_EQ(id, 0);
    page_->OnContextMenuAt(near);
    EXPECT_EQ(page_->MenuItemId(), 0);
    page_->Menu()->DestroyMenuWindow();
    // Outside the canvas: nothing.
    EXPECT_EQ(page_->HitTest(5, 5, &id), 0);
    // The id was 0 from the first hit, so -1 shows that a miss resets it.
    EXPECT_EQ(id, -1);
}

TEST_F(GisCenterViewTest, DoubleClicksZoomOpenTheTopologyPageOrDoNothing) {
    // The width before the first double click is the measure for all three cases; the first two
    // must leave it as it is, which is why the zooming case comes last.
    gis::MapControl& map = *page_->Map();
    const double width = map.GetExtent().Width();
    // A point: the views tree selects its map, and the topology page opens with it.
    page_->OnDoubleClickAt(ScreenOfItem(0));
    EXPECT_EQ(g_seen.treeKind, CMenuData::kTopologyMap);
    EXPECT_EQ(g_seen.treeText, "Topo.1");
    EXPECT_EQ(g_seen.pageCode, 109);
    EXPECT_EQ(g_seen.title, "Head office");
    // The very object in the document's tree is handed over, not a copy of the map.
    EXPECT_EQ(g_seen.map, Map("Topo.1"));
    EXPECT_NEAR(map.GetExtent().Width(), width, width * 1e-9);
    // A link: nothing at all.
    g_seen = Seen{};
    page_->OnDoubleClickAt(ScreenOf((116.4 + 121.47) / 2, (39.9 + 31.23) / 2));
    EXPECT_EQ(g_seen.events, 0);
    // A kind of 0 in the fresh record means that the views tree was not sent anything either.
    EXPECT_EQ(g_seen.treeKind, 0);
    EXPECT_NEAR(map.GetExtent().Width(), width, width * 1e-9);
    // Empty map: zooms in by half.
    page_->OnDoubleClickAt(ScreenOf(90, 45));
    EXPECT_EQ(g_seen.events, 0);
    EXPECT_NEAR(map.GetExtent().Width(), width / 2, width * 1e-9);
}

TEST_F(GisCenterViewTest, APointWithThreeLinksGoesWithAllOfThem) {
    // A third link from point 0 through the link request (point 1 as its end).
    RegisterDialog<GisLineSetRequest>([this](HWND, GisLineSetRequest& request) -> INT_PTR {
        // The handler takes the dialog's place: it checks what the page offers, fills in what an
        // operator would choose and returns IDOK. For a new link the begin point is left out, so
        // two of the three points are offered.
        EXPECT_FALSE(request.edit);
        EXPECT_EQ(request.beginMap, Map("Topo.1"));
        EXPECT_EQ(request.points.size(), 2u);  // the other points, no link
        request.endPoint = Set().Find(1);
        request.beginDeviceId = "1.SD.4";
        request.endDeviceId = "1.SD.2";
        request.beginInterface = 1;
        request.endInterface = 2;
        return IDOK;
    });
    // Opening the menu is what chooses the item; closing its window does not undo that, and the
    // command sent next works on point 0.
    page_->OnContextMenuAt(ScreenOfItem(0));
    page_->Menu()->DestroyMenuWindow();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdLink, 0);
    // The sample uses the ids 0 to 5, so the new link gets 6. Without it the checks below would
    // read through a null pointer, hence the ASSERT.
    ASSERT_NE(Set().Find(6), nullptr);
    EXPECT_EQ(Set().Find(6)->m_nBGisId, 0);
    EXPECT_EQ(Set().Find(6)->m_nEGisId, 1);
    // The link takes its end coordinates from point 1, the point the request named.
    EXPECT_EQ(Set().Find(6)->m_dEndX, 121.47);
    EXPECT_NE(page_->ElementOf(6), nullptr);
    EXPECT_TRUE(ServerHas("GIS\\Gis_6"));
    EXPECT_EQ(Set().LinksOfPoint(0), (std::vector<int>{3, 4, 6}));

    // Cancelled question: nothing goes.
    page_->OnContextMenuAt(ScreenOfItem(0));
    page_->Menu()->DestroyMenuWindow();
    answer_ = IDCANCEL;
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdDelete, 0);
    EXPECT_NE(Set().Find(0), nullptr);
    answer_ = IDOK;
    // Sent without opening the menu again: the refused question left point 0 chosen.
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdDelete, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(HqGISCenterView::kTextDeleteQuestion),
                                                  Text(HqGISCenterView::kTextDeleteQuestion)}));
    // The point and its links have to be gone from all three places: the item set, the canvas and
    // the server. A row left on the server would bring an item back at the next load.
    for (const int id : {0, 3, 4, 6}) {
        EXPECT_EQ(Set().Find(id), nullptr) << id;
        EXPECT_EQ(page_->ElementOf(id), nullptr) << id;
        EXPECT_FALSE(ServerHas("GIS\\Gis_" + std::to_string(id))) << id;
    }
    // Link 5 does not touch point 0, so it stays, and so do the two points at its ends.
    for (const int id : {1, 2, 5}) EXPECT_NE(Set().Find(id), nullptr) << id;
}

TEST_F(GisCenterViewTest, EditingALinkKeepsItsBeginPoint) {
    RegisterDialog<GisLineSetRequest>([this](HWND, GisLineSetRequest& request) -> INT_PTR {
        // Editing is marked in the request, and all three points are offered, where a new link
        // gets two.
        EXPECT_TRUE(request.edit);
        EXPECT_EQ(request.points.size(), 3u);
        request.endPoint = Set().Find(2);
        request.beginDeviceId = "1.SD.4";
        request.endDeviceId = "1.SD.1";
        request.beginInterface = 2;
        request.endInterface = 1;
        return IDOK;
    });
    page_->OnContextMenuAt(ScreenOf((116.4 + 121.47) / 2, (39.9 + 31.23) / 2));
    // The command below works on the chosen item, so going on with another one would change the
    // wrong item.
    ASSERT_EQ(page_->MenuItemId(), 3);
    page_->Menu()->DestroyMenuWindow();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdLink, 0);
    // A reference to the item in the set, valid until the link is deleted at the end of the test
    // and not used after that.
    const CDGisItem& link = *Set().Find(3);
    EXPECT_EQ(link.m_nBGisId, 0);
    EXPECT_EQ(link.m_dBeginX, 116.4);
    EXPECT_EQ(link.m_nEGisId, 2);
    EXPECT_EQ(link.m_dEndX, 113.26);
    // The interface chosen for the begin side is stored as the link's position there, even though
    // the begin point itself stays the same.
    EXPECT_EQ(link.m_nBPos, 2);
    // Its line now ends at the new end point.
    const auto* line = dynamic_cast<gis::LineElement*>(page_->ElementOf(3).get());
    // Looked up after the edit, so it is the element that now stands for the link.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Geometry().Points().back().x, 113.26);
    // Deleting the begin point still takes the link along.
    page_->OnContextMenuAt(ScreenOfItem(0));
    page_->Menu()->DestroyMenuWindow();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdDelete, 0);
    EXPECT_EQ(Set().Find(3), nullptr);
    EXPECT_FALSE(ServerHas("GIS\\Gis_3"));
}

TEST_F(GisCenterViewTest, AddingAPointWithAndWithoutItsRequestAndItemSet) {
    // Unregistered request: nothing changes.
    const POINT at = ScreenOf(104.06, 30.67);
    page_->OnContextMenuAt(at);
    page_->Menu()->DestroyMenuWindow();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdAddPoint, 0);
    // The new point would have got 6, the first free id.
    EXPECT_EQ(Set().Find(6), nullptr);
    EXPECT_TRUE(notices_.empty());
    RegisterDialog<GisDotSetRequest>([](HWND, GisDotSetRequest& request) -> INT_PTR {
        request.mapId = "Topo.1.ST.1";
        request.mapLabel = "Chengdu";
        request.state = 3;
        return IDOK;
    });
    // No new menu is opened: the place of the last one still counts, so the point lands where the
    // menu was.
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdAddPoint, 0);
    const CDGisItem* added = Set().Find(6);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_strLabel, "Chengdu");
    EXPECT_EQ(added->m_nState, 3);
    // The place went to whole screen pixels and back, which cuts off a fraction of a pixel; the
    // tolerance covers that.
    EXPECT_NEAR(added->m_dBeginX, 104.06, 0.05);
    EXPECT_NEAR(added->m_dBeginY, 30.67, 0.05);
    EXPECT_NE(page_->ElementOf(6), nullptr);
    EXPECT_TRUE(ServerHas("GIS\\Gis_6"));
    // Without an item set the operator is told so and nothing is made.
    CHqDataDocoment empty;
    // Two things make up this case: the page is given a document of its own, and the slot types
    // are cleared, so that this document has no item set to offer.
    page_->m_document = [&empty] { return &empty; };
    ClearDocumentSlotTypes();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdAddPoint, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(HqGISCenterView::kTextNoItemSet)}));
    // The point made before has id 6, so a further one would have been 7.
    EXPECT_FALSE(ServerHas("GIS\\Gis_7"));
}

TEST_F(GisCenterViewTest, RefreshShowsAndStoresStatesOverTheWholeVisibleExtent) {
    // The head office's map holds the switch (red) and the web server (green); the child map
    // the database server (yellow). The switch's first interface is green, its second yellow.
    Object("1.SD.4", TreeData::kKindDevice, 3);
    Object("1.SD.1", TreeData::kKindDevice, 1);
    Object("1.SD.2", TreeData::kKindDevice, 2);
    // The interfaces hang under the switch's node, so 1.SD.4 has to be entered before them.
    Object("1.SD.4.SubMonitor.networkinterface_1", TreeData::kKindMonitor, 1, "1.SD.4");
    Object("1.SD.4.SubMonitor.networkinterface_2", TreeData::kKindMonitor, 2, "1.SD.4");
    UseDocumentAccess();
    // A tall, narrow page: Shanghai lies low, farther from the top-left corner than the
    // map is wide, and is refreshed all the same.
    page_->MoveWindow(0, 0, 300, 1080);
    // Asked for are 8 units across and 27 down on a canvas much taller than wide. Shanghai at
    // 31.23 lies about 21 below the top, more than twice the width, so a search reaching just one
    // width from the corner would miss it. The extent is read back below, since the canvas may fit
    // it to its own shape.
    page_->Map()->PutExtent(gis::Extent{115, 25.5, 123, 52.5});
    page_->RedrawMap();
    ASSERT_GT(page_->Map()->GetExtent().maxY - 31.23, page_->Map()->GetExtent().Width());
    // The count before the refresh, to show that many changed items still cost one drawing.
    const std::uint64_t drawn = page_->Map()->RedrawCount();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdRefresh, 0);
    EXPECT_EQ(page_->Map()->RedrawCount(), drawn + 1) << "one drawing for the whole refresh";
    // Point 0 gets the higher of its map's two devices: the switch with 3 against the web server
    // with 1 gives 3. Point 1 gets 2 from the database server on the child map.
    const struct {
        int id;
        int state;
        const char* picture;
    } points[] = {{0, 3, "Red.png"}, {1, 2, "Yellow.png"}};
    for (const auto& p : points) {
        EXPECT_EQ(Set().Find(p.id)->m_nState, p.state) << p.id;
        EXPECT_EQ(StoredState(p.id), p.state) << p.id;
        EXPECT_EQ(PictureOf(p.id), p.picture) << p.id;
    }
    // A link is coloured by the state of its interface, not by its device: link 3 is green
    // although the switch itself is in state 3, and link 5 is yellow.
    EXPECT_EQ(LineColour(3), StateColour(1));
    EXPECT_EQ(LineColour(5), StateColour(2));
    // Equal states store nothing: a state changed on the server behind the page's back stays.
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1"), 1);
        // A copy is changed, so the page's own item stays at 3 while the server gets 1.
        CDGisItem copy = *Set().Find(0);
        copy.m_nState = 1;
        ASSERT_EQ(CGisDataSet::UpdateGisItem(copy, lease.Key()), 1);
    }
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdRefresh, 0);
    // The refresh works out 3, finds 3 in memory and writes nothing, so the 1 on the server
    // survives. A refresh that stored every state would have put 3 back.
    EXPECT_EQ(StoredState(0), 1);

    // The whole map in both languages: three points (red, yellow, and grey for the map that
    // is gone), the links coloured by their interfaces, and a link's pop-up.
    page_->MoveWindow(0, 0, 1920, 1080);
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdFullScreen, 0);
    page_->SendMessage(HqGISCenterView::kFullScreenEndedMessage, 0, 0);
    page_->Map()->PutExtent(gis::Extent{73, 15, 135, 54});
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdRefresh, 0);
    // The map this point names is not in the tree, so it has no devices to take a state from.
    EXPECT_EQ(PictureOf(2), "Gray.png");
    EXPECT_EQ(LineColour(4), StateColour(2));
    // Filled in after UseDocumentAccess, which works because the access reads these tables at the
    // time of the call.
    values_ = {{"1.SD.4.SubMonitor.networkinterface_1 recivetraffic", "25000"},
               {"1.SD.4.SubMonitor.networkinterface_1 sendtraffic", "1200"}};
    // The latest record: receive and send traffic, the error and loss rates, unicast packets.
    records_["1.SD.4.SubMonitor.networkinterface_1"] = {"1", "25000", "1200", "0", "0", "0",
                                                        "2", "4",     "1",    "3", "0", "5400"};
    for (const LCID locale : {1033u, 2052u}) {
        UseLanguage(locale);
        const std::string lang = locale == 1033 ? "en" : "zh";
        page_->SetTitleText(Text(33710).c_str());
        page_->RedrawMap();
        Shot("gis_page_states_" + lang);
        page_->OnClickAt(ScreenOf((116.4 + 121.47) / 2, (39.9 + 31.23) / 2));
        ASSERT_NE(page_->InfoMenu(), nullptr);
        DSMenuItem* root = page_->InfoMenu()->GetMenuItem();
        ASSERT_NE(root, nullptr);
        std::vector<std::string> shown;
        for (int i = 0; i < vorn::PtrArrayGetCount(root->pSubItems); ++i) {
            const auto* line = static_cast<DSMenuItem*>(vorn::PtrArrayGet(root->pSubItems, i));
            // The lines are for reading; they share one command id, so they are told apart by
            // caption alone.
            EXPECT_EQ(line->nCommandId, HqGISCenterView::kCmdInfoLine);
            shown.push_back(line->szCaption);
        }
        // The expected lines come from the function for the link's texts with the same access, so
        // this compares the pop-up with its source; the count of 12 makes sure that both are not
        // empty.
        EXPECT_EQ(shown, GisLinkInfoLines(*Set().Find(3), page_->m_access()));
        EXPECT_EQ(shown.size(), 12u);
        Shot("gis_page_link_info_" + lang);
        // Closed before the language changes, since the next click is to open a pop-up with the
        // other texts.
        page_->InfoMenu()->DestroyMenuWindow();
    }
}

// A refresh of many changed points restyles each one's own element, found among the canvas's
// elements by name; elements removed before the refresh stay gone and are not styled.
TEST_F(GisCenterViewTest, ARefreshOfManyPointsRestylesEachOnesOwnElement) {
    Object("1.SD.4", TreeData::kKindDevice, 3);
    Object("1.SD.1", TreeData::kKindDevice, 1);
    Object("1.SD.2", TreeData::kKindDevice, 2);
    UseDocumentAccess();
    page_->Map()->PutExtent(gis::Extent{73, 15, 135, 54});
    // 300 points on a grid, every other one on the head office's map (red, its switch in
    // state 3), the others on its floor (yellow, the database server in state 2).
    constexpr int kFirst = 100, kCount = 300;
    // The grid has 25 columns and 12 rows and spans 80 to 128 by 20 to 47.5, inside the extent set
    // above, so the refresh reaches every point. For i = 26 it gives column 1, row 1: the place
    // (82, 22.5) with id 126, on the head office's map because 26 is even.
    for (int i = 0; i < kCount; ++i) {
        auto point = std::make_unique<CDGisItem>();
        point->m_nId = kFirst + i;
        point->m_strTopId = i % 2 == 0 ? "Topo.1" : "Topo.1.ST.1";
        point->m_dBeginX = 80 + (i % 25) * 2.0;
        point->m_dBeginY = 20 + (i / 25) * 2.5;
        // The set takes ownership and point is empty from here on, so the drawing uses the
        // reference to the item kept in the set.
        CDGisItem& kept = *Set().m_items.emplace(point->m_nId, std::move(point)).first->second;
        page_->DrawPoint(kept);
    }
    // Every third goes before the refresh.
    for (int i = 0; i < kCount; i += 3) EXPECT_EQ(page_->RemoveItemGraphic(kFirst + i), 1) << i;
    // Counted after 100 of the 300 graphics were removed. Their items stay in the set, so the
    // refresh still meets them and must neither draw them again nor trip over the missing element.
    const std::size_t elements = page_->Map()->Elements().Count();
    const std::uint64_t drawn = page_->Map()->RedrawCount();
    page_->SendMessage(WM_COMMAND, HqGISCenterView::kCmdRefresh, 0);
    EXPECT_EQ(page_->Map()->RedrawCount(), drawn + 1);
    EXPECT_EQ(page_->Map()->Elements().Count(), elements);
    std::map<std::string, std::vector<std::shared_ptr<gis::Element>>> byName;
    // Collects what the canvas really holds, by name, independently of ElementOf. An element left
    // over or drawn twice would show up here.
    for (const auto& element : page_->Map()->Elements().SearchInExtent(
             page_->Map()->GetExtent(), page_->Map()->SearchViewport()))
        byName[element->Name()].push_back(element);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const std::string name = std::to_string(kFirst + i);
        if (i % 3 == 0) {
            EXPECT_EQ(byName.count(name), 0u);
            EXPECT_EQ(page_->ElementOf(kFirst + i), nullptr);
            continue;
        }
        // Exactly one element per name: restyling must change the element there and not add a
        // second one. The comparison after it checks that ElementOf returns that same object.
        ASSERT_EQ(byName[name].size(), 1u);
        EXPECT_EQ(byName[name].front(), page_->ElementOf(kFirst + i));
        // Checked in memory and on the marker's own picture, so a state put on a neighbour's
        // element would show: id 101 (i = 1) has to be yellow and id 102 (i = 2) red.
        EXPECT_EQ(Set().Find(kFirst + i)->m_nState, i % 2 == 0 ? 3 : 2);
        EXPECT_EQ(PictureOf(kFirst + i), i % 2 == 0 ? "Red.png" : "Yellow.png");
    }
}

TEST_F(GisCenterViewTest, MapDataByTheConnectionSetting) {
    const std::string ini = tarvex::program_folder() + "/config.ini";
    // No setting works like "xdb" and opens the base map file. The word is taken with its case, so
    // "XDB" is a bad connection and the operator is told. A string of complete name=value pairs
    // passes the check and ends without a driver and without a notice; one part lacking its "="
    // makes the whole string bad.
    const struct {
        const char* con;  // null: no setting
        int result;
        bool told;
        bool baseMap;
    } cases[] = {{nullptr, gis::kMapDataOpened, false, true},
                 {"xdb", gis::kMapDataOpened, false, true},
                 {"XDB", gis::kMapDataBadConnection, true, false},
                 {"user=gis;password=secret;server=db1", gis::kMapDataNoDriver, false, false},
                 {"user=gis;password", gis::kMapDataBadConnection, true, false}};
    for (const auto& c : cases) {
        // Each case starts without the file the one before wrote, which the case with no setting
        // needs.
        std::filesystem::remove(ini);
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the page reads it.
        if (c.con != nullptr) std::ofstream(ini) << "[Client]\ncon=" << c.con << "\n";
        notices_.clear();
        // A page of its own for each case, beside the fixture's, so that its layers show this
        // setting alone. It borrows the fixture's notice callback and so fills the same notices_.
        HqGISCenterView page;
        page.m_notice = page_->m_notice;
        ASSERT_TRUE(page.Create(nullptr, "", WS_CHILD, CRect(0, 0, 800, 600), &parent_, 52));
        EXPECT_EQ(page.OpenMapData(), c.result) << (c.con ? c.con : "none");
        EXPECT_EQ(!page.Map()->Layers().empty(), c.baseMap) << (c.con ? c.con : "none");
        EXPECT_EQ(notices_,
                  c.told ? std::vector<std::string>{Text(33145)} : std::vector<std::string>{});
        page.DestroyWindow();
    }
    // Without the base map file the map stays empty.
    std::filesystem::remove(ini);
    std::filesystem::remove(tarvex::program_folder() + "/china.gmd");
    HqGISCenterView page;
    ASSERT_TRUE(page.Create(nullptr, "", WS_CHILD, CRect(0, 0, 800, 600), &parent_, 52));
    // A missing base map file still counts as opened; the empty list of layers is what shows the
    // difference.
    EXPECT_EQ(page.OpenMapData(), gis::kMapDataOpened);
    EXPECT_TRUE(page.Map()->Layers().empty());
    page.DestroyWindow();
    // The console makes the page for its code.
    const CenterPageConstructor make = GetCenterPageConstructor(HqGISCenterView::kPageCode);
    // Checked before the constructor is called in the next line, where the page made lives for
    // that one statement.
    ASSERT_NE(make, nullptr);
    EXPECT_NE(dynamic_cast<HqGISCenterView*>(make().get()), nullptr);
}

}  // namespace
