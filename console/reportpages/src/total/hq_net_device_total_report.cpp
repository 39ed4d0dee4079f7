// The network-device panel's window: children, gauges, layout, painting, the node message and
// events, the double click and the picture. Its readers are in
// hq_net_device_total_report_readers.cpp.
#include "console/reportpages/total/hq_net_device_total_report.h"

#include <cstdio>

#include "console/common/chart_calls.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/client_picture.h"
#include "console/reportpages/total/esx_family_panel.h"
#include "console/reportpages/total/net_device_geometry.h"
#include "console/reportpages/total/net_device_rules.h"
#include "skin/render/ds_buffer_dc.h"

using namespace chart_calls;
namespace nd = net_device;

namespace {

void PlaceControl(CWnd& window, const RECT& r, HWND after) {
    if (window.m_hWnd != nullptr)
        ::SetWindowPos(window.m_hWnd, after, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOACTIVATE | (after == nullptr ? SWP_NOZORDER : 0));
}

bool Over(CWnd& window, POINT screen) {
    if (window.m_hWnd == nullptr || !window.IsWindowVisible()) return false;
    CRect r;
    window.GetWindowRect(&r);
    return r.PtInRect(screen);
}

std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(HqNetDeviceTotalReport, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_MESSAGE(total_report::kNodeMessage, OnNodeMessage)
ON_MESSAGE(total_report::kStateChanged, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorAdded, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorDeleted, OnNodeEvent)
ON_MESSAGE(total_report::kObjectChanged, OnNodeEvent)
END_MESSAGE_MAP()

HqNetDeviceTotalReport::HqNetDeviceTotalReport()
    : templateProperty([](CCommObj& device, const std::string& path) {
          return std::string(device.GetTemplatePropText(path.c_str()).GetString());
      }),
      m_hooks(total_report::ConsoleHooks()),
      m_source(MakeConsoleRecordSource()),
      m_fields(MakeConsoleValueSource()) {}

HqNetDeviceTotalReport::~HqNetDeviceTotalReport() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqNetDeviceTotalReport::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D, CRect(0, 0, 600, 400), this,
                  kListId);
    // The list leaves room for a cell's icon before its text by itself: a wide text margin on
    // top of it would push the interface names out of their 90-pixel column.
    CRect client;
    GetClientRect(&client);
    CreateChartControl(kCpuId, this, &m_cpu, client);
    CreateChartControl(kMemoryId, this, &m_memory, client);
    for (CTChart* gauge : {&m_cpu, &m_memory}) {
        PanelLook look;
        SetPanel(*gauge, look);
        SetView3D(*gauge, false);
        SetTitleShown(*gauge, ChartTitleBand::Header, false);
    }
    CDataHost& host = GetDataHost();
    const int widths[] = {90, 90, 90, 90, 90, 90, 90, 100, 100, 100, 100, 100, 100};
    const std::string headings[] = {
        host.LoadText(34421), host.LoadText(61303), host.LoadText(61302), host.LoadText(33901),
        host.LoadText(34899), host.LoadText(33759), host.LoadText(34420), host.LoadText(33504),
        host.LoadText(34662), host.LoadText(34419), host.LoadText(33623), host.LoadText(34418),
        host.LoadText(32879)};
    for (int i = 0; i < 13; ++i)
        m_list.InsertColumn(i, headings[i].c_str(), LVCFMT_LEFT, widths[i], i);
    BuildGauges();
    return 0;
}

void HqNetDeviceTotalReport::BuildGauges() {
    RemoveAllSeries(m_cpu);
    RemoveAllSeries(m_memory);
    for (CTChart* gauge : {&m_cpu, &m_memory}) {
        const int series = AddSeries(*gauge, ChartKind::Gauge);
        EsxFamilyPanel::SetUpDial(*gauge, series, 25.0);
        SetTitleShown(*gauge, ChartTitleBand::Header, false);
        SetTitleShown(*gauge, ChartTitleBand::Footer, true);
        SetTitleFont(*gauge, ChartTitleBand::Footer, "", 0, RGB(0, 0, 0));
    }
    LabelGauges();
}

void HqNetDeviceTotalReport::LabelGauges() {
    CDataHost& host = GetDataHost();
    SetTitleText(m_cpu, ChartTitleBand::Footer, host.LoadText(33900) + TwoDecimals(m_dCpuUsage));
    SetTitleText(m_memory, ChartTitleBand::Footer,
                 host.LoadText(34660) + std::to_string(m_nMemoryUsage));
    SetGaugeValue(m_cpu, 0, m_dCpuUsage);
    SetGaugeValue(m_memory, 0, m_nMemoryUsage);
}

void HqNetDeviceTotalReport::OnDestroy() {
    if (m_bRetryArmed) KillTimer(kRetryTimer);
    m_bRetryArmed = false;
    for (CTChart* chart : {&m_cpu, &m_memory}) {
        if (chart->m_hWnd == nullptr) continue;
        RemoveAllSeries(*chart);
        ResetChart(*chart);
    }
    CWnd::OnDestroy();
    m_buffer.Free();
    // The records' database handle goes with the panel.
    m_source.reset();
}

void HqNetDeviceTotalReport::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0) LayoutControls();
}

BOOL HqNetDeviceTotalReport::OnEraseBkgnd(CDC*) { return TRUE; }

void HqNetDeviceTotalReport::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    const nd::ChildRects r = nd::LayoutChildren(client.Width(), client.Height());
    PlaceControl(m_cpu, r.cpu, nullptr);
    PlaceControl(m_memory, r.memory, nullptr);
    PlaceControl(m_list, r.list, HWND_BOTTOM);
    if (m_list.m_hWnd != nullptr) m_list.ShowWindow(SW_SHOW);
    Invalidate(TRUE);
}

void HqNetDeviceTotalReport::OnPaint() {
    m_buffer.PaintWindow(m_hWnd,
                         [this](CDSBufferDC& buffer, int w, int h) { PaintPanel(buffer, w, h); });
}

void HqNetDeviceTotalReport::PaintNow() {
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr) return;
    m_buffer.PaintClient(m_hWnd, dc,
                         [this](CDSBufferDC& buffer, int w, int h) { PaintPanel(buffer, w, h); });
    ::ReleaseDC(m_hWnd, dc);
}

void HqNetDeviceTotalReport::PaintPanel(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, 0xFFFFFFFF);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TEST"));
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    const nd::Blocks b = nd::LayoutBlocks(width, height);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", b.info);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", b.gauges);
    auto text = [&buffer](const std::string& s, RECT r, UINT flags) {
        buffer.DrawText(s.c_str(), static_cast<int>(s.size()), &r, flags, FALSE);
    };
    CDataHost& host = GetDataHost();
    const std::string captions[] = {host.LoadText(34180), host.LoadText(33632),
                                    host.LoadText(34293), host.LoadText(34801),
                                    host.LoadText(33012), host.LoadText(33383)};
    for (int row = 0; row < 6; ++row)
        text(captions[row], nd::CaptionRow(b, row), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    TreeData* node = CurrentNode();
    const bool shown = FindNodeObject(node) != nullptr;
    if (shown) {
        const std::string* values[] = {&m_strName, &m_strTargetIp, &m_strVendor, &m_strObjectId};
        for (int row = 0; row < 4; ++row) text(*values[row], nd::ValueRow(b, row), DT_VCENTER);
        RECT icon = nd::ValueRow(b, 4);
        icon.right = icon.left + (icon.bottom - icon.top);
        frame_skin::DrawImage(buffer, GetEntityIconKey(node, false, false, false).GetString(),
                              icon);
        text(m_strLastChange, nd::ValueRow(b, 5), DT_VCENTER);
    }
    const nd::PingBand time = nd::LayoutPingBand(b, 0);
    const nd::PingBand rate = nd::LayoutPingBand(b, 1);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", time.band);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", rate.band);
    text(host.LoadText(32892), time.label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    text(host.LoadText(34898), rate.label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (shown) {
        text(TwoDecimals(m_dResponseTime), time.value, DT_VCENTER | DT_SINGLELINE);
        text(TwoDecimals(m_dSuccessRate), rate.value, DT_VCENTER | DT_SINGLELINE);
    }
    buffer.SelectFont(oldFont);
}

TreeData* HqNetDeviceTotalReport::CurrentDevice() const {
    TreeData* node = CurrentNode();
    return node != nullptr && node->m_nType == TreeData::kKindDevice ? node : nullptr;
}

void HqNetDeviceTotalReport::ShowNoData() {
    m_dCpuUsage = 0.0;
    m_nMemoryUsage = 0;
    m_bCpuFound = false;
    m_dResponseTime = m_dSuccessRate = 0.0;
    m_strLastChange.clear();
    m_strCpuId.clear();
    m_strMemoryId.clear();
    for (RecordRows& slot : m_slots) slot.clear();
    LabelGauges();
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    Invalidate(TRUE);
}

bool HqNetDeviceTotalReport::ReadBlocks(CCommObj& device) {
    m_bIncomplete = false;
    if (!m_source || !m_source->OpenForDevice(device)) {
        ShowNoData();
        m_bIncomplete = m_source != nullptr;
        ArmRetry();
        return false;
    }
    ReadCpuUsage();
    ReadMemoryUsage();
    FillInterfaceList();
    ReadLastTime();
    ReadPingValues();
    if (m_list.m_hWnd != nullptr) m_list.Invalidate(TRUE);
    PaintNow();
    ArmRetry();
    return true;
}

void HqNetDeviceTotalReport::ArmRetry() {
    if (!m_bIncomplete || m_nRetriesLeft <= 0 || m_hWnd == nullptr) return;
    CCommObj* device = FindNodeObject(CurrentDevice());
    if (device == nullptr) return;
    m_strRetryDevice = device->m_strId.GetString();
    m_bRetryArmed = SetTimer(kRetryTimer, kRetryDelay, nullptr) != 0;
}

void HqNetDeviceTotalReport::OnTimer(UINT_PTR id) {
    // A tick of a timer already killed (a node message came meanwhile) reads nothing.
    if (id != kRetryTimer || !m_bRetryArmed) return;
    KillTimer(kRetryTimer);
    m_bRetryArmed = false;
    CCommObj* device = FindNodeObject(CurrentDevice());
    // Another device shown, or the panel hidden: the reread is not wanted any more.
    if (device == nullptr || !IsWindowVisible() || m_strRetryDevice != device->m_strId.GetString())
        return;
    --m_nRetriesLeft;
    ReadBlocks(*device);
}

LRESULT HqNetDeviceTotalReport::OnNodeMessage(WPARAM, LPARAM) { return ShowDevice(false); }

LRESULT HqNetDeviceTotalReport::ShowDevice(bool fetchValues) {
    TreeData* node = CurrentDevice();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return 0;
    total_report::ApplyToolBar(node, *device, false);
    if (std::string(device->GetDeviceType().GetString()).rfind("Network", 0) != 0) return 0;
    m_strName = node->GetName().GetString();
    m_strTargetIp = device->GetTargetIp().GetString();
    if (device->m_props.empty())
        device->LoadFromTree(GetDataHost().GetServerAddress().c_str(), device->m_strId.GetString(),
                             device->m_nDisabled);
    m_strVendor = nd::VendorText(templateProperty(*device, "Auto\\BaseInfo\\zq_Vendor"));
    m_strObjectId = templateProperty(*device, "Auto\\BaseInfo\\sysObjectID");
    // What one device's readings leave behind is not the next device's.
    m_dResponseTime = m_dSuccessRate = 0.0;
    m_strLastChange.clear();
    m_strCpuId.clear();
    m_strMemoryId.clear();
    if (m_bRetryArmed) KillTimer(kRetryTimer);
    m_bRetryArmed = false;
    m_nRetriesLeft = kRetries;
    HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (m_fields && (fetchValues || InterfaceValuesMissing()))
        m_fields->FetchDeviceData(device->m_strId.GetString());
    ReadBlocks(*device);
    ::SetCursor(cursor);
    return 1;
}

LRESULT HqNetDeviceTotalReport::OnNodeEvent(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam) || !IsWindowVisible()) return 0;
    CCommObj* device = FindNodeObject(CurrentDevice());
    if (device == nullptr) return 0;
    return ReadBlocks(*device) ? 0 : 1;
}

BOOL HqNetDeviceTotalReport::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible() || CurrentNode() == nullptr) return FALSE;
    total_report::RunCommand(
        *this, wParam, lParam, m_hooks, [this] { ShowDevice(true); }, [this] { ExportPicture(); });
    return CWnd::OnCommand(wParam, lParam);
}

BOOL HqNetDeviceTotalReport::PreTranslateMessage(MSG* msg) {
    const bool ours = msg->hwnd == m_hWnd || (msg->hwnd != nullptr && ::IsChild(m_hWnd, msg->hwnd));
    if (ours && msg->message == WM_LBUTTONDBLCLK) {
        POINT screen{static_cast<short>(LOWORD(msg->lParam)),
                     static_cast<short>(HIWORD(msg->lParam))};
        ::ClientToScreen(msg->hwnd, &screen);
        OpenGaugeMonitor(screen);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void HqNetDeviceTotalReport::OpenGaugeMonitor(POINT screen) {
    std::string id;
    if (Over(m_cpu, screen))
        id = m_strCpuId;
    else if (Over(m_memory, screen))
        id = m_strMemoryId;
    else
        return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    TreeData* node = nullptr;
    if (id.empty() || app == nullptr || app->GetDataDocument().FindTreeData(id, node) != 0 ||
        node == nullptr)
        return;
    PostToViewCode(total_report::kTreePaneCode, kSelectNode, 0, reinterpret_cast<LPARAM>(node));
}

void HqNetDeviceTotalReport::ExportPicture() {
    std::string path;
    if (!m_hooks.choosePicture || !m_hooks.choosePicture(&path)) return;
    WritePicture(path);
}

bool HqNetDeviceTotalReport::WritePicture(const std::string& path) {
    return total_report::WriteClientPicture(
        *this, [this] { LayoutControls(); }, path);
}
