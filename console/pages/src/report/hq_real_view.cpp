#include "console/pages/report/hq_real_view.h"

#include <list>

#include "arborstore/arborstore.h"
#include "console/common/real_monitor_type_collection.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/pages/report/real_report_rows.h"
#include "console/pages/report/report_page_events.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(CHqRealView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqRealView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CHqRealView::kShowTypesMessage, OnShowTypesMessage)
ON_MESSAGE(CHqRealView::kTypeAddedMessage, OnTypeAddedMessage)
ON_MESSAGE(CHqRealView::kTypeChangedMessage, OnTypeChangedMessage)
ON_MESSAGE(CHqRealView::kTypeDeletedMessage, OnTypeDeletedMessage)
ON_MESSAGE(CHqRealView::kTemplatesReadyMessage, OnTemplatesReady)
ON_NOTIFY(NM_CLICK, CHqRealView::kListId, OnListClick)
ON_NOTIFY(NM_RCLICK, CHqRealView::kListId, OnListRClick)
ON_NOTIFY(NM_DBLCLK, CHqRealView::kListId, OnListDblClk)
END_MESSAGE_MAP()

namespace {

constexpr int kTypeLabelHeader = 34922;
constexpr int kTypePluginHeader = 33692;
constexpr int kTypeValueHeader = 33965;
constexpr int kTypeLoadingRow = 32933;
constexpr int kTypeDeleteQuestion = 33436;
constexpr int kTypeAddedLog = 61;
constexpr int kTypeChangedLog = 62;
constexpr int kTypeDeletedLog = 63;
// How long the waiter waits between looks at its stop flag.
constexpr std::chrono::milliseconds kTypeWaitStep{100};

CHqDataDocoment* TypeListDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// The local template file's PluginData key, open for the life of the object.
class PluginDataKey {
public:
    PluginDataKey() {
        m_bOpen = ARB_OpenKey(GetDataHost().GetLocalTreeFile(), m_key, "PluginData", "", 8) == 1;
    }
    ~PluginDataKey() { ARB_CloseARBHandle(m_key); }
    PluginDataKey(const PluginDataKey&) = delete;
    PluginDataKey& operator=(const PluginDataKey&) = delete;
    bool IsOpen() const { return m_bOpen; }

private:
    void* m_key = reinterpret_cast<void*>(-1);
    bool m_bOpen = false;
};

void SetTextCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

}  // namespace

CHqRealView::CHqRealView() {
    m_hooks.canUseReports = [] { return LoggedInUserCanUseReports(); };
    m_hooks.askYesNo = [](const std::string& text) {
        // An OK / Cancel question: only OK (1) goes on.
        return ShowNoticeBox(text, std::string(), 1) == 1;
    };
    m_hooks.writeLog = [](int type, const std::string& label) {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) WriteOperateLog(*app, type, label);
    };
    m_hooks.serverPluginLabel = [](const std::string& plugin, std::string& label) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "PluginData", GetDataHost().GetServerAddress()) != 1)
            return false;
        if (ReopenSubKey(lease.Key(), plugin, 8) != 1) return false;
        return GetKeyPropertyText("zqlabel", lease.Key(), label);
    };
    m_hooks.templatesPending = [] {
        CHqDataDocoment* document = TypeListDocument();
        return document != nullptr && document->IsTemplateLoadRunning();
    };
    m_hooks.waitTemplates = [](std::chrono::milliseconds step) {
        CHqDataDocoment* document = TypeListDocument();
        return document == nullptr || document->WaitTemplatesLoaded(step);
    };
    m_hooks.popupMenu = [this](const char* key, POINT point) {
        PopupBarMenu(m_pMenu, this, key, point);
    };
}

CHqRealView::~CHqRealView() { StopWaiter(); }

int CHqRealView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDataHost& host = GetDataHost();
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kListStyle, CRect(0, 0, 100, 100),
                       this, kListId))
        return -1;
    m_list.InsertColumn(kLabelColumn, host.LoadText(kTypeLabelHeader).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(kPluginColumn, host.LoadText(kTypePluginHeader).c_str(), LVCFMT_LEFT, 300);
    m_list.InsertColumn(kValueColumn, host.LoadText(kTypeValueHeader).c_str(), LVCFMT_LEFT, 300);
    for (int column : {kLabelColumn, kPluginColumn, kValueColumn}) m_list.EnableColumnSort(column);
    RecalcTitleLayout();
    return 0;
}

void CHqRealView::OnDestroy() {
    StopWaiter();
    CHqCenterChildView::OnDestroy();
}

void CHqRealView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

CRealMonitorTypeData* CHqRealView::TypeOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CRealMonitorTypeData*>(m_list.GetItemData(row));
}

int CHqRealView::RowOfType(const CRealMonitorTypeData* type) {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (const CRealMonitorTypeData* t = TypeOfRow(row); t != nullptr && t->m_nId == type->m_nId)
            return row;
    return -1;
}

// ---- Filling ------------------------------------------------------------------------------

void CHqRealView::OnShowTypes(CRealMonitorTypeCollection* types) {
    if (types == nullptr || m_list.GetItemCount() > 0) return;
    CWaitCursor wait;
    if (m_hooks.templatesPending()) {
        m_list.InsertItem(0, GetDataHost().LoadText(kTypeLoadingRow).c_str());
        m_list.SetItemData(0, 0);
        m_pPendingTypes = types;
        StartWaiter();
    } else if (m_pPendingTypes == nullptr) {
        AddTypeRows(*types);
    }
    UpdateToolBar();
}

void CHqRealView::AddTypeRows(CRealMonitorTypeCollection& types) {
    PluginDataKey key;
    if (!key.IsOpen()) return;
    for (auto& [number, type] : types.m_types) AddTypeRow(type.get());
    m_list.Relayout();
    m_list.Redraw();
}

LRESULT CHqRealView::OnTemplatesReady(WPARAM, LPARAM) {
    if (m_waiter.joinable()) m_waiter.join();
    CRealMonitorTypeCollection* types = m_pPendingTypes;
    // Whatever follows, nothing stays pending: a later 2113 fills the list.
    m_pPendingTypes = nullptr;
    m_list.DeleteAllItems();
    if (types != nullptr) AddTypeRows(*types);
    m_list.Redraw();
    UpdateToolBar();
    return 0;
}

void CHqRealView::AddTypeRow(CRealMonitorTypeData* type) {
    if (type == nullptr) return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(type));
    FillTypeRow(row, type, false);
}

void CHqRealView::FillTypeRow(int row, CRealMonitorTypeData* type, bool labelFromServer) {
    CDataHost& host = GetDataHost();
    CPluginLabelCache& labels = host.GetPluginLabelCache();
    SetTextCell(m_list, row, kLabelColumn, type->m_strLabel);
    std::string plugin;
    if (labelFromServer) {
        if (m_hooks.serverPluginLabel(type->m_strPluginName, plugin))
            SetTextCell(m_list, row, kPluginColumn,
                        CPluginLabelCache::TranslateName(labels, plugin));
    } else {
        plugin = CPluginLabelCache::GetPluginLabel(labels, type->m_strPluginName.c_str(),
                                                   host.GetLocalTreeFile())
                     .GetString();
        SetTextCell(m_list, row, kPluginColumn, CPluginLabelCache::TranslateName(labels, plugin));
    }
    std::list<CReturn*> returns;
    GetPluginReturnList(labels, type->m_strPluginName.c_str(), returns, host.GetLocalTreeFile());
    RealTypeSelection selection;
    selection.param = type->m_strParam;
    const std::vector<RealValueColumn> value = RealValueColumns(returns, selection, labels);
    SetTextCell(m_list, row, kValueColumn, value.empty() ? std::string() : value.front().title);
}

// ---- The waiter ---------------------------------------------------------------------------

void CHqRealView::StartWaiter() {
    if (m_waiter.joinable()) return;
    m_bStopping = false;
    const HWND page = m_hWnd;
    auto wait = m_hooks.waitTemplates;
    m_waiter = std::thread([this, page, wait] {
        bool loaded = false;
        while (!m_bStopping.load() && !(loaded = wait(kTypeWaitStep))) {
        }
        if (loaded && !m_bStopping.load()) ::PostMessage(page, kTemplatesReadyMessage, 0, 0);
    });
}

void CHqRealView::StopWaiter() {
    m_bStopping = true;
    if (m_waiter.joinable()) m_waiter.join();
}

// ---- Changes from the reports tree ----------------------------------------------------------

void CHqRealView::OnTypeAdded(CRealMonitorTypeData* type) {
    if (type == nullptr) return;
    {
        PluginDataKey key;
        if (key.IsOpen()) AddTypeRow(type);
    }
    m_list.Relayout();
    m_list.Redraw();
    m_hooks.writeLog(kTypeAddedLog, type->m_strLabel);
}

void CHqRealView::OnTypeChanged(CRealMonitorTypeData* type) {
    if (type == nullptr) return;
    if (const int row = RowOfType(type); row >= 0) FillTypeRow(row, type, true);
    m_list.Relayout();
    m_list.Redraw();
    m_hooks.writeLog(kTypeChangedLog, type->m_strLabel);
}

void CHqRealView::OnTypeDeleted(CRealMonitorTypeData* type) {
    if (type == nullptr) return;
    if (const int row = RowOfType(type); row >= 0) {
        m_list.DeleteItem(row);
        if (m_nSelectedRow >= m_list.GetItemCount()) m_nSelectedRow = -1;
    }
    m_list.Relayout();
    m_list.Redraw();
    m_hooks.writeLog(kTypeDeletedLog, type->m_strLabel);
}

LRESULT CHqRealView::OnShowTypesMessage(WPARAM, LPARAM lParam) {
    OnShowTypes(reinterpret_cast<CRealMonitorTypeCollection*>(lParam));
    return 0;
}
LRESULT CHqRealView::OnTypeAddedMessage(WPARAM, LPARAM lParam) {
    OnTypeAdded(reinterpret_cast<CRealMonitorTypeData*>(lParam));
    return 0;
}
LRESULT CHqRealView::OnTypeChangedMessage(WPARAM, LPARAM lParam) {
    OnTypeChanged(reinterpret_cast<CRealMonitorTypeData*>(lParam));
    return 0;
}
LRESULT CHqRealView::OnTypeDeletedMessage(WPARAM, LPARAM lParam) {
    OnTypeDeleted(reinterpret_cast<CRealMonitorTypeData*>(lParam));
    return 0;
}

// ---- Tool bar, clicks and commands ----------------------------------------------------------

void CHqRealView::UpdateToolBar() {
    static constexpr int kAll[] = {0, 1, 2};
    static constexpr int kRowItems[] = {1, 2};
    if (m_hooks.canUseReports()) {
        EnableCommandBarItems(kListBar, kAll, 1, TRUE);
        EnableCommandBarItems(kListBar, kRowItems, 2, FALSE);
    } else {
        EnableCommandBarItems(kListBar, kAll, 3, FALSE);
    }
}

void CHqRealView::SelectClicked(NMHDR* notify) {
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    m_nSelectedRow = record != nullptr ? record->iItem : -1;
    if (m_nSelectedRow < 0) UpdateToolBar();
    if (m_nSelectedRow >= 0 && m_hooks.canUseReports()) {
        static constexpr int kRowItems[] = {1, 2};
        EnableCommandBarItems(kListBar, kRowItems, 2, TRUE);
    }
}

void CHqRealView::ShowBar(const char* key) { ShowReportsBar(m_hWnd, key); }

void CHqRealView::OnListClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    SelectClicked(notify);
    ShowBar(kListBar);
}

void CHqRealView::OnListRClick(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    SelectClicked(notify);
    POINT point{};
    ::GetCursorPos(&point);
    m_hooks.popupMenu(kListBar, point);
}

void CHqRealView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    CRealMonitorTypeData* type = TypeOfRow(record != nullptr ? record->iItem : -1);
    if (type == nullptr) return;
    ShowBar(kReportBar);
    ShowReportsPage(m_hWnd, kReportPageCode, type->m_strLabel);
    if (HWND report = GetViewWindow(kReportPageCode))
        ::SendMessage(report, kShowTypeMessage, 0, reinterpret_cast<LPARAM>(type));
    if (HWND tree = GetViewWindow(kReportsTreeCode))
        ::SendMessage(tree, kSelectTypeMessage, 0, reinterpret_cast<LPARAM>(type));
}

void CHqRealView::DeleteSelectedTypes() {
    if (!m_hooks.askYesNo(GetDataHost().LoadText(kTypeDeleteQuestion))) return;
    HWND tree = GetViewWindow(kReportsTreeCode);
    // The tree asks once more, deletes, and answers 2121, which removes the row: the count is
    // read again at every step.
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (row >= m_list.GetItemCount()) continue;
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        CRealMonitorTypeData* type = TypeOfRow(row);
        if (type != nullptr && tree != nullptr)
            ::SendMessage(tree, kTypeDeletedMessage, 0, reinterpret_cast<LPARAM>(type));
    }
    m_nSelectedRow = -1;
    UpdateToolBar();
}

BOOL CHqRealView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == 0 && m_hooks.canUseReports()) {
        HWND tree = GetViewWindow(kReportsTreeCode);
        switch (LOWORD(wParam)) {
            case kAddCommand:
                if (tree != nullptr) ::SendMessage(tree, kTypeAddedMessage, 0, 0);
                break;
            case kEditCommand:
                if (CRealMonitorTypeData* type = TypeOfRow(m_nSelectedRow); type && tree)
                    ::SendMessage(tree, kTypeChangedMessage, 0, reinterpret_cast<LPARAM>(type));
                break;
            case kDeleteCommand:
                DeleteSelectedTypes();
                break;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}
