#include "console/reports/topndevice/topn_deivce_mng_view.h"

#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/reports/topndevice/hq_topn_device_dlg.h"
#include "console/reports/topndevice/topn_deivce_data.h"
#include "console/reports/topndevice/topn_deivce_detail_view.h"
#include "console/reports/topndevice/topn_device_chooser_rules.h"

namespace {

constexpr DWORD kMngListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 1 | 8;
struct MngColumn {
    unsigned text;
    int width;
};
constexpr MngColumn kMngColumns[] = {{34922, 200}, {33285, 100}, {33784, 100}, {33174, 100},
                                     {34769, 100}, {33226, 100}, {32788, 100}};
constexpr unsigned kMngAverageText = 33361;
constexpr unsigned kMngFirstRecordText = 34443;
constexpr unsigned kMngAscendingText = 34878;
constexpr unsigned kMngDescendingText = 33868;

std::string MngText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

TreeData* MngFindNode(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    TreeData* node = nullptr;
    return app != nullptr && app->GetDataDocument().FindTreeData(id, node) == 0 ? node : nullptr;
}

Plugin::CPluginData* MngPluginData(const std::string& type) {
    CDataHost& host = GetDataHost();
    return GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), type);
}

// The return value `name` of `type`'s plug-in data; null when either is missing.
const CReturn* MngReturn(const std::string& type, const std::string& name) {
    Plugin::CPluginData* data = MngPluginData(type);
    return data != nullptr ? FindListString(*data, name) : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTopnDeivceMngView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CTopnDeivceMngView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CTopnDeivceMngView::kRefreshMessage, OnRefresh)
ON_MESSAGE(CTopnDeivceMngView::kAddMessage, OnTreeAdd)
ON_MESSAGE(CTopnDeivceMngView::kEditMessage, OnTreeEdit)
ON_MESSAGE(CTopnDeivceMngView::kDeleteMessage, OnTreeDelete)
END_MESSAGE_MAP()

CTopnDeivceMngView::CTopnDeivceMngView()
    : m_runChooser([this](HqTopNDeviceDlg& dialog) {
          dialog.m_pParentWnd = this;
          return dialog.DoModal();
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_collection([]() -> CTopNDeivceData* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CTopNDeivceData>()
                                : nullptr;
      }),
      m_withKey([](const std::function<bool(void*& key)>& step) {
          CKeyHandleLease lease;
          if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1)
              return false;
          return step(lease.Key());
      }) {}

CTopnDeivceMngView::~CTopnDeivceMngView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CTopnDeivceMngView::Make() {
    return std::make_unique<CTopnDeivceMngView>();
}

int CTopnDeivceMngView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kMngListStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    int c = 0;
    for (const MngColumn& column : kMngColumns)
        m_list.InsertColumn(c++, MngText(column.text).c_str(), LVCFMT_LEFT, column.width);
    return 0;
}

void CTopnDeivceMngView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(0, 30, client.Width(), client.Height() - 30);
}

void CTopnDeivceMngView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

TopNDeviceItem* CTopnDeivceMngView::RowDefinition(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<TopNDeviceItem*>(m_list.GetItemData(row));
}

int CTopnDeivceMngView::SelectedRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    return position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
}

void CTopnDeivceMngView::UpdateRow(const TopNDeviceItem& d, int row) {
    if (row < 0) {
        row = m_list.InsertItem(m_list.GetItemCount(), d.title.c_str());
        if (row < 0) return;
    } else {
        m_list.SetItemText(row, 0, d.title.c_str());
    }
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&d));
    m_list.SetItemText(
        row, 1,
        std::to_string(topn_chooser::CountCoveredDevices(d.lstDeivce, MngFindNode)).c_str());
    m_list.SetItemText(row, 2, std::to_string(d.lstMonitor.size()).c_str());
    Plugin::CPluginData* data = MngPluginData(d.sortMonitor->monitorType);
    const CReturn* sort =
        data != nullptr ? FindListString(*data, d.sortMonitor->returnName) : nullptr;
    if (sort == nullptr) return;
    std::string typeLabel;
    data->GetPropertyText("zqlabel", typeLabel);
    const std::string valueLabel = CPluginLabelCache::TranslateName(
        GetDataHost().GetPluginLabelCache(), sort->m_strLabel.GetString());
    m_list.SetItemText(row, 3, (typeLabel + ":" + valueLabel).c_str());
    m_list.SetItemText(row, 4,
                       d.calc == 0   ? MngText(kMngAverageText).c_str()
                       : d.calc == 1 ? MngText(kMngFirstRecordText).c_str()
                                     : "");
    m_list.SetItemText(row, 5,
                       d.sort == 0   ? MngText(kMngAscendingText).c_str()
                       : d.sort == 1 ? MngText(kMngDescendingText).c_str()
                                     : "");
    m_list.SetItemText(row, 6, std::to_string(d.count).c_str());
}

LRESULT CTopnDeivceMngView::OnRefresh(WPARAM, LPARAM) {
    Refresh();
    return 0;
}

void CTopnDeivceMngView::Refresh() {
    if (m_pCollection == nullptr) m_pCollection = m_collection();
    m_list.DeleteAllItems();
    if (m_pCollection != nullptr)
        for (const auto& definition : m_pCollection->Items()) UpdateRow(*definition, -1);
    m_list.Invalidate(FALSE);
    UpdateCommandBar();
}

void CTopnDeivceMngView::UpdateCommandBar() {
    static constexpr int kAdd[] = {0};
    static constexpr int kEditAndDelete[] = {1, 2};
    const bool selected = m_list.GetItemCount() > 0 && SelectedRow() >= 0;
    if (selected) {
        EnableCommandBarItems(kBarKey, kEditAndDelete, 2, 1);
    } else {
        EnableCommandBarItems(kBarKey, kAdd, 1, 1);
        EnableCommandBarItems(kBarKey, kEditAndDelete, 2, 0);
    }
}

void CTopnDeivceMngView::Notify(UINT command, const TopNDeviceItem* definition) {
    if (HWND tree = GetViewWindow(kReportTreeCode); tree != nullptr && ::IsWindow(tree))
        ::PostMessage(tree, kNoticeMessage, command, reinterpret_cast<LPARAM>(definition));
}

TopNDeviceItem* CTopnDeivceMngView::AddDefinition(bool fromBar) {
    HqTopNDeviceDlg dialog;
    if (m_runChooser(dialog) != IDOK) return nullptr;
    auto item = std::make_unique<TopNDeviceItem>();
    item->title = dialog.m_strTitle;
    item->count = dialog.m_nCount;
    item->calc = dialog.m_nCalc;
    item->sort = dialog.m_nSort;
    for (const TreeData* node : dialog.m_chosen)
        if (node != nullptr) item->lstDeivce.emplace_back(node->GetId().GetString());
    item->sortMonitor->monitorType = dialog.m_strSortType;
    if (dialog.m_pSortReturn != nullptr)
        item->sortMonitor->returnName = dialog.m_pSortReturn->m_strName.GetString();
    item->lstMonitor = std::move(dialog.m_indicators);
    if (m_pCollection == nullptr) m_pCollection = m_collection();
    CTopNDeivceData* collection = m_pCollection;
    TopNDeviceItem* made = item.get();
    // A refused store leaves `item` ours: it is freed here, and nothing was added.
    if (collection == nullptr ||
        !m_withKey([&](void*& key) { return collection->AddNew(item, key); }))
        return nullptr;
    if (fromBar) {
        UpdateRow(*made, -1);
        Notify(kCmdAdd, made);
        m_list.Invalidate(FALSE);
    }
    return made;
}

bool CTopnDeivceMngView::EditDefinition(TopNDeviceItem* definition, bool fromBar) {
    if (definition == nullptr) return false;
    HqTopNDeviceDlg dialog;
    dialog.m_strTitle = definition->title;
    dialog.m_nCount = definition->count;
    dialog.m_nCalc = definition->calc;
    dialog.m_nSort = definition->sort;
    for (const std::string& id : definition->lstDeivce) {
        dialog.m_presetIds.push_back(id);
        if (TreeData* node = MngFindNode(id)) dialog.m_chosen.push_back(node);
    }
    for (const auto& indicator : definition->lstMonitor) {
        dialog.m_indicators.push_back(std::make_unique<MonitorIndicate>(*indicator));
        const CReturn* value = MngReturn(indicator->monitorType, indicator->returnName);
        if (value == nullptr) continue;
        dialog.m_ticked.emplace_back(value, indicator->monitorType);
        if (definition->sortMonitor->monitorType == indicator->monitorType &&
            definition->sortMonitor->returnName == indicator->returnName)
            dialog.m_pSortReturn = value;
    }
    if (m_runChooser(dialog) != IDOK) return false;
    definition->title = dialog.m_strTitle;
    definition->calc = dialog.m_nCalc;
    definition->count = dialog.m_nCount;
    definition->sort = dialog.m_nSort;
    definition->lstDeivce.clear();
    for (const TreeData* node : dialog.m_chosen)
        if (node != nullptr) definition->lstDeivce.emplace_back(node->GetId().GetString());
    definition->sortMonitor->monitorType = dialog.m_strSortType;
    if (dialog.m_pSortReturn != nullptr)
        definition->sortMonitor->returnName = dialog.m_pSortReturn->m_strName.GetString();
    definition->lstMonitor = std::move(dialog.m_indicators);
    CTopNDeivceData* collection = m_pCollection;
    if (collection == nullptr ||
        !m_withKey([&](void*& key) { return collection->Save(definition, key); }))
        return false;
    if (fromBar) {
        int row = -1;
        for (int r = 0; r < m_list.GetItemCount() && row < 0; ++r)
            if (RowDefinition(r) == definition) row = r;
        UpdateRow(*definition, row);
        Notify(kCmdEdit, definition);
        m_list.Invalidate(FALSE);
    }
    return true;
}

bool CTopnDeivceMngView::DeleteDefinitions(TopNDeviceItem* definition) {
    if (m_notice(MngText(kDeleteQuestion), MngText(kDeleteCaption), 1) != 1) return false;
    const bool fromBar = definition == nullptr;
    std::vector<TopNDeviceItem*> chosen;
    if (fromBar) {
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0)
                chosen.push_back(RowDefinition(row));
    } else {
        chosen.push_back(definition);
    }
    CTopNDeivceData* collection = m_pCollection;
    bool deleted = false;
    const HWND self = m_hWnd;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        TopNDeviceItem* doomed = *it;
        if (doomed == nullptr || collection == nullptr) continue;
        const int id = doomed->nId;
        std::unique_ptr<TopNDeviceItem> gone;
        m_withKey([&](void*& key) {
            gone = collection->Delete(doomed, key);
            return gone != nullptr;
        });
        // Refused: the collection still holds it, and so does its row.
        if (gone == nullptr) continue;
        // The detail page lets go of it before it is freed.
        if (HWND detail = GetViewWindow(kDetailPageCode); detail != nullptr && ::IsWindow(detail))
            if (auto* page =
                    dynamic_cast<CTopNDeivceDetailView*>(CWnd::FromHandlePermanent(detail));
                page != nullptr && page->Definition() == doomed)
                page->ShowDefinition(nullptr);
        gone.reset();
        deleted = true;
        if (!::IsWindow(self)) return deleted;
        for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
            const TopNDeviceItem* shown = RowDefinition(row);
            if (shown == doomed || (!fromBar && shown != nullptr && shown->nId == id)) {
                m_list.DeleteItem(row);
                break;
            }
        }
        Notify(kCmdDelete, doomed);
        m_list.Invalidate(FALSE);
    }
    if (fromBar) UpdateCommandBar();
    return deleted;
}

void CTopnDeivceMngView::OpenDefinition(int row) {
    TopNDeviceItem* definition = RowDefinition(row);
    if (definition == nullptr) return;
    const HWND self = m_hWnd;
    ToolBarData bar;
    bar.sourceCode = kReportTreeCode;
    bar.barKey = kDetailBarKey;
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kReportTreeCode);
    if (!::IsWindow(self)) return;
    ShowPageData page;
    page.sourceCode = kReportTreeCode;
    page.pageCode = kDetailPageCode;
    page.title = definition->title.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kPageCode);
    if (!::IsWindow(self)) return;
    if (HWND detail = GetViewWindow(kDetailPageCode); detail != nullptr && ::IsWindow(detail))
        ::SendMessage(detail, kDetailShowMessage, 0, reinterpret_cast<LPARAM>(definition));
    if (HWND tree = GetViewWindow(kReportTreeCode); tree != nullptr && ::IsWindow(tree))
        ::PostMessage(tree, kSelectMessage, 3, reinterpret_cast<LPARAM>(definition));
}

LRESULT CTopnDeivceMngView::OnTreeAdd(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(AddDefinition(false));
}

LRESULT CTopnDeivceMngView::OnTreeEdit(WPARAM, LPARAM lParam) {
    auto* definition = reinterpret_cast<TopNDeviceItem*>(lParam);
    if (definition == nullptr) return 0;
    if (EditDefinition(definition, false)) {
        int row = -1;
        for (int r = 0; r < m_list.GetItemCount() && row < 0; ++r)
            if (RowDefinition(r) == definition) row = r;
        UpdateRow(*definition, row);
        m_list.Invalidate(FALSE);
    }
    return 1;
}

LRESULT CTopnDeivceMngView::OnTreeDelete(WPARAM, LPARAM lParam) {
    auto* definition = reinterpret_cast<TopNDeviceItem*>(lParam);
    return definition != nullptr && DeleteDefinitions(definition) ? 1 : 0;
}

BOOL CTopnDeivceMngView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdAdd:
            AddDefinition(true);
            return TRUE;
        case kCmdEdit:
            EditDefinition(RowDefinition(SelectedRow()), true);
            return TRUE;
        case kCmdDelete:
            DeleteDefinitions(nullptr);
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

BOOL CTopnDeivceMngView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    switch (header->code) {
        case NM_CLICK:
            UpdateCommandBar();
            break;
        case NM_RCLICK: {
            UpdateCommandBar();
            const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
            CCustomMenu menu;
            if (menu.Create()) {
                menu.LoadMenu(kBarKey);
                menu.TrackPopupMenu(2, item->ptAction.x, item->ptAction.y, this);
            }
            break;
        }
        case NM_DBLCLK:
            OpenDefinition(SelectedRow());
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
