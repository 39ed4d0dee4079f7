// The application panel's window, its walk of the device's monitors and its list.
#include "console/reportpages/total/hq_app_total_report.h"

#include <cstdlib>
#include <list>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/client_picture.h"
#include "console/reportpages/total/esx_family_geometry.h"
#include "skin/controls/ds_list_item_data.h"

namespace {

bool LeftToOthers(CCommObj& device) {
    const std::string type = device.GetDeviceType().GetString();
    return type.rfind("Server", 0) == 0 || type.rfind("Network", 0) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqAppTotalReport, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(total_report::kNodeMessage, OnNodeMessage)
ON_MESSAGE(total_report::kStateChanged, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorAdded, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorDeleted, OnNodeEvent)
ON_MESSAGE(total_report::kObjectChanged, OnNodeEvent)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHqAppTotalReport::CHqAppTotalReport()
    : m_hooks(total_report::ConsoleHooks()), m_family({75.0}, {true, 0.4, false, false}) {}

CHqAppTotalReport::~CHqAppTotalReport() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int CHqAppTotalReport::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x409, CRect(0, 0, 100, 100), this,
                  kListId);
    for (int column = 0; column < 4; ++column)
        m_list.InsertColumn(column, "", LVCFMT_LEFT, 200, -1);
    m_family.OnCreate(*this);
    return 0;
}

void CHqAppTotalReport::OnDestroy() {
    m_family.OnDestroy();
    CWnd::OnDestroy();
}

void CHqAppTotalReport::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0) LayoutChildren();
}

void CHqAppTotalReport::OnPaint() { m_family.OnPaint(*this); }

BOOL CHqAppTotalReport::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqAppTotalReport::LayoutChildren() {
    m_family.LayoutChildren(*this, &m_list);
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int width = std::max(client.Width(), esx_family::kMinWidth) - 7;
    for (int column = 0; column < 4; ++column) m_list.SetColumnWidth(column, width / 4);
}

LRESULT CHqAppTotalReport::OnNodeMessage(WPARAM, LPARAM) {
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return 0;
    total_report::ApplyToolBar(node, *device, false);
    if (LeftToOthers(*device)) return 0;
    m_family.IconKey() = GetEntityIconKey(node, false, false, false).GetString();
    HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    LayoutChildren();
    ShowDevice(device);
    ::SetCursor(cursor);
    return 1;
}

LRESULT CHqAppTotalReport::OnNodeEvent(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam)) return 0;
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr || LeftToOthers(*device)) return 0;
    m_family.IconKey() = GetEntityIconKey(node, false, false, false).GetString();
    LayoutChildren();
    ShowDevice(device);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return 1;
}

BOOL CHqAppTotalReport::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible() || CurrentNode() == nullptr) return FALSE;
    total_report::RunCommand(
        *this, wParam, lParam, m_hooks, [this] { OnNodeMessage(0, 0); },
        [this] { ExportPicture(); });
    return CWnd::OnCommand(wParam, lParam);
}

void CHqAppTotalReport::ExportPicture() {
    std::string path;
    if (!m_hooks.choosePicture || !m_hooks.choosePicture(&path)) return;
    WritePicture(path);
}

bool CHqAppTotalReport::WritePicture(const std::string& path) {
    return total_report::WriteClientPicture(
        *this, [this] { LayoutChildren(); }, path);
}

void CHqAppTotalReport::ShowDevice(CCommObj* device) {
    m_pDevice = device;
    if (device != nullptr) {
        CollectMonitors();
        BuildList();
    }
    if (m_list.m_hWnd != nullptr) {
        m_list.Relayout();
        m_list.Redraw();
    }
    if (device != nullptr) m_family.RenewInfo(*device);
    m_family.PaintNow(*this);
    m_family.UpdateGauges();
}

void CHqAppTotalReport::CollectMonitors() {
    m_groups.clear();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::shared_ptr<ReportValueSource>& source = m_family.Source();
    if (m_pDevice == nullptr || app == nullptr || !source) return;
    CHqDataDocoment& document = app->GetDataDocument();
    TreeData* node = nullptr;
    if (document.FindTreeData(m_pDevice->m_strId.GetString(), node) != 0 || node == nullptr) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        CCommObj* monitor = nullptr;
        if (child == nullptr || child->m_nType != TreeData::kKindMonitor ||
            document.FindCommObj(child->GetId().GetString(), monitor) != 0 || monitor == nullptr)
            continue;
        const std::string plugin = PluginNameOf(*monitor);
        if (!plugin.empty()) AddToGroup(m_groups, *monitor, plugin, *source);
    }
}

void CHqAppTotalReport::BuildList() {
    if (m_list.m_hWnd == nullptr) return;
    m_list.ClearRows();
    ReportValueSource& source = *m_family.Source();
    source.SetLogServer(total_report::LogDatabaseServer(*m_pDevice));
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    auto bar = [this](int row, int column, const std::string& value) {
        if (DSListItemData* cell = m_list.GetCell(row, column)) {
            cell->m_bBar = 1;
            cell->m_bBarText = 0;
            cell->m_clrBar = kBarColour;
            cell->m_strBarText.clear();
            cell->m_fBarPercent = static_cast<float>(std::atoi(value.c_str()));
        }
    };
    for (const PluginMonitorGroup& group : m_groups) {
        for (CCommObj* monitor : group.monitors) {
            source.FetchMonitorData(*monitor);
            TreeData* node =
                app != nullptr ? app->GetDataDocument().LookupTreeData(monitor->m_strId.GetString())
                               : nullptr;
            const std::string name = node != nullptr ? node->GetName().GetString() : "";
            m_list.AppendRowData(m_list.GetItemCount(), name.c_str(), name.c_str());
            int pair = 0;
            int row = -1;
            for (const ReportField& field : group.fields) {
                const std::string value = source.LatestValue(*monitor, field.name);
                const std::string label =
                    field.unit.empty() ? field.label : field.label + "(" + field.unit + ")";
                const bool percent = field.unit == "%";
                if (pair == 0) {
                    row = m_list.AppendRowData(m_list.GetItemCount(), label.c_str(), nullptr);
                    m_list.SetItemText(row, 1, value.c_str());
                    if (percent) bar(row, 1, value);
                    pair = 2;
                } else {
                    m_list.SetItemText(row, 2, label.c_str());
                    m_list.SetItemText(row, 3, value.c_str());
                    if (percent) bar(row, 3, value);
                    pair = 0;
                }
            }
        }
    }
    m_family.ShowNotices();
}
