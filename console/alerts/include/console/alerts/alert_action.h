// One action of an alert rule: what is done when a covered monitor changes into one of the
// action's states. The base holds what every kind has; the six kinds (e-mail 0, SMS 1, sound 2,
// script 3, SNMP trap 4, LED panel 5) add their own members and write them after the common
// ones. Every member is stored under its own name as a property of the action's key
// (<rule key>\Action<ActionId>), lists as texts of items each followed by ";", flags as 0 or 1.
//
// An action belongs to one rule (the rule frees it) or to the dialog that edits a copy of it.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct AlertActionJsonRecord;

namespace alerts {

class CAlertAction {
public:
    virtual ~CAlertAction() = default;

    // A copy of the same kind with every member.
    virtual std::unique_ptr<CAlertAction> Clone() const = 0;
    // The kind's own members into and out of the alert service's JSON record; the common ones
    // are the base's (FromRecord below).
    virtual void KindToRecord(AlertActionJsonRecord& record) const = 0;
    virtual void KindFromRecord(const AlertActionJsonRecord& record) = 0;

    // Writes the common members into the action's key under the rule key `rulePath` (a path of
    // ZQ_INI from its root), giving a new action (ActionId -1) the next id of the rule's
    // `ActionMax`. TRUE without writing when the action is switched off. FALSE at the first step
    // that fails; a rule key that cannot be reached writes nothing.
    static bool SaveCommon(CAlertAction& action, void*& key, const std::string& rulePath);
    // SaveCommon, then the kind's members in their order. TRUE at once when switched off.
    bool Save(void*& key, const std::string& rulePath);

    // The common members and the kind's into a record, and back (ids and flags as they stand:
    // the loader of the alert list decides what a flag value means).
    void ToRecord(AlertActionJsonRecord& record) const;
    void FromRecord(const AlertActionJsonRecord& record);

    int enabled = 1;  // 0: skipped when the rule is saved
    int ActionId = -1;
    int ActionType = -1;
    std::vector<int> ActionStat;
    std::string ActionLabel;
    int ActionCondition = -1;
    int ActionStopNum = 0;
    std::string ActionParam;
    int sendbeOk = 0;
    int useflow = 0;
    int caltime = 10;
    int maxnum = 10;
    int outtime = 5;
    int netouttime = 10;
    int flowintvtime = 180;
    int noticeatime = 0;

protected:
    CAlertAction() = default;
    CAlertAction(const CAlertAction&) = default;
    CAlertAction& operator=(const CAlertAction&) = default;
    // Writes the kind's members at the action's key, in their stored order; FALSE at the first
    // failed write.
    virtual bool SaveKind(void*& key) const = 0;
};

// A new action of the kind (0 to 5) with its kind's defaults and ActionType set; null for
// another kind.
std::unique_ptr<CAlertAction> NewAlertAction(int kind);

// The action the kind chooser's kind makes: the class of the kind 1 to 5, an e-mail action for
// any other kind, with its class's defaults and ActionType set to the class's kind. The caller
// owns it.
std::unique_ptr<CAlertAction> CreateAlertAction(int kind);

// Writes one integer property at the handle's key; TRUE on success.
bool WriteAlertProperty(const std::string& name, int value, void*& key);

}  // namespace alerts
