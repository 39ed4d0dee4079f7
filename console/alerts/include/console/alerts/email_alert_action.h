// An e-mail action (kind 0): the receivers of the notification settings by id, extra addresses,
// the message template and the one for the return to normal, and the sender that sends it.
#pragma once

#include "console/alerts/alert_action.h"

namespace alerts {

class CEmailAlertAction : public CAlertAction {
public:
    std::unique_ptr<CAlertAction> Clone() const override;
    void KindToRecord(AlertActionJsonRecord& record) const override;
    void KindFromRecord(const AlertActionJsonRecord& record) override;

    std::vector<int> EmailList;  // ids of e-mail receivers
    std::string Email;
    std::string EmailTpl;          // the template's sub-key name under tongxun\EmailTpl
    std::string EmailRecoveryTpl;  // the same, for the return to normal
    int SendSever = 0;             // which sender sends

protected:
    bool SaveKind(void*& key) const override;
};

}  // namespace alerts
