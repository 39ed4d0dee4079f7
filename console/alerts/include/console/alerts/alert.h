// One alert rule: the monitored objects it covers, the monitor types it is limited to, and its
// actions. A rule is new while AlertId is -1. It owns its actions.
//
// A new rule is written straight into the server's tree of keys under ZQ_INI:
//   Alert                                   AlertMax: the next rule id
//   Alert\G_Group<GroupId>                  the group's key (made by the alert service)
//   Alert\G_Group<GroupId>\A_Alert<AlertId> the rule's properties and ActionMax
//   <rule key>\Action<ActionId>             one action
// AlertMax only suggests the id: the rule key itself is the claim. It is added exclusively, and
// when another console made that key first the counter is read again and the next id tried, a
// bounded number of times; the counter is then brought up past the id taken. So two consoles
// saving into one group at once get two ids and two whole rules.
//
// User-interface thread only; the key handle belongs to the caller for the call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert_action.h"

namespace alerts {

class CAlert {
public:
    CAlert() = default;
    CAlert(const CAlert&) = delete;
    CAlert& operator=(const CAlert&) = delete;
    virtual ~CAlert() = default;

    // Stores the rule as a new one with its actions, through a leased ZQ_INI key handle (moved
    // between keys). 1 when everything was written; 0 when no id could be had, the rule has no
    // group (GroupId -1: the id is still used up), the group's key is missing (nothing of the
    // rule written), or a property or action write failed (what was written before it stays).
    static int Save(void*& key, CAlert& rule);
    // Takes the id AlertMax suggests (making Alert with AlertMax 0 when it is missing): sets
    // AlertId and returns it, or -1.
    static int AllocateId(void*& key, CAlert& rule);
    // Writes the rule's properties at `rulePath`; FALSE at the first failed write.
    static bool SaveProperties(void*& key, const CAlert& rule, const std::string& rulePath,
                               bool withGroup);
    // Saves every action in order (all are attempted); TRUE only when each one was saved.
    static bool SaveActions(void*& key, CAlert& rule, const std::string& rulePath);

    // The alert service's requests on a rule (alert_service.h): delete the group GroupId names,
    // switch the rule off (flag non-zero) or on. TRUE when the service answered other than
    // "error".
    static bool DeleteGroup(const CAlert& rule);
    static bool ChangeState(const CAlert& rule, int flag);

    int AlertId = -1;
    int GroupId = -1;
    std::string Label;
    std::string Remark;
    std::vector<std::string> Scope;  // ids of covered groups, devices and monitors
    int TplCondition = 0;            // 0 all monitor types; 1 and 2 limit by TplId
    std::vector<std::string> TplId;  // plug-in names (monitor types)
    int IncludeType = 0;
    int AlertDisable = 0;               // non-zero: switched off
    std::vector<int> m_removedActions;  // ids of actions deleted while the rule was edited
    std::vector<std::unique_ptr<CAlertAction>> m_actions;
};

}  // namespace alerts
