// The ESX host panel's window, its walk of the host's monitors and the take-over of its items.
#include "console/reportpages/total/hq_esx_total_report_view.h"

#include <list>
#include <vector>

#include "console/core/app_data_lock.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/main_frame_messages.h"
#include "console/pages/node/node_page_context.h"
#include "platform/win_app.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

BEGIN_MESSAGE_MAP(HqESXTotalReportView, CWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(total_report::kNodeMessage, OnNodeMessage)
ON_MESSAGE(total_report::kStateChanged, OnNodeEvent)
ON_MESSAGE(total_report::kObjectChanged, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorDeleted, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorAdded, OnNodeEvent)
ON_MESSAGE(EsxFamilyPanel::kLoaderMessage, OnLoaderPieces)
END_MESSAGE_MAP()

HqESXTotalReportView::HqESXTotalReportView()
    : m_hooks(total_report::ConsoleHooks()), m_family({75.0}, {false}) {
    m_family.SetLoad([this] { ClearItems(); },
                     [this](CCommObj& device) { return MakeJob(device); });
}

HqESXTotalReportView::~HqESXTotalReportView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqESXTotalReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    HqGridCtrl::RegisterWindowClass();
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 100), this, kGridId);
    m_family.OnCreate(*this);
    return 0;
}

void HqESXTotalReportView::OnDestroy() {
    m_family.OnDestroy();
    CWnd::OnDestroy();
}

void HqESXTotalReportView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutChildren();
}

void HqESXTotalReportView::OnPaint() { m_family.OnPaint(*this); }

BOOL HqESXTotalReportView::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT HqESXTotalReportView::OnNodeMessage(WPARAM, LPARAM) {
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return 1;
    total_report::ApplyToolBar(node, *device, false);
    const std::string type = device->GetDeviceType().GetString();
    if (StartsWith(type, "Server") || StartsWith(type, "Network")) return 1;
    LayoutChildren();
    m_family.IconKey() = GetEntityIconKey(node, false, false, false).GetString();
    m_family.StartLoad(*this, device);
    return 1;
}

LRESULT HqESXTotalReportView::OnNodeEvent(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam)) return 0;
    PostMessage(WM_COMMAND, total_report::kCmdRefresh, 0);
    return 1;
}

LRESULT HqESXTotalReportView::OnLoaderPieces(WPARAM, LPARAM) {
    m_family.OnLoaderMessage(*this);
    return 0;
}

BOOL HqESXTotalReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible() || CurrentNode() == nullptr) return FALSE;
    total_report::RunCommand(
        *this, wParam, lParam, m_hooks,
        [this] {
            m_family.SetReload();
            OnNodeMessage(0, 0);
        },
        [this] { ExportPicture(); });
    return CWnd::OnCommand(wParam, lParam);
}

void HqESXTotalReportView::ExportPicture() {
    std::string path;
    if (!m_hooks.choosePicture || !m_hooks.choosePicture(&path)) return;
    WritePicture(path);
}

void HqESXTotalReportView::ClearItems() {
    m_host = esx_report::EsxHostValues();
    m_nPoweredOn = m_nMachines = 0;
    m_grid.DeleteAllGroups();
    if (m_grid.m_hWnd != nullptr) m_grid.Invalidate(TRUE);
}

void HqESXTotalReportView::TakeItem(const esx_report::GridItem& item, bool host) {
    auto group = std::make_unique<GridGroup>();
    TreeData* node = nullptr;
    std::string icon;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance(); app != nullptr && !item.nodeId.empty())
        node = app->GetDataDocument().LookupTreeData(item.nodeId.c_str());
    if (node != nullptr) icon = GetEntityIconKey(node, false, false, false).GetString();
    m_grid.AddCell(group.get(), 0, item.caption.c_str(), nullptr, 0, icon.c_str(), 0, 0, 0);
    for (const esx_report::GridItemCell& cell : item.cells) {
        GridCellData* made =
            m_grid.AddCell(group.get(), cell.kind, cell.label.c_str(), cell.value.c_str(),
                           cell.colour, cell.imageKey.c_str(), cell.low, cell.high, 0);
        if (made != nullptr && cell.bar) {
            made->m_bBar = true;
            made->m_segments = cell.segments;
            made->m_nTotal = cell.total;
        }
    }
    m_grid.AddGroup(group.release(), false);
    if (m_grid.m_hWnd == nullptr) return;
    m_grid.Redraw();
    if (host) {
        m_grid.Redraw();
        m_grid.RecalcLayout();
    }
}

PanelLoader::Job HqESXTotalReportView::MakeJob(CCommObj& device) {
    const std::string deviceId = device.m_strId.GetString();
    std::shared_ptr<ReportValueSource> source = m_family.Source();
    CWnd* frame = AfxGetMainWnd();
    // The walk touches nothing of the panel: what it reads it hands over as pieces, which the
    // panel takes on its own thread.
    return [this, deviceId, source, frame](PanelLoader::Context& loader) {
        if (!source) return;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return;
        CHqDataDocoment& document = app->GetDataDocument();
        source->FetchDeviceData(deviceId);
        SetThreadStatusText(frame, 1, GetDataHost().LoadText(34179).c_str());
        esx_report::EsxHostValues host;
        std::vector<PluginMonitorGroup> groups;
        TreeData* deviceNode = nullptr;
        if (document.FindTreeData(deviceId, deviceNode) == 0 && deviceNode != nullptr) {
            std::list<TreeData*> children;
            {
                CAppDataLock lock;  // the user-interface thread adds and removes children
                TreeData::CopyChildren(deviceNode, children);
            }
            const int count = static_cast<int>(children.size());
            int k = 0;
            for (TreeData* child : children) {
                if (loader.Stopped()) return;
                ++k;
                CCommObj* monitor = nullptr;
                if (child == nullptr || child->m_nType != TreeData::kKindMonitor ||
                    document.FindCommObj(child->GetId().GetString(), monitor) != 0 ||
                    monitor == nullptr)
                    continue;
                const std::string plugin = PluginNameOf(*monitor);
                if (plugin.empty()) continue;
                if (plugin == esx_report::kMachinePlugin) {
                    AddToGroup(groups, *monitor, plugin, *source);
                } else {
                    esx_report::ReadHostValues(*monitor, child, *source, &host);
                    loader.Post([this, host] {
                        m_host = host;
                        m_family.SetPing(host.responseTime, host.successRate);
                        Invalidate(FALSE);
                    });
                }
                SetThreadStatusText(frame, 90 * k / count, "");
            }
        }
        // The items, one by one.
        esx_report::MachineCounts counts;
        int done = 0;
        for (const PluginMonitorGroup& group : groups) {
            for (CCommObj* monitor : group.monitors) {
                if (loader.Stopped()) return;
                TreeData* node = nullptr;
                document.FindTreeData(monitor->m_strId.GetString(), node);
                esx_report::GridItem item =
                    esx_report::MachineItem(*monitor, node, group.fields, *source, &counts);
                loader.Post([this, item = std::move(item)] { TakeItem(item, false); });
            }
            ++done;
            SetThreadStatusText(frame, 90 + 10 * done / static_cast<int>(groups.size()), "");
        }
        esx_report::GridItem summary = esx_report::HostItem(host, counts, deviceNode);
        loader.Post([this, counts, summary = std::move(summary)] {
            m_nMachines = counts.machines;
            m_nPoweredOn = counts.poweredOn;
            TakeItem(summary, true);
        });
        SetThreadStatusText(frame, 100, "");
        loader.Post([] {
            if (auto* main = dynamic_cast<CHqMainFrame*>(AfxGetMainWnd()))
                main->SetStatusText(GetDataHost().LoadText(33511).c_str());
        });
    };
}
