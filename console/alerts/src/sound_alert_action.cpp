/*
 * Copies a sound action, writes its five texts as properties of a given key, and carries them to
 * and from an alert action record. The record's text slots are numbered, not named, so
 * KindToRecord and KindFromRecord have to agree on the slot of each field; a change in one needs
 * the same change in the other.
 */
#include "console/alerts/sound_alert_action.h"

#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"

namespace alerts {

std::unique_ptr<CAlertAction> CSoundAlertAction::Clone() const {
    return std::make_unique<CSoundAlertAction>(*this);
}

bool CSoundAlertAction::SaveKind(void*& key) const {
    // The chain stops at the first property that fails to be written: the ones after it are not
    // tried and the caller gets false.
    return PutKeyPropertyString("SoundIp", SoundIp, key) &&
           PutKeyPropertyString("SoundName", SoundName, key) &&
           PutKeyPropertyString("PlayExe", PlayExe, key) &&
           PutKeyPropertyString("SoundUser", SoundUser, key) &&
           PutKeyPropertyString("SoundPwd", SoundPwd, key);
}

void CSoundAlertAction::KindToRecord(AlertActionJsonRecord& record) const {
    record.m_strText[0] = SoundIp;
    record.m_strText[1] = SoundName;
    record.m_strText[2] = PlayExe;
    record.m_strText[3] = SoundUser;
    record.m_strText[4] = SoundPwd;
}

void CSoundAlertAction::KindFromRecord(const AlertActionJsonRecord& record) {
    SoundIp = record.m_strText[0];
    SoundName = record.m_strText[1];
    PlayExe = record.m_strText[2];
    SoundUser = record.m_strText[3];
    SoundPwd = record.m_strText[4];
}

}  // namespace alerts
