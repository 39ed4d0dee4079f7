#include "console/administration/dw_task_visa_view.h"

#include <algorithm>
#include <utility>

#include "console/administration/task_visa_manage.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "platform/message_box.h"

namespace {

constexpr DWORD kVisaRowsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr UINT kVisaListClick = 513;
constexpr int kVisaNameWidth = 130;
constexpr int kVisaDesWidth = 500;

}  // namespace

IMPLEMENT_DYNAMIC(CDWTaskVisaView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CDWTaskVisaView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CDWTaskVisaView::kRefreshMessage, OnRefresh)
ON_MESSAGE(CDWTaskVisaView::kChangedMessage, OnChanged)
ON_MESSAGE(CDWTaskVisaView::kCommandMessage, OnCommandMessage)
END_MESSAGE_MAP()

CDWTaskVisaView::CDWTaskVisaView()
    : m_service([] { return RangeScheduleService::ForLogin(); }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_edit([this](CRangeSch& record, bool editing) {
          CTaskVisaManage dialog(this);
          if (editing) dialog.m_strTitle = GetDataHost().LoadText(kEditTitleText);
          dialog.m_strName = record.m_strLabel.c_str();
          dialog.m_strDes = record.m_strDes.c_str();
          memcpy(dialog.m_grid.m_byMark, record.m_byCells, sizeof record.m_byCells);
          if (dialog.DoModal() != IDOK) return false;
          record.m_strLabel = dialog.m_strName.GetString();
          record.m_strDes = dialog.m_strDes.GetString();
          memcpy(record.m_byCells, dialog.m_grid.m_byMark, sizeof record.m_byCells);
          return true;
      }),
      m_enableBar([](const std::vector<int>& positions, bool enable) {
          EnableCommandBarItems(kBarKey, positions.data(), static_cast<int>(positions.size()),
                                enable ? 1 : 0);
      }) {
    m_systemBox = [this](const std::string& text) {
        ::MessageBox(m_hWnd, text.c_str(), "", MB_OK);
    };
}

CDWTaskVisaView::~CDWTaskVisaView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CDWTaskVisaView::Make() {
    return std::make_unique<CDWTaskVisaView>();
}

int CDWTaskVisaView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kVisaRowsStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    m_list.InsertColumn(0, GetDataHost().LoadText(kNameColumnText).c_str(), LVCFMT_LEFT,
                        kVisaNameWidth);
    m_list.InsertColumn(1, GetDataHost().LoadText(kDesColumnText).c_str(), LVCFMT_LEFT,
                        kVisaDesWidth);
    m_list.EnableColumnSort(0);
    m_list.EnableColumnSort(1);
    return 0;
}

void CDWTaskVisaView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, 30, std::max(0, client.Width() - 2), std::max(0, client.Height() - 31));
}

void CDWTaskVisaView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

LRESULT CDWTaskVisaView::OnRefresh(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0 && lParam == 0 && !m_bLoaded) {
        LoadSchedules();
        ShowRows();
        m_bLoaded = true;
    }
    return 0;
}

LRESULT CDWTaskVisaView::OnChanged(WPARAM, LPARAM) {
    if (m_bLoaded) {
        ReloadSchedules();
        ShowRows();
        m_list.UpdateWindow();
    }
    return 0;
}

void CDWTaskVisaView::ShowRows() {
    m_list.Relayout();
    m_list.Invalidate(FALSE);
}

void CDWTaskVisaView::SetRowTexts(int row, const CRangeSch& record) {
    m_list.SetItemText(row, 0, record.m_strLabel.c_str());
    m_list.SetItemText(row, 1, record.m_strDes.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(record.m_strLabel.c_str()));
    m_list.SetCellSortValue(row, 1, vorn::VariableData(record.m_strDes.c_str()));
}

void CDWTaskVisaView::AppendRow(CRangeSch* record) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), record->m_strLabel.c_str());
    if (row < 0) return;
    SetRowTexts(row, *record);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(record));
}

void CDWTaskVisaView::LoadSchedules() {
    m_list.DeleteAllItems();
    std::vector<std::unique_ptr<CRangeSch>> plans;
    if (!m_service || !m_service().List(plans)) return;  // the list stays empty
    for (auto& plan : plans) {
        m_records.push_back(std::move(plan));
        AppendRow(m_records.back().get());
    }
}

void CDWTaskVisaView::ReloadSchedules() {
    m_list.DeleteAllItems();
    m_records.clear();
    LoadSchedules();
}

void CDWTaskVisaView::FreeRecord(const CRangeSch* record) {
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [record](const auto& held) { return held.get() == record; }),
                    m_records.end());
}

int CDWTaskVisaView::FirstSelectedRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
    return row >= 0 && row < m_list.GetItemCount() ? row : -1;
}

void CDWTaskVisaView::AddSchedule() {
    auto record = std::make_unique<CRangeSch>();
    if (!m_edit || !m_edit(*record, false)) return;
    record->m_nId = -1;
    if (!m_service || !m_service().Save(*record)) {
        m_notice(GetDataHost().LoadText(kNotSavedText), std::string(), 0);
        return;  // the new record is dropped
    }
    m_records.push_back(std::move(record));
    AppendRow(m_records.back().get());
}

void CDWTaskVisaView::EditSchedule() {
    const int row = FirstSelectedRow();
    if (row < 0) return;
    auto* record = reinterpret_cast<CRangeSch*>(m_list.GetItemData(row));
    if (record == nullptr) return;
    if (record->m_nId == kFixedPlan) {
        m_notice(GetDataHost().LoadText(kFixedNoEditText), std::string(), 0);
        return;
    }
    CRangeSch edited = *record;
    if (!m_edit || !m_edit(edited, true)) return;
    record->m_strLabel = edited.m_strLabel;
    record->m_strDes = edited.m_strDes;
    memcpy(record->m_byCells, edited.m_byCells, sizeof record->m_byCells);
    if (m_service && m_service().Save(*record))
        SetRowTexts(row, *record);
    else
        m_notice(GetDataHost().LoadText(kNotSavedText), std::string(), 0);
}

void CDWTaskVisaView::DeleteSchedules() {
    if (FirstSelectedRow() >= 0 && m_notice(GetDataHost().LoadText(kDeleteQuestion),
                                            GetDataHost().LoadText(kDeleteCaption), 1) != kOk)
        return;  // Cancel, or no box: nothing is deleted
    if (m_enableBar) m_enableBar({1, 2}, false);
    std::vector<int> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(row);
    if (rows.empty() || !m_service) return;
    const RangeScheduleService service = m_service();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        auto* record = reinterpret_cast<CRangeSch*>(m_list.GetItemData(*it));
        if (record == nullptr) continue;
        if (record->m_nId == kFixedPlan) {
            m_notice(GetDataHost().LoadText(kFixedNoDeleteText), std::string(), 0);
            continue;
        }
        const RangeScheduleService::DeleteResult result = service.Delete(record->m_nId);
        if (result == RangeScheduleService::DeleteResult::kUnreachable) break;
        if (result == RangeScheduleService::DeleteResult::kDeleted) {
            m_list.DeleteItem(*it);
            FreeRecord(record);
        } else if (m_systemBox) {
            m_systemBox(kDeleteErrorText);
        }
    }
}

bool CDWTaskVisaView::Command(UINT id) {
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

LRESULT CDWTaskVisaView::OnCommandMessage(WPARAM wParam, LPARAM) {
    Command(static_cast<UINT>(wParam));
    return 0;
}

BOOL CDWTaskVisaView::OnCommand(WPARAM wParam, LPARAM lParam) {
    Command(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CDWTaskVisaView::UpdateBar() {
    if (m_enableBar) m_enableBar({1, 2}, FirstSelectedRow() >= 0);
}

BOOL CDWTaskVisaView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        if (header->code == kVisaListClick) {
            UpdateBar();
        } else if (header->code == NM_RCLICK) {
            UpdateBar();
            POINT at{};
            ::GetCursorPos(&at);
            CCustomMenu menu;
            if (menu.Create()) {
                menu.LoadMenu(kBarKey);
                menu.TrackPopupMenu(2, at.x, at.y, this);
            }
        } else if (header->code == NM_DBLCLK) {
            Command(kCmdEdit);
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}
