// The topology editor's answers to clicks on its chart: the clicked item, the selection, the
// pop-up menus of the command-bar registry by the kind of item, the command bar the main window
// shows, and in the map style 2 the information cards of devices and IP lines.
#include <list>
#include <string>

#include "console/controls/device_pop_wnd.h"
#include "console/core/base_app_helpers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/data/value_conversion.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/mapeditors/topo_click_rules.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_info_card.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_line.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr DISPID kBoxBounds = 26;
constexpr DISPID kArrowBounds = 14;
constexpr DISPID kBoxLocked = 24;
constexpr DISPID kArrowLocked = 13;
constexpr int kClickMenu = 1;
constexpr int kClickSelect = 0;
constexpr int kCheckedState = 16;

CHqDataDocoment* ClickDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* ClickObject(const std::string& id) {
    CHqDataDocoment* document = ClickDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

std::string ClickTreeName(const std::string& id) {
    CHqDataDocoment* document = ClickDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(id, node) != 0 || node == nullptr)
        return std::string();
    return node->GetName().str();
}

bool ClickLocked(const COleDispatchDriver& item, DISPID locked) {
    return ChartLong(item, locked) != 0;
}

// The second value of a monitor's value list, as text; empty without one.
std::string SecondValueText(CCommObj& monitor) {
    const auto& values = monitor.PartsView().m_values;
    std::size_t at = 0;
    for (const vorn::VariableData& value : values.View())
        if (at++ == 1) return VariableDataToString(value);
    return std::string();
}

std::string ClickProp(CCommObj& device, const char* name) {
    std::string value;
    device.GetPropValueText(name, value);
    return value;
}

}  // namespace

// ---- Common steps ----------------------------------------------------------------------------

void CTopoFormView::RequestCommandBar(const std::string& name) {
    if (name.empty() || InCompactFrame()) return;
    ToolBarData data;
    data.sourceCode = kBarRequestCode;
    data.barKey = name.c_str();
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kBarRequestSender);
}

POINT CTopoFormView::ItemDocPoint(const COleDispatchDriver& item, DISPID bounds, long x,
                                  long y) const {
    const RECT r = ChartBounds(item, bounds);
    return POINT{static_cast<LONG>(r.left + x), static_cast<LONG>(r.top + y)};
}

POINT CTopoFormView::ScreenPointOf(POINT doc) const {
    const COleDispatchDriver at =
        ChartObject(m_chartDispatch, 57,
                    {COleVariant(static_cast<int>(doc.x)), COleVariant(static_cast<int>(doc.y))});
    POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
    if (::IsWindow(m_chart.m_hWnd)) ::ClientToScreen(m_chart.m_hWnd, &point);
    return point;
}

void CTopoFormView::SelectClicked(const COleDispatchDriver& item, bool keepSelection, bool arrow) {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (keepSelection) {
        // Each call hands out a new object for an item: the same item has the same id and place.
        const DISPID idMember = arrow ? 8 : 11;
        const DISPID boundsMember = arrow ? kArrowBounds : kBoxBounds;
        const long id = ChartLong(item, idMember);
        const RECT at = ChartBounds(item, boundsMember);
        const DISPID list = arrow ? 52 : 53;
        const long count = ChartCount(chart, list);
        for (long i = 0; i < count; ++i) {
            const COleDispatchDriver selected = ChartItem(chart, list, i);
            const RECT r = ChartBounds(selected, boundsMember);
            if (ChartLong(selected, idMember) == id && r.left == at.left && r.top == at.top &&
                r.right == at.right && r.bottom == at.bottom)
                return;
        }
    }
    SelfEdit quiet(*this);
    ChartCall(chart, 56, {});
    ChartCall(chart, 54, {COleVariant(item.m_lpDispatch)});
}

std::string CTopoFormView::PrepareBoxBar(const COleDispatchDriver& box, bool forBar) {
    CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(box, 11)));
    if (node != nullptr) m_pClickedNode = node;
    const std::string name = BoxMenuName(node, ChartText(box, 61));
    if (name != kDeviceBar || m_pTopoly == nullptr) return name;
    CCommObj& device = *node->m_pDevice;
    DevicePopupFacts facts;
    facts.mainTopo = m_pTopoly->m_bMainTopo != 0;
    facts.snmpTypeEmpty = device.GetSnmpDeviceType().IsEmpty();
    facts.serverOrStd =
        !forBar && IsServerOrStdDeviceType(device.GetDeviceType().GetString()) == -1;
    facts.showStyle = m_pTopoly->m_nShowStyle;
    const std::string key = node->GetKey();
    for (const std::string& marked : m_markedDevices)
        if (marked == key) facts.marked = true;
    // A server or standard device offers every remote tool.
    if (facts.serverOrStd) SetTopoPopupCheck(0);
    SetCommandBarChecks(kDeviceBar, DevicePopupMask(facts, forBar));
    return name;
}

std::string CTopoFormView::PrepareLinkBar(const COleDispatchDriver& arrow) {
    CTopoLine* line = LineOfArrow(arrow);
    if (line == nullptr || (line->m_pIpLine == nullptr && line->m_pLogicLine == nullptr))
        return std::string();
    const char* name = LinkMenuName(line->m_pIpLine != nullptr);
    DSMenuItem* item = FindDSMenuSubItem(FindCommandBar(name), kLinkWidthItem);
    if (item != nullptr)
        item->nState = m_pTopoly != nullptr && m_pTopoly->m_bLinePerChange ? kCheckedState : 0;
    return name;
}

void CTopoFormView::TrackBarMenu(const std::string& name, POINT screen, int radioIndex) {
    CCustomMenu menu;
    if (!menu.Create()) return;
    menu.LoadMenu(name.c_str());
    if (radioIndex >= 0) menu.CheckRadioItem(nullptr, radioIndex);
    menu.TrackPopupMenu(0, screen.x, screen.y, this);
}

// ---- Clicks ----------------------------------------------------------------------------------

void CTopoFormView::OnChartClicked(long button, long x, long y) {
    m_nClickedId = -1;
    if (m_pTopoly == nullptr) return;
    if (button != kClickMenu) {
        UpdateChartMenu(kChartBar);
        RequestCommandBar(kChartBar);
        return;
    }
    m_nPlaceX = static_cast<int>(x);
    m_nPlaceY = static_cast<int>(y);
    m_ptPopup = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    const POINT screen = ScreenPointOf(m_ptPopup);
    const int style = m_pTopoly->m_nShowStyle;
    UpdateChartMenu(kChartBar);
    // Beyond the two styles neither radio item is chosen.
    TrackBarMenu(kChartBar, screen, style == 1 ? 0 : style == 2 ? 1 : 2);
}

void CTopoFormView::OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y) {
    if (!box.IsAttached() || m_pTopoly == nullptr) return;
    if (button == kClickMenu) {
        if (ClickLocked(box, kBoxLocked)) return;
        m_nClickedId = static_cast<int>(ChartLong(box, 11));
        SelectClicked(box, true, false);
        m_ptPopup = ItemDocPoint(box, kBoxBounds, x, y);
        m_nPlaceX = m_ptPopup.x;
        m_nPlaceY = m_ptPopup.y;
        const std::string name = PrepareBoxBar(box, false);
        if (!name.empty()) TrackBarMenu(name, ScreenPointOf(m_ptPopup));
        return;
    }
    if (button != kClickSelect) return;
    if (m_pTopoly->m_nShowStyle != 2) {
        ShowBoxMenu(box, x, y);
        return;
    }
    if (ClickLocked(box, kBoxLocked)) return;
    m_nClickedId = static_cast<int>(ChartLong(box, 11));
    SelectClicked(box, false, false);
    const POINT doc = ItemDocPoint(box, kBoxBounds, x, y);
    m_nPlaceX = doc.x;
    m_nPlaceY = doc.y;
    CTopoDevObj* node = FindNodeByBoxId(m_nClickedId);
    if (node == nullptr) return;
    const std::string key = node->GetKey();
    if (key.rfind("Hub", 0) == 0 || key.rfind("subtopo.", 0) == 0) return;
    m_pClickedNode = node;
    if (CCommObj* device = ClickObject(key)) ShowDeviceCard(*device, ScreenPointOf(doc));
}

void CTopoFormView::ShowBoxMenu(const COleDispatchDriver& box, long x, long y) {
    if (!box.IsAttached() || ClickLocked(box, kBoxLocked)) return;
    m_nClickedId = static_cast<int>(ChartLong(box, 11));
    SelectClicked(box, false, false);
    const POINT doc = ItemDocPoint(box, kBoxBounds, x, y);
    m_nPlaceX = doc.x;
    m_nPlaceY = doc.y;
    RequestCommandBar(PrepareBoxBar(box, true));
}

void CTopoFormView::OnArrowClicked(const COleDispatchDriver& arrow, long button, long x, long y) {
    if (!arrow.IsAttached() || m_pTopoly == nullptr) return;
    if (button != kClickMenu && button != kClickSelect) return;
    if (ClickLocked(arrow, kArrowLocked)) return;
    m_nClickedId = static_cast<int>(ChartLong(arrow, 8));
    m_strClickedArrowText = ChartText(arrow, 44);
    SelectClicked(arrow, button == kClickMenu, true);
    const POINT doc = ItemDocPoint(arrow, kArrowBounds, x, y);
    const POINT screen = ScreenPointOf(doc);
    if (button == kClickMenu) {
        m_ptArrowPopup = screen;
        const std::string name = PrepareLinkBar(arrow);
        if (!name.empty()) TrackBarMenu(name, screen);
        return;
    }
    if (m_pTopoly->m_nShowStyle != 2) {
        RequestCommandBar(PrepareLinkBar(arrow));
        return;
    }
    CTopoLine* line = LineOfArrow(arrow);
    if (line == nullptr) return;
    if (line->m_pIpLine != nullptr) {
        ShowLineCard(*line->m_pIpLine, screen);
        return;
    }
    if (line->m_pLogicLine == nullptr) return;
    std::list<std::string> objects;
    for (const std::string& id : line->m_pLogicLine->m_dependencies)
        if (ClickObject(id) != nullptr) objects.push_back(id);
    if (objects.empty()) return;
    m_nPlaceX = doc.x;
    m_nPlaceY = doc.y;
    m_ptPopup = doc;
    if (!m_pDevicePop) m_pDevicePop = std::make_unique<CDevicePopWnd>();
    m_pDevicePop->ShowForObject(this, objects, screen.x, screen.y);
}

// ---- Cards -----------------------------------------------------------------------------------

void CTopoFormView::GetDeviceLoadFigures(CCommObj& device, double& cpu, double& memory,
                                         std::string& lastPoll) {
    cpu = -1;
    memory = -1;
    lastPoll.clear();
    CHqDataDocoment* document = ClickDocument();
    if (document == nullptr) return;
    const std::string id = device.m_strId.GetString();
    const auto figure = [&](const char* monitor, double& out) {
        CCommObj* object = ClickObject(id + ".SubMonitor." + monitor + "_");
        if (object == nullptr || object->m_nState < 1 || object->m_nState > 3) return;
        document->FetchObjectDynamicData(object);
        const std::string text = SecondValueText(*object);
        if (!text.empty()) out = std::atof(text.c_str());
    };
    figure("NetWorkCPU", cpu);
    figure("NetWorkMemory", memory);
    if (CCommObj* poll = ClickObject(id + ".SubMonitor.SnmpLastStringTime_")) {
        document->FetchObjectDynamicData(poll);
        lastPoll = SecondValueText(*poll);
    }
}

void CTopoFormView::ShowDeviceCard(CCommObj& device, POINT screen) {
    DeviceCardFacts facts;
    const std::string id = device.m_strId.GetString();
    facts.name = ClickTreeName(id);
    facts.address = device.GetTargetIp().GetString();
    std::string snmpType;
    facts.hasSnmpType = device.GetPropValueText("_snmpdevicetype", snmpType);
    if (facts.hasSnmpType) {
        GetDeviceLoadFigures(device, facts.cpu, facts.memory, facts.lastPoll);
    } else {
        facts.contact = ClickProp(device, "contactName");
        facts.telephony = ClickProp(device, "telephony");
        facts.duty = ClickProp(device, "duty");
        facts.unit = ClickProp(device, "unit");
    }
    DSMenuItem* root = MakeCardMenu(DeviceCardRows(facts));
    if (root == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        FreeDSMenuItem(root);
        return;
    }
    menu.SetMenuItem(root, true);
    menu.TrackPopupMenu(0, screen.x, screen.y, this);
}

void CTopoFormView::ShowLineCard(const CIpLine& line, POINT screen) {
    const auto end = [this](const std::string& deviceId, int number) {
        LinkEndFacts facts;
        CCommObj* device = ClickObject(deviceId);
        if (device == nullptr) return facts;
        facts.known = true;
        facts.name = ClickTreeName(deviceId);
        facts.number = number;
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_strServer) == 1) {
            facts.interfaceRead = true;
            facts.label = device->GetInterfaceLabel(number).GetString();
        }
        return facts;
    };
    const LinkEndFacts source = end(line.m_strSrcId, line.m_nSrcIf);
    const LinkEndFacts destination = end(line.m_strDestId, line.m_nDestIf);
    BandwidthText traffic;
    ComputeLinkTraffic(line, traffic);
    DSMenuItem* root = MakeCardMenu(LineCardRows(source, destination, traffic));
    if (root == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        FreeDSMenuItem(root);
        return;
    }
    menu.SetMenuItem(root, true);
    menu.TrackPopupMenu(0, screen.x, screen.y, this);
}
