#include "console/alerts/snmp_trap_rule_dlg.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "skin/controls/ds_property_sheet.h"

namespace {

std::string TrapDlgText(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text.GetString();
}

}  // namespace

CSnmpTrapRuleDlg::CSnmpTrapRuleDlg(SnmpTrapRule* rule, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_pRule(rule),
      m_bEdit(rule != nullptr) {}

CSnmpTrapRuleDlg::~CSnmpTrapRuleDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CSnmpTrapRuleDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CDataHost& host = GetDataHost();
    SetTitleText(host.LoadText(kTextCaption).c_str());
    SetDlgItemText(IDOK, host.LoadText(m_bEdit ? kTextSave : kTextAdd).c_str());
    CRect client;
    GetClientRect(&client);
    m_pSheet = std::make_unique<CDSPropertySheet>();
    m_pSheet->Create(
        WS_CHILD | WS_VISIBLE,
        CRect(client.left + 10, client.top + 10, client.right - 10, client.bottom - 40), this,
        kSheetId);
    m_base.CreatePage(this);
    m_adv.CreatePage(this);
    m_pSheet->AddPage(&m_base, host.LoadText(kTextBaseTab).c_str());
    m_pSheet->AddPage(&m_adv, host.LoadText(kTextAdvancedTab).c_str());
    m_pSheet->SetActivePage(0);
    m_pSheet->Invalidate(TRUE);
    m_pSheet->ShowActivePage();
    if (m_bEdit) {
        m_base.SetDlgItemText(CSnmpTrapBaseDlg::kKey, m_pRule->m_strKey.c_str());
        m_base.SetDlgItemText(CSnmpTrapBaseDlg::kName, m_pRule->m_strName.c_str());
        ::CheckDlgButton(m_base.m_hWnd, CSnmpTrapBaseDlg::kRegex, m_pRule->m_bRegex ? 1 : 0);
        ::CheckDlgButton(m_base.m_hWnd, CSnmpTrapBaseDlg::kIgnoreCase,
                         m_pRule->m_bIgnoreCase ? 1 : 0);
        for (const std::string& id : m_pRule->m_includeIds)
            m_adv.m_lstInclude.AddString(id.c_str());
        for (const std::string& id : m_pRule->m_excludeIds)
            m_adv.m_lstExclude.AddString(id.c_str());
    }
    CenterWindow(GetParent());
    // The pages' labels first drew before the sheet placed the pages: draw everything again.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void CSnmpTrapRuleDlg::OnOK() {
    const std::string name = TrapDlgText(m_base, CSnmpTrapBaseDlg::kName);
    if (name.empty()) {
        m_refuse(GetDataHost().LoadText(kTextNoName));
        return;
    }
    SnmpTrapRule* rule = m_pRule;
    if (!m_bEdit) {
        m_pCreated = std::make_unique<SnmpTrapRule>();
        rule = m_pCreated.get();
    }
    rule->m_strName = name;
    rule->m_strKey = TrapDlgText(m_base, CSnmpTrapBaseDlg::kKey);
    rule->m_bRegex = ::IsDlgButtonChecked(m_base.m_hWnd, CSnmpTrapBaseDlg::kRegex) != 0;
    rule->m_bIgnoreCase = ::IsDlgButtonChecked(m_base.m_hWnd, CSnmpTrapBaseDlg::kIgnoreCase) != 0;
    rule->m_includeIds.clear();
    for (const std::string& id : CSnmpTrapAdvDlg::Items(m_adv.m_lstInclude))
        rule->m_includeIds.insert(id);
    rule->m_excludeIds.clear();
    for (const std::string& id : CSnmpTrapAdvDlg::Items(m_adv.m_lstExclude))
        rule->m_excludeIds.insert(id);
    EndDialog(IDOK);
}
