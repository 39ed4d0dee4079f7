// The GIS map page's items on the canvas: drawing them, re-styling and removing their elements
// (found by name in the visible extent), the points' states, the periodic refresh and the link
// pop-up.
#include <cstdio>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/custom_menu.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/gis_link_figures.h"
#include "console/maps/hq_gis_center_view.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_tree.h"
#include "gis/map_control.h"
#include "platform/debug_output.h"
#include "platform/gdi.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Sizes of the point pictures and link lines in pixels, converted with the display's resolution so
// that they do not grow or shrink with the map's zoom.
constexpr double kPictureSize = 18.0;
constexpr double kLineWidth = 2.0;
constexpr int kPointRank = 10;
constexpr int kLinkRank = 1000;
constexpr int kPictureFlags = 2;

// The display's pixels per logical inch, from a device context of the canvas.
int CanvasPixelsPerInch(HWND map, int index) {
    // Falls back to 96 when there is no device context or the reported value is not positive, so
    // the lengths built from it never get a zero resolution.
    HDC dc = ::GetDC(map);
    const int ppi = dc != nullptr ? ::GetDeviceCaps(dc, index) : 96;
    if (dc != nullptr) ::ReleaseDC(map, dc);
    return ppi > 0 ? ppi : 96;
}

}  // namespace

// Gives the topmost element in view, or null when the item has none there, even if one is drawn
// outside the visible extent.
std::shared_ptr<gis::Element> HqGISCenterView::ElementOf(int id) const {
    const auto visible = VisibleItemElements(id);
    return visible.empty() ? nullptr : visible.front();
}

// Called after the canvas has accepted the element. m_itemElements lists the elements by item id,
// so an item can be found without searching the canvas by name.
void HqGISCenterView::KeepItemElement(int id, std::shared_ptr<gis::Element> element) {
    std::vector<std::shared_ptr<gis::Element>>& kept = m_itemElements[id];
    // Elements the canvas no longer holds go (a canvas made again holds none of the old ones).
    gis::MapControl* map = Map();
    std::erase_if(kept, [&](const std::shared_ptr<gis::Element>& e) {
        return map == nullptr || !map->Elements().Holds(*e);
    });
    kept.push_back(std::move(element));
}

// Returns a list of its own that shares the elements, so callers may remove elements from the
// canvas while they walk through it.
std::vector<std::shared_ptr<gis::Element>> HqGISCenterView::VisibleItemElements(int id) const {
    std::vector<std::shared_ptr<gis::Element>> out;
    gis::MapControl* map = Map();
    const auto found = m_itemElements.find(id);
    if (map == nullptr || found == m_itemElements.end()) return out;
    const gis::Extent extent = map->GetExtent();
    const gis::Viewport viewport = map->SearchViewport();
    // Topmost first, as a search gives them: markers before lines, the later addition first.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
        if ((*it)->Kind() == gis::kMarkerElementKind &&
            map->Elements().IsDrawnInExtent(**it, extent, viewport))
            out.push_back(*it);
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
        if ((*it)->Kind() != gis::kMarkerElementKind &&
            map->Elements().IsDrawnInExtent(**it, extent, viewport))
            out.push_back(*it);
    return out;
}

void HqGISCenterView::RedrawMap() {
    if (gis::MapControl* map = Map()) map->Redraw();
}

void HqGISCenterView::DrawAllItems() {
    CGisDataSet* set = ItemSet();
    if (set == nullptr) return;
    CTopoTree* tree = TopoTree();
    CHqDataDocoment* document = Document();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    // Links wait until every item has been visited: their colours are worked out after all the map
    // loading of the loop, and their lines are added after the points.
    std::vector<const CDGisItem*> links;
    for (const auto& [id, item] : set->m_items) {
        CTopoTree* node = CTopoTree::FindNode(tree, item->m_strTopId);
        if (node != nullptr && node->m_pMap != nullptr && node->m_pMap->m_bLoaded &&
            document != nullptr && app != nullptr) {
            // Each item takes its own lease, limited to this block. An item whose lease is refused
            // is still drawn, with what is already known.
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "NNM", app->m_strServerAddr) == 1) {
                CServerMapKeys keys(lease.Key());
                CTopoTree::LoadWithCache(keys, node, *document);
            }
        }
        if (item->m_nType == CDGisItem::kLink)
            links.push_back(item.get());
        else
            DrawPoint(*item);
    }
    for (const CDGisItem* link : links) DrawLink(*link);
}

void HqGISCenterView::StylePoint(const CDGisItem& point, gis::Element& element) {
    // An element of another kind is left alone, so a name shared with a line cannot give the line
    // a picture.
    auto* marker = dynamic_cast<gis::MarkerElement*>(&element);
    if (marker == nullptr) return;
    auto symbol =
        marker->Symbol() ? marker->Symbol() : std::make_shared<gis::PictureMarkerSymbol>();
    symbol->SetImage(gis::ImageFactory().Load(GetGisPointImagePath(point.m_nState), kPictureFlags));
    // Height and width use the vertical and horizontal resolution separately, which keeps the
    // picture 18 pixels each way on a display where the two differ.
    symbol->SetHeight(
        gis::Length(gis::Length::kPixels, CanvasPixelsPerInch(m_hMap, LOGPIXELSY), kPictureSize));
    symbol->SetWidth(
        gis::Length(gis::Length::kPixels, CanvasPixelsPerInch(m_hMap, LOGPIXELSX), kPictureSize));
    if (!marker->SetSymbol(symbol)) OutputDebugStringA("Put_symbol failed!");
}

void HqGISCenterView::StyleLine(const CDGisItem& link, gis::Element& element) {
    auto* line = dynamic_cast<gis::LineElement*>(&element);
    if (line == nullptr) return;
    // GetLinkState fills these two as well as returning the state; only the state matters for the
    // colour.
    double receive = 0, send = 0;
    COLORREF colour = 0;
    GetGisLinkColor(GetLinkState(link, receive, send), colour);
    // A symbol already on the line is reused, so a refresh changes its colour in place; a new line
    // gets a new one.
    auto symbol = line->Symbol() ? line->Symbol() : std::make_shared<gis::SimpleLineSymbol>();
    symbol->SetColor(gis::Color(colour));
    symbol->SetStyle(0);
    symbol->SetWidth(
        gis::Length(gis::Length::kPixels, CanvasPixelsPerInch(m_hMap, LOGPIXELSY), kLineWidth));
    line->SetSymbol(symbol);
}

void HqGISCenterView::DrawPoint(const CDGisItem& point) {
    gis::MapControl* map = Map();
    if (map == nullptr) return;
    auto marker = std::make_shared<gis::MarkerElement>();
    StylePoint(point, *marker);
    // The name is the link back to the data: item 42 is named "42", and HitTest and
    // RefreshVisibleItems read the number from it. Changing the format here breaks both.
    marker->SetName(std::to_string(point.m_nId));
    if (!marker->SetGeometry({point.m_dBeginX, point.m_dBeginY}))
        OutputDebugStringA("put Geometry failed !");
    // Only an element the canvas took is recorded. Nothing checks for an earlier element of the
    // same item, so drawing an item twice puts two on the map.
    if (map->Elements().AddElement(marker, kPointRank)) KeepItemElement(point.m_nId, marker);
    RedrawMap();
}

void HqGISCenterView::DrawLink(const CDGisItem& link) {
    gis::MapControl* map = Map();
    if (map == nullptr) return;
    auto line = std::make_shared<gis::LineElement>();
    StyleLine(link, *line);
    line->SetName(std::to_string(link.m_nId));
    gis::LineString geometry;
    // The line uses the coordinates stored in the link itself, so both points may be missing or
    // out of view.
    geometry.Append(link.m_dBeginX, link.m_dBeginY);
    geometry.Append(link.m_dEndX, link.m_dEndY);
    line->SetGeometry(geometry);
    if (map->Elements().AddElement(line, kLinkRank)) KeepItemElement(link.m_nId, line);
    RedrawMap();
}

// Touches only the elements in view. The result is 1 when a marker was restyled; a line that was
// updated does not change it.
int HqGISCenterView::UpdateItemGraphic(const CDGisItem& item) {
    gis::MapControl* map = Map();
    if (map == nullptr) return 0;
    int replaced = 0;
    for (const auto& element : VisibleItemElements(item.m_nId)) {
        if (element->Kind() == gis::kMarkerElementKind) {
            StylePoint(item, *element);
            replaced = 1;
        } else if (element->Kind() == gis::kLineElementKind) {
            StyleLine(item, *element);
            // An edited link may end at another point: its line follows.
            gis::LineString geometry;
            geometry.Append(item.m_dBeginX, item.m_dBeginY);
            geometry.Append(item.m_dEndX, item.m_dEndY);
            // The kind was compared just above, so the cast needs no run-time check.
            static_cast<gis::LineElement&>(*element).SetGeometry(geometry);
        }
    }
    // During a periodic refresh the drawing is left to RefreshVisibleItems, which does it once at
    // the end.
    if (!m_bRefreshingItems) RedrawMap();
    return replaced;
}

int HqGISCenterView::RemoveItemGraphic(int id) {
    gis::MapControl* map = Map();
    if (map == nullptr) return 0;
    int removed = 0;
    // Only the elements in view go; one out of view stays drawn, and kept.
    for (const auto& element : VisibleItemElements(id))
        if (map->Elements().RemoveElement(element)) removed = 1;
    const auto kept = m_itemElements.find(id);
    if (kept != m_itemElements.end()) {
        // The canvas decides what is dropped: elements it still holds stay listed, and the id's
        // entry goes only when its list is empty.
        std::erase_if(kept->second, [&](const std::shared_ptr<gis::Element>& e) {
            return !map->Elements().Holds(*e);
        });
        if (kept->second.empty()) m_itemElements.erase(kept);
    }
    return removed;
}

int HqGISCenterView::GetLinkState(const CDGisItem& link, double& receive, double& send) {
    return GetGisLinkState(link, Access(), receive, send);
}

// Works out the point's state from its topology map, loading the map first if it is not loaded
// yet. A point without a node or a map keeps its present state.
void HqGISCenterView::RefreshPointState(int id) {
    CGisDataSet* set = ItemSet();
    CDGisItem* point = set != nullptr ? set->Find(id) : nullptr;
    if (point == nullptr) return;
    CTopoTree* node = CTopoTree::FindNode(TopoTree(), point->m_strTopId);
    if (node == nullptr || node->m_pMap == nullptr) return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CHqDataDocoment* document = Document();
    if (!node->m_pMap->m_bLoaded && app != nullptr && document != nullptr) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", app->m_strServerAddr) == 1) {
            CServerMapKeys keys(lease.Key());
            CTopoTree::LoadWithCache(keys, node, *document);
        }
    }
    const int state = ComputeGisMapState(*node->m_pMap, Access());
    // The picture and the stored record are touched only when StoreGisPointState returns true,
    // which spares a write for each point at every refresh.
    if (StoreGisPointState(*point, state)) {
        UpdateItemGraphic(*point);
        // Without a lease the new state shows but is not stored.
        CKeyHandleLease lease;
        if (app != nullptr && AcquireKeyHandle(&lease, "ZQ_INI", app->m_strServerAddr) == 1)
            CGisDataSet::UpdateGisItem(*point, lease.Key());
    }
    if (!m_bRefreshingItems) RedrawMap();
}

void HqGISCenterView::RefreshVisibleItems() {
    // The lock is recursive, so the same thread may enter again while it holds it without blocking
    // itself.
    std::lock_guard<std::recursive_mutex> hold(m_pageLock);
    gis::MapControl* map = Map();
    CGisDataSet* set = ItemSet();
    if (map == nullptr || set == nullptr) return;
    // Every element drawn in the visible extent, however tall the map is.
    const gis::ElementList found =
        map->Elements().SearchInExtent(map->GetExtent(), map->SearchViewport());
    // One drawing for the whole refresh, not one a point: a thousand points drew the map a
    // thousand times.
    bool redraw = false;
    // Keeps RefreshPointState and UpdateItemGraphic from redrawing. It must be cleared again on
    // every way out, or later single updates would not show; hence there is no return inside the
    // loop.
    m_bRefreshingItems = true;
    for (const auto& element : found) {
        int id = -1;
        // An element whose name does not begin with a number belongs to no item and is passed
        // over.
        if (std::sscanf(element->Name().c_str(), "%d", &id) != 1) continue;
        if (element->Kind() == gis::kMarkerElementKind) {
            RefreshPointState(id);
            redraw = true;
        } else if (element->Kind() == gis::kLineElementKind) {
            // A line whose item is no longer in the set keeps its last style and does not ask for
            // a redraw.
            if (const CDGisItem* link = set->Find(id)) {
                StyleLine(*link, *element);
                redraw = true;
            }
        }
    }
    m_bRefreshingItems = false;
    if (redraw) RedrawMap();
}

void HqGISCenterView::ShowLinkInfo(const CDGisItem& link, POINT screen) {
    // Built before the old pop-up is closed, so if the root cannot be made, the one on screen
    // stays.
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, "TOOL_TOPN_MENU", kCommandBar, nullptr);
    if (root == nullptr) return;
    for (const std::string& line : GisLinkInfoLines(link, Access()))
        AppendDSMenuSubItem(
            root, CreateDSMenuItem(kCmdInfoLine, 16, 0, line.c_str(), line.c_str(), nullptr));
    // The pop-up has its own member beside m_pMenu, so showing link details does not replace the
    // context menu object.
    if (m_pInfo) m_pInfo->DestroyMenuWindow();
    m_pInfo = std::make_unique<CCustomMenu>();
    m_pInfo->Create();
    m_pInfo->SetMenuItem(root, true);
    m_pInfo->TrackPopupMenu(0, screen.x, screen.y, this);
}
