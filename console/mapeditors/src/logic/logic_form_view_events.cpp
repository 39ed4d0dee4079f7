// The logic map editor's answers to its chart's events: clicks choose the item later commands
// act on and open the menus of the command-bar registry (or, in the view mode, information
// pop-ups), a double click opens a child map or a device's page, a drawn arrow spreads the
// arrows between the same two boxes, arrow keys move arrows or resize boxes, and every change
// marks the chart modified. The control's deletion queries are refused outside binding and the
// refresh pass.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "console/controls/device_pop_wnd.h"
#include "console/core/base_app_helpers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/main_menu_pages.h"
#include "console/mapeditors/arrow_spread.h"
#include "console/mapeditors/chart_event_sink.h"
#include "console/mapeditors/logic_click_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "editor_lookups.h"
#include "logic_chart_members.h"

namespace lc = logic_chart;

namespace {

// Event numbers as the chart control sends them to OnChartEvent. They belong to the control's
// interface, so they cannot be renumbered here, and an event without a case in the switch is
// ignored.
constexpr DISPID kEventBoxChanged = 1;
constexpr DISPID kEventSelected = 2;
constexpr DISPID kEventArrowMoved = 7;
constexpr DISPID kEventArrowDrawn = 8;
constexpr DISPID kEventDeleteBox = 9;
constexpr DISPID kEventDeleteArrow = 10;
constexpr DISPID kEventBackgroundClick = 16;
constexpr DISPID kEventArrowClick = 18;
constexpr DISPID kEventBoxClick = 20;
constexpr DISPID kEventBoxDoubleClick = 21;
constexpr DISPID kEventZoom = 36;
constexpr DISPID kEventEdited = 65;
constexpr DISPID kEventKey = 67;

// Button values in the click events. The handlers compare with these two, so a click with another
// value opens nothing.
constexpr int kMenuButton = 1;
constexpr int kOtherButton = 0;
constexpr int kMonitorTreePane = 6;

// The plugin name is put in lower case before the comparison, so "NetworkInterface" and
// "networkinterface" both count. The lambda takes an unsigned char because tolower is undefined
// for negative values, which a plain char above 127 can have.
bool IsInterfaceMonitor(CCommObj& monitor) {
    std::string plugin = monitor.GetPropByName("zqpluginname").str();
    std::transform(plugin.begin(), plugin.end(), plugin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return plugin == "networkinterface";
}

// The box's tag is the number FindNodeByBoxId looks nodes up by, and the one m_clickedId keeps
// between a click and the command that follows it.
int BoxTagOf(const COleDispatchDriver& box) {
    return static_cast<int>(ChartLong(box, lc::kBoxTag));
}

}  // namespace

// The arguments are read by position and differ by event: a background click brings button, x and
// y, while a click on a box or an arrow brings the item first and then those three. Only the two
// deletion queries use result.
void CLogicFormView::OnChartEvent(DISPID event, std::span<const COleVariant> args,
                                  COleVariant* result) {
    switch (event) {
        case kEventBackgroundClick:
            OnBackgroundClick(ChartEventLong(args, 0), ChartEventLong(args, 1),
                              ChartEventLong(args, 2));
            break;
        case kEventBoxClick:
            OnBoxClicked(ChartEventItem(args, 0), ChartEventLong(args, 1), ChartEventLong(args, 2),
                         ChartEventLong(args, 3));
            break;
        case kEventArrowClick:
            OnArrowClicked(ChartEventItem(args, 0), ChartEventLong(args, 1),
                           ChartEventLong(args, 2), ChartEventLong(args, 3));
            break;
        case kEventBoxDoubleClick:
            OnBoxDoubleClicked(ChartEventItem(args, 0));
            break;
        case kEventArrowDrawn:
            OnArrowEvent(ChartEventItem(args, 0));
            break;
        case kEventBoxChanged:
        case kEventSelected:
        case kEventArrowMoved:
        case kEventZoom:
        case kEventEdited:
            // These events count only as a sign that something changed, so their arguments are not
            // read.
            OnChartChanged();
            break;
        case kEventDeleteBox:
        case kEventDeleteArrow:
            OnItemQuery(result);
            break;
        case kEventKey:
            OnKeyEvent(ChartEventLong(args, 0), ChartEventLong(args, 1));
            break;
        default:
            break;
    }
}

void CLogicFormView::OnChartChanged() { m_modified = 1; }

// While m_loading is set, result is left as it came in, and so it is up to the control whether the
// item goes. That lets binding and the refresh pass remove items themselves.
void CLogicFormView::OnItemQuery(COleVariant* result) {
    // Outside binding and the refresh pass the control deletes nothing on its own.
    if (!m_loading && result != nullptr) *result = COleVariant::Bool(false);
}

// ---- Common steps ----------------------------------------------------------------------------

POINT CLogicFormView::ScreenPointOf(POINT doc) const {
    // The chart's member 57 turns document units into client pixels, returned as an object with x
    // in member 1 and y in member 2. ClientToScreen then adds the window's position. Without a
    // chart window the point stays in client pixels.
    const COleDispatchDriver at =
        ChartObject(m_chartDispatch, 57,
                    {COleVariant(static_cast<int>(doc.x)), COleVariant(static_cast<int>(doc.y))});
    POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
    if (::IsWindow(m_chart.m_hWnd)) ::ClientToScreen(m_chart.m_hWnd, &point);
    return point;
}

// Here x and y count from the item's top left corner, not from the document's. A click at x 50 on
// a box whose left edge is at 1000 becomes 1050 before it is turned into a screen point.
POINT CLogicFormView::PopupPointOf(const COleDispatchDriver& item, DISPID bounds, long x,
                                   long y) const {
    const RECT r = ChartBounds(item, bounds);
    return ScreenPointOf(POINT{static_cast<LONG>(r.left + x), static_cast<LONG>(r.top + y)});
}

bool CLogicFormView::CommandBarShown() const {
    // The compact frame is ruled out first, whatever the state of the command bar window.
    // Otherwise the window must exist and be visible.
    if (InCompactFrame()) return false;
    const HWND bars = GetViewWindow(kCommandBarsView);
    return bars != nullptr && ::IsWindow(bars) && ::IsWindowVisible(bars);
}

// Nothing is sent for an empty key, which stands for an item without a menu, or while no command
// bar is shown. The event data sits on this stack frame and points into key, so it is good only
// until the call returns.
void CLogicFormView::RequestToolBar(const std::string& key) {
    if (key.empty() || !CommandBarShown()) return;
    ToolBarData data;
    data.sourceCode = kToolSetCode;
    data.barKey = key.c_str();
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kToolBarSender);
}

void CLogicFormView::ShowMenu(const std::string& key, POINT screen, int radioIndex) {
    // A set m_showMenu replaces the real menu completely and gets the same key, point and radio
    // index.
    if (m_showMenu) {
        m_showMenu(key, screen, radioIndex);
        return;
    }
    CCustomMenu menu;
    if (!menu.Create()) return;
    menu.LoadMenu(key.c_str());
    // A negative radioIndex means that no item of the menu gets a radio mark.
    if (radioIndex >= 0) menu.CheckRadioItem(nullptr, radioIndex);
    menu.TrackPopupMenu(0, screen.x, screen.y, this);
}

// The order of the tests decides: the first pointer that is set wins, so a node with both a child
// map and a device counts as a child map. A null node gives kNone, so callers can pass the result
// of a lookup unchecked.
LogicNodeKind CLogicFormView::KindOf(const CLogicDevObj* node) {
    if (node == nullptr) return LogicNodeKind::kNone;
    if (node->m_pChildMap != nullptr) return LogicNodeKind::kChildMap;
    if (node->m_pQuota != nullptr) return LogicNodeKind::kQuota;
    if (node->m_pStaticDev != nullptr) return LogicNodeKind::kStaticDevice;
    if (node->m_pDevice != nullptr) return LogicNodeKind::kDevice;
    return LogicNodeKind::kNone;
}

std::string CLogicFormView::GetBoxMenuKey(const COleDispatchDriver& box) {
    LogicBoxFacts facts;
    facts.noMenu = ChartLong(box, lc::kBoxNoMenu) != 0;
    facts.kind = KindOf(FindNodeByBoxId(BoxTagOf(box)));
    facts.objectId = ChartText(box, lc::kBoxObjectId);
    // Without a topology file the style counts as 1, the same fallback OnBoxClicked uses, so menu
    // and click agree on the mode.
    facts.showStyle = m_pTopoFile != nullptr ? m_pTopoFile->m_nShowStyle : 1;
    const LogicBoxMenu menu = LogicBoxMenuFor(facts);
    // The device menu shows the items of the mode only; every other item is marked.
    if (menu.hiddenItems) SetCommandBarChecks(menu.key.c_str(), *menu.hiddenItems);
    return menu.key;
}

// ---- Clicks ----------------------------------------------------------------------------------

void CLogicFormView::OnBackgroundClick(long button, long x, long y) {
    // A click beside all items drops the earlier choice, so a later command does not act on an
    // item chosen before. This happens even when no map is loaded.
    m_clickedId = -1;
    if (m_pTopoFile == nullptr) return;
    if (button == kMenuButton) {
        // Both pairs keep the click as the chart reported it, while the menu itself needs the
        // converted screen point.
        m_placeX = m_popupX = static_cast<int>(x);
        m_placeY = m_popupY = static_cast<int>(y);
        const POINT screen = ScreenPointOf(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
        // Runs before ShowMenu, so the menu's state is up to date by the time it opens.
        UpdateLogicMenu(kChartMenu);
        const int style = m_pTopoFile->m_nShowStyle;
        // The radio mark shows the mode: style 1 marks item 0, style 2 marks item 1, and another
        // value marks none.
        ShowMenu(kChartMenu, screen, style == 1 ? 0 : style == 2 ? 1 : -1);
    } else if (button == kOtherButton) {
        ShowLogicToolBar();
        UpdateLogicMenu(kChartMenu);
    }
}

void CLogicFormView::OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y) {
    if (!box.IsAttached()) return;
    // Fetched before the button is looked at, since both the menu and the tool bar use the key.
    // The call also sets the marks of the device menu's items.
    const std::string key = GetBoxMenuKey(box);
    const int tag = BoxTagOf(box);
    if (button == kMenuButton) {
        // A box flagged this way keeps the earlier m_clickedId on a menu click. With the other
        // button it still becomes the clicked item.
        if (ChartLong(box, lc::kBoxNoMenu) != 0) return;
        m_clickedId = tag;
        ChartCall(m_chartDispatch, 54, {COleVariant(box.m_lpDispatch)});
        const POINT screen = PopupPointOf(box, lc::kBoxBounds, x, y);
        m_popupX = screen.x;
        m_popupY = screen.y;
        if (!key.empty()) ShowMenu(key, screen);
        return;
    }
    if (button != kOtherButton) return;
    m_clickedId = tag;
    ChartCall(m_chartDispatch, 54, {COleVariant(box.m_lpDispatch)});
    const POINT screen = PopupPointOf(box, lc::kBoxBounds, x, y);
    CLogicDevObj* node = FindNodeByBoxId(tag);
    const int style = m_pTopoFile != nullptr ? m_pTopoFile->m_nShowStyle : 1;
    // In style 1, editing, a click only asks for the matching tool bar. The information pop-ups
    // below belong to style 2.
    if (style == 1) {
        RequestToolBar(key);
        return;
    }
    if (style != 2 || node == nullptr) return;
    // The two tests are independent: a node with a quota and no child map shows the quota pop-up
    // and then the device pop-up, while a child map without a quota shows neither.
    if (node->m_pQuota != nullptr) ShowQuotaPopup(*node->m_pQuota, screen);
    if (node->m_pChildMap == nullptr) ShowDevicePopup(ChartText(box, lc::kBoxObjectId), screen);
}

// Unlike a box, an arrow with the no-menu flag ignores both buttons and does not become the
// clicked item.
void CLogicFormView::OnArrowClicked(const COleDispatchDriver& arrow, long button, long x, long y) {
    if (!arrow.IsAttached() || ChartLong(arrow, lc::kArrowNoMenu) != 0) return;
    const int tag = static_cast<int>(ChartLong(arrow, lc::kArrowTag));
    if (button == kMenuButton) {
        m_clickedId = tag;
        ChartCall(m_chartDispatch, 54, {COleVariant(arrow.m_lpDispatch)});
        const POINT screen = PopupPointOf(arrow, lc::kArrowBounds, x, y);
        m_popupX = screen.x;
        m_popupY = screen.y;
        // An arrow without an entry in m_lines still becomes the clicked item but gets no menu,
        // since the line commands work through that entry.
        if (m_lines.count(tag) != 0) ShowMenu(kLineMenu, screen);
        return;
    }
    if (button != kOtherButton) return;
    m_clickedId = tag;
    ChartCall(m_chartDispatch, 56, {});
    ChartCall(m_chartDispatch, 54, {COleVariant(arrow.m_lpDispatch)});
    const POINT screen = PopupPointOf(arrow, lc::kArrowBounds, x, y);
    std::list<std::string> objects;
    auto found = m_lines.find(tag);
    if (found != m_lines.end() && found->second->m_pLine != nullptr) {
        // A copy: a pop-up's loop may let the line go meanwhile.
        const std::list<std::string> dependencies = found->second->m_pLine->m_dependencies;
        for (const std::string& id : dependencies) {
            CCommObj* monitor = EditorObject(id);
            // An id whose object can't be found is left out, so the device pop-up lists only
            // objects that exist.
            if (monitor == nullptr) continue;
            // An interface monitor gets its own traffic pop-up and still joins the list, so it
            // appears in both.
            if (IsInterfaceMonitor(*monitor)) ShowTrafficPopup(*monitor, screen);
            objects.push_back(id);
        }
    }
    // A line with no dependencies, or with none that can be found, has nothing to show and offers
    // the line tool bar instead.
    if (objects.empty()) {
        RequestToolBar(kLineMenu);
        return;
    }
    m_placeX = static_cast<int>(x);
    m_placeY = static_cast<int>(y);
    m_popupX = screen.x;
    m_popupY = screen.y;
    if (m_showDevices) {
        m_showDevices(objects, screen);
        return;
    }
    // The pop-up window is made on the first use and kept in the view, so later clicks reuse it.
    if (!m_devicePopup) m_devicePopup = std::make_unique<CDevicePopWnd>();
    m_devicePopup->ShowForObject(this, objects, screen.x, screen.y);
}

void CLogicFormView::ShowTrafficPopup(CCommObj& monitor, POINT screen) {
    CHqDataDocoment* document = EditorDocument();
    BandwidthText traffic;
    // The callback fetches a monitor's current data through the document. It does nothing when
    // there is no document, so GetMonitorTraffic then has only what the object already holds.
    GetMonitorTraffic(monitor, traffic, CurrentTrafficPositions(), [document](CCommObj& object) {
        if (document != nullptr) document->FetchObjectDynamicData(&object);
    });
    ShowInfoPopup(LogicTrafficRows(traffic, GetDataHost().LoadText(kTextTrafficIn),
                                   GetDataHost().LoadText(kTextTrafficNoIn)),
                  screen);
}

void CLogicFormView::OnBoxDoubleClicked(const COleDispatchDriver& box) {
    if (!box.IsAttached() || ChartLong(box, lc::kBoxNoMenu) != 0) return;
    // Must be set before the SendMessage below, which runs the command's handler at once, before
    // it returns.
    m_clickedId = BoxTagOf(box);
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    if (node == nullptr) return;
    if (node->m_pChildMap != nullptr) {
        // The open-child-map command of the map menu.
        SendMessage(WM_COMMAND, kCmdOpenChildMap, 0);
        return;
    }
    // Of the nodes without a child map, only one with a device has a page to open. Its key must
    // also lead to a tree node of the device kind, or the double click does nothing more.
    if (node->m_pDevice == nullptr) return;
    CHqDataDocoment* document = EditorDocument();
    TreeData* device = EditorTreeNode(node->GetKey());
    if (document == nullptr || device == nullptr || device->m_nType != TreeData::kKindDevice)
        return;
    if (m_openDevice) {
        m_openDevice(device);
        return;
    }
    // Set before the page is changed and the tree is told to select the node, so both steps
    // already find the new device as the current one.
    document->m_pCurrentNode = device;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    SelectMainMenuPage(0, frame != nullptr ? frame->m_hWnd : m_hWnd);
    if (HWND tree = GetViewWindow(kMonitorTreePane))
        ::SendMessage(tree, CHqMonitorTreeView::kSelectNodeMessage,
                      reinterpret_cast<WPARAM>(device), 0);
}

// ---- Drawn arrows ----------------------------------------------------------------------------

void CLogicFormView::OnArrowEvent(const COleDispatchDriver& arrow) {
    // A drawn arrow is a change in itself, so the flag is set even when the event brings no usable
    // item.
    m_modified = 1;
    if (arrow.IsAttached()) SpreadParallelArrows(arrow);
}

// Compares the tags of the end boxes and ignores direction, so arrows from A to B and from B to A
// both count. The scan covers the whole chart, so the given arrow is in the list too, and a list
// of one means it has no neighbour.
void CLogicFormView::CollectParallelArrows(const COleDispatchDriver& arrow,
                                           std::vector<COleDispatchDriver>& list) {
    const int origin = BoxTagOf(arrow.Get(3));
    const int destination = BoxTagOf(arrow.Get(4));
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = 0; i < ChartCount(chart, 14); ++i) {
        COleDispatchDriver other = ChartItem(chart, 14, i);
        const int a = BoxTagOf(other.Get(3));
        const int b = BoxTagOf(other.Get(4));
        if ((a == origin && b == destination) || (a == destination && b == origin))
            list.push_back(std::move(other));
    }
}

void CLogicFormView::SpreadParallelArrows(const COleDispatchDriver& arrow) {
    // An arrow whose end boxes are gone joins nothing.
    if (!arrow.Get(3).IsAttached() || !arrow.Get(4).IsAttached()) return;
    std::vector<COleDispatchDriver> arrows;
    CollectParallelArrows(arrow, arrows);
    // Works on even numbers only: with 1 or 3 arrows between the boxes nothing moves, with 2 or 4
    // all of them are laid out again.
    if (arrows.size() < 2 || arrows.size() % 2 != 0) return;
    // Member 34 is the number of points, and 32 and 33 give x and y by index from 0. An arrow with
    // 4 points thus has its last one at index 3. The given arrow's two ends serve as the base for
    // the whole group.
    const int last = static_cast<int>(ChartLong(arrow, 34)) - 1;
    const POINT first{static_cast<LONG>(ChartLongAt(arrow, 32, 0)),
                      static_cast<LONG>(ChartLongAt(arrow, 33, 0))};
    const POINT end{static_cast<LONG>(ChartLongAt(arrow, 32, last)),
                    static_cast<LONG>(ChartLongAt(arrow, 33, last))};
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const COleDispatchDriver& item = arrows[i];
        ChartPut(item, 1, COleVariant(0));
        ChartPut(item, 5, COleVariant(1));
        const SpreadPoints points = SpreadControlPoints(first, end, static_cast<int>(i));
        // An arrow drawn the other way starts at the far end, so its two control points are
        // swapped. Without the swap its curve would cross over between the boxes. The start point
        // must match exactly to count as the same direction.
        const bool same =
            ChartLongAt(item, 32, 0) == first.x && ChartLongAt(item, 33, 0) == first.y;
        const POINT one = same ? points.one : points.two;
        const POINT two = same ? points.two : points.one;
        // Two control points between the ends: four points in all.
        if (ChartLong(item, 34) < 4) ChartPut(item, 34, COleVariant(4));
        // Only points 1 and 2 are written. Point 0 is the start and stays where it is.
        ChartPutIndexed(item, 32, 1, COleVariant(static_cast<int>(one.x)));
        ChartPutIndexed(item, 33, 1, COleVariant(static_cast<int>(one.y)));
        ChartPutIndexed(item, 32, 2, COleVariant(static_cast<int>(two.x)));
        ChartPutIndexed(item, 33, 2, COleVariant(static_cast<int>(two.y)));
        ChartCall(item, 35, {});
    }
}

// ---- Keys ------------------------------------------------------------------------------------

void CLogicFormView::OnKeyEvent(long key, long modifier) {
    const COleDispatchDriver& chart = m_chartDispatch;
    // Counted once, since the keys below change the sizes of the boxes but not which ones are
    // selected.
    const long selectedBoxes = ChartCount(chart, 53);
    // LogicKeyStep gives a value only for keys that stand for a step. Without a modifier the step
    // moves the selected arrows, with modifier 1 it resizes the selected boxes, and with another
    // modifier it does neither.
    if (const std::optional<POINT> step = LogicKeyStep(key)) {
        if (modifier == 0) {
            for (long i = 0; i < ChartCount(chart, 52); ++i) {
                const COleDispatchDriver arrow = ChartItem(chart, 52, i);
                // An arrow with either of these members set stays where it is.
                if (ChartLong(arrow, 20) != 0 || ChartLong(arrow, 21) != 0) continue;
                ChartCall(arrow, 73,
                          {COleVariant(static_cast<int>(step->x)),
                           COleVariant(static_cast<int>(step->y))});
            }
        } else if (modifier == 1) {
            for (long i = 0; i < selectedBoxes; ++i) {
                const COleDispatchDriver box = ChartItem(chart, 53, i);
                const RECT r = ChartBounds(box, lc::kBoxBounds);
                // The call takes the new width and height, not the difference. A box from left 100
                // to right 500 with a step of 10 in x is set to a width of 410.
                ChartCall(box, 63,
                          {COleVariant(static_cast<int>(r.right - r.left + step->x)),
                           COleVariant(static_cast<int>(r.bottom - r.top + step->y))});
            }
        }
    }
    // Looks at the number of selected boxes alone, so the flag is also set by a key that gave no
    // step.
    if (selectedBoxes > 0) m_modified = 1;
}
