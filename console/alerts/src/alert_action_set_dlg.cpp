#include "console/alerts/alert_action_set_dlg.h"

#include <utility>

#include "console/alerts/alert_action.h"
#include "console/alerts/alert_policy_form.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace alerts {

BEGIN_MESSAGE_MAP(CAlertActionSetDlg, CDSDialog)
ON_MESSAGE(CAlertActionSetDlg::kCloseMessage, OnCloseRequest)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAlertActionSetDlg::CAlertActionSetDlg(CWnd* parent, AlertTemplateSource templates)
    : CDSDialog(kTemplate, parent),
      m_email(templates),
      m_sms(templates),
      m_snmp(std::move(templates)),
      m_canOperate(&CurrentUserCanOperateAlertGroup),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CAlertActionSetDlg::~CAlertActionSetDlg() = default;

const CActionKindPage* CAlertActionSetDlg::KindPage() const {
    switch (m_nKind) {
        case kActionEmail:
            return &m_email;
        case kActionSms:
            return &m_sms;
        case kActionSound:
            return &m_sound;
        case kActionScript:
            return &m_script;
        case kActionTrap:
            return &m_snmp;
        case kActionLed:
            return &m_light;
        default:
            return nullptr;
    }
}

CActionKindPage* CAlertActionSetDlg::KindPage() {
    return const_cast<CActionKindPage*>(std::as_const(*this).KindPage());
}

BOOL CAlertActionSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    CRect client;
    GetClientRect(&client);
    m_sheet.Create(
        WS_CHILD | WS_VISIBLE,
        CRect(kMargin, kMargin, client.Width() - kMargin, client.Height() - kBottomMargin), this,
        kSheetId);
    m_policy.Create(CAlertPloySet::kTemplate, this);
    m_sheet.AddPage(&m_policy, host.LoadText(kTextPolicyTab).c_str());
    if (CActionKindPage* page = KindPage()) {
        const KindTexts& texts = kKindTexts[static_cast<std::size_t>(m_nKind)];
        SetTitleText(host.LoadText(texts.title).c_str());
        page->Create(page->m_lpszTemplateName, this);
        m_sheet.AddPage(page, host.LoadText(texts.tab).c_str());
    }
    m_sheet.SetActivePage(0);
    m_sheet.GetTabCtrl().Invalidate();
    const std::string ok = m_bEdit ? host.LoadText(kTextEditButton) : host.LoadText(kTextAddButton);
    SetDlgItemText(IDOK, ok.c_str());
    if (m_bEdit && GetDlgItem(IDOK) != nullptr)
        GetDlgItem(IDOK)->EnableWindow(m_canOperate && m_canOperate(m_nGroupId));
    // The pages' controls first drew before their skin took them over and before the sheet
    // placed the pages: left so, the policy page showed its labels as blank boxes.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void CAlertActionSetDlg::LoadAction(const CAlertAction& action) {
    PolicyFromAction(action, m_policy.m_form);
    if (CActionKindPage* page = KindPage()) page->FromAction(action);
}

std::unique_ptr<CAlertAction> CAlertActionSetDlg::BuildAction() const {
    std::unique_ptr<CAlertAction> action = CreateAlertAction(m_nKind);
    if (!action) return action;
    action->ActionType = m_nKind;
    action->enabled = 1;
    ApplyPolicy(m_policy.m_form, *action);
    if (const CActionKindPage* page = KindPage()) page->IntoAction(*action);
    action->ActionLabel.clear();
    return action;
}

void CAlertActionSetDlg::OnOK() {
    UpdateData(TRUE);
    m_policy.TakeControls();
    CActionKindPage* page = KindPage();
    const int refused = page != nullptr ? page->TakeAndCheck() : 0;
    if (refused > 0 && m_refuse) m_refuse(GetDataHost().LoadText(refused));
    if (refused != 0) return;
    EndDialog(IDOK);
}

LRESULT CAlertActionSetDlg::OnCloseRequest(WPARAM, LPARAM) {
    // The actions page sits in the definition sheet's tab strip: the sheet's dialog is the
    // parent of the page's parent.
    if (m_pOwner != nullptr && m_pOwner->GetParent() != nullptr)
        if (CWnd* sheet = m_pOwner->GetParent()->GetParent())
            sheet->PostMessage(kCloseMessage, 0, 0);
    EndDialog(IDCANCEL);
    return 0;
}

void CAlertActionSetDlg::OnDestroy() {
    // The pages are ours: they go before the dialog's window.
    for (CWnd* page : {static_cast<CWnd*>(&m_policy), static_cast<CWnd*>(KindPage())})
        if (page != nullptr && page->m_hWnd != nullptr) page->DestroyWindow();
    CDSDialog::OnDestroy();
}

}  // namespace alerts
