#include "console/alerts/email_alert_action.h"

#include "console/alerts/alert_list_text.h"
#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"

namespace alerts {

std::unique_ptr<CAlertAction> CEmailAlertAction::Clone() const {
    return std::make_unique<CEmailAlertAction>(*this);
}

bool CEmailAlertAction::SaveKind(void*& key) const {
    return PutKeyPropertyString("EmailList", JoinAlertNumbers(EmailList), key) &&
           PutKeyPropertyString("Email", Email, key) &&
           PutKeyPropertyString("EmailTpl", EmailTpl, key) &&
           PutKeyPropertyString("EmailRecoveryTpl", EmailRecoveryTpl, key) &&
           WriteAlertProperty("SendSever", SendSever, key);
}

void CEmailAlertAction::KindToRecord(AlertActionJsonRecord& record) const {
    record.m_strText[0] = JoinAlertNumbers(EmailList);
    record.m_strText[1] = Email;
    record.m_strText[2] = EmailTpl;
    record.m_strText[3] = EmailRecoveryTpl;
    record.m_nIntA = SendSever;
}

void CEmailAlertAction::KindFromRecord(const AlertActionJsonRecord& record) {
    EmailList = SplitAlertNumbers(record.m_strText[0]);
    Email = record.m_strText[1];
    EmailTpl = record.m_strText[2];
    EmailRecoveryTpl = record.m_strText[3];
    SendSever = record.m_nIntA;
}

}  // namespace alerts
