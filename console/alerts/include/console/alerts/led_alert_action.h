// An LED-panel action (kind 5): the address of the panel.
#pragma once

#include "console/alerts/alert_action.h"

namespace alerts {

class CLEDAlertAction : public CAlertAction {
public:
    std::unique_ptr<CAlertAction> Clone() const override;
    void KindToRecord(AlertActionJsonRecord& record) const override;
    void KindFromRecord(const AlertActionJsonRecord& record) override;

    std::string LEDIp;

protected:
    bool SaveKind(void*& key) const override;
};

}  // namespace alerts
