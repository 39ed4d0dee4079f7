#include "console/alerts/action_snmp_set.h"

#include <utility>

#include "console/alerts/alert_template_combo.h"

namespace alerts {

namespace {

using TrapText = ActionField<CTrapAlertAction, CActionSnmpSet, std::string>;

}  // namespace

const std::array<ActionBinding<CTrapAlertAction, CActionSnmpSet>, 5> CActionSnmpSet::kBindings = {{
    {"TrapIp", 4003, ActionControl::kEdit,
     TrapText{&CTrapAlertAction::TrapIp, &CActionSnmpSet::m_strTrapIp}},
    {"TrapComm", 4004, ActionControl::kEdit,
     TrapText{&CTrapAlertAction::TrapComm, &CActionSnmpSet::m_strCommunity}},
    {"TrapOid", 4005, ActionControl::kEdit,
     TrapText{&CTrapAlertAction::TrapOid, &CActionSnmpSet::m_strOid}},
    {"Port", 4006, ActionControl::kNumber,
     ActionField<CTrapAlertAction, CActionSnmpSet, int>{&CTrapAlertAction::Port,
                                                        &CActionSnmpSet::m_nPort}},
    {"TrapTpl", kTemplateCombo, ActionControl::kTemplates,
     TrapText{&CTrapAlertAction::TrapTpl, &CActionSnmpSet::m_strTemplate}},
}};

BEGIN_MESSAGE_MAP(CActionSnmpSet, CActionKindPage)
ON_CBN_SELCHANGE(CActionSnmpSet::kTemplateCombo, OnTemplateChanged)
END_MESSAGE_MAP()

CActionSnmpSet::CActionSnmpSet(AlertTemplateSource templates)
    : CActionKindPage(kTemplate), m_source(std::move(templates)) {
    if (!m_source) m_source = &ServerAlertMessageTemplates;
}

BOOL CActionSnmpSet::OnInitDialog() {
    CActionKindPage::OnInitDialog();
    m_templates = m_source(AlertTemplateFolder::kSms);
    HWND combo = ::GetDlgItem(m_hWnd, kTemplateCombo);
    FillTemplateCombo(combo, m_templates, m_strTemplate);
    if (m_strTemplate.empty()) m_strTemplate = SelectFirstTemplate(combo, m_templates);
    if (m_strCommunity.empty()) m_strCommunity = kDefaultCommunity;
    if (m_strOid.empty()) m_strOid = kDefaultOid;
    if (m_nPort == -1) m_nPort = kDefaultPort;
    UpdateData(FALSE);
    return TRUE;
}

void CActionSnmpSet::DoDataExchange(CDataExchange* pDX) {
    CActionKindPage::DoDataExchange(pDX);
    ExchangeBoundEdits<CTrapAlertAction, CActionSnmpSet>(pDX, kBindings, *this);
}

void CActionSnmpSet::OnTemplateChanged() {
    m_strTemplate = SelectedTemplateKey(::GetDlgItem(m_hWnd, kTemplateCombo), m_templates);
}

void CActionSnmpSet::FromAction(const CAlertAction& action) {
    if (const auto* trap = dynamic_cast<const CTrapAlertAction*>(&action))
        BindIntoPage<CTrapAlertAction, CActionSnmpSet>(kBindings, *trap, *this);
}

void CActionSnmpSet::IntoAction(CAlertAction& action) const {
    if (auto* trap = dynamic_cast<CTrapAlertAction*>(&action))
        BindIntoAction<CTrapAlertAction, CActionSnmpSet>(kBindings, *this, *trap);
}

int CActionSnmpSet::TakeAndCheck() {
    if (m_hWnd != nullptr && !UpdateData(TRUE)) return -1;
    if (m_strTrapIp.empty()) return kTextNoAddress;
    if (m_strCommunity.empty()) return kTextNoCommunity;
    if (m_strOid.empty()) return kTextNoOid;
    if (m_nPort == -1) return kTextNoPort;
    if (m_strTemplate.empty()) return kTextNoTemplate;
    return 0;
}

}  // namespace alerts
