/*
 * Shows the two-page dialog that adds or edits a syslog rule. OnInitDialog builds the sheet and
 * its pages, then fills them from the given rule or with defaults. On OK the controls are read
 * into a plain form, which is checked and then applied to the rule; a refused form leaves the
 * dialog open and the rule untouched. The rule form functions hold the checks and the storing, so
 * this class deals with windows alone.
 */
#include "console/alerts/syslog_rule_dlg.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "skin/controls/ds_property_sheet.h"

namespace {

// Reads a control by id into a std::string; an empty control gives an empty string, which the form
// check relies on.
std::string SyslogDlgText(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text.GetString();
}

}  // namespace

// A null rule means adding: OnOK then creates one in m_pCreated. Otherwise the caller's rule is
// edited in place, so it has to outlive the dialog.
CSyslogRuleDlg::CSyslogRuleDlg(SyslogRule* rule, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_pRule(rule),
      m_bEdit(rule != nullptr) {}

CSyslogRuleDlg::~CSyslogRuleDlg() {
    // The pages are children of the dialog: the window goes before the pages.
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CSyslogRuleDlg::OnInitDialog() {
    // The base class has to succeed first, as everything below needs the dialog's window and
    // controls.
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CDataHost& host = GetDataHost();
    SetDlgItemText(IDOK, host.LoadText(m_bEdit ? kTextSave : kTextAdd).c_str());
    CRect client;
    GetClientRect(&client);
    m_pSheet = std::make_unique<CDSPropertySheet>();
    // The sheet keeps a margin of 10 on three sides and 40 at the bottom: a client area of 400 by
    // 300 gives a sheet from (10, 10) to (390, 260).
    m_pSheet->Create(
        WS_CHILD | WS_VISIBLE,
        CRect(client.left + 10, client.top + 10, client.right - 10, client.bottom - 40), this,
        kSheetId);
    // The pages must have their windows before AddPage, and before ShowRule or the defaults below,
    // because creating them fills the lists in which SetCurSel selects.
    m_base.CreatePage(this);
    m_adv.CreatePage(this);
    m_pSheet->AddPage(&m_base, host.LoadText(kTextBaseTab).c_str());
    m_pSheet->AddPage(&m_adv, host.LoadText(kTextAdvancedTab).c_str());
    m_pSheet->SetActivePage(0);
    m_pSheet->Invalidate(TRUE);
    m_pSheet->ShowActivePage();
    if (m_bEdit) {
        ShowRule(*m_pRule);
    } else {
        // A new rule starts with every facility and level selected, so an untouched list already
        // passes the form check.
        m_base.m_cbFacility.SetCurSel(kAllFacilities);
        m_base.m_cbLevel.SetCurSel(kAllLevels);
        m_adv.m_cbPairFacility.SetCurSel(kAllFacilities);
        m_adv.m_cbPairLevel.SetCurSel(kAllLevels);
        ::CheckDlgButton(m_adv.m_hWnd, CSyslogAdvDlg::kPairError, 1);
    }
    CenterWindow(GetParent());
    // The pages' labels first drew before the sheet placed the pages: draw everything again.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void CSyslogRuleDlg::ShowRule(const SyslogRule& rule) {
    m_base.m_cbFacility.SetCurSel(rule.m_nFacility);
    m_base.m_cbLevel.SetCurSel(rule.m_nLevel);
    m_base.SetDlgItemText(CSyslogBaseDlg::kKey, rule.m_strKey.c_str());
    m_base.SetDlgItemText(CSyslogBaseDlg::kName, rule.m_strName.c_str());
    ::CheckDlgButton(m_base.m_hWnd, CSyslogBaseDlg::kRegex, rule.m_bRegex ? 1 : 0);
    ::CheckDlgButton(m_base.m_hWnd, CSyslogBaseDlg::kIgnoreCase, rule.m_bIgnoreCase ? 1 : 0);
    // m_nOperate is 1 for repeat and 2 for pair. With any other value no mode box is ticked and
    // both groups stay disabled, as the page left them.
    if (rule.m_nOperate == 1) {
        m_adv.SetDlgItemText(CSyslogAdvDlg::kRepeatCount, std::to_string(rule.m_nRepeat).c_str());
        m_adv.SetDlgItemText(CSyslogAdvDlg::kDistance, std::to_string(rule.m_nDistance).c_str());
        ::CheckDlgButton(m_adv.m_hWnd, CSyslogAdvDlg::kRepeatMode, 1);
        // Needed after ticking the box from code, since the page's click handler does not run for
        // that.
        m_adv.EnableRepeatControls();
    } else if (rule.m_nOperate == 2) {
        m_adv.m_cbPairFacility.SetCurSel(rule.m_nFacilityPair);
        m_adv.m_cbPairLevel.SetCurSel(rule.m_nLevelPair);
        m_adv.SetDlgItemText(CSyslogAdvDlg::kPairKey, rule.m_strKeyPair.c_str());
        ::CheckDlgButton(m_adv.m_hWnd, CSyslogAdvDlg::kPairRegex, rule.m_bRegexPair ? 1 : 0);
        ::CheckDlgButton(m_adv.m_hWnd, CSyslogAdvDlg::kPairError, rule.m_bPairError ? 1 : 0);
        ::CheckDlgButton(m_adv.m_hWnd, CSyslogAdvDlg::kPairIgnoreCase,
                         rule.m_bPairIgnoreCase ? 1 : 0);
        m_adv.SetDlgItemText(CSyslogAdvDlg::kPairDistance,
                             std::to_string(rule.m_nDistancePair).c_str());
        ::CheckDlgButton(m_adv.m_hWnd, CSyslogAdvDlg::kPairMode, 1);
        m_adv.EnablePairControls();
    }
}

// Reads both modes' controls whatever is ticked; the check and the storing pick the ones that
// count. Numbers stay as text here, so an empty field can still be told from a zero.
alerts::SyslogRuleForm CSyslogRuleDlg::ReadForm() {
    alerts::SyslogRuleForm form;
    form.name = SyslogDlgText(m_base, CSyslogBaseDlg::kName);
    form.facility = m_base.m_cbFacility.GetCurSel();
    form.level = m_base.m_cbLevel.GetCurSel();
    form.key = SyslogDlgText(m_base, CSyslogBaseDlg::kKey);
    form.regex = ::IsDlgButtonChecked(m_base.m_hWnd, CSyslogBaseDlg::kRegex) != 0;
    form.ignoreCase = ::IsDlgButtonChecked(m_base.m_hWnd, CSyslogBaseDlg::kIgnoreCase) != 0;
    form.repeat = m_adv.RepeatChecked();
    form.pair = m_adv.PairChecked();
    form.repeatCount = SyslogDlgText(m_adv, CSyslogAdvDlg::kRepeatCount);
    form.distance = SyslogDlgText(m_adv, CSyslogAdvDlg::kDistance);
    form.pairFacility = m_adv.m_cbPairFacility.GetCurSel();
    form.pairLevel = m_adv.m_cbPairLevel.GetCurSel();
    form.pairKey = SyslogDlgText(m_adv, CSyslogAdvDlg::kPairKey);
    form.pairRegex = ::IsDlgButtonChecked(m_adv.m_hWnd, CSyslogAdvDlg::kPairRegex) != 0;
    form.pairIgnoreCase = ::IsDlgButtonChecked(m_adv.m_hWnd, CSyslogAdvDlg::kPairIgnoreCase) != 0;
    form.pairError = ::IsDlgButtonChecked(m_adv.m_hWnd, CSyslogAdvDlg::kPairError) != 0;
    form.pairDistance = SyslogDlgText(m_adv, CSyslogAdvDlg::kPairDistance);
    return form;
}

void CSyslogRuleDlg::OnOK() {
    const alerts::SyslogRuleForm form = ReadForm();
    // A refusal is the id of the text to show, and 0 means that the form is accepted. Returning
    // before EndDialog keeps the user's input on screen.
    if (const int refusal = alerts::CheckSyslogRuleForm(form); refusal != 0) {
        m_refuse(GetDataHost().LoadText(int{refusal}));
        return;
    }
    if (!m_bEdit) {
        m_pCreated = std::make_unique<SyslogRule>();
        alerts::ApplySyslogRuleForm(form, *m_pCreated);
    } else {
        // This is the one place where the caller's rule changes, so Cancel leaves it as it was.
        alerts::ApplySyslogRuleForm(form, *m_pRule);
    }
    EndDialog(IDOK);
}
