// An SNMP-trap action (kind 4): the trap receiver, its community (never written to a log), the
// message template, the trap's OID and the receiver's port.
#pragma once

#include "console/alerts/alert_action.h"

namespace alerts {

class CTrapAlertAction : public CAlertAction {
public:
    std::unique_ptr<CAlertAction> Clone() const override;
    void KindToRecord(AlertActionJsonRecord& record) const override;
    void KindFromRecord(const AlertActionJsonRecord& record) override;

    std::string TrapIp;
    std::string TrapComm;
    std::string TrapTpl;
    std::string TrapOid;
    int Port = 162;

protected:
    bool SaveKind(void*& key) const override;
};

}  // namespace alerts
