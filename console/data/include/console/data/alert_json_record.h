// Alert rules and their actions as the web service's alert service exchanges them: indented JSON
// objects, members in name order, texts in the console's code page. A rule carries its n-th
// action (n from 1) as the member "Action_<n>", a string holding the action's own JSON text.
// Readers copy a member only when its JSON type matches; others keep their values.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

// Action kinds.
enum AlertActionKind : std::int32_t {
    kActionEmail = 0,
    kActionSms = 1,
    kActionSound = 2,
    kActionScript = 3,
    kActionTrap = 4,
    kActionLed = 5,
};

struct AlertActionJsonRecord {
    std::int32_t ActionId = -1;
    std::int32_t ActionType = 0;
    std::string ActionStat;
    std::string ActionLabel;
    std::int32_t ActionCondition = 0;
    std::string ActionParam;
    std::int32_t ActionStopNum = 0;
    std::int32_t sendbeOk = 0;
    std::int32_t useflow = 0;
    std::int32_t caltime = 0;
    std::int32_t maxnum = 0;
    std::int32_t outtime = 0;
    std::int32_t netouttime = 0;
    std::int32_t flowintvtime = 0;
    std::int32_t noticeatime = 0;
    // The kind's own members (their JSON names by kind: e-mail EmailList, Email, EmailTpl,
    // EmailRecoveryTpl, SendSever; SMS SmsList, Sms, SmsTpl, SmsRecoveryTpl, SmsSendType; sound
    // SoundIp, SoundName, PlayExe, SoundUser, SoundPwd; script ScriptName, RemoteIp, DllName,
    // DllFucntion, ArguName, nPort, isRemote, isDll; trap TrapIp, TrapComm, TrapTpl, TrapOid,
    // Port; LED panel LEDIp). Other kinds have none. Readers ignore members they do not know.
    std::int32_t m_nIntA = 0;
    std::int32_t m_nIntB = 0;
    std::int32_t m_nIntC = 0;
    std::string m_strText[5];
};

struct AlertJsonRecord {
    std::int32_t IsGroup = 0;
    std::int32_t AlertId = -1;
    std::int32_t GroupId = -1;
    std::string Label;
    std::string Remark;
    std::string Scope;
    std::int32_t TplCondition = 0;
    std::string TplId;
    std::int32_t IncludeType = 0;
    std::int32_t AlertDisable = 0;
    std::int32_t ActionMax = -1;
    std::list<std::unique_ptr<AlertActionJsonRecord>> actions;
};

class CAlertAction {
public:
    // The action's JSON: the common members and those of its kind.
    static std::string Json(const AlertActionJsonRecord& action);
    // 1, or 1000 for an empty text or one that does not parse (a line on standard output). The
    // kind's members follow the ActionType just read (the record's kind when the text has none).
    static std::int32_t JsonIn(const std::string& text, AlertActionJsonRecord& action);
};

class CAlert {
public:
    static std::string Json(const AlertJsonRecord& rule);
    // 1 or 1000, as for an action. Actions are read from "Action_1" on and appended, until one
    // is missing, not a string or empty; an action that does not read gives 1000 and is dropped,
    // the ones read before it stay.
    static std::int32_t Jsonin(const std::string& text, AlertJsonRecord& rule);
};
