#include "console/alerts/sms_alert_action.h"

#include "console/alerts/alert_list_text.h"
#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"

namespace alerts {

std::unique_ptr<CAlertAction> CSmsAlertAction::Clone() const {
    return std::make_unique<CSmsAlertAction>(*this);
}

bool CSmsAlertAction::SaveKind(void*& key) const {
    return PutKeyPropertyString("SmsList", JoinAlertNumbers(SmsList), key) &&
           PutKeyPropertyString("Sms", Sms, key) &&
           WriteAlertProperty("SmsSendType", SmsSendType, key) &&
           PutKeyPropertyString("SmsTpl", SmsTpl, key) &&
           PutKeyPropertyString("SmsRecoveryTpl", SmsRecoveryTpl, key);
}

void CSmsAlertAction::KindToRecord(AlertActionJsonRecord& record) const {
    record.m_strText[0] = JoinAlertNumbers(SmsList);
    record.m_strText[1] = Sms;
    record.m_strText[2] = SmsTpl;
    record.m_strText[3] = SmsRecoveryTpl;
    record.m_nIntA = SmsSendType;
}

void CSmsAlertAction::KindFromRecord(const AlertActionJsonRecord& record) {
    SmsList = SplitAlertNumbers(record.m_strText[0]);
    Sms = record.m_strText[1];
    SmsTpl = record.m_strText[2];
    SmsRecoveryTpl = record.m_strText[3];
    SmsSendType = record.m_nIntA;
}

}  // namespace alerts
