#include "console/reports/topndevice/topn_deivce_detail_view.h"

#include <algorithm>
#include <ctime>
#include <list>

#include "console/common/request_dialogs.h"
#include "console/common/requests/report_time_request.h"
#include "console/controls/list_export.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "console/reports/topn/hq_topn_report_view.h"
#include "console/reports/topndevice/topn_device_ranking.h"
#include "datalane/datalane.h"
#include "platform/file_dialog.h"
#include "platform/window.h"

namespace {

constexpr DWORD kDetailListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 1 | 8;
constexpr std::int64_t kDetailDay = 86400;

// The monitor type whose indicators a monitor delivers: its plug-in, or that plug-in's
// "zqsubplug"; empty when the plug-in has no data.
std::string DeliveringType(CCommObj& monitor, CDataHost& host) {
    std::string plugin;
    if (!monitor.GetPluginName(plugin) || plugin.empty()) return {};
    Plugin::CPluginData* data =
        GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), plugin);
    if (data == nullptr) return {};
    std::string sub;
    if (data->GetPropertyText("zqsubplug", sub) && !sub.empty()) {
        Plugin::CPluginData* other =
            GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), sub);
        return other != nullptr ? other->Name() : std::string();
    }
    return data->Name();
}

}  // namespace

std::unique_ptr<TopNDeviceItem> CopyTopNDeviceItem(const TopNDeviceItem& item) {
    auto copy = std::make_unique<TopNDeviceItem>();
    copy->nId = item.nId;
    copy->title = item.title;
    copy->count = item.count;
    *copy->sortMonitor = *item.sortMonitor;
    copy->calc = item.calc;
    copy->sort = item.sort;
    copy->lstDeivce = item.lstDeivce;
    for (const auto& indicator : item.lstMonitor)
        copy->lstMonitor.push_back(std::make_unique<MonitorIndicate>(*indicator));
    return copy;
}

std::vector<std::unique_ptr<TopNDeviceSample>> ComputeTopNDeviceSamples(
    const TopNDeviceItem& definition, std::int64_t begin, std::int64_t end) {
    std::vector<std::unique_ptr<TopNDeviceSample>> samples;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return samples;
    CHqDataDocoment& document = app->GetDataDocument();
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    const bool single = host.IsSingleServer();
    const auto find = [&document](const std::string& id) -> TreeData* {
        TreeData* node = nullptr;
        return document.FindTreeData(id, node) == 0 ? node : nullptr;
    };
    std::map<std::string, void*> databases;
    for (TreeData* device : topn_device::ExpandDevices(definition.lstDeivce, find)) {
        auto sample = std::make_unique<TopNDeviceSample>();
        sample->id = device->GetId().str();
        sample->name = device->GetName().str();
        CCommObj* object = nullptr;
        if (document.FindCommObj(sample->id, object) != 0 || object == nullptr) continue;
        std::string logServer;
        {
            CAppDataLock lock;
            logServer = object
                            ->GetLogDBServer(server.c_str(), host.GetDataSource(), false,
                                             host.GetEntityRootKey())
                            .GetString();
        }
        // A device without a log database server of its own keeps its records on the data server.
        if (logServer.empty()) logServer = server;
        std::vector<TreeData*> monitors;
        TreeData::CopyChildren(device, monitors);
        for (TreeData* node : monitors) {
            CCommObj* monitor = nullptr;
            if (document.FindCommObj(node->GetId().str(), monitor) != 0 || monitor == nullptr)
                continue;
            const std::string type = DeliveringType(*monitor, host);
            if (type.empty()) continue;
            bool matches = false;
            for (const auto& indicator : definition.lstMonitor)
                matches = matches || indicator->monitorType == type;
            if (!matches) continue;
            RecordRows records;
            const std::string table = node->GetId().str();
            if (single) {
                GetDataRecordThHqU(table, &records, server, host.GetWebPort(), 0,
                                   vorn::TimeFace(begin), vorn::TimeFace(end), nullptr);
            } else {
                auto [at, made] = databases.emplace(logServer, reinterpret_cast<void*>(-1));
                LoadStateHistory(table, &records, logServer, vorn::TimeFace(begin),
                                 vorn::TimeFace(end), &at->second);
            }
            topn_device::AddMonitorValues(*sample, definition, type, records);
        }
        samples.push_back(std::move(sample));
    }
    for (auto& [name, handle] : databases)
        if (handle != reinterpret_cast<void*>(-1)) CloseDBHandle(handle);
    topn_device::SortSamples(samples, definition.sort);
    return samples;
}

IMPLEMENT_DYNAMIC(CTopNDeivceDetailView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CTopNDeivceDetailView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CTopNDeivceDetailView::kShowMessage, OnShowDefinition)
ON_MESSAGE(CTopNDeivceDetailView::kTitleMessage, OnSetTitle)
ON_MESSAGE(CTopNDeivceDetailView::kDoneMessage, OnComputed)
END_MESSAGE_MAP()

CTopNDeivceDetailView::CTopNDeivceDetailView()
    : m_now([] {
          vorn::TimeFace now;
          if (GetServerTime(GetDataHost().GetServerAddress(), now) == 1) return now.GetTime();
          return static_cast<std::int64_t>(std::time(nullptr));
      }),
      m_chooseRange([this](std::int64_t times[4]) {
          ReportTimeRequest request;
          request.beginDate = times[0];
          request.beginTime = times[1];
          request.endDate = times[2];
          request.endTime = times[3];
          request.showAverage = 0;
          const INT_PTR result = RunDialog(m_hWnd, request);
          if (result == IDOK) {
              times[0] = request.beginDate;
              times[1] = request.beginTime;
              times[2] = request.endDate;
              times[3] = request.endTime;
          }
          return result;
      }),
      m_chooseTextPath([this](std::string& path) {
          const std::string filter = GetDataHost().LoadText(kTextFilterText);
          CFileDialog dialog(FALSE, "TXT", "TopN Device Info", 0x0002, filter.c_str(), this);
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_tell([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CTopNDeivceDetailView::~CTopNDeivceDetailView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CTopNDeivceDetailView::Make() {
    return std::make_unique<CTopNDeivceDetailView>();
}

int CTopNDeivceDetailView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kDetailListStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    return 0;
}

void CTopNDeivceDetailView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(0, 30, client.Width(), client.Height() - 30);
}

void CTopNDeivceDetailView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CTopNDeivceDetailView::ShowDefinition(TopNDeviceItem* definition) {
    if (definition == m_pDefinition) return;
    m_pDefinition = definition;
    m_list.DeleteAllItems();
    Invalidate(FALSE);
}

LRESULT CTopNDeivceDetailView::OnShowDefinition(WPARAM, LPARAM lParam) {
    ShowDefinition(reinterpret_cast<TopNDeviceItem*>(lParam));
    return 0;
}

LRESULT CTopNDeivceDetailView::OnSetTitle(WPARAM, LPARAM lParam) {
    if (auto* definition = reinterpret_cast<TopNDeviceItem*>(lParam))
        SetTitleText(definition->title.c_str());
    return 0;
}

bool CTopNDeivceDetailView::RunCommand(UINT command) {
    const std::int64_t now = m_now();
    switch (command) {
        case kCmdToday:
        case kCmdTodayAlias:
            m_begin = CHqTopNReportView::LocalMidnight(now);
            m_end = now;
            break;
        case kCmdYesterday:
        case kCmdYesterdayAlias: {
            const std::int64_t midnight = CHqTopNReportView::LocalMidnight(now);
            m_begin = CHqTopNReportView::PreviousMidnight(midnight);
            m_end = midnight;
            break;
        }
        case kCmdThreeDays:
        case kCmdThreeDaysAlias:
            m_begin = now - 3 * kDetailDay;
            m_end = now;
            break;
        case kCmdSevenDays:
        case kCmdSevenDaysAlias:
            m_begin = now - 7 * kDetailDay;
            m_end = now;
            break;
        case kCmdCustom: {
            std::int64_t times[4] = {m_begin, m_begin, m_end, m_end};
            if (m_chooseRange(times) != IDOK) return true;
            m_begin = CHqTopNReportView::Combine(CTime(times[0]), CTime(times[1]));
            m_end = CHqTopNReportView::Combine(CTime(times[2]), CTime(times[3]));
            break;
        }
        case kCmdCompute:
            break;
        case kCmdExcel:
            if (m_pDefinition == nullptr)
                m_tell(GetDataHost().LoadText(kNothingToExportText));
            else
                ExportListToExcel(m_pDefinition->title, m_list);
            return true;
        case kCmdText:
            ExportText();
            return true;
        default:
            return false;
    }
    Compute();
    return true;
}

BOOL CTopNDeivceDetailView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CTopNDeivceDetailView::Compute() {
    // One computation at a time: a range asked for meanwhile is not computed again.
    if (m_pDefinition == nullptr || m_bComputing.exchange(true)) return;
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    auto definition = CopyTopNDeviceItem(*m_pDefinition);
    const TopNDeviceItem* reading = definition.get();
    std::vector<std::unique_ptr<TopNDeviceSample>> samples;
    std::atomic<bool> done{false};
    const HWND self = m_hWnd;
    const std::int64_t begin = m_begin;
    const std::int64_t end = m_end;
    std::thread worker([&samples, &done, reading, begin, end, self] {
        samples = ComputeTopNDeviceSamples(*reading, begin, end);
        done = true;
        if (::IsWindow(self)) ::PostMessage(self, kDoneMessage, 0, 0);
    });
    MSG msg;
    while (!done) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        std::this_thread::yield();
    }
    worker.join();
    m_samples = std::move(samples);
    m_computed = std::move(definition);
    ++m_nComputations;
    m_bComputing = false;
    ::SetCursor(old);
    if (::IsWindow(self)) RebuildList();
}

void CTopNDeivceDetailView::ShowComputed(std::unique_ptr<TopNDeviceItem> computed,
                                         std::vector<std::unique_ptr<TopNDeviceSample>> samples) {
    m_samples = std::move(samples);
    m_computed = std::move(computed);
    RebuildList();
}

LRESULT CTopNDeivceDetailView::OnComputed(WPARAM, LPARAM) {
    if (!m_bComputing) RebuildList();
    return 0;
}

void CTopNDeivceDetailView::RebuildList() {
    for (int column = m_list.GetColumnCount() - 1; column >= 0; --column)
        m_list.DeleteColumn(column);
    m_list.DeleteAllItems();
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(0, host.LoadText(kDeviceColumnText).c_str(), LVCFMT_LEFT, 200);
    const int count = m_computed != nullptr ? m_computed->count : 0;
    for (const auto& sample : m_samples) {
        if (m_list.GetItemCount() >= count) break;
        m_list.InsertItem(m_list.GetItemCount(), sample->name.c_str());
    }
    std::vector<std::pair<const MonitorIndicate*, int>> columns;
    for (const auto& entry : topn_device::ColumnCounts(m_samples)) columns.push_back(entry);
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return a.first->order < b.first->order; });
    int position = 1;
    for (const auto& [indicator, n] : columns) {
        Plugin::CPluginData* data = GetPluginData(
            host.GetLocalTreeFile(), host.GetPluginLabelCache(), indicator->monitorType);
        std::list<CReturn*> returns;
        GetPluginReturnList(host.GetPluginLabelCache(), indicator->monitorType.c_str(), returns,
                            host.GetLocalTreeFile());
        const CReturn* definition = nullptr;
        for (const CReturn* r : returns)
            if (r->m_strName.str() == indicator->returnName) definition = r;
        if (data == nullptr || definition == nullptr) continue;
        std::string typeLabel;
        data->GetPropertyText("zqlabel", typeLabel);
        for (int i = 0; i < n; ++i) {
            const std::string header = topn_device::ColumnHeader(
                typeLabel, definition->m_strLabel.str(), definition->m_strUnit.str(), n, i);
            m_list.InsertColumn(position, header.c_str(), LVCFMT_LEFT, 100);
            for (int row = 0; row < m_list.GetItemCount(); ++row) {
                int seen = 0;
                for (const auto& value : m_samples[static_cast<std::size_t>(row)]->values) {
                    if (value->indicator != indicator) continue;
                    if (seen++ == i) {
                        m_list.SetItemText(row, position,
                                           VariableDataToString(value->value).c_str());
                        break;
                    }
                }
            }
            ++position;
        }
    }
    m_list.Invalidate(FALSE);
}

void CTopNDeivceDetailView::ExportText() {
    if (m_pDefinition == nullptr) return;
    if (m_list.GetItemCount() == 0) {
        m_tell(GetDataHost().LoadText(kNoRowsText));
        return;
    }
    std::string path;
    if (!m_chooseTextPath(path)) return;
    if (ExportListToText(m_pDefinition->title, path, &m_list))
        m_tell(GetDataHost().LoadText(kExportedText));
}
