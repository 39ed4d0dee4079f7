// HqGISCenterView: the GIS map page (page code 113). A map canvas (outside/gis, child 900 at
// (0, 30) under the title strip) shows the base map and, over it, every item of the document's
// GIS item set (gis_data_set.h): a point as a picture marker telling the worst state of its
// topology map, a link as a line coloured by the worse state of its two interfaces. The
// operator pans by dragging, zooms with the wheel, the command bar "TOOL_GISTOPO" and the
// empty-map menu, places and deletes points, joins points by links through the point and link
// dialogs (GisDotSetRequest, GisLineSetRequest: another area's; unregistered, nothing changes),
// opens a point's topology page by a double click and reads a link's figures in a pop-up.
//
// Every element is named with the decimal id of its item; the page finds items on the map only
// through that name. The first refresh message (0x7ED) opens the map data, draws the items and
// starts timer 3, which refreshes the items in the visible extent every refresh interval.
//
// User-interface thread only; the page lock keeps two refreshes from overlapping.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/maps/gis_item_states.h"

class CCustomMenu;
class CDGisItem;
class CGisDataSet;
class CHqDataDocoment;
class CTopoTree;
namespace gis {
class MapControl;
class MapEvents;
class Element;
}  // namespace gis

// One row of the page's context menu: its text id, command and icon key (empty: none).
struct GisMenuRow {
    unsigned textId;
    int command;
    const char* iconKey;
    bool operator==(const GisMenuRow& other) const {
        return textId == other.textId && command == other.command &&
               std::string_view(iconKey) == std::string_view(other.iconKey);
    }
};

class HqGISCenterView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqGISCenterView)
public:
    static constexpr int kPageCode = 113;
    static constexpr int kMapControlId = 900;
    static constexpr UINT kRefreshMessage = 0x7ED;
    static constexpr UINT kContextMenuMessage = 0x826;
    // The views tree selects the item of a kind and text (a CMenuData).
    static constexpr UINT kSelectTreeItemMessage = 2038;
    static constexpr UINT kFullScreenEndedMessage = 2078;
    static constexpr UINT_PTR kRefreshTimer = 3;
    static constexpr const char* kCommandBar = "TOOL_GISTOPO";
    // Commands.
    static constexpr int kCmdRefresh = 309;
    static constexpr int kCmdFullScreen = 546;
    static constexpr int kCmdZoomIn = 576;
    static constexpr int kCmdZoomOut = 577;
    static constexpr int kCmdAddPoint = 2088;
    static constexpr int kCmdDelete = 2089;
    static constexpr int kCmdPointState = 2090;
    static constexpr int kCmdLink = 2092;
    // The pop-up's lines carry this command, which the page leaves alone.
    static constexpr int kCmdInfoLine = 401;
    // Texts.
    static constexpr unsigned kTextNoItemSet = 32887;
    static constexpr unsigned kTextBadConnection = 33145;
    static constexpr unsigned kTextDeleteQuestion = 35731;
    static constexpr unsigned kTextAddFailed = 35732;
    static constexpr unsigned kTextLinkSaveFailed = 35733;

    // Which menu the item under the cursor gets.
    enum class MenuKind { kEmptyMap, kPoint, kLink, kOther };
    // The rows of a menu; the full-screen row says "leave" while in full-screen mode.
    static std::vector<GisMenuRow> MenuRows(MenuKind kind, bool fullScreen);
    // The extent after a zoom by `factor` (in: a quarter of the width and height off each side
    // per unit; out: half of them added) and after a pan by (dx, dy).
    struct Bounds {
        double minX, minY, maxX, maxY;
        bool operator==(const Bounds&) const = default;
    };
    static Bounds Zoomed(Bounds extent, double factor, bool in);
    static Bounds Panned(Bounds extent, double dx, double dy);

    HqGISCenterView();
    ~HqGISCenterView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Navigation and items (the commands, menus and map events call these) ----------------
    void ZoomIn(double factor);
    void ZoomOut(double factor);
    void Pan(double dx, double dy);
    // 1 when the screen point lies in the canvas's window (right and bottom edges excluded);
    // the outputs then hold its map point.
    int ScreenToMap(int x, int y, double* mapX, double* mapY);
    // 1 when an item lies under the screen point: the first marker within two pixels, else the
    // first line.
    int HitTest(int x, int y, int* id);
    // The map data of config.ini's "con" ("xdb": the program folder's base map): its result.
    int OpenMapData();
    void DrawAllItems();
    void DrawPoint(const CDGisItem& point);
    void DrawLink(const CDGisItem& link);
    int UpdateItemGraphic(const CDGisItem& item);
    int RemoveItemGraphic(int id);
    void RedrawMap();
    void RefreshPointState(int id);
    // Refreshes the points and links whose elements lie in the visible extent.
    void RefreshVisibleItems();
    int GetLinkState(const CDGisItem& link, double& receive, double& send);

    // ---- Operator actions at a screen point --------------------------------------------------
    void OnContextMenuAt(POINT screen);
    void OnDoubleClickAt(POINT screen);
    void OnClickAt(POINT screen);
    void OnAddPoint();
    void OnDeleteItem();
    void OnLinkCommand();
    void OnEditLink(CDGisItem& link);
    void ShowLinkInfo(const CDGisItem& link, POINT screen);

    // ---- State -------------------------------------------------------------------------------
    HWND MapWindow() const { return m_hMap; }
    gis::MapControl* Map() const;
    int MenuItemId() const { return m_nMenuItemId; }
    bool InFullScreen() const { return m_bFullScreen; }
    bool Initialised() const { return m_bInitialised != 0; }
    CCustomMenu* Menu() const { return m_pMenu.get(); }
    CCustomMenu* InfoMenu() const { return m_pInfo.get(); }
    // The element of an item's id on the map (null when none).
    std::shared_ptr<gis::Element> ElementOf(int id) const;

    // ---- Seams (tests and the console fill them; empty: the application's) ------------------
    // A notice box: its answer (IDOK for type 1 when accepted).
    std::function<unsigned(const std::string& text, int type)> m_notice;
    std::function<CHqDataDocoment*()> m_document;
    std::function<GisMonitorAccess()> m_access;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnRefreshPage(WPARAM, LPARAM);
    LRESULT OnContextMenu(WPARAM, LPARAM);
    LRESULT OnFullScreenEnded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    class MapSink;
    friend class MapSink;
    void OnMapMouseDown(double mapX, double mapY);
    void OnMapMouseMove(double mapX, double mapY);
    void OnMapMouseUp();
    void OnMapMouseWheel(int delta);
    void OnFullScreen();

    CHqDataDocoment* Document() const;
    CGisDataSet* ItemSet() const;
    CTopoTree* TopoTree() const;
    GisMonitorAccess Access() const;
    unsigned Notice(unsigned textId, int type) const;
    // The page's own mouse point (client of the page) as a map point (x + 30 of the screen
    // point turned into page coordinates, as the console has always done).
    bool PagePointToMap(CPoint point, double& mapX, double& mapY);
    void StyleLine(const CDGisItem& link, gis::Element& element);
    void StylePoint(const CDGisItem& point, gis::Element& element);

    HWND m_hMap = nullptr;
    std::shared_ptr<MapSink> m_sink;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::unique_ptr<CCustomMenu> m_pInfo;
    POINT m_menuPos{};
    int m_nMenuItemId = -1;
    std::recursive_mutex m_pageLock;
    int m_bDragging = 0;
    CPoint m_lastMouse{};
    double m_dPressX = 0;
    double m_dPressY = 0;
    int m_bInitialised = 0;
    // Set while a refresh of the visible items runs: the points' refreshes leave the drawing to
    // it, which draws the map once at its end.
    bool m_bRefreshingItems = false;
    // The elements drawn for each item id, kept in step with DrawPoint, DrawLink and
    // RemoveItemGraphic: an item's element is found without searching the visible extent
    // (a refresh of n changed points searched n times). An entry counts only while its element
    // is on the canvas and in view, as a search would have found it.
    std::unordered_map<int, std::vector<std::shared_ptr<gis::Element>>> m_itemElements;
    void KeepItemElement(int id, std::shared_ptr<gis::Element> element);
    // The kept elements of `id` drawn in the visible extent.
    std::vector<std::shared_ptr<gis::Element>> VisibleItemElements(int id) const;
    bool m_bFullScreen = false;
};
