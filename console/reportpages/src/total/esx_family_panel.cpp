// The ESX-family panels' shared part: gauges, information block, Ping boxes, layout, painting,
// the picture and the start rule of a load.
#include "console/reportpages/total/esx_family_panel.h"

#include <cstdio>
#include <vector>

#include "console/common/chart_calls.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/client_picture.h"
#include "console/reportpages/total/esx_family_geometry.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/wnd.h"
#include "skin/render/ds_buffer_dc.h"

using namespace chart_calls;
namespace ef = esx_family;

namespace {

constexpr COLORREF kBandGreen = RGB(83, 196, 27);
constexpr COLORREF kBandRed = RGB(217, 75, 75);

void PlaceChild(CWnd* window, const RECT& r) {
    if (window != nullptr && window->m_hWnd != nullptr)
        window->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%2.f", value);
    return text;
}

}  // namespace

EsxFamilyPanel::EsxFamilyPanel(Bands bands, Looks looks)
    : m_bands(bands),
      m_looks(looks),
      m_source(MakeConsoleValueSource()),
      m_strName(GetDataHost().LoadText(33764)),
      m_strTargetIp(GetDataHost().LoadText(33764)),
      m_strTypeLabel(GetDataHost().LoadText(33764)) {}

EsxFamilyPanel::~EsxFamilyPanel() { m_loader.Stop(); }

bool EsxFamilyPanel::OnCreate(CWnd& panel) {
    m_loader.Attach(panel.m_hWnd, kLoaderMessage);
    CRect client;
    panel.GetClientRect(&client);
    if (!CreateChartControl(kHealthId, &panel, &m_health, client)) return false;
    if (!CreateChartControl(kNumericId, &panel, &m_numeric, client)) return false;
    CreateGauges(panel);
    return true;
}

void EsxFamilyPanel::SetUpDial(CTChart& chart, int series, double split) {
    GaugeLook gauge;
    gauge.totalAngle = 300;
    gauge.tickLength = 12;
    gauge.minorTickLength = 2;
    gauge.labelSize = 8;
    gauge.hand = gauge.centre = RGB(0, 0, 255);
    gauge.outlines = false;
    gauge.face = RGB(255, 255, 255);
    SetGaugeLook(chart, series, gauge);
    SetGaugeBand(chart, series, 0, GaugeBand{0, split, kBandRed, true});
    SetGaugeBand(chart, series, 1, GaugeBand{split, 100, kBandGreen, true});
}

void EsxFamilyPanel::CreateGauges(CWnd&) {
    PanelLook look;
    SetPanel(m_health, look);
    SetView3D(m_health, false);
    SetTitleShown(m_health, ChartTitleBand::Header, false);
    SetUpDial(m_health, AddSeries(m_health, ChartKind::Gauge), m_bands.split);
    SetPanel(m_numeric, look);
    const int number = AddSeries(m_numeric, ChartKind::NumericGauge);
    SetNumericMarker(m_numeric, number, 0, "");
    SetNumericMarker(m_numeric, number, 1, "");
    SetNumericFont(m_numeric, number, "", 0, RGB(0, 250, 154));
    SetTitleShown(m_numeric, ChartTitleBand::Header, true);
    SetTitleText(m_numeric, ChartTitleBand::Header, GetDataHost().LoadText(33268));
    SetTitleFont(m_numeric, ChartTitleBand::Header, GetDataHost().LoadText(33267), 18,
                 RGB(0, 77, 127));
}

void EsxFamilyPanel::OnDestroy() {
    m_loader.Stop();
    for (CTChart* chart : {&m_health, &m_numeric}) {
        if (chart->m_hWnd == nullptr) continue;
        RemoveAllSeries(*chart);
        ResetChart(*chart);
    }
    m_buffer.Free();
}

void EsxFamilyPanel::LayoutChildren(CWnd& panel, CWnd* grid) {
    CRect client;
    panel.GetClientRect(&client);
    const ef::ChildRects r = ef::LayoutChildren(client.Width(), client.Height(), m_looks.gridShift);
    PlaceChild(&m_health, r.health);
    PlaceChild(&m_numeric, r.numeric);
    PlaceChild(grid, r.grid);
    panel.Invalidate(TRUE);
}

void EsxFamilyPanel::OnPaint(CWnd& panel) {
    m_buffer.PaintWindow(panel.m_hWnd,
                         [this](CDSBufferDC& buffer, int w, int h) { Paint(buffer, w, h); });
}

void EsxFamilyPanel::PaintNow(CWnd& panel) {
    HDC dc = ::GetDC(panel.m_hWnd);
    if (dc == nullptr) return;
    m_buffer.PaintClient(panel.m_hWnd, dc,
                         [this](CDSBufferDC& buffer, int w, int h) { Paint(buffer, w, h); });
    ::ReleaseDC(panel.m_hWnd, dc);
}

void EsxFamilyPanel::Paint(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, 0xFFFFFFFF);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TEST"));
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    const ef::Blocks blocks = ef::LayoutBlocks(width, height);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", blocks.info);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", blocks.gauges);
    auto text = [&buffer](const std::string& s, RECT r, UINT flags) {
        buffer.DrawText(s.c_str(), static_cast<int>(s.size()), &r, flags, FALSE);
    };
    // Labels: the target IP's row only when there is one.
    CDataHost& host = GetDataHost();
    std::vector<std::string> labels{host.LoadText(34180)};
    if (!m_strTargetIp.empty()) labels.push_back(host.LoadText(33632));
    labels.push_back(host.LoadText(34801));
    labels.push_back(host.LoadText(33012));
    const UINT labelFlags = DT_SINGLELINE | DT_VCENTER | (m_looks.labelsRight ? DT_RIGHT : 0);
    for (size_t row = 0; row < labels.size(); ++row)
        text(labels[row], ef::LabelRow(blocks, static_cast<int>(row)), labelFlags);
    if (FindNodeObject(CurrentNode()) != nullptr) {
        std::vector<const std::string*> values{&m_strName};
        if (!m_strTargetIp.empty()) values.push_back(&m_strTargetIp);
        values.push_back(&m_strTypeLabel);
        int row = 0;
        for (const std::string* value : values)
            text(*value, ef::ValueRow(blocks, row++, m_looks.valueLeft), DT_VCENTER);
        if (!m_strIconKey.empty()) {
            RECT icon = ef::ValueRow(blocks, row, m_looks.valueLeft);
            icon.right = icon.left + (icon.bottom - icon.top);
            frame_skin::DrawImage(buffer, m_strIconKey.c_str(), icon);
        }
    }
    if (m_looks.valueBoxes) {
        const UINT boxFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        const ef::ValueBox time = ef::LayoutValueBox(blocks, 0);
        const ef::ValueBox rate = ef::LayoutValueBox(blocks, 1);
        frame_skin::DrawImage(buffer, "TOTAL_BACK", time.box);
        frame_skin::DrawImage(buffer, "TOTAL_BACK", rate.box);
        text(GetDataHost().LoadText(32892), time.label, boxFlags);
        text(Fixed(m_dResponseTime), time.value, boxFlags);
        text(FormatText(GetDataHost().LoadText(34800), {std::string_view("%")}), rate.label,
             boxFlags);
        text(Fixed(m_dSuccessRate), rate.value, boxFlags);
    }
    buffer.SelectFont(oldFont);
}

void EsxFamilyPanel::UpdateGauges() {
    TreeData* node = CurrentNode();
    if (node == nullptr || node->m_nType != TreeData::kKindDevice) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    std::vector<int> states;
    for (const TreeData* child : children) states.push_back(child->m_nState);
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return;
    const bool disabled = device->m_nDisabled != 0 || device->m_nDeviceDisabled != 0;
    m_nHealth = ef::Health(states, disabled);
    SetGaugeValue(m_health, 0, m_nHealth);
    SetNumericText(m_numeric, 0, " " + std::to_string(m_nHealth));
}

void EsxFamilyPanel::StartLoad(CWnd& panel, CCommObj* device) {
    if (device != nullptr && device == m_pDevice && !m_bReload) return;
    m_bReload = false;
    m_pDevice = device;
    if (device == nullptr) return;
    m_strLogServer = total_report::LogDatabaseServer(*device);
    if (m_loader.Running()) {
        // The walk under way keeps its device; this one follows when it has ended.
        m_loader.DeferReload();
        return;
    }
    if (m_source) m_source->SetLogServer(m_strLogServer);
    RenewInfo(*device);
    m_dResponseTime = m_dSuccessRate = 0.0;
    if (m_clear) m_clear();
    PaintNow(panel);
    UpdateGauges();
    if (m_makeJob) m_loader.Start(m_makeJob(*device));
}

void EsxFamilyPanel::RenewInfo(CCommObj& device) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app != nullptr)
        if (TreeData* node = app->GetDataDocument().LookupTreeData(device.m_strId.GetString()))
            m_strName = node->GetName().GetString();
    m_strTargetIp = device.GetTargetIp().GetString();
    total_report::ReadTemplateLabel(device.GetDeviceType().GetString(), &m_strTypeLabel);
}

void EsxFamilyPanel::OnLoaderMessage(CWnd& panel) {
    const HWND window = panel.m_hWnd;
    const bool ended = m_loader.TakePieces();
    ShowNotices();
    if (!::IsWindow(window)) return;
    if (ended && m_loader.TakePendingReload()) RunPendingReload(panel);
}

void EsxFamilyPanel::ShowNotices() {
    if (!m_source) return;
    for (const std::string& text : m_source->TakeNotices()) GetDataHost().MessageBox(text, 0);
}

void EsxFamilyPanel::RunPendingReload(CWnd& panel) {
    m_bReload = true;
    StartLoad(panel, m_pDevice);
}

bool EsxFamilyPanel::WritePicture(CWnd& panel, CWnd* grid, const std::string& path) {
    return total_report::WriteClientPicture(
        panel, [this, &panel, grid] { LayoutChildren(panel, grid); }, path);
}
