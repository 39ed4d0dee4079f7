// Every command of the topology editor's pop-up menus on the sample map, chosen with the mouse
// in the menu a right click opens (an item the menu hides there, like 392 on the main map, is
// sent as the tool bar would send it), each checked by what it did: the map's settings, the
// chart's items, the dialogs it opened and what it asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app_text_table.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/new_child_map_request.h"
#include "console/common/requests/pick_objects_request.h"
#include "console/controls/wait_dialog.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/full_screen_switch.h"
#include "console/frame/menu_wnd.h"
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/select_dev_img_dialog.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/mapeditors/topo_lin_conf_dialog.h"
#include "console/mapeditors/topo_line_find_dlg.h"
#include "console/mapeditors/topo_logic_line_dialog.h"
#include "console/mapeditors/topo_set_line_width.h"
#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/static_dev.h"
#include "platform/color_dialog.h"
#include "platform/font_dialog.h"
#include "skin/controls/ds_menu_item.h"
#include "topo_editor_fixture.h"

namespace topo_menu_commands_test {

using topo_editor_test::TopoEditorFixture;

// Records the full screen calls instead of changing the screen: an entry pushes its mode and a
// leave pushes -1. The value {1} in the 412 case thus proves one entry with mode 1 and no leave.
class MenuSwitch : public CFullScreenSwitch {
public:
    void EnterFullScreen(int mode, CWnd*) override { calls.push_back(mode); }
    void LeaveFullScreen() override { calls.push_back(-1); }
    std::vector<int> calls;
};

// The IP line whose link the line cases click: the one link between the switch and the database
// server (lines 1 and 2 run side by side between the switch and the server).
constexpr int kClickedLine = 3;

// What a right click is on.
enum class On { kChart, kBox, kIpLine, kMapLine, kContainer };

// One row of the command table. Run uses `on` and `key` to find the spot to click; `bar` only
// serves the trace and the check that every menu command has a row, so a wrong bar name does not
// change which menu opens.
struct MenuCase {
    const char* bar;
    UINT command;
    On on;
    std::string key;        // the box's key (kBox), unused otherwise
    bool childMap = false;  // shown on the sample's child map instead of the main map
    // May be null: the loop tests it before the call. It runs on the fresh view with the dialog
    // hooks already set, and what it opens is not counted against the case.
    std::function<void()> before;
    // Called without a test, so each row must give one; calling an empty std::function throws.
    std::function<void()> check;
};

// Drives the editor through real mouse clicks. Fresh builds the state of a case, Run opens the
// menu and picks the command, and the lookup helpers find chart items again by key or line, since
// an index or a dispatch object does not outlive the view that Fresh replaces.
class TopoMenuCommandsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this test the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        CHqBaseAppTestAccess::SetTextTable(*app_, &host_.texts);
        ASSERT_EQ(RegisterCommandBars(), 1);
        SetFullScreenSwitch(&switch_);
    }
    // The menu closes while its command bars are still registered. The global switch pointer
    // refers to a member of this object and the text table to host_, so both are reset before the
    // fixture goes.
    void TearDown() override {
        CloseMenu();
        SetFullScreenSwitch(nullptr);
        ReleaseCommandBars();
        CHqBaseAppTestAccess::SetTextTable(*app_, nullptr);
        TopoEditorFixture::TearDown();
    }
    // A fresh view and tree over the server's maps, showing the main map (or its child map).
    void Fresh(bool childMap) {
        // The old view must go before the tree is replaced, because it was shown a map that lives
        // in that tree. Clearing the flag lets it go as an unmodified view, whatever the last case
        // did to it.
        if (view_) {
            view_->m_bModified = 0;
            view_->DestroyWindow();
            view_.reset();
        }
        // Only the local tree starts anew: what an earlier case wrote to the server is loaded
        // again here. This is why the cases that delete keys stand at the end of the table.
        tree_ = CTopoTree();
        LoadTree();
        MainMap().m_bMainTopo = 1;
        view_ = MakeView();
        view_->ShowTopology(childMap ? &ChildMap() : &MainMap());
        // The sample's chart has no box for its static device: it gets one.
        if (!childMap && !MainMap().m_staticDevs.empty()) {
            CStaticDev* still = MainMap().m_staticDevs.front().get();
            // Tested first because a chart that already has the box must not get a second one for
            // the same key.
            if (!BoxOfKey(still->m_strKey).IsAttached()) {
                auto node = std::make_unique<CTopoDevObj>();
                node->CreateStaticBox(still, 700, 500, Chart());
                ChartCall(Chart(), 56, {});
                // The move hands the node to the view and leaves `node` null, so the box has to be
                // created before this. The static device itself still belongs to the map.
                view_->AddNode(std::move(node));
            }
        }
        // A map line between the two hubs, clear of the IP lines' links (a rescanned map draws
        // only its IP lines; once saved, the chart brings it back).
        if (!childMap && !MapLineArrow().IsAttached()) {
            // Below the row of boxes, where no other link passes.
            for (const char* hub : {"Hub1", "Hub2"}) {
                // Each hub keeps its size and goes down by 300: a box from top 200 to bottom 260
                // ends up from 500 to 560.
                const RECT r = ChartBounds(BoxOfKey(hub), 26);
                ChartCall(BoxOfKey(hub), 27,
                          {COleVariant(static_cast<int>(r.left)),
                           COleVariant(static_cast<int>(r.top + 300)),
                           COleVariant(static_cast<int>(r.right)),
                           COleVariant(static_cast<int>(r.bottom + 300))});
            }
            // Stands in for the dialog: it picks the two hubs and answers OK, so the real add
            // command creates the line. The nodes are looked up when the dialog runs.
            view_->m_runMapLineDialog = [this](CTopoLogicLineDialog& dialog) {
                dialog.m_pSource = view_->FindNodeByKey("Hub1");
                dialog.m_pDestination = view_->FindNodeByKey("Hub2");
                return static_cast<INT_PTR>(IDOK);
            };
            view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddLogicLine, 0);
            view_->m_runMapLineDialog = nullptr;
            ChartCall(Chart(), 56, {});
        }
        // The preparation above can mark the map and ask questions, so both are cleared last.
        // Cases that need a question accepted set another answer than 7 in `before`.
        view_->m_bModified = 0;
        questions_.clear();
        answer_ = 7;
    }
    // Gives an unattached object when no node has the key. Callers test IsAttached, both to find a
    // box and to prove that it is gone.
    COleDispatchDriver BoxOfKey(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        return node != nullptr ? ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)})
                               : COleDispatchDriver();
    }
    // Returns the first match in chart order, passing over arrows that have no line of the view.
    // An unattached object means that no arrow matched.
    COleDispatchDriver ArrowWhere(const std::function<bool(const CTopoLine&)>& wanted) {
        for (long i = 0; i < Arrows(); ++i) {
            COleDispatchDriver arrow = ChartItem(Chart(), 14, i);
            if (const CTopoLine* line = view_->LineOfArrow(arrow))
                if (wanted(*line)) return arrow;
        }
        return COleDispatchDriver();
    }
    // Links that run over a sub-line are left out, since such a link can share its IP line with
    // the direct one and the wrong arrow would be clicked.
    COleDispatchDriver IpArrow(int number) {
        return ArrowWhere([number](const CTopoLine& l) {
            return l.m_pIpLine != nullptr && l.m_pSubLine == nullptr &&
                   l.m_pIpLine->m_nId == number;
        });
    }
    COleDispatchDriver MapLineArrow() {
        return ArrowWhere([](const CTopoLine& l) { return l.m_pLogicLine != nullptr; });
    }
    POINT Screen(POINT doc) {
        // The chart itself turns document units into window pixels, so the click still lands right
        // if the view's scale is not one to one. ClientToScreen then adds the position of the
        // chart's window.
        const COleDispatchDriver at = ChartObject(
            Chart(), 57,
            {COleVariant(static_cast<int>(doc.x)), COleVariant(static_cast<int>(doc.y))});
        POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
        ::ClientToScreen(view_->ChartWindow(), &point);
        return point;
    }
    // A point on an arrow: the middle of its curve, or of its middle segment.
    static POINT OnArrow(const COleDispatchDriver& arrow) {
        const int count = static_cast<int>(ChartLong(arrow, 34));
        std::vector<POINT> p;
        for (int i = 0; i < count; ++i)
            p.push_back({static_cast<LONG>(ChartLongAt(arrow, 32, i)),
                         static_cast<LONG>(ChartLongAt(arrow, 33, i))});
        // The curve's point at its half-way parameter, (p0 + 3*p1 + 3*p2 + p3) / 8. With y values
        // 0, 80, 80, 0 this gives 60, while the middle of p1 and p2 is 80: the inner points only
        // pull the curve, so a click there would miss it.
        if (p.size() == 4 && ChartLong(arrow, 5) == 3)
            return {(p[0].x + 3 * p[1].x + 3 * p[2].x + p[3].x) / 8,
                    (p[0].y + 3 * p[1].y + 3 * p[2].y + p[3].y) / 8};
        // For a line of straight segments, three points give the vertex p[1], and four give the
        // middle between p[1] and p[2]. Both lie on the line.
        const std::size_t half = p.size() / 2;
        if (p.size() % 2 == 1) return p[half];
        return {(p[half - 1].x + p[half].x) / 2, (p[half - 1].y + p[half].y) / 2};
    }
    static POINT Centre(const COleDispatchDriver& box) {
        const RECT r = ChartBounds(box, 26);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void RightClick(POINT doc) {
        const POINT at = Screen(doc);
        // A middle click first: two presses of one button at one place would be a double click.
        display_->Click(at.x, at.y, 2);
        display_->Click(at.x, at.y, 1);
        // The menu opens while the queued mouse messages are handled, so a caller may look for it
        // only after this.
        display_->PumpUntilIdle();
    }
    // Goes through all top-level windows of the menu class and passes over hidden ones, so a
    // pop-up that exists but is not on screen does not count as open. Null means no menu is
    // showing.
    HWND ShownMenu() {
        for (HWND popup = ::FindWindowEx(nullptr, nullptr, "CustomMenu", nullptr); popup != nullptr;
             popup = ::FindWindowEx(nullptr, popup, "CustomMenu", nullptr))
            if (::IsWindowVisible(popup)) return popup;
        return nullptr;
    }
    // The menu's C++ object belongs to the pop-up's child window, not to the pop-up.
    // FromHandlePermanent makes no temporary wrapper, so a window without its own object gives
    // null, as does one of another class.
    CMenuWnd* MenuWindowOf(HWND popup) {
        return popup != nullptr ? dynamic_cast<CMenuWnd*>(
                                      CWnd::FromHandlePermanent(::GetWindow(popup, GW_CHILD)))
                                : nullptr;
    }
    void CloseMenu() {
        // An open sub-menu is a pop-up of its own and may need its own Escape. The fixed count
        // keeps a menu that will not close from hanging the test.
        for (int i = 0; i < 3; ++i) {
            HWND popup = ShownMenu();
            if (popup == nullptr) return;
            ::SendMessage(::GetWindow(popup, GW_CHILD), WM_KEYDOWN, VK_ESCAPE, 0);
            display_->PumpUntilIdle();
        }
    }
    void ClickRow(CMenuWnd& menu, const DSMenuItem* item) {
        CRect r = menu.GetItemRect(item);
        POINT at = r.CenterPoint();
        ::ClientToScreen(menu.m_hWnd, &at);
        // The pointer moves onto the row and the messages run before the press, so that the menu
        // has seen the pointer there when the click comes.
        display_->MoveMouse(at.x, at.y);
        display_->PumpUntilIdle();
        display_->Click(at.x, at.y, 0);
        display_->PumpUntilIdle();
    }
    static bool Shown(const DSMenuItem* item) {
        // An item of kind 256 is never chosen, and any one of the state bits 0x10, 0x2 or 0x1 is
        // enough to rule an item out: a state of 0x12 fails, 0x20 passes.
        return item->nKind != 256 && (item->nState & 0x10) == 0 && (item->nState & 0x3) == 0;
    }
    // Chooses the command in the menu shown (opening the sub-menu that holds it); false when the
    // menu does not show it.
    bool Choose(UINT command) {
        // Works on the menu's own item tree to decide what to click, then clicks the row's
        // rectangle on screen. True means that the row was clicked; whether the command did its
        // work is left to the case's check.
        CMenuWnd* menu = MenuWindowOf(ShownMenu());
        if (menu == nullptr) return false;
        const DSMenuItem* root = menu->GetRoot();
        for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
            const DSMenuItem* item = GetDSMenuSubItem(root, i);
            if (!Shown(item)) continue;
            // Kind 1 marks an item that holds a sub-menu. It is excluded here so that a sub-menu's
            // heading is not taken for the command if it has the same id.
            if (item->nKind != 1 && item->nCommandId == static_cast<int>(command)) {
                ClickRow(*menu, item);
                return true;
            }
            if (item->nKind != 1) continue;
            for (int j = 0; j < GetDSMenuSubItemCount(item); ++j) {
                const DSMenuItem* child = GetDSMenuSubItem(item, j);
                // The child is looked for before anything is opened, so only the sub-menu that
                // holds the command is touched.
                if (!Shown(child) || child->nCommandId != static_cast<int>(command)) continue;
                CRect r = menu->GetItemRect(item);
                POINT at = r.CenterPoint();
                ::ClientToScreen(menu->m_hWnd, &at);
                display_->MoveMouse(at.x, at.y);
                display_->PumpUntilIdle();
                CCustomMenu* sub = menu->GetSubMenu();
                // Resting the pointer on the heading may already have opened the sub-menu. A click
                // is made only if it has not, and the pointer to the sub-menu is then read again.
                if (sub == nullptr || sub->GetMenuWnd() == nullptr) {
                    display_->Click(at.x, at.y, 0);
                    display_->PumpUntilIdle();
                    sub = menu->GetSubMenu();
                }
                // A sub-menu that does not open counts as a command not shown, so Run falls back
                // to sending the command.
                if (sub == nullptr || sub->GetMenuWnd() == nullptr) return false;
                ClickRow(*sub->GetMenuWnd(), child);
                return true;
            }
        }
        return false;
    }
    // Opens the case's menu and chooses its command; a command the menu hides there is sent.
    void Run(const MenuCase& c) {
        // The spot for the empty chart cases. The check of command 403 relies on it: the new
        // container's left edge must be at 1200.
        POINT doc{1200, 700};
        switch (c.on) {
            case On::kChart:
                break;
            case On::kBox:
            case On::kContainer: {
                // A container exists only if the case's `before` added one, so a container row
                // without that step stops here.
                const COleDispatchDriver box = c.on == On::kBox ? BoxOfKey(c.key) : Container();
                ASSERT_TRUE(box.IsAttached()) << c.key;
                doc = Centre(box);
                break;
            }
            case On::kIpLine:
            case On::kMapLine: {
                const COleDispatchDriver arrow =
                    c.on == On::kIpLine ? IpArrow(kClickedLine) : MapLineArrow();
                ASSERT_TRUE(arrow.IsAttached());
                doc = OnArrow(arrow);
                break;
            }
        }
        RightClick(doc);
        // Asserted before the fallback, so sending a hidden command cannot cover up a right click
        // that opened no menu at all.
        ASSERT_NE(ShownMenu(), nullptr) << "no menu";
        if (!Choose(c.command)) {
            CloseMenu();
            view_->SendMessage(WM_COMMAND, c.command, 0);
        }
        display_->PumpUntilIdle();
        // A menu left open would be the one ShownMenu finds in the next case.
        CloseMenu();
    }
    // Finds a container by its text, not by a key, and returns the first one. The cases therefore
    // work with one container at a time.
    COleDispatchDriver Container() {
        for (long i = 0; i < Boxes(); ++i) {
            COleDispatchDriver box = ChartItem(Chart(), 15, i);
            if (ChartText(box, 61) == "contain") return box;
        }
        return COleDispatchDriver();
    }
    void AddContainerHolding(const std::vector<std::string>& keys) {
        // The add command puts the container where the menu was opened, and no menu is open here,
        // so the point is set by hand.
        view_->m_ptPopup = {900, 500};
        view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddContainer, 0);
        const COleDispatchDriver box = Container();
        ChartCall(Chart(), 56, {});
        // Only gathers the boxes, the container first and then the keys. They are not inside it
        // yet: command 405 or kCmdContainerTake does that afterwards.
        ChartCall(Chart(), 54, {COleVariant(box.m_lpDispatch)});
        for (const std::string& key : keys)
            ChartCall(Chart(), 54, {COleVariant(BoxOfKey(key).m_lpDispatch)});
    }
    std::vector<long> Held() {
        const COleDispatchDriver box = Container();
        // Box ids {-1} mean that there is no container, an empty list that it holds nothing.
        // Without the difference the check of command 406 would also pass on a container that had
        // vanished.
        if (!box.IsAttached()) return {-1};
        const COleDispatchDriver group =
            ChartObject(Chart(), 135, {COleVariant(static_cast<int>(ChartLong(box, 11)))});
        std::vector<long> ids;
        const COleDispatchDriver attached = group.Get(8);
        for (long i = 0; i < ChartLong(attached, 1); ++i)
            ids.push_back(
                ChartLong(ChartObject(attached, 0, {COleVariant(static_cast<int>(i))}), 11));
        return ids;
    }
    std::vector<std::string> SelectedKeys() {
        // Selected boxes that have no node in the view are left out. The keys are sorted, so the
        // order of selection does not matter.
        std::vector<std::string> keys;
        for (long i = 0; i < ChartCount(Chart(), 53); ++i)
            if (CTopoDevObj* node = view_->FindNodeByBoxId(
                    static_cast<int>(ChartLong(ChartItem(Chart(), 53, i), 11))))
                keys.push_back(node->GetKey());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    CIpLine* IpLine(int number) { return view_->FindIpLine(number); }
    // The IP lines of the arrows coming into (or going out of) a box.
    std::set<int> LinesAt(const std::string& key, bool incoming) {
        // A set, so an IP line drawn more than once counts once. Links of map lines have no IP
        // line and are skipped.
        std::set<int> numbers;
        const COleDispatchDriver arrows = BoxOfKey(key).Get(incoming ? 2 : 3);
        for (long i = 0; i < ChartLong(arrows, 1); ++i)
            if (const CTopoLine* line =
                    view_->LineOfArrow(ChartObject(arrows, 0, {COleVariant(static_cast<int>(i))})))
                if (line->m_pIpLine != nullptr) numbers.insert(line->m_pIpLine->m_nId);
        return numbers;
    }

    MenuSwitch switch_;
    // What the dialogs of a case were opened with.
    int opened_ = 0;
    std::string seen_;
};

TEST_F(TopoMenuCommandsTest, EveryPopupMenuCommandDoesItsWork) {
    constexpr const char* kChart = "TOOL_TOPOCHART_CLICKE";
    constexpr const char* kDevice = "TOPO_RIGHT_POP";
    constexpr const char* kHub = "TOOL_TOPOBOX_HUB";
    constexpr const char* kStatic = "TOOL_TOPOBOX_STATIC";
    constexpr const char* kChild = "TOOL_TOPOBOX_CHILDTOP";
    constexpr const char* kContainer = "TOOL_TOPOBOX_CONTAINER";
    constexpr const char* kIpLine = "TOOL_TOPLREADER_LINE";
    constexpr const char* kMapLine = "TOOL_TOPOLOGIC_LINE";
    const std::string kStaticKey = "Topo.1.prop.static.1";
    // A reference to the fixture's pointer, not to the view: Fresh replaces the view for each
    // case, and the lambdas in the table must reach the new one.
    auto& v = view_;
    auto opened = [this](auto&&... seen) {
        // Each text is added with a semicolon after it: opened("font", "Tahoma") makes seen_
        // "font;Tahoma;". The answer is always cancel, so a case checks that the dialog came up
        // and not what it would change.
        ++opened_;
        ((seen_ += std::string(seen) + ";"), ...);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    // Each opened dialog counted, cancelled.
    auto cancelDialogs = [this, opened] {
        // The hooks are members of the view, so they have to be set again after every Fresh. They
        // hold copies of `opened`, which reaches the counters through the fixture.
        view_->m_runLineDialog = [opened](CTopoLinConfDialog&) { return opened("line"); };
        view_->m_runMapLineDialog = [opened](CTopoLogicLineDialog& d) {
            return opened("map line", d.m_pSource != nullptr ? d.m_pSource->GetKey().c_str() : "-");
        };
        view_->m_runWidthDialog = [opened](CLogicLineSetDlg&) { return opened("width"); };
        view_->m_runWidthRuleDialog = [opened](CTopoSetLineWidth&) { return opened("rule"); };
        view_->m_runFontDialog = [opened](CFontDialog& d) {
            return opened("font", d.m_lf.lfFaceName);
        };
        view_->m_runPickDevices = [opened](PickObjectsRequest&) { return opened("pick"); };
        view_->m_runStaticDialog = [opened](CStaticDevDialog& d) {
            return opened("static", std::to_string(d.m_nCaptionFlag).c_str());
        };
        view_->m_runEditDevice = [opened](EditDeviceRequest& r) {
            return opened("device", r.entityKey.c_str());
        };
        view_->m_runNewChildMap = [opened](NewChildMapRequest& r) {
            return opened("child", r.label.c_str());
        };
        view_->m_runPictureSetDialog = [opened](CSelectDevImgDialog& d) {
            std::string names;
            // Every name gets a comma, the last one too, so a single kind 1.SD.1 is recorded as
            // "pictures;1.SD.1,;".
            for (const std::string& n : d.m_kindNames) names += n + ",";
            return opened("pictures", names.c_str());
        };
        view_->m_runColourDialog = [opened](CColorDialog&) { return opened("colour"); };
        view_->m_runWaitBox = [opened](CWaitDialog&) { return opened("wait"); };
        view_->m_chooseFile = [this](bool open, const char*, const std::string& name, unsigned,
                                     std::string&) {
            // This hook answers with a bool and so cannot use `opened`. The proposed name follows
            // after a space, and the checks compare only the "open " or "save " in front of it.
            ++opened_;
            seen_ += std::string(open ? "open " : "save ") + name + ";";
            return false;
        };
    };
    const auto dialogSeen = [this](const std::string& what) {
        // The count is checked along with the text, so a command that opens a second dialog fails,
        // whichever dialog it is.
        EXPECT_EQ(opened_, 1) << seen_;
        EXPECT_EQ(seen_, what);
    };
    const auto box = [this](const std::string& key) { return BoxOfKey(key).IsAttached(); };
    // The IP lines' sources before each case: a case may turn some round on the server.
    std::map<int, std::pair<std::string, std::string>> ends;
    const auto turned = [&](int number, bool round) {
        ASSERT_NE(IpLine(number), nullptr);
        const auto& [source, destination] = ends[number];
        EXPECT_EQ(IpLine(number)->m_strSrcId, round ? destination : source) << number;
        EXPECT_EQ(IpLine(number)->m_strDestId, round ? source : destination) << number;
    };
    // Reads the style from the chart's arrow, so it proves what is drawn and not just what the
    // line object holds.
    const auto dash = [this](int style) { EXPECT_EQ(ChartLong(IpArrow(kClickedLine), 1), style); };
    const auto mapDash = [this](int style) { EXPECT_EQ(ChartLong(MapLineArrow(), 1), style); };
    // Filled by `before` and read by `check`: once the command has turned the lines, the arrows at
    // the box no longer tell which ones came in.
    std::set<int> linesAt;
    long zoom = 0;
    std::vector<RECT> bounds;
    const auto keepBounds = [&] {
        bounds.clear();
        for (long i = 0; i < Boxes(); ++i)
            bounds.push_back(ChartBounds(ChartItem(Chart(), 15, i), 26));
    };
    const auto moved = [&] {
        bool any = false;
        // Boxes are compared by index up to the shorter of the two lists, by left and top only.
        // One moved box is enough, and a change of size alone does not count.
        for (long i = 0; i < Boxes() && i < static_cast<long>(bounds.size()); ++i) {
            const RECT r = ChartBounds(ChartItem(Chart(), 15, i), 26);
            any = any || r.left != bounds[i].left || r.top != bounds[i].top;
        }
        EXPECT_TRUE(any) << "no box moved";
    };

    // The order of the rows matters, because the cases share one server: whatever a row stores
    // there is what later rows load. New rows that delete keys belong at the end. The lambdas
    // refer to locals of this test, so the table cannot move out of it.
    const std::vector<MenuCase> cases = {
        // ---- The empty chart. ----
        {kChart, 477, On::kChart, "", false, [&] { MainMap().m_nShowStyle = 2; },
         [&] { EXPECT_EQ(MainMap().m_nShowStyle, 1); }},
        {kChart, 478, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowStyle, 2); }},
        {kChart, 414, On::kChart, "", false, nullptr,
         [&] {
             // A fatal assertion inside a check leaves only that lambda. It guards the dereference
             // in the line below.
             ASSERT_NE(v->LineFindDlg(), nullptr);
             EXPECT_TRUE(v->LineFindDlg()->IsWindowVisible());
         }},
        {kChart, 391, On::kChart, "", false, nullptr, [&] { dialogSeen("pick;"); }},
        {kChart, 402, On::kChart, "", false, nullptr, [&] { dialogSeen("static;0;"); }},
        {kChart, 392, On::kChart, "", false, nullptr, [&] { dialogSeen("line;"); }},
        {kChart, 403, On::kChart, "", false, nullptr,
         [&] {
             const COleDispatchDriver made = Container();
             ASSERT_TRUE(made.IsAttached());
             EXPECT_EQ(ChartBounds(made, 26).left, 1200);
         }},
        {kChart, 416, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(seen_.rfind("open ", 0), 0u) << seen_; }},
        {kChart, 418, On::kChart, "", false,
         [&] { Model()->backgroundPath = "/pictures/back.png"; },
         [&] { EXPECT_EQ(Model()->backgroundPath, ""); }},
        {kChart, 417, On::kChart, "", false, [&] { MainMap().m_bBackScaleByBox = 1; },
         [&] { EXPECT_EQ(MainMap().m_bBackScaleByBox, 0); }},
        {kChart, 419, On::kChart, "", false, nullptr, [&] { dialogSeen("colour;"); }},
        {kChart, 422, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowDeviceType, 0); }},
        {kChart, 423, On::kChart, "", false, [&] { MainMap().m_nShowDeviceType = 0; },
         [&] { EXPECT_EQ(MainMap().m_nShowDeviceType, 1); }},
        {kChart, 424, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowDeviceType, 2); }},
        {kChart, 426, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowDeviceType, 3); }},
        {kChart, 425, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowDeviceType, 6); }},
        {kChart, 479, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowLineType, 5); }},
        {kChart, 480, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(MainMap().m_nShowLineType, 5); }},
        {kChart, 482, On::kChart, "", false, [&] { MainMap().m_nShowLineType = 5; },
         [&] { EXPECT_EQ(MainMap().m_nShowLineType, 4); }},
        {kChart, 481, On::kChart, "", false, [&] { MainMap().m_nShowLineType = 5; },
         [&] { EXPECT_EQ(MainMap().m_nShowLineType, 4); }},
        {kChart, 428, On::kChart, "", false, [&] { MainMap().m_bShowLineOrg = 0; },
         [&] { EXPECT_EQ(MainMap().m_bShowLineOrg, 1); }},
        {kChart, 431, On::kChart, "", false, [&] { MainMap().m_bLinePerChange = 1; },
         [&] {
             // The setting changes although the width dialog is cancelled: the command switches
             // first and asks afterwards. Command 430 does the same the other way round.
             EXPECT_EQ(MainMap().m_bLinePerChange, 0);
             dialogSeen("width;");
         }},
        {kChart, 430, On::kChart, "", false, nullptr,
         [&] {
             EXPECT_EQ(MainMap().m_bLinePerChange, 1);
             dialogSeen("rule;");
         }},
        {kChart, 388, On::kChart, "", false, nullptr, [&] { dialogSeen("width;"); }},
        {kChart, 434, On::kChart, "", false, [&] { v->m_bModified = 1; },
         [&] {
             // `before` marked the map, so a cleared flag shows that the save ran. The changed
             // time stamp shows that it reached the server and not only the view.
             EXPECT_EQ(v->m_bModified, 0);
             EXPECT_NE(ServerProp("Topo.1", "zq_updatedatatime"), "2026-12-01 08:00:00");
         }},
        {kChart, 435, On::kChart, "", false, nullptr,
         [&] { EXPECT_EQ(seen_.rfind("save ", 0), 0u) << seen_; }},
        {kChart, 412, On::kChart, "", false, nullptr,
         [&] {
             EXPECT_EQ(switch_.calls, std::vector<int>{1});
             EXPECT_EQ(v->m_bFullScreen, 1);
             // The command is a toggle, so it is sent once more to leave full screen before the
             // next case. The calls made by that are cleared by the loop.
             switch_.calls.clear();
             v->SendMessage(WM_COMMAND, 412, 0);
         }},
        {kChart, 438, On::kChart, "", false, [&] { zoom = ChartLong(Chart(), 30); },
         [&] { EXPECT_GT(ChartLong(Chart(), 30), zoom); }},
        {kChart, 439, On::kChart, "", false, [&] { zoom = ChartLong(Chart(), 30); },
         [&] { EXPECT_LT(ChartLong(Chart(), 30), zoom); }},
        {kChart, 437, On::kChart, "", true, nullptr,
         [&] { EXPECT_EQ(v->CurrentMap(), &MainMap()); }},
        {kChart, 440, On::kChart, "", false, keepBounds, moved},
        {kChart, 441, On::kChart, "", false, keepBounds, moved},
        {kChart, 453, On::kChart, "", false, nullptr, [&] { dialogSeen("font;Tahoma;"); }},
        {kChart, 455, On::kChart, "", false, nullptr, [&] { dialogSeen("font;Tahoma;"); }},

        // ---- A device on the main map. ----
        {kDevice, 450, On::kBox, "1.SD.1", false, nullptr, [&] { dialogSeen("device;1.SD.1;"); }},
        {kDevice, 452, On::kBox, "1.SD.1", false, [&] { answer_ = 6; },
         [&] {
             // The question must name the device. The box stays even with the deletion accepted,
             // unlike the static device and the hub further down.
             ASSERT_EQ(questions_.size(), 1u);
             EXPECT_NE(questions_[0].first.find("1.SD.1"), std::string::npos);
             EXPECT_TRUE(box("1.SD.1")) << "a device stays on the main map";
         }},
        {kDevice, 392, On::kBox, "1.SD.1", false, nullptr, [&] { dialogSeen("line;"); }},
        // Lines 1 and 2 join the switch and the server, line 3 the switch and the database.
        {kDevice, 460, On::kBox, "1.SD.1", false, [&] { linesAt = LinesAt("1.SD.1", true); },
         [&] {
             // With no incoming line the loop below would expect nothing to turn, and a command
             // that did nothing would pass.
             EXPECT_FALSE(linesAt.empty());
             for (int n : {1, 2, 3}) turned(n, linesAt.count(n) != 0);
         }},
        {kDevice, 461, On::kBox, "1.SD.4", false, [&] { linesAt = LinesAt("1.SD.4", false); },
         [&] {
             // The outgoing lines are read from the chart and not listed, since the 460 case
             // before this one may have turned some of them on the server.
             EXPECT_FALSE(linesAt.empty());
             for (int n : {1, 2, 3}) turned(n, linesAt.count(n) != 0);
         }},
        {kDevice, 462, On::kBox, "1.SD.1", false, nullptr, [&] { dialogSeen("wait;"); }},
        {kDevice, 463, On::kBox, "1.SD.1", false, nullptr, [&] { dialogSeen("wait;"); }},
        {kDevice, 464, On::kBox, "1.SD.1", false, nullptr, [&] { dialogSeen("wait;"); }},
        {kDevice, 465, On::kBox, "1.SD.1", false, nullptr, [&] { dialogSeen("wait;"); }},
        {kDevice, 467, On::kBox, "1.SD.1", false, nullptr,
         [&] {
             // Only the switch at the other end is looked for, so further selected boxes do not
             // fail the case.
             const std::vector<std::string> keys = SelectedKeys();
             EXPECT_NE(std::find(keys.begin(), keys.end(), "1.SD.4"), keys.end());
         }},
        {kDevice, 445, On::kBox, "1.SD.1", false, nullptr,
         [&] {
             EXPECT_EQ(opened_, 1);
             // Only the start is compared; the label that the request proposes after it is left
             // open.
             EXPECT_EQ(seen_.rfind("child;", 0), 0u) << seen_;
             EXPECT_TRUE(box("1.SD.1"));
         }},
        {kDevice, 408, On::kBox, "1.SD.1", false, nullptr,
         [&] {
             dialogSeen("pictures;1.SD.1,;");
             // The map counts as modified even though the picture dialog was cancelled.
             EXPECT_TRUE(v->m_bModified);
         }},
        {kDevice, 409, On::kBox, "1.SD.1", false,
         [&] {
             // The main map needs a picture of its own for this device, or there is nothing to
             // reset. The entry stays in the map with edit state 1 and is not erased, which is why
             // the check may still read it.
             MainMap().m_devImgs["1.SD.1"] = std::make_unique<CDevImg>(3, "1.SD.1", "png", "x");
         },
         [&] { EXPECT_EQ(MainMap().m_devImgs["1.SD.1"]->m_nEditState, 1); }},

        // ---- A hub, a static device, a child map and a container. ----
        {kStatic, 452, On::kBox, kStaticKey, false, [&] { answer_ = 6; },
         [&] {
             // The device is only marked and stays in the list, so front() is still valid, while
             // its box is gone at once. The next Fresh loads it again for the static cases that
             // follow.
             EXPECT_EQ(MainMap().m_staticDevs.front()->m_nEditState, 1);
             EXPECT_FALSE(box(kStaticKey));
         }},
        {kStatic, 450, On::kBox, kStaticKey, false, nullptr, [&] { dialogSeen("static;1;"); }},
        {kStatic, 456, On::kBox, kStaticKey, false, nullptr,
         [&] { dialogSeen("font;Tahoma;"); }},
        {kStatic, 393, On::kBox, kStaticKey, false, nullptr,
         [&] { dialogSeen("map line;" + kStaticKey + ";"); }},
        {kChild, 444, On::kBox, "Topo.1.ST.1", false, nullptr,
         [&] { EXPECT_EQ(v->CurrentMap(), &ChildMap()); }},
        {kContainer, 405, On::kContainer, "", false, [&] { AddContainerHolding({"1.SD.1"}); },
         [&] { EXPECT_EQ(Held(), std::vector<long>{ChartLong(BoxOfKey("1.SD.1"), 11)}); }},
        {kContainer, 406, On::kContainer, "", false,
         [&] {
             AddContainerHolding({"1.SD.1"});
             // Fills the container without a menu: the clicked id that a right click would supply
             // is set by hand, then the take command is sent.
             v->m_nClickedId = static_cast<int>(ChartLong(Container(), 11));
             v->SendMessage(WM_COMMAND, CTopoFormView::kCmdContainerTake, 0);
             // Proves that the container really held the box first, so the empty list after the
             // command means a release. If it fails, the loop stops before the command is run.
             ASSERT_EQ(Held().size(), 1u);
         },
         [&] { EXPECT_TRUE(Held().empty()); }},
        {kContainer, 404, On::kContainer, "", false, [&] { AddContainerHolding({}); },
         [&] {
             EXPECT_FALSE(Container().IsAttached());
             EXPECT_TRUE(box("1.SD.1"));
         }},

        // ---- An IP line's link and a map line's link. ----
        {kIpLine, 394, On::kIpLine, "", false, nullptr, [&] { dialogSeen("line;"); }},
        {kIpLine, 473, On::kIpLine, "", false, nullptr, [&] { dash(1); }},
        {kIpLine, 474, On::kIpLine, "", false, [&] { ChartPut(IpArrow(kClickedLine), 1, COleVariant(2)); },
         [&] { dash(0); }},
        {kIpLine, 475, On::kIpLine, "", false, nullptr, [&] { dash(2); }},
        {kIpLine, 476, On::kIpLine, "", false, nullptr,
         [&] {
             for (int n : {1, 2, 3}) turned(n, n == kClickedLine);
         }},
        {kIpLine, 432, On::kIpLine, "", false, nullptr, [&] { dialogSeen("width;"); }},
        {kMapLine, 473, On::kMapLine, "", false, nullptr, [&] { mapDash(1); }},
        {kMapLine, 474, On::kMapLine, "", false,
         [&] { ChartPut(MapLineArrow(), 1, COleVariant(2)); }, [&] { mapDash(0); }},
        {kMapLine, 475, On::kMapLine, "", false, nullptr, [&] { mapDash(2); }},
        {kMapLine, 476, On::kMapLine, "", false, nullptr,
         [&] {
             // A map line has no IP line to turn round: every IP line stays.
             for (int n : {1, 2, 3}) turned(n, false);
             EXPECT_EQ(view_->LineOfArrow(MapLineArrow())->m_pLogicLine->m_strSrcId, "Hub1");
         }},
        {kMapLine, 432, On::kMapLine, "", false, nullptr, [&] { dialogSeen("width;"); }},
        {kMapLine, 447, On::kMapLine, "", false, [&] { answer_ = 1; },
         [&] {
             EXPECT_FALSE(MapLineArrow().IsAttached());
             // The IP lines' links stay, the one with the map line's arrow id among them.
             for (int n : {1, 2, 3}) EXPECT_TRUE(IpArrow(n).IsAttached()) << n;
             // The deleted map line stays in the map's list, marked as deleted, while its arrow
             // goes from the chart at once.
             EXPECT_TRUE(std::any_of(MainMap().m_lines.begin(), MainMap().m_lines.end(),
                                     [](const auto& line) {
                                         return line->m_strSrcId == "Hub1" &&
                                                line->m_nEditState == kMapItemDeleted;
                                     }));
         }},
        // Late: these two delete a line's key and the hub's key on the server.
        {kIpLine, 447, On::kIpLine, "", false, [&] { answer_ = 1; },
         [&] {
             EXPECT_FALSE(IpArrow(kClickedLine).IsAttached());
             EXPECT_EQ(IpLine(kClickedLine), nullptr);
             EXPECT_NE(IpLine(1), nullptr);
         }},
        // Last: deleting the hub on the main map deletes its key on the server.
        {kHub, 452, On::kBox, "Hub1", false, [&] { answer_ = 6; },
         [&] {
             EXPECT_FALSE(box("Hub1"));
             CKeyHandleLease lease;
             ASSERT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
             // Reads the key from the server through a lease of its own, so the result does not
             // depend on what the view or the tree still holds.
             CServerMapKeys keys(lease.Key());
             EXPECT_NE(keys.ReopenSubKey("Hub\\1", kMapModePath), 1);
         }},
    };
    // The commands of these menus other parts of the editor answer (their own tests drive them).
    const std::set<int> elsewhere = {451, 458, 459, 484, 436, 413, 396, 397, 398,
                                     399, 400, 471, 535, 536, 537, 538, 539, 540};
    for (const char* bar :
         {kChart, kDevice, kHub, kStatic, kChild, kContainer, kIpLine, kMapLine}) {
        // Guards the table itself: each command in the eight bars needs a row for that bar or a
        // place in `elsewhere`. A command added to a menu without either fails here, before any
        // case runs.
        const DSMenuItem* root = FindCommandBar(bar);
        ASSERT_NE(root, nullptr) << bar;
        std::vector<const DSMenuItem*> items;
        for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
            const DSMenuItem* item = GetDSMenuSubItem(root, i);
            // Sub-menus are flattened by one level, as Choose goes one level deep. The state bits
            // are not looked at, so items that are hidden on the sample map need a row as well.
            if (item->nKind == 1)
                for (int j = 0; j < GetDSMenuSubItemCount(item); ++j)
                    items.push_back(GetDSMenuSubItem(item, j));
            else if (item->nKind != 256)
                items.push_back(item);
        }
        for (const DSMenuItem* item : items) {
            const bool driven = std::any_of(cases.begin(), cases.end(), [&](const MenuCase& c) {
                // Both the bar and the id must match: 473 is in the menu of an IP line and in that
                // of a map line, and one row does not cover the other.
                return std::string(c.bar) == bar && static_cast<int>(c.command) == item->nCommandId;
            });
            EXPECT_TRUE(driven || elsewhere.count(item->nCommandId) != 0)
                << bar << " " << item->nCommandId << " is driven by no case";
        }
    }
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " " + std::to_string(c.command));
        Fresh(c.childMap);
        cancelDialogs();
        opened_ = 0;
        seen_.clear();
        switch_.calls.clear();
        if (c.before) c.before();
        // Catches a failed assertion in Fresh or `before`. One from the Run or check of an earlier
        // case is still on record too, so it ends the test here in the following case.
        if (HasFatalFailure()) return;
        // Reset a second time because `before` may itself open dialogs, and dialogSeen expects
        // exactly one, opened by the command.
        opened_ = 0;
        seen_.clear();
        ends.clear();
        // Read after `before` and just ahead of the command, so that `turned` measures what the
        // command did and nothing else.
        for (const auto& line : v->IpLines().m_lines)
            ends[line->m_nId] = {line->m_strSrcId, line->m_strDestId};
        Run(c);
        c.check();
        // The last view has no Fresh after it to clear the flag, so each case leaves its view
        // unmodified for the teardown.
        v->m_bModified = 0;
    }
}

}  // namespace topo_menu_commands_test
