#include "console/reports/devreport/dev_report_mng_view.h"

#include <cstdio>
#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/http_request.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/reports/devreport/dev_report_data.h"
#include "console/reports/devreport/dev_report_set_dlg.h"
#include "foundation/http/http_client.h"

namespace {

constexpr DWORD kDevRepListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 9;
constexpr int kDevRepNoticeTimeout = 60;

std::string DevRepText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

IMPLEMENT_DYNAMIC(CDevReportMngView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CDevReportMngView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CDevReportMngView::kReloadMessage, OnReload)
ON_MESSAGE(CDevReportMngView::kRefreshMessage, OnRefresh)
ON_MESSAGE(CDevReportMngView::kOpenMessage, OnOpen)
ON_MESSAGE(CDevReportMngView::kBuildMessage, OnBuild)
ON_MESSAGE(CDevReportMngView::kAddMessage, OnAdd)
ON_MESSAGE(CDevReportMngView::kEditMessage, OnEdit)
ON_MESSAGE(CDevReportMngView::kDeleteMessage, OnDelete)
END_MESSAGE_MAP()

std::vector<CDevReportMngView::MenuEntry> CDevReportMngView::ContextMenu(bool onRow) {
    if (!onRow) return {{kCmdAdd, 61310, "ICON_ADD"}};
    return {{kCmdBuild, 61317, "ICON_EDIT"},
            {kCmdOpen, 61318, "ICON_FIND"},
            {kCmdEdit, 61320, "ICON_EDIT"},
            {kCmdDelete, 61319, "ICON_DELETE"}};
}

unsigned CDevReportMngView::PeriodText(int type) {
    return type >= 0 && type <= 2 ? kPeriodTexts[type] : 0;
}

CDevReportMngView::CDevReportMngView()
    : m_runDialog([this](CDevReportSetDlg& dialog) -> INT_PTR {
          dialog.m_pParentWnd = this;
          return dialog.DoModal();
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_collection([](bool reload) -> CDevReportData* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CDevReportData>(reload)
                                : nullptr;
      }),
      m_withKey([](const std::function<bool(void*&)>& work) {
          CKeyHandleLease lease;
          if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1)
              return false;
          return work(lease.Key());
      }),
      m_deleteNotice([](int number) {
          CDataHost& host = GetDataHost();
          char url[512];
          std::snprintf(url, sizeof url, "http://%s:%d/buildreport.null?cmd=%s&subId=%d",
                        host.GetServerAddress().c_str(), host.GetWebPort(), "delete", number);
          CHttpRequest request;
          request.Client().m_nTimeout = kDevRepNoticeTimeout;
          const std::int32_t result = request.SendRequest(url);
          if (result != 1) std::printf("SendRequest(url) return : %d\n", result);
      }),
      m_trackMenu([this](const std::vector<MenuEntry>& entries) {
          POINT at{};
          ::GetCursorPos(&at);
          CCustomMenu menu;
          if (!menu.Create()) return;
          for (const MenuEntry& entry : entries)
              menu.AppendMenu(DevRepText(entry.text).c_str(), 0, entry.command, entry.icon);
          menu.TrackPopupMenu(2, at.x, at.y, this);
      }) {}

CDevReportMngView::~CDevReportMngView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CDevReportMngView::Make() {
    return std::make_unique<CDevReportMngView>();
}

int CDevReportMngView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kDevRepListStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    for (int c = 0; c < 3; ++c)
        m_list.InsertColumn(c, DevRepText(kColumnTexts[c]).c_str(), 4, kColumnWidths[c]);
    return 0;
}

void CDevReportMngView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(0, 30, client.Width(), client.Height() - 30);
}

void CDevReportMngView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

CDevReportData* CDevReportMngView::Collection() {
    if (m_pData == nullptr) m_pData = m_collection(false);
    return m_pData;
}

DevReportDefinition* CDevReportMngView::RowDefinition(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<DevReportDefinition*>(m_list.GetItemData(row));
}

int CDevReportMngView::RowOf(const DevReportDefinition* definition) {
    if (definition == nullptr) return -1;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (RowDefinition(row) == definition) return row;
    return -1;
}

LRESULT CDevReportMngView::SendToView(int code, UINT message, WPARAM wParam, void* data) {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window)
               ? ::SendMessage(window, message, wParam, reinterpret_cast<LPARAM>(data))
               : 0;
}

void CDevReportMngView::FillRow(int row, const DevReportDefinition& d) {
    const unsigned period = PeriodText(d.type);
    const std::string texts[] = {d.title, period != 0 ? DevRepText(period) : std::string(),
                                 d.description};
    for (int c = 0; c < 3; ++c) {
        m_list.SetItemText(row, c, texts[c].c_str());
        m_list.SetCellSortValue(row, c, vorn::VariableData(texts[c].c_str()));
    }
}

int CDevReportMngView::AppendRow(DevReportDefinition& definition) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row < 0) return row;
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&definition));
    FillRow(row, definition);
    return row;
}

void CDevReportMngView::UpdateCommandStates() {
    static constexpr int kAdd[] = {0};
    static constexpr int kRowCommands[] = {1, 2, 3, 4};
    const int selected = m_pSelected != nullptr ? 1 : 0;
    EnableCommandBarItems(kBarKey, kAdd, 1, 1 - selected);
    EnableCommandBarItems(kBarKey, kRowCommands, 4, selected);
}

LRESULT CDevReportMngView::OnReload(WPARAM wParam, LPARAM) {
    if (!IsWindowVisible()) return 0;
    m_list.DeleteAllItems();
    m_pSelected = nullptr;
    ReloadDefinitions(wParam);
    UpdateCommandStates();
    return 0;
}

void CDevReportMngView::ReloadDefinitions(WPARAM flag) {
    if (flag == kForcedReload) {
        m_pData = m_collection(true);
        HWND self = m_hWnd;
        SendToView(kReportTreeCode, kTreeMessage, 0, nullptr);
        if (!::IsWindow(self)) return;
        if (HWND tree = GetViewWindow(kReportTreeCode)) ::PostMessage(tree, kReloadMessage, 0, 0);
    }
    if (CDevReportData* data = Collection())
        for (const auto& definition : data->Definitions()) AppendRow(*definition);
    m_list.Invalidate(FALSE);
}

LRESULT CDevReportMngView::OnRefresh(WPARAM, LPARAM lParam) {
    auto* definition = reinterpret_cast<DevReportDefinition*>(lParam);
    if (m_pData == nullptr || !m_pData->Holds(definition)) return 0;
    m_withKey([this, definition](void*& key) { return m_pData->RefreshDataList(key, definition); });
    return 0;
}

void CDevReportMngView::SelectedFromList() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
    m_pSelected = RowDefinition(row);
}

void CDevReportMngView::ClickRow(int row) {
    if (row >= 0) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    SelectedFromList();
    UpdateCommandStates();
}

void CDevReportMngView::OpenSelected() {
    SelectedFromList();
    if (m_pSelected == nullptr) return;
    DevReportDefinition* definition = m_pSelected;
    HWND self = m_hWnd;
    ToolBarData bar;
    bar.sourceCode = kReportTreeCode;
    bar.barKey = kDataListBarKey;
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kReportTreeCode);
    if (!::IsWindow(self)) return;
    ShowPageData page;
    page.sourceCode = kReportTreeCode;
    page.pageCode = kDataListCode;
    page.title = definition->title.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kReportTreeCode);
    if (!::IsWindow(self)) return;
    if (HWND list = GetViewWindow(kDataListCode))
        ::PostMessage(list, kReloadMessage, 0, reinterpret_cast<LPARAM>(definition));
}

LRESULT CDevReportMngView::OnOpen(WPARAM, LPARAM) {
    OpenSelected();
    return 0;
}

LRESULT CDevReportMngView::OnBuild(WPARAM, LPARAM) {
    SelectedFromList();
    return SendToView(kDataListCode, kBuildMessage, kPageCode, m_pSelected) == 1 ? 1 : 0;
}

DevReportDefinition* CDevReportMngView::AddDefinitionByDialog() {
    CDevReportSetDlg dialog;
    if (m_runDialog(dialog) != IDOK) return nullptr;
    auto definition = std::make_unique<DevReportDefinition>();
    definition->title = dialog.m_strTitle.str();
    definition->type = dialog.m_nType;
    definition->description = dialog.m_strDescription.str();
    for (const TreeData* node : dialog.m_checked)
        definition->devices.push_back(node->GetId().str());
    CDevReportData* data = Collection();
    if (data == nullptr) return nullptr;
    const bool stored =
        m_withKey([data, &definition](void*& key) { return data->AddDefinition(definition, key); });
    if (!stored || definition != nullptr) return nullptr;
    DevReportDefinition* added = data->Definitions().back().get();
    SendToView(kDataListCode, kReloadMessage, 0, added);
    return added;
}

bool CDevReportMngView::EditDefinitionByDialog(DevReportDefinition* definition) {
    if (definition == nullptr) return false;
    CDevReportSetDlg dialog;
    dialog.m_bEdit = 1;
    dialog.m_strTitle = definition->title.c_str();
    dialog.m_strDescription = definition->description.c_str();
    dialog.m_nType = definition->type;
    dialog.m_presetIds.assign(definition->devices.begin(), definition->devices.end());
    if (m_runDialog(dialog) != IDOK) return false;
    DevReportDefinition edited;
    edited.nId = definition->nId;
    edited.title = dialog.m_strTitle.str();
    edited.description = dialog.m_strDescription.str();
    edited.type = dialog.m_nType;
    for (const TreeData* node : dialog.m_checked) edited.devices.push_back(node->GetId().str());
    CDevReportData* data = Collection();
    if (data == nullptr) return false;
    if (!m_withKey([data, &edited](void*& key) { return data->SaveDefinition(key, &edited); }))
        return false;
    definition->title = std::move(edited.title);
    definition->description = std::move(edited.description);
    definition->type = edited.type;
    definition->devices = std::move(edited.devices);
    SendToView(kDataListCode, kReloadMessage, 0, definition);
    return true;
}

bool CDevReportMngView::DeleteDefinitionWithNotice(DevReportDefinition* definition, bool ask) {
    if (ask && m_notice(DevRepText(kDeleteQuestion), std::string(), 1) != 1) return false;
    CDevReportData* data = Collection();
    if (data == nullptr || definition == nullptr) return false;
    std::unique_ptr<DevReportDefinition> taken;
    const bool leased = m_withKey([&](void*& key) {
        taken = data->DeleteDefinition(key, definition);
        if (taken != nullptr) m_deleteNotice(taken->nId);
        return taken != nullptr;
    });
    if (!leased || taken == nullptr) return false;
    // The record is out of the collection; the caller frees it once the tree let go of it.
    taken.release();
    return true;
}

void CDevReportMngView::DeleteSelected() {
    std::vector<int> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) rows.push_back(row);
    if (rows.empty()) return;
    if (m_notice(DevRepText(kDeleteQuestion), std::string(), 1) != 1) return;
    HWND self = m_hWnd;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        DevReportDefinition* definition = RowDefinition(*it);
        if (!DeleteDefinitionWithNotice(definition, false)) continue;
        std::unique_ptr<DevReportDefinition> owned(definition);
        m_list.DeleteItem(*it);
        m_list.Invalidate(FALSE);
        if (m_pSelected == definition) m_pSelected = nullptr;
        SendToView(kReportTreeCode, kTreeMessage, static_cast<WPARAM>(-1), definition);
        if (!::IsWindow(self)) return;
    }
    SelectedFromList();
    UpdateCommandStates();
}

LRESULT CDevReportMngView::OnAdd(WPARAM wParam, LPARAM) {
    DevReportDefinition* added = AddDefinitionByDialog();
    if (added == nullptr) return 0;
    m_pSelected = added;
    const int row = AppendRow(*added);
    if (row >= 0) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_list.Invalidate(FALSE);
    if (wParam != 0) SendToView(kReportTreeCode, kTreeMessage, 0, added);
    return reinterpret_cast<LRESULT>(added);
}

void CDevReportMngView::EditSelected() {
    SelectedFromList();
    DevReportDefinition* definition = m_pSelected;
    if (!EditDefinitionByDialog(definition)) return;
    if (const int row = RowOf(definition); row >= 0) FillRow(row, *definition);
    m_list.Invalidate(FALSE);
    SendToView(kReportTreeCode, kTreeMessage, 1, definition);
}

LRESULT CDevReportMngView::OnEdit(WPARAM wParam, LPARAM lParam) {
    auto* definition =
        wParam == kEditSelected ? m_pSelected : reinterpret_cast<DevReportDefinition*>(lParam);
    if (definition == nullptr) {
        EditSelected();
        return 0;
    }
    const bool edited = EditDefinitionByDialog(definition);
    if (edited) {
        if (const int row = RowOf(definition); row >= 0) FillRow(row, *definition);
        m_list.Invalidate(FALSE);
    }
    return edited ? 1 : 0;
}

LRESULT CDevReportMngView::OnDelete(WPARAM wParam, LPARAM lParam) {
    if (wParam != kDeleteGiven) {
        DeleteSelected();
        return 0;
    }
    auto* definition = reinterpret_cast<DevReportDefinition*>(lParam);
    const int row = RowOf(definition);
    if (row < 0) return 0;
    if (!DeleteDefinitionWithNotice(definition, true)) return 0;
    std::unique_ptr<DevReportDefinition> owned(definition);
    m_list.DeleteItem(row);
    m_list.Invalidate(FALSE);
    if (m_pSelected == definition) m_pSelected = nullptr;
    UpdateCommandStates();
    return 1;
}

BOOL CDevReportMngView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdOpen:
            OpenSelected();
            return TRUE;
        case kCmdBuild:
            OnBuild(0, 0);
            return TRUE;
        case kCmdAdd:
            OnAdd(1, 0);
            return TRUE;
        case kCmdEdit:
            EditSelected();
            return TRUE;
        case kCmdDelete:
            DeleteSelected();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

BOOL CDevReportMngView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    switch (header->code) {
        case NM_CLICK:
            SelectedFromList();
            UpdateCommandStates();
            break;
        case NM_DBLCLK:
            OpenSelected();
            break;
        case NM_RCLICK:
            SelectedFromList();
            UpdateCommandStates();
            m_trackMenu(ContextMenu(m_pSelected != nullptr));
            break;
        case 6:
            UpdateCommandStates();
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
