#include "console/alerts/script_alert_action.h"

#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"

namespace alerts {

std::unique_ptr<CAlertAction> CScriptAlertAction::Clone() const {
    return std::make_unique<CScriptAlertAction>(*this);
}

bool CScriptAlertAction::SaveKind(void*& key) const {
    return PutKeyPropertyString("ScriptName", ScriptName, key) &&
           PutKeyPropertyString("RemoteIp", RemoteIp, key) &&
           WriteAlertProperty("nPort", nPort, key) &&
           WriteAlertProperty("isRemote", isRemote != 0 ? 1 : 0, key) &&
           WriteAlertProperty("isDll", isDll != 0 ? 1 : 0, key) &&
           PutKeyPropertyString("DllName", DllName, key) &&
           PutKeyPropertyString("DllFucntion", DllFucntion, key) &&
           PutKeyPropertyString("ArguName", ArguName, key);
}

void CScriptAlertAction::KindToRecord(AlertActionJsonRecord& record) const {
    record.m_strText[0] = ScriptName;
    record.m_strText[1] = RemoteIp;
    record.m_strText[2] = DllName;
    record.m_strText[3] = DllFucntion;
    record.m_strText[4] = ArguName;
    record.m_nIntA = nPort;
    record.m_nIntB = isRemote;
    record.m_nIntC = isDll;
}

void CScriptAlertAction::KindFromRecord(const AlertActionJsonRecord& record) {
    ScriptName = record.m_strText[0];
    RemoteIp = record.m_strText[1];
    DllName = record.m_strText[2];
    DllFucntion = record.m_strText[3];
    ArguName = record.m_strText[4];
    nPort = record.m_nIntA;
    isRemote = record.m_nIntB == 1 ? 1 : 0;
    isDll = record.m_nIntC == 1 ? 1 : 0;
}

}  // namespace alerts
