#include "console/alerts/led_alert_action.h"

#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"

namespace alerts {

std::unique_ptr<CAlertAction> CLEDAlertAction::Clone() const {
    return std::make_unique<CLEDAlertAction>(*this);
}

bool CLEDAlertAction::SaveKind(void*& key) const {
    return PutKeyPropertyString("LEDIp", LEDIp, key);
}

void CLEDAlertAction::KindToRecord(AlertActionJsonRecord& record) const {
    record.m_strText[0] = LEDIp;
}

void CLEDAlertAction::KindFromRecord(const AlertActionJsonRecord& record) {
    LEDIp = record.m_strText[0];
}

}  // namespace alerts
