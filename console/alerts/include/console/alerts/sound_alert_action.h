// A sound action (kind 2): the host that plays the sound, the sound, the player program and the
// login on that host. The password is stored for the alert service and never written to a log.
#pragma once

#include "console/alerts/alert_action.h"

namespace alerts {

class CSoundAlertAction : public CAlertAction {
public:
    std::unique_ptr<CAlertAction> Clone() const override;
    void KindToRecord(AlertActionJsonRecord& record) const override;
    void KindFromRecord(const AlertActionJsonRecord& record) override;

    std::string SoundIp;
    std::string SoundName;
    std::string PlayExe;
    std::string SoundUser;
    std::string SoundPwd;

protected:
    bool SaveKind(void*& key) const override;
};

}  // namespace alerts
