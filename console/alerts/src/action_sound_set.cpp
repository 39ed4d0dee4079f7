#include "console/alerts/action_sound_set.h"

namespace alerts {

const std::array<ActionBinding<CSoundAlertAction, CActionSoundSet>, 3> CActionSoundSet::kBindings =
    {{
        {"SoundName", 4005, ActionControl::kEdit,
         ActionField<CSoundAlertAction, CActionSoundSet, std::string>{
             &CSoundAlertAction::SoundName, &CActionSoundSet::m_strSoundName}},
        {"SoundUser", 4004, ActionControl::kEdit,
         ActionField<CSoundAlertAction, CActionSoundSet, std::string>{
             &CSoundAlertAction::SoundUser, &CActionSoundSet::m_strSoundUser}},
        {"SoundIp", 4003, ActionControl::kEdit,
         ActionField<CSoundAlertAction, CActionSoundSet, std::string>{
             &CSoundAlertAction::SoundIp, &CActionSoundSet::m_strSoundIp}},
    }};

BOOL CActionSoundSet::OnInitDialog() {
    CActionKindPage::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CActionSoundSet::DoDataExchange(CDataExchange* pDX) {
    CActionKindPage::DoDataExchange(pDX);
    ExchangeBoundEdits<CSoundAlertAction, CActionSoundSet>(pDX, kBindings, *this);
}

void CActionSoundSet::FromAction(const CAlertAction& action) {
    if (const auto* sound = dynamic_cast<const CSoundAlertAction*>(&action))
        BindIntoPage<CSoundAlertAction, CActionSoundSet>(kBindings, *sound, *this);
}

void CActionSoundSet::IntoAction(CAlertAction& action) const {
    if (auto* sound = dynamic_cast<CSoundAlertAction*>(&action))
        BindIntoAction<CSoundAlertAction, CActionSoundSet>(kBindings, *this, *sound);
}

int CActionSoundSet::TakeAndCheck() {
    if (m_hWnd != nullptr && !UpdateData(TRUE)) return -1;
    if (m_strSoundName.empty()) return kTextNoSound;
    if (m_strSoundIp.empty()) return kTextNoHost;
    return 0;
}

}  // namespace alerts
