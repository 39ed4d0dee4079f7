#include "console/alerts/action_email_set.h"

#include "platform/cstring.h"

namespace alerts {

namespace {

using EmailText = ActionField<CEmailAlertAction, CActionEmailSet, std::string>;

}  // namespace

const std::array<ActionBinding<CEmailAlertAction, CActionEmailSet>, 5> CActionEmailSet::kBindings =
    {{
        {"Email", 4062, ActionControl::kEdit,
         EmailText{&CEmailAlertAction::Email, &CActionEmailSet::m_strExtra}},
        {"EmailList", 900, ActionControl::kReceivers,
         ActionField<CEmailAlertAction, CActionEmailSet, std::vector<int>>{
             &CEmailAlertAction::EmailList, &CActionEmailSet::m_receiverIds}},
        {"EmailTpl", 4063, ActionControl::kTemplates,
         EmailText{&CEmailAlertAction::EmailTpl, &CActionEmailSet::m_strTemplate}},
        {"EmailRecoveryTpl", 4064, ActionControl::kTemplates,
         EmailText{&CEmailAlertAction::EmailRecoveryTpl, &CActionEmailSet::m_strRecoveryTemplate}},
        {"SendSever", 4017, ActionControl::kSenders,
         ActionField<CEmailAlertAction, CActionEmailSet, int>{&CEmailAlertAction::SendSever,
                                                              &CActionEmailSet::m_nSender}},
    }};

void CActionEmailSet::FromAction(const CAlertAction& action) {
    if (const auto* email = dynamic_cast<const CEmailAlertAction*>(&action))
        BindIntoPage<CEmailAlertAction, CActionEmailSet>(kBindings, *email, *this);
}

void CActionEmailSet::IntoAction(CAlertAction& action) const {
    if (auto* email = dynamic_cast<CEmailAlertAction*>(&action))
        BindIntoAction<CEmailAlertAction, CActionEmailSet>(kBindings, *this, *email);
}

int CActionEmailSet::TakeAndCheck() {
    if (!TakeControls()) return -1;
    if (m_nSender == -1) return kTextNoSender;
    if (!HasReceivers()) {
        CString extra(m_strExtra.c_str());
        if (extra.Trim().IsEmpty()) return kTextNoAddress;
        // An address needs an at sign after its first character.
        if (m_strExtra.find('@', 1) == std::string::npos) return kTextBadAddress;
    }
    if (m_strTemplate.empty()) return kTextNoTemplate;
    return 0;
}

}  // namespace alerts
