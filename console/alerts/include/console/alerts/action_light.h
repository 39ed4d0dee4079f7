// CActionLight: the LED panel action's page (template 4018): the panel's address (4003).
#pragma once

#include <array>
#include <string>

#include "console/alerts/action_kind_page.h"
#include "console/alerts/alert_action_binding.h"
#include "console/alerts/led_alert_action.h"

namespace alerts {

// Moves an LED action's single bound property through m_strLedIp: FromAction fills it,
// TakeAndCheck refreshes it from the edit on OK.
class CActionLight : public CActionKindPage {
public:
    static constexpr UINT kTemplate = 4018;
    // A kEdit row must bind std::string members, or std::get in ExchangeBoundEdits throws.
    static const std::array<ActionBinding<CLEDAlertAction, CActionLight>, 1> kBindings;

    CActionLight() : CActionKindPage(kTemplate) {}

    BOOL OnInitDialog() override;
    void FromAction(const CAlertAction& action) override;
    // Copies the member, not the control, so run TakeAndCheck first.
    void IntoAction(CAlertAction& action) const override;
    int TakeAndCheck() override;

    std::string m_strLedIp;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace alerts
