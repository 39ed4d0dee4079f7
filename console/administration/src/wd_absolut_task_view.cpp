#include "console/administration/wd_absolut_task_view.h"

#include <algorithm>
#include <utility>

#include "console/administration/task_abso_manage.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"

namespace {

constexpr DWORD kAbsoRowsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr UINT kAbsoListClick = 513;
constexpr int kAbsoNameWidth = 130;
constexpr int kAbsoDesWidth = 500;

}  // namespace

IMPLEMENT_DYNAMIC(CWDAbsolutTaskView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CWDAbsolutTaskView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CWDAbsolutTaskView::kRefreshMessage, OnRefresh)
ON_MESSAGE(CWDAbsolutTaskView::kChangedMessage, OnChanged)
ON_MESSAGE(CWDAbsolutTaskView::kCommandMessage, OnCommandMessage)
END_MESSAGE_MAP()

CWDAbsolutTaskView::CWDAbsolutTaskView()
    : m_store([] { return AbsoluteScheduleStore(GetDataHost().GetServerAddress()); }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_edit([this](CAbsSch& record, bool adding) {
          CTaskAbsoManage dialog(this);
          dialog.m_strTitle = adding ? GetDataHost().LoadText(kAddTitleText)
                                     : GetDataHost().LoadText(kEditTitleText);
          dialog.m_strName = record.m_strLabel.c_str();
          dialog.m_strDes = record.m_strDes.c_str();
          for (int d = 0; d < CAbsSch::kDays; ++d) dialog.m_strDay[d] = record.m_strDay[d].c_str();
          if (dialog.DoModal() != IDOK) return false;
          record.m_strLabel = dialog.m_strName.GetString();
          record.m_strDes = dialog.m_strDes.GetString();
          for (int d = 0; d < CAbsSch::kDays; ++d)
              record.m_strDay[d] = dialog.m_strDay[d].GetString();
          return true;
      }),
      m_enableBar([](const std::vector<int>& positions, bool enable) {
          EnableCommandBarItems(kBarKey, positions.data(), static_cast<int>(positions.size()),
                                enable ? 1 : 0);
      }) {}

CWDAbsolutTaskView::~CWDAbsolutTaskView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CWDAbsolutTaskView::Make() {
    return std::make_unique<CWDAbsolutTaskView>();
}

int CWDAbsolutTaskView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    SetTitleText(GetDataHost().LoadText(kTitleText).c_str());
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kAbsoRowsStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    m_list.InsertColumn(0, GetDataHost().LoadText(kNameColumnText).c_str(), LVCFMT_LEFT,
                        kAbsoNameWidth);
    m_list.InsertColumn(1, GetDataHost().LoadText(kDesColumnText).c_str(), LVCFMT_LEFT,
                        kAbsoDesWidth);
    m_list.EnableColumnSort(0);
    m_list.EnableColumnSort(1);
    return 0;
}

void CWDAbsolutTaskView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, 30, std::max(0, client.Width() - 2), std::max(0, client.Height() - 31));
}

void CWDAbsolutTaskView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

LRESULT CWDAbsolutTaskView::OnRefresh(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0 && lParam == 0 && !m_bLoaded) {
        LoadSchedules();
        ShowRows();
        m_bLoaded = true;
    }
    return 0;
}

LRESULT CWDAbsolutTaskView::OnChanged(WPARAM, LPARAM) {
    if (m_bLoaded) {
        ReloadSchedules();
        ShowRows();
        m_list.UpdateWindow();
    }
    return 0;
}

void CWDAbsolutTaskView::ShowRows() {
    m_list.Relayout();
    m_list.Invalidate(FALSE);
}

void CWDAbsolutTaskView::SetRowTexts(int row, const CAbsSch& record) {
    m_list.SetItemText(row, 0, record.m_strLabel.c_str());
    m_list.SetItemText(row, 1, record.m_strDes.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(record.m_strLabel.c_str()));
    m_list.SetCellSortValue(row, 1, vorn::VariableData(record.m_strDes.c_str()));
}

void CWDAbsolutTaskView::AppendRow(CAbsSch* record) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), record->m_strLabel.c_str());
    if (row < 0) return;
    SetRowTexts(row, *record);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(record));
}

void CWDAbsolutTaskView::LoadSchedules() {
    m_list.DeleteAllItems();
    if (!m_store) return;
    std::vector<std::unique_ptr<CAbsSch>> plans;
    if (m_store().Load(plans) == AbsoluteScheduleStore::LoadResult::kServerFailure) {
        m_notice(GetDataHost().LoadText(kUnreadableText), std::string(), 0);
        return;
    }
    for (auto& plan : plans) {
        m_records.push_back(std::move(plan));
        AppendRow(m_records.back().get());
    }
}

void CWDAbsolutTaskView::ReloadSchedules() {
    m_list.DeleteAllItems();
    m_records.clear();
    LoadSchedules();
}

void CWDAbsolutTaskView::FreeRecord(const CAbsSch* record) {
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [record](const auto& held) { return held.get() == record; }),
                    m_records.end());
}

int CWDAbsolutTaskView::FirstSelectedRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
    return row >= 0 && row < m_list.GetItemCount() ? row : -1;
}

bool CWDAbsolutTaskView::Save(CAbsSch& record) {
    std::string keyName;
    const AbsoluteScheduleStore::SaveResult result = m_store().Save(record, &keyName);
    if (result == AbsoluteScheduleStore::SaveResult::kKeyNotReached)
        m_notice(keyName, std::string(), 0);
    return result == AbsoluteScheduleStore::SaveResult::kSaved;
}

void CWDAbsolutTaskView::AddSchedule() {
    auto record = std::make_unique<CAbsSch>();
    if (!m_edit || !m_store || !m_edit(*record, true)) return;
    record->m_nId = -1;
    if (!Save(*record)) {
        m_notice(GetDataHost().LoadText(kNotSavedText), std::string(), 0);
        return;  // the new record is dropped
    }
    const AbsoluteScheduleStore store = m_store();
    store.NotifyTaskServers(AbsoluteScheduleStore::kAddedLabel, record->m_nId);
    store.NotifyDashboardSchedule(record->m_nId);
    m_records.push_back(std::move(record));
    AppendRow(m_records.back().get());
}

void CWDAbsolutTaskView::EditSchedule() {
    const int row = FirstSelectedRow();
    if (row < 0 || !m_edit || !m_store) return;
    auto* record = reinterpret_cast<CAbsSch*>(m_list.GetItemData(row));
    if (record == nullptr) return;
    CAbsSch edited = *record;
    if (!m_edit(edited, false)) return;
    record->m_strLabel = edited.m_strLabel;
    record->m_strDes = edited.m_strDes;
    for (int d = 0; d < CAbsSch::kDays; ++d) record->m_strDay[d] = edited.m_strDay[d];
    if (!Save(*record)) {
        m_notice(GetDataHost().LoadText(kNotSavedText), std::string(), 0);
        return;
    }
    const AbsoluteScheduleStore store = m_store();
    store.NotifyTaskServers(AbsoluteScheduleStore::kUpdatedLabel, record->m_nId);
    SetRowTexts(row, *record);
    store.NotifyDashboardSchedule(record->m_nId);
}

void CWDAbsolutTaskView::DeleteSchedules() {
    if (FirstSelectedRow() >= 0 && m_notice(GetDataHost().LoadText(kDeleteQuestion),
                                            GetDataHost().LoadText(kDeleteCaption), 1) != kOk)
        return;  // Cancel, or no box: nothing is deleted
    if (m_enableBar) m_enableBar({1, 2, 4}, false);
    std::vector<int> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(row);
    if (rows.empty() || !m_store) return;
    const AbsoluteScheduleStore store = m_store();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        auto* record = reinterpret_cast<CAbsSch*>(m_list.GetItemData(*it));
        if (record == nullptr) continue;
        const int id = record->m_nId;
        switch (store.Delete(id)) {
            case AbsoluteScheduleStore::DeleteResult::kDeleted:
                m_list.DeleteItem(*it);
                FreeRecord(record);
                store.NotifyTaskServers(AbsoluteScheduleStore::kUpdatedLabel, id);
                break;
            case AbsoluteScheduleStore::DeleteResult::kFailed:
                m_notice(GetDataHost().LoadText(kNotDeletedText), std::string(), 0);
                break;
            case AbsoluteScheduleStore::DeleteResult::kNotReached:
                break;  // skipped without a word
        }
    }
}

bool CWDAbsolutTaskView::Command(UINT id) {
    switch (id) {
        case kCmdEdit:
            EditSchedule();
            break;
        case kCmdAdd:
            AddSchedule();
            break;
        case kCmdDelete:
            DeleteSchedules();
            break;
        case kCmdReload:
            ReloadSchedules();
            ShowRows();
            return true;
        default:
            return false;
    }
    ShowRows();
    return true;
}

LRESULT CWDAbsolutTaskView::OnCommandMessage(WPARAM wParam, LPARAM) {
    Command(static_cast<UINT>(wParam));
    return 0;
}

BOOL CWDAbsolutTaskView::OnCommand(WPARAM wParam, LPARAM lParam) {
    Command(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CWDAbsolutTaskView::UpdateBar() {
    if (m_enableBar) m_enableBar({1, 2, 4}, FirstSelectedRow() >= 0);
}

void CWDAbsolutTaskView::ShowMenu() {
    POINT at{};
    ::GetCursorPos(&at);
    CCustomMenu menu;
    if (!menu.Create()) return;
    if (FirstSelectedRow() >= 0) {
        if (m_enableBar) m_enableBar({1, 2, 4}, true);
        menu.AppendMenu(GetDataHost().LoadText(kMenuEditText).c_str(), 0, kCmdEdit, "ICON_EDIT");
        menu.AppendMenu(GetDataHost().LoadText(kMenuDeleteText).c_str(), 0, kCmdDelete,
                        "ICON_DELETE");
    } else {
        menu.AppendMenu(GetDataHost().LoadText(kMenuAddText).c_str(), 0, kCmdAdd, "ICON_ADD");
    }
    menu.TrackPopupMenu(2, at.x, at.y, this);
}

BOOL CWDAbsolutTaskView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        if (header->code == kAbsoListClick)
            UpdateBar();
        else if (header->code == NM_RCLICK)
            ShowMenu();
        else if (header->code == NM_DBLCLK)
            Command(kCmdEdit);
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}
