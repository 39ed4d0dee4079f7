#include "console/alerts/alert_action.h"

#include "alert_key_modes.h"
#include "console/alerts/alert_list_text.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/script_alert_action.h"
#include "console/alerts/sms_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"
#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

std::string ActionKeyPath(const std::string& rulePath, int id) {
    return rulePath + "\\Action" + std::to_string(id);
}

}  // namespace

bool WriteAlertProperty(const std::string& name, int value, void*& key) {
    return PutKeyPropertyInt(name, value, key);
}

bool CAlertAction::SaveCommon(CAlertAction& action, void*& key, const std::string& rulePath) {
    if (action.enabled == 0) return true;
    if (ReopenSubKey(key, rulePath, kOpenPath) != kKeyOk) return false;
    if (action.ActionId == -1) {
        action.ActionId = GetKeyPropertyInt("ActionMax", 1, key);
        if (!WriteAlertProperty("ActionMax", action.ActionId + 1, key)) return false;
        std::string name = "Action" + std::to_string(action.ActionId);
        if (AppendSubKey(key, name) != kKeyOk) return false;
    } else {
        std::string name = "Action" + std::to_string(action.ActionId);
        const int made = AppendSubKey(key, name);
        if (made != kKeyOk && made != kSubKeyExists) return false;
    }
    if (ReopenSubKey(key, ActionKeyPath(rulePath, action.ActionId), kOpenPath) != kKeyOk)
        return false;
    return WriteAlertProperty("ActionId", action.ActionId, key) &&
           WriteAlertProperty("ActionType", action.ActionType, key) &&
           PutKeyPropertyString("ActionStat", JoinAlertNumbers(action.ActionStat), key) &&
           PutKeyPropertyString("ActionLabel", action.ActionLabel, key) &&
           WriteAlertProperty("ActionCondition", action.ActionCondition, key) &&
           PutKeyPropertyString("ActionParam", action.ActionParam, key) &&
           WriteAlertProperty("ActionStopNum", action.ActionStopNum, key) &&
           WriteAlertProperty("sendbeOk", action.sendbeOk != 0 ? 1 : 0, key) &&
           WriteAlertProperty("useflow", action.useflow != 0 ? 1 : 0, key) &&
           WriteAlertProperty("caltime", action.caltime, key) &&
           WriteAlertProperty("maxnum", action.maxnum, key) &&
           WriteAlertProperty("outtime", action.outtime, key) &&
           WriteAlertProperty("netouttime", action.netouttime, key) &&
           WriteAlertProperty("flowintvtime", action.flowintvtime, key) &&
           WriteAlertProperty("noticeatime", action.noticeatime, key);
}

bool CAlertAction::Save(void*& key, const std::string& rulePath) {
    if (enabled == 0) return true;
    if (!SaveCommon(*this, key, rulePath)) return false;
    if (ReopenSubKey(key, ActionKeyPath(rulePath, ActionId), kOpenPath) != kKeyOk) return false;
    return SaveKind(key);
}

void CAlertAction::ToRecord(AlertActionJsonRecord& record) const {
    record.ActionId = ActionId;
    record.ActionType = ActionType;
    record.ActionStat = JoinAlertNumbers(ActionStat);
    record.ActionLabel = ActionLabel;
    record.ActionCondition = ActionCondition;
    record.ActionParam = ActionParam;
    record.ActionStopNum = ActionStopNum;
    record.sendbeOk = sendbeOk;
    record.useflow = useflow;
    record.caltime = caltime;
    record.maxnum = maxnum;
    record.outtime = outtime;
    record.netouttime = netouttime;
    record.flowintvtime = flowintvtime;
    record.noticeatime = noticeatime;
    KindToRecord(record);
}

void CAlertAction::FromRecord(const AlertActionJsonRecord& record) {
    ActionId = record.ActionId;
    ActionType = record.ActionType;
    ActionStat = SplitAlertNumbers(record.ActionStat);
    ActionLabel = record.ActionLabel;
    ActionCondition = record.ActionCondition;
    ActionParam = record.ActionParam;
    ActionStopNum = record.ActionStopNum;
    sendbeOk = record.sendbeOk == 1 ? 1 : 0;
    useflow = record.useflow == 1 ? 1 : 0;
    caltime = record.caltime;
    maxnum = record.maxnum;
    outtime = record.outtime;
    netouttime = record.netouttime;
    flowintvtime = record.flowintvtime;
    noticeatime = record.noticeatime;
    KindFromRecord(record);
}

std::unique_ptr<CAlertAction> NewAlertAction(int kind) {
    std::unique_ptr<CAlertAction> action;
    switch (kind) {
        case kActionEmail:
            action = std::make_unique<CEmailAlertAction>();
            break;
        case kActionSms:
            action = std::make_unique<CSmsAlertAction>();
            break;
        case kActionSound:
            action = std::make_unique<CSoundAlertAction>();
            break;
        case kActionScript:
            action = std::make_unique<CScriptAlertAction>();
            break;
        case kActionTrap:
            action = std::make_unique<CTrapAlertAction>();
            break;
        case kActionLed:
            action = std::make_unique<CLEDAlertAction>();
            break;
        default:
            return nullptr;
    }
    action->ActionType = kind;
    return action;
}

std::unique_ptr<CAlertAction> CreateAlertAction(int kind) {
    return NewAlertAction(kind >= kActionSms && kind <= kActionLed ? kind : kActionEmail);
}

}  // namespace alerts
