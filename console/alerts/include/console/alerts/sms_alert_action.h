// An SMS action (kind 1): the receivers of the notification settings by id, extra numbers, how
// it is sent, and the message templates for the alert and the return to normal.
#pragma once

#include "console/alerts/alert_action.h"

namespace alerts {

class CSmsAlertAction : public CAlertAction {
public:
    std::unique_ptr<CAlertAction> Clone() const override;
    void KindToRecord(AlertActionJsonRecord& record) const override;
    void KindFromRecord(const AlertActionJsonRecord& record) override;

    std::vector<int> SmsList;  // ids of SMS receivers
    std::string Sms;
    int SmsSendType = 0;
    std::string SmsTpl;  // the template's sub-key name under tongxun\SmsTpl
    std::string SmsRecoveryTpl;

protected:
    bool SaveKind(void*& key) const override;
};

}  // namespace alerts
