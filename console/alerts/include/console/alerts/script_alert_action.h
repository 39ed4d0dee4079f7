// A script action (kind 3): a script or a library function the alert service runs, here or on a
// remote host. The console only stores the settings; it runs nothing.
#pragma once

#include "console/alerts/alert_action.h"

namespace alerts {

class CScriptAlertAction : public CAlertAction {
public:
    std::unique_ptr<CAlertAction> Clone() const override;
    void KindToRecord(AlertActionJsonRecord& record) const override;
    void KindFromRecord(const AlertActionJsonRecord& record) override;

    std::string ScriptName;
    std::string RemoteIp;
    int nPort = 2198;
    int isRemote = 0;
    int isDll = 1;
    std::string DllName;
    std::string DllFucntion;
    std::string ArguName;

protected:
    bool SaveKind(void*& key) const override;
};

}  // namespace alerts
