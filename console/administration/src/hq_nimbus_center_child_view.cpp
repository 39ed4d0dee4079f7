#include "console/administration/hq_nimbus_center_child_view.h"

#include <algorithm>
#include <string>

#include "console/administration/nimbus_diagram.h"
#include "console/administration/ts_find_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "console/frame/custom_menu.h"
#include "console/frame/main_menu_pages.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/control_factory.h"
#include "platform/ole_font.h"

namespace {

constexpr char kNimbusChartClassId[] = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
constexpr int kMonitorTreePane = 6;

void NimbusPut(const COleDispatchDriver& object, DISPID id, const COleVariant& value) {
    object.SetProperty(id, value);
}

void NimbusPutIndexed(const COleDispatchDriver& object, DISPID id, int index,
                      const COleVariant& value) {
    if (!object.IsAttached()) return;
    const COleVariant args[] = {COleVariant(index), value};
    object.m_lpDispatch->Invoke(id, DISPATCH_PROPERTYPUT, args, nullptr);
}

LONG NimbusLong(const COleDispatchDriver& object, DISPID id, LONG fallback = 0) {
    COleVariant value;
    LONG n = fallback;
    if (object.GetProperty(id, &value) != S_OK || !value.ToLong(&n)) return fallback;
    return n;
}

COleDispatchDriver NimbusObject(const COleVariant& value) {
    std::shared_ptr<IDispatch> object;
    return value.ToDispatch(&object) ? COleDispatchDriver(object) : COleDispatchDriver();
}

COleVariant Colour(COLORREF colour) { return COleVariant(static_cast<int>(colour)); }

// Forwards the chart's events to the page while it lives.
class NimbusChartSink : public IDispatch {
public:
    explicit NimbusChartSink(HqNimbusCenterChildView* page) : page_(page) {}
    HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args, COleVariant*) override {
        if (page_ != nullptr) page_->OnChartEvent(id, args);
        return S_OK;
    }
    void Detach() { page_ = nullptr; }

private:
    HqNimbusCenterChildView* page_;
};

}  // namespace

HqNimbusCenterChildView::Commands HqNimbusCenterChildView::HqUCommands(CHqUObject* hqu) {
    const auto control = [hqu]() -> CNimbusControl* {
        return hqu != nullptr ? hqu->m_control.get() : nullptr;
    };
    Commands commands;
    commands.balance = [](const std::string& address) { return BalanceDBS(address.c_str()); };
    commands.whereDevice = [control](const std::string& id, std::string& taskServer) {
        CNimbusControl* c = control();
        return c != nullptr ? QueryDevicesOfTaskServer(*c, id, taskServer) : 0;
    };
    commands.start = [control](const std::string& name) {
        CNimbusControl* c = control();
        return c != nullptr ? StartTaskServerCmd(*c, name) : 0;
    };
    commands.stop = [control](const std::string& name) {
        CNimbusControl* c = control();
        return c != nullptr ? StopTaskServerCmd(*c, name) : 0;
    };
    commands.query = [control](TSInfo& record) {
        CNimbusControl* c = control();
        return c != nullptr ? QueryTaskServerInfo(*c, record) : 0;
    };
    commands.devices = [control](const std::string& name, std::list<std::string>& ids) {
        CNimbusControl* c = control();
        return c != nullptr ? QueryAllDevicesOfTaskServer(*c, name, ids) : 0;
    };
    commands.reload = [hqu] {
        if (hqu == nullptr) return;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) {
            CNimbusData::LoadOverall(hqu->m_control.get(), hqu->m_data.get());
            return;
        }
        // The task-server lookups of other threads read the same cache.
        const auto lock = app->GetDataDocument().LockTaskServerCache();
        CNimbusData::LoadOverall(hqu->m_control.get(), hqu->m_data.get());
    };
    return commands;
}

HqNimbusCenterChildView::HqNimbusCenterChildView()
    : m_takeHqU([]() -> CHqUObject* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetDataDocument().GetHqUObject() : nullptr;
      }),
      m_refreshInterval([] {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->m_nRefreshInterval : -1;
      }),
      m_serverAddress([] { return GetDataHost().GetServerAddress(); }),
      m_notice([](const std::string& text, int type) {
          return static_cast<int>(ShowNoticeBox(text, std::string(), type));
      }),
      m_find([this]() -> TreeData* {
          CTsFindDlg dialog(this);
          return dialog.DoModal() == IDOK ? dialog.m_pResult : nullptr;
      }),
      m_menu([this](const std::vector<std::pair<UINT, std::string>>& items, POINT at) {
          ShowMenu(items, at);
      }),
      m_knownObject([](const std::string& id) {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          CCommObj* object = nullptr;
          return app != nullptr && app->GetDataDocument().FindCommObj(id, object) == 0 &&
                 object != nullptr;
      }),
      m_showDevices([this](const std::list<std::string>& ids, POINT at) {
          m_devicePopup.ShowForObject(this, ids, at.x, at.y);
      }),
      m_openNode([](TreeData* node) {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          if (app == nullptr) return;
          app->GetDataDocument().m_pCurrentNode = node;
          ShowMainMenuPage(0, 0);
          if (HWND tree = GetViewWindow(kMonitorTreePane))
              ::SendMessage(tree, CHqMonitorTreeView::kSelectNodeMessage,
                            reinterpret_cast<WPARAM>(node), 0);
      }),
      m_cursor([] {
          POINT at{0, 0};
          ::GetCursorPos(&at);
          return at;
      }) {}

HqNimbusCenterChildView::~HqNimbusCenterChildView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL HqNimbusCenterChildView::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

BOOL HqNimbusCenterChildView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~WS_BORDER;
    return CWnd::PreCreateWindow(cs);
}

LRESULT HqNimbusCenterChildView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
            return OnCreate();
        case WM_SIZE:
            CWnd::WindowProc(message, wParam, lParam);
            OnSize();
            return 0;
        case WM_TIMER:
            OnRefreshTick(static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return CWnd::WindowProc(message, wParam, lParam);
        case kFirstShowMessage:
            OnFirstShow();
            return 0;
        case kOpenNodeMessage:
            OnOpenNode(reinterpret_cast<TreeData*>(wParam));
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}

int HqNimbusCenterChildView::OnCreate() {
    CLSID clsid{};
    if (ClsidFromString(kNimbusChartClassId, &clsid))
        m_chartWnd.CreateControl(clsid, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                 kChartId);
    if (::IsWindow(m_chartWnd.m_hWnd)) {
        m_chart = COleDispatchDriver(AfxGetControlDispatch(m_chartWnd.m_hWnd));
        m_sink = std::make_shared<NimbusChartSink>(this);
        AfxConnectControlSink(m_chartWnd.m_hWnd, m_sink);
        NimbusPut(m_chart, 179, COleVariant(0));
        NimbusPut(m_chart, 40, COleVariant(0));
        COleDispatchDriver behaviour = m_chart.Get(220);
        if (NimbusLong(behaviour, 1) != 1) behaviour.InvokeMethod(2, {COleVariant(1)});
        NimbusPut(behaviour, 4, COleVariant(1));
        NimbusPut(m_chart, 42, COleVariant(0));
        m_chart.InvokeMethod(45, {});
        NimbusPut(m_chart, 243, COleVariant(0));
        NimbusPut(m_chart, 160, COleVariant(1));
        NimbusPut(m_chart, 110, Colour(kChartColour));
        std::u16string face(u"Tahoma");
        FONTDESC desc{sizeof(FONTDESC), face.data(), {}, 400, 1, FALSE, FALSE, FALSE};
        desc.cySize.int64 = 65000;  // 6.5 points
        std::shared_ptr<IDispatch> font;
        if (OleCreateFontIndirect(&desc, &font) == S_OK)
            NimbusPut(m_chart, -512, COleVariant(font));
        NimbusPut(m_chart, 34, COleVariant(1));
        behaviour.InvokeMethod(2, {COleVariant(1)});
    }
    if (!m_panel.Create(CRect(0, 0, 0, 0), this, kPanelId)) return -1;
    m_panel.SetWindowText(Text(kPanelText).c_str());
    HqTSDisplayCtrl::RegisterTSControlClass();
    m_icons.Create(WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, kIconsId);
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterId);
    m_splitter.m_pFirst = &m_chartWnd;
    m_splitter.m_pSecond = &m_panel;
    return 0;
}

void HqNimbusCenterChildView::OnSize() {
    if (m_icons.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    const int w = client.Width(), h = client.Height();
    const int c = nimbus_diagram::ChartHeight(h);
    if (::IsWindow(m_chartWnd.m_hWnd)) m_chartWnd.MoveWindow(client.left, client.top, w, c);
    const int t = nimbus_diagram::TableHeight(c);
    if (m_laneTable.IsAttached()) m_laneTable.InvokeMethod(68, {COleVariant(w), COleVariant(t)});
    if (m_chart.IsAttached()) {
        COleVariant corner;
        if (m_chart.InvokeMethod(111, {COleVariant(w), COleVariant(t)}, &corner) == S_OK) {
            const COleDispatchDriver point = NimbusObject(corner);
            m_chart.InvokeMethod(47, {COleVariant(0), COleVariant(0),
                                      COleVariant(static_cast<int>(NimbusLong(point, 1))),
                                      COleVariant(static_cast<int>(NimbusLong(point, 2)))});
        }
    }
    if (::IsWindow(m_splitter.m_hWnd)) m_splitter.MoveWindow(client.left, client.top + c, w, 3);
    if (::IsWindow(m_panel.m_hWnd))
        m_panel.MoveWindow(client.left, client.top + c + 3, w, std::max(0, h - c - 3));
}

void HqNimbusCenterChildView::OnDestroy() {
    KillTimerIfRunning();
    m_devicePopup.Close();
    if (m_sink) static_cast<NimbusChartSink*>(m_sink.get())->Detach();
    if (::IsWindow(m_chartWnd.m_hWnd)) AfxConnectControlSink(m_chartWnd.m_hWnd, nullptr);
    m_laneTable = COleDispatchDriver();
    m_chart = COleDispatchDriver();
}

CNimbusData* HqNimbusCenterChildView::Data() const {
    return m_pHqU != nullptr ? m_pHqU->m_data.get() : nullptr;
}

std::string HqNimbusCenterChildView::Text(int id) const {
    return GetDataHost().LoadText(static_cast<int>(id));
}

int HqNimbusCenterChildView::Notice(int text, int type) {
    return m_notice ? m_notice(Text(text), type) : -1;
}

POINT HqNimbusCenterChildView::CursorNow() const { return m_cursor ? m_cursor() : POINT{0, 0}; }

void HqNimbusCenterChildView::ShowMenu(const std::vector<std::pair<UINT, std::string>>& items,
                                       POINT at) {
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    for (const auto& [command, text] : items)
        m_pMenu->AppendMenu(text.c_str(), 0, static_cast<int>(command), "");
    m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
}

std::vector<std::pair<UINT, std::string>> HqNimbusCenterChildView::TaskServerMenu() const {
    return {{kCmdStart, Text(kStartItemText)},
            {kCmdStop, Text(kStopItemText)},
            {kCmdQuery, Text(kQueryItemText)},
            {kCmdDevices, Text(kDevicesItemText)}};
}

void HqNimbusCenterChildView::OnFirstShow() {
    if (m_pHqU != nullptr) return;
    m_pHqU = m_takeHqU ? m_takeHqU() : nullptr;
    if (m_pHqU == nullptr) return;
    if (!m_commands.reload) m_commands = HqUCommands(m_pHqU);
    KillTimerIfRunning();
    StartTimer();
    BuildDiagram();
}

void HqNimbusCenterChildView::StartTimer() {
    m_nTimerPeriod = nimbus_diagram::TimerPeriod(m_refreshInterval ? m_refreshInterval() : -1);
    if (m_nTimerPeriod == 0 || m_hWnd == nullptr) return;
    SetTimer(kRefreshTimer, m_nTimerPeriod, nullptr);
    m_bTimerRunning = true;
}

void HqNimbusCenterChildView::KillTimerIfRunning() {
    if (!m_bTimerRunning) return;
    if (m_hWnd != nullptr) KillTimer(kRefreshTimer);
    m_bTimerRunning = false;
}

void HqNimbusCenterChildView::BuildLaneTable() {
    if (!m_chart.IsAttached()) return;
    CRect chart;
    m_chartWnd.GetWindowRect(&chart);
    const int height = nimbus_diagram::TableHeight(chart.Height());
    COleVariant table;
    if (m_chart.InvokeMethod(
            72, {COleVariant(0), COleVariant(0), COleVariant(chart.Width()), COleVariant(height)},
            &table) != S_OK)
        return;
    m_laneTable = NimbusObject(table);
    NimbusPut(m_laneTable, 6, Colour(RGB(255, 255, 255)));
    NimbusPut(m_laneTable, 50, COleVariant(1));
    NimbusPut(m_laneTable, 71, COleVariant(8));
    NimbusPut(m_laneTable, 7, Colour(kFrameColour));
    NimbusPut(m_laneTable, 23, COleVariant(1));
    NimbusPut(m_laneTable, 45, COleVariant(0));
    NimbusPut(m_laneTable, 43, COleVariant(nimbus_diagram::kLanes));
    NimbusPut(m_laneTable, 42, COleVariant(2));
    const char* captions[nimbus_diagram::kLanes] = {"HqU", "TS", "DBS"};
    for (int row = 0; row < nimbus_diagram::kLanes; ++row)
        m_laneTable.InvokeMethod(49, {COleVariant(row), COleVariant(nimbus_diagram::kLaneHeight)});
    for (int row = 0; row < nimbus_diagram::kLanes; ++row)
        m_laneTable.InvokeMethod(
            33, {COleVariant(0), COleVariant(row), COleVariant(std::string(captions[row]))});
}

void HqNimbusCenterChildView::BuildDiagram() {
    CNimbusData* data = Data();
    if (data == nullptr || !m_chart.IsAttached()) return;
    BuildLaneTable();
    const int width = static_cast<int>(NimbusLong(m_laneTable, 28));
    for (const nimbus_diagram::BoxPlace& place : nimbus_diagram::PlanBoxes(*data, width)) {
        COleVariant object;
        if (m_chart.InvokeMethod(
                22,
                {COleVariant(place.left), COleVariant(place.top),
                 COleVariant(nimbus_diagram::kBoxWidth), COleVariant(nimbus_diagram::kBoxHeight)},
                &object) != S_OK)
            continue;
        const COleDispatchDriver box = NimbusObject(object);
        m_tags.push_back(std::make_unique<NimbusNodeTag>(place.tag));
        SetUpBox(box, *m_tags.back());
        NimbusPut(box, 4, Colour(kChartColour));
    }
}

void HqNimbusCenterChildView::SetUpBox(const COleDispatchDriver& box, const NimbusNodeTag& tag) {
    NimbusPut(box, 1, COleVariant(2));
    NimbusPut(box, 38, COleVariant(416));
    NimbusPutIndexed(box, 90, 0, COleVariant(1));
    NimbusPut(box, 5, Colour(kFrameColour));
    NimbusPut(box, 7,
              COleVariant(nimbus_diagram::BoxCaption(
                  Data(), tag, m_serverAddress ? m_serverAddress() : std::string())));
    NimbusPut(box, 53,
              COleVariant::Int64(static_cast<long long>(reinterpret_cast<std::intptr_t>(&tag))));
}

const NimbusNodeTag* HqNimbusCenterChildView::TagOf(const COleDispatchDriver& box) const {
    COleVariant value;
    long long data = 0;
    if (box.GetProperty(53, &value) != S_OK || !value.ToInt64(&data) || data == 0) return nullptr;
    // Only a tag of this page's own counts: user data is just a number to the control.
    for (const auto& tag : m_tags)
        if (reinterpret_cast<std::intptr_t>(tag.get()) == static_cast<std::intptr_t>(data))
            return tag.get();
    return nullptr;
}

std::vector<std::pair<COleDispatchDriver, const NimbusNodeTag*>> HqNimbusCenterChildView::Boxes()
    const {
    std::vector<std::pair<COleDispatchDriver, const NimbusNodeTag*>> boxes;
    if (!m_chart.IsAttached()) return boxes;
    const COleDispatchDriver collection = m_chart.Get(15);
    for (int i = 0; i < NimbusLong(collection, 1); ++i) {
        COleVariant item;
        const COleVariant index[] = {COleVariant(i)};
        if (!collection.IsAttached() ||
            collection.m_lpDispatch->Invoke(0, DISPATCH_PROPERTYGET, index, &item) != S_OK)
            break;
        COleDispatchDriver box = NimbusObject(item);
        const NimbusNodeTag* tag = TagOf(box);
        boxes.emplace_back(std::move(box), tag);
    }
    return boxes;
}

void HqNimbusCenterChildView::Select(const COleDispatchDriver& box) {
    m_chart.InvokeMethod(56, {});
    m_chart.InvokeMethod(54, {COleVariant(box.m_lpDispatch)});
}

void HqNimbusCenterChildView::ShowTagInPanel(const NimbusNodeTag& tag) {
    if (!::IsWindow(m_panel.m_hWnd)) return;
    switch (tag.kind) {
        case NimbusNodeTag::kHqU:
            m_panel.ShowOverall(tag.Overall(Data()));
            break;
        case NimbusNodeTag::kTaskServer:
            m_panel.ShowServerNamed(Data(), HqTSDetailView::kTaskServer, tag.name);
            break;
        case NimbusNodeTag::kDBServer:
            m_panel.ShowServerNamed(Data(), HqTSDetailView::kDBServer, tag.name);
            break;
        default:
            break;
    }
}

void HqNimbusCenterChildView::OnChartEvent(DISPID id, std::span<const COleVariant> args) {
    if (args.size() < 2) return;
    LONG button = -1;
    if (!args[1].ToLong(&button)) return;
    if (id == kBoxEvent) OnBoxClick(NimbusObject(args[0]), static_cast<int>(button));
    if (id == kItemEvent) OnItemClick(static_cast<int>(button));
}

void HqNimbusCenterChildView::OnBoxClick(const COleDispatchDriver& box, int button) {
    const NimbusNodeTag* tag = TagOf(box);
    if (tag == nullptr) return;
    if (button == 1) {
        Select(box);
        if (tag->kind != NimbusNodeTag::kTaskServer) return;
        m_menuPoint = CursorNow();
        if (m_menu) m_menu(TaskServerMenu(), m_menuPoint);
    } else if (button == 0) {
        ShowTagInPanel(*tag);
    }
}

void HqNimbusCenterChildView::OnItemClick(int button) {
    if (button != 1 || !m_menu) return;
    m_menu({{kCmdFind, Text(kFindItemText)}, {kCmdRefresh, Text(kRefreshItemText)}}, CursorNow());
}

void HqNimbusCenterChildView::OnBalance() {
    if (m_pHqU == nullptr || !m_commands.balance) return;
    // The request goes to the HqU the object was loaded from.
    const std::string address = m_pHqU->m_control ? m_pHqU->m_control->m_strAddress : std::string();
    if (m_commands.balance(address) != 0) Notice(kBalanceFailedText, 0);
}

void HqNimbusCenterChildView::OnFind() {
    TreeData* node = m_find ? m_find() : nullptr;
    if (node == nullptr || m_pHqU == nullptr || !m_commands.whereDevice) return;
    std::string name;
    if (m_commands.whereDevice(node->GetId().GetString(), name) != 1) return;
    const NimbusNodeTag wanted{NimbusNodeTag::kTaskServer, name};
    if (wanted.TaskServer(Data()) == nullptr) return;
    ShowTagInPanel(wanted);
    for (const auto& [box, tag] : Boxes())
        if (tag != nullptr && tag->kind == NimbusNodeTag::kTaskServer && tag->name == name) {
            Select(box);
            break;
        }
}

void HqNimbusCenterChildView::OnServerCommand(UINT command) {
    if (m_pHqU == nullptr || !m_chart.IsAttached()) return;
    COleVariant current;
    if (m_chart.GetProperty(20, &current) != S_OK) return;
    const NimbusNodeTag* tag = TagOf(NimbusObject(current));
    TSInfo* record = tag != nullptr ? tag->TaskServer(Data()) : nullptr;
    if (record == nullptr) return;
    const std::string name = record->name;
    switch (command) {
        case kCmdStart:
            if (m_commands.start) m_commands.start(name);
            break;
        case kCmdStop:
            if (Notice(kStopQuestion, 4) != kYes || !m_commands.stop) return;
            if (m_commands.stop(name) == 1) Notice(kStoppedText, 0);
            break;
        case kCmdQuery:
            if (m_commands.query) m_commands.query(*record);
            ShowTagInPanel(*tag);
            break;
        case kCmdDevices: {
            std::list<std::string> ids;
            if (!m_commands.devices || m_commands.devices(name, ids) != 1) {
                Notice(kDevicesFailedText, 0);
                return;
            }
            std::list<std::string> known;
            for (const std::string& id : ids)
                if (m_knownObject && m_knownObject(id)) known.push_back(id);
            if (known.empty()) {
                Notice(kNoDevicesText, 0);
                return;
            }
            if (m_showDevices) m_showDevices(known, m_menuPoint);
            break;
        }
        default:
            break;
    }
}

void HqNimbusCenterChildView::OnRefresh() {
    KillTimerIfRunning();
    if (m_pHqU != nullptr) {
        if (m_commands.reload) m_commands.reload();
        for (const auto& [box, tag] : Boxes())
            if (tag != nullptr) SetUpBox(box, *tag);
        if (::IsWindow(m_panel.m_hWnd)) m_panel.Invalidate(FALSE);
    }
    StartTimer();
}

void HqNimbusCenterChildView::OnRefreshTick(UINT_PTR id) {
    if (id == kRefreshTimer && IsWindowVisible()) {
        OnRefresh();
        return;
    }
    if (m_hWnd != nullptr) KillTimer(kRefreshTimer);
    m_bTimerRunning = false;
}

void HqNimbusCenterChildView::OnOpenNode(TreeData* node) {
    if (node == nullptr ||
        (node->m_nType != TreeData::kKindMonitor && node->m_nType != TreeData::kKindDevice))
        return;
    if (m_openNode) m_openNode(node);
}

BOOL HqNimbusCenterChildView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdRefresh:
            OnRefresh();
            return TRUE;
        case kCmdBalance:
            OnBalance();
            return TRUE;
        case kCmdFind:
            OnFind();
            return TRUE;
        case kCmdStart:
        case kCmdStop:
        case kCmdQuery:
        case kCmdDevices:
            OnServerCommand(LOWORD(wParam));
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL HqNimbusCenterChildView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* note = reinterpret_cast<const NMTSDISPLAY*>(lParam);
    if (note != nullptr && note->hdr.idFrom == kIconsId && note->hdr.hwndFrom == m_icons.m_hWnd) {
        const int current = m_icons.CurrentItem();
        const auto& items = m_icons.Items();
        const bool valid = current >= 0 && current < static_cast<int>(items.size());
        // Items name their task server by its key, as the boxes do.
        if (valid && note->hdr.code == HqTSDisplayCtrl::kClickCode) {
            ShowTagInPanel(NimbusNodeTag{NimbusNodeTag::kTaskServer, items[current]->label});
        } else if (valid && note->hdr.code == HqTSDisplayCtrl::kRightClickCode) {
            m_menuPoint = note->pt;
            if (m_menu) m_menu(TaskServerMenu(), m_menuPoint);
        }
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
