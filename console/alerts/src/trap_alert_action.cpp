/*
 * Copies a trap action, writes its fields as properties of a given key, and carries them to and
 * from an alert action record. The texts use the record's numbered slots 0 to 3 and the port its
 * first integer. The sound action puts other fields in the same slots, so a record makes sense
 * only together with its action's kind.
 */
#include "console/alerts/trap_alert_action.h"

#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"

namespace alerts {

std::unique_ptr<CAlertAction> CTrapAlertAction::Clone() const {
    return std::make_unique<CTrapAlertAction>(*this);
}

bool CTrapAlertAction::SaveKind(void*& key) const {
    // A failed write ends the chain, so the port is written only after all four texts were.
    return PutKeyPropertyString("TrapIp", TrapIp, key) &&
           PutKeyPropertyString("TrapComm", TrapComm, key) &&
           PutKeyPropertyString("TrapTpl", TrapTpl, key) &&
           PutKeyPropertyString("TrapOid", TrapOid, key) && WriteAlertProperty("Port", Port, key);
}

void CTrapAlertAction::KindToRecord(AlertActionJsonRecord& record) const {
    record.m_strText[0] = TrapIp;
    record.m_strText[1] = TrapComm;
    record.m_strText[2] = TrapTpl;
    record.m_strText[3] = TrapOid;
    record.m_nIntA = Port;
}

void CTrapAlertAction::KindFromRecord(const AlertActionJsonRecord& record) {
    TrapIp = record.m_strText[0];
    TrapComm = record.m_strText[1];
    TrapTpl = record.m_strText[2];
    TrapOid = record.m_strText[3];
    Port = record.m_nIntA;
}

}  // namespace alerts
