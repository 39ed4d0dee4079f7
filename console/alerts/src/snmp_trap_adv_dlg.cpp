#include "console/alerts/snmp_trap_adv_dlg.h"

#include "console/alerts/snmp_trap_notify_id_dlg.h"

namespace {

std::string TrimmedTrapId(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSnmpTrapAdvDlg, CDSDialog)
ON_BN_CLICKED(CSnmpTrapAdvDlg::kAddInclude, OnAddInclude)
ON_BN_CLICKED(CSnmpTrapAdvDlg::kAddExclude, OnAddExclude)
ON_BN_CLICKED(CSnmpTrapAdvDlg::kRemoveInclude, OnRemoveInclude)
ON_BN_CLICKED(CSnmpTrapAdvDlg::kRemoveExclude, OnRemoveExclude)
END_MESSAGE_MAP()

CSnmpTrapAdvDlg::CSnmpTrapAdvDlg()
    : CDSDialog(kTemplate), m_askId([](CWnd* owner, std::string& id) {
          // Made on the heap and freed after, as every small dialog of the page.
          auto dialog = std::make_unique<CSnmpTrapNotifyIdDlg>(owner);
          dialog->m_pText = &id;
          return dialog->DoModal() == IDOK;
      }) {}

void CSnmpTrapAdvDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIncludeList, m_lstInclude);
    DDX_Control(pDX, kExcludeList, m_lstExclude);
    DDX_Control(pDX, kAddInclude, m_btnAddInclude);
    DDX_Control(pDX, kRemoveInclude, m_btnRemoveInclude);
    DDX_Control(pDX, kAddExclude, m_btnAddExclude);
    DDX_Control(pDX, kRemoveExclude, m_btnRemoveExclude);
}

BOOL CSnmpTrapAdvDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

std::vector<std::string> CSnmpTrapAdvDlg::Items(const CDSListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        const char* text = list.GetText(i);
        items.emplace_back(text != nullptr ? text : "");
    }
    return items;
}

bool CSnmpTrapAdvDlg::AddId(CDSListBox& list, const std::string& typed) {
    const std::string id = TrimmedTrapId(typed);
    if (id.empty()) return false;
    for (const std::string& held : Items(list))
        if (held == id) return false;
    return list.AddString(id.c_str()) >= 0;
}

void CSnmpTrapAdvDlg::RemoveSelected(CDSListBox& list) {
    const int selected = list.GetCurSel();
    if (selected < 0) return;
    list.DeleteString(selected);
    const int next = selected > 0 ? selected - 1 : 0;
    if (next < list.GetCount()) list.SetCurSel(next);
}

void CSnmpTrapAdvDlg::AskAndAdd(CDSListBox& list) {
    std::string typed;
    if (!m_askId(this, typed)) return;
    AddId(list, typed);
    list.Invalidate(FALSE);
}

void CSnmpTrapAdvDlg::OnAddInclude() { AskAndAdd(m_lstInclude); }

void CSnmpTrapAdvDlg::OnAddExclude() { AskAndAdd(m_lstExclude); }

void CSnmpTrapAdvDlg::OnRemoveInclude() {
    RemoveSelected(m_lstInclude);
    m_lstInclude.Invalidate(FALSE);
}

void CSnmpTrapAdvDlg::OnRemoveExclude() {
    RemoveSelected(m_lstExclude);
    m_lstExclude.Invalidate(FALSE);
}
