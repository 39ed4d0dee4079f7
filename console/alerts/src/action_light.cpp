#include "console/alerts/action_light.h"

namespace alerts {

const std::array<ActionBinding<CLEDAlertAction, CActionLight>, 1> CActionLight::kBindings = {{
    {"LEDIp", 4003, ActionControl::kEdit,
     ActionField<CLEDAlertAction, CActionLight, std::string>{&CLEDAlertAction::LEDIp,
                                                             &CActionLight::m_strLedIp}},
}};

BOOL CActionLight::OnInitDialog() {
    CActionKindPage::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CActionLight::DoDataExchange(CDataExchange* pDX) {
    CActionKindPage::DoDataExchange(pDX);
    ExchangeBoundEdits<CLEDAlertAction, CActionLight>(pDX, kBindings, *this);
}

void CActionLight::FromAction(const CAlertAction& action) {
    if (const auto* led = dynamic_cast<const CLEDAlertAction*>(&action))
        BindIntoPage<CLEDAlertAction, CActionLight>(kBindings, *led, *this);
}

void CActionLight::IntoAction(CAlertAction& action) const {
    if (auto* led = dynamic_cast<CLEDAlertAction*>(&action))
        BindIntoAction<CLEDAlertAction, CActionLight>(kBindings, *this, *led);
}

int CActionLight::TakeAndCheck() { return m_hWnd != nullptr && !UpdateData(TRUE) ? -1 : 0; }

}  // namespace alerts
