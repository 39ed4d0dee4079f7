#include "console/alerts/alert_action_list.h"

#include <algorithm>

#include "console/alerts/action_choose_dlg.h"
#include "console/alerts/alert_action.h"
#include "console/alerts/alert_action_set_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"

namespace alerts {

namespace {

constexpr DWORD kActionListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                   LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;

// A receiver's name from the console's server, through a leased ZQ_INI handle.
std::string ServerReceiverName(int kind, int id) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1)
        return std::string();
    return ReadReceiverName(lease.Key(), kind, id);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAlertActionList, CDSDialog)
ON_BN_CLICKED(CAlertActionList::kAddButton, OnAdd)
ON_BN_CLICKED(CAlertActionList::kEditButton, OnEdit)
ON_BN_CLICKED(CAlertActionList::kDeleteButton, OnDelete)
END_MESSAGE_MAP()

CAlertActionList::CAlertActionList()
    : CDSDialog(kTemplate, nullptr),
      m_canOperate(&CurrentUserCanOperateAlertGroup),
      m_ask([](const std::string& text, const std::string& caption) {
          return static_cast<int>(ShowNoticeBox(text, caption, kYesNo));
      }),
      m_names(&ServerReceiverName),
      m_chooseKind([](CWnd* owner) {
          CActionChooseDlg chooser(owner);
          chooser.DoModal();
          return chooser.m_bChosen ? chooser.m_nKind : -1;
      }),
      m_runSettings([](CAlertActionSetDlg& dialog) { return dialog.DoModal(); }) {}

CAlertActionList::~CAlertActionList() = default;

BOOL CAlertActionList::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_list.Create(kActionListStyle, kListRect, this, kListId);
    m_list.SetRowHeight(kRowHeight);
    CDataHost& host = GetDataHost();
    // The second insertion at 1 moves the states to the right of the detail.
    m_list.InsertColumn(0, host.LoadText(kTextKindColumn).c_str(), LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(1, host.LoadText(kTextStatesColumn).c_str(), LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(1, host.LoadText(kTextDetailColumn).c_str(), LVCFMT_LEFT, kColumnWidth);
    return TRUE;
}

void CAlertActionList::EnableButton(int id, bool enable) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(enable ? TRUE : FALSE);
}

void CAlertActionList::LoadOnce() {
    if (m_bLoaded || m_hWnd == nullptr) return;
    FillList();
    if (m_bRightsCheck) {
        const bool allowed = m_canOperate && m_canOperate(m_nGroupId);
        EnableButton(kAddButton, allowed);
        if (!allowed) SetDlgItemText(kEditButton, GetDataHost().LoadText(kTextViewButton).c_str());
    }
    m_bLoaded = true;
}

void CAlertActionList::FillList() {
    if (m_list.m_hWnd == nullptr) return;
    m_list.DeleteAllItems();
    for (const auto& action : m_edit.Actions()) {
        const AlertActionRow texts = MakeAlertActionRow(*action, m_names);
        const int row = m_list.InsertItem(m_list.GetItemCount(), texts.kind.c_str());
        if (row < 0) continue;
        m_list.SetItemText(row, 2, texts.states.c_str());
        m_list.SetItemText(row, 1, texts.detail.c_str());
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(action.get()));
    }
    m_list.Invalidate();
}

const CAlertAction* CAlertActionList::Current() const {
    return CurrentIndex() >= 0 ? m_pCurrent : nullptr;
}

std::ptrdiff_t CAlertActionList::CurrentIndex() const {
    const auto& actions = m_edit.Actions();
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].get() == m_pCurrent) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void CAlertActionList::OnAdd() {
    const int kind = m_chooseKind ? m_chooseKind(this) : -1;
    if (kind >= kActionEmail && kind <= kActionLed) {
        CAlertActionSetDlg dialog(this, m_templates);
        dialog.m_pOwner = this;
        dialog.m_nKind = kind;
        if (m_runSettings && m_runSettings(dialog) == IDOK) ApplySettings(dialog, kind, false);
    }
    FillList();
}

void CAlertActionList::OnEdit() {
    const CAlertAction* current = Current();
    if (current == nullptr) return;
    CAlertActionSetDlg dialog(this, m_templates);
    dialog.m_pOwner = this;
    dialog.m_bEdit = true;
    dialog.m_nGroupId = m_nGroupId;
    dialog.m_nKind = current->ActionType;
    dialog.LoadAction(*current);
    if (m_runSettings && m_runSettings(dialog) == IDOK) ApplySettings(dialog, dialog.m_nKind, true);
    FillList();
    m_pCurrent = nullptr;
}

bool CAlertActionList::ApplySettings(CAlertActionSetDlg& dialog, int kind, bool edit) {
    dialog.m_nKind = kind;
    std::unique_ptr<CAlertAction> action = dialog.BuildAction();
    if (!action) return false;
    if (!edit) {
        m_edit.Append(std::move(action));
        return true;
    }
    const std::ptrdiff_t index = CurrentIndex();
    if (index < 0) return false;
    m_pCurrent = nullptr;
    return m_edit.Replace(static_cast<std::size_t>(index), std::move(action));
}

std::vector<std::size_t> CAlertActionList::SelectedRows() {
    std::vector<std::size_t> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        if (row >= 0) rows.push_back(static_cast<std::size_t>(row));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CAlertActionList::OnDelete() {
    const std::vector<std::size_t> rows = SelectedRows();
    if (!rows.empty()) {
        CDataHost& host = GetDataHost();
        const int answer =
            m_ask ? m_ask(host.LoadText(kTextDeleteQuestion), host.LoadText(kTextDeleteCaption))
                  : -1;
        if (!DeleteConfirmed(answer)) return;
        // Rows whose item data is an action of the page; the rows follow the actions' order.
        std::vector<std::size_t> indexes;
        const auto& actions = m_edit.Actions();
        for (std::size_t row : rows) {
            const auto* data =
                reinterpret_cast<const CAlertAction*>(m_list.GetItemData(static_cast<int>(row)));
            for (std::size_t i = 0; i < actions.size(); ++i)
                if (actions[i].get() == data) indexes.push_back(i);
        }
        // The current action may be among them: nothing is current after a delete.
        m_pCurrent = nullptr;
        m_edit.Delete(indexes);
        FillList();
    }
    m_list.Invalidate();
    EnableButton(kDeleteButton, false);
}

void CAlertActionList::OnListClick() {
    const std::vector<std::size_t> rows = SelectedRows();
    if (rows.empty()) {
        EnableButton(kDeleteButton, false);
        EnableButton(kEditButton, false);
        return;
    }
    m_pCurrent =
        reinterpret_cast<const CAlertAction*>(m_list.GetItemData(static_cast<int>(rows.front())));
    EnableButton(kDeleteButton, m_canOperate && m_canOperate(m_nGroupId));
    EnableButton(kEditButton, true);
}

BOOL CAlertActionList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        switch (header->code) {
            case DSLN_LBUTTONDOWN:
                OnListClick();
                break;
            case NM_DBLCLK:
                if (!SelectedRows().empty()) {
                    OnListClick();
                    OnEdit();
                }
                break;
            default:
                break;
        }
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

}  // namespace alerts
