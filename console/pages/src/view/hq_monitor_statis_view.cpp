#include "console/pages/view/hq_monitor_statis_view.h"

#include <charconv>
#include <condition_variable>
#include <optional>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/monitor_stat_request.h"
#include "console/controls/list_export.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/custom_menu.h"
#include "console/pages/node/node_page_context.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr unsigned kStatisTitles[] = {33841, 34353, 33692, 33834, 33616, 33369};
constexpr int kStatisColumnWidth = 150;
constexpr unsigned kMinutesText = 33563;
constexpr unsigned kHoursText = 33327;
constexpr unsigned kSecondsText = 34850;

std::string StatisText(unsigned id) { return NodeText(static_cast<int>(id)); }

CHqDataDocoment* StatisDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// The label of a plug-in record: zqlabel, else zqname.
std::string RecordLabel(const Plugin::CPluginData& record) {
    std::string label;
    if (record.GetPropertyText("zqlabel", label) && !label.empty()) return label;
    label.clear();
    record.GetPropertyText("zqname", label);
    return label;
}

// The label a plug-in shows, or that of the sub-plug-in it names; nullopt without its record.
std::optional<std::string> LocalPluginLabel(const std::string& plugin) {
    CDataHost& host = GetDataHost();
    Plugin::CPluginData* record =
        GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), plugin);
    if (record == nullptr) return std::nullopt;
    std::string sub;
    if (record->GetPropertyText("zqsubplug", sub) && !sub.empty())
        if (Plugin::CPluginData* subRecord =
                GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), sub))
            return RecordLabel(*subRecord);
    return RecordLabel(*record);
}

bool WaitMonitorsLoaded(std::stop_token stop) {
    std::mutex waitLock;
    std::condition_variable_any waiter;
    std::unique_lock<std::mutex> guard(waitLock);
    while (!stop.stop_requested()) {
        CHqDataDocoment* document = StatisDocument();
        if (document != nullptr && document->m_bObjectsLoaded.load() != 0) return true;
        waiter.wait_for(guard, stop, std::chrono::milliseconds(100), [] { return false; });
    }
    return false;
}

}  // namespace

std::string StatisIntervalText(const std::string& value, const std::string& unit) {
    if (value.empty() || unit.empty()) return std::string();
    if (unit == "minute") return NodeAmountText(value, kMinutesText);
    if (unit == "hour") return NodeAmountText(value, kHoursText);
    std::int64_t n = 0;
    std::from_chars(value.data(), value.data() + value.size(), n);
    return FormatText(StatisText(kSecondsText), {n * 5});
}

BEGIN_MESSAGE_MAP(CHqMonitorStatisView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CHqMonitorStatisView::CHqMonitorStatisView() {
    m_hooks.choose = [this](MonitorStatRequest& request) { return RunDialog(m_hWnd, request); };
    m_hooks.notice = [](const std::string& text) { return ShowNoticeBox(text, std::string(), 0); };
    m_hooks.text = [](const std::string& title, CDSListCtrl& list) {
        ExportListToTextFile(title, list);
    };
    m_hooks.excel = [](const std::string& title, CDSListCtrl& list) {
        ExportListToExcel(title, list);
    };
    m_hooks.load = [](CCommObj& object, const std::string& id) {
        object.LoadFromTree(CString(GetDataHost().GetServerAddress().c_str()), CString(id.c_str()),
                            0);
    };
    m_hooks.pluginsReadable = [] {
        void* key = nullptr;
        const bool opened =
            ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) == 1;
        ARB_CloseARBHandle(key);
        return opened;
    };
    m_hooks.objectTexts = [](CCommObj& object) {
        CDataHost& host = GetDataHost();
        std::vector<std::string> texts{
            object.GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile()).str()};
        CString second, first;
        object.GetSecondThresholdText(second, host.GetPluginLabelCache(), host.GetLocalTreeFile());
        object.GetFirstThresholdText(first, host.GetPluginLabelCache(), host.GetLocalTreeFile());
        texts.push_back(second.str());
        texts.push_back(first.str());
        return texts;
    };
    m_hooks.types.waitLoaded = &WaitMonitorsLoaded;
    m_hooks.types.pluginNames = [] {
        CHqDataDocoment* document = StatisDocument();
        return CMonitorTypeCollector::DocumentPluginNames(
            document != nullptr ? document->GetRootNode() : nullptr);
    };
    m_hooks.types.label = &LocalPluginLabel;
}

CHqMonitorStatisView::~CHqMonitorStatisView() { m_types.Stop(); }

int CHqMonitorStatisView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x409, CRect(0, 0, 100, 100), this,
                       kListId))
        return -1;
    int column = 0;
    for (unsigned title : kStatisTitles) {
        m_list.InsertColumn(column, StatisText(title).c_str(), LVCFMT_LEFT, kStatisColumnWidth);
        m_list.EnableColumnSort(column);
        ++column;
    }
    RecalcTitleLayout();
    return 0;
}

void CHqMonitorStatisView::OnDestroy() {
    // The worker reads the document and posts to this window: it ends first.
    m_types.Stop();
    CHqCenterChildView::OnDestroy();
}

void CHqMonitorStatisView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

LRESULT CHqMonitorStatisView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStartMessage) {
        OnStart();
        return 0;
    }
    return CHqCenterChildView::WindowProc(message, wParam, lParam);
}

void CHqMonitorStatisView::OnStart() {
    if (m_bDone) return;
    switch (m_types.State()) {
        case CMonitorTypeCollector::kNotStarted:
            m_types.Start(m_hWnd, kStartMessage, m_hooks.types);
            break;
        case CMonitorTypeCollector::kCollected:
            m_bDone = true;
            break;
        default:
            break;  // collecting: the worker's own message ends it
    }
}

// ---- Commands ----

BOOL CHqMonitorStatisView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kSearchCommand:
            OnSearch();
            break;
        case kTextExportCommand:
            OnTextExport();
            break;
        case kExcelExportCommand:
            OnExcelExport();
            break;
        case kTypesCommand:
            OnTypesCommand();
            return TRUE;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CHqMonitorStatisView::OnSearch() {
    MonitorStatRequest request;
    request.mode = kChooserMode;
    for (const MonitorInfo& type : m_types.Types())
        request.monitorTypes.emplace_back(type.pluginName, type.label);
    if (m_hooks.choose(request) != IDOK) return;
    CWaitCursor wait;
    m_list.DeleteAllItems();
    m_scope.assign(request.deviceIds.begin(), request.deviceIds.end());
    m_scope.insert(m_scope.end(), request.monitorIds.begin(), request.monitorIds.end());
    Fill(request.pluginName);
    m_list.Relayout();
    m_list.Redraw();
}

void CHqMonitorStatisView::OnTextExport() { m_hooks.text(StatisText(kExportTitle), m_list); }

void CHqMonitorStatisView::OnExcelExport() {
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(StatisText(kEmptyListText));
        return;
    }
    m_hooks.excel(StatisText(kExportTitle), m_list);
}

void CHqMonitorStatisView::OnTypesCommand() {
    if (!m_bDone) m_hooks.notice(StatisText(kCollectingText));
}

// ---- The rows ----

void CHqMonitorStatisView::Fill(const std::string& plugin) {
    if (m_hooks.pluginsReadable && !m_hooks.pluginsReadable()) return;
    CHqDataDocoment* document = StatisDocument();
    if (document == nullptr) return;
    // The matching monitors are taken under the data lock; the server is asked outside it.
    std::vector<Found> found;
    {
        CAppDataLock lock;
        std::vector<TreeData*> pending{document->GetRootNode()};
        while (!pending.empty()) {
            TreeData* node = pending.back();
            pending.pop_back();
            if (node == nullptr) continue;
            std::list<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(*child);
            if (node->m_nType != TreeData::kKindMonitor || node == document->GetRootNode())
                continue;
            const std::string id = node->GetId().str();
            CCommObj* object = nullptr;
            if (document->FindCommObj(id, object) != 0 || object == nullptr) continue;
            std::string name;
            if (!plugin.empty() && (!object->GetPluginName(name) || name != plugin)) continue;
            if (!IsUnderAnyParent(id, m_scope)) continue;
            found.push_back(
                {object, id, node->m_pParent != nullptr ? node->m_pParent->GetName().str() : ""});
        }
    }
    for (const Found& monitor : found) {
        if (monitor.object->m_props.empty() && m_hooks.load)
            m_hooks.load(*monitor.object, monitor.id);
        const int row = m_list.GetItemCount();
        m_list.InsertItem(row, monitor.device.c_str());
        m_list.SetCellSortValue(row, 0, vorn::VariableData(monitor.device.c_str()));
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(monitor.object));
        FillRow(row, monitor);
    }
}

void CHqMonitorStatisView::FillRow(int row, const Found& found) {
    CCommObj& object = *found.object;
    std::vector<std::string> cells(5);
    TreeData* node = nullptr;
    if (CHqDataDocoment* document = StatisDocument())
        if (document->FindTreeData(found.id, node) == 0 && node != nullptr)
            cells[0] = node->GetName().str();
    std::string value, unit;
    if (!object.GetPropValueText("_distancetime", value) && m_hooks.load)
        m_hooks.load(object, found.id);
    value.clear();
    if (object.GetPropValueText("_distancetime", value) &&
        object.GetPropValueText("_distancetime_unit", unit))
        cells[2] = StatisIntervalText(value, unit);
    if (m_hooks.objectTexts) {
        const std::vector<std::string> texts = m_hooks.objectTexts(object);
        if (texts.size() > 0) cells[1] = texts[0];
        if (texts.size() > 1) cells[3] = texts[1];
        if (texts.size() > 2) cells[4] = texts[2];
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        m_list.SetItemText(row, column, cells[i].c_str());
        m_list.SetCellSortValue(row, column, vorn::VariableData(cells[i].c_str()));
    }
}

// ---- The menu ----

BOOL CHqMonitorStatisView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd && header->code == NM_RCLICK) {
        m_nClickedRow = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        OnListRClick();
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

void CHqMonitorStatisView::OnListRClick() {
    CCustomMenu menu;
    if (!menu.Create()) return;
    menu.LoadMenu("TOOL_MONITORSTATIS");
    POINT at{};
    ::GetCursorPos(&at);
    menu.TrackPopupMenu(2, at.x, at.y, this);
}
