// CActionSoundSet: the sound action's page (template 4017): the sound played (4005), the
// player's user (4004, "2198" for a new action) and the host that plays it (4003, "127.0.0.1").
// The player and its password are the alert service's and are not shown: an edit keeps them.
#pragma once

#include <array>
#include <string>

#include "console/alerts/action_kind_page.h"
#include "console/alerts/alert_action_binding.h"
#include "console/alerts/sound_alert_action.h"

namespace alerts {

class CActionSoundSet : public CActionKindPage {
public:
    static constexpr UINT kTemplate = 4017;
    static constexpr int kTextNoSound = 33029;
    static constexpr int kTextNoHost = 33525;
    static const std::array<ActionBinding<CSoundAlertAction, CActionSoundSet>, 3> kBindings;

    CActionSoundSet() : CActionKindPage(kTemplate) {}

    BOOL OnInitDialog() override;
    void FromAction(const CAlertAction& action) override;
    void IntoAction(CAlertAction& action) const override;
    int TakeAndCheck() override;

    std::string m_strSoundName;
    std::string m_strSoundUser = "2198";
    std::string m_strSoundIp = "127.0.0.1";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace alerts
