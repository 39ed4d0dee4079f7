#include "console/alerts/alert_action_row.h"

#include <algorithm>

#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/script_alert_action.h"
#include "console/alerts/sms_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"
#include "console/core/text_format.h"
#include "console/data/alert_json_record.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr int kTextKindEmail = 34316;
constexpr int kTextKindSms = 33652;
constexpr int kTextKindSound = 33277;
constexpr int kTextKindScript = 34560;
constexpr int kTextKindLed = 34561;
constexpr int kTextSoundDetail = 32900;   // host, sound
constexpr int kTextScriptDetail = 33278;  // where, what
constexpr int kTextScriptLocal = 34317;
constexpr int kTextScriptFile = 32899;
constexpr int kTextTrapDetail = 33928;  // receiver
constexpr int kTextLedDetail = 33776;   // panel
constexpr int kTextStateNormal = 33777;
constexpr int kTextStateWarning = 34681;
constexpr int kTextStateError = 34318;

std::string ReceiversDetail(int kind, const std::vector<int>& ids, const std::string& extra,
                            const ReceiverNameLookup& names) {
    std::string detail;
    for (int id : ids) {
        const std::string name = names ? names(kind, id) : std::string();
        if (!name.empty()) detail += name + "; ";
    }
    detail += extra;
    while (!detail.empty() && detail.back() == ';') detail.pop_back();
    return detail;
}

bool Holds(const std::vector<int>& states, int state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

std::string AlertActionKindName(int kind) {
    CDataHost& host = GetDataHost();
    switch (kind) {
        case kActionEmail:
            return host.LoadText(kTextKindEmail);
        case kActionSms:
            return host.LoadText(kTextKindSms);
        case kActionSound:
            return host.LoadText(kTextKindSound);
        case kActionScript:
            return host.LoadText(kTextKindScript);
        case kActionTrap:
            return "SNMP TRAP";
        case kActionLed:
            return host.LoadText(kTextKindLed);
        default:
            return std::string();
    }
}

AlertActionRow MakeAlertActionRow(const CAlertAction& action, const ReceiverNameLookup& names) {
    CDataHost& host = GetDataHost();
    AlertActionRow row;
    row.kind = AlertActionKindName(action.ActionType);
    if (Holds(action.ActionStat, 1)) row.states += host.LoadText(kTextStateNormal);
    if (Holds(action.ActionStat, 2)) row.states += host.LoadText(kTextStateWarning);
    if (Holds(action.ActionStat, 3)) row.states += host.LoadText(kTextStateError);
    if (const auto* email = dynamic_cast<const CEmailAlertAction*>(&action)) {
        row.detail = ReceiversDetail(kActionEmail, email->EmailList, email->Email, names);
    } else if (const auto* sms = dynamic_cast<const CSmsAlertAction*>(&action)) {
        row.detail = ReceiversDetail(kActionSms, sms->SmsList, sms->Sms, names);
    } else if (const auto* sound = dynamic_cast<const CSoundAlertAction*>(&action)) {
        row.detail =
            FormatText(host.LoadText(kTextSoundDetail), {sound->SoundIp, sound->SoundName});
    } else if (const auto* script = dynamic_cast<const CScriptAlertAction*>(&action)) {
        const std::string where =
            script->isRemote != 0 ? script->RemoteIp : host.LoadText(kTextScriptLocal);
        const std::string what = script->isDll != 0
                                     ? "DLL:" + script->DllName
                                     : host.LoadText(kTextScriptFile) + script->ScriptName;
        row.detail = FormatText(host.LoadText(kTextScriptDetail), {where, what});
    } else if (const auto* trap = dynamic_cast<const CTrapAlertAction*>(&action)) {
        row.detail = FormatText(host.LoadText(kTextTrapDetail), {trap->TrapIp});
    } else if (const auto* led = dynamic_cast<const CLEDAlertAction*>(&action)) {
        row.detail = FormatText(host.LoadText(kTextLedDetail), {led->LEDIp});
    }
    return row;
}

std::string ReadReceiverName(void*& key, int kind, int id) {
    const std::string path = kind == kActionEmail
                                 ? "tongxun\\email\\receive\\email_" + std::to_string(id)
                                 : "tongxun\\SMSCommConfig\\receive\\sms_" + std::to_string(id);
    if (ReopenSubKey(key, path, 8) != kKeyOk) return std::string();
    std::string name = GetKeyPropertyString("Label", "", key);
    if (name.empty() && kind == kActionSms) name = GetKeyPropertyString("m_strName", "", key);
    return name;
}

}  // namespace alerts
