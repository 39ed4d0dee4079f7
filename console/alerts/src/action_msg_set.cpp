#include "console/alerts/action_msg_set.h"

#include "platform/cstring.h"

namespace alerts {

namespace {

using SmsText = ActionField<CSmsAlertAction, CActionMsgSet, std::string>;

}  // namespace

const std::array<ActionBinding<CSmsAlertAction, CActionMsgSet>, 5> CActionMsgSet::kBindings = {{
    {"Sms", 4013, ActionControl::kEdit, SmsText{&CSmsAlertAction::Sms, &CActionMsgSet::m_strExtra}},
    {"SmsList", 901, ActionControl::kReceivers,
     ActionField<CSmsAlertAction, CActionMsgSet, std::vector<int>>{&CSmsAlertAction::SmsList,
                                                                   &CActionMsgSet::m_receiverIds}},
    {"SmsTpl", 4014, ActionControl::kTemplates,
     SmsText{&CSmsAlertAction::SmsTpl, &CActionMsgSet::m_strTemplate}},
    {"SmsRecoveryTpl", 4015, ActionControl::kTemplates,
     SmsText{&CSmsAlertAction::SmsRecoveryTpl, &CActionMsgSet::m_strRecoveryTemplate}},
    {"SmsSendType", 4016, ActionControl::kSenders,
     ActionField<CSmsAlertAction, CActionMsgSet, int>{&CSmsAlertAction::SmsSendType,
                                                      &CActionMsgSet::m_nSender}},
}};

void CActionMsgSet::FromAction(const CAlertAction& action) {
    if (const auto* sms = dynamic_cast<const CSmsAlertAction*>(&action))
        BindIntoPage<CSmsAlertAction, CActionMsgSet>(kBindings, *sms, *this);
}

void CActionMsgSet::IntoAction(CAlertAction& action) const {
    if (auto* sms = dynamic_cast<CSmsAlertAction*>(&action))
        BindIntoAction<CSmsAlertAction, CActionMsgSet>(kBindings, *this, *sms);
}

int CActionMsgSet::TakeAndCheck() {
    if (!TakeControls()) return -1;
    CString extra(m_strExtra.c_str());
    if (!HasReceivers() && extra.Trim().IsEmpty()) return kTextNoNumber;
    if (m_nSender == -1) return kTextNoSender;
    if (m_strTemplate.empty()) return kTextNoTemplate;
    return 0;
}

}  // namespace alerts
