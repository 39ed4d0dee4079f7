#include "console/alerts/action_contact_set.h"

#include <utility>

#include "console/alerts/alert_action_set_dlg.h"
#include "console/alerts/alert_template_combo.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/frame/main_menu_pages.h"
#include "platform/list_controls.h"
#include "platform/win_app.h"

namespace alerts {

namespace {

constexpr DWORD kReceiverShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK;

// The action settings dialog among the page's parent and grandparent (the sheet's dialog).
CWnd* SettingsDialogAbove(CWnd& page) {
    CWnd* window = page.GetParent();
    for (int level = 0; level < 2 && window != nullptr; ++level, window = window->GetParent())
        if (dynamic_cast<CAlertActionSetDlg*>(window) != nullptr) return window;
    return nullptr;
}

void ShowNotificationSettings(int subPage) {
    CWnd* main = AfxGetMainWnd();
    SelectMainMenuPage(CActionContactSet::kSettingsMenuItem, main ? main->m_hWnd : nullptr);
    ShowMainMenuPage(CActionContactSet::kSettingsMenuItem, subPage);
    if (main != nullptr) main->SetForegroundWindow();
}

}  // namespace

CActionContactSet::CActionContactSet(const Layout& layout, AlertTemplateSource templates)
    : CActionKindPage(layout.templateId),
      m_ask([](const std::string& text) {
          return static_cast<int>(ShowNoticeBox(text, std::string(), kYesNo));
      }),
      m_showSettings(&ShowNotificationSettings),
      m_layout(layout),
      m_source(std::move(templates)) {
    if (!m_source) m_source = &ServerAlertMessageTemplates;
}

BOOL CActionContactSet::OnInitDialog() {
    CActionKindPage::OnInitDialog();
    // Receivers, in place of the placeholder.
    CRect place(7, 7, 300, 150);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | kTreeStyle, place, this,
                  m_layout.treeId);
    CDSTreeCtrl::Node* previous = nullptr;
    for (const AlertContact& receiver : AlertReceivers(m_layout.kind)) {
        bool checked = false;
        for (int id : m_receiverIds) checked = checked || id == receiver.id;
        previous = m_tree.InsertItem(receiver.name.c_str(), nullptr, previous, kReceiverShow,
                                     checked ? DSTIS_CHECKED : 0, receiver.name.c_str(), "",
                                     receiver.id, 0, nullptr);
    }
    // Senders: the action's, else the first.
    m_senders = AlertSenders(m_layout.kind);
    HWND senders = ::GetDlgItem(m_hWnd, m_layout.senderCombo);
    ::SendMessage(senders, CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < m_senders.size(); ++i) {
        const LRESULT item = ::SendMessage(senders, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(m_senders[i].name.c_str()));
        if (item < 0) continue;
        ::SendMessage(senders, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
        if (m_senders[i].id == m_nSender)
            ::SendMessage(senders, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
    if (m_nSender == -1 && ::SendMessage(senders, CB_GETCOUNT, 0, 0) > 0) {
        ::SendMessage(senders, CB_SETCURSEL, 0, 0);
        const LRESULT index = ::SendMessage(senders, CB_GETITEMDATA, 0, 0);
        if (index >= 0 && static_cast<std::size_t>(index) < m_senders.size())
            m_nSender = m_senders[static_cast<std::size_t>(index)].id;
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate();
    // Templates: the action's, else the first of each combo.
    m_templates = m_source(m_layout.folder);
    HWND first = ::GetDlgItem(m_hWnd, m_layout.templateCombo);
    HWND recovery = ::GetDlgItem(m_hWnd, m_layout.recoveryCombo);
    FillTemplateCombo(first, m_templates, m_strTemplate);
    FillTemplateCombo(recovery, m_templates, m_strRecoveryTemplate);
    if (m_strTemplate.empty()) m_strTemplate = SelectFirstTemplate(first, m_templates);
    if (m_strRecoveryTemplate.empty())
        m_strRecoveryTemplate = SelectFirstTemplate(recovery, m_templates);
    UpdateData(FALSE);
    return TRUE;
}

void CActionContactSet::DoDataExchange(CDataExchange* pDX) {
    CActionKindPage::DoDataExchange(pDX);
    CString extra(m_strExtra.c_str());
    DDX_Text(pDX, m_layout.extraEdit, extra);
    m_strExtra = extra.GetString();
}

BOOL CActionContactSet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == m_layout.templateCombo) {
        OnTemplateChanged(id, m_strTemplate);
    } else if (code == CBN_SELCHANGE && id == m_layout.recoveryCombo) {
        OnTemplateChanged(id, m_strRecoveryTemplate);
    } else if (code == CBN_SELCHANGE && id == m_layout.senderCombo) {
        OnSenderChanged();
    } else if (code == CBN_DROPDOWN && id == m_layout.senderCombo) {
        OnSenderDropDown();
    }
    return CActionKindPage::OnCommand(wParam, lParam);
}

void CActionContactSet::OnTemplateChanged(int combo, std::string& key) {
    const std::string chosen = SelectedTemplateKey(::GetDlgItem(m_hWnd, combo), m_templates);
    if (!chosen.empty() || !KeepsKeyWithoutSelection()) key = chosen;
}

void CActionContactSet::OnSenderChanged() {
    HWND combo = ::GetDlgItem(m_hWnd, m_layout.senderCombo);
    if (combo == nullptr || !::IsWindowVisible(combo) || m_senders.empty()) return;
    const LRESULT item = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (item < 0) return;
    const LRESULT index = ::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    if (index >= 0 && static_cast<std::size_t>(index) < m_senders.size())
        m_nSender = m_senders[static_cast<std::size_t>(index)].id;
}

void CActionContactSet::OnSenderDropDown() {
    HWND combo = ::GetDlgItem(m_hWnd, m_layout.senderCombo);
    if (combo == nullptr || ::SendMessage(combo, CB_GETCOUNT, 0, 0) > 0) return;
    const int answer = m_ask ? m_ask(GetDataHost().LoadText(m_layout.questionText)) : -1;
    if (answer != kAnswerYes) {
        // The e-mail page closes the list on the button's release, the combo keeping the focus.
        if (m_layout.kind == 0) {
            ::PostMessage(combo, WM_LBUTTONUP, 0, 0);
            ::SetFocus(combo);
        }
        return;
    }
    ::PostMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::PostMessage(combo, WM_LBUTTONUP, 0, 0);
    // Both the settings dialog and the sheet close as cancelled: nothing is kept.
    if (CWnd* dialog = SettingsDialogAbove(*this))
        dialog->PostMessage(CAlertActionSetDlg::kCloseMessage, 0, 0);
    if (m_showSettings) m_showSettings(m_layout.settingsSubPage);
}

void CActionContactSet::CollectCheckedReceivers() {
    m_receiverIds.clear();
    for (const CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = item->pNext)
        if (item->dwState & DSTIS_CHECKED) m_receiverIds.push_back(item->nUser1);
}

bool CActionContactSet::TakeControls() {
    if (m_hWnd == nullptr) return true;
    CollectCheckedReceivers();
    return UpdateData(TRUE) != FALSE;
}

}  // namespace alerts
