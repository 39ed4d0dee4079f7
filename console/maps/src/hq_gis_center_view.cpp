// The GIS map page's window: the canvas, the map data, navigation, the menus and the commands.
// The items' drawing and refresh are in hq_gis_center_view_items.cpp.
#include "console/maps/hq_gis_center_view.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "console/common/request_dialogs.h"
#include "console/controls/menu_data.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/custom_menu.h"
#include "console/frame/full_screen_switch.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/gis_dot_set_request.h"
#include "console/maps/gis_line_set_request.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "gis/map_data.h"
#include "gis/map_window.h"
#include "platform/paths.h"
#include "platform/profile.h"

// Hosts the map canvas as a child window below the page's title strip and turns mouse, key, menu
// and timer input into extent changes or edits of the GIS item set. Canvas events come back
// through MapSink, while PreTranslateMessage keeps the drag flag and starts the click and context
// menu handling. A hit goes from screen pixels to map coordinates to an element, whose name is the
// id of an item in the set. A right click leaves its position and item id in m_menuPos and
// m_nMenuItemId, and the commands chosen later start from these. New items and edited links are
// drawn after the store call succeeds.
IMPLEMENT_DYNAMIC(HqGISCenterView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqGISCenterView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(HqGISCenterView::kRefreshMessage, OnRefreshPage)
ON_MESSAGE(HqGISCenterView::kContextMenuMessage, OnContextMenu)
ON_MESSAGE(HqGISCenterView::kFullScreenEndedMessage, OnFullScreenEnded)
END_MESSAGE_MAP()

namespace {

constexpr int kTopologyPageCode = 109;
constexpr int kPageSenderCode = 6;
constexpr std::size_t kConnectionCapacity = 1023;
// In map units, per axis. A mouse move that shifts the map by less than this on both axes causes
// no pan and no redraw.
constexpr double kPanThreshold = 1e-9;

}  // namespace

// Passes the canvas's events to the page while it lives.
class HqGISCenterView::MapSink : public gis::MapEvents {
public:
    // Holds the page by reference, so the sink must not be used after the page; OnDestroy drops
    // the page's share of it once the canvas window is gone.
    explicit MapSink(HqGISCenterView& page) : page_(page) {}
    void OnMouseDown(int, int, int, int, double mapX, double mapY) override {
        page_.OnMapMouseDown(mapX, mapY);
    }
    void OnMouseMove(int, int, int, int, double mapX, double mapY) override {
        page_.OnMapMouseMove(mapX, mapY);
    }
    void OnMouseUp(int, int, int, int, double, double) override { page_.OnMapMouseUp(); }
    void OnDoubleClick(int, int, int, int, double, double) override {
        // HitTest works in screen pixels, so the cursor is read here instead of using the canvas's
        // own coordinates.
        POINT at{};
        ::GetCursorPos(&at);
        page_.OnDoubleClickAt(at);
    }
    void OnMouseWheel(int, int, int delta, int, int, double, double) override {
        page_.OnMapMouseWheel(delta);
    }
    void OnRedrawRequest(bool) override { page_.RedrawMap(); }

private:
    HqGISCenterView& page_;
};

// ---- Pure parts ------------------------------------------------------------------------------

std::vector<GisMenuRow> HqGISCenterView::MenuRows(MenuKind kind, bool fullScreen) {
    switch (kind) {
        case MenuKind::kEmptyMap:
            return {{33263, kCmdAddPoint, ""},
                    {33906, kCmdZoomIn, "ICON_TOOL_EXPAND"},
                    {33508, kCmdZoomOut, "ICON_TOOL_REDUCE"},
                    fullScreen ? GisMenuRow{34674, kCmdFullScreen, ""}
                               : GisMenuRow{32894, kCmdFullScreen, "ICON_TOOL_FULLSCREEN"}};
        case MenuKind::kPoint:
            // Points and links share kCmdLink under different texts. OnLinkCommand looks at the
            // item's type to tell a new link from an edit.
            return {{33262, kCmdLink, ""}, {34545, kCmdDelete, ""}, {33401, kCmdPointState, ""}};
        case MenuKind::kLink:
            return {{34425, kCmdLink, ""}, {34058, kCmdDelete, ""}};
        // An element whose item is not in the set, or is of some other type, gets no rows.
        case MenuKind::kOther:
            break;
    }
    return {};
}

HqGISCenterView::Bounds HqGISCenterView::Zoomed(Bounds e, double factor, bool in) {
    const double w = e.maxX - e.minX;
    const double h = e.maxY - e.minY;
    // The share of the width and height moved at each edge; a positive one shrinks the extent, a
    // negative one widens it. With factor 1, 0 to 100 becomes 25 to 75 on zooming in, and -50 to
    // 150 on zooming out, so one step in and one step out cancel each other.
    const double share = in ? 0.25 * factor : -0.5 * factor;
    return {e.minX + w * share, e.minY + h * share, e.maxX - w * share, e.maxY - h * share};
}

HqGISCenterView::Bounds HqGISCenterView::Panned(Bounds e, double dx, double dy) {
    // The extent moves against the drag so that the map follows the cursor. Dragging 2 units to
    // the right turns 10 to 20 into 8 to 18. The size does not change.
    return {e.minX - dx, e.minY - dy, e.maxX - dx, e.maxY - dy};
}

// ---- Life ------------------------------------------------------------------------------------

HqGISCenterView::HqGISCenterView() = default;

HqGISCenterView::~HqGISCenterView() {
    // A menu still open would deliver its commands to a page that is gone.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
    if (m_pInfo) m_pInfo->DestroyMenuWindow();
}

std::unique_ptr<CHqCenterChildView> HqGISCenterView::Make() {
    return std::make_unique<HqGISCenterView>();
}

// Null before OnCreate has made the canvas and again after OnDestroy, so callers test the result
// each time instead of keeping the pointer.
gis::MapControl* HqGISCenterView::Map() const {
    return m_hMap != nullptr ? gis::MapControlOf(m_hMap) : nullptr;
}

// A function set in m_document takes precedence over the application's document. The result is
// null when there is neither, and ItemSet and TopoTree pass that null on.
CHqDataDocoment* HqGISCenterView::Document() const {
    if (m_document) return m_document();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CGisDataSet* HqGISCenterView::ItemSet() const {
    CHqDataDocoment* document = Document();
    return document != nullptr ? GetGisDataSet(*document) : nullptr;
}

CTopoTree* HqGISCenterView::TopoTree() const {
    CHqDataDocoment* document = Document();
    return document != nullptr ? GetDocumentTopoTree(*document) : nullptr;
}

GisMonitorAccess HqGISCenterView::Access() const {
    // As in Document, a function that has been set comes first; with no document the default
    // access object is used.
    if (m_access) return m_access();
    CHqDataDocoment* document = Document();
    return document != nullptr ? DocumentGisAccess(*document) : GisMonitorAccess{};
}

// Returns the box's answer, which OnDeleteItem compares with IDOK; the plain messages ignore it. A
// function set in m_notice replaces the real box.
unsigned HqGISCenterView::Notice(unsigned textId, int type) const {
    const std::string text = GetDataHost().LoadText(static_cast<int>(textId));
    return m_notice ? m_notice(text, type) : ShowNoticeBox(text, std::string(), type);
}

int HqGISCenterView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // The bottom edge is never above the top one, even when the client area is lower than the
    // title strip.
    const RECT area{0, kTitleHeight, client.Width(), std::max<int>(client.Height(), kTitleHeight)};
    m_hMap = gis::CreateMapControl(m_hWnd, area, kMapControlId);
    // A canvas that could not be made does not fail the page: creation still returns 0, and the
    // map methods do nothing while Map() is null.
    if (gis::MapControl* map = Map()) {
        m_sink = std::make_shared<MapSink>(*this);
        map->SetEventSink(m_sink);
    }
    return 0;
}

void HqGISCenterView::OnDestroy() {
    if (m_hMap != nullptr) {
        // The canvas is told first, while its window still exists, because Map() finds the control
        // through the window handle.
        if (gis::MapControl* map = Map()) map->PrepareForDestroy();
        ::DestroyWindow(m_hMap);
        // From here on Map() gives null, so a late redraw or resize does not reach the destroyed
        // window.
        m_hMap = nullptr;
    }
    // Released only after the canvas window is destroyed, since the canvas may send events until
    // then.
    m_sink.reset();
    CHqCenterChildView::OnDestroy();
}

void HqGISCenterView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    RecalcTitleLayout();
    // The canvas takes all the room below the title strip. Its height is kept at 1 or more,
    // because cy - kTitleHeight is zero or negative on a very low page.
    if (m_hMap != nullptr) {
        ::SetWindowPos(m_hMap, nullptr, 0, kTitleHeight, cx, std::max(cy - kTitleHeight, 1),
                       SWP_NOZORDER);
        RedrawMap();
    }
}

void HqGISCenterView::RecalcTitleLayout() { CHqCenterChildView::RecalcTitleLayout(); }

void HqGISCenterView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = kPageSenderCode;
    data.barKey = kCommandBar;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageSenderCode);
}

LRESULT HqGISCenterView::OnRefreshPage(WPARAM, LPARAM) {
    // The message may come more than once. A second pass would open the map data again and add a
    // second element for every item, since DrawAllItems does not look for earlier ones.
    if (m_bInitialised) return 0;
    m_bInitialised = 1;
    OpenMapData();
    // Runs whatever OpenMapData returned, so the items are drawn even when the map data did not
    // open.
    DrawAllItems();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const int seconds = app != nullptr ? app->m_nRefreshInterval : 120;
    // The interval is in seconds and the timer wants milliseconds: 120 gives 120000. Zero or a
    // negative setting counts as 1 second.
    SetTimer(kRefreshTimer, static_cast<UINT>(std::max(seconds, 1)) * 1000u, nullptr);
    return 0;
}

void HqGISCenterView::OnShowWindow(BOOL bShow, UINT nStatus) {
    CHqCenterChildView::OnShowWindow(bShow, nStatus);
    // The centre frame shows the page without a refresh of its own: the first showing asks for
    // the first refresh, which opens the map once.
    if (bShow && !m_bInitialised) PostMessage(kRefreshMessage, 0, 0);
}

void HqGISCenterView::OnTimer(UINT_PTR id) {
    // A hidden page skips the work but keeps its timer, so refreshing goes on at the next tick
    // after it is shown.
    if (id == kRefreshTimer && ::IsWindowVisible(m_hWnd)) RefreshVisibleItems();
    CHqCenterChildView::OnTimer(id);
}

void HqGISCenterView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Any key leaves full screen, not just Escape, and the key still goes on to the base class.
    if (m_bFullScreen) {
        m_bFullScreen = false;
        if (CFullScreenSwitch* frame = GetFullScreenSwitch()) frame->LeaveFullScreen();
    }
    CHqCenterChildView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Brings the flag back in line when full screen ends by another way than this page's command or
// keys. Otherwise the menu would still offer the row for leaving, and the next command would leave
// instead of enter.
LRESULT HqGISCenterView::OnFullScreenEnded(WPARAM, LPARAM) {
    m_bFullScreen = false;
    return 1;
}

// ---- Map data --------------------------------------------------------------------------------

int HqGISCenterView::OpenMapData() {
    gis::MapControl* map = Map();
    if (map == nullptr) return gis::kMapDataNoDriverManager;
    const std::string folder = tarvex::program_folder();
    const std::string ini = (std::filesystem::path(folder) / "config.ini").string();
    // One character more than the capacity, for the terminator that GetPrivateProfileString
    // writes.
    std::string con(kConnectionCapacity + 1, '\0');
    const DWORD length = GetPrivateProfileString("Client", "con", "xdb", con.data(),
                                                 static_cast<DWORD>(con.size()), ini.c_str());
    // Cuts the buffer to the text read. The returned length leaves out the terminator, and without
    // the cut the string would carry trailing zero characters into the connection.
    con.resize(std::min<std::size_t>(length, kConnectionCapacity));
    // The connection text may hold credentials: it goes to the map data alone.
    const int result = gis::OpenMapData(*map, con, folder);
    // Only a bad connection is reported to the user; other failures are left to the caller through
    // the result.
    if (result == gis::kMapDataBadConnection) Notice(kTextBadConnection, 0);
    if (result == gis::kMapDataOpened) RedrawMap();
    return result;
}

// ---- Coordinates and hits --------------------------------------------------------------------

int HqGISCenterView::ScreenToMap(int x, int y, double* mapX, double* mapY) {
    // Takes screen pixels. Returns 0 and leaves the outputs untouched when there is no canvas or
    // the position lies outside it, so callers must check the result or set the outputs first.
    gis::MapControl* map = Map();
    if (map == nullptr) return 0;
    RECT r{};
    ::GetWindowRect(m_hMap, &r);
    // The right and bottom edges are exclusive: with a canvas from 100 to 500, x = 499 is inside
    // and x = 500 is not.
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return 0;
    POINT p{x, y};
    ::ScreenToClient(m_hMap, &p);
    map->ClientToMap(p.x, p.y, mapX, mapY);
    return 1;
}

// Returns 1 when an element was hit and puts the item id from its name in id. A name that is not a
// number still gives 1, but with id -1, so callers that need an item must look at id as well.
int HqGISCenterView::HitTest(int x, int y, int* id) {
    *id = -1;
    gis::MapControl* map = Map();
    if (map == nullptr) return 0;
    double mx = 0, my = 0, mx2 = 0, my2 = 0;
    if (!ScreenToMap(x, y, &mx, &my)) return 0;
    map->ClientToMap(0, 0, &mx2, &my2);
    double ax = 0, ay = 0;
    map->ClientToMap(2, 2, &ax, &ay);
    // Two canvas pixels expressed in map units, so the tolerance looks the same at every zoom. At
    // 0.5 units a pixel it is 1.0.
    const double distance = ax - mx2;
    const gis::ElementList found =
        map->Elements().SearchWithinDistance({mx, my}, distance, map->SearchViewport());
    // The whole result is searched for markers before any line is considered. A link ends exactly
    // at its points' positions, so otherwise the line could take a click meant for the point.
    for (const int kind : {gis::kMarkerElementKind, gis::kLineElementKind}) {
        for (const auto& element : found) {
            if (element->Kind() != kind) continue;
            try {
                *id = std::stoi(element->Name());
            } catch (...) {
                *id = -1;
            }
            return 1;
        }
    }
    return 0;
}

bool HqGISCenterView::PagePointToMap(CPoint point, double& mapX, double& mapY) {
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    POINT client = screen;
    ::ScreenToClient(m_hWnd, &client);
    gis::MapControl* map = Map();
    if (map == nullptr) return false;
    map->ClientToMap(client.x + kTitleHeight, client.y, &mapX, &mapY);
    return true;
}

// ---- Navigation ------------------------------------------------------------------------------

namespace {

HqGISCenterView::Bounds BoundsOf(const gis::Extent& e) { return {e.minX, e.minY, e.maxX, e.maxY}; }
gis::Extent ExtentOf(const HqGISCenterView::Bounds& b) {
    return gis::Extent{b.minX, b.minY, b.maxX, b.maxY};
}

}  // namespace

void HqGISCenterView::ZoomIn(double factor) {
    if (gis::MapControl* map = Map()) {
        map->PutExtent(ExtentOf(Zoomed(BoundsOf(map->GetExtent()), factor, true)));
        RedrawMap();
    }
}

void HqGISCenterView::ZoomOut(double factor) {
    if (gis::MapControl* map = Map()) {
        map->PutExtent(ExtentOf(Zoomed(BoundsOf(map->GetExtent()), factor, false)));
        RedrawMap();
    }
}

void HqGISCenterView::Pan(double dx, double dy) {
    if (gis::MapControl* map = Map()) {
        map->PutExtent(ExtentOf(Panned(BoundsOf(map->GetExtent()), dx, dy)));
        RedrawMap();
    }
}

// The press point is kept in map units and stays fixed for the whole drag; both move handlers
// measure from it.
void HqGISCenterView::OnMapMouseDown(double mapX, double mapY) {
    m_dPressX = mapX;
    m_dPressY = mapY;
}

void HqGISCenterView::OnMapMouseMove(double mapX, double mapY) {
    // Pressed at map x = 10 with the cursor now over 12, the extent shifts by -2 and the cursor is
    // over 10 again. The next move therefore starts from a zero offset, and the press point needs
    // no update.
    if (m_bDragging) Pan(mapX - m_dPressX, mapY - m_dPressY);
}

void HqGISCenterView::OnMapMouseUp() {
    m_dPressX = 0;
    m_dPressY = 0;
}

// One wheel notch is 120 and gives factor 1. A delta of 60 gives 0.5, which takes an eighth off
// each side and leaves three quarters of the width.
void HqGISCenterView::OnMapMouseWheel(int delta) {
    if (delta > 0)
        ZoomIn(delta / 120.0);
    else
        ZoomOut(-delta / 120.0);
}

void HqGISCenterView::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        double mx = 0, my = 0;
        if (PagePointToMap(point, mx, my)) {
            const double dx = mx - m_dPressX;
            const double dy = my - m_dPressY;
            if (std::fabs(dx) >= kPanThreshold || std::fabs(dy) >= kPanThreshold) Pan(dx, dy);
        }
    }
    m_lastMouse = point;
    CHqCenterChildView::OnMouseMove(nFlags, point);
}

void HqGISCenterView::OnLButtonDown(UINT nFlags, CPoint point) {
    m_lastMouse = point;
    CHqCenterChildView::OnLButtonDown(nFlags, point);
}

void HqGISCenterView::OnLButtonUp(UINT nFlags, CPoint point) {
    m_lastMouse = point;
    CHqCenterChildView::OnLButtonUp(nFlags, point);
}

BOOL HqGISCenterView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_LBUTTONDOWN) {
        // Set before the message is dispatched, because a press on the canvas goes to the canvas's
        // window and not to this page's OnLButtonDown.
        m_bDragging = 1;
    } else if (pMsg->message == WM_LBUTTONUP) {
        // Cleared before the click is handled, so a pop-up opened by OnClickAt does not leave the
        // map following the mouse.
        m_bDragging = 0;
        POINT at{};
        ::GetCursorPos(&at);
        OnClickAt(at);
    } else if (pMsg->message == WM_RBUTTONUP) {
        OnContextMenu(0, 0);
    }
    return CHqCenterChildView::PreTranslateMessage(pMsg);
}

void HqGISCenterView::OnFullScreen() {
    CFullScreenSwitch* frame = GetFullScreenSwitch();
    if (m_bFullScreen) {
        m_bFullScreen = false;
        if (frame != nullptr) frame->LeaveFullScreen();
    } else {
        m_bFullScreen = true;
        // Only the canvas window is handed to the full screen frame, without the page's title
        // strip.
        if (frame != nullptr) frame->EnterFullScreen(1, CWnd::FromHandle(m_hMap));
    }
}

// ---- Menus and commands ----------------------------------------------------------------------

LRESULT HqGISCenterView::OnContextMenu(WPARAM, LPARAM) {
    POINT at{};
    ::GetCursorPos(&at);
    OnContextMenuAt(at);
    return 0;
}

void HqGISCenterView::OnContextMenuAt(POINT screen) {
    // Kept for the commands: the cursor will have moved to a menu row by the time one is chosen.
    m_menuPos = screen;
    // The return value is not needed, since HitTest sets the id to -1 when it finds nothing, and
    // that selects the empty map's menu.
    HitTest(screen.x, screen.y, &m_nMenuItemId);
    MenuKind kind = MenuKind::kEmptyMap;
    if (m_nMenuItemId != -1) {
        CGisDataSet* set = ItemSet();
        const CDGisItem* item = set != nullptr ? set->Find(m_nMenuItemId) : nullptr;
        kind = item == nullptr                      ? MenuKind::kOther
               : item->m_nType == CDGisItem::kPoint ? MenuKind::kPoint
               : item->m_nType == CDGisItem::kLink  ? MenuKind::kLink
                                                    : MenuKind::kOther;
    }
    // The former menu's window is closed before its object is replaced, so at most one context
    // menu belongs to the page.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
    m_pMenu = std::make_unique<CCustomMenu>();
    m_pMenu->Create();
    for (const GisMenuRow& row : MenuRows(kind, m_bFullScreen)) {
        const std::string text = GetDataHost().LoadText(static_cast<int>(row.textId));
        m_pMenu->AppendMenu(text.c_str(), 0, row.command, row.iconKey);
    }
    m_pMenu->TrackPopupMenu(0, screen.x, screen.y, this);
}

BOOL HqGISCenterView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (static_cast<int>(LOWORD(wParam))) {
        case kCmdRefresh:
            RefreshVisibleItems();
            return TRUE;
        case kCmdFullScreen:
            OnFullScreen();
            return TRUE;
        case kCmdZoomIn:
            ZoomIn(1.0);
            return TRUE;
        case kCmdZoomOut:
            ZoomOut(1.0);
            return TRUE;
        case kCmdAddPoint:
            OnAddPoint();
            return TRUE;
        case kCmdDelete:
            OnDeleteItem();
            return TRUE;
        case kCmdPointState: {
            int id = -1;
            // Tests the place of the right click again, not the cursor's present position, which
            // is on the menu.
            HitTest(m_menuPos.x, m_menuPos.y, &id);
            // The lease is asked for before the state is worked out; with none, the command
            // changes nothing on the map.
            CKeyHandleLease lease;
            CHqBaseApp* app = CHqBaseApp::PeekInstance();
            if (id != -1 && app != nullptr &&
                AcquireKeyHandle(&lease, "ZQ_INI", app->m_strServerAddr) == 1)
                RefreshPointState(id);
            return TRUE;
        }
        case kCmdLink:
            OnLinkCommand();
            return TRUE;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void HqGISCenterView::OnDoubleClickAt(POINT screen) {
    int id = -1;
    HitTest(screen.x, screen.y, &id);
    // A double click on free map zooms in one step. One on a point opens its topology page, and
    // one on a link does nothing here.
    if (id == -1) {
        ZoomIn(1.0);
        return;
    }
    CGisDataSet* set = ItemSet();
    const CDGisItem* item = set != nullptr ? set->Find(id) : nullptr;
    if (item == nullptr || item->m_nType != CDGisItem::kPoint) return;
    CTopoTree* node = CTopoTree::FindNode(TopoTree(), item->m_strTopId);
    if (node == nullptr) return;
    // Lives on the stack and is passed by address. SendMessage returns only after the tree has
    // handled it; a posted message would arrive with a dangling pointer.
    CMenuData data(CMenuData::kTopologyMap, CString(item->m_strTopId.c_str()));
    if (HWND tree = GetViewWindow(kViewCodeViewTree))
        ::SendMessage(tree, kSelectTreeItemMessage, 0, reinterpret_cast<LPARAM>(&data));
    ShowPageData page;
    page.sourceCode = kTopologyPageCode;
    page.pageCode = kTopologyPageCode;
    page.title = item->m_strLabel.c_str();
    page.mapObject = node->m_pMap.get();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kPageSenderCode);
}

void HqGISCenterView::OnClickAt(POINT screen) {
    int id = -1;
    // A left click shows something for links only; points answer to the double click and the
    // context menu.
    if (!HitTest(screen.x, screen.y, &id)) return;
    CGisDataSet* set = ItemSet();
    const CDGisItem* item = set != nullptr ? set->Find(id) : nullptr;
    if (item != nullptr && item->m_nType == CDGisItem::kLink) ShowLinkInfo(*item, screen);
}

void HqGISCenterView::OnAddPoint() {
    GisDotSetRequest request;
    request.tree = TopoTree();
    if (RunDialog(m_hWnd, request) != IDOK) return;
    CGisDataSet* set = ItemSet();
    if (set == nullptr) {
        Notice(kTextNoItemSet, 0);
        return;
    }
    auto item = std::make_unique<CDGisItem>();
    item->m_nType = CDGisItem::kPoint;
    item->m_strLabel = request.mapLabel;
    item->m_strTopId = request.mapId;
    item->m_nState = request.state;
    double x = 0, y = 0;
    // The point goes where the context menu was opened. When that place is not on the canvas, the
    // map origin is used.
    if (!ScreenToMap(m_menuPos.x, m_menuPos.y, &x, &y)) x = y = 0;
    item->m_dBeginX = x;
    item->m_dBeginY = y;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CKeyHandleLease lease;
    if (app == nullptr || AcquireKeyHandle(&lease, "ZQ_INI", app->m_strServerAddr) != 1) return;
    // The address is taken beforehand because a successful AddGisItem empties item and leaves the
    // object with the set. The pointer is then still good for drawing.
    const CDGisItem* kept = item.get();
    // Both conditions are needed: a result of 1 alone does not show that the set has taken the
    // object, and an item still held here dies on return.
    if (AddGisItem(*set, lease.Key(), item) != 1 || item != nullptr) {
        Notice(kTextAddFailed, 0);
        return;
    }
    DrawPoint(*kept);
}

void HqGISCenterView::OnDeleteItem() {
    if (m_nMenuItemId == -1) return;
    if (Notice(kTextDeleteQuestion, 1) != IDOK) return;
    int id = -1;
    // The hit is repeated after the question is answered. If nothing of the set lies there any
    // more, id finds no item and nothing is deleted.
    HitTest(m_menuPos.x, m_menuPos.y, &id);
    CGisDataSet* set = ItemSet();
    if (set == nullptr || set->Find(id) == nullptr) return;
    // The links are collected before any is deleted; each deletion takes a lease of its own.
    DeleteGisItemWithLinks(*set, id, [this](int gone) { RemoveItemGraphic(gone); });
    // RemoveItemGraphic does not redraw, so a point and all its links vanish in one drawing.
    RedrawMap();
}

void HqGISCenterView::OnLinkCommand() {
    CGisDataSet* set = ItemSet();
    CDGisItem* item = set != nullptr ? set->Find(m_nMenuItemId) : nullptr;
    if (item == nullptr) return;
    // On a link the command edits it; on any other item it starts a new link from that item.
    if (item->m_nType == CDGisItem::kLink) {
        OnEditLink(*item);
        return;
    }
    CTopoTree* tree = TopoTree();
    CTopoTree* node = CTopoTree::FindNode(tree, item->m_strTopId);
    if (node == nullptr || node->m_pMap == nullptr) return;
    // The request borrows raw pointers from the set and the topology tree, so these items must
    // stay in place until the dialog has closed and its results are copied.
    GisLineSetRequest request;
    request.item = item;
    request.beginMap = node->m_pMap.get();
    request.tree = tree;
    for (const auto& [id, other] : set->m_items)
        if (other.get() != item && other->m_nType != CDGisItem::kLink)
            request.points.push_back(other.get());
    if (RunDialog(m_hWnd, request) != IDOK || request.endPoint == nullptr) return;
    auto link = std::make_unique<CDGisItem>();
    link->m_nType = CDGisItem::kLink;
    link->m_nState = 0;
    link->m_strTopId = node->m_pMap->m_strId;
    link->m_strEndTopId = request.endPoint->m_strTopId;
    link->m_strDeviceId = request.beginDeviceId;
    link->m_strEndDeviceId = request.endDeviceId;
    // Ids and coordinates are both copied from the two points. From point 7 at (10, 20) to point 9
    // at (30, 40), the link stores 7 and 9 and a line between these positions; drawing it later
    // does not look the points up.
    link->m_nBGisId = item->m_nId;
    link->m_nEGisId = request.endPoint->m_nId;
    link->m_nBPos = request.beginInterface;
    link->m_nEPos = request.endInterface;
    link->m_dBeginX = item->m_dBeginX;
    link->m_dBeginY = item->m_dBeginY;
    link->m_dEndX = request.endPoint->m_dBeginX;
    link->m_dEndY = request.endPoint->m_dBeginY;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CKeyHandleLease lease;
    if (app == nullptr || AcquireKeyHandle(&lease, "ZQ_INI", app->m_strServerAddr) != 1) return;
    const CDGisItem* kept = link.get();
    // Same ownership rule as in OnAddPoint: the link is drawn through kept only once the set has
    // taken it.
    if (AddGisItem(*set, lease.Key(), link) != 1 || link != nullptr) {
        Notice(kTextAddFailed, 0);
        return;
    }
    DrawLink(*kept);
}

// link refers to the item in the set. The changes are made on a copy, so cancelling, a missing
// lease or a failed save leaves the item as it was.
void HqGISCenterView::OnEditLink(CDGisItem& link) {
    CTopoTree* tree = TopoTree();
    CTopoTree* node = CTopoTree::FindNode(tree, link.m_strTopId);
    if (node == nullptr || node->m_pMap == nullptr) return;
    CGisDataSet* set = ItemSet();
    if (set == nullptr) return;
    GisLineSetRequest request;
    request.edit = true;
    request.item = &link;
    request.beginMap = node->m_pMap.get();
    request.tree = tree;
    for (const auto& [id, other] : set->m_items)
        if (other->m_nType != CDGisItem::kLink) request.points.push_back(other.get());
    if (RunDialog(m_hWnd, request) != IDOK || request.endPoint == nullptr) return;
    // The begin point and its position stay; the rest is the dialog's.
    CDGisItem edited = link;
    edited.m_strLabel.clear();
    edited.m_strTopId = node->m_pMap->m_strId;
    edited.m_strEndTopId = request.endPoint->m_strTopId;
    edited.m_strDeviceId = request.beginDeviceId;
    edited.m_strEndDeviceId = request.endDeviceId;
    edited.m_nEGisId = request.endPoint->m_nId;
    edited.m_nBPos = request.beginInterface;
    edited.m_nEPos = request.endInterface;
    edited.m_dEndX = request.endPoint->m_dBeginX;
    edited.m_dEndY = request.endPoint->m_dBeginY;
    edited.m_nState = 0;
    edited.m_nType = CDGisItem::kLink;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CKeyHandleLease lease;
    if (app == nullptr || AcquireKeyHandle(&lease, "ZQ_INI", app->m_strServerAddr) != 1) return;
    if (CGisDataSet::UpdateGisItem(edited, lease.Key()) != 1) {
        Notice(kTextLinkSaveFailed, 0);
        return;
    }
    // Assigned in place after the save, so the item keeps its address and id and its existing line
    // is restyled instead of a new one being added.
    link = edited;
    UpdateItemGraphic(link);
}
