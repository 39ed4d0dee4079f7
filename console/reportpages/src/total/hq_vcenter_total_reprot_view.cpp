// The vCenter panel's window, its walk of the vCenter's monitors and the take-over of its tiles.
#include "console/reportpages/total/hq_vcenter_total_reprot_view.h"

#include <cstdlib>
#include <list>
#include <memory>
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

bool BelongsElsewhere(const std::string& type) {
    return type.rfind("Server", 0) == 0 || type.rfind("Network", 0) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(HqVCenterTotalReprotView, CWnd)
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

HqVCenterTotalReprotView::HqVCenterTotalReprotView()
    : m_hooks(total_report::ConsoleHooks()), m_family({75.0}, {}) {
    m_family.SetLoad([this] { ClearTiles(); },
                     [this](CCommObj& device) { return MakeJob(device); });
}

HqVCenterTotalReprotView::~HqVCenterTotalReprotView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqVCenterTotalReprotView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    HqVMwareGridCtrl::RegisterWindowClass();
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 100), this, kGridId);
    m_family.OnCreate(*this);
    return 0;
}

void HqVCenterTotalReprotView::OnDestroy() {
    m_family.OnDestroy();
    CWnd::OnDestroy();
}

void HqVCenterTotalReprotView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutChildren();
}

void HqVCenterTotalReprotView::OnPaint() { m_family.OnPaint(*this); }

BOOL HqVCenterTotalReprotView::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT HqVCenterTotalReprotView::OnNodeMessage(WPARAM, LPARAM) {
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return 1;
    total_report::ApplyToolBar(node, *device, false);
    if (BelongsElsewhere(device->GetDeviceType().GetString())) return 1;
    LayoutChildren();
    m_family.IconKey() = GetEntityIconKey(node, false, false, false).GetString();
    m_family.StartLoad(*this, device);
    return 1;
}

LRESULT HqVCenterTotalReprotView::OnNodeEvent(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam)) return 0;
    PostMessage(WM_COMMAND, total_report::kCmdRefresh, 0);
    return 1;
}

LRESULT HqVCenterTotalReprotView::OnLoaderPieces(WPARAM, LPARAM) {
    m_family.OnLoaderMessage(*this);
    return 0;
}

BOOL HqVCenterTotalReprotView::OnCommand(WPARAM wParam, LPARAM lParam) {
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

void HqVCenterTotalReprotView::ExportPicture() {
    std::string path;
    if (!m_hooks.choosePicture || !m_hooks.choosePicture(&path)) return;
    WritePicture(path);
}

void HqVCenterTotalReprotView::ClearTiles() {
    m_grid.DeleteAllTiles();
    if (m_grid.m_hWnd != nullptr) m_grid.Invalidate(TRUE);
}

void HqVCenterTotalReprotView::TakeTile(const vcenter_report::Tile& tile) {
    auto made = std::make_unique<VMwareTile>();
    made->m_strImageKey = tile.imageKey;
    made->m_strCaption = tile.caption;
    made->m_nGroupKey = tile.groupKey;
    TreeData* node = nullptr;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance(); app != nullptr && !tile.nodeId.empty())
        node = app->GetDataDocument().LookupTreeData(tile.nodeId.c_str());
    const std::string icon =
        node != nullptr ? GetEntityIconKey(node, false, false, false).GetString() : "";
    m_grid.AddTileCell(made.get(), tile.caption.c_str(), "", GridCellData::kTitleLine, icon.c_str(),
                       0, 0, 0, 0);
    for (const esx_report::GridItemCell& line : tile.lines)
        m_grid.AddTileCell(made.get(), line.label.c_str(), line.value.c_str(), line.kind,
                           line.imageKey.c_str(), line.low, line.high, 0, line.colour);
    m_grid.AddTile(made.release());
    if (m_grid.m_hWnd == nullptr) return;
    m_grid.DrawGrid();
    m_grid.RecalcLayout();
}

PanelLoader::Job HqVCenterTotalReprotView::MakeJob(CCommObj& device) {
    const std::string deviceId = device.m_strId.GetString();
    std::shared_ptr<ReportValueSource> source = m_family.Source();
    CWnd* frame = AfxGetMainWnd();
    // As the ESX host panel's walk: it touches nothing of the panel and hands its tiles over.
    return [this, deviceId, source, frame](PanelLoader::Context& loader) {
        using namespace vcenter_report;
        if (!source) return;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return;
        CHqDataDocoment& document = app->GetDataDocument();
        source->FetchDeviceData(deviceId);
        SetThreadStatusText(frame, 1, GetDataHost().LoadText(34179).c_str());
        std::vector<PluginMonitorGroup> machines, hosts, stores;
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
                if (plugin == "Ping") {
                    source->FetchMonitorData(*monitor);
                    double time = 0.0, rate = 0.0;
                    bool hasTime = false, hasRate = false;
                    for (const ReportField& f : source->PluginFields(plugin)) {
                        if (f.name == "successrate") {
                            rate = std::atof(source->LatestValue(*monitor, f.name).c_str());
                            hasRate = true;
                        } else if (f.name == "responsetime") {
                            time = std::atof(source->LatestValue(*monitor, f.name).c_str());
                            hasTime = true;
                        }
                    }
                    loader.Post([this, time, rate, hasTime, hasRate] {
                        m_family.SetPing(hasTime ? time : m_family.ResponseTime(),
                                         hasRate ? rate : m_family.SuccessRate());
                        Invalidate(TRUE);
                    });
                } else if (plugin == kMachinePlugin) {
                    AddToGroup(machines, *monitor, plugin, *source);
                } else if (plugin == kHostPlugin) {
                    AddToGroup(hosts, *monitor, plugin, *source);
                } else if (plugin == kDataStorePlugin) {
                    AddToGroup(stores, *monitor, plugin, *source);
                }
                SetThreadStatusText(frame, WalkProgress(k, count), "");
            }
        }
        // The tiles, one by one: machines, hosts, data stores.
        const int all = static_cast<int>(machines.size() + hosts.size() + stores.size());
        int before = 0;
        using Builder = Tile (*)(CCommObj&, const TreeData&, const std::vector<ReportField>&,
                                 ReportValueSource&);
        const struct {
            const std::vector<PluginMonitorGroup>* groups;
            Builder build;
        } passes[] = {{&machines, MachineTile}, {&hosts, HostTile}, {&stores, DataStoreTile}};
        for (const auto& pass : passes) {
            int k = 0;
            for (const PluginMonitorGroup& group : *pass.groups) {
                for (CCommObj* monitor : group.monitors) {
                    if (loader.Stopped()) return;
                    TreeData* node = nullptr;
                    if (document.FindTreeData(monitor->m_strId.GetString(), node) != 0 ||
                        node == nullptr)
                        continue;
                    Tile tile = pass.build(*monitor, *node, group.fields, *source);
                    loader.Post([this, tile = std::move(tile)] { TakeTile(tile); });
                }
                SetThreadStatusText(frame, PassProgress(before, ++k, all), "");
            }
            before += static_cast<int>(pass.groups->size());
        }
        SetThreadStatusText(frame, 100, "");
        loader.Post([] {
            if (auto* main = dynamic_cast<CHqMainFrame*>(AfxGetMainWnd()))
                main->SetStatusText(GetDataHost().LoadText(33511).c_str());
        });
    };
}
